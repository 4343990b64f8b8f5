// An .xlsx workbook of one sheet (minizip): the server's back office hands its lists out with it.
// Standard C++ only.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rvz {

// A cell: a text (kept as an inline string) or a number.
using XlsxHucre = std::variant<std::string, double>;

// The workbook's bytes: the rows on a sheet named `sayfaAdi` (at most 31 characters kept), the
// first row bold as a header. Raises std::runtime_error when the archive cannot be written.
std::string XlsxYaz(const std::vector<std::vector<XlsxHucre>>& satirlar, std::string_view sayfaAdi);

} // namespace rvz
