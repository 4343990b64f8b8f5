/*
 * Builds the item, order line, account and order header tables that the business members answer
 * with. Each builder runs a fixed SELECT, to which the caller adds the end (`sart`) and its
 * parameters, and then works out further columns in C++. Amounts are calculated in kuruş and
 * turned into lira for the answer. Computed columns are appended after the selected ones, so
 * column numbers looked up earlier stay valid. `sart` becomes part of the SQL as it stands; values
 * belong in `p`, in the order of their question marks.
 */
#include "ortak_sorgular.h"

#include <cstdlib>

#include <map>

namespace rvz::sunucu {

// An account that is not found gets the default discounts, the same value a campaign item uses,
// and no error.
Indirimler CariIndirimleri(DepoBaglantisi& b, std::int64_t carino) {
    auto s = b.Sorgula("SELECT ISK1, ISK2, ISK3, ISK4 FROM cariler WHERE CARINO = ?", {carino});
    if (s.Bos())
        return {};
    const auto& r = s.satirlar[0];
    return {Ondalik(r[0]), Ondalik(r[1]), Ondalik(r[2]), Ondalik(r[3])};
}

// The campaign price needs both the flag and a price above zero. With a list price of 10000 and a
// campaign price of 8000, k = 1 gives 8000 and true; a campaign price of 0 falls back to 10000 and
// false.
StokFiyati StokFiyatiVer(Kurus listeFiyati, Kurus kampFiyati, std::int64_t k) {
    const bool kampanyali = k == 1 && kampFiyati > 0;
    return {kampanyali ? kampFiyati : listeFiyati, kampanyali};
}

// `sart` follows "FROM stoklar s", so it must begin with its own WHERE or ORDER BY and may use the
// alias s. A condition that matches nothing still gives the full set of columns.
Tablo StokTablosu(DepoBaglantisi& b, const std::string& sart, const std::vector<Veri>& p,
                  const Indirimler& ind) {
    auto t = Tabloya(b.Sorgula(
        "SELECT s.DURUM, s.OEM1, s.OEM2, s.OEM3, s.OZELKOD1, s.ADI, s.OEM4, s.STOKNO AS STOK_STOKNO, "
        "s.FINISHKOD, "
        "s.URETICIKODU, s.RESIMVAR AS RESIM, s.BARKODNO AS BARKOD_BARKODNO, s.DIGERADI, s.DPKOD, "
        "s.OEMNO, s.BIRIM, s.MARKA, s.MODEL, s.ANAGRUP, s.ALTGRUP, s.DEPARTMAN, s.OZELKOD, s.KALAN, s.PKOD, "
        "s.KDV, "
        "s.ALINANSIPARIS, s.VERILENSIPARIS, s.LISTEFIYAT AS LISTEFIYAT1, s.KAMPFIYAT AS KAMPFIYAT, s.YENI AS "
        "Y, "
        "s.KAMPANYA AS K, s.BARKOD, s.KOD, s.YERINEKOD AS YERINE FROM stoklar s " +
            sart,
        p));
    const int liste = t.SutunNo("LISTEFIYAT1"), kamp = t.SutunNo("KAMPFIYAT"), k = t.SutunNo("K"),
              kdv = t.SutunNo("KDV");
    for (auto ad : {"ESKIFIYAT", "FIYAT", "IND1", "IND2", "IND3", "IND4", "INDIRIM", "INDIRIMYAZI",
                    "NETFIYAT", "KDVDAHIL"})
        t.SutunEkle(ad, SutunTuruVer(ad));
    for (auto& r : t.satirlar) {
        auto at = [&](int i) -> Hucre& { return r[static_cast<std::size_t>(i)]; };
        // Prices are stored in kuruş and sent in lira.
        const Kurus listeFiyati = Sayi(at(liste)), kampFiyati = Sayi(at(kamp));
        // The raw kuruş values were copied just above; from here on these two cells hold lira and
        // must not enter the price calculation.
        at(liste) = Liraya(listeFiyati);
        at(kamp) = Liraya(kampFiyati);
        const auto [fiyat, kampanyali] = StokFiyatiVer(listeFiyati, kampFiyati, Sayi(at(k)));
        // A campaign price is final: the dealer's discounts are not taken off it.
        const Indirimler i = kampanyali ? Indirimler{} : ind;
        const Kurus net = NetFiyat(fiyat, i);
        // The values must follow the order of the column names added above. For a list price of
        // 10000 kuruş and a valid campaign price of 8000, ESKIFIYAT is 100 and FIYAT is 80.
        r.insert(r.end(), {Liraya(listeFiyati), Liraya(fiyat), i[0], i[1], i[2], i[3], ToplamIndirimOrani(i),
                           IndirimYazisi(i), Liraya(net), Liraya(KdvDahil(net, Ondalik(at(kdv))))});
    }
    return t;
}

// Needs the columns INDIRIMORANI1 to INDIRIMORANI4, BIRIMFIYAT in lira and KDV, besides the one
// named by `miktarSutunu`. The amounts are first worked out for every row while the table still
// has its old shape; then the columns and the cells are added, matched by row position.
void SatirTutarlariniEkle(Tablo& t, std::string_view miktarSutunu) {
    const std::string_view adlar[] = {"TUTAR",         "INDIRIMYAZI", "INDIRIMTUTAR",
                                      "NETBIRIMFIYAT", "VERGITUTARI", "NETTUTAR"};
    std::vector<std::vector<Hucre>> ekler;
    for (const auto& r : t.satirlar) {
        Indirimler ind{OndalikAl(t, r, "INDIRIMORANI1"), OndalikAl(t, r, "INDIRIMORANI2"),
                       OndalikAl(t, r, "INDIRIMORANI3"), OndalikAl(t, r, "INDIRIMORANI4")};
        // The unit price goes back to kuruş for the calculation: 12.50 lira becomes 1250.
        auto h = SatirHesapla(OndalikAl(t, r, miktarSutunu), Kurusa(OndalikAl(t, r, "BIRIMFIYAT")), ind,
                              OndalikAl(t, r, "KDV"));
        ekler.push_back({Liraya(h.tutar), IndirimYazisi(ind), Liraya(h.indirimTutar), Liraya(h.netBirim),
                         Liraya(h.vergi), Liraya(h.netTutar)});
    }
    for (auto ad : adlar)
        t.SutunEkle(std::string(ad), SutunTuruVer(ad));
    for (std::size_t i = 0; i < t.satirlar.size(); ++i)
        t.satirlar[i].insert(t.satirlar[i].end(), ekler[i].begin(), ekler[i].end());
}

// Uses the dealer's own row as the lock for the basket, so there is a row to lock even while the
// basket is empty. The result of the query is not needed. Code that changes a basket is kept apart
// only from code that takes this same lock.
void SepetiKilitle(DepoBaglantisi& b, std::int64_t carino) {
    b.Sorgula("SELECT CARINO FROM cariler WHERE CARINO = ?" + std::string(SatirKilidi(b)), {carino});
}

// Dates are stored as days with the time as the fraction, and day 25569 is 1 January 1970. The
// difference times 86400 is thus Unix time: 25569.5 gives 43200 seconds, written "12:00". `sutun`
// is put into the SQL as text, so it must be a column name and not a value.
std::string SaatSql(const DepoBaglantisi& b, std::string_view sutun) {
    const std::string saniye = "(" + std::string(sutun) + " - 25569) * 86400";
    // to_char would otherwise write the time in the session's time zone and shift the stored hour.
    if (b.Lehcesi() == Lehce::postgresql)
        return "to_char(to_timestamp(" + saniye + ") AT TIME ZONE 'UTC', 'HH24:MI')";
    return "strftime('%H:%M', " + saniye + ", 'unixepoch')";
}

// `tutarMiktari` names the column the amounts are based on, for example MIKTAR for what was
// ordered or KALAN for what is still open. `sart` may use the aliases of the joins. User, delivery
// type and carrier are left joins, so a line whose order lacks them stays in the list with empty
// names. The aliases of the discounts and the unit price are the names SatirTutarlariniEkle looks
// up.
Tablo SiparisSatirlari(DepoBaglantisi& b, const std::string& sart, const std::vector<Veri>& p,
                       std::string_view tutarMiktari) {
    auto t = Tabloya(b.Sorgula(
        "SELECT o.TARIH AS VERILISTARIHI, l.SIRANO, l.SIPARISNO, o.CARINO, l.TARIH, 1 AS AKTAR, l.STOKNO, "
        "s.BARKOD, s.FINISHKOD, s.OEMNO, s.ADI AS STOKADI, l.MIKTAR, l.BIRIMFIYAT / 100.0 AS BIRIMFIYAT, "
        "l.IND1 AS INDIRIMORANI1, "
        "l.IND2 AS INDIRIMORANI2, l.IND3 AS INDIRIMORANI3, l.IND4 AS INDIRIMORANI4, l.KDV, 'TL' AS KUR, "
        "1.0 AS KURTL, o.VERENSIRANO AS VERENIDNO, " +
            SaatSql(b, "o.TARIH") +
            " AS SAAT, o.TESLIMID, o.KARGOID, o.VERENINNOTU AS ACIKLAMA, o.IDNO, o.VERENSIRANO, "
            "COALESCE(k.ADI, '') AS VEREN, c.CARIKOD, c.CARIADI, s.OEM1, s.OEM2, s.OEM3, s.OEM4, "
            "s.STOKNO AS STOK_STOKNO, s.URETICIKODU, s.DIGERADI, s.DPKOD, s.MARKA, s.MODEL, s.ANAGRUP, "
            "s.OZELKOD, "
            "s.PKOD, l.MIKTAR - l.TESLIMEDILEN - l.IPTALEDILEN AS KALAN, COALESCE(tt.ADI, '') AS TESLIM, "
            "COALESCE(kt.ADI, '') AS KARGO, l.TESLIMEDILEN, l.ILKFIYAT / 100.0 AS ILKFIYAT, l.SIRANO AS "
            "STOKHAR_NO, s.KALAN AS "
            "ELDEKI, "
            "s.DURUM, s.ALINANSIPARIS, s.VERILENSIPARIS "
            "FROM siparis_satirlari l JOIN siparisler o ON o.IDNO = l.SIPARISNO "
            "JOIN stoklar s ON s.STOKNO = l.STOKNO JOIN cariler c ON c.CARINO = o.CARINO "
            "LEFT JOIN kullanicilar k ON k.SIRANO = o.VERENSIRANO "
            "LEFT JOIN teslim_turleri tt ON tt.ID = o.TESLIMID LEFT JOIN kargo_turleri kt ON kt.ID = "
            "o.KARGOID " +
            sart,
        p));
    SatirTutarlariniEkle(t, tutarMiktari);
    return t;
}

// Gives a condition on the alias c and appends its value to `p`, so it must stand in the SQL after
// the question marks already filled. Type 2 sees every account and adds no value, type 1 the
// accounts of its own SATICINO, and any other type falls to the narrowest case, its own account.
std::string CariErisimSarti(const Arayan& a, std::vector<Veri>& p) {
    if (a.tip == 2)
        return "1 = 1";
    if (a.tip == 1) {
        p.emplace_back(std::int64_t{a.saticino});
        return "c.SATICINO = ?";
    }
    p.emplace_back(std::int64_t{a.carino});
    return "c.CARINO = ?";
}

Tablo CariTablosu(DepoBaglantisi& b, const std::string& sart, const std::vector<Veri>& p) {
    // The numbers are those of SiparisDurumAdi. State 4 is listed before state 3 below, so the
    // column order is not the numeric order.
    auto durum = [](int d, const char* ad) {
        return "(SELECT COUNT(*) FROM siparisler WHERE CARINO = c.CARINO AND DURUM = " + std::to_string(d) +
               ") AS " + ad;
    };
    auto t = Tabloya(b.Sorgula(
        "SELECT c.CARINO, c.CARIKOD, c.CARIADI, COALESCE(st.ADI, '') AS SATICISI, "
        "(SELECT COALESCE(SUM(BORC - ALACAK), 0) / 100.0 FROM cari_hareketler h WHERE h.CARINO = c.CARINO) "
        "AS TLBAKIYE, NULL AS DURUM, c.OZELKOD, c.KOD1, c.KOD2, c.KOD3, c.KOD4, c.KOD5, c.TEL1, c.TEL2, "
        "c.ILCE, "
        "c.IL, "
        "c.GSM, (SELECT COUNT(*) FROM sepet WHERE CARINO = c.CARINO) AS SEPET, c.YETKILI, c.ISK1 AS INDIRIM, "
        "c.VADE, c.VADEKONTROLGUN, c.VADEKONTROLAY, c.VERGIDAIRESI, c.VERGINO, c.ADRES1, c.ADRES2, "
        "c.ANAGRUP, "
        "c.ALTGRUP, c.FAX1, c.FAX2, c.EMAIL, " +
            durum(0, "ALINDI") + ", " + durum(1, "ONAYLANDI") + ", " + durum(2, "GORULDU") + ", " +
            durum(4, "HAZIRLANDI") + ", " + durum(3, "PARCALIHAZIRLANDI") + ", " + durum(5, "SEVKEDILDI") +
            " FROM cariler c LEFT JOIN saticilar st ON st.SATICINO = c.SATICINO " + sart,
        p));
    // DURUM: the side of the balance as the statement writes it: "B" debit, "A" credit, a blank at zero.
    const auto yon = static_cast<std::size_t>(t.SutunNo("DURUM"));
    // The query selects DURUM as NULL merely to hold its place among the columns; the type is set
    // here to suit the letters written below.
    t.sutunlar[yon].tur = SutunTuru::WideText;
    for (auto& r : t.satirlar) {
        // The balance is debit minus credit: 15000 against 20000 kuruş gives -50.0 lira and so
        // "A".
        const double bakiye = OndalikAl(t, r, "TLBAKIYE");
        r[yon] = std::string(bakiye > 0 ? "B" : bakiye < 0 ? "A" : " ");
    }
    return t;
}

// Runs one more query for the lines of each header found, so the cost grows with the number of
// orders `sart` lets through. DURUM is made a text column from the start because its number is
// replaced by a name at the end.
Tablo SiparisBasliklari(DepoBaglantisi& b, const std::string& sart, const std::vector<Veri>& p) {
    auto t =
        Tabloya(b.Sorgula("SELECT COALESCE(st.ADI, '') AS SATICIADI, o.CARINO, o.IDNO, o.TARIH, 'TL' AS KUR, "
                          "1.0 AS KURTL, o.VERENSIRANO AS "
                          "VERENIDNO, COALESCE(kt.ADI, '') AS KARGO, COALESCE(tt.ADI, '') AS TESLIM, "
                          "COALESCE(k.ADI, '') AS VEREN, c.CARIKOD, c.CARIADI, o.DURUM, "
                          "COALESCE(kf.ADI, '') AS KARGOADI, o.VERENINNOTU, o.ALANNOTU FROM siparisler o "
                          "JOIN cariler c ON c.CARINO = o.CARINO "
                          "LEFT JOIN kullanicilar k ON k.SIRANO = o.VERENSIRANO "
                          "LEFT JOIN teslim_turleri tt ON tt.ID = o.TESLIMID "
                          "LEFT JOIN kargo_turleri kt ON kt.ID = o.KARGOID "
                          "LEFT JOIN kargo_firmalari kf ON kf.SIRANO = o.KARGOFIRMA "
                          "LEFT JOIN saticilar st ON st.SATICINO = c.SATICINO " +
                              sart,
                          p),
                {{"DURUM", SutunTuru::WideText}});
    // Order totals are the sums of the line amounts, in kuruş.
    std::map<std::int64_t, SatirTutari> toplam;
    const int idno = t.SutunNo("IDNO"), durum = t.SutunNo("DURUM");
    for (const auto& satir : t.satirlar) {
        for (const auto& r :
             b.Sorgula("SELECT l.SIPARISNO, l.MIKTAR, l.BIRIMFIYAT, l.IND1, l.IND2, l.IND3, l.IND4, "
                       "l.KDV FROM siparis_satirlari l WHERE l.SIPARISNO = ?",
                       {satir[static_cast<std::size_t>(idno)]})
                 .satirlar) {
            // The unit price comes straight from the table in kuruş here, so it is not converted
            // as in SatirTutarlariniEkle. The ordered quantity counts, including what was
            // cancelled later.
            auto h =
                SatirHesapla(Ondalik(r[1]), Sayi(r[2]),
                             {Ondalik(r[3]), Ondalik(r[4]), Ondalik(r[5]), Ondalik(r[6])}, Ondalik(r[7]));
            auto& t2 = toplam[Sayi(r[0])];
            t2.tutar += h.tutar;
            t2.netTutar += h.netTutar;
            t2.vergi += h.vergi;
        }
    }
    for (auto ad : {"VERGI", "NETTUTAR", "TUTAR"})
        t.SutunEkle(ad, SutunTuruVer(ad));
    for (auto& r : t.satirlar) {
        // An order without lines has no entry yet; the lookup creates one with zero amounts.
        const auto& h = toplam[Sayi(r[static_cast<std::size_t>(idno)])];
        // The text column holds the state's number as digits until it is named here.
        auto& d = r[static_cast<std::size_t>(durum)];
        d = std::string(SiparisDurumAdi(std::strtoll(Metin(d).c_str(), nullptr, 10)));
        // Same order as the names added above: VERGI, NETTUTAR, TUTAR.
        r.insert(r.end(), {Liraya(h.vergi), Liraya(h.netTutar), Liraya(h.tutar)});
    }
    return t;
}

// A state's number is its position in the array, so the names cannot be reordered, and the limit
// of 6 must grow with them. A number outside the range, such as -1 or 6, gives an empty text.
const char* SiparisDurumAdi(std::int64_t durum) {
    static const char* adlar[] = {"Alındı",     "Onaylandı",  "Görüldü", "Parçalı Hazırlandı",
                                  "Hazırlandı", "Sevk Edildi"};
    return durum >= 0 && durum < 6 ? adlar[durum] : "";
}

} // namespace rvz::sunucu
