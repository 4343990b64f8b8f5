/*
 * Makes, lists, revokes and checks the integration API's keys, kept in the api_anahtarlari table.
 * Adding stores the first part as it is and the second as a ParolaOzetle hash, so the whole key
 * exists only in the return value. Checking splits the text with Ayir, reads the row, and only
 * then turns to two in-memory maps that spare the slow hash. Both maps are shared between threads
 * under kilit_.
 */
#include "api_anahtari.h"

#include "parola.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace rvz::sunucu {

namespace {

constexpr std::string_view kOnek = "rvz_";
constexpr std::size_t kKimlikBoyu = 16, kGizliBoyu = 64;
constexpr std::size_t kEnCokHatirlanan = 1024;

struct Parcalar {
    std::string kimlik, gizli;
};

// Cuts a key by fixed positions: 4 + 16 + 1 + 64 makes 85 characters, with the second underscore
// at index 20. The length is tested first, so the indexing after it stays in range. Capital hex
// digits are refused.
std::optional<Parcalar> Ayir(std::string_view anahtar) {
    if (anahtar.size() != kOnek.size() + kKimlikBoyu + 1 + kGizliBoyu ||
        anahtar.substr(0, kOnek.size()) != kOnek || anahtar[kOnek.size() + kKimlikBoyu] != '_')
        return std::nullopt;
    const auto onaltili = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(),
                           [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    };
    Parcalar p{std::string(anahtar.substr(kOnek.size(), kKimlikBoyu)),
               std::string(anahtar.substr(kOnek.size() + kKimlikBoyu + 1))};
    if (!onaltili(p.kimlik) || !onaltili(p.gizli))
        return std::nullopt;
    return p;
}

// Undoes the join in ApiAnahtariEkle: "orders content" gives two entries, an empty text none.
std::vector<std::string> Kapsamlar(const std::string& metin) {
    std::vector<std::string> k;
    std::istringstream s(metin);
    for (std::string x; s >> x;)
        k.push_back(x);
    return k;
}

} // namespace

const std::vector<std::string_view>& ApiKapsamlari() {
    static const std::vector<std::string_view> k = {"catalogue", "accounts", "documents",
                                                    "content",   "orders",   "registrations"};
    return k;
}

bool ApiKimligi::Kapsar(std::string_view kapsam) const {
    return std::find(kapsamlar.begin(), kapsamlar.end(), kapsam) != kapsamlar.end();
}

std::string ApiAnahtariEkle(Depo& depo, const std::string& ad, const std::vector<std::string>& kapsamlar,
                            std::int64_t simdi) {
    if (ad.empty() || ad.size() > 100)
        throw std::runtime_error("anahtarın adı 1 ile 100 karakter arasında olmalı");
    if (kapsamlar.empty())
        throw std::runtime_error("en az bir kapsam gerekli (--scope)");
    std::string kapsam;
    for (const auto& k : kapsamlar) {
        const auto& hepsi = ApiKapsamlari();
        if (std::find(hepsi.begin(), hepsi.end(), k) == hepsi.end())
            throw std::runtime_error("bilinmeyen kapsam: " + k +
                                     " (kapsamlar: catalogue, accounts, documents, "
                                     "content, orders, registrations)");
        kapsam += (kapsam.empty() ? "" : " ") + k;
    }
    auto b = depo.Al();
    Islem islem(*b);
    // Revoked rows count too, so ApiAnahtariIptal does not free a name for reuse.
    if (b->TekSayi("SELECT COUNT(*) FROM api_anahtarlari WHERE ADI = ?", {ad}) != 0)
        throw std::runtime_error("bu adla bir anahtar var: " + ad);
    const auto kimlik = YeniOturumAnahtari().substr(0, kKimlikBoyu);
    // Used whole, so it has to be exactly kGizliBoyu lower-case hex digits, or Ayir would refuse
    // the new key.
    const auto gizli = YeniOturumAnahtari();
    b->Calistir("INSERT INTO api_anahtarlari (ADI, KIMLIK, OZET, KAPSAM, OLUSTURULDU) VALUES (?, ?, ?, ?, ?)",
                {ad, kimlik, ParolaOzetle(gizli), kapsam, simdi});
    islem.Onayla();
    return std::string(kOnek) + kimlik + "_" + gizli;
}

bool ApiAnahtariIptal(Depo& depo, const std::string& ad, std::int64_t simdi) {
    auto b = depo.Al();
    // IPTAL = 0 in the condition keeps the first revocation's time: a second call matches no row
    // and answers false.
    return b->Calistir("UPDATE api_anahtarlari SET IPTAL = ? WHERE ADI = ? AND IPTAL = 0", {simdi, ad}) > 0;
}

std::vector<ApiAnahtarBilgisi> ApiAnahtarlari(Depo& depo) {
    std::vector<ApiAnahtarBilgisi> liste;
    for (const auto& r :
         depo.Al()
             ->Sorgula("SELECT ADI, KAPSAM, OLUSTURULDU, IPTAL FROM api_anahtarlari ORDER BY ADI")
             .satirlar)
        liste.push_back({Metin(r[0]), Metin(r[1]), Sayi(r[2]), Sayi(r[3])});
    return liste;
}

std::optional<ApiKimligi> ApiAnahtarDenetcisi::Dogrula(DepoBaglantisi& b, std::string_view anahtar) {
    const auto p = Ayir(anahtar);
    if (!p)
        return std::nullopt;
    // Read before the maps are looked at, so a revocation takes effect at once even for a
    // remembered key.
    const auto r = b.Sorgula("SELECT ADI, OZET, KAPSAM FROM api_anahtarlari WHERE KIMLIK = ? AND IPTAL = 0",
                             {p->kimlik});
    if (r.Bos())
        return std::nullopt;
    ApiKimligi kimlik{Metin(r.satirlar[0][0]), Kapsamlar(Metin(r.satirlar[0][2]))};
    const auto ozet = AnahtarOzeti(anahtar);
    {
        std::lock_guard k(kilit_);
        // A remembered public part is settled by comparing digests; a different secret is refused
        // here without hashing.
        if (const auto d = dogrulanmis_.find(p->kimlik); d != dogrulanmis_.end())
            return d->second == ozet ? std::optional(kimlik) : std::nullopt;
        // After a miss noted at 100, another try at 100 is refused unhashed and one at 101 is
        // hashed again.
        if (const auto h = sonHata_.find(p->kimlik); h != sonHata_.end() && saat_() - h->second < 1)
            return std::nullopt;
    }
    // Runs with the lock released, so that one slow hash does not hold up other threads' checks.
    const bool dogru = ParolaDogrula(Metin(r.satirlar[0][1]), p->gizli);
    std::lock_guard k(kilit_);
    if (dogru) {
        // At 1024 entries the map is emptied, not trimmed; a key that comes back costs one more
        // hash.
        if (dogrulanmis_.size() >= kEnCokHatirlanan)
            dogrulanmis_.clear();
        dogrulanmis_[p->kimlik] = ozet;
        return kimlik;
    }
    if (sonHata_.size() >= kEnCokHatirlanan)
        sonHata_.clear();
    sonHata_[p->kimlik] = saat_();
    return std::nullopt;
}

} // namespace rvz::sunucu
