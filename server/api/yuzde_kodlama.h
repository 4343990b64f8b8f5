// Percent-encoding as URLs and HTML forms carry it: a path segment, a query, a form's body.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace rvz::sunucu {

// %XX escapes of a path segment or a query value ('+' a space in a query); nothing for a bad escape
// or for bytes that are not UTF-8 (they name nothing here, and the database would refuse them).
std::optional<std::string> YuzdeCoz(std::string_view s, bool sorgu);

// "a=1&b=x+y" (a query after '?', or an application/x-www-form-urlencoded body) as names and values;
// nothing when any part is badly escaped. A name given twice keeps its last value.
std::optional<std::map<std::string, std::string>> SorguCoz(std::string_view s);

// A value written for a query or a form (the reverse of YuzdeCoz with `sorgu`).
std::string YuzdeKodla(std::string_view s);

} // namespace rvz::sunucu
