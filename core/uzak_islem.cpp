#include "uzak_islem.h"

#include "baglanti_ac.h"
#include "baglanti_havuzu.h"
#include "beklesinu.h"
#include "hata_raporu.h"
#include "proxim.h"
#include "uzak_islem_toplami.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace rvz::app {

UzakCagri::UzakCagri(TBaglanti& baglanti, const TSonucBilgisi& bilgi, TDBXConnection* yol)
    : baglanti_(baglanti), bilgi_(bilgi), yol_(yol) {}

UzakCagri::~UzakCagri() = default;

TServerMethods1Client& UzakCagri::Istemci() {
    if (!istemci_)
        istemci_ = std::make_unique<TServerMethods1Client>(yol_ ? yol_ : baglanti_.DBXConnection());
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

} // namespace detay

namespace {

// A started operation until its completion has run. Everything its worker reads is copied on the
// thread that owns the session.
struct Islem {
    BaglantiParametreleri ayarlar;
    TSonucBilgisi bilgi;
    int uyar;
    std::function<void(UzakCagri&)> is;
    std::function<void(UzakDurum, std::exception_ptr)> bitti;
    bool sahipli;
    QPointer<QObject> sahip;
    bool sonlandi = false; // on the worker: its work has ended
    UzakDurum durum = UzakDurum::tamam;
    std::exception_ptr hata;
};

using Islemler = std::vector<std::shared_ptr<Islem>>;

void Sonlandir(Islem& i, UzakDurum durum, std::exception_ptr hata) {
    i.sonlandi = true;
    i.durum = durum;
    i.hata = std::move(hata);
}

// What stops a work at its first call once that call is known. No std::exception, so that the
// works' own handlers let it pass.
struct CagriOgrenildi {};

// Runs the work and ends the operation with what it did; a call that never went out is let
// through to the caller, who may send it again, and so is the first call being learnt.
void IsiCalistir(Islem& i, TBaglanti& b, TDBXConnection* yol) {
    try {
        UzakCagri cagri(b, i.bilgi, yol);
        i.is(cagri);
        Sonlandir(i, UzakDurum::tamam, nullptr);
    } catch (const GonderilemediHatasi&) {
        throw;
    } catch (const CagriOgrenildi&) {
        throw;
    } catch (...) {
        Sonlandir(i, UzakDurum::hata, std::current_exception());
    }
}

// Learns a work's first call.
class CagriOgrenen final : public TDBXConnection {
public:
    Degerler Yurut(const Uye& uye, const Degerler& girdiler) override {
        cagri = Cagri{uye.TamAd(), girdiler};
        throw CagriOgrenildi{};
    }
    std::optional<Cagri> cagri;
};

// Answers a work's first call with the answer that came for it, and sends the later ones.
class CevabiHazir final : public TDBXConnection {
public:
    CevabiHazir(std::string yontem, Cevap cevap, TDBXConnection& gercek)
        : yontem_(std::move(yontem)), cevap_(std::move(cevap)), gercek_(gercek) {}
    Degerler Yurut(const Uye& uye, const Degerler& girdiler) override {
        if (verildi_)
            return gercek_.Yurut(uye, girdiler);
        verildi_ = true;
        if (uye.TamAd() != yontem_)
            throw UzakHata("İç hata: birlikte gönderilen iş ikinci kez başka bir çağrı yaptı (" +
                           uye.TamAd() + ").");
        if (cevap_.hata)
            throw UzakHata(cevap_.hataMetni);
        return std::move(cevap_.degerler);
    }

private:
    std::string yontem_;
    Cevap cevap_;
    TDBXConnection& gercek_;
    bool verildi_ = false;
};

// Runs a work after the answers of the calls sent together have come: a call of it that could not
// go out is its error, and is not sent again (the others' calls went on this connection).
void SonrakiCagrilarla(Islem& i, TBaglanti& b, TDBXConnection* yol) {
    try {
        IsiCalistir(i, b, yol);
    } catch (const GonderilemediHatasi&) {
        Sonlandir(i, UzakDurum::hata, std::current_exception());
    }
}

// The works of the operations not yet ended, on `b`. Alone, a work runs as it is. Together, each
// work's first call is learnt, the first calls go out in one round trip, and each work runs again
// with its answer. A call that never went out is let through (nothing reached the server).
void IsleriCalistir(const Islemler& islemler, TBaglanti& b) {
    if (islemler.size() == 1) {
        if (!islemler.front()->sonlandi)
            IsiCalistir(*islemler.front(), b, nullptr);
        return;
    }
    std::vector<Cagri> cagrilar;
    std::vector<Islem*> cevapBekleyen;
    std::vector<Islem*> yalniz; // works that caught the marker: run on their own afterwards
    for (const auto& i : islemler) {
        if (i->sonlandi)
            continue;
        CagriOgrenen ogrenen;
        try {
            IsiCalistir(*i, b, &ogrenen); // a work that made no call has ended
        } catch (const CagriOgrenildi&) {
            cagrilar.push_back(std::move(*ogrenen.cagri));
            cevapBekleyen.push_back(i.get());
            continue;
        }
        if (ogrenen.cagri) {
            i->sonlandi = false;
            i->hata = nullptr;
            yalniz.push_back(i.get());
        }
    }
    if (!cagrilar.empty()) {
        auto cevaplar = b.BirlikteYurut(cagrilar);
        for (std::size_t k = 0; k < cevapBekleyen.size(); ++k) {
            CevabiHazir hazir(std::move(cagrilar[k].yontem), std::move(cevaplar[k]), *b.DBXConnection());
            SonrakiCagrilarla(*cevapBekleyen[k], b, &hazir);
        }
    }
    for (auto* i : yalniz)
        SonrakiCagrilarla(*i, b, nullptr);
}

// Ends every operation still open with `hata`.
void AciklariSonlandir(const Islemler& islemler, UzakDurum durum, const std::exception_ptr& hata) {
    for (const auto& i : islemler)
        if (!i->sonlandi)
            Sonlandir(*i, durum, hata);
}

// Runs the operations (the same settings and `uyar`) on one worker and one connection, then
// their completions in order on the user-interface thread.
void IslemleriBaslat(Islemler islemler) {
    ArkaPlanCagrisi([islemler] {
        const auto& ayarlar = islemler.front()->ayarlar;
        const int uyar = islemler.front()->uyar;
        // A kept connection first; calls that could not go out on it (the server had closed it
        // meanwhile) ran nowhere and run once more on a new one. Anything else is not sent
        // again: the server may have run it.
        auto baglanti = BaglantiHavuzu::Al(ayarlar);
        const bool tutulan = baglanti != nullptr;
        std::exception_ptr hata;
        for (int deneme = 0;; ++deneme) {
            if (!baglanti) {
                baglanti = std::make_unique<TBaglanti>(ayarlar);
                if (uyar != kDuzAcma && !BaglantiAc(*baglanti, uyar)) {
                    AciklariSonlandir(islemler, UzakDurum::baglantiYok, nullptr);
                    return;
                }
            }
            const auto onceki = baglanti->CevaplananCagri();
            try {
                if (uyar == kDuzAcma && !baglanti->Acik())
                    baglanti->Ac();
                IsleriCalistir(islemler, *baglanti);
            } catch (const GonderilemediHatasi&) {
                hata = std::current_exception();
                if (tutulan && deneme == 0 && baglanti->CevaplananCagri() == onceki) {
                    baglanti.reset();
                    continue;
                }
            } catch (...) {
                hata = std::current_exception();
            }
            break;
        }
        AciklariSonlandir(islemler, UzakDurum::hata, hata);
        // In step with the server (every answer read to its end, refusals included): kept.
        BaglantiHavuzu::Birak(std::move(baglanti));
    })->Await([islemler] {
        bool oturumBitti = false;
        for (const auto& i : islemler) {
            if (oturumBitti_ && OturumBittiMi(i->hata)) {
                oturumBitti = true;
                i->durum = UzakDurum::baglantiYok;
                i->hata = nullptr;
            }
            if (i->sahipli && !i->sahip)
                continue;
            // One completion's error does not keep the next from running.
            try {
                i->bitti(i->durum, i->hata);
            } catch (...) {
                HataRaporla(std::current_exception());
            }
        }
        if (oturumBitti)
            oturumBitti_();
    });
}

// The collection open on this thread (operations are started on the user-interface thread).
thread_local UzakIslemToplami::Bekleyenler* etkinToplam_ = nullptr;

} // namespace

struct UzakIslemToplami::Bekleyenler {
    Islemler islemler;
};

UzakIslemToplami::UzakIslemToplami() {
    if (!etkinToplam_) {
        bekleyenler_ = std::make_unique<Bekleyenler>();
        etkinToplam_ = bekleyenler_.get();
    }
}

UzakIslemToplami::~UzakIslemToplami() {
    if (!bekleyenler_)
        return;
    etkinToplam_ = nullptr;
    auto& islemler = bekleyenler_->islemler;
    if (islemler.empty())
        return;
    const auto& ilk = *islemler.front();
    const bool birlikte = std::all_of(islemler.begin(), islemler.end(), [&ilk](const auto& i) {
        return i->uyar == ilk.uyar && AyniBaglanti(i->ayarlar, ilk.ayarlar);
    });
    if (birlikte) {
        IslemleriBaslat(std::move(islemler));
        return;
    }
    for (auto& i : islemler)
        IslemleriBaslat({std::move(i)});
}

namespace detay {

void UzakIslemCalistir(QObject* sahip, const BaglantiParametreleri& ayarlar, const TSonucBilgisi& bilgi,
                       int uyar, std::function<void(UzakCagri&)> is,
                       std::function<void(UzakDurum, std::exception_ptr)> bitti) {
    auto islem =
        std::make_shared<Islem>(Islem{ayarlar, bilgi, uyar, std::move(is), std::move(bitti), sahip != nullptr,
                                      QPointer<QObject>(sahip), false, UzakDurum::tamam, nullptr});
    if (etkinToplam_) {
        etkinToplam_->islemler.push_back(std::move(islem));
        return;
    }
    IslemleriBaslat({std::move(islem)});
}

} // namespace detay

} // namespace rvz::app
