// The dealer account: statement, invoices, collections, virtual-POS receipts, the dealer
// search and the account-service texts.
#include "arama.h"
#include "is.h"
#include "mobilstokunit.h"
#include "ortak_sorgular.h"
#include "pdf.h"

#include <algorithm>
#include <cmath>

namespace rvz::sunucu {

namespace {

// The statement movement `idno` of a kind, owned by a dealer the caller may act for.
void HareketSahibi(IsCagrisi& c, std::int64_t idno, bool fatura) {
    // The kind is told by whether TURADI contains "Fatura"; with `fatura` false, any other
    // movement passes. An unknown number and a movement of the wrong kind give the same message,
    // and both are settled before the dealer's permission is checked.
    auto s = c.b.Sorgula("SELECT CARINO, TURADI FROM cari_hareketler WHERE IDNO = ?", {idno});
    const bool uygun = !s.Bos() && ((Metin(s.satirlar[0][1]).find("Fatura") != std::string::npos) == fatura);
    if (!uygun)
        throw IsHatasi(fatura ? "Fatura bulunamadı." : "Tahsilat belgesi bulunamadı.");
    CariYetkisi(c.b, c.arayan, Sayi(s.satirlar[0][0]));
}

// `donem` is spliced into the SQL as text, so it must be empty or start with AND and end with a
// space, with its values in `p` in the order of its marks. The dealer number goes to the front of
// `p` because its mark comes first. Amounts are stored in kuruş and leave here in lira.
Tablo Ekstre(DepoBaglantisi& b, std::int64_t carino, const std::string& donem, std::vector<Veri> p) {
    p.insert(p.begin(), carino);
    return Tabloya(b.Sorgula("SELECT CARINO, TARIH, TURADI, EVRAK, BORC / 100.0 AS BORC, ALACAK / 100.0 AS "
                             "ALACAK, KUR, 0.0 AS BAKIYE, ' ' AS D, IDNO, ACIKLAMA FROM cari_hareketler "
                             "WHERE CARINO = ? " +
                                 donem + "ORDER BY TARIH, IDNO",
                             p));
}

// One row per invoice line, in SIRANO order. Stock card, movement and dealer are inner joins, so a
// line lacking one of them is left out, and so is its share of FaturaToplami. A missing seller
// only leaves SATICIADI empty. The five amount columns are not in the query; they are calculated
// below.
Tablo FaturaSatirlari(DepoBaglantisi& b, std::int64_t idno) {
    auto t = Tabloya(b.Sorgula(
        "SELECT h.EVRAK AS EVRAKNO, COALESCE(st.ADI, '') AS SATICIADI, h.TARIH AS STOKHAR_HAREKETTARIHI, "
        "h.TURADI AS STOKHAR_HAREKETTIPI2, h.VADE AS STOKHAR_VADE, s.OEMNO, s.ADI AS STOKADI, s.FINISHKOD, "
        "s.MARKA, "
        "s.MODEL, s.ANAGRUP, s.BIRIM, s.OZELKOD, s.BARKOD, f.MIKTAR AS STOKHAR_MIKTAR, f.BIRIMFIYAT / 100.0 "
        "AS "
        "STOKHAR_TLBIRIMFIYATI, f.IND1 AS STOKHAR_INDIRIM1, f.IND2 AS STOKHAR_INDIRIM2, 0.0 AS "
        "STOKHAR_INDIRIM3, "
        "0.0 AS STOKHAR_INDIRIM4, 0.0 AS STOKHAR_INDIRIM5, 0.0 AS STOKHAR_INDIRIM6, 0.0 AS STOKHAR_INDIRIM7, "
        "0.0 AS STOKHAR_INDIRIM8, f.KDV, 0.0 AS STOKHAR_TOPLAMMASRAF, 0.0 AS STOKHAR_MASRAF1, 0.0 AS "
        "STOKHAR_MASRAF2, "
        "0.0 AS STOKHAR_DOVIZBIRIMFIYATI, 0.0 AS STOKHAR_DOVIZVERGI, 0.0 AS STOKHAR_DOVIZTUTAR, "
        "0.0 AS STOKHAR_DOVIZTOPLAMINDIRIM, 0.0 AS STOKHAR_DOVIZTOPLAMMASRAF, 0.0 AS "
        "STOKHAR_NETDOVIZBIRIMFIYATI, "
        "0.0 AS STOKHAR_NETDOVIZTUTAR, 1.0 AS STOKHAR_KURTL, h.EVRAK AS IRSALIYEEVRAKNO, h.TARIH AS "
        "STOKHAR_IRSTARIHI, '' AS STOKHAR_PARTI, '' AS STOKHAR_BEDEN, '' AS STOKHAR_RENK, '' AS "
        "SATIRACIKLMASI, " +
            SaatSql(b, "h.TARIH") +
            " AS STOKHAR_SAAT, 0 AS SIPARISTIPI, '' AS SIPARISEVRAKNO, h.TARIH AS SIPARISTARIHI, 0 AS "
            "IRSALIYETIPINO, "
            "'' AS IRSALIYETIP2, c.CARIKOD AS STOKCARIKOD, 0 AS SUBE_NO, h.CARINO AS STOKHAR_CARINO, "
            "'TL' AS KUR_KURSIMGE, s.URETICIKODU, s.DPKOD, s.DIGERADI AS ENADI, s.PKOD, f.SIRANO AS BELGENO, "
            "h.IDNO "
            "FROM fatura_satirlari f JOIN cari_hareketler h ON h.IDNO = f.FATURA JOIN stoklar s ON s.STOKNO "
            "= f.STOKNO "
            "JOIN cariler c ON c.CARINO = h.CARINO LEFT JOIN saticilar st ON st.SATICINO = h.SATICINO "
            "WHERE f.FATURA = ? ORDER BY f.SIRANO",
        {idno}));
    // Amounts computed first, then appended: the new columns must not shift the cells read.
    std::vector<SatirTutari> tutarlar;
    // The query gave the unit price in lira, so it is turned back into kuruş for the calculation:
    // a stored 1250 is read as 12.50 and becomes 1250 again. Only two discounts are stored per
    // line, hence the two zeros.
    for (const auto& r : t.satirlar)
        tutarlar.push_back(
            SatirHesapla(OndalikAl(t, r, "STOKHAR_MIKTAR"), Kurusa(OndalikAl(t, r, "STOKHAR_TLBIRIMFIYATI")),
                         {OndalikAl(t, r, "STOKHAR_INDIRIM1"), OndalikAl(t, r, "STOKHAR_INDIRIM2"), 0, 0},
                         OndalikAl(t, r, "KDV")));
    for (auto ad : {"STOKHAR_TLTUTAR", "STOKHAR_TOPLAMINDIRIM", "STOKHAR_NETTLBIRIMFIYATI",
                    "STOKHAR_NETTLTUTAR", "STOKHAR_TLVERGI"})
        t.SutunEkle(ad, SutunTuru::Double);
    // Row i takes amount i, so the rows must not be sorted or filtered between the two loops. The
    // five values follow the order of the column names just added; a change to one list needs the
    // same change in the other.
    for (std::size_t i = 0; i < t.satirlar.size(); ++i) {
        const auto& h = tutarlar[i];
        t.satirlar[i].insert(t.satirlar[i].end(), {Liraya(h.tutar), Liraya(h.indirimTutar),
                                                   Liraya(h.netBirim), Liraya(h.netTutar), Liraya(h.vergi)});
    }
    return t;
}

// Adds up the rows FaturaSatirlari returned, by column name, so the total agrees with the lines
// shown. The sums are kept in whole kuruş, where many small lira fractions would drift. An invoice
// without lines still gives one row, all zeros.
Tablo FaturaToplami(const Tablo& satirlar) {
    Kurus tutar = 0, indirim = 0, matrah = 0, vergi = 0;
    for (const auto& r : satirlar.satirlar) {
        tutar += Kurusa(OndalikAl(satirlar, r, "STOKHAR_TLTUTAR"));
        indirim += Kurusa(OndalikAl(satirlar, r, "STOKHAR_TOPLAMINDIRIM"));
        matrah += Kurusa(OndalikAl(satirlar, r, "STOKHAR_NETTLTUTAR"));
        vergi += Kurusa(OndalikAl(satirlar, r, "STOKHAR_TLVERGI"));
    }
    Tablo t;
    for (auto ad : {"MATRAH", "TOPLAMINDIRIM", "KDVTUTAR", "KDVDAHIL", "TOPLAM"})
        t.SutunEkle(ad, SutunTuru::Double);
    // Same order as the column names above. With a net sum of 10000 and tax of 2000 kuruş the row
    // has MATRAH 100.00, KDVTUTAR 20.00 and KDVDAHIL 120.00; TOPLAM is the sum of STOKHAR_TLTUTAR.
    t.satirlar.push_back(
        {Liraya(matrah), Liraya(indirim), Liraya(vergi), Liraya(matrah + vergi), Liraya(tutar)});
    return t;
}

// Takes the payment's own SIRANO, not the movement's IDNO, and checks no permission: the caller
// must do that first.
std::string MakbuzPdf(DepoBaglantisi& b, std::int64_t sirano) {
    auto s = b.Sorgula(
        "SELECT h.TARIH, h.EVRAK, h.ALACAK / 100.0, c.CARIKOD, c.CARIADI, p.KARTNO, p.ONAYKODU, p.TAKSIT, "
        "p.SIRANO FROM sanalpos p JOIN cari_hareketler h ON h.IDNO = p.HAREKET "
        "JOIN cariler c ON c.CARINO = h.CARINO WHERE p.SIRANO = ?",
        {sirano});
    // at() throws if the payment has no row. The cells below are read by position, so they depend
    // on the order of the SELECT list.
    const auto& r = s.satirlar.at(0);
    PdfBelge belge;
    belge.baslik = "Sanal POS Tahsilat Makbuzu";
    belge.ustBilgi = {"Parlavik Otomotiv", "Cari: " + Metin(r[3]) + " - " + Metin(r[4]),
                      "Tarih: " + TarihYazisi(Ondalik(r[0])), "Makbuz No: " + Metin(r[8]),
                      "Evrak No: " + Metin(r[1])};
    belge.sutunlar = {"Kart No", "Onay Kodu", "Taksit", "Tutar (TL)"};
    belge.satirlar = {{Metin(r[5]), Metin(r[6]), Metin(r[7]), TutarYazisi(Ondalik(r[2]))}};
    belge.altBilgi = {"Ödenen Tutar: " + TutarYazisi(Ondalik(r[2])) + " TL",
                      "Bu makbuz sanal POS ödemesi için düzenlenmiştir."};
    return PdfYap(belge);
}

} // namespace

void CariYontemleriniKaydet(Dagitici& d, IsOrtami& o) {
    // BAKIYE and D are present for the client, which writes the running balance itself.
    IsKaydet(d, o, "CariEkstreVer", [](IsCagrisi& c) {
        // The permission check stands before the query, so no row of a dealer outside the caller's
        // rights is read.
        CariYetkisi(c.b, c.arayan, c.k.Int(0));
        c.k.Sonuc(Deger::Okuyucu(Ekstre(c.b, c.k.Int(0), "", {})));
    });
    // The same rows between two dates, both days included.
    IsKaydet(d, o, "CariEkstreVer2", [](IsCagrisi& c) {
        CariYetkisi(c.b, c.arayan, c.k.Int(0));
        // A date is a day number with the time as its fraction, so both ends are cut to whole days
        // and the upper bound is the day after, excluded. From 45000.6 to 45001.25 becomes 45000
        // <= TARIH < 45002, which keeps a movement at 45001.99. An end day before the start day
        // gives no rows.
        const double t1 = std::floor(TarihDenetle(c.k.Double(1))),
                     t2 = std::floor(TarihDenetle(c.k.Double(2)));
        c.k.Sonuc(Deger::Okuyucu(Ekstre(c.b, c.k.Int(0), "AND TARIH >= ? AND TARIH < ? ", {t1, t2 + 1})));
    });
    IsKaydet(d, o, "FaturaGetir", [](IsCagrisi& c) {
        CariYetkisi(c.b, c.arayan, c.k.Int(0));
        HareketSahibi(c, c.k.Int(1), true);
        // HareketSahibi has checked the invoice's real owner, but a caller may have rights to
        // several dealers. This makes sure that the invoice belongs to the very dealer named in
        // the call.
        if (c.b.TekSayi("SELECT CARINO FROM cari_hareketler WHERE IDNO = ?", {std::int64_t{c.k.Int(1)}}) !=
            c.k.Int(0))
            throw IsHatasi("Fatura bu cariye ait değil.");
        c.k.Sonuc(Deger::Okuyucu(FaturaSatirlari(c.b, c.k.Int(1))));
    });
    IsKaydet(d, o, "FaturaAltGetir", [](IsCagrisi& c) {
        // The call names no dealer, so the permission is checked against the owner found on the
        // movement itself.
        HareketSahibi(c, c.k.Int(0), true);
        c.k.Sonuc(Deger::Okuyucu(FaturaToplami(FaturaSatirlari(c.b, c.k.Int(0)))));
    });
    IsKaydet(d, o, "Tahsilat", [](IsCagrisi& c) {
        // Accepts any movement that is not an invoice. The amount below is BORC + ALACAK, so it
        // comes out right whichever side the movement was booked on: 0 and 15000 give 150.00.
        HareketSahibi(c, c.k.Int(0), false);
        c.k.Sonuc(Deger::Okuyucu(Tabloya(c.b.Sorgula(
            "SELECT TARIH AS Tarih, TURADI AS \"Türü\", CINS AS Cins, EVRAK AS EvrakNo, VADE AS Vade, "
            "(BORC + ALACAK) / 100.0 AS Tutar, KUR AS Kur, 1.0 AS KurTL, ACIKLAMA AS \"Açıklama\", "
            "0.0 AS \"Döviz Tutar\", IDNO AS Ref, " +
                SaatSql(c.b, "TARIH") + " AS Saat FROM cari_hareketler WHERE IDNO = ?",
            {std::int64_t{c.k.Int(0)}}))));
    });
    IsKaydet(d, o, "SanalposSiranoVer", [](IsCagrisi& c) {
        // The argument is the movement's IDNO; the answer is the payment's SIRANO, the number
        // SAnalPosPdfVer expects.
        HareketSahibi(c, c.k.Int(0), false);
        c.k.Sonuc(Deger::Integer(static_cast<std::int32_t>(
            c.b.TekSayi("SELECT SIRANO FROM sanalpos WHERE HAREKET = ?", {std::int64_t{c.k.Int(0)}}))));
    });
    IsKaydet(d, o, "SAnalPosPdfVer", [](IsCagrisi& c) {
        // The argument here is a payment number, which HareketSahibi cannot look up, so the owner
        // is found through the payment's movement and checked before the receipt is made.
        auto sahip = c.b.Tek("SELECT h.CARINO FROM sanalpos p JOIN cari_hareketler h ON h.IDNO = p.HAREKET "
                             "WHERE p.SIRANO = ?",
                             {std::int64_t{c.k.Int(0)}});
        if (std::holds_alternative<std::monostate>(sahip))
            throw IsHatasi("Sanal POS ödemesi bulunamadı.");
        CariYetkisi(c.b, c.arayan, Sayi(sahip));
        auto pdf = MakbuzPdf(c.b, c.k.Int(0));
        // The size goes out through argument 1 and must be read before the next line moves the
        // bytes into the stream.
        c.k.Ata(1, Deger::Int64(static_cast<std::int64_t>(pdf.size())));
        c.k.Sonuc(Deger::Akis(std::move(pdf)));
    });
    IsKaydet(d, o, "CariAra", [](IsCagrisi& c) {
        // Sales staff search before any dealer is chosen, with 0 as the session's account. The
        // list is narrowed by the caller's own rights below, so the record need only be present.
        if (c.k.Bos(0))
            throw IsHatasi("Oturum bilgisi gönderilmedi.");
        // A folded key has only upper-case letters and digits, so "\x01" matches nothing: a text
        // over 200 bytes gives an empty list without being folded. An empty key would do the
        // opposite, since it skips the filter; a search for "---" therefore lists every dealer the
        // caller may see.
        const auto aranan = c.k.Metin(1).size() > 200 ? std::string("\x01") : AramaAnahtari(c.k.Metin(1));
        std::vector<Veri> p;
        auto t = CariTablosu(c.b, "WHERE " + CariErisimSarti(c.arayan, p) + " ORDER BY c.CARIADI", p);
        if (!aranan.empty()) {
            // The filter runs here and not in SQL because both sides must be folded by
            // AramaAnahtari. Cells 1, 2, 14 and 15 are taken by position and depend on the column
            // order of CariTablosu. Folding removes the joining spaces, so a match may run across
            // two fields: "AB" and "12" are found by "B1".
            std::erase_if(t.satirlar, [&](const std::vector<Hucre>& r) {
                return AramaAnahtari(Metin(r[1]) + " " + Metin(r[2]) + " " + Metin(r[15]) + " " +
                                     Metin(r[14]))
                           .find(aranan) == std::string::npos;
            });
        }
        c.k.Sonuc(Deger::Okuyucu(std::move(t)));
    });
    IsKaydet(d, o, "CariDurumVer", [](IsCagrisi& c) {
        CariYetkisi(c.b, c.arayan, c.k.Int(0));
        // In kuruş: BORC raises what the dealer owes and ALACAK lowers it. SUM over no rows is
        // NULL, so COALESCE gives a dealer without movements a balance of 0.
        const Kurus bakiye = c.b.TekSayi("SELECT COALESCE(SUM(BORC - ALACAK), 0) FROM cari_hareketler "
                                         "WHERE CARINO = ?",
                                         {std::int64_t{c.k.Int(0)}});
        // The amount owed, "0.00" when nothing is (a credit is not paid through the payment page).
        // An empty answer means the balance could not be given.
        char tampon[32];
        // 123456 kuruş becomes "1234.56", and a credit of -500 becomes "0.00". The text has no
        // thousands separators.
        std::snprintf(tampon, sizeof tampon, "%.2f", Liraya(std::max<Kurus>(bakiye, 0)));
        c.k.Sonuc(Deger::String(tampon));
    });
    IsKaydet(d, o, "CariVadeGunGecmismiBul", [](IsCagrisi& c) {
        CariYetkisi(c.b, c.arayan, c.k.Int(0));
        // Overdue: invoices whose due date has passed, less every collection so far.
        const std::int64_t carino = c.k.Int(0);
        // Every movement with a BORC counts here once its VADE has passed, whatever its TURADI
        // says.
        const Kurus vadesiGecen = c.b.TekSayi(
            "SELECT COALESCE(SUM(BORC), 0) FROM cari_hareketler WHERE CARINO = ? AND BORC > 0 AND VADE < ?",
            {carino, Simdi()});
        // All collections are subtracted, with no match to particular invoices, so payments count
        // against the overdue part first. With 50000 overdue, 30000 not yet due and 45000
        // collected, 5000 kuruş are late; with 60000 collected the result is -10000 and the answer
        // is an empty text.
        const Kurus odenen =
            c.b.TekSayi("SELECT COALESCE(SUM(ALACAK), 0) FROM cari_hareketler WHERE CARINO = ?", {carino});
        const Kurus geciken = vadesiGecen - odenen;
        c.k.Sonuc(Deger::String(geciken > 0 ? "Vadesi geçmiş " + TutarYazisi(Liraya(geciken)) +
                                                  " TL bakiyeniz bulunmaktadır. Lütfen ödeme yapınız."
                                            : ""));
    });
    IsKaydet(d, o, "MobilCariBilgisiGetir", [](IsCagrisi& c) {
        TMobilCariBilgisi m;
        // The machine number is echoed from the call; it plays no part in choosing the dealer or
        // the user.
        m.BILGISAYARID = c.k.Metin(1);
        // The record of the dealer registered for the calling machine, whatever `_idsi` says.
        auto s = c.b.Sorgula(
            "SELECT c.SEHIR, c.FAX1, COALESCE(st.MAIL, ''), COALESCE(st.ADI, ''), c.CARIADI, c.EMAIL, "
            "c.VERGIDAIRESI, c.YETKILI, c.ALTGRUP, c.TEL2, c.GSM, c.TEL1, c.ADRES2, c.ADRES1, c.ULKE, "
            "c.ANAGRUP, "
            "c.CARINO, c.VERGINO, c.OZELKOD, COALESCE(st.TELEFON, ''), c.CARIKOD, c.FAX2, c.ILCE, "
            "(SELECT COALESCE(SUM(BORC), 0) FROM cari_hareketler WHERE CARINO = c.CARINO), "
            "(SELECT COALESCE(SUM(ALACAK), 0) FROM cari_hareketler WHERE CARINO = c.CARINO) "
            "FROM (SELECT *, IL AS SEHIR FROM cariler) c LEFT JOIN saticilar st ON st.SATICINO = c.SATICINO "
            "WHERE c.CARINO = ?",
            {std::int64_t{c.arayan.carino}});
        // The password never leaves the server (it keeps only its hash): SIFRE stays empty.
        auto u = c.b.Sorgula("SELECT ADI, MAIL FROM kullanicilar WHERE SIRANO = ?",
                             {std::int64_t{c.arayan.sirano}});
        // The name and mail are those of the calling user, not of the dealer. If the user's row is
        // gone, both fields keep their defaults and the record is still sent.
        if (!u.Bos()) {
            m.KULLANICIADI = Metin(u.satirlar[0][0]);
            m.MAIL = Metin(u.satirlar[0][1]);
        }
        if (!s.Bos()) {
            const auto& r = s.satirlar[0];
            // The order must match columns 0 to 15 of the SELECT. All targets are strings, so a
            // swapped pair would compile and silently fill the wrong fields. Columns 16 onwards
            // are assigned one by one below, as they are not all text.
            std::string* metinler[] = {&m.SEHIR,   &m.FAX1,   &m.SATICIMAIL,   &m.SATICIADI,
                                       &m.CARIADI, &m.EMAIL,  &m.VERGIDAIRESI, &m.YETKILI,
                                       &m.AltGrup, &m.TEL2,   &m.GSM,          &m.TEL1,
                                       &m.ADRES2,  &m.ADRES1, &m.ULKE,         &m.AnaGrup};
            for (std::size_t i = 0; i < std::size(metinler); ++i)
                *metinler[i] = Metin(r[i]);
            m.CARINO = static_cast<std::int32_t>(Sayi(r[16]));
            m.VERGINO = Metin(r[17]);
            m.OzelKod = Metin(r[18]);
            m.SATICITELEFON = Metin(r[19]);
            m.CARIKOD = Metin(r[20]);
            m.FAX2 = Metin(r[21]);
            m.ILCE = Metin(r[22]);
            m.TLBORC = Liraya(Sayi(r[23]));
            m.TLALACAK = Liraya(Sayi(r[24]));
            // Subtracted in kuruş and converted once, so the balance carries no floating-point
            // remainder: 250000 and 100050 give 2500.00, 1000.50 and 1499.50. Unlike CariDurumVer,
            // a credit stays negative here.
            m.TLBAKIYE = Liraya(Sayi(r[23]) - Sayi(r[24]));
        }
        c.k.Sonuc(Deger::Kayit(KayitJsonMetni(m)));
    });
}

} // namespace rvz::sunucu
