// Qt's own texts (file and colour dialogs, standard buttons, context menus of text boxes) in
// Turkish, like everything else the program shows.
#pragma once

class QCoreApplication;

namespace rvz::app {

// Installs Qt's Turkish translations from the system's translation folder (Debian: the package
// qt6-translations-l10n). False when they are not installed; Qt's texts then stay English.
bool QtCevirileriniYukle(QCoreApplication& uygulama);

} // namespace rvz::app
