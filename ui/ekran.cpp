/*
 * Sizes a window to a screen, taking the parent's when there is one and the primary screen as a
 * last resort.
 */
#include "ekran.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace rvz::app {

void EkraniKapla(QWidget* pencere) {
    const auto* ust = pencere->parentWidget();
    auto* ekran = ust ? ust->screen() : pencere->screen();
    if (!ekran)
        ekran = QGuiApplication::primaryScreen();
    if (ekran)
        pencere->setGeometry(ekran->availableGeometry());
    // Added to the present flags, so the others are kept.
    pencere->setWindowState(pencere->windowState() | Qt::WindowMaximized);
}

} // namespace rvz::app
