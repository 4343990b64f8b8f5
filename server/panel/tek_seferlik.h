// Small pieces the back office's pages share beyond HTML.
#pragma once

#include <string>
#include <string_view>

namespace rvz::sunucu::panel {

// A new password for a user, shown once: 10 characters from letters and digits that are not
// mistaken for one another (no 0/O, 1/l/I).
std::string TekSeferlikParola();

// A path segment escaped for a link or a form's action.
std::string YuzdeKodlaYol(std::string_view s);

} // namespace rvz::sunucu::panel
