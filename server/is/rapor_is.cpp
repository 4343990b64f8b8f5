// Reports for sales staff: PDF reports and the two report tables.
#include "baglantiu.h"
#include "is.h"
#include "ortak_sorgular.h"
#include "pdf.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace rvz::sunucu {

namespace {

// Builds reports from the dealer accounts and orders and registers them as callable methods.
// RaporGetir checks that the caller is sales staff, picks one of two builders by report number,
// and answers the finished PdfBelge as PDF bytes. The other two methods answer tables for a
// period. Every query is limited to dealers the caller may act for, by SQL text whose values go
// into a shared vector, so the order in which conditions are added must match the order of their
// marks. Money is summed as Kurus and turned into lira only for output.
const std::string kFirma = "Parlavik Otomotiv";

// Dealers the report covers, and the representative its header names (empty: none).
struct RaporKapsami {
    // A condition on the alias c of cariler. Its marks belong to values RaporCarileri has already
    // appended to the caller's vector, so the two must be used together.
    std::string sart;
    std::string satici;
};

// One checked dealer, or all the caller may act for. A representative's report covers his own
// dealers and carries his name from his staff record, whatever name the client sent; for the
// others a representative's name narrows the dealers unless it is ".".
RaporKapsami RaporCarileri(IsCagrisi& c, std::int64_t carino, const std::string& satici,
                           std::vector<Veri>& p) {
    // A dealer number other than 0 wins over the representative's name, which is then ignored, and
    // the header names nobody.
    if (carino != 0) {
        CariYetkisi(c.b, c.arayan, carino);
        p.emplace_back(carino);
        return {"c.CARINO = ?", {}};
    }
    // CariErisimSarti puts its values into p first; the name below is appended after them, as its
    // mark also comes later in the text.
    RaporKapsami k{CariErisimSarti(c.arayan, p), {}};
    if (c.arayan.tip == 1) {
        const auto ad =
            c.b.Sorgula("SELECT ADI FROM saticilar WHERE SATICINO = ?", {std::int64_t{c.arayan.saticino}});
        // Without a staff record the name stays empty and the builders leave out the header line.
        if (!ad.Bos())
            k.satici = Metin(ad.satirlar[0][0]);
    } else if (!satici.empty() && satici != ".") {
        p.emplace_back(satici);
        // IN accepts several staff records with the same name. An unknown name matches no dealer,
        // so the report comes out empty instead of failing.
        k.sart += " AND c.SATICINO IN (SELECT SATICINO FROM saticilar WHERE ADI = ?)";
        k.satici = satici;
    }
    return k;
}

PdfBelge CariOzeti(IsCagrisi& c, std::int64_t carino, const std::string& satici, double tarih) {
    // These two must be the first values in p, because the SQL calls them ?1 and ?2 and the
    // scope's values follow. Adding 1 includes the whole report day: for day 45000 the test is
    // TARIH < 45001, which keeps 45000.75.
    std::vector<Veri> p{tarih + 1, Simdi()};
    const auto kapsam = RaporCarileri(c, carino, satici, p);
    // The date test stands in the ON part of the LEFT JOIN, so a dealer without movements still
    // gets a row of zeros; in WHERE it would drop such dealers. Due dates are compared with the
    // present moment (?2), not with the report date.
    auto s = c.b.Sorgula("SELECT c.CARIKOD, c.CARIADI, COALESCE(st.ADI, ''), "
                         "COALESCE(SUM(h.BORC), 0), COALESCE(SUM(h.ALACAK), 0), "
                         "COALESCE(SUM(CASE WHEN h.VADE < ?2 AND h.BORC > 0 THEN h.BORC ELSE 0 END), 0) "
                         "FROM cariler c LEFT JOIN saticilar st ON st.SATICINO = c.SATICINO "
                         "LEFT JOIN cari_hareketler h ON h.CARINO = c.CARINO AND h.TARIH < ?1 WHERE " +
                             kapsam.sart + " GROUP BY c.CARINO, st.ADI ORDER BY c.CARIADI",
                         p);
    PdfBelge b;
    b.firma = kFirma;
    b.baslik = carino != 0 ? "Cari Özeti" : "Cari Toplu Alacak Vadeleri";
    b.ustBilgi = {"Tarih: " + TarihYazisi(tarih)};
    if (!kapsam.satici.empty())
        b.ustBilgi.push_back("Satıcı: " + kapsam.satici);
    // These three lists run in parallel, one entry for each column, and the rows and the totals
    // line below must keep the same seven cells in the same order.
    b.sutunlar = {"Cari Kod", "Cari Adı", "Satıcı", "Borç", "Alacak", "Bakiye", "Vadesi Geçen"};
    b.genislikler = {1.2, 3, 1.6, 0, 0, 0, 0};
    b.sayisal = {false, false, false, true, true, true, true};
    Kurus borclar = 0, alacaklar = 0, toplam = 0, gecen = 0;
    for (const auto& r : s.satirlar) {
        // Credits pay off the overdue debts first. With 500 overdue and 300 credited, 200 is still
        // overdue; with 600 credited the result would be -100 and is raised to 0.
        const Kurus borc = Sayi(r[3]), alacak = Sayi(r[4]), bakiye = borc - alacak,
                    vadesiGecen = std::max<Kurus>(0, Sayi(r[5]) - alacak);
        borclar += borc;
        alacaklar += alacak;
        toplam += bakiye;
        // Added up after the floor at 0, so one dealer's surplus does not hide another's debt: 200
        // and 0 give 200. This total therefore can't be worked out from the other totals.
        gecen += vadesiGecen;
        b.satirlar.push_back({Metin(r[0]), Metin(r[1]), Metin(r[2]), TutarYazisi(Liraya(borc)),
                              TutarYazisi(Liraya(alacak)), TutarYazisi(Liraya(bakiye)),
                              TutarYazisi(Liraya(vadesiGecen))});
    }
    b.toplamlar = {"Toplam",
                   std::to_string(s.satirlar.size()) + " cari",
                   "",
                   TutarYazisi(Liraya(borclar)),
                   TutarYazisi(Liraya(alacaklar)),
                   TutarYazisi(Liraya(toplam)),
                   TutarYazisi(Liraya(gecen))};
    b.altBilgi = {"Toplam Bakiye: " + TutarYazisi(Liraya(toplam)) + " TL"};
    return b;
}

// The period's movements of each dealer by kind: invoices are sales (a returned invoice takes
// off), collections and payments made to the dealer ("Tediye") have columns of their own, and
// the difference is the change of the balance over every movement.
PdfBelge AlisSatisTablosu(IsCagrisi& c, std::int64_t carino, const std::string& satici, double t1,
                          double t2) {
    // A half-open period: from t1 up to, but not including, the day after t2. As in CariOzeti,
    // both values must come before those of the scope.
    std::vector<Veri> p{t1, t2 + 1};
    const auto kapsam = RaporCarileri(c, carino, satici, p);
    // Each kind is signed so that its usual direction is positive. Invoices of 1000, a returned
    // invoice of 200, collections of 500 and a Tediye of 100 give 800, 500, 100 and a difference
    // of 400. Movements of other kinds count only in the difference. The inner JOIN leaves out
    // dealers with no movement in the period.
    auto s = c.b.Sorgula(
        "SELECT COALESCE(st.ADI, ''), c.CARIKOD, c.CARIADI, "
        "COALESCE(SUM(CASE WHEN h.TURADI LIKE '%Fatura%' THEN h.BORC - h.ALACAK ELSE 0 END), 0), "
        "COALESCE(SUM(CASE WHEN h.TURADI = 'Tahsilat' THEN h.ALACAK - h.BORC ELSE 0 END), 0), "
        "COALESCE(SUM(CASE WHEN h.TURADI = 'Tediye' THEN h.BORC - h.ALACAK ELSE 0 END), 0), "
        "COALESCE(SUM(h.BORC - h.ALACAK), 0) "
        "FROM cariler c LEFT JOIN saticilar st ON st.SATICINO = c.SATICINO "
        "JOIN cari_hareketler h ON h.CARINO = c.CARINO AND h.TARIH >= ?1 AND h.TARIH < ?2 WHERE " +
            kapsam.sart + " GROUP BY c.CARINO, st.ADI ORDER BY 1, c.CARIADI",
        p);
    PdfBelge b;
    b.firma = kFirma;
    b.baslik = "Cari Alış Satış Tablosu (Satıcılı)";
    b.ustBilgi = {"Dönem: " + TarihYazisi(t1) + " - " + TarihYazisi(t2)};
    if (!kapsam.satici.empty())
        b.ustBilgi.push_back("Satıcı: " + kapsam.satici);
    b.sutunlar = {"Satıcı", "Cari Kod", "Cari Adı", "Satış (Fatura)", "Tahsilat", "Tediye", "Fark"};
    b.genislikler = {1.6, 1.2, 3, 0, 0, 0, 0};
    b.sayisal = {false, false, false, true, true, true, true};
    Kurus satis = 0, tahsilat = 0, tediye = 0, fark = 0;
    for (const auto& r : s.satirlar) {
        const Kurus sat = Sayi(r[3]), tah = Sayi(r[4]), ted = Sayi(r[5]), f = Sayi(r[6]);
        satis += sat;
        tahsilat += tah;
        tediye += ted;
        fark += f;
        b.satirlar.push_back({Metin(r[0]), Metin(r[1]), Metin(r[2]), TutarYazisi(Liraya(sat)),
                              TutarYazisi(Liraya(tah)), TutarYazisi(Liraya(ted)), TutarYazisi(Liraya(f))});
    }
    // The same seven cells as a row; the second holds the number of dealers listed.
    b.toplamlar = {"Toplam",
                   std::to_string(s.satirlar.size()) + " cari",
                   "",
                   TutarYazisi(Liraya(satis)),
                   TutarYazisi(Liraya(tahsilat)),
                   TutarYazisi(Liraya(tediye)),
                   TutarYazisi(Liraya(fark))};
    b.altBilgi = {"Toplam Satış: " + TutarYazisi(Liraya(satis)) + " TL",
                  "Toplam Tahsilat: " + TutarYazisi(Liraya(tahsilat)) + " TL",
                  "Toplam Tediye: " + TutarYazisi(Liraya(tediye)) + " TL"};
    return b;
}

// Reads the period from arguments 1 and 2 and appends its two values, so it must be called after
// CariErisimSarti and its text placed after that condition. The query must name siparisler o. Days
// 10 and 12 select from 10 up to just before 13; a start later than the end by a day or more
// selects nothing.
std::string DonemSarti(const Konumlar& k, std::vector<Veri>& p) {
    p.emplace_back(TarihDenetle(k.Double(1)));
    p.emplace_back(TarihDenetle(k.Double(2)) + 1); // the second day is included
    return "o.TARIH >= ? AND o.TARIH < ?";
}

} // namespace

void RaporYontemleriniKaydet(Dagitici& d, IsOrtami& o) {
    IsKaydet(d, o, "RaporGetir", [](IsCagrisi& c) {
        if (!c.arayan.Temsilci())
            throw IsHatasi("Raporları yalnızca satış personeli alabilir.");
        const int rapor = c.k.Int(0);
        const auto satici = TemizMetin(c.k.Metin(4), 100, "Satıcı adı");
        // Report 6 uses only the first date. Report 7 takes them in either order, since min and
        // max sort them below.
        const double t1 = TarihDenetle(c.k.Double(5)), t2 = TarihDenetle(c.k.Double(6));
        PdfBelge belge;
        if (rapor == 6)
            belge = CariOzeti(c, c.k.Int(3), satici, t1);
        else if (rapor == 7)
            belge = AlisSatisTablosu(c, c.k.Int(3), satici, std::min(t1, t2), std::max(t1, t2));
        else
            throw IsHatasi("Rapor bulunamadı: " + std::to_string(rapor));
        auto pdf = PdfYap(belge);
        // The size goes into argument 7 before the bytes are moved into the result; after the move
        // pdf no longer holds them.
        c.k.Ata(7, Deger::Int64(static_cast<std::int64_t>(pdf.size())));
        c.k.Sonuc(Deger::Akis(std::move(pdf)));
    });
    IsKaydet(d, o, "RaporAlinanSiparisler", [](IsCagrisi& c) {
        std::vector<Veri> p;
        auto sart = CariErisimSarti(c.arayan, p);
        sart += " AND " + DonemSarti(c.k, p);
        // By date, then by order number, as the orders were taken.
        c.k.Sonuc(Deger::Okuyucu(SiparisBasliklari(c.b, "WHERE " + sart + " ORDER BY o.TARIH, o.IDNO", p)));
    });
    // Quantities count as ordered: the query does not look at the order's state, deliveries or
    // cancellations.
    IsKaydet(d, o, "RaporEnCokSatilanStoklar", [](IsCagrisi& c) {
        std::vector<Veri> p;
        auto sart = CariErisimSarti(c.arayan, p);
        sart += " AND " + DonemSarti(c.k, p);
        auto s = c.b.Sorgula(
            "SELECT l.STOKNO, s.BARKOD, s.KOD, s.ADI, s.DEPARTMAN, l.MIKTAR, l.BIRIMFIYAT, l.IND1, "
            "l.IND2, l.IND3, l.IND4, l.KDV FROM siparis_satirlari l "
            "JOIN siparisler o ON o.IDNO = l.SIPARISNO JOIN cariler c ON c.CARINO = o.CARINO "
            "JOIN stoklar s ON s.STOKNO = l.STOKNO WHERE " +
                sart,
            p);
        struct Toplam {
            std::vector<Veri> ad;
            double miktar = 0;
            Kurus net = 0, vergi = 0, tutar = 0;
        };
        // Keyed by item number, so an item ordered on many lines becomes one entry.
        std::map<std::int64_t, Toplam> stoklar;
        for (const auto& r : s.satirlar) {
            auto& t = stoklar[Sayi(r[0])];
            t.ad = {r[1], r[2], r[3], r[4]};
            // Amounts are worked out line by line and then added, because price and discounts
            // belong to the line: the same item may have been sold on different terms.
            auto h =
                SatirHesapla(Ondalik(r[5]), Sayi(r[6]),
                             {Ondalik(r[7]), Ondalik(r[8]), Ondalik(r[9]), Ondalik(r[10])}, Ondalik(r[11]));
            t.miktar += Ondalik(r[5]);
            t.net += h.netTutar;
            t.vergi += h.vergi;
            t.tutar += h.tutar;
        }
        std::vector<Toplam> sirali;
        for (auto& [no, t] : stoklar)
            sirali.push_back(std::move(t));
        // The map hands the items over by ascending number and the stable sort keeps that order
        // among equal quantities, so the same data gives the same list.
        std::stable_sort(sirali.begin(), sirali.end(),
                         [](const Toplam& a, const Toplam& b) { return a.miktar > b.miktar; });
        // Cut only after sorting, so that the 500 kept are those with the largest quantities.
        if (sirali.size() > 500)
            sirali.resize(500);
        Tablo t;
        // The column order must match the cells built below: the four texts kept in ad, then
        // quantity, net, tax and total.
        for (auto ad : {"BARKOD", "KOD", "ADI", "DEPARTMAN"})
            t.SutunEkle(ad, SutunTuru::WideText);
        for (auto ad : {"MIKTAR", "NETTUTAR", "TLVERGI", "TUTAR"})
            t.SutunEkle(ad, SutunTuru::Double);
        for (const auto& x : sirali) {
            std::vector<Hucre> r;
            for (const auto& v : x.ad)
                r.push_back(Metin(v));
            r.insert(r.end(), {x.miktar, Liraya(x.net), Liraya(x.vergi), Liraya(x.tutar)});
            t.satirlar.push_back(std::move(r));
        }
        c.k.Sonuc(Deger::Okuyucu(std::move(t)));
    });
}

} // namespace rvz::sunucu
