// The work after the login: the news line, the three banners, the number of opening
// advertisements and the tab badges, fetched together in the background, then the opening
// advertisement; and what an announcement or an advertisement leads to.
#include "Unit1.h"

#include "acilis_isleri.h"
#include "acilisreklamu.h"
#include "balonlar.h"
#include "bannerlar.h"
#include "duyurular.h"
#include "kayanyazi.h"
#include "sekme_yukleyici.h"
#include "stoklistesi.h"

#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>

namespace rvz::app {

// Prepares the steps and hands them over together; they finish in no fixed order. Each step must
// call its bitti, because the closing function runs only when they have ended.
void TForm1::AcilisIsleriniBaslat() {
    AnaBilgiAl();
    acilisSuruyor_ = true;
    // Reset so that, if the count does not arrive this time, AcilisReklamGoster works with 0 and
    // not with the number from an earlier login.
    acilisadet = 0;
    const notices::BannerYerleri yerler{baslikBanner_, ustBanner_, altBanner_, duyuruCubugu_};
    // Makes one step for a banner kind. The step runs after this method has returned, so yerler
    // and tur are captured by value; a reference to these locals would dangle.
    const auto banner = [this, yerler](notices::BannerTuru tur) -> notices::AcilisAdimi {
        return [this, yerler, tur](QObject* sahip, notices::AdimBitti bitti) {
            notices::BannerAl(sahip, oturum_, tur, yerler, [bitti] { bitti(nullptr); });
        };
    };
    // Listed in the order of notices::Balon, whose value is used as the index: value 2 gives
    // skampanyali, which is tab 5. It is static so that the callback can still read it after this
    // method returns.
    static constexpr Sekme kBalonSekmeleri[] = {ssepet, syeniler, skampanyali, sTabSheetduyuru,
                                                sTabbakiyeler};
    notices::AdimlariBirlikte(this,
                              {[this](QObject* sahip, notices::AdimBitti bitti) {
                                   notices::KayanYaziAl(
                                       sahip, oturum_,
                                       [this](const QString& yazi) {
                                           // The line is halted before its text is replaced and
                                           // started again afterwards, so the text never changes
                                           // under a running line.
                                           kayanYazi_->Durdur();
                                           kayanYazi_->OgeAta(yazi);
                                           kayanYazi_->Baslat();
                                       },
                                       std::move(bitti));
                               },
                               banner(notices::BannerTuru::baslik), banner(notices::BannerTuru::ust),
                               banner(notices::BannerTuru::alt),
                               [this](QObject* sahip, notices::AdimBitti bitti) {
                                   notices::AcilisReklamAdetAl(
                                       sahip, oturum_,
                                       [this](int adet) {
                                           // A negative answer counts as none: -1 becomes 0, while
                                           // 3 stays 3. The same number goes into the tab title
                                           // and later to AcilisReklamGoster.
                                           acilisadet = std::max(adet, 0);
                                           sekmeler_->setTabText(
                                               sTabSheetduyuru,
                                               SekmeBasligi(acilisadet, QStringLiteral("Duyurular")));
                                       },
                                       [bitti] { bitti(nullptr); });
                               },
                               [this](QObject* sahip, notices::AdimBitti bitti) {
                                   notices::BalonYaz(
                                       sahip, oturum_,
                                       [this](notices::Balon b, const QString& baslik) {
                                           sekmeler_->setTabText(kBalonSekmeleri[b], baslik);
                                       },
                                       std::move(bitti));
                               }},
                              [this] {
                                  // Cleared before the advertisement is shown, so
                                  // AcilisIsleriSuruyor already answers false while it is open.
                                  // The advertisement has to wait until here because it needs
                                  // acilisadet.
                                  acilisSuruyor_ = false;
                                  AcilisReklamGoster();
                              });
}

// The call returns the search text of the advertisement that was clicked. An empty text means
// there is nothing to follow, and the window stays as it is.
void TForm1::AcilisReklamGoster() {
    const QString arama = notices::AcilisReklamGoster(this, oturum_, acilisadet);
    if (!arama.isEmpty())
        DuyuruEyleminiYap(arama);
}

// Reached from the announcements tab and from the opening advertisement. DuyuruEylemiBul decides
// from the text alone whether it means a tab, a search or nothing.
void TForm1::DuyuruEyleminiYap(const QString& arama) {
    switch (notices::DuyuruEylemiBul(arama)) {
    case notices::DuyuruEylemi::hicbiri:
        break;
    case notices::DuyuruEylemi::kampanya:
        // A user without campaigns has no campaign tab to go to.
        if (sekmeler_->isTabVisible(skampanyali))
            sekmeler_->setCurrentIndex(skampanyali);
        break;
    case notices::DuyuruEylemi::yeni:
        sekmeler_->setCurrentIndex(syeniler);
        break;
    case notices::DuyuruEylemi::arama:
        // Ara takes no argument: the stock list reads the search box it was given, so the text
        // must be in the box first. The user also sees what was searched for.
        araedit->setText(arama);
        stokListesi_->Ara();
        break;
    }
}

} // namespace rvz::app
