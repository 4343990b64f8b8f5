// What the widget-free core tells the user: a text in a box. The core has no widgets of its own,
// so the widget layer installs the box that shows it (the application object does so); until
// then a text goes to the standard error output.
#pragma once

#include <QString>

#include <functional>

namespace rvz::app {

enum class BildirimTuru { duz, hata };

// Shows `metin`; on a worker the installed box hands itself over to the user-interface thread and
// returns when it has been closed.
void Bildir(const QString& metin, BildirimTuru tur);

using Bildirici = std::function<void(const QString&, BildirimTuru)>;
// Installs `bildirici` (empty: the standard error output again) and returns the one it replaces.
Bildirici BildiriciAta(Bildirici bildirici);

} // namespace rvz::app
