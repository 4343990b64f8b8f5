/*
 * Finds cut texts by comparing pixel widths, without drawing the grid. For each visible column the
 * cells are measured when SayiYaDaTarih accepts it, and the footer text whatever the column's
 * kind. The grid is only read, so its columns must already have their final widths.
 */
#include "kesik_hucreler.h"

#include "izgara.h"
#include "izgaramodeli.h"
#include "veriseti.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

namespace rvz::test {

namespace {

// Numbers and dates by the kind the server sent them with; check boxes are not text.
bool SayiYaDaTarih(const TIzgara& izgara, int sutun) {
    const auto* veri = izgara.VeriSeti();
    const int alan = izgara.Model()->AlanNo(sutun);
    const auto& s = izgara.Sutunlar()[static_cast<std::size_t>(sutun)];
    // Without a data set or a field behind the column there is no type to judge by, so its cells
    // are not measured.
    if (!veri || alan < 0 || (s.cins != SutunCinsi::Metin && s.cins != SutunCinsi::Sayi))
        return false;
    switch (veri->AlanTuru(alan)) {
    case SutunTuru::Integer:
    case SutunTuru::Int64:
    case SutunTuru::Double:
    case SutunTuru::Currency:
    case SutunTuru::Bcd:
    case SutunTuru::Date:
    case SutunTuru::DateTime:
        return true;
    default:
        // Fields of other types, such as text, count only when the column itself is declared as a
        // number.
        return s.cins == SutunCinsi::Sayi;
    }
}

} // namespace

QStringList KesikHucreler(const TIzgara& izgara) {
    QStringList kesikler;
    const auto* tablo = izgara.Tablo();
    const auto* model = izgara.Model();
    const QFontMetrics yazi(tablo->font());
    // The text of a cell sits this far in from each side of its column, less the grid line.
    const int kenar = 2 * (tablo->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tablo) + 1);
    // A drawn grid line takes one pixel of the column's width away from the text.
    const int cizgi = tablo->showGrid() ? 1 : 0;
    for (int sutun = 0; sutun < model->columnCount(); ++sutun) {
        if (tablo->isColumnHidden(sutun))
            continue;
        const int genislik = tablo->columnWidth(sutun);
        const QString ad = model->headerData(sutun, Qt::Horizontal).toString();
        if (SayiYaDaTarih(izgara, sutun))
            for (int satir = 0; satir < model->rowCount(); ++satir) {
                const QString metin = model->index(satir, sutun).data().toString();
                // With a focus margin of 3, kenar is 2 * (3 + 1) = 8. A text 87 pixels wide then
                // needs 95, and a column of 91 with a grid line offers 90, so it is reported as
                // (95 > 90).
                const int gereken = yazi.horizontalAdvance(metin) + kenar;
                if (gereken > genislik - cizgi)
                    kesikler << QStringLiteral("%1, satır %2: %3 (%4 > %5)")
                                    .arg(ad)
                                    .arg(satir)
                                    .arg(metin)
                                    .arg(gereken)
                                    .arg(genislik - cizgi);
            }
        const QString ozet = izgara.AltBilgiMetni(sutun);
        if (!ozet.isEmpty()) {
            // The footer writes its sums 6 pixels in from each side of the cell.
            const QWidget* alt = izgara.findChild<QWidget*>(QStringLiteral("altbilgi"));
            const QFontMetrics altYazi(alt ? alt->font() : izgara.font());
            // The footer is compared with the full column width, without the grid line: a sum 80
            // pixels wide needs 92.
            const int gereken = altYazi.horizontalAdvance(ozet) + 12;
            if (gereken > genislik)
                kesikler
                    << QStringLiteral("%1, alt bilgi: %2 (%3 > %4)").arg(ad, ozet).arg(gereken).arg(genislik);
        }
    }
    return kesikler;
}

} // namespace rvz::test
