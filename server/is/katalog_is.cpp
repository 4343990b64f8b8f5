// Stock search, the new and campaign lists and item pictures.
#include "arama.h"
#include "is.h"
#include "ortak_sorgular.h"

#include <charconv>

namespace rvz::sunucu {

namespace {

// The condition and parameters that pick the items whose key holds `anahtar` (not empty),
// best first and at most `sinir` of them. Both backends answer every substring: SQLite's
// trigram table for three characters and more, PostgreSQL's trigram index (pg_trgm) behind
// LIKE; a shorter term reads the keys one by one.
std::pair<std::string, std::vector<Veri>> AramaSarti(const DepoBaglantisi& b, const std::string& anahtar,
                                                     std::int64_t sinir) {
    if (b.Lehcesi() == Lehce::postgresql)
        return {
            "WHERE s.STOKNO IN (SELECT rowid FROM stok_arama WHERE ANAHTAR LIKE ?) ORDER BY s.STOKNO LIMIT ?",
            {"%" + anahtar + "%", sinir}};
    if (anahtar.size() >= 3)
        return {"WHERE s.STOKNO IN (SELECT rowid FROM stok_arama WHERE stok_arama MATCH ?) "
                "ORDER BY s.STOKNO LIMIT ?",
                {"\"" + anahtar + "\"", sinir}};
    return {"WHERE s.ARAMA LIKE ? ORDER BY s.STOKNO LIMIT ?", {"%" + anahtar + "%", sinir}};
}

// Rows of a search term; an empty or absurd term answers the columns without rows.
Tablo StokAra(IsCagrisi& c, std::string_view kod, std::int64_t carino) {
    const auto ind = CariIndirimleri(c.b, carino);
    const std::string anahtar = kod.size() > 200 ? std::string() : AramaAnahtari(kod);
    if (anahtar.empty())
        return StokTablosu(c.b, "WHERE 1 = 0", {}, ind);
    const auto [sart, p] = AramaSarti(c.b, anahtar, c.ortam.ayarlar.enCokAramaSonucu);
    return StokTablosu(c.b, sart, p, ind);
}

// The items under `sart`, priced for the dealer at position 0: as a dataset packet (the newer
// form of a list) or as a reader (the older one).
void StokListesiKaydet(Dagitici& d, IsOrtami& o, std::string_view uye, bool paket, std::string sart) {
    IsKaydet(d, o, uye, [paket, sart = std::move(sart)](IsCagrisi& c) {
        CariYetkisi(c.b, c.arayan, c.k.Int(0));
        auto t = StokTablosu(c.b, sart, {}, CariIndirimleri(c.b, c.k.Int(0)));
        c.k.Sonuc(paket ? Deger::Paket(std::move(t)) : Deger::Okuyucu(std::move(t)));
    });
}

} // namespace

void KatalogYontemleriniKaydet(Dagitici& d, IsOrtami& o) {
    IsKaydet(d, o, "StokAraGetir", [](IsCagrisi& c) {
        const int carino = OturumCarisi(c.b, c.arayan, c.k, 1);
        c.k.Sonuc(Deger::Paket(StokAra(c, c.k.Metin(0), carino)));
    });
    // The older form: the account as text, the representative ignored, a reader for an answer.
    IsKaydet(d, o, "StokAra", [](IsCagrisi& c) {
        int carino = 0;
        const auto& metin = c.k.Metin(1);
        const auto [son, hata] = std::from_chars(metin.data(), metin.data() + metin.size(), carino);
        if (hata != std::errc{} || son != metin.data() + metin.size())
            throw IsHatasi("Cari numarası geçersiz: bir tamsayı olmalıdır.");
        CariYetkisi(c.b, c.arayan, carino);
        c.k.Sonuc(Deger::Okuyucu(StokAra(c, c.k.Metin(0), carino)));
    });
    const std::string yeniler = "WHERE s.YENI = 1 ORDER BY s.STOKNO DESC LIMIT 1000";
    const std::string kampanyalilar = "WHERE s.KAMPANYA = 1 ORDER BY s.STOKNO LIMIT 1000";
    StokListesiKaydet(d, o, "YenilerVer2", true, yeniler);
    StokListesiKaydet(d, o, "YenilerVer", false, yeniler);
    StokListesiKaydet(d, o, "KampanyaliVer2", true, kampanyalilar);
    StokListesiKaydet(d, o, "KampanyaliVer", false, kampanyalilar);
    IsKaydet(d, o, "ResimVer5", [](IsCagrisi& c) {
        auto resim =
            Metin(c.b.Tek("SELECT RESIM FROM stok_resimleri WHERE STOKNO = ?", {std::int64_t{c.k.Int(0)}}));
        c.k.Ata(1, Deger::Int64(static_cast<std::int64_t>(resim.size())));
        c.k.Sonuc(Deger::Akis(std::move(resim)));
    });
}

} // namespace rvz::sunucu
