/*
 * Opens the item card and carries its outcome into the basket. ListedenKartAc picks the path:
 * SepettenKartAc for an item the basket holds, otherwise one of three list routines that differ in
 * how they fill the card and meet in EklemeKartiAc. When the card closes, the change is sent
 * through UzakIslem under a BeklemeKilidi, which the continuation releases before it has the
 * basket read again.
 */
#include "kart_acici.h"

#include "bekleme_kilidi.h"
#include "kart_bilgisi.h"
#include "proxim.h"
#include "sayi_okuma.h"
#include "sepet_islemleri.h"
#include "sepet_sekmesi.h"
#include "stokayarinti.h"
#include "uzak_islem.h"
#include "veriseti.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace rvz::sepet {

TKartAcici::TKartAcici(QWidget* ana, app::TOturum& oturum, TSepetSekmesi& sepetSekmesi, QWidget* gosterge)
    : ana_(ana), oturum_(oturum), sepetSekmesi_(sepetSekmesi), gosterge_(gosterge) {}

void TKartAcici::ListedenKartAc(TVeriSeti& liste, int satir, KartKaynagi kaynak) {
    if (satir < 0 || satir >= liste.RecordCount())
        return;
    const int sutun = liste.AlanNo("STOK_STOKNO");
    // Carries the item number on instead of the row, since the same row may hold another item by
    // the time the basket is ready. A list without the column gives 0.
    const int stokno = sutun < 0 ? 0 : app::Tamsayiya(liste.Deger(satir, sutun));
    // The basket may still be on its way: the decision waits for it, with the window usable.
    sepetSekmesi_.SepetHazirOlunca([this, &liste, stokno, kaynak, ana = QPointer<QWidget>(ana_)] {
        // The list may have been filled anew meanwhile; only the same item opens.
        if (!ana || !liste.Acik() || !liste.Locate("STOK_STOKNO", stokno))
            return;
        auto& sepet = oturum_.Sepet();
        if (sepet.Acik() && sepet.Locate("STOKNO", stokno)) {
            SepettenKartAc(app::Tamsayiya(sepet.FieldByName("SIRANO")));
            return;
        }
        // The Locate above has also made the item's row the current one, which is the row these
        // routines read.
        switch (kaynak) {
        case KartKaynagi::Stok:
            StoktanKartAc(liste);
            break;
        case KartKaynagi::Yeniler:
            YenilerdenKartAc(liste);
            break;
        case KartKaynagi::Kampanya:
            KampanyadanKartAc(liste);
            break;
        }
    });
}

void TKartAcici::StoktanKartAc(const TVeriSeti& stok) {
    katalog::Tstokayarinti kart(oturum_, ana_);
    kart.Doldur(katalog::StoktanBilgi(stok));
    EklemeKartiAc(kart, stok);
}

void TKartAcici::YenilerdenKartAc(const TVeriSeti& yeniler) {
    katalog::Tstokayarinti kart(oturum_, ana_);
    kart.Doldur(katalog::YenilerdenBilgi(yeniler));
    EklemeKartiAc(kart, yeniler);
}

void TKartAcici::KampanyadanKartAc(const TVeriSeti& kampstok) {
    katalog::Tstokayarinti kart(oturum_, ana_);
    kart.Doldur(katalog::KampanyadanBilgi(kampstok));
    EklemeKartiAc(kart, kampstok);
}

void TKartAcici::EklemeKartiAc(katalog::Tstokayarinti& kart, const TVeriSeti& liste) {
    // What is sent is read from the row before the card opens.
    const auto satir = EklenecekSatirOku(liste);
    const int sonuc = kart.exec();
    // Tested before Accepted, because the equivalent has a result code of its own and would
    // otherwise be dropped as a cancelled card.
    if (sonuc == katalog::Tstokayarinti::kMuadilEkle)
        return MuadilEkle(kart.SecilenMuadil(), *kart.Adet());
    if (sonuc != QDialog::Accepted)
        return;
    const int miktar = *kart.Adet();
    auto kilit = app::BeklemeKilidi::Kur(ana_, gosterge_);
    // The work takes copies of the row and the quantity, so it depends neither on the card, which
    // is gone when this method returns, nor on the list's current row.
    app::UzakIslem(
        &sepetSekmesi_, oturum_, 1,
        [satir, miktar](app::UzakCagri& c) { return SepeteSatirEkle(c, satir, miktar); },
        [this, kilit](app::UzakSonuc<int>& s) mutable {
            kilit.reset();
            // Only the answer 1 counts as an added line; after a failure or another number the
            // basket is not read again.
            if (s.Basarili() && s.Deger() == 1)
                sepetSekmesi_.SepetiGetir();
        });
}

void TKartAcici::SepettenKartAc(int sirano) {
    auto& sepet = oturum_.Sepet();
    // The line may no longer be in the basket; then no card opens.
    if (!sepet.Locate("SIRANO", sirano))
        return;
    // Taken before the card opens, so the update refers to this line even if the basket's current
    // row moves meanwhile.
    const auto satir = DegisecekSatirOku(sepet);
    katalog::Tstokayarinti kart(oturum_, ana_);
    kart.Doldur(katalog::SepettenBilgi(sepet));
    const int sonuc = kart.exec();
    if (sonuc == katalog::Tstokayarinti::kMuadilEkle)
        return MuadilEkle(kart.SecilenMuadil(), *kart.Adet());
    if (sonuc != QDialog::Accepted)
        return;
    const int miktar = *kart.Adet();
    const double birimFiyat = kart.BirimFiyat();
    auto kilit = app::BeklemeKilidi::Kur(ana_, gosterge_);
    app::UzakIslem(
        &sepetSekmesi_, oturum_, 1,
        [satir, miktar, birimFiyat](app::UzakCagri& c) { SepetSatiriGuncelle(c, satir, miktar, birimFiyat); },
        [this, kilit](app::UzakSonuc<void>&) mutable {
            kilit.reset();
            // Read again whatever the answer: the line shows what the server holds.
            sepetSekmesi_.SepetiGetir();
        });
}

// Sends the equivalent as a list with one line. Item 1204 with quantity 3 becomes
// [{"MIKTAR":3,"STOKNO":1204}], as QJsonObject sorts its keys.
void TKartAcici::MuadilEkle(int stokno, int miktar) {
    // At the price list's price for the dealer, as any line the quick order adds.
    const auto satirlar = QJsonDocument(QJsonArray{QJsonObject{{QStringLiteral("STOKNO"), stokno},
                                                               {QStringLiteral("MIKTAR"), miktar}}})
                              .toJson(QJsonDocument::Compact)
                              .toStdString();
    auto kilit = app::BeklemeKilidi::Kur(ana_, gosterge_);
    // The dealer's number is copied here, before the work starts, so the worker does not read the
    // session record for it.
    app::UzakIslem(
        &sepetSekmesi_, oturum_, 1,
        [satirlar, carino = oturum_.Bilgi().CARINO](app::UzakCagri& c) {
            return c.Istemci().SepeteTopluEkle(app::Devret(c.BilgiKopyasi()), carino, satirlar);
        },
        [this, kilit](app::UzakSonuc<std::int32_t>&) mutable {
            kilit.reset();
            // Runs whatever the answer, because the returned number is not looked at.
            sepetSekmesi_.SepetiGetir();
        });
}

} // namespace rvz::sepet
