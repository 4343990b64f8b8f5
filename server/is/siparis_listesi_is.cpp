// A dealer's saved order lists: the basket's selected lines kept under a name, opened again in the
// quick order and resolved as today's catalogue has them.
#include "hizli_siparis_is.h"
#include "is.h"
#include "tablolar.h"

namespace rvz::sunucu {

namespace {

// At most this many lists per dealer.
constexpr std::int64_t kEnCokListe = 200;
// ListeAdi hands this to TemizMetin before trimming, so outer spaces are still in the text when
// the limit is applied.
constexpr std::size_t kEnUzunAd = 60;

// Both saving and renaming take the name through here, so AdBosMu compares names already cleaned
// and trimmed.
std::string ListeAdi(std::string_view ad) {
    auto a = TemizMetin(ad, kEnUzunAd, "Liste adı");
    const auto bas = a.find_first_not_of(' ');
    // "  Mart  " has bas 2 and its last letter at 5, so 4 characters are kept: "Mart". A name of
    // spaces alone gives npos, which substr would throw on, so it becomes the empty string refused
    // below.
    a = bas == std::string::npos ? std::string() : a.substr(bas, a.find_last_not_of(' ') - bas + 1);
    if (a.empty())
        throw IsHatasi("Liste adı boş olamaz.");
    return a;
}

// Returns quietly when the name is free for this dealer and throws when it is taken. `haric` is a
// list left out of the comparison: a rename passes its own number, Kaydet passes 0.
void AdBosMu(DepoBaglantisi& b, std::int64_t carino, const std::string& ad, std::int64_t haric) {
    if (!b.Sorgula("SELECT 1 FROM siparis_listeleri WHERE CARINO = ? AND ADI = ? AND LISTENO <> ?",
                   {carino, ad, haric})
             .Bos())
        throw IsHatasi("Bu adla bir listeniz zaten var; başka bir ad veriniz.");
}

// The list `listeno` of the session's dealer; another dealer's list is not there for the caller.
std::int64_t Liste(IsCagrisi& c, std::int64_t listeno) {
    const std::int64_t carino = OturumCarisi(c.b, c.arayan, c.k, 0);
    if (c.b.Sorgula("SELECT 1 FROM siparis_listeleri WHERE LISTENO = ? AND CARINO = ?", {listeno, carino})
            .Bos())
        throw IsHatasi("Sipariş listesi bulunamadı.");
    // Handed back so that callers can go on with the dealer without resolving the session again.
    return carino;
}

void Kaydet(IsCagrisi& c) {
    const std::int64_t carino = OturumCarisi(c.b, c.arayan, c.k, 0);
    const auto ad = ListeAdi(c.k.Metin(1));
    // The checks, the list and its lines share one transaction, confirmed only after the last line
    // is written.
    Islem islem(c.b);
    // The code is kept rather than STOKNO, and no price, so opening the list later looks
    // everything up anew.
    const auto satirlar = c.b.Sorgula("SELECT s.KOD, sp.MIKTAR FROM sepet sp JOIN stoklar s ON s.STOKNO = "
                                      "sp.STOKNO WHERE sp.CARINO = ? AND sp.SEC = 1 ORDER BY sp.SIRANO",
                                      {carino});
    if (satirlar.Bos())
        throw IsHatasi("Sepette seçili satır yok: listeye kaydedilecek satırları seçiniz.");
    if (satirlar.satirlar.size() > kEnCokHizliSatir)
        throw IsHatasi("Bir listede en çok " + std::to_string(kEnCokHizliSatir) + " satır olabilir; " +
                       std::to_string(satirlar.satirlar.size()) + " satır seçili.");
    AdBosMu(c.b, carino, ad, 0);
    // With 199 lists one more is accepted; with 200 it is refused.
    if (Sayi(c.b.Tek("SELECT COUNT(*) FROM siparis_listeleri WHERE CARINO = ?", {carino})) >= kEnCokListe)
        throw IsHatasi("En çok " + std::to_string(kEnCokListe) +
                       " sipariş listesi kaydedilebilir; önce kullanmadığınız bir listeyi siliniz.");
    c.b.Calistir("INSERT INTO siparis_listeleri (CARINO, ADI, TARIH, VERENSIRANO) VALUES (?, ?, ?, ?)",
                 {carino, ad, Simdi(), std::int64_t{c.arayan.sirano}});
    // Taken before the lines are inserted, as those inserts could change what counts as the last
    // one.
    const auto listeno = c.b.SonEklenenNo();
    // Incremented before use, so lines are numbered from 1 in basket order.
    std::int64_t sira = 0;
    for (const auto& r : satirlar.satirlar)
        c.b.Calistir("INSERT INTO siparis_listesi_satirlari (LISTENO, SIRA, KOD, MIKTAR) VALUES (?, ?, ?, ?)",
                     {listeno, ++sira, r[0], r[1]});
    islem.Onayla();
    c.k.Sonuc(Deger::Integer(static_cast<std::int32_t>(listeno)));
}

} // namespace

// Handlers take the dealer from the session, not from an argument. Those that write do their
// checks and writes inside one Islem and reply after Onayla.
void SiparisListesiYontemleriniKaydet(Dagitici& d, IsOrtami& o) {
    IsKaydet(d, o, "SiparisListeleriVer", [](IsCagrisi& c) {
        const std::int64_t carino = OturumCarisi(c.b, c.arayan, c.k, 0);
        // Counting in a subquery keeps a list without lines in the result, with 0.
        c.k.Sonuc(Deger::Paket(Tabloya(c.b.Sorgula(
            "SELECT l.LISTENO, l.ADI, (SELECT COUNT(*) FROM siparis_listesi_satirlari s WHERE s.LISTENO = "
            "l.LISTENO) AS SATIRSAYISI, l.TARIH FROM siparis_listeleri l WHERE l.CARINO = ? ORDER BY l.ADI",
            {carino}))));
    });
    IsKaydet(d, o, "SiparisListesiKaydet", Kaydet);
    // The list's lines resolved as a pasted list is: today's items, prices and supersessions.
    IsKaydet(d, o, "SiparisListesiCoz", [](IsCagrisi& c) {
        const auto listeno = c.k.Int(1);
        // Must come before the lines are read, since that query filters by LISTENO alone.
        const auto carino = Liste(c, listeno);
        const auto s = c.b.Sorgula(
            "SELECT KOD, MIKTAR FROM siparis_listesi_satirlari WHERE LISTENO = ? ORDER BY SIRA", {listeno});
        std::vector<HizliSatir> satirlar;
        for (const auto& r : s.satirlar) {
            auto& h = satirlar.emplace_back();
            // The size after adding, so the first line is 1.
            h.sira = static_cast<int>(satirlar.size());
            // The stored code stands in both fields, as if the dealer had typed it.
            h.yazilan = h.numara = Metin(r[0]);
            h.miktar = Ondalik(r[1]);
        }
        c.k.Sonuc(Deger::Paket(HizliSatirlariBul(c, satirlar, carino)));
    });
    IsKaydet(d, o, "SiparisListesiAdlandir", [](IsCagrisi& c) {
        const auto listeno = c.k.Int(1);
        const auto ad = ListeAdi(c.k.Metin(2));
        Islem islem(c.b);
        const auto carino = Liste(c, listeno);
        // Leaving out its own number lets list 7, "Mart", be saved as "Mart" again, while a list 9
        // with that name makes it throw.
        AdBosMu(c.b, carino, ad, listeno);
        c.b.Calistir("UPDATE siparis_listeleri SET ADI = ? WHERE LISTENO = ?", {ad, std::int64_t{listeno}});
        islem.Onayla();
        c.k.Sonuc(Deger::Integer(1));
    });
    IsKaydet(d, o, "SiparisListesiSil", [](IsCagrisi& c) {
        const auto listeno = c.k.Int(1);
        Islem islem(c.b);
        // Called for its exception alone: the deletes below don't check the dealer.
        Liste(c, listeno);
        // Lines go first, so none is left pointing at a deleted list.
        c.b.Calistir("DELETE FROM siparis_listesi_satirlari WHERE LISTENO = ?", {std::int64_t{listeno}});
        c.b.Calistir("DELETE FROM siparis_listeleri WHERE LISTENO = ?", {std::int64_t{listeno}});
        islem.Onayla();
        c.k.Sonuc(Deger::Integer(1));
    });
}

} // namespace rvz::sunucu
