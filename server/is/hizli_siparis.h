// A list of parts as a workshop pastes it from a spreadsheet or an e-mail: one line per item, a
// part number and a quantity.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rvz::sunucu {

// At most this many lines in one list.
inline constexpr std::size_t kEnCokHizliSatir = 2000;

struct HizliSatir {
    int sira = 0;        // the line's number in the text, from 1
    std::string yazilan; // the line as typed, without its control characters
    std::string numara;  // the part number
    std::string butunu;  // the whole line as a part number, when spaces split it (else empty)
    double miktar = 1;   // missing: 1
    std::string hata;    // why the line cannot be taken, else empty
};

// Number and quantity are separated by a tab, a semicolon, a comma or spaces (the first of these
// the line holds); a quantity may have a decimal comma. Empty lines are left out, and so is a
// first line whose quantity is a word ("Parça No;Adet": a spreadsheet's header). More than
// kEnCokHizliSatir lines raise IsHatasi.
std::vector<HizliSatir> HizliSatirlariCoz(std::string_view metin);

} // namespace rvz::sunucu
