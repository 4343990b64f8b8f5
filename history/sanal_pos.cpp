/*
 * Asks the server for the dealer's balance on each Goster and, when one comes back, builds the
 * payment address from it and hands it to AdresAc. The label follows the progress, and Bitti is
 * emitted last on each outcome. Without a balance the user gets a message and is sent to the stock
 * tab.
 */
#include "sanal_pos.h"

#include "adres_acici.h"
#include "gecmis_hesaplari.h"
#include "mesaj.h"
#include "proxim.h"
#include "uzak_islem.h"

#include <QLabel>
#include <QVBoxLayout>

namespace rvz::gecmis {

TSanalPos::TSanalPos(const app::TOturum& oturum, std::function<void()> stokSekmesineGec, QWidget* ust)
    : QWidget(ust), oturum_(oturum), stokSekmesineGec_(std::move(stokSekmesineGec)),
      bilgi_(new QLabel(this)) {
    bilgi_->setObjectName(QStringLiteral("sanalposbilgi"));
    bilgi_->setAlignment(Qt::AlignCenter);
    bilgi_->setWordWrap(true);
    bilgi_->setText(QStringLiteral("Ödeme sayfası tarayıcınızda açılır."));
    auto* duzen = new QVBoxLayout(this);
    duzen->addWidget(bilgi_);
}

void TSanalPos::Goster() {
    // A counter and not a flag, since Goster can run again before the first answer: two calls make
    // 2, and after one answer Yukleniyor() is still true.
    ++bekleyen_;
    bilgi_->setText(QStringLiteral("Bakiyeniz alınıyor..."));
    app::UzakIslem(
        this, oturum_, 0, [](app::UzakCagri& c) { return c.Istemci().CariDurumVer(c.Bilgi().CARINO); },
        [this, carino = oturum_.Bilgi().CARINO,
         firma = QString::fromStdString(oturum_.Bilgi().CariAdi)](app::UzakSonuc<std::string>& s) {
            --bekleyen_;
            // CariDurumAl: any failure is an empty balance.
            s.HatayiAl();
            // An answer of blanks only trims to empty and is handled like a failed call.
            const QString bakiye = s.Basarili() ? QString::fromStdString(s.Deger()).trimmed() : QString();
            if (bakiye.isEmpty()) {
                bilgi_->setText(QStringLiteral("Ödeme sayfası tarayıcınızda açılır."));
                app::MesajVer(kBaglantiHatasi, app::mtHata, app::kTamamTusu, app::mbTamam);
                if (stokSekmesineGec_)
                    stokSekmesineGec_();
                emit Bitti();
                return;
            }
            // Stored before the opening is tried, so SonAdres() changes even when AdresAc answers
            // false.
            sonAdres_ = SanalPosAdresi(WebSitesiAdresiAl(), carino, firma, bakiye);
            if (app::AdresAc(QUrl(sonAdres_, QUrl::StrictMode))) {
                bilgi_->setText(QStringLiteral("Ödeme sayfası tarayıcınızda açıldı.\nÖdenecek bakiye: ") +
                                BakiyeYazisi(bakiye));
            } else {
                bilgi_->setText(QString());
                app::MesajVer(kGuvenliDegil, app::mtUyari, app::kTamamTusu, app::mbTamam);
            }
            emit Bitti();
        });
}

} // namespace rvz::gecmis
