// Administration from the command line: `ruvizezevuv-server admin --db FILE COMMAND ...`.
#pragma once

#include "depo.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace rvz::sunucu {

// Runs one admin command; answers the process exit code. Messages go to `cikti`, the
// progress line of an import to `ilerleme`.
int YonetimKomutu(Depo& depo, const std::vector<std::string>& argumanlar, std::ostream& cikti,
                  std::ostream& ilerleme);

// A CSV import of one kind ("items", "dealers" …; see aktarim.h): a header row of field names,
// ';' or ',' separated, double quotes around fields that hold a separator; the rows checked as the
// API checks its elements and written in one transaction. Answers the number of rows written.
std::int64_t CsvAktar(Depo& depo, std::string_view tur, std::istream& csv, std::ostream& ilerleme);
// The same from a file: an .xlsx workbook's first sheet (its first row names the columns), else CSV.
std::int64_t DosyaAktar(Depo& depo, std::string_view tur, const std::string& dosya, std::ostream& ilerleme);

} // namespace rvz::sunucu
