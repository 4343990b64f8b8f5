// Windows that fill the screen.
#pragma once

class QWidget;

namespace rvz::app {

// Makes `pencere` as large as its screen's free area and asks for the maximised state. Without a
// window manager the state alone means nothing; the size is the same thing.
void EkraniKapla(QWidget* pencere);

} // namespace rvz::app
