/*
 * Reads a dealer's order lines in a remote operation and shows them in a modal grid window.
 * SiparisHareketleriAc drives it: it sets the waiting lock and starts the read, and the completion
 * builds the window, fills it with Doldur, sizes it with Goster and runs it. The window owns the
 * data set, while the grid is only bound to it.
 */
#include "tumsiparisleru.h"

#include "bekleme_kilidi.h"
#include "gecmis_ortak.h"
#include "gecmis_sutunlari.h"
#include "izgara.h"
#include "proxim.h"
#include "uzak_islem.h"
#include "veriseti.h"
#include "verisetiislemleri.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace rvz::gecmis {

Ttumsiparisler::Ttumsiparisler(const app::KullaniciTipiKurallari& kurallar, int stokno, QWidget* ust)
    : QDialog(ust), stokno_(stokno), izgara_(new TIzgara(this)) {
    setObjectName(QStringLiteral("tumsiparisler"));
    setWindowTitle(QStringLiteral("Sipariş Hareketleri"));
    izgara_->setObjectName(QStringLiteral("tumsiparisgrid"));
    IzgaraHazirla(*izgara_, TumSiparisSutunlari(kurallar));
    auto* duzen = new QVBoxLayout(this);
    duzen->addWidget(izgara_, 1);
    duzen->addLayout(AltCubukYap(*this, *izgara_));
}

Ttumsiparisler::~Ttumsiparisler() {
    // bakiyesepet_ is destroyed before the child grid, so the grid must be detached here.
    izgara_->VeriSetiAyir();
}

void Ttumsiparisler::Doldur(std::unique_ptr<TVeriSeti> bakiyesepet) {
    // The move assignment below destroys the previous set, which the grid must no longer use by
    // then. A null set is accepted: it skips the number format and is bound as null.
    izgara_->VeriSetiAyir();
    bakiyesepet_ = std::move(bakiyesepet);
    if (bakiyesepet_)
        SayiBicimiVer(*bakiyesepet_);
    izgara_->VeriSetiBagla(bakiyesepet_.get());
    izgara_->IcerigeSigdir();
}

void Ttumsiparisler::Goster() {
    const auto* ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!ekran)
        return;
    const QRect alan = ekran->geometry();
    // A 1920 by 1080 screen at 0,0 gives a window at 50,50 of 1820 by 930.
    setGeometry(alan.left() + 50, alan.top() + 50, alan.width() - 100, alan.height() - 150);
}

void SiparisHareketleriAc(QWidget* ana, const app::TOturum& oturum,
                          const app::KullaniciTipiKurallari& kurallar, int stokno,
                          std::function<void(Ttumsiparisler&)> acildi) {
    auto kilit = app::BeklemeKilidi::Kur(ana);
    app::UzakIslem(
        ana, oturum, app::kDuzAcma,
        [stokno](app::UzakCagri& c) {
            return OkuyucudanVeriSeti(c.Istemci().TumSiparislerVer(c.Bilgi().CARINO, stokno));
        },
        [ana, kurallar, stokno, kilit,
         acildi = std::move(acildi)](app::UzakSonuc<std::unique_ptr<TVeriSeti>>& s) mutable {
            // Released before exec(), or the lock would be held until the dialog closes.
            kilit.reset();
            if (!s.Basarili())
                return; // the error's own text reaches the report
            Ttumsiparisler pencere(kurallar, stokno, ana);
            pencere.Doldur(std::move(s.Deger()));
            pencere.Goster();
            if (acildi)
                acildi(pencere);
            pencere.exec();
        });
}

} // namespace rvz::gecmis
