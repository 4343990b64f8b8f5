// Opening an address or a local file with the desktop's handler (the browser, the PDF viewer):
// the one place that does it, so that a test puts one stand-in in place for every window.
#pragma once

#include <QUrl>

#include <functional>

namespace rvz::app {

using AdresAcici = std::function<bool(const QUrl&)>;
// Puts `acici` in place of the desktop's handler (empty: the desktop's again); answers the one
// it replaces, for a test to put back.
AdresAcici AdresAciciAta(AdresAcici acici);
// False when nothing could be started.
bool AdresAc(const QUrl& adres);

} // namespace rvz::app
