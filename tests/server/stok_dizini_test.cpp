// The stock search's index: which items a term finds and in what order, that it follows
// writes of another process, and that its rows are the ones the plain query builds.
#include "degisiklik.h"
#include "kodlama.h"
#include "ortak_sorgular.h"
#include "sqlite_depo.h"
#include "stok_dizini.h"
#include "stok_yazici.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace rvz::sunucu {
namespace {

StokKaydi Kalem(std::string kod, std::string adi, double fiyat = 0,
                const std::function<void(StokKaydi&)>& ek = {}) {
    StokKaydi k;
    k.KOD = std::move(kod);
    k.ADI = std::move(adi);
    k.LISTEFIYAT = fiyat;
    if (ek)
        ek(k);
    return k;
}

class StokDiziniTest : public ::testing::Test {
protected:
    void SetUp() override {
        dosya_ = std::filesystem::temp_directory_path() /
                 ("rvz-dizin-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        Sil();
        depo_ = std::make_unique<SqliteDepo>(dosya_.string());
        Yaz(depo_.get(),
            {Kalem("FB-100", "FREN BALATASI ÖN", 100, [](StokKaydi& k) { k.OEM1 = "04465-0K090"; }),
             Kalem("FB-1001", "FREN BALATASI ARKA", 80),
             Kalem("YF.200", "YAĞ FİLTRESİ", 12.5, [](StokKaydi& k) { k.BARKOD = "8690000000017"; }),
             Kalem("X-7", "FREN DİSKİ ÖN", 300,
                   [](StokKaydi& k) {
                       k.OEM2 = "FB 100";
                       k.KAMPANYA = 1;
                       k.KAMPFIYAT = 250;
                   }),
             Kalem("FB1005", "FREN MERKEZİ", 40)});
    }
    void TearDown() override {
        depo_.reset();
        Sil();
    }
    void Sil() {
        for (auto ek : {"", "-wal", "-shm"})
            std::filesystem::remove(dosya_.string() + ek);
    }
    static void Yaz(Depo* depo, const std::vector<StokKaydi>& kalemler) {
        auto b = depo->Al();
        Islem islem(*b);
        for (const auto& k : kalemler)
            StokYaz(*b, k);
        islem.Onayla();
    }
    // The codes of what the index finds, in its order.
    std::vector<std::string> Kodlar(std::string_view terim) {
        auto b = depo_->Al();
        std::vector<std::string> kodlar;
        for (auto no : dizin_.Bul(*b, terim, 100))
            kodlar.push_back(Metin(b->Tek("SELECT KOD FROM stoklar WHERE STOKNO = ?", {no})));
        return kodlar;
    }

    std::filesystem::path dosya_;
    std::unique_ptr<SqliteDepo> depo_;
    StokDizini dizin_;
};

using Kodlar_ = std::vector<std::string>;

TEST_F(StokDiziniTest, TerimlerVeSiralari) {
    const struct {
        const char* terim;
        Kodlar_ beklenen;
    } durumlar[] = {
        // Words in any order, each a part of the key.
        {"ön balata", {"FB-100"}},
        {"BALATA ÖN", {"FB-100"}},
        {"fren ön", {"FB-100", "X-7"}},
        {"fren balatası arka", {"FB-1001"}},
        // Part numbers with or without their spaces, dots and dashes.
        {"04465-0K090", {"FB-100"}},
        {"044650K090", {"FB-100"}},
        {"04465 0K 090", {"FB-100"}},
        {"YF200", {"YF.200"}},
        {"8690000000017", {"YF.200"}},
        {"yag filtresi", {"YF.200"}},
        // Exact code or OEM number first (by STOKNO), then codes starting with the term, then the rest.
        {"FB100", {"FB-100", "X-7", "FB-1001", "FB1005"}},
        {"fb-100", {"FB-100", "X-7", "FB-1001", "FB1005"}},
        {"FB1", {"FB-100", "FB-1001", "FB1005", "X-7"}},
        // Nothing to look for, or nothing found.
        {"", {}},
        {" - . ", {}},
        {"BALATA KAMPANA", {}},
        {"ÖNX", {}},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(Kodlar(d.terim), d.beklenen) << d.terim;
}

TEST_F(StokDiziniTest, SinirEnIlgiliSatirlariBirakir) {
    auto b = depo_->Al();
    const auto hepsi = dizin_.Bul(*b, "FB100", 100);
    ASSERT_EQ(hepsi.size(), 4u);
    EXPECT_EQ(dizin_.Bul(*b, "FB100", 2), std::vector<std::int64_t>(hepsi.begin(), hepsi.begin() + 2));
}

// Another server process (here a second connection pool on the same file) imports items: the
// next search sees them, whether few (laid over the copy) or many (read anew).
TEST_F(StokDiziniTest, BaskaSurecinYazdiklariGorulur) {
    EXPECT_EQ(Kodlar("MERKEZ"), Kodlar_{"FB1005"});
    SqliteDepo baska(dosya_.string());
    Yaz(&baska, {Kalem("FB1005", "DEBRİYAJ MERKEZİ"), Kalem("YENI-1", "FREN MERKEZİ")});
    EXPECT_EQ(Kodlar("FREN MERKEZ"), Kodlar_{"YENI-1"});
    EXPECT_EQ(Kodlar("DEBRIYAJ"), Kodlar_{"FB1005"});
    Yaz(&baska, {Kalem("FB1005", "FREN MERKEZİ ARKA")});
    EXPECT_EQ(Kodlar("MERKEZ"), (Kodlar_{"FB1005", "YENI-1"}));

    std::vector<StokKaydi> cok;
    for (int i = 0; i < 2500; ++i)
        cok.push_back(Kalem("TOPLU-" + std::to_string(i), "AMORTİSÖR"));
    cok.push_back(Kalem("FB-100", "FREN BALATASI ARKA"));
    Yaz(&baska, cok);
    EXPECT_EQ(Kodlar("AMORTISOR").size(), 100u);
    EXPECT_EQ(Kodlar("TOPLU-2499"), Kodlar_{"TOPLU-2499"});
    EXPECT_EQ(Kodlar("ön balata"), Kodlar_{});
    EXPECT_EQ(Kodlar("FREN MERKEZ"), (Kodlar_{"FB1005", "YENI-1"}));
}

// Writers stamp items on rows of the change counter of their own (an order on its dealer's row,
// an import on the first): the copy follows each row, an item moved from one row to another, and
// reads everything anew when a row's counter went back (a database restored from a backup).
TEST_F(StokDiziniTest, DegisiklikSayacininHerSatiriIzlenir) {
    EXPECT_EQ(Kodlar("MERKEZ"), Kodlar_{"FB1005"});
    SqliteDepo baska(dosya_.string());
    const auto yaz = [&](const StokKaydi& k, int pay) {
        auto b = baska.Al();
        Islem islem(*b);
        const auto no = StokYaz(*b, k);
        StoklarDegisti(*b, {no}, 0, pay);
        islem.Onayla();
    };
    const int siparisinki = SiparisPayi(7);
    ASSERT_NE(siparisinki, kAktarimPayi);
    yaz(Kalem("FB1005", "DEBRİYAJ MERKEZİ"), siparisinki);
    EXPECT_EQ(Kodlar("DEBRIYAJ"), Kodlar_{"FB1005"});
    yaz(Kalem("FB1005", "FREN MERKEZİ ARKA"), kAktarimPayi);
    EXPECT_EQ(Kodlar("ARKA MERKEZ"), Kodlar_{"FB1005"});
    yaz(Kalem("FB1005", "HİDROLİK MERKEZ"), SiparisPayi(8));
    EXPECT_EQ(Kodlar("HIDROLIK"), Kodlar_{"FB1005"});

    // The item changed without a stamp, then a row's counter set back below the copy's.
    {
        auto b = baska.Al();
        Islem islem(*b);
        StokYaz(*b, Kalem("FB1005", "ŞANZIMAN MERKEZİ"));
        b->Calistir("UPDATE stoklar SET DEGISIMPAYI = 0, DEGISIM = 0 WHERE KOD = 'FB1005'");
        b->Calistir("UPDATE stok_degisiklikleri SET SAYAC = 0 WHERE PAY = 0");
        islem.Onayla();
    }
    EXPECT_EQ(Kodlar("SANZIMAN"), Kodlar_{"FB1005"});
}

// The rows the index writes are those of the plain query, priced for the dealer: discounts on
// list-price items, the campaign price alone on campaign items.
TEST_F(StokDiziniTest, SatirlarSorgununSatirlariylaAyni) {
    auto b = depo_->Al();
    const Indirimler ind{45, 10, 5, 0};
    const auto baytlar = dizin_.Ara(*b, "fren", ind, 100);
    Okuyucu o(baytlar);
    const auto tablo = TabloOku(o);
    const auto beklenen = StokTablosu(*b, "WHERE s.ADI LIKE 'FREN%' ORDER BY s.STOKNO", {}, ind);
    ASSERT_EQ(tablo.satirlar.size(), 4u);
    EXPECT_EQ(tablo, beklenen);
    const auto bos = dizin_.Ara(*b, "", ind, 100);
    Okuyucu ob(bos);
    const auto bosTablo = TabloOku(ob);
    EXPECT_TRUE(bosTablo.satirlar.empty());
    EXPECT_EQ(bosTablo.sutunlar, beklenen.sutunlar);
}

// While the first copy is still being read, a search is answered from the items' keys in the
// database: the same rows in the same order, byte for byte, as the copy answers.
TEST_F(StokDiziniTest, VeritabanindanAramaKopyaninkiyleAyni) {
    Yaz(depo_.get(), {Kalem("ESKI-1", "FREN BALATASI ESKİ", 90)});
    auto b = depo_->Al();
    const Indirimler ind{45, 10, 5, 0};
    for (const char* terim : {"ön balata", "fren ön", "04465 0K 090", "YF200", "FB100", "FB1", "fren", "ÖN",
                              "", " - . ", "BALATA KAMPANA", "fren balatası eski"}) {
        StokDizini bos;
        EXPECT_EQ(bos.AraVeritabanindan(*b, terim, ind, 100), dizin_.Ara(*b, terim, ind, 100)) << terim;
    }
    // The limit keeps the most relevant rows alike.
    StokDizini bos;
    EXPECT_EQ(bos.AraVeritabanindan(*b, "FB1", ind, 2), dizin_.Ara(*b, "FB1", ind, 2));
}

} // namespace
} // namespace rvz::sunucu
