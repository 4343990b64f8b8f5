// The distributor's content: news line, counters, announcements, banners, opening
// advertisement.
#include "baglantiu.h"
#include "is.h"
#include "mobilstokunit.h"
#include "ortak_sorgular.h"

namespace rvz::sunucu {

namespace {

// Writes two digits for each byte, the high half first: the byte 0xAF becomes "AF". The loop reads
// unsigned char because a negative char would index outside the digit table.
std::string Hex(const std::string& baytlar) {
    static const char* rakam = "0123456789ABCDEF";
    std::string h;
    h.reserve(baytlar.size() * 2);
    for (unsigned char b : baytlar) {
        h += rakam[b >> 4];
        h += rakam[b & 15];
    }
    return h;
}

// Reads the cells by position, so both queries that feed it must select SIRANO, BASLIK, ARAMA,
// RESIM in this order. The picture's bytes become hex digits because the record is sent as JSON
// text.
TAcilisEkran Ekran(const std::vector<Veri>& r) {
    TAcilisEkran e;
    e.SiraNo = static_cast<std::int32_t>(Sayi(r[0]));
    e.Baslik = Metin(r[1]);
    e.Arama = Metin(r[2]);
    e.Resim = Hex(Metin(r[3]));
    return e;
}

// The counters of the reminder balloon for one dealer.
struct Sayac {
    // `bakiye` is a number of order lines that still have something to deliver, not an amount of
    // money.
    std::int64_t sepet, yeni, kampanya, duyuru, bakiye;
};

// ?1 stands in two subqueries, so one bound value serves both. The outer SELECT has no FROM and
// therefore gives exactly one row, even for a dealer with no basket or orders.
Sayac Sayaclar(DepoBaglantisi& b, std::int64_t carino) {
    auto s = b.Sorgula(
        "SELECT (SELECT COUNT(*) FROM sepet WHERE CARINO = ?1), (SELECT COUNT(*) FROM "
        "stoklar WHERE YENI = 1 AND PASIF = 0), "
        "(SELECT COUNT(*) FROM stoklar WHERE KAMPANYA = 1 AND PASIF = 0), (SELECT COUNT(*) FROM duyurular "
        "WHERE REKLAM = 0), "
        "(SELECT COUNT(*) FROM siparis_satirlari l JOIN siparisler o ON o.IDNO = l.SIPARISNO "
        " WHERE o.CARINO = ?1 AND l.MIKTAR - l.TESLIMEDILEN - l.IPTALEDILEN > 0)",
        {carino});
    const auto& r = s.satirlar[0];
    return {Sayi(r[0]), Sayi(r[1]), Sayi(r[2]), Sayi(r[3]), Sayi(r[4])};
}

// SIRANO settles the order of announcements that share the same SIRA, so the list comes out the
// same way each time.
std::vector<TAcilisEkran> Duyurular(DepoBaglantisi& b) {
    std::vector<TAcilisEkran> ekranlar;
    for (const auto& r :
         b.Sorgula(
              "SELECT SIRANO, BASLIK, ARAMA, RESIM FROM duyurular WHERE REKLAM = 0 ORDER BY SIRA, SIRANO")
             .satirlar)
        ekranlar.push_back(Ekran(r));
    return ekranlar;
}

// The lambda owns `ad`, because it runs long after this function has returned.
void Banner(Dagitici& d, IsOrtami& o, std::string_view uye, std::string ad) {
    IsKaydet(d, o, uye, [ad = std::move(ad)](IsCagrisi& c) {
        auto resim = Metin(c.b.Tek("SELECT DEGER FROM icerik WHERE AD = ?", {ad}));
        // The length goes out in parameter 0 and has to be taken before `resim` is moved into the
        // stream. A missing banner answers length 0 and an empty stream.
        c.k.Ata(0, Deger::Int64(static_cast<std::int64_t>(resim.size())));
        c.k.Sonuc(Deger::Akis(std::move(resim)));
    });
}

} // namespace

void IcerikYontemleriniKaydet(Dagitici& d, IsOrtami& o) {
    IsKaydet(d, o, "KayanYaziGetir", [](IsCagrisi& c) {
        c.k.Sonuc(Deger::String(Metin(c.b.Tek("SELECT DEGER FROM icerik WHERE AD = 'KAYANYAZI'"))));
    });
    IsKaydet(d, o, "BalonGetir", [](IsCagrisi& c) {
        const auto s = Sayaclar(c.b, OturumCarisi(c.b, c.arayan, c.k, 0));
        Tablo t;
        for (auto ad : {"SEPET", "YENI", "KAMPANYA", "DUYURU"})
            t.SutunEkle(ad, SutunTuru::Integer);
        t.SutunEkle("BAKIYE", SutunTuru::Double);
        t.satirlar.push_back({s.sepet, s.yeni, s.kampanya, s.duyuru, static_cast<double>(s.bakiye)});
        c.k.Sonuc(Deger::Okuyucu(std::move(t)));
    });
    // The same counters as out values; the server keeps no files, so `dosya` is 0.
    IsKaydet(d, o, "BalonGetir2", [](IsCagrisi& c) {
        CariYetkisi(c.b, c.arayan, c.k.Int(0));
        const auto s = Sayaclar(c.b, c.k.Int(0));
        // The order is that of the out parameters 1 to 6, so a new counter cannot be put in the
        // middle without shifting the ones after it.
        const std::int64_t degerler[] = {s.sepet, s.yeni, s.kampanya, s.duyuru, s.bakiye, 0};
        for (int i = 0; i < 6; ++i)
            c.k.Ata(1 + i, Deger::Integer(static_cast<std::int32_t>(degerler[i])));
        c.k.Sonuc(Deger::Integer(1));
    });
    // The opening screens as a list record (the newer form) and as a list of objects (the older one).
    IsKaydet(d, o, "AcilisEkranlarVer2", [](IsCagrisi& c) {
        TAcilisEkranlariki liste;
        liste.Ekranlar = Duyurular(c.b);
        c.k.Sonuc(Deger::Kayit(KayitJsonMetni(liste)));
    });
    IsKaydet(d, o, "AcilisEkranlarVer", [](IsCagrisi& c) {
        TAcilisEkranlar liste;
        // The older form holds each screen through its own pointer, so the screens are moved out
        // of the temporary vector, which lives until the loop ends.
        for (auto& e : Duyurular(c.b))
            liste.Items.push_back(std::make_unique<TAcilisEkran>(std::move(e)));
        c.k.Sonuc(Deger::Kayit(KayitJsonMetni(liste)));
    });
    Banner(d, o, "BannerResimVer", "BANNER1");
    Banner(d, o, "BannerResimVer2", "BANNER2");
    Banner(d, o, "BannerResimVer3", "BANNER3");
    IsKaydet(d, o, "AcilisReklamAdet", [](IsCagrisi& c) {
        c.k.Sonuc(Deger::Integer(
            static_cast<std::int32_t>(c.b.TekSayi("SELECT COUNT(*) FROM duyurular WHERE REKLAM = 1"))));
    });
    IsKaydet(d, o, "AcilisREklamVer", [](IsCagrisi& c) {
        // The page counts from 0, so with three advertisements 0, 1 and 2 are valid. A negative
        // page is turned into an offset far past the end and ends in the same error as a page that
        // is too high; the databases do not agree on a negative OFFSET.
        const int sira = c.k.Int(0);
        auto s = c.b.Sorgula("SELECT SIRANO, BASLIK, ARAMA, RESIM FROM duyurular WHERE REKLAM = 1 "
                             "ORDER BY SIRA, SIRANO LIMIT 1 OFFSET ?",
                             {std::int64_t{sira < 0 ? 1'000'000 : sira}});
        if (s.Bos())
            throw IsHatasi("Reklam sayfası bulunamadı.");
        c.k.Sonuc(Deger::Kayit(KayitJsonMetni(Ekran(s.satirlar[0]))));
    });
}

} // namespace rvz::sunucu
