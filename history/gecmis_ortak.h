// Pieces the history windows share: the grid's looks and the bottom bar of a document window.
#pragma once

#include "izgarasutunu.h"

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class QBoxLayout;
class QDialog;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QString;
class QWidget;

namespace rvz {
class TDBXReader;
class TIzgara;
class TVeriSeti;
} // namespace rvz

namespace rvz::gecmis {

// A result table into `veri` (number formats given), its controls disabled meanwhile; works on a
// worker while no grid is attached. A missing table is an error.
void OkuyucuyuDoldur(TDBXReader* okuyucu, TVeriSeti& veri);
// The same into a dataset of its own.
std::unique_ptr<TVeriSeti> OkuyucudanVeriSeti(TDBXReader* okuyucu);

// Read-only grid with the given columns, 40-pixel header and rows, alternating colours.
void IzgaraHazirla(TIzgara& izgara, std::vector<TIzgaraSutunu> sutunlar);

// Widths in proportion to the columns' weights over the grid's width, none narrower than what it
// shows (an amount cut short is unreadable; the grid scrolls sideways instead).
void OranliSigdir(TIzgara& izgara);

// "Excel Kaydet" (the grid's rows to a workbook) and "Kapat" (closes the window), at the right.
QHBoxLayout* AltCubukYap(QDialog& pencere, TIzgara& izgara);

// A value label shown as plain text (an ampersand is not an accelerator).
QLabel* DegerEtiketi(const char* ad, QWidget* ust, Qt::Alignment hiza = Qt::AlignLeft | Qt::AlignVCenter);
// Rows of a caption at the right and its value label.
void EtiketSatirlari(QGridLayout& duzen, QWidget* ust,
                     std::initializer_list<std::pair<const char*, QLabel*>> satirlar);

struct ToplamEtiketleri {
    QLabel *toplam, *indirim, *araToplam, *vergi, *genelToplam;
};
// The totals panel: "Toplam:", "İndirim Toplam:", "Ara Toplam:", "Vergi:", "Genel Toplam:" (bold).
QGroupBox* ToplamPaneliYap(QWidget* ust, ToplamEtiketleri& etiketler);

// A bottom-bar button of the history windows.
QPushButton* Dugme(const QString& metin, const char* ad, QWidget* ust);

} // namespace rvz::gecmis
