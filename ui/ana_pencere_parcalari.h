// Widgets of the main window's frame: a header value that shortens on a narrow screen, the drawn
// logo, and tabs of one size that narrow alike instead of scrolling.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QTabWidget>

namespace rvz::app {

// A header value that gives way on a narrow screen: the text shortened with "…", whole in its
// tooltip, so a long company name never pushes the menu button off the screen.
class KisalanYazi : public QLabel {
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};

// The distributor's logo, drawn: a red disc with the initials and the name beside it.
QPixmap Logo();

// Tabs of one size, 120 by 45; the style wraps a long title inside. On a screen too narrow for
// all of them (1024 pixels) they narrow alike instead of scrolling, so every tab stays in view.
class SekmeAlani : public QTabWidget {
public:
    explicit SekmeAlani(QWidget* ust);
};

} // namespace rvz::app
