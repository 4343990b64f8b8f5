// Quick order through the real protocol: a pasted list resolved against the demo catalogue, the
// lines put into the basket all at once or not at all, saved order lists, and an item's equivalents.
#include "is_ortam.h"

#include <nlohmann/json.hpp>

namespace rvz::sunucu::test {
namespace {

std::string Tek(const std::string& sql) {
    auto b = DemoSunucu::Ornek().Depom().Al();
    return Metin(b->Tek(sql));
}

std::string Hucre(const Tablo& t, const std::vector<Hucre>& r, std::string_view sutun) {
    const auto& h = r[static_cast<std::size_t>(t.SutunNo(sutun))];
    if (const auto* s = std::get_if<std::string>(&h))
        return *s;
    if (const auto* i = std::get_if<std::int64_t>(&h))
        return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&h))
        return std::to_string(*d);
    return {};
}

struct Beklenen {
    int satir;       // the line's number in the pasted text
    int durum;       // 0 found, 1 ambiguous, 2 superseded, 3 not found
    std::string kod; // the first candidate's code (empty: none)
    double miktar;
    std::string neden; // part of the reason of a line not found
};

TEST(HizliSiparis, YapistirilanSatirlarKatalogdaCozulur) {
    // An OEM number no other item carries, typed without its dashes; a barcode; a maker's code.
    const auto oem =
        Tek("SELECT s.OEM1 FROM stoklar s WHERE s.OEM1 LIKE '%-%' AND NOT EXISTS (SELECT 1 FROM "
            "stoklar t WHERE t.STOKNO <> s.STOKNO AND s.OEM1 IN (t.OEM1, t.OEM2, t.OEM3, t.OEM4)) "
            "ORDER BY s.STOKNO LIMIT 1");
    ASSERT_FALSE(oem.empty());
    const auto oemKodu = Tek("SELECT KOD FROM stoklar WHERE OEM1 = '" + oem + "'");
    std::string yalin;
    for (char c : oem)
        if (c != '-')
            yalin += c;
    const auto barkod = Tek("SELECT BARKOD FROM stoklar WHERE KOD = 'PRV-100005'");
    const std::string metin = "Parça No;Adet\n"  // 1: a spreadsheet's header
                              "PRV-100001\t3\n"  // 2
                              "prv 100002;2,5\n" // 3: lower case, a space, a decimal comma
                              "PRV.100003\n"     // 4: no quantity
                              "\n"               // 5: empty
                              "  " +
                              barkod + " 4\r\n" // 6: spaces between, a Windows line end
                              + yalin +
                              ",7\n"             // 7
                              "PRV-100010 2\n"   // 8: superseded by 11, itself by 12
                              "PRV-100011\n"     // 9
                              "PRV-10001\n"      // 10: the start of ten codes
                              "YOK-424242;1\n"   // 11
                              "PRV-100004;0\n"   // 12
                              "PRV-100006;iki\n" // 13
                              "PRV-100007,1,5\n" // 14
                              ";5\n";            // 15
    const std::vector<Beklenen> beklenen = {
        {2, 0, "PRV-100001", 3, ""},
        {3, 0, "PRV-100002", 2.5, ""},
        {4, 0, "PRV-100003", 1, ""},
        {6, 0, "PRV-100005", 4, ""},
        {7, 0, oemKodu, 7, ""},
        {8, 2, "PRV-100012", 2, ""},
        {9, 2, "PRV-100012", 1, ""},
        {10, 1, "PRV-100010", 1, ""},
        {11, 3, "", 1, "Bulunamadı"},
        {12, 3, "", 0, "sıfırdan büyük"},
        {13, 3, "", 1, "Miktar okunamadı"},
        {14, 0, "PRV-100007", 1.5, ""},
        {15, 3, "", 5, "Parça numarası yok"},
    };
    Istemci i("DEMO-TIP0");
    const auto t = i->HizliSiparisCoz(Istemci::Oturum(1), metin);
    std::map<int, std::vector<const std::vector<rvz::Hucre>*>> satirlar;
    for (const auto& r : t->satirlar)
        satirlar[std::stoi(Hucre(*t, r, "SATIR"))].push_back(&r);
    ASSERT_EQ(satirlar.size(), beklenen.size());
    for (const auto& b : beklenen) {
        SCOPED_TRACE("satır " + std::to_string(b.satir));
        ASSERT_TRUE(satirlar.count(b.satir));
        const auto& adaylar = satirlar[b.satir];
        const auto& ilk = *adaylar[0];
        EXPECT_EQ(Hucre(*t, ilk, "SATIRDURUMU"), std::to_string(b.durum));
        EXPECT_EQ(Hucre(*t, ilk, "KOD"), b.kod);
        EXPECT_EQ(Hucre(*t, ilk, "ADAY"), "0");
        if (b.durum != 3 || b.neden != "sıfırdan büyük") {
            EXPECT_DOUBLE_EQ(std::get<double>(ilk[static_cast<std::size_t>(t->SutunNo("MIKTAR"))]), b.miktar);
        }
        EXPECT_NE(Hucre(*t, ilk, "NEDEN").find(b.neden), std::string::npos) << Hucre(*t, ilk, "NEDEN");
        if (b.durum == 0 || b.durum == 2) {
            EXPECT_FALSE(Hucre(*t, ilk, "NETFIYAT").empty());
        }
        if (b.durum == 2) { // the typed item follows the one that replaces it
            ASSERT_EQ(adaylar.size(), 2u);
            EXPECT_EQ(Hucre(*t, *adaylar[1], "ADAY"), "1");
        }
        if (b.durum == 1) {
            EXPECT_EQ(adaylar.size(), 10u);
        }
    }
    EXPECT_EQ(Hucre(*t, *satirlar[8][1], "KOD"), "PRV-100010");
    EXPECT_EQ(Hucre(*t, *satirlar[8][1], "YERINE"), "PRV-100011");
}

// A search for a superseded number lists the items of its chain right after it.
TEST(HizliSiparis, EskiNumaraAramasindaYeniStokHemenArdindan) {
    Istemci i("DEMO-TIP0");
    const auto t = i->StokAraGetir("PRV-100010", Istemci::Oturum(1));
    ASSERT_GE(t->satirlar.size(), 3u);
    EXPECT_EQ(Hucre(*t, t->satirlar[0], "KOD"), "PRV-100010");
    EXPECT_EQ(Hucre(*t, t->satirlar[1], "KOD"), "PRV-100011");
    EXPECT_EQ(Hucre(*t, t->satirlar[2], "KOD"), "PRV-100012");
    EXPECT_EQ(Hucre(*t, t->satirlar[0], "YERINE"), "PRV-100011");
}

TEST(HizliSiparis, CokSatirliListeReddedilir) {
    Istemci i("DEMO-TIP0");
    std::string metin;
    for (int n = 0; n < 2001; ++n)
        metin += "PRV-100001;1\n";
    EXPECT_THROW(i->HizliSiparisCoz(Istemci::Oturum(1), metin), UzakHata);
}

std::string Satirlar(std::initializer_list<std::pair<std::int64_t, double>> s) {
    auto j = nlohmann::json::array();
    for (const auto& [stokno, miktar] : s)
        j.push_back({{"STOKNO", stokno}, {"MIKTAR", miktar}});
    return j.dump();
}

TEST(HizliSiparis, TopluEklemeYaHepYaHicFiyatlarCozumunkiyleAyni) {
    Istemci i("DEMO-TIP3"); // dealer 2
    i->SepetHepsiniSil(Istemci::Oturum(2));
    // The last line is refused: nothing of the request stays in the basket.
    for (const auto& kotu :
         {Satirlar({{1, 2}, {99999999, 1}}), Satirlar({{1, 2}, {2, -1}}), Satirlar({{1, 2}, {2, 100001}}),
          std::string("[{\"STOKNO\": \"1\"}]"), std::string("[]"), std::string("{bozuk")}) {
        SCOPED_TRACE(kotu);
        EXPECT_THROW(i->SepeteTopluEkle(Istemci::Oturum(2), 2, kotu), UzakHata);
        EXPECT_TRUE(i->SepetVer2(2)->satirlar.empty());
    }
    const auto cozum = i->HizliSiparisCoz(Istemci::Oturum(2), "PRV-100001;2\nPRV-100022;3\nPRV-100001;1\n");
    ASSERT_EQ(i->SepeteTopluEkle(Istemci::Oturum(2), 2, Satirlar({{1, 2}, {22, 3}, {1, 1}})), 3);
    const auto sepet = i->SepetVer2(2);
    ASSERT_EQ(sepet->satirlar.size(), 2u); // the same item at the same price is one line
    for (const auto& r : sepet->satirlar) {
        const auto kod = Tek("SELECT KOD FROM stoklar WHERE STOKNO = " + Hucre(*sepet, r, "STOKNO"));
        for (const auto& c : cozum->satirlar)
            if (Hucre(*cozum, c, "KOD") == kod) {
                EXPECT_EQ(Hucre(*sepet, r, "BIRIMFIYAT"), Hucre(*cozum, c, "FIYAT")) << kod;
                EXPECT_EQ(Hucre(*sepet, r, "NETBIRIMFIYAT"), Hucre(*cozum, c, "NETFIYAT")) << kod;
            }
    }
    EXPECT_EQ(Hucre(*sepet, sepet->satirlar[0], "MIKTAR"), std::to_string(3.0));
    i->SepetHepsiniSil(Istemci::Oturum(2));
}

// A saved list: the basket's selected lines under a name, resolved again as today's catalogue has
// them; names unique per dealer; another dealer's list out of reach.
TEST(HizliSiparis, SiparisListesiKaydedilirYenidenCozulurAdlandirilirSilinir) {
    Istemci i("DEMO-TIP3");                           // dealer 2
    const auto o = [] { return Istemci::Oturum(2); }; // each call takes its record
    i->SepetHepsiniSil(o());
    EXPECT_THROW(i->SiparisListesiKaydet(o(), "Boş sepet"), UzakHata);
    ASSERT_EQ(i->SepeteTopluEkle(o(), 2, Satirlar({{10, 2}, {5, 1.5}, {7, 4}})), 3);
    const auto sepet = i->SepetVer2(2);
    for (const auto& r : sepet->satirlar)
        if (Hucre(*sepet, r, "STOKNO") == "5")
            i->SepetSecimGuncelle(static_cast<std::int32_t>(std::stoll(Hucre(*sepet, r, "SIRANO"))), 0);

    const auto listeno = i->SiparisListesiKaydet(o(), "  Cuma siparişi ");
    for (const auto* kotu : {"", "   ", "Cuma siparişi"}) {
        SCOPED_TRACE(kotu);
        EXPECT_THROW(i->SiparisListesiKaydet(o(), kotu), UzakHata);
    }
    const auto listeler = i->SiparisListeleriVer(o());
    ASSERT_EQ(listeler->satirlar.size(), 1u);
    EXPECT_EQ(Hucre(*listeler, listeler->satirlar[0], "ADI"), "Cuma siparişi");
    EXPECT_EQ(Hucre(*listeler, listeler->satirlar[0], "SATIRSAYISI"), "2");

    // The unselected line stayed out; the superseded item comes back as the end of its chain.
    const auto t = i->SiparisListesiCoz(o(), listeno);
    ASSERT_EQ(t->satirlar.size(), 3u);
    EXPECT_EQ(Hucre(*t, t->satirlar[0], "SATIRDURUMU"), "2");
    EXPECT_EQ(Hucre(*t, t->satirlar[0], "KOD"), "PRV-100012");
    EXPECT_EQ(Hucre(*t, t->satirlar[0], "MIKTAR"), std::to_string(2.0));
    EXPECT_EQ(Hucre(*t, t->satirlar[1], "KOD"), "PRV-100010");
    EXPECT_EQ(Hucre(*t, t->satirlar[2], "KOD"), "PRV-100007");
    EXPECT_EQ(Hucre(*t, t->satirlar[2], "MIKTAR"), std::to_string(4.0));

    // Another dealer's list is not there for this one: the first dealer's saved list.
    const auto baskasinin = static_cast<std::int32_t>(
        std::stoll(Tek("SELECT MIN(LISTENO) FROM siparis_listeleri WHERE CARINO = 1")));
    EXPECT_THROW(i->SiparisListesiCoz(o(), baskasinin), UzakHata);
    EXPECT_THROW(i->SiparisListesiAdlandir(o(), baskasinin, "Benim"), UzakHata);
    EXPECT_THROW(i->SiparisListesiSil(o(), baskasinin), UzakHata);

    const auto ikinci = i->SiparisListesiKaydet(o(), "Pazartesi");
    EXPECT_THROW(i->SiparisListesiAdlandir(o(), ikinci, "Cuma siparişi"), UzakHata);
    EXPECT_EQ(i->SiparisListesiAdlandir(o(), ikinci, "Salı"), 1);
    EXPECT_EQ(i->SiparisListesiSil(o(), listeno), 1);
    EXPECT_THROW(i->SiparisListesiCoz(o(), listeno), UzakHata);
    const auto kalan = i->SiparisListeleriVer(o());
    ASSERT_EQ(kalan->satirlar.size(), 1u);
    EXPECT_EQ(Hucre(*kalan, kalan->satirlar[0], "ADI"), "Salı");
    i->SiparisListesiSil(o(), ikinci);

    // More selected lines than a list holds: refused, nothing saved.
    {
        auto b = DemoSunucu::Ornek().Depom().Al();
        for (int n = 0; n < 2001; ++n)
            b->Calistir("INSERT INTO sepet (CARINO, STOKNO, MIKTAR, BIRIMFIYAT, KDV, TARIH) VALUES (2, 1, 1, "
                        "100, 20, 0)");
    }
    EXPECT_THROW(i->SiparisListesiKaydet(o(), "Çok uzun"), UzakHata);
    EXPECT_TRUE(i->SiparisListeleriVer(o())->satirlar.empty());
    i->SepetHepsiniSil(o());
}

TEST(HizliSiparis, MuadillerStoktaOlanlarOnce) {
    Istemci i("DEMO-TIP0");
    const auto t = i->MuadilleriVer(Istemci::Oturum(1), 20);
    ASSERT_EQ(t->satirlar.size(), 2u);
    EXPECT_EQ(Hucre(*t, t->satirlar[0], "KOD"), "PRV-100022");
    EXPECT_EQ(Hucre(*t, t->satirlar[1], "KOD"), "PRV-100021");
    EXPECT_TRUE(i->MuadilleriVer(Istemci::Oturum(1), 1)->satirlar.empty());
}

} // namespace
} // namespace rvz::sunucu::test
