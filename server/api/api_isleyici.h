// The integration API's requests, apart from HTTP: a method, a target, the Authorization header and
// a body in; a status and a JSON body out. The HTTP listener hands every request here, and the
// tests call it directly.
#pragma once

#include "api_anahtari.h"
#include "ortam.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rvz::sunucu {

struct ApiIstegi {
    std::string yontem; // "GET", "PUT", "POST" …
    std::string hedef;  // path and query, as sent ("/api/v1/orders?after=0")
    std::string yetki;  // the Authorization header
    std::string govde;
    std::string adres;      // the caller's address, for the audit
    std::string cerez{};      // the Cookie header (the back office's session)
    std::string icerikTuru{}; // the Content-Type header
};

struct ApiYaniti {
    int durum = 200;
    std::string govde;
    std::string tur = "application/json";
    std::vector<std::pair<std::string, std::string>> basliklar{}; // further headers (Set-Cookie, Location …)
};

// Whatever answers the listener's requests: the API alone, or the API beside the back office.
using IstekIsleyici = std::function<ApiYaniti(const ApiIstegi&)>;

class ApiIsleyici {
public:
    explicit ApiIsleyici(IsOrtami& ortam);
    ApiYaniti Isle(const ApiIstegi& istek);

private:
    IsOrtami& ortam_;
    ApiAnahtarDenetcisi denetci_;
};

// The OpenAPI 3 document: the hand-written paths with the fields' schemas filled in from the
// tables the import checks against.
const std::string& ApiBelgesi();

} // namespace rvz::sunucu
