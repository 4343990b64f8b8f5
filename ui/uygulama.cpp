/*
 * Ties the notifier to the life of the application object: the constructor installs a lambda that
 * opens a dialog, and the destructor replaces it with an empty one.
 */
#include "uygulama.h"

#include "bildirim.h"
#include "hata_raporu.h"
#include "mesaj.h"

#include <exception>

namespace rvz::app {

TUygulama::TUygulama(int& argc, char** argv) : QApplication(argc, argv) {
    BildiriciAta([](const QString& metin, BildirimTuru tur) {
        MesajVer(metin, tur == BildirimTuru::hata ? mtHata : mtDuz, kTamamTusu, mbTamam);
    });
}

TUygulama::~TUygulama() {
    BildiriciAta({});
}

bool TUygulama::notify(QObject* alici, QEvent* olay) {
    try {
        return QApplication::notify(alici, olay);
    } catch (...) {
        // Exceptions must not pass through Qt's event loop, so the event ends here as not handled.
        HataRaporla(std::current_exception());
        return false;
    }
}

} // namespace rvz::app
