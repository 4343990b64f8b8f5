// Small pieces the back office's pages share beyond HTML.
#pragma once

#include "depo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rvz::sunucu::panel {

// A new password for a user, shown once: 10 characters from letters and digits that are not
// mistaken for one another (no 0/O, 1/l/I).
std::string TekSeferlikParola();

// A path segment escaped for a link or a form's action.
std::string YuzdeKodlaYol(std::string_view s);

// A whole number written in full (no sign but '-', nothing after it), or nothing.
std::optional<std::int64_t> TamSayiCoz(std::string_view s);

// The dealers (CARINO, in code order) whose code or name holds `ara`, folded as the stock search
// folds (case, Turkish letters, punctuation do not matter); every dealer for an empty `ara`.
std::vector<std::int64_t> BayileriBul(DepoBaglantisi& b, std::string_view ara);

// A date input's value "YYYY-MM-DD": its year, month (1–12) and day (1–31); nothing for anything else.
struct Gun {
    int yil, ay, gun;
};
std::optional<Gun> GunCoz(std::string_view s);

} // namespace rvz::sunucu::panel
