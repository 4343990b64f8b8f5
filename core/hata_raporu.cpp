/*
 * Turns an exception into text or hands it to the installed report, with Bildir as the fallback.
 * The report is copied under the lock and called outside it, so it may itself call HataRaporuAta.
 */
#include "hata_raporu.h"

#include "bildirim.h"

#include <mutex>
#include <stdexcept>

namespace rvz::app {

namespace {

std::mutex raporKilidi;
HataRaporu etkinRapor;

} // namespace

QString HataMetni(std::exception_ptr hata) {
    try {
        // Needs a non-null pointer; HataRaporla has checked this before it comes here.
        std::rethrow_exception(hata);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Beklenmeyen bir hata oluştu.");
    }
}

void HataRaporla(std::exception_ptr hata) {
    if (!hata)
        return;
    HataRaporu rapor;
    {
        std::lock_guard kilit(raporKilidi);
        rapor = etkinRapor;
    }
    if (rapor)
        rapor(hata);
    else
        Bildir(HataMetni(hata), BildirimTuru::hata);
}

HataRaporu HataRaporuAta(HataRaporu rapor) {
    std::lock_guard kilit(raporKilidi);
    std::swap(etkinRapor, rapor);
    return rapor;
}

} // namespace rvz::app
