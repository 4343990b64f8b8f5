#include "uzak_islem.h"

#include "baglanti_ac.h"
#include "baglanti_havuzu.h"
#include "beklesinu.h"
#include "hata_raporu.h"
#include "proxim.h"

#include <QCoreApplication>
#include <QPointer>

#include <condition_variable>
#include <mutex>
#include <thread>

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

namespace {

std::function<void()> oturumBitti_;

bool OturumBittiMi(const std::exception_ptr& hata) {
    if (!hata)
        return false;
    try {
        std::rethrow_exception(hata);
    } catch (const UzakHata& e) {
        return std::string_view(e.what()) == kOturumAcilmamis;
    } catch (...) {
        return false;
    }
}

} // namespace

void OturumBittiIsleyicisiAta(std::function<void()> isleyici) {
    oturumBitti_ = std::move(isleyici);
}

void OturumuKapat(const BaglantiParametreleri& ayarlar, std::chrono::milliseconds enCok) {
    // The kept connections carry the ending session's key in their hello.
    BaglantiHavuzu::Bosalt();
    if (ayarlar.oturumAnahtari.empty())
        return;
    struct Durum {
        std::mutex kilit;
        std::condition_variable bitti;
        bool tamam = false;
    };
    auto d = std::make_shared<Durum>();
    auto p = ayarlar;
    p.baglanmaSuresi = enCok;
    p.okumaSuresi = enCok;
    std::thread([d, p] {
        try {
            TBaglanti b(p);
            b.Ac();
            TServerMethods1Client(b.DBXConnection()).CikisGonder(new TSonucBilgisi);
        } catch (const std::exception&) {
            // The server's idle timeout ends the session instead.
        }
        std::lock_guard l(d->kilit);
        d->tamam = true;
        d->bitti.notify_all();
    }).detach();
    std::unique_lock l(d->kilit);
    d->bitti.wait_for(l, enCok, [&] { return d->tamam; });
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
        // A kept connection first; a call that could not go out on it (the server had closed it
        // meanwhile) ran nowhere and runs once more on a new one. Anything else is not sent again:
        // the server may have run it.
        auto baglanti = BaglantiHavuzu::Al(d->ayarlar);
        const bool tutulan = baglanti != nullptr;
        for (int deneme = 0;; ++deneme) {
            if (!baglanti) {
                baglanti = std::make_unique<TBaglanti>(d->ayarlar);
                if (uyar != kDuzAcma && !BaglantiAc(*baglanti, uyar)) {
                    d->durum = UzakDurum::baglantiYok;
                    return;
                }
            }
            const auto onceki = baglanti->CevaplananCagri();
            try {
                if (uyar == kDuzAcma && !baglanti->Acik())
                    baglanti->Ac();
                UzakCagri cagri(*baglanti, d->bilgi);
                is(cagri);
                d->durum = UzakDurum::tamam;
                d->hata = nullptr;
            } catch (const GonderilemediHatasi&) {
                d->durum = UzakDurum::hata;
                d->hata = std::current_exception();
                if (tutulan && deneme == 0 && baglanti->CevaplananCagri() == onceki) {
                    baglanti.reset();
                    continue;
                }
            } catch (...) {
                d->durum = UzakDurum::hata;
                d->hata = std::current_exception();
            }
            break;
        }
        // In step with the server (an answer read to its end, a refusal included): kept.
        BaglantiHavuzu::Birak(std::move(baglanti));
    })->Await([d, sahipli, sahipGozcusu, bitti = std::move(bitti)] {
        const bool oturumBitti = oturumBitti_ && OturumBittiMi(d->hata);
        if (oturumBitti) {
            d->durum = UzakDurum::baglantiYok;
            d->hata = nullptr;
        }
        if (!sahipli || sahipGozcusu)
            bitti(d->durum, d->hata);
        if (oturumBitti)
            oturumBitti_();
    });
}

} // namespace detay

} // namespace rvz::app
