// Pieces the history windows share: the grid's looks and the bottom bar of a document window.
#pragma once

#include "izgarasutunu.h"

#include <vector>

class QBoxLayout;
class QDialog;
class QHBoxLayout;
class QPushButton;
class QString;
class QWidget;

namespace rvz {
class TIzgara;
}

namespace rvz::gecmis {

// Read-only grid with the given columns, 40-pixel header and rows, alternating colours.
void IzgaraHazirla(TIzgara& izgara, std::vector<TIzgaraSutunu> sutunlar);

// Widths in proportion to the columns' weights over the grid's width, none narrower than what it
// shows (an amount cut short is unreadable; the grid scrolls sideways instead).
void OranliSigdir(TIzgara& izgara);

// "Excel Kaydet" (the grid's rows to a workbook) and "Kapat" (closes the window), at the right.
QHBoxLayout* AltCubukYap(QDialog& pencere, TIzgara& izgara);

// A bottom-bar button of the history windows.
QPushButton* Dugme(const QString& metin, const char* ad, QWidget* ust);

} // namespace rvz::gecmis
