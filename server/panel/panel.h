// The distributor's back office in the browser, under /yonetim/ on the API's listener: staff log in
// with a name and password, and change data through the same code as the integration API.
#pragma once

#include "api_isleyici.h"
#include "ortam.h"

namespace rvz::sunucu {

inline constexpr std::string_view kPanelOneki = "/yonetim/";

class PanelIsleyici {
public:
    explicit PanelIsleyici(IsOrtami& ortam) : ortam_(ortam) {}
    ApiYaniti Isle(const ApiIstegi& istek);

private:
    IsOrtami& ortam_;
};

// The listener's whole answer: the back office under /yonetim/, the API everywhere else.
IstekIsleyici ApiVePanel(ApiIsleyici& api, PanelIsleyici& panel);

} // namespace rvz::sunucu
