// Stock search, the new and campaign lists and item pictures.
#include "arama.h"
#include "is.h"
#include "ortak_sorgular.h"
#include "stok_dizini.h"

#include <charconv>

namespace rvz::sunucu {

namespace {

// Rows of a search term, ranked, from the catalogue in memory; an empty or absurd term answers
// the columns without rows.
Deger StokAra(IsCagrisi& c, std::string_view kod, std::int64_t carino) {
    const auto ind = CariIndirimleri(c.b, carino);
    const auto sinir = static_cast<std::size_t>(c.ortam.ayarlar.enCokAramaSonucu);
    return Deger::KodluPaket(
        c.ortam.stokDizini->Ara(c.b, kod.size() > 200 ? std::string_view() : kod, ind, sinir));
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
        c.k.Sonuc(StokAra(c, c.k.Metin(0), carino));
    });
    // The older form: the account as text, the representative ignored, a reader for an answer.
    IsKaydet(d, o, "StokAra", [](IsCagrisi& c) {
        int carino = 0;
        const auto& metin = c.k.Metin(1);
        const auto [son, hata] = std::from_chars(metin.data(), metin.data() + metin.size(), carino);
        if (hata != std::errc{} || son != metin.data() + metin.size())
            throw IsHatasi("Cari numarası geçersiz: bir tamsayı olmalıdır.");
        CariYetkisi(c.b, c.arayan, carino);
        auto okuyucu = StokAra(c, c.k.Metin(0), carino);
        okuyucu.tur = DegerTuru::TabloOkuyucu;
        c.k.Sonuc(std::move(okuyucu));
    });
    // A passive item keeps its history but leaves the lists.
    const std::string yeniler = "WHERE s.YENI = 1 AND s.PASIF = 0 ORDER BY s.STOKNO DESC LIMIT 1000";
    const std::string kampanyalilar = "WHERE s.KAMPANYA = 1 AND s.PASIF = 0 ORDER BY s.STOKNO LIMIT 1000";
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
