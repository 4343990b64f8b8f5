// Reading a spreadsheet a user or an accounting system saved as .xlsx.
#pragma once

#include <string>
#include <vector>

namespace rvz {

// The first sheet of an .xlsx workbook as rows of texts (numbers as written in the file, dates as
// their day numbers; rows and cells left empty stay empty in their places). Raises
// std::runtime_error (Turkish) for a file that is not one.
std::vector<std::vector<std::string>> XlsxSatirlari(const std::string& dosya);

} // namespace rvz
