/*
 * Opens a connection in repeated attempts, showing the reason for each failure and pausing after
 * it. The pause and the error display come from a replaceable, mutex-guarded set that BaglantiAc
 * reads once at its start, so a replacement made meanwhile affects only later calls.
 */
#include "baglanti_ac.h"

#include "bildirim.h"

#include <mutex>
#include <thread>

namespace rvz::app {

namespace {

std::mutex parcaKilidi;
BaglantiAcmaParcalari etkinParcalar;

BaglantiAcmaParcalari EtkinParcalar() {
    auto varsayilan = VarsayilanBaglantiAcmaParcalari();
    std::lock_guard kilit(parcaKilidi);
    // Each part falls back to its default separately, so a caller can replace the pause alone.
    return {etkinParcalar.bekle ? etkinParcalar.bekle : varsayilan.bekle,
            etkinParcalar.hataGoster ? etkinParcalar.hataGoster : varsayilan.hataGoster};
}

} // namespace

BaglantiAcmaParcalari VarsayilanBaglantiAcmaParcalari() {
    return {[](std::chrono::milliseconds sure) { std::this_thread::sleep_for(sure); },
            [](const QString& metin) { Bildir(metin, BildirimTuru::duz); }};
}

BaglantiAcmaParcalari BaglantiAcmaParcalariAta(BaglantiAcmaParcalari parcalar) {
    std::lock_guard kilit(parcaKilidi);
    // After the swap `parcalar` holds the previous set, which the caller can pass in again to
    // restore it.
    std::swap(etkinParcalar, parcalar);
    return parcalar;
}

bool BaglantiAc(TBaglanti& baglanti, int uyar) {
    const auto parcalar = EtkinParcalar();
    baglanti.Kapat();
    bool acildi = false;
    for (int deneme = 0; deneme < kBaglantiDenemeSayisi && !acildi; ++deneme) {
        try {
            baglanti.Ac();
            acildi = true;
        } catch (const std::exception& e) {
            parcalar.hataGoster(QString::fromUtf8(e.what()));
            baglanti.Kapat();
            parcalar.bekle(kDenemeAraligi);
        }
    }
    // With any `uyar` other than 1 the final failure shows only in the return value.
    if (!acildi && uyar == 1)
        Bildir(kBaglantiKurulamiyor, BildirimTuru::hata);
    return acildi;
}

} // namespace rvz::app
