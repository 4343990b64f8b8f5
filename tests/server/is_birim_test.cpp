// Rules that need no server: money rounding, discount text, the search key, transactions.
#include "arama.h"
#include "ortak_sorgular.h"
#include "para.h"
#include "sqlite_depo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace rvz::sunucu {
namespace {

TEST(Para, YuvarlamaYarimlariSifirdanUzaklastirir) {
    const std::pair<double, double> durumlar[] = {
        {0.125, 0.13}, {-0.125, -0.13},          {1.005, 1.01}, {2.675, 2.68}, {1.004, 1.0},
        {0, 0},        {1234567.891, 1234567.89}};
    for (auto [girdi, beklenen] : durumlar)
        EXPECT_DOUBLE_EQ(Yuvarla(girdi), beklenen) << girdi;
}

TEST(Para, ArdisikIndirimlerVeYazisi) {
    const Indirimler ind{45, 10, 5, 0};
    EXPECT_DOUBLE_EQ(NetFiyat(1000, ind), 470.25);
    EXPECT_EQ(IndirimYazisi(ind), "45+10+5");
    EXPECT_EQ(IndirimYazisi({12.5, 0, 0, 0}), "12.5");
    EXPECT_EQ(IndirimYazisi({}), "");
    auto t = SatirHesapla(3, 100, {10, 0, 0, 0}, 20);
    EXPECT_DOUBLE_EQ(t.tutar, 300);
    EXPECT_DOUBLE_EQ(t.netTutar, 270);
    EXPECT_DOUBLE_EQ(t.indirimTutar, 30);
    EXPECT_DOUBLE_EQ(t.vergi, 54);
}

TEST(Arama, AnahtarHarfVeAyraclardanBagimsiz) {
    const std::pair<const char*, const char*> durumlar[] = {{"Fren Balatası Ön", "FRENBALATASION"},
                                                            {"04465-0K 090", "044650K090"},
                                                            {"34.11.6.761.280", "34116761280"},
                                                            {"yağ filtresi", "YAGFILTRESI"},
                                                            {"ÇİŞĞÜÖ çişğüö", "CISGUOCISGUO"},
                                                            {"'; DROP --", "DROP"},
                                                            {"\xC3", ""}};
    for (auto [girdi, beklenen] : durumlar)
        EXPECT_EQ(AramaAnahtari(girdi), beklenen) << girdi;
}

class Depolama : public ::testing::Test {
protected:
    void SetUp() override {
        dosya_ = std::filesystem::temp_directory_path() / ("rvz-depo-" + std::to_string(::getpid()) + ".db");
        std::filesystem::remove(dosya_);
        depo_ = std::make_unique<SqliteDepo>(dosya_.string());
    }
    void TearDown() override {
        depo_.reset();
        for (auto ek : {"", "-wal", "-shm"})
            std::filesystem::remove(dosya_.string() + ek);
    }
    std::int64_t SaticiSayisi() { return depo_->Al()->TekSayi("SELECT COUNT(*) FROM saticilar"); }
    std::filesystem::path dosya_;
    std::unique_ptr<SqliteDepo> depo_;
};

TEST_F(Depolama, SemaGuncelVeOnaylanmayanIslemGeriAlinir) {
    EXPECT_EQ(depo_->SemaSurumu(), static_cast<int>(SemaAdimlari().size()));
    {
        auto b = depo_->Al();
        Islem islem(*b);
        b->Calistir("INSERT INTO saticilar (ADI) VALUES (?)", {"KAPSAM SONU"});
    }
    EXPECT_EQ(SaticiSayisi(), 0);
    try {
        auto b = depo_->Al();
        Islem islem(*b);
        b->Calistir("INSERT INTO saticilar (ADI) VALUES (?)", {"ISTISNA"});
        throw std::runtime_error("yarıda");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(SaticiSayisi(), 0);
    {
        auto b = depo_->Al();
        Islem islem(*b);
        b->Calistir("INSERT INTO saticilar (ADI) VALUES (?)", {"'); DROP TABLE saticilar; --"});
        islem.Onayla();
    }
    EXPECT_EQ(SaticiSayisi(), 1);
}

// The dealer lists write after the balance the side it stands on, as the statement writes it.
TEST_F(Depolama, CariListesiBakiyeninYonunuYazar) {
    struct Durum {
        const char* kod;
        double borc, alacak;
        const char* yon;
    };
    const Durum durumlar[] = {{"120.1", 51031.62, 0, "B"},
                              {"120.2", 100, 250.5, "A"},
                              {"120.3", 80, 80, " "},
                              {"120.4", 80.004, 80, " "}, // rounds to a zero balance
                              {"120.5", 0, 0, " "}};      // no movements at all
    auto b = depo_->Al();
    for (const auto& d : durumlar) {
        b->Calistir("INSERT INTO cariler (CARIKOD, CARIADI) VALUES (?, ?)", {d.kod, d.kod});
        const auto carino = b->SonEklenenNo();
        for (const auto& [borc, alacak] : {std::pair{d.borc, 0.0}, std::pair{0.0, d.alacak}})
            if (borc > 0 || alacak > 0)
                b->Calistir("INSERT INTO cari_hareketler (CARINO, TARIH, TURADI, EVRAK, BORC, ALACAK) "
                            "VALUES (?, 0, 'Fatura', 'E1', ?, ?)",
                            {carino, borc, alacak});
    }
    const auto t = CariTablosu(*b, "ORDER BY c.CARINO", {});
    const int yon = t.SutunNo("DURUM");
    ASSERT_GE(yon, 0);
    EXPECT_EQ(t.sutunlar[static_cast<std::size_t>(yon)].tur, SutunTuru::WideText);
    ASSERT_EQ(t.satirlar.size(), std::size(durumlar));
    for (std::size_t i = 0; i < t.satirlar.size(); ++i)
        EXPECT_EQ(std::get<std::string>(t.satirlar[i][static_cast<std::size_t>(yon)]), durumlar[i].yon)
            << durumlar[i].kod;
}

TEST_F(Depolama, YenidenAcmakSemayiKorur) {
    depo_.reset();
    depo_ = std::make_unique<SqliteDepo>(dosya_.string());
    EXPECT_EQ(depo_->SemaSurumu(), static_cast<int>(SemaAdimlari().size()));
}

} // namespace
} // namespace rvz::sunucu
