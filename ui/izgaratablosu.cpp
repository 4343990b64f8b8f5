/*
 * Lets the user jump to a row by typing, and measures how wide given cells want to be.
 * keyboardSearch gathers the typed keys into a prefix and hands it to BaslayanSatir, which scans
 * from the top row down and compares the text HucreMetni gives for each cell. The row found
 * becomes current in the searched column; without a match the selection stays where it was.
 */
#include "izgaratablosu.h"

#include "izgarasuzgeci.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QLocale>

#include <algorithm>

namespace rvz {

TIzgaraTablosu::TIzgaraTablosu(QWidget* ebeveyn) : QTableView(ebeveyn) {}

int TIzgaraTablosu::HucreGenisligi(const std::vector<QModelIndex>& hucreler) const {
    QStyleOptionViewItem secenek;
    initViewItemOption(&secenek);
    int genislik = 0;
    for (const auto& hucre : hucreler)
        if (hucre.isValid())
            genislik = std::max(genislik, itemDelegate()->sizeHint(secenek, hucre).width());
    // The grid line takes a pixel of the column, as in sizeHintForColumn.
    return genislik > 0 && showGrid() ? genislik + 1 : genislik;
}

int BaslayanSatir(const QAbstractItemModel& model, int sutun, const QString& metin) {
    // Turkish upper-casing keeps the two letters i apart: "i" becomes "İ" and "ı" becomes "I", so
    // "i" finds "İzmir" but not "Isparta".
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    const QString aranan = tr.toUpper(metin);
    for (int i = 0; i < model.rowCount(); ++i)
        if (tr.toUpper(TIzgaraSuzgeci::HucreMetni(model.index(i, sutun))).startsWith(aranan))
            return i;
    return -1;
}

void TIzgaraTablosu::keyboardSearch(const QString& metin) {
    if (metin.isEmpty() || !model())
        return;
    // The timer restarts at each key, so the pause since the last key decides, not the time since
    // the first.
    if (sonTus_.isValid() && sonTus_.elapsed() <= QApplication::keyboardInputInterval())
        aranan_ += metin;
    else
        aranan_ = metin;
    sonTus_.start();
    int sutun = currentIndex().isValid() ? currentIndex().column() : -1;
    // Without a current cell the first visible column is searched.
    if (sutun < 0)
        for (int i = 0; i < model()->columnCount() && sutun < 0; ++i)
            if (!isColumnHidden(i))
                sutun = i;
    if (sutun < 0)
        return;
    const int satir = BaslayanSatir(*model(), sutun, aranan_);
    if (satir >= 0)
        setCurrentIndex(model()->index(satir, sutun));
}

} // namespace rvz
