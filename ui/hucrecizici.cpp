/*
 * Paints a cell according to the declared kind of its column. The view's index is first traced to
 * the grid model; if that fails, or the kind is plain text, the standard delegate does the
 * drawing. For the other kinds the style paints an empty cell background, and then a check box,
 * the column's callback or a pixmap is drawn on it.
 */
#include "hucrecizici.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QPainter>

namespace rvz {

namespace {

// Steps down one proxy at a time until the index belongs to `hedef`. A model on the way that is
// not a proxy gives an invalid index, which is why a tree such as TGrupModeli needs a mapping
// function of its own.
QModelIndex KaynakIndeks(QModelIndex indeks, const QAbstractItemModel* hedef) {
    while (indeks.isValid() && indeks.model() != hedef) {
        const auto* vekil = qobject_cast<const QAbstractProxyModel*>(indeks.model());
        if (!vekil)
            return {};
        indeks = vekil->mapToSource(indeks);
    }
    return indeks;
}

} // namespace

THucreCizici::THucreCizici(const TIzgaraModeli& model, QObject* ebeveyn, Eslestirme eslestir)
    : QStyledItemDelegate(ebeveyn), model_(model), eslestir_(std::move(eslestir)) {}

void THucreCizici::paint(QPainter* ressam, const QStyleOptionViewItem& secenek,
                         const QModelIndex& indeks) const {
    const QModelIndex kaynak = eslestir_ ? eslestir_(indeks) : KaynakIndeks(indeks, &model_);
    if (!kaynak.isValid()) {
        QStyledItemDelegate::paint(ressam, secenek, indeks);
        return;
    }
    const auto& sutun = model_.Sutunlar()[static_cast<std::size_t>(kaynak.column())];
    // Text as the style draws it; the superseded mark as a text with its icon.
    if (sutun.cins == SutunCinsi::Metin || sutun.cins == SutunCinsi::Sayi ||
        sutun.cins == SutunCinsi::Yerine) {
        QStyleOptionViewItem s = secenek;
        // Wrapping is only added here; a column without `sarmala` keeps what the view has set.
        if (sutun.sarmala)
            s.features |= QStyleOptionViewItem::WrapText;
        QStyledItemDelegate::paint(ressam, s, indeks);
        return;
    }
    QStyleOptionViewItem s = secenek;
    initStyleOption(&s, indeks);
    const QWidget* w = s.widget;
    QStyle* stil = w ? w->style() : QApplication::style();
    // Background (alternate rows, selection) as the style draws it, without text or icon.
    s.text.clear();
    s.icon = {};
    s.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration |
                    QStyleOptionViewItem::HasCheckIndicator);
    stil->drawPrimitive(QStyle::PE_PanelItemViewItem, &s, ressam, w);

    // The clip and the render hint set below, and painter changes made by a callback, must not
    // reach the next cell.
    ressam->save();
    ressam->setClipRect(secenek.rect);
    switch (sutun.cins) {
    case SutunCinsi::OnayKutusu: {
        QStyleOptionButton kutu;
        kutu.state =
            QStyle::State_Enabled |
            (indeks.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        const QSize boy = stil->subElementRect(QStyle::SE_CheckBoxIndicator, &kutu, w).size();
        kutu.rect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, boy, secenek.rect);
        stil->drawPrimitive(QStyle::PE_IndicatorCheckBox, &kutu, ressam, w);
        break;
    }
    case SutunCinsi::Cizim:
        if (sutun.ciz && model_.VeriSeti())
            sutun.ciz(*ressam, s, *model_.VeriSeti(), kaynak.row());
        break;
    default: {
        const auto resim = indeks.data(Qt::DecorationRole).value<QPixmap>();
        if (resim.isNull())
            break;
        // Sizes are in logical pixels: a 64 pixel pixmap with device pixel ratio 2 counts as 32.
        const QSize mantiksal = resim.deviceIndependentSize().toSize();
        // A picture is scaled up or down with a margin: in a 104 by 44 cell the limit is 100 by
        // 40, so a square one becomes 40 by 40. Other pixmaps are only limited to the cell and not
        // enlarged.
        const QSize boy = sutun.cins == SutunCinsi::Resim
                              ? mantiksal.scaled(secenek.rect.size() - QSize(4, 4), Qt::KeepAspectRatio)
                              : mantiksal.boundedTo(secenek.rect.size());
        const auto hiza = Qt::Alignment(indeks.data(Qt::TextAlignmentRole).toInt());
        ressam->setRenderHint(QPainter::SmoothPixmapTransform);
        ressam->drawPixmap(
            QStyle::alignedRect(Qt::LeftToRight, hiza ? hiza : Qt::AlignCenter, boy, secenek.rect), resim);
        break;
    }
    }
    ressam->restore();
}

} // namespace rvz
