// The dealer's basket: lines, selection, and the dealer lists by basket and order state.
#include "baglantiu.h"
#include "hizli_siparis.h"
#include "is.h"
#include "ortak_sorgular.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace rvz::sunucu {

namespace {

// Keeps the dealer's basket: it reads it, adds, changes, selects and deletes lines, and lists
// dealers by basket and order state. Each method first settles which dealers the caller may act
// for, either by dealer number or through the owner of a basket line, and writes run inside an
// Islem that counts only once Onayla is reached. Additions also take the basket's lock before
// looking for a line to merge with. The enumerators are argument positions counted from 0, shared
// by the add and update forms, so their order must follow the parameter lists.
enum Konum {
    Bilgi,
    Carino,
    Stokno,
    Barkod,
    Stokadi,
    Miktar,
    Kdv,
    Fiyat,
    Ind1,
    Verenid,
    // Position 10; SepetGuncelle reads the number of the basket line from it.
    Onuncu,
    Ind2,
    Ind3,
    Ind4
};

Tablo SepetTablosu(DepoBaglantisi& b, std::int64_t carino) {
    // The price is stored in hundredths, and dividing by 100.0 rather than 100 keeps the fraction:
    // 1250 becomes 12.5. The constant columns stand where a basket line has no value of its own,
    // such as an order number. The LEFT JOIN keeps a line whose user record is missing, with an
    // empty VEREN.
    auto t = Tabloya(b.Sorgula(
        "SELECT sp.SEC, sp.TARIH AS VERILISTARIHI, sp.SIRANO, 0 AS SIPARISNO, sp.CARINO, sp.TARIH, 0 AS "
        "AKTAR, "
        "sp.STOKNO, s.BARKOD, s.FINISHKOD, s.OEMNO, s.ADI AS STOKADI, sp.MIKTAR, sp.BIRIMFIYAT / 100.0 AS "
        "BIRIMFIYAT, "
        "sp.IND1 AS INDIRIMORANI1, sp.IND2 AS INDIRIMORANI2, sp.IND3 AS INDIRIMORANI3, sp.KDV, 'TL' AS KUR, "
        "1.0 AS KURTL, sp.VERENSIRANO AS VERENIDNO, " +
            SaatSql(b, "sp.TARIH") +
            " AS SAAT, 0 AS TESLIMID, 0 AS KARGOID, '' AS ACIKLAMA, sp.SIRANO AS IDNO, sp.VERENSIRANO, "
            "COALESCE(k.ADI, '') AS VEREN, c.CARIKOD, c.CARIADI, s.OEM1, s.OEM2, s.OEM3, s.OEM4, "
            "s.STOKNO AS STOK_STOKNO, s.URETICIKODU, s.DIGERADI, s.DPKOD, s.MARKA, s.MODEL, s.ANAGRUP, "
            "s.OZELKOD, "
            "s.PKOD, s.DURUM, s.KALAN, sp.IND4 AS INDIRIMORANI4, s.YERINEKOD AS YERINE FROM sepet sp "
            "JOIN stoklar s ON s.STOKNO = sp.STOKNO JOIN cariler c ON c.CARINO = sp.CARINO "
            "LEFT JOIN kullanicilar k ON k.SIRANO = sp.VERENSIRANO WHERE sp.CARINO = ? ORDER BY sp.SIRANO",
        {carino}));
    SatirTutarlariniEkle(t, "MIKTAR");
    return t;
}

// The unit price and discounts of a new or changed line. Dealers get the server's price
// list whatever the client sends; representatives may type the price and the rates.
struct SatirFiyati {
    // Held as Kurus, the unit of BIRIMFIYAT in the basket, because SepeteKoy looks for an existing
    // line by exact equality.
    Kurus fiyat = 0;
    Indirimler ind{};
};

double OranDenetle(double oran) {
    // The isfinite test is needed for NaN, which would pass both comparisons. The limits 0 and 100
    // themselves are accepted.
    if (!std::isfinite(oran) || oran < 0 || oran > 100)
        throw IsHatasi("İndirim oranı 0 ile 100 arasında olmalıdır.");
    return oran;
}

// The older forms (SepetEkle, SepetGuncelle) carry one discount rate; the others count as 0.
double Oran(const Konumlar& k, int konum) {
    // Asks how many parameters the called method has, so one handler serves both forms; the
    // position is read only when it exists.
    if (konum >= static_cast<int>(k.Uyesi().parametreler.size()))
        return 0;
    return OranDenetle(k.Double(konum));
}

SatirFiyati TemsilciFiyati(const Konumlar& k) {
    const double fiyat = k.Double(Fiyat);
    // The limit is in lira, tested before the conversion to Kurus.
    if (!std::isfinite(fiyat) || fiyat < 0 || fiyat > 10'000'000)
        throw IsHatasi("Birim fiyat geçersiz.");
    return {Kurusa(fiyat), {Oran(k, Ind1), Oran(k, Ind2), Oran(k, Ind3), Oran(k, Ind4)}};
}

// The line's owner must be a dealer the caller may act for; answers that dealer.
std::int64_t SatirSahibi(IsCagrisi& c, std::int64_t sirano) {
    // Tek gives an empty value when there is no such line, which is refused before the rights
    // check. Callers run this inside their transaction, together with the write it permits.
    auto sahip = c.b.Tek("SELECT CARINO FROM sepet WHERE SIRANO = ?", {sirano});
    if (std::holds_alternative<std::monostate>(sahip))
        throw IsHatasi("Sepet satırı bulunamadı.");
    CariYetkisi(c.b, c.arayan, Sayi(sahip));
    return Sayi(sahip);
}

// The price list's price of a stock row for its dealer.
SatirFiyati ListeFiyati(const Tablo& stok, const std::vector<Hucre>& r) {
    // The discounts are those the caller passed to StokTablosu when it read the row, so that row
    // must have been read for the same dealer.
    return {Kurusa(OndalikAl(stok, r, "FIYAT")),
            {OndalikAl(stok, r, "IND1"), OndalikAl(stok, r, "IND2"), OndalikAl(stok, r, "IND3"),
             OndalikAl(stok, r, "IND4")}};
}

// Inside the basket's lock: the item into the dealer's basket; the same item at the same price
// adds to the existing line.
void SepeteKoy(IsCagrisi& c, std::int64_t carino, std::int64_t stokno, double miktar, const SatirFiyati& f,
               double kdv) {
    // Price and all four rates must be equal for a line to be shared. Adding 3 to a line of 2 on
    // the same terms gives one line of 5; with a different IND1 it gives a second line. Without
    // the basket's lock, two calls could both find nothing and both insert.
    auto var =
        c.b.Sorgula("SELECT SIRANO, MIKTAR FROM sepet WHERE CARINO = ? AND STOKNO = ? AND BIRIMFIYAT = ? "
                    "AND IND1 = ? AND IND2 = ? AND IND3 = ? AND IND4 = ?",
                    {carino, stokno, f.fiyat, f.ind[0], f.ind[1], f.ind[2], f.ind[3]});
    if (!var.Bos()) {
        const double toplam = Ondalik(var.satirlar[0][1]) + miktar;
        // Checked again because two quantities that are each allowed can add up to one that is
        // not. The throw leaves the caller's transaction unconfirmed.
        MiktarDenetle(toplam);
        // Only quantity and date change; the line keeps its selection, its tax rate and the user
        // who first added it.
        c.b.Calistir("UPDATE sepet SET MIKTAR = ?, TARIH = ? WHERE SIRANO = ?",
                     {toplam, Simdi(), var.satirlar[0][0]});
    } else {
        // A new line starts selected (SEC = 1), and SiparisKaydet orders only selected lines.
        c.b.Calistir(
            "INSERT INTO sepet (CARINO, STOKNO, MIKTAR, BIRIMFIYAT, IND1, IND2, IND3, IND4, KDV, SEC, "
            "VERENSIRANO, TARIH) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)",
            {carino, stokno, miktar, f.fiyat, f.ind[0], f.ind[1], f.ind[2], f.ind[3], kdv,
             std::int64_t{c.arayan.sirano}, Simdi()});
    }
}

void SepetEkle(IsCagrisi& c) {
    auto& k = c.k;
    const std::int64_t carino = k.Int(Carino);
    OturumCarisi(c.b, c.arayan, k, Bilgi);
    CariYetkisi(c.b, c.arayan, carino);
    const double miktar = MiktarDenetle(k.Double(Miktar));
    const std::int64_t stokno = k.Int(Stokno);
    // Read with the dealer's discounts, so the row already carries what ListeFiyati needs.
    auto stok = StokTablosu(c.b, "WHERE s.STOKNO = ?", {stokno}, CariIndirimleri(c.b, carino));
    if (stok.satirlar.empty())
        throw IsHatasi("Stok bulunamadı.");
    const auto& r = stok.satirlar[0];
    const SatirFiyati f = c.arayan.Temsilci() ? TemsilciFiyati(k) : ListeFiyati(stok, r);
    Islem islem(c.b);
    SepetiKilitle(c.b, carino);
    // The tax rate comes from the stock row for every caller, even when a representative has typed
    // the price.
    SepeteKoy(c, carino, stokno, miktar, f, OndalikAl(stok, r, "KDV"));
    islem.Onayla();
    k.Sonuc(Deger::Integer(1));
}

// Many lines at once (a quick order, a saved list), each at the price list's price for the
// dealer: all of them or, when one is refused, none.
void SepeteTopluEkle(IsCagrisi& c) {
    auto& k = c.k;
    OturumCarisi(c.b, c.arayan, k, 0);
    const std::int64_t carino = k.Int(1);
    CariYetkisi(c.b, c.arayan, carino);
    nlohmann::json satirlar;
    try {
        // A parse error is turned into an IsHatasi, like the other refusals here.
        satirlar = nlohmann::json::parse(k.Metin(2));
    } catch (const nlohmann::json::exception&) {
        throw IsHatasi("Satırlar okunamadı: bir JSON dizisi bekleniyordu.");
    }
    if (!satirlar.is_array() || satirlar.empty())
        throw IsHatasi("Sepete eklenecek satır yok.");
    if (satirlar.size() > kEnCokHizliSatir)
        throw IsHatasi("Bir seferde en çok " + std::to_string(kEnCokHizliSatir) + " satır eklenebilir.");
    // Read once, since all the lines are for the same dealer.
    const auto ind = CariIndirimleri(c.b, carino);
    // A single transaction around the whole loop: a throw at any line skips Onayla, so the lines
    // already placed do not stay.
    Islem islem(c.b);
    SepetiKilitle(c.b, carino);
    for (std::size_t i = 0; i < satirlar.size(); ++i) {
        const auto& s = satirlar[i];
        // Counts from 1 for the user: index 0 is reported as "1. satır: ".
        const auto sira = std::to_string(i + 1) + ". satır: ";
        // The order matters: the object and key tests must come before the [] access, which on a
        // constant JSON value requires the key to exist. STOKNO must be written as an integer, so
        // 5.0 is refused, while MIKTAR may have a fraction.
        if (!s.is_object() || !s.contains("STOKNO") || !s["STOKNO"].is_number_integer() ||
            !s.contains("MIKTAR") || !s["MIKTAR"].is_number())
            throw IsHatasi(sira + "STOKNO (tamsayı) ve MIKTAR (sayı) gerekli.");
        const auto stokno = s["STOKNO"].get<std::int64_t>();
        double miktar = 0;
        try {
            miktar = MiktarDenetle(s["MIKTAR"].get<double>());
        } catch (const IsHatasi& e) {
            throw IsHatasi(sira + e.what());
        }
        // A passive item is treated as not found, which refuses the whole list.
        auto stok = StokTablosu(c.b, "WHERE s.STOKNO = ? AND s.PASIF = 0", {stokno}, ind);
        if (stok.satirlar.empty())
            throw IsHatasi(sira + "stok bulunamadı.");
        const auto& r = stok.satirlar[0];
        // The quantity was valid alone, but the total may not be: an item listed twice, or already
        // in the basket, is merged with its earlier line. The message then gets the line number
        // too.
        try {
            SepeteKoy(c, carino, stokno, miktar, ListeFiyati(stok, r), OndalikAl(stok, r, "KDV"));
        } catch (const IsHatasi& e) {
            throw IsHatasi(sira + e.what());
        }
    }
    islem.Onayla();
    // Answers the number of lines sent, not of basket lines: two entries merged into one still
    // count as 2.
    k.Sonuc(Deger::Integer(static_cast<std::int32_t>(satirlar.size())));
}

void SepetGuncelle(IsCagrisi& c) {
    auto& k = c.k;
    OturumCarisi(c.b, c.arayan, k, Bilgi);
    const std::int64_t sirano = k.Int(Onuncu);
    const double miktar = MiktarDenetle(k.Double(Miktar));
    Islem islem(c.b);
    const auto sahip = SatirSahibi(c, sirano);
    // The caller may act for the line's owner, yet the form must also name that same dealer; a
    // representative with several dealers could otherwise change a line of another one.
    if (sahip != k.Int(Carino))
        throw IsHatasi("Sepet satırı bu cariye ait değil.");
    // The quantity replaces the old one instead of adding to it. A representative's price and
    // rates are written as typed; for a dealer the stored price stays and the sent one is not
    // read. Both record the caller as VERENSIRANO.
    if (c.arayan.Temsilci()) {
        auto f = TemsilciFiyati(k);
        c.b.Calistir("UPDATE sepet SET MIKTAR = ?, BIRIMFIYAT = ?, IND1 = ?, IND2 = ?, IND3 = ?, IND4 = ?, "
                     "VERENSIRANO = ?, TARIH = ? WHERE SIRANO = ?",
                     {miktar, f.fiyat, f.ind[0], f.ind[1], f.ind[2], f.ind[3], std::int64_t{c.arayan.sirano},
                      Simdi(), sirano});
    } else {
        c.b.Calistir("UPDATE sepet SET MIKTAR = ?, VERENSIRANO = ?, TARIH = ? WHERE SIRANO = ?",
                     {miktar, std::int64_t{c.arayan.sirano}, Simdi(), sirano});
    }
    islem.Onayla();
    k.Sonuc(Deger::Integer(1));
}

// Dealers listed for a basket or order state n (1 basket, 2..7 order states 0..5).
std::string DurumSarti(int n) {
    if (n == 1)
        return "EXISTS (SELECT 1 FROM sepet WHERE CARINO = c.CARINO)";
    // For example, n = 4 asks for DURUM = 2. The bare CARINO is the inner table's column and
    // c.CARINO the outer query's, so the query must use the alias c for cariler.
    return "EXISTS (SELECT 1 FROM siparisler WHERE CARINO = c.CARINO AND DURUM = " + std::to_string(n - 2) +
           ")";
}

} // namespace

// Names with and without the 2 share their handler where the work is the same; SepetVer2 and
// SepetVer differ only in how the same table is wrapped.
void SepetYontemleriniKaydet(Dagitici& d, IsOrtami& o) {
    IsKaydet(d, o, "SepetVer2", [](IsCagrisi& c) {
        CariYetkisi(c.b, c.arayan, c.k.Int(0));
        c.k.Sonuc(Deger::Paket(SepetTablosu(c.b, c.k.Int(0))));
    });
    IsKaydet(d, o, "SepetVer", [](IsCagrisi& c) {
        CariYetkisi(c.b, c.arayan, c.k.Int(0));
        c.k.Sonuc(Deger::Okuyucu(SepetTablosu(c.b, c.k.Int(0))));
    });
    IsKaydet(d, o, "SepetEkle2", SepetEkle);
    IsKaydet(d, o, "SepetEkle", SepetEkle);
    IsKaydet(d, o, "SepeteTopluEkle", SepeteTopluEkle);
    IsKaydet(d, o, "SepetGuncelle2", SepetGuncelle);
    IsKaydet(d, o, "SepetGuncelle", SepetGuncelle);
    IsKaydet(d, o, "SepetSatirSil", [](IsCagrisi& c) {
        OturumCarisi(c.b, c.arayan, c.k, 0);
        Islem islem(c.b);
        // Called for its checks alone: it throws when the line does not exist or belongs to a
        // dealer outside the caller's reach.
        SatirSahibi(c, c.k.Int(1));
        c.b.Calistir("DELETE FROM sepet WHERE SIRANO = ?", {std::int64_t{c.k.Int(1)}});
        islem.Onayla();
        c.k.Sonuc(Deger::Integer(1));
    });
    IsKaydet(d, o, "SepetHepsiniSil", [](IsCagrisi& c) {
        // The dealer to empty is the one OturumCarisi answers, not a separate argument. The result
        // is the number of deleted lines, 0 for an empty basket.
        const int carino = OturumCarisi(c.b, c.arayan, c.k, 0);
        Islem islem(c.b);
        const auto n = c.b.Calistir("DELETE FROM sepet WHERE CARINO = ?", {std::int64_t{carino}});
        islem.Onayla();
        c.k.Sonuc(Deger::Integer(static_cast<std::int32_t>(n)));
    });
    IsKaydet(d, o, "SepetSecimGuncelle", [](IsCagrisi& c) {
        const int secim = c.k.Int(1);
        if (secim != 0 && secim != 1)
            throw IsHatasi("Seçim 0 ya da 1 olmalıdır.");
        Islem islem(c.b);
        SatirSahibi(c, c.k.Int(0));
        c.b.Calistir("UPDATE sepet SET SEC = ? WHERE SIRANO = ?",
                     {std::int64_t{secim}, std::int64_t{c.k.Int(0)}});
        islem.Onayla();
    });
    // Counts dealers who have something in their basket, not basket lines.
    IsKaydet(d, o, "SepetSayisi", [](IsCagrisi& c) {
        std::vector<Veri> p;
        const auto sart = CariErisimSarti(c.arayan, p);
        const auto n =
            c.b.Sorgula("SELECT COUNT(*) FROM cariler c WHERE " + sart + " AND " + DurumSarti(1), p);
        c.k.Sonuc(Deger::Integer(static_cast<std::int32_t>(Sayi(n.satirlar[0][0]))));
    });
    IsKaydet(d, o, "CariSepetVer", [](IsCagrisi& c) {
        const int n = c.k.Int(1);
        // Keeps DurumSarti within its known lists: 1 is the basket, and 7 the last order state, 5.
        if (n < 1 || n > 7)
            throw IsHatasi("Liste numarası 1 ile 7 arasında olmalıdır.");
        std::vector<Veri> p;
        const auto sart = CariErisimSarti(c.arayan, p);
        c.k.Sonuc(Deger::Okuyucu(
            CariTablosu(c.b, "WHERE " + sart + " AND " + DurumSarti(n) + " ORDER BY c.CARIADI", p)));
    });
    IsKaydet(d, o, "TusSonuclariVer", [](IsCagrisi& c) {
        std::vector<Veri> p;
        const auto sart = CariErisimSarti(c.arayan, p);
        auto s =
            c.b.Sorgula("SELECT o.DURUM, COUNT(*) FROM siparisler o JOIN cariler c ON c.CARINO = o.CARINO "
                        "WHERE " +
                            sart + " GROUP BY o.DURUM",
                        p);
        TTusSonuclari t;
        // The position in this array is the DURUM value, 0 for Alindi up to 5 for SevkEdildi, so
        // reordering it would put counts under the wrong state.
        std::int32_t* alanlar[] = {&t.Alindi,     &t.Onaylandi, &t.Goruldu, &t.ParcaliHazirlandi,
                                   &t.Hazirlandi, &t.SevkEdildi};
        for (const auto& r : s.satirlar)
            if (const auto durum = Sayi(r[0]); durum >= 0 && durum < 6)
                *alanlar[durum] = static_cast<std::int32_t>(Sayi(r[1]));
        c.k.Sonuc(Deger::Kayit(KayitJsonMetni(t)));
    });
}

} // namespace rvz::sunucu
