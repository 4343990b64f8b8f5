/*
 * Adapts stock Qt widgets through their size hints and painting: the label shortens its text at
 * each paint to the width it was given, and the tab widget swaps in a tab bar with constant hints.
 * The logo is painted anew on each call.
 */
#include "ana_pencere_parcalari.h"

#include <QFont>
#include <QPainter>
#include <QTabBar>

namespace rvz::app {

// Room for ten wide letters and the ellipsis instead of the whole text, which lets a layout shrink
// the label.
QSize KisalanYazi::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMM…")),
            QLabel::minimumSizeHint().height()};
}

void KisalanYazi::paintEvent(QPaintEvent*) {
    const QRect alan = contentsRect();
    const QString gorunen = fontMetrics().elidedText(text(), Qt::ElideRight, alan.width());
    // An empty tooltip means nothing was cut. It is compared before being set, so an ordinary
    // repaint does not set it again.
    const QString ipucu = gorunen == text() ? QString() : text();
    if (toolTip() != ipucu)
        setToolTip(ipucu);
    QPainter ressam(this);
    ressam.setPen(palette().color(foregroundRole()));
    ressam.drawText(alan, Qt::AlignLeft | Qt::AlignVCenter, gorunen);
}

QPixmap Logo() {
    QPixmap p(210, 72);
    p.fill(Qt::transparent);
    QPainter r(&p);
    r.setRenderHint(QPainter::Antialiasing);
    r.setBrush(QColor(229, 57, 53));
    r.setPen(Qt::NoPen);
    r.drawEllipse(QRectF(4, 6, 60, 60));
    r.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(26);
    r.setFont(f);
    r.drawText(QRectF(4, 6, 60, 60), Qt::AlignCenter, QStringLiteral("PO"));
    f.setPixelSize(20);
    r.setFont(f);
    r.drawText(QRectF(74, 10, 136, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("PARLAVİK"));
    f.setBold(false);
    f.setPixelSize(13);
    r.setFont(f);
    r.drawText(QRectF(74, 38, 136, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Otomotiv B2B"));
    return p;
}

namespace {

class SekmeCubugu : public QTabBar {
public:
    explicit SekmeCubugu(QWidget* ust) : QTabBar(ust) { setUsesScrollButtons(false); }

protected:
    QSize tabSizeHint(int) const override { return {120, 45}; }
    // Nine tabs want 1080 pixels; on a 1024 pixel screen they still fit, since they can narrow to
    // 936.
    QSize minimumTabSizeHint(int) const override { return {104, 45}; }
};

} // namespace

SekmeAlani::SekmeAlani(QWidget* ust) : QTabWidget(ust) {
    // QTabWidget needs its tab bar replaced before the first tab is added, hence here.
    setTabBar(new SekmeCubugu(this));
}

} // namespace rvz::app
