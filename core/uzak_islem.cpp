#include "uzak_islem.h"

#include "baglanti_ac.h"
#include "beklesinu.h"
#include "hata_raporu.h"
#include "proxim.h"

#include <QCoreApplication>
#include <QPointer>

namespace rvz::app {

UzakCagri::UzakCagri(TBaglanti& baglanti, const TSonucBilgisi& bilgi) : baglanti_(baglanti), bilgi_(bilgi) {}

UzakCagri::~UzakCagri() = default;

TServerMethods1Client& UzakCagri::Istemci() {
    if (!istemci_)
        istemci_ = std::make_unique<TServerMethods1Client>(baglanti_.DBXConnection());
    return *istemci_;
}

std::unique_ptr<TSonucBilgisi> UzakCagri::BilgiKopyasi() const {
    auto kopya = std::make_unique<TSonucBilgisi>();
    kopya->Kopyala(bilgi_);
    return kopya;
}

namespace detay {

QString UzakHataMetni(const std::exception_ptr& hata) {
    return HataMetni(hata);
}

void UzakHataRaporla(std::exception_ptr hata) {
    HataRaporla(std::move(hata));
}

void UzakIslemCalistir(QObject* sahip, const BaglantiParametreleri& ayarlar, const TSonucBilgisi& bilgi,
                       int uyar, std::function<void(UzakCagri&)> is,
                       std::function<void(UzakDurum, std::exception_ptr)> bitti) {
    // Everything the worker reads is copied here, on the thread that owns the session.
    struct Durum {
        BaglantiParametreleri ayarlar;
        TSonucBilgisi bilgi;
        UzakDurum durum = UzakDurum::tamam;
        std::exception_ptr hata;
    };
    auto d = std::make_shared<Durum>(Durum{ayarlar, bilgi, UzakDurum::tamam, nullptr});
    const bool sahipli = sahip != nullptr;
    QPointer<QObject> sahipGozcusu(sahip);
    ArkaPlanCagrisi([d, uyar, is = std::move(is)] {
        TBaglanti baglanti(d->ayarlar);
        if (uyar != kDuzAcma && !BaglantiAc(baglanti, uyar)) {
            d->durum = UzakDurum::baglantiYok;
            return;
        }
        try {
            if (uyar == kDuzAcma)
                baglanti.Ac();
            UzakCagri cagri(baglanti, d->bilgi);
            is(cagri);
        } catch (...) {
            d->durum = UzakDurum::hata;
            d->hata = std::current_exception();
        }
        baglanti.Kapat();
    })->Await([d, sahipli, sahipGozcusu, bitti = std::move(bitti)] {
        if (sahipli && !sahipGozcusu)
            return;
        bitti(d->durum, d->hata);
    });
}

} // namespace detay

} // namespace rvz::app
