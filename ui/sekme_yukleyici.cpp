/*
 * Runs a tab's load as a sequence: detach the grid, fill the dataset in the background, then
 * finish in Bitir. yukleniyor_ guards the dataset from the start of Yukle until Bitir has
 * reattached the grid, and yeniden_ holds a request made meanwhile.
 */
#include "sekme_yukleyici.h"

#include "baglanti_ac.h"
#include "mesaj.h"

namespace rvz::app {

QString SekmeBasligi(int sayi, const QString& baslik) {
    return QString::number(sayi) + QLatin1Char('=') + baslik;
}

SekmeYukleyici::SekmeYukleyici(const TOturum& oturum, QWidget* gosterge, SekmeYuklemesi yukleme, QObject* ust)
    : QObject(ust), oturum_(oturum), gosterge_(gosterge), yukleme_(std::move(yukleme)) {}

void SekmeYukleyici::Yukle() {
    if (yukleniyor_) {
        yeniden_ = true;
        return;
    }
    yukleniyor_ = true;
    if (gosterge_)
        gosterge_->show();
    if (yukleme_.ayir)
        yukleme_.ayir();
    UzakIslem(
        this, oturum_, yukleme_.uyar,
        [yukle = yukleme_.yukle](UzakCagri& c) { return yukle ? yukle(c) : false; },
        [this](UzakSonuc<bool>& s) { Bitir(s.BaglantiYok() || (s.Basarili() && s.Deger())); });
}

void SekmeYukleyici::Bitir(bool hata) {
    if (yukleme_.bagla)
        yukleme_.bagla();
    if (yukleme_.basligiYaz)
        yukleme_.basligiYaz(SekmeBasligi(yukleme_.satirSayisi ? yukleme_.satirSayisi() : 0, yukleme_.baslik));
    if (gosterge_)
        gosterge_->hide();
    // Cleared before the message and the signal, so a Yukle called from a Yuklendi handler starts
    // at once.
    yukleniyor_ = false;
    if (hata && yukleme_.uyar != 1)
        MesajVer(kBaglantiKurulamiyor, mtHata, kTamamTusu, mbTamam);
    emit Yuklendi(hata);
    if (yeniden_) {
        // Five requests during one load still give one more load.
        yeniden_ = false;
        Yukle();
    }
}

} // namespace rvz::app
