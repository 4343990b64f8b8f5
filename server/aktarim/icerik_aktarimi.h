// What the dealers see besides the catalogue: the announcements and the opening advertisements
// (each list sent whole, in its order), the three banners and the news line.
#pragma once

#include "aktarim.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace rvz::sunucu {

inline constexpr std::size_t kEnCokResim = 2u << 20;
inline constexpr std::size_t kEnCokDuyuru = 100;

// The names under /api/v1/content/.
bool IcerikTuruVar(std::string_view ad);

// Writes `govde` as the content `ad` ("announcements", "advertisements", "banners", "news-line") in
// one transaction; answers a short summary for the audit. AktarimHatasi for a refused part.
std::string IcerikYaz(Depo& depo, std::string_view ad, const nlohmann::json& govde);

} // namespace rvz::sunucu
