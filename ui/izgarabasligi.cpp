#include "izgarabasligi.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeaderV2>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace rvz {

TIzgaraBasligi::TIzgaraBasligi(QWidget* ebeveyn) : QHeaderView(Qt::Horizontal, ebeveyn) {
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
}

void TIzgaraBasligi::SuzgecDugmeleriAcik(bool acik) {
    dugmeler_ = acik;
    viewport()->update();
}

namespace {
constexpr int kDugmeBoyu = 10;
constexpr int kDugmeKenari = 2; // from the section's right edge
constexpr int kYaziKenari = 2;  // between the caption and the section's edge
// The strip for the button and the sort arrow, with a gap before the caption.
constexpr int kSeritGenisligi = kDugmeBoyu + kDugmeKenari + 1;
// Below this a section has no room for the button; the caption takes it all.
constexpr int kDugmeliEnDar = 30;
} // namespace

QTextOption TIzgaraBasligi::YaziSecenegi(bool kelimeBolunur) {
    QTextOption secenek(Qt::AlignCenter);
    secenek.setWrapMode(kelimeBolunur ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
    return secenek;
}

std::pair<int, int> TIzgaraBasligi::YaziyiDiz(const QString& yazi, const QFont& yazitipi, int genislik,
                                              bool kelimeBolunur) {
    QTextLayout dizgi(yazi, yazitipi);
    dizgi.setTextOption(YaziSecenegi(kelimeBolunur));
    dizgi.beginLayout();
    int satir = 0;
    qreal enGenis = 0;
    for (QTextLine s = dizgi.createLine(); s.isValid(); s = dizgi.createLine()) {
        s.setLineWidth(genislik);
        enGenis = std::max(enGenis, s.naturalTextWidth());
        ++satir;
    }
    dizgi.endLayout();
    return {satir, static_cast<int>(std::ceil(enGenis))};
}

QRect TIzgaraBasligi::DugmeAlani(const QRect& bolum) {
    return {bolum.right() - kDugmeBoyu - kDugmeKenari, bolum.center().y() - kDugmeBoyu / 2, kDugmeBoyu,
            kDugmeBoyu};
}

int TIzgaraBasligi::SeritGenisligi() const {
    return dugmeler_ || isSortIndicatorShown() ? kSeritGenisligi : kYaziKenari;
}

QRect TIzgaraBasligi::YaziAlani(const QRect& bolum) const {
    const int sag = bolum.width() < kDugmeliEnDar ? kYaziKenari : SeritGenisligi();
    return bolum.adjusted(kYaziKenari, 1, -sag, -1);
}

int TIzgaraBasligi::SatirSiniri() const {
    // A fixed height counts before the view has laid the header out.
    const int yukseklik = std::clamp(height(), minimumHeight(), maximumHeight());
    return std::max(1, (yukseklik - 2) / fontMetrics().lineSpacing());
}

int TIzgaraBasligi::EnDarGenislik(int bolum, bool kelimeBolunur) const {
    const QString yazi = model() ? model()->headerData(bolum, orientation()).toString() : QString();
    // The narrowest caption width whose lines the header holds, each line within it.
    const int satirlar = SatirSiniri();
    const auto sigar = [&](int genislik) {
        const auto [satir, enGenis] = YaziyiDiz(yazi, font(), genislik, kelimeBolunur);
        return satir <= satirlar && enGenis <= genislik;
    };
    int alt = 0;
    int ust = YaziyiDiz(yazi, font(), QWIDGETSIZE_MAX, false).second;
    while (alt < ust) {
        const int orta = (alt + ust) / 2;
        if (sigar(orta))
            ust = orta;
        else
            alt = orta + 1;
    }
    return std::max(kDugmeliEnDar, ust + kYaziKenari + SeritGenisligi());
}

QSize TIzgaraBasligi::sectionSizeFromContents(int bolum) const {
    return {EnDarGenislik(bolum), QHeaderView::sectionSizeFromContents(bolum).height()};
}

void TIzgaraBasligi::paintSection(QPainter* ressam, const QRect& alan, int bolum) const {
    if (!alan.isValid())
        return;
    QStyleOptionHeaderV2 secenek;
    initStyleOption(&secenek);
    initStyleOptionForIndex(&secenek, bolum);
    secenek.rect = alan;
    ressam->save();
    style()->drawControl(QStyle::CE_HeaderSection, &secenek, ressam, this);
    ressam->setFont(font());
    ressam->setPen(secenek.palette.color(QPalette::ButtonText));
    // Inside a word only where the section is too narrow for the word.
    ressam->drawText(QRectF(YaziAlani(alan)), secenek.text, YaziSecenegi(true));
    ressam->restore();
    if (alan.width() < kDugmeliEnDar)
        return;
    const QRect d = DugmeAlani(alan);
    if (secenek.sortIndicator != QStyleOptionHeader::None) {
        QStyleOptionHeaderV2 ok = secenek;
        ok.rect = QRect(d.left(), dugmeler_ ? d.bottom() + 3 : d.top() + 3, d.width(), 6);
        style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &ok, ressam, this);
    }
    if (!dugmeler_)
        return;
    const bool etkin = etkin_ && etkin_(bolum);
    ressam->save();
    ressam->setRenderHint(QPainter::Antialiasing);
    ressam->setPen(QPen(etkin ? QColor(30, 120, 200) : QColor(120, 120, 120), 1));
    ressam->setBrush(etkin ? QColor(30, 120, 200) : QColor(250, 250, 250));
    const QPolygonF huni(
        {QPointF(d.left(), d.top() + 1), QPointF(d.right(), d.top() + 1),
         QPointF(d.center().x() + 1.5, d.center().y() + 1), QPointF(d.center().x() + 1.5, d.bottom()),
         QPointF(d.center().x() - 1.5, d.bottom() - 2), QPointF(d.center().x() - 1.5, d.center().y() + 1)});
    ressam->drawPolygon(huni);
    ressam->restore();
}

void TIzgaraBasligi::mousePressEvent(QMouseEvent* olay) {
    const int bolum = logicalIndexAt(olay->position().toPoint());
    if (dugmeler_ && bolum >= 0 && olay->button() == Qt::LeftButton) {
        const QRect alan(sectionViewportPosition(bolum), 0, sectionSize(bolum), height());
        if (alan.width() >= kDugmeliEnDar &&
            DugmeAlani(alan).adjusted(-2, -2, 2, 2).contains(olay->position().toPoint())) {
            dugmeBasili_ = true;
            emit SuzgecIstendi(bolum, olay->globalPosition().toPoint());
            return;
        }
    }
    QHeaderView::mousePressEvent(olay);
}

void TIzgaraBasligi::mouseReleaseEvent(QMouseEvent* olay) {
    if (dugmeBasili_) {
        dugmeBasili_ = false;
        return;
    }
    QHeaderView::mouseReleaseEvent(olay);
}

} // namespace rvz
