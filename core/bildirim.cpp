/*
 * Sends a text to the installed box, or to standard error when there is none. Bildir copies the
 * function under the lock and calls it after unlocking, so a box that waits for the user blocks
 * neither other callers nor BildiriciAta.
 */
#include "bildirim.h"

#include <cstdio>
#include <mutex>

namespace rvz::app {

namespace {

std::mutex bildiriciKilidi;
Bildirici etkinBildirici;

} // namespace

void Bildir(const QString& metin, BildirimTuru tur) {
    Bildirici bildirici;
    {
        std::lock_guard kilit(bildiriciKilidi);
        bildirici = etkinBildirici;
    }
    if (bildirici)
        bildirici(metin, tur);
    else
        std::fprintf(stderr, "%s%s\n", tur == BildirimTuru::hata ? "Hata: " : "", metin.toUtf8().constData());
}

Bildirici BildiriciAta(Bildirici bildirici) {
    std::lock_guard kilit(bildiriciKilidi);
    std::swap(etkinBildirici, bildirici);
    return bildirici;
}

} // namespace rvz::app
