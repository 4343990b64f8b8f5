// The road of an order through the real protocol: login, search, basket, order, history.
#include "akis.h"
#include "degisiklik.h"
#include "is_ortam.h"
#include "para_kurali.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <cstdio>
#include <set>

namespace rvz::sunucu::test {
namespace {

// Takes an item whose OEM code has a dash and looks for it in four spellings: the stored code, the
// code without dashes, lower-case Turkish words and upper-case words without Turkish letters. Each
// must return rows with the columns present by name. Only the dashless spelling is also checked
// for the very item it was made from.
TEST(StokArama, KodVeAdlarBuyukKucukVeAyraclardanBagimsizBulunur) {
    Istemci i("DEMO-TIP0");
    auto b = DemoSunucu::Ornek().Depom().Al();
    const auto oem = Metin(b->Tek("SELECT OEM1 FROM stoklar WHERE OEM1 LIKE '%-%' LIMIT 1"));
    const auto stokno = b->TekSayi("SELECT STOKNO FROM stoklar WHERE OEM1 = ?", {oem});
    std::string yalin;
    // Drops every dash, so a stored "12-34" would be searched as "1234".
    for (char c : oem)
        if (c != '-')
            yalin += c;
    for (const std::string& terim : {oem, yalin, std::string("yağ filtre"), std::string("YAG FILTRESI")}) {
        auto t = i->StokAraGetir(terim, Istemci::Oturum(1));
        ASSERT_GE(t->SutunNo("IND1"), 0) << terim;
        for (auto ad : {"FIYAT", "NETFIYAT", "KDVDAHIL", "INDIRIMYAZI", "DURUM", "Y", "K", "IND4"})
            EXPECT_GE(t->SutunNo(ad), 0) << ad;
        EXPECT_FALSE(t->satirlar.empty()) << terim;
        if (terim == yalin) {
            const int c = t->SutunNo("STOK_STOKNO");
            EXPECT_TRUE(std::any_of(t->satirlar.begin(), t->satirlar.end(),
                                    [&](const auto& r) { return std::get<std::int64_t>(r[c]) == stokno; }));
        }
    }
}

// Quotes, query operators, a 100 KB word, control bytes and wildcards must each give an empty
// table that still has its columns. "%_%" would match almost any text if it were used as a LIKE
// pattern, so its empty result shows it was not.
TEST(StokArama, TuhafTerimlerBosSonucVerirSunucuCalismayaDevamEder) {
    Istemci i("DEMO-TIP0");
    for (const std::string& terim :
         {std::string("'; DROP TABLE stoklar; --"), std::string("\"ZQXJ\" OR 1=1 *"),
          std::string(100 * 1024, 'A'), std::string("\x01\x02\x7f"), std::string("%_%")}) {
        auto t = i->StokAraGetir(terim, Istemci::Oturum(1));
        // The message is cut to 40 characters because one of the terms is 100 KB long.
        EXPECT_TRUE(t->satirlar.empty()) << terim.substr(0, 40);
        EXPECT_GE(t->SutunNo("IND1"), 0);
    }
    // Asked on the same client after all the odd terms, so it also shows that the connection
    // outlived them.
    EXPECT_EQ(i->EchoString("hala burada"), "hala burada");
}

// Orders one of two basket lines. The quantities differ, 3 and 2, so the ordered line can be told
// from the one left behind by its quantity alone.
TEST(Siparis, SeciliSatirlarSiparisOlurSecilmeyenlerSepetteKalir) {
    Istemci i("DEMO-TIP3"); // dealer 2
    // The test ends with the unselected line still in the basket, so a later run needs this
    // clearing for its empty-basket check and its count of two lines.
    i->SepetHepsiniSil(Istemci::Oturum(2));
    EXPECT_FALSE(i->SiparisKaydet(Istemci::Oturum(2), 2, 1, 1, "", 0, 1)) << "boş sepet";
    ASSERT_EQ(i->SepetEkle2(Istemci::Oturum(2), 2, 10, "", "", 3, 20, 0, 0, 0, 0, 0, 0, 0), 1);
    ASSERT_EQ(i->SepetEkle2(Istemci::Oturum(2), 2, 11, "", "", 2, 20, 0, 0, 0, 0, 0, 0, 0), 1);
    auto sepet = i->SepetVer2(2);
    ASSERT_EQ(sepet->satirlar.size(), 2u);
    const int sira = sepet->SutunNo("SIRANO"), sec = sepet->SutunNo("SEC");
    // The table holds SIRANO as a 64-bit value, while the selection call takes 32 bits.
    const auto birinci = static_cast<std::int32_t>(std::get<std::int64_t>(sepet->satirlar[0][sira]));
    const auto ikinci = static_cast<std::int32_t>(std::get<std::int64_t>(sepet->satirlar[1][sira]));
    i->SepetSecimGuncelle(birinci, 1);
    i->SepetSecimGuncelle(ikinci, 0);
    EXPECT_EQ(std::get<std::int64_t>(i->SepetVer2(2)->satirlar[1][sec]), 0);

    ASSERT_TRUE(i->SiparisKaydet(Istemci::Oturum(2), 2, 1, 1, "Acil", 0, 1));
    auto kalan = i->SepetVer2(2);
    ASSERT_EQ(kalan->satirlar.size(), 1u);
    EXPECT_EQ(std::get<std::int64_t>(kalan->satirlar[0][sira]), ikinci);
    // The basket is not empty here: it still holds the second line, but unselected, and that alone
    // must not make an order.
    EXPECT_FALSE(i->SiparisKaydet(Istemci::Oturum(2), 2, 1, 1, "", 0, 1)) << "seçili satır yok";

    // The first row is taken to be the order just saved, so the list has to begin with the newest
    // one.
    auto onceki = i->OncekiSiparisler(2);
    ASSERT_TRUE(onceki->Next());
    const auto idno = onceki->GetInt32(onceki->ColumnIndex("IDNO"));
    EXPECT_EQ(onceki->GetWideString(onceki->ColumnIndex("DURUM")), "Alındı");
    auto satirlar = i->SiparisAyrintisi2(2, idno);
    int n = 0;
    while (satirlar->Next()) {
        ++n;
        EXPECT_EQ(satirlar->GetDouble(satirlar->ColumnIndex("MIKTAR")), 3);
    }
    EXPECT_EQ(n, 1);
    // The note given to SiparisKaydet must come back with the order's footer.
    auto* dip = i->SiparisAytintisiDip(0, idno);
    ASSERT_NE(dip, nullptr);
    EXPECT_EQ(dip->SizinMesaj, "Acil");
}

// A representative's line through the older SepetEkle (one discount rate): the amounts
// cross in lira, each product rounded once to a kuruş, halves away from zero.
std::int32_t Ilk(const char* sql) {
    // Narrowed to the 32-bit numbers that the protocol calls take.
    return static_cast<std::int32_t>(DemoSunucu::Ornek().Depom().Al()->TekSayi(sql));
}

// An order's items are stamped with the catalogue's counter in statements of a few sizes: any
// number of items, beyond one statement's parameters too, is stamped whole, with one bump.
TEST(Siparis, KalemlerKacOlursaOlsunBirSayaclaIsaretlenir) {
    auto b = DemoSunucu::Ornek().Depom().Al();
    std::vector<std::int64_t> hepsi;
    b->Gez("SELECT STOKNO FROM stoklar ORDER BY STOKNO", {},
           [&](const std::vector<Veri>& r) { hepsi.push_back(Sayi(r[0])); });
    // With at least 100 items, the sizes up to 65 use existing numbers only; just the 1100 round
    // can reach past the end of the list.
    ASSERT_GE(hepsi.size(), 100u);
    // Beyond the demo's items the list goes on with numbers no item has.
    for (const std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{8}, std::size_t{9},
                                std::size_t{65}, std::size_t{1100}}) {
        std::vector<std::int64_t> secili;
        for (std::size_t i = 0; i < n; ++i)
            secili.push_back(i < hepsi.size() ? hepsi[i] : 1'000'000'000 + static_cast<std::int64_t>(i));
        // Read before the transaction; the counter read after it is compared with this value.
        const auto once = StokDegisiklikSayaclari(*b)[kAktarimPayi];
        {
            // The stamping is confirmed and the block closed before the counter is read again.
            Islem islem(*b);
            StoklarDegisti(*b, secili);
            islem.Onayla();
        }
        const auto sonra = StokDegisiklikSayaclari(*b)[kAktarimPayi];
        // An empty list must leave the counter alone. With nine items a counter of 40 becomes 41,
        // not 49.
        EXPECT_EQ(sonra, once + (n ? 1 : 0)) << n;
        if (n > 0) {
            // Each non-empty round has a new counter value, so items stamped in earlier rounds are
            // not counted. Numbers without an item match no row: with 300 items in the table, the
            // 1100 round expects 300.
            EXPECT_EQ(
                b->TekSayi("SELECT COUNT(*) FROM stoklar WHERE DEGISIMPAYI = 0 AND DEGISIM = ?", {sonra}),
                static_cast<std::int64_t>(std::min(n, hepsi.size())))
                << n;
        }
    }
}

// A connection's statement cache starts afresh past its bound; a read still being stepped whose
// row callback prepared hundreds of other statements goes on to its last row.
TEST(Depo, HazirSorgularSinirliVeSurenOkumaBozulmaz) {
    auto b = DemoSunucu::Ornek().Depom().Al();
    int satir = 0;
    b->Gez("SELECT STOKNO FROM stoklar ORDER BY STOKNO LIMIT 3", {}, [&](const std::vector<Veri>&) {
        ++satir;
        // The number is written into the SQL text, so each pass is a different statement and the
        // bound is passed within every single row. The sum also shows that the right statement
        // ran: for i = 7 it must be 8.
        for (std::size_t i = 0; i < kEnCokHazirSorgu + 10; ++i)
            EXPECT_EQ(b->TekSayi("SELECT " + std::to_string(i) + " + ?", {std::int64_t{1}}),
                      static_cast<std::int64_t>(i) + 1);
    });
    EXPECT_EQ(satir, 3);
}

TEST(Sepet, TemsilciSatirininTutarlariKurusKuralina) {
    Istemci i("DEMO-TIP1"); // representative 1: dealer 9 is theirs
    i->SepetHepsiniSil(Istemci::Oturum(9));
    const int stok = Ilk("SELECT MIN(STOKNO) FROM stoklar WHERE KDV = 20");
    ASSERT_EQ(i->SepetEkle(Istemci::Oturum(9), 9, stok, "", "", 3, 20, 1.25, 12.5, 0, 0), 1);
    auto sepet = i->SepetVer2(9);
    ASSERT_EQ(sepet->satirlar.size(), 1u);
    const auto& r = sepet->satirlar[0];
    auto tutar = [&](const char* ad) {
        return std::get<double>(r[static_cast<std::size_t>(sepet->SutunNo(ad))]);
    };
    // The net amount comes from the rounded unit price: 1.25 less 12.5% is 1.09375, so 1.09, and 3
    // x 1.09 = 3.27. Discounting the total of 3.75 directly would give 3.28. The discount is 3.75
    // - 3.27 = 0.48, and the tax is 20% of 3.27, 0.654, so 0.65.
    const std::pair<const char*, double> beklenen[] = {
        {"BIRIMFIYAT", 1.25},    {"INDIRIMORANI1", 12.5}, {"INDIRIMORANI2", 0},   {"TUTAR", 3.75},
        {"NETBIRIMFIYAT", 1.09}, {"NETTUTAR", 3.27},      {"INDIRIMTUTAR", 0.48}, {"VERGITUTARI", 0.65},
    };
    // Compared exactly, without a tolerance, so a value that was not rounded to the kuruş fails.
    for (auto [ad, deger] : beklenen)
        EXPECT_EQ(tutar(ad), deger) << ad;
    i->SepetHepsiniSil(Istemci::Oturum(9));
}

// Two clients of one dealer each add one piece of item 7 twenty times. A lost update would leave
// fewer than 40 pieces, and a race between two inserts would leave a second line; the two final
// checks tell these apart.
TEST(Sepet, AyniKalemIkiIstemcidenAyniAndaEklenenceIkisiDeKaydedilir) {
    {
        // This client lives only in the inner block, so it is gone before the threads open their
        // own.
        Istemci i("DEMO-TIP4"); // dealer 3
        i->SepetHepsiniSil(Istemci::Oturum(3));
    }
    constexpr int kTur = 20;
    auto ekle = [] {
        Istemci i("DEMO-TIP4");
        // A failed ASSERT leaves only this lambda, so the other thread goes on and the total at
        // the end falls short too.
        for (int k = 0; k < kTur; ++k)
            ASSERT_EQ(i->SepetEkle2(Istemci::Oturum(3), 3, 7, "", "", 1, 20, 0, 0, 0, 0, 0, 0, 0), 1);
    };
    std::thread a(ekle), b(ekle);
    // Both threads must finish before the basket is read, or the total could be taken halfway.
    a.join();
    b.join();
    Istemci i("DEMO-TIP4");
    auto sepet = i->SepetVer2(3);
    ASSERT_EQ(sepet->satirlar.size(), 1u);
    EXPECT_EQ(std::get<double>(sepet->satirlar[0][sepet->SutunNo("MIKTAR")]), 2 * kTur);
}

// Joins the text of all pages in order. Bytes that poppler cannot load give an empty text, so the
// caller's search fails as an ordinary expectation. Poppler reads from the given buffer without
// copying it, so the string must outlive the document, as it does here.
std::string PdfMetni(const std::string& baytlar) {
    std::unique_ptr<poppler::document> d(
        poppler::document::load_from_raw_data(baytlar.data(), static_cast<int>(baytlar.size())));
    if (!d)
        return {};
    std::string metin;
    for (int p = 0; p < d->pages(); ++p) {
        std::unique_ptr<poppler::page> sayfa(d->create_page(p));
        auto b = sayfa->text().to_utf8();
        metin.append(b.begin(), b.end());
    }
    return metin;
}

TEST(Belgeler, RaporVeMakbuzDuyurulanBoydaVeTurkceMetinliPdf) {
    Istemci i("DEMO-TIP2");
    std::int64_t boy = 0;
    auto* akis = i->RaporGetir(6, 6, 3, 0, ".", OleTarih(2025, 6, 1), OleTarih(2025, 6, 1), boy);
    auto pdf = AkisOku(akis, boy);
    ASSERT_TRUE(pdf.has_value());
    EXPECT_NE(PdfMetni(*pdf).find("Cari Toplu Alacak Vadeleri"), std::string::npos);

    auto b = DemoSunucu::Ornek().Depom().Al();
    const auto pos = static_cast<std::int32_t>(b->TekSayi("SELECT SIRANO FROM sanalpos LIMIT 1"));
    const auto hareket = static_cast<std::int32_t>(b->TekSayi("SELECT HAREKET FROM sanalpos LIMIT 1"));
    EXPECT_EQ(i->SanalposSiranoVer(hareket), pos);
    // The same length variable is used again, so the report has to be read in full before this
    // call.
    auto* makbuzAkisi = i->SAnalPosPdfVer(pos, boy);
    auto makbuz = AkisOku(makbuzAkisi, boy);
    ASSERT_TRUE(makbuz.has_value());
    EXPECT_NE(PdfMetni(*makbuz).find("Ödenen Tutar"), std::string::npos);
}

TEST(Belgeler, EkstreVeTahsilatSutunlari) {
    Istemci i("DEMO-TIP0");
    auto ekstre = i->CariEkstreVer(1);
    for (auto ad : {"BAKIYE", "D", "TURADI", "BORC", "ALACAK", "IDNO"})
        EXPECT_GE(ekstre->ColumnIndex(ad), 0) << ad;
    auto b = DemoSunucu::Ornek().Depom().Al();
    const auto tahsilat = static_cast<std::int32_t>(
        b->TekSayi("SELECT IDNO FROM cari_hareketler WHERE CARINO = 1 AND TURADI = 'Tahsilat' LIMIT 1"));
    auto t = i->Tahsilat(tahsilat);
    for (auto ad : {"Tarih", "Türü", "Cins", "EvrakNo", "Vade", "Tutar", "Kur", "KurTL", "Açıklama",
                    "Döviz Tutar", "Ref", "Saat"})
        EXPECT_GE(t->ColumnIndex(ad), 0) << ad;
    // Delivery and cargo types are read by position: a 32-bit identifier, an 8-bit name.
    for (auto* okuyucu : {i->TeslimVer(), i->KargoVer()}) {
        // A reader stands before its first row, so Next must succeed before a column is read.
        ASSERT_TRUE(okuyucu->Next());
        EXPECT_GT(okuyucu->GetInt32(0), 0);
        EXPECT_FALSE(okuyucu->GetAnsiString(1).empty());
    }
}

// The payment page needs a balance text also when nothing is owed; only a failure answers empty.
TEST(Belgeler, CariDurumBorcYokkenSifirVerir) {
    Istemci i("DEMO-TIP2");
    auto b = DemoSunucu::Ornek().Depom().Al();
    // In kuruş, and positive, so that the closing payments below have a debt to close.
    const auto bakiye = b->TekSayi("SELECT SUM(BORC - ALACAK) FROM cari_hareketler WHERE CARINO = 2");
    ASSERT_GT(bakiye, 0);
    char beklenen[32];
    std::snprintf(beklenen, sizeof beklenen, "%.2f", Liraya(bakiye));
    EXPECT_EQ(i->CariDurumVer(2), beklenen);
    // The first payment closes the debt exactly; the second overpays by 123.45 lira. Both must
    // read "0.00", so a credit is not shown as a negative amount.
    for (const Kurus kapanis : {Kurus{bakiye}, Kurus{bakiye + 12345}}) {
        b->Calistir("INSERT INTO cari_hareketler (CARINO, TARIH, TURADI, EVRAK, BORC, ALACAK, ACIKLAMA) "
                    "VALUES (2, 1, 'Tahsilat', 'TEST', 0, ?, 'test')",
                    {kapanis});
        EXPECT_EQ(i->CariDurumVer(2), "0.00") << kapanis;
        // Removed within the loop, so the second payment meets the original debt again and not a
        // balance already closed.
        b->Calistir("DELETE FROM cari_hareketler WHERE EVRAK = 'TEST'");
    }
}

// The long statement of the last demo dealer: thousands of movements of every kind, ending at
// exactly zero.
TEST(Belgeler, UzunEkstreSifirdaBiter) {
    Istemci i("DEMO-TIP2");
    auto* ekstre = i->CariEkstreVer(40);
    const int borc = ekstre->ColumnIndex("BORC"), alacak = ekstre->ColumnIndex("ALACAK"),
              tur = ekstre->ColumnIndex("TURADI");
    int satir = 0;
    Kurus bakiye = 0;
    std::set<std::string> turler;
    while (ekstre->Next()) {
        ++satir;
        // Each amount is turned into whole kuruş before adding, so thousands of additions gather
        // no floating-point error and the sum can be compared with exactly zero.
        bakiye += Kurusa(ekstre->GetDouble(borc)) - Kurusa(ekstre->GetDouble(alacak));
        turler.insert(ekstre->GetWideString(tur));
    }
    EXPECT_GT(satir, 3000);
    EXPECT_EQ(bakiye, 0);
    // Equality of the sets works both ways: each of the three kinds must occur, and no other may.
    EXPECT_EQ(turler, (std::set<std::string>{"Satış Faturası", "Tahsilat", "Tediye"}));
    EXPECT_EQ(i->CariDurumVer(40), "0.00");
}

// The order list names each order's state.
TEST(Belgeler, OncekiSiparislerDurumAdlari) {
    Istemci i("DEMO-TIP0");
    auto* liste = i->OncekiSiparisler(1);
    const int durum = liste->ColumnIndex("DURUM");
    std::set<std::string> adlar;
    while (liste->Next())
        adlar.insert(liste->GetWideString(durum));
    // Dealer 1 needs at least one order in each of these six states, and any other text in the
    // column fails the test.
    EXPECT_EQ(adlar, (std::set<std::string>{"Alındı", "Onaylandı", "Görüldü", "Parçalı Hazırlandı",
                                            "Hazırlandı", "Sevk Edildi"}));
}

} // namespace
} // namespace rvz::sunucu::test
