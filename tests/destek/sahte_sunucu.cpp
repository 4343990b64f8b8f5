/*
 * Plays the remote server inside the process. Parametreler gives a session a SahteYol, its Ac
 * opens a SahteBaglanti, and Yurut there finds the answer by the member's name. They share one
 * Durum through shared pointers, so a later change reaches open connections and these may outlive
 * the SahteSunucu. Its fields are used under its mutex, since calls come from worker threads.
 */
#include "sahte_sunucu.h"

#include "dbx.h"
#include "katalog.h"

#include <map>
#include <mutex>

namespace rvz::test {

struct SahteSunucu::Durum {
    mutable std::mutex kilit;
    // The transparent comparison lets find take a key that is not a std::string.
    std::map<std::string, CiktiliCevap, std::less<>> cevaplar;
    std::vector<Cagri> cagrilar;
    bool kapali = false;
};

namespace {

class SahteBaglanti : public TDBXConnection {
public:
    explicit SahteBaglanti(std::shared_ptr<SahteSunucu::Durum> d) : d_(std::move(d)) {}

    Degerler Yurut(const Uye& uye, const Degerler& girdiler) override {
        // The answer is copied under the lock and run after it is released, so it may itself call
        // Yanitla or Cagrilar without locking the mutex twice.
        SahteSunucu::CiktiliCevap cevap;
        {
            std::lock_guard l(d_->kilit);
            // Recorded before the lookup, so refused calls appear in the list too.
            d_->cagrilar.push_back({std::string(uye.ad), girdiler});
            if (const auto it = d_->cevaplar.find(uye.ad); it != d_->cevaplar.end())
                cevap = it->second;
        }
        if (!cevap)
            throw UzakHata(std::string(uye.ad) + " bu sunucuda uygulanmadı (not implemented)");
        // One slot for each wire position. The answer fills the output slots, then its return
        // value goes into the result's slot. A negative result position means the member has none,
        // and the value is dropped.
        Degerler sonuc(static_cast<std::size_t>(uye.KonumSayisi()));
        auto deger = cevap(girdiler, sonuc);
        if (uye.SonucKonumu() >= 0)
            sonuc[static_cast<std::size_t>(uye.SonucKonumu())] = std::move(deger);
        return sonuc;
    }

private:
    std::shared_ptr<SahteSunucu::Durum> d_;
};

class SahteYol : public app::TSunucuYolu {
public:
    explicit SahteYol(std::shared_ptr<SahteSunucu::Durum> d) : d_(std::move(d)) {}

    std::unique_ptr<TDBXConnection> Ac(const app::BaglantiParametreleri&) override {
        {
            std::lock_guard l(d_->kilit);
            // The flag is checked only on opening, so connections that are already open go on
            // answering.
            if (d_->kapali)
                throw UzakHata("Sunucuya bağlanılamadı: bağlantı reddedildi.");
        }
        return std::make_unique<SahteBaglanti>(d_);
    }

private:
    std::shared_ptr<SahteSunucu::Durum> d_;
};

} // namespace

SahteSunucu::SahteSunucu() : durum_(std::make_shared<Durum>()) {}

void SahteSunucu::Yanitla(std::string_view uye, Cevap cevap) {
    // Wraps the plain answer in one that ignores the output slots, so the table holds a single
    // kind.
    Yanitla(uye, CiktiliCevap([cevap = std::move(cevap)](const Degerler& girdiler, Degerler&) {
                return cevap(girdiler);
            }));
}

void SahteSunucu::Yanitla(std::string_view uye, CiktiliCevap cevap) {
    std::lock_guard l(durum_->kilit);
    // A second answer for the same member replaces the first, also for connections already open.
    durum_->cevaplar[std::string(uye)] = std::move(cevap);
}

void SahteSunucu::HataVer(std::string_view uye, std::string metin) {
    Yanitla(uye, [metin = std::move(metin)](const Degerler&) -> Deger { throw UzakHata(metin); });
}

void SahteSunucu::Kapat(bool kapali) {
    std::lock_guard l(durum_->kilit);
    durum_->kapali = kapali;
}

std::vector<SahteSunucu::Cagri> SahteSunucu::Cagrilar() const {
    std::lock_guard l(durum_->kilit);
    // Returns a copy, so the test can read it while workers add calls.
    return durum_->cagrilar;
}

app::BaglantiParametreleri SahteSunucu::Parametreler() const {
    app::BaglantiParametreleri p;
    p.host = "sahte-sunucu";
    p.makineId = "SAHTE-MAKINE";
    p.tls.acik = false;
    p.yol = std::make_shared<SahteYol>(durum_);
    return p;
}

Tablo CevapTablosu(std::initializer_list<std::pair<const char*, SutunTuru>> sutunlar) {
    Tablo t;
    for (const auto& [ad, tur] : sutunlar)
        t.SutunEkle(ad, tur);
    return t;
}

} // namespace rvz::test
