// What a person would find cut in a grid: amounts, quantities and dates whose text does not fit
// their column (drawn elided: "10.680,…"), and footer sums wider than their cell.
#pragma once

#include <QStringList>

namespace rvz {
class TIzgara;
}

namespace rvz::test {

// One line per cut cell of a visible column: "TUTAR, satır 12: 13.578.185,39 (95 > 90)", and
// "TUTAR, alt bilgi: …" for a footer. Empty when everything reads whole.
QStringList KesikHucreler(const TIzgara& izgara);

} // namespace rvz::test
