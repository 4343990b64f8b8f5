// Rules that need no server: money rounding, discount text, the search key, transactions.
#include "arama.h"
#include "ortak_sorgular.h"
#include "para.h"
#include "sqlite_depo.h"

#include <SQLiteCpp/Database.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>

namespace rvz::sunucu {
namespace {

// 1.005 and 2.675 have no exact double and are stored just below the half, yet must round up as
// written. 0.125 is exact and tests the half itself, with both signs.
TEST(Para, YuvarlamaYarimlariSifirdanUzaklastirir) {
    const std::pair<double, double> durumlar[] = {
        {0.125, 0.13}, {-0.125, -0.13},          {1.005, 1.01}, {2.675, 2.68}, {1.004, 1.0},
        {0, 0},        {1234567.891, 1234567.89}};
    for (auto [girdi, beklenen] : durumlar)
        EXPECT_DOUBLE_EQ(Yuvarla(girdi), beklenen) << girdi;
}

TEST(Para, ArdisikIndirimlerVeYazisi) {
    const Indirimler ind{45, 10, 5, 0};
    // The discounts apply one after another: 100000 less 45% is 55000, less 10% is 49500, less 5%
    // is 47025. Added up to 60% they would leave 40000.
    EXPECT_EQ(NetFiyat(100000, ind), 47025);
    // Rounded after each discount: 1,00 - %12,5 = 0,875 -> 0,88 (not 0,875 carried on), then 0,77.
    EXPECT_EQ(NetFiyat(100, {12.5, 12.5, 0, 0}), 76);
    // 125 with 18% is 147.5, so the half goes up here too.
    EXPECT_EQ(KdvDahil(125, 18), 148);
    // Zero rates leave no trace in the text, and four zeros give an empty one.
    EXPECT_EQ(IndirimYazisi(ind), "45+10+5");
    EXPECT_EQ(IndirimYazisi({12.5, 0, 0, 0}), "12.5");
    EXPECT_EQ(IndirimYazisi({}), "");
    // The unit price falls to 9000 first, so three units make 27000; the 20% tax is taken from
    // that net amount, not from 30000.
    auto t = SatirHesapla(3, 10000, {10, 0, 0, 0}, 20);
    EXPECT_EQ(t.tutar, 30000);
    EXPECT_EQ(t.netTutar, 27000);
    EXPECT_EQ(t.indirimTutar, 3000);
    EXPECT_EQ(t.vergi, 5400);
}

// n / payda in whole kuruş, halves away from zero (n >= 0), in integers only.
std::int64_t Yuvarlanmis(std::int64_t n, std::int64_t payda) {
    // Adding half the divisor before a truncating division rounds halves up; doubling both sides
    // keeps that half whole for an odd divisor. 125 / 10 becomes 260 / 20 = 13, and 124 / 10
    // becomes 258 / 20 = 12.
    return (2 * n + payda) / (2 * payda);
}

// Line amounts of random lines against the written-out rule: each discount step, the
// quantity products and the VAT rounded once each, in integers.
TEST(Para, RastgeleSatirlarBasvuruylaAyni) {
    // The fixed seed gives the same lines on each run, so a failure can be repeated.
    std::mt19937_64 zar(42);
    // Yields 0 to n - 1. The plain remainder, unlike the standard distributions, gives the same
    // numbers with any standard library.
    auto sec = [&](std::int64_t n) {
        return static_cast<std::int64_t>(zar() % static_cast<std::uint64_t>(n));
    };
    const std::int64_t kdvler[] = {1, 8, 10, 18, 20};
    for (int i = 0; i < 100'000; ++i) {
        // With prices up to 100,000,000, quantities up to 10,000 and a rate of at most 20, the
        // largest product below is 2 * 10^13, far inside 64 bits even when doubled.
        const Kurus fiyat = sec(100'000'000) + 1;
        const std::int64_t miktar = sec(10'000) + 1; // whole units
        // About one in four is zero, so lines with gaps between their discounts occur too; the
        // others reach 50.00%.
        std::int64_t oranlar[4];                     // hundredths of a percent
        for (auto& o : oranlar)
            o = sec(4) == 0 ? 0 : sec(5001);
        const std::int64_t kdv = kdvler[sec(5)];
        Kurus net = fiyat;
        // What is rounded is the discount, not the remaining price: 100 at 12.5% loses 12.5,
        // rounded to 13, and leaves 87; a second 12.5% loses 10.875, rounded to 11, and leaves 76.
        for (auto o : oranlar)
            net -= Yuvarlanmis(net * o, 10000);
        const auto h =
            SatirHesapla(static_cast<double>(miktar), fiyat,
                         {oranlar[0] / 100.0, oranlar[1] / 100.0, oranlar[2] / 100.0, oranlar[3] / 100.0},
                         static_cast<double>(kdv));
        // ASSERT ends the test at the first differing line instead of reporting thousands of them.
        ASSERT_EQ(h.netBirim, net) << fiyat;
        ASSERT_EQ(h.tutar, fiyat * miktar);
        ASSERT_EQ(h.netTutar, net * miktar);
        ASSERT_EQ(h.indirimTutar, (fiyat - net) * miktar);
        // Tax is rounded once for the whole line: 3 units at net 3 with 18% give 1.62, so 2, while
        // rounding per unit would give 3 times 1.
        ASSERT_EQ(h.vergi, Yuvarlanmis(net * miktar * kdv, 100));
    }
}

// Only letters and digits remain, in upper case, with Turkish letters turned into their plain
// ASCII ones. The last case is the first byte of a two-byte UTF-8 letter with nothing after it,
// which must add nothing to the key.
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

// Gives each test a newly created database file. The process number in its name keeps test
// processes running at the same time apart.
class Depolama : public ::testing::Test {
protected:
    void SetUp() override {
        dosya_ = std::filesystem::temp_directory_path() / ("rvz-depo-" + std::to_string(::getpid()) + ".db");
        std::filesystem::remove(dosya_);
        depo_ = std::make_unique<SqliteDepo>(dosya_.string());
    }
    void TearDown() override {
        // The depot goes first so that the database is no longer held by it when the files are
        // deleted. SQLite may leave the -wal and -shm files beside the main one; removing a
        // missing file is no error.
        depo_.reset();
        for (auto ek : {"", "-wal", "-shm"})
            std::filesystem::remove(dosya_.string() + ek);
    }
    // Takes its own connection with Al(), after the calling test's block has ended, so it sees
    // what remained of that block's transaction.
    std::int64_t SaticiSayisi() { return depo_->Al()->TekSayi("SELECT COUNT(*) FROM saticilar"); }
    std::filesystem::path dosya_;
    std::unique_ptr<SqliteDepo> depo_;
};

// Three ways out of a transaction: the scope ends without Onayla, an exception leaves it, and
// Onayla is called. Only the last may leave a row.
TEST_F(Depolama, SemaGuncelVeOnaylanmayanIslemGeriAlinir) {
    EXPECT_EQ(depo_->SemaSurumu(), static_cast<int>(SemaAdimlari().size()));
    {
        auto b = depo_->Al();
        // Declared after b and so destroyed before it, which lets the rollback run while the
        // connection is still held.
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
        // The text is bound as a parameter, so it is stored as a plain name; the count below also
        // shows that the table still exists.
        b->Calistir("INSERT INTO saticilar (ADI) VALUES (?)", {"'); DROP TABLE saticilar; --"});
        islem.Onayla();
    }
    EXPECT_EQ(SaticiSayisi(), 1);
}

// The dealer lists write after the balance the side it stands on, as the statement writes it.
TEST_F(Depolama, CariListesiBakiyeninYonunuYazar) {
    // Amounts in whole kuruş, as the statement stores them.
    struct Durum {
        const char* kod;
        std::int64_t borc, alacak;
        const char* yon;
    };
    // The larger side decides: 10000 against 25050 gives A. A balance of zero gives one space, not
    // an empty text.
    const Durum durumlar[] = {{"120.1", 5103162, 0, "B"},
                              {"120.2", 10000, 25050, "A"},
                              {"120.3", 8000, 8000, " "},
                              {"120.5", 0, 0, " "}}; // no movements at all
    auto b = depo_->Al();
    for (const auto& d : durumlar) {
        b->Calistir("INSERT INTO cariler (CARIKOD, CARIADI) VALUES (?, ?)", {d.kod, d.kod});
        const auto carino = b->SonEklenenNo();
        // Each side above zero becomes a movement of its own, so 120.2 gets two rows and the
        // balance has to be summed; 120.5 gets none and must still be listed.
        for (const auto& [borc, alacak] :
             {std::pair{d.borc, std::int64_t{0}}, std::pair{std::int64_t{0}, d.alacak}})
            if (borc > 0 || alacak > 0)
                b->Calistir("INSERT INTO cari_hareketler (CARINO, TARIH, TURADI, EVRAK, BORC, ALACAK) "
                            "VALUES (?, 0, 'Fatura', 'E1', ?, ?)",
                            {carino, borc, alacak});
    }
    // Ordering by CARINO returns the dealers as inserted, which lets row i be compared with
    // durumlar[i].
    const auto t = CariTablosu(*b, "ORDER BY c.CARINO", {});
    const int yon = t.SutunNo("DURUM");
    // Must stop the test here, since a negative number cast to size_t would index far outside the
    // columns.
    ASSERT_GE(yon, 0);
    EXPECT_EQ(t.sutunlar[static_cast<std::size_t>(yon)].tur, SutunTuru::WideText);
    ASSERT_EQ(t.satirlar.size(), std::size(durumlar));
    for (std::size_t i = 0; i < t.satirlar.size(); ++i)
        EXPECT_EQ(std::get<std::string>(t.satirlar[i][static_cast<std::size_t>(yon)]), durumlar[i].yon)
            << durumlar[i].kod;
}

// Opening a file that already has the newest schema must leave its version alone.
TEST_F(Depolama, YenidenAcmakSemayiKorur) {
    depo_.reset();
    depo_ = std::make_unique<SqliteDepo>(dosya_.string());
    EXPECT_EQ(depo_->SemaSurumu(), static_cast<int>(SemaAdimlari().size()));
}

// A database of the first schema version, with money as lira in REAL columns, is moved to
// whole kuruş: values kept, sums exact, links and indexes as before.
TEST_F(Depolama, EskiVeritabaniKurusaTasinir) {
    // The file made by SetUp already has the newest schema, so it is closed and deleted to make
    // room for an old one.
    depo_.reset();
    std::filesystem::remove(dosya_);
    {
        // Written through SQLiteCpp directly, because opening the file with SqliteDepo would bring
        // it to the newest schema. The block closes this connection before the depot opens the
        // file.
        SQLite::Database db(dosya_.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(std::string(SemaAdimlari().at(0).sqlite));
        db.exec("PRAGMA user_version=1");
        // Amounts chosen because doubles miss them: 0.29 * 100 comes out just below 29, so cutting
        // off the fraction would give 28, and 0.1 + 0.2 - 0.3 is not zero.
        db.exec("INSERT INTO saticilar (SATICINO, ADI) VALUES (1, 'S');"
                "INSERT INTO cariler (CARINO, CARIKOD, CARIADI, SATICINO) VALUES (1, 'K', 'C', 1);"
                "INSERT INTO stoklar (STOKNO, KOD, ADI, LISTEFIYAT, KAMPFIYAT) VALUES (1, 'A', 'A', 0.29, 0),"
                " (2, 'B', 'B', 1234567.89, 19.99);"
                "INSERT INTO stok_arama (rowid, ANAHTAR) VALUES (1, 'AAAA'), (2, 'BBBB');"
                "INSERT INTO sepet (CARINO, STOKNO, MIKTAR, BIRIMFIYAT, KDV, TARIH) VALUES (1, 2, 1, 19.99, "
                "20, 1);"
                "INSERT INTO siparisler (IDNO, CARINO, TARIH) VALUES (1, 1, 1);"
                "INSERT INTO siparis_satirlari (SIPARISNO, STOKNO, MIKTAR, BIRIMFIYAT, ILKFIYAT, KDV, TARIH)"
                " VALUES (1, 1, 3, 0.29, 0.57, 20, 1);"
                "INSERT INTO cari_hareketler (IDNO, CARINO, TARIH, TURADI, EVRAK, BORC, ALACAK) VALUES"
                " (1, 1, 1, 'Satış Faturası', 'F', 0.1, 0), (2, 1, 1, 'Satış Faturası', 'G', 0.2, 0),"
                " (3, 1, 1, 'Tahsilat', 'T', 0, 0.3);"
                "INSERT INTO fatura_satirlari (FATURA, STOKNO, MIKTAR, BIRIMFIYAT, KDV) VALUES (1, 1, 1, "
                "0.08, 20);"
                "INSERT INTO sanalpos (HAREKET, KARTNO, ONAYKODU) VALUES (3, 'K', 'O');");
    }
    depo_ = std::make_unique<SqliteDepo>(dosya_.string());
    EXPECT_EQ(depo_->SemaSurumu(), static_cast<int>(SemaAdimlari().size()));
    auto b = depo_->Al();
    struct Durum {
        const char* sql;
        std::int64_t beklenen;
    };
    // 29057 checks two columns at once, 29 * 1000 + 57. The typeof query counts storage types
    // other than integer, since SQLite may keep a REAL value whatever the column declares. The
    // index names are checked because dropping a table drops its indexes too.
    const Durum durumlar[] = {
        {"SELECT LISTEFIYAT FROM stoklar WHERE STOKNO = 1", 29},
        {"SELECT LISTEFIYAT FROM stoklar WHERE STOKNO = 2", 123456789},
        {"SELECT KAMPFIYAT FROM stoklar WHERE STOKNO = 2", 1999},
        {"SELECT BIRIMFIYAT FROM sepet", 1999},
        {"SELECT BIRIMFIYAT * 1000 + ILKFIYAT FROM siparis_satirlari", 29057},
        {"SELECT BIRIMFIYAT FROM fatura_satirlari", 8},
        {"SELECT SUM(BORC) - SUM(ALACAK) FROM cari_hareketler", 0},
        {"SELECT COUNT(*) FROM (SELECT typeof(LISTEFIYAT) t FROM stoklar UNION SELECT typeof(BIRIMFIYAT) "
         "FROM "
         "sepet UNION SELECT typeof(BORC) FROM cari_hareketler UNION SELECT typeof(ILKFIYAT) FROM "
         "siparis_satirlari UNION SELECT typeof(BIRIMFIYAT) FROM fatura_satirlari) WHERE t <> 'integer'",
         0},
        {"SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN ('stoklar_yeni', "
         "'stoklar_kampanya', 'stoklar_kod', 'sepet_cari', 'siparis_satirlari_siparis', "
         "'siparis_satirlari_stok', 'cari_hareketler_cari', 'fatura_satirlari_fatura')",
         8},
        {"SELECT COUNT(*) FROM sqlite_master WHERE name LIKE '%_kurus'", 0},
        {"SELECT COUNT(*) FROM stok_arama WHERE stok_arama MATCH 'BBB'", 1},
        {"PRAGMA foreign_keys", 1},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(b->TekSayi(d.sql), d.beklenen) << d.sql;
    // The foreign_keys setting guards only new writes, so rows already moved need this check,
    // which returns a row for each broken link.
    EXPECT_TRUE(b->Sorgula("PRAGMA foreign_key_check").Bos());
    // Links still hold: a basket line of an unknown item is refused.
    EXPECT_ANY_THROW(b->Calistir("INSERT INTO sepet (CARINO, STOKNO, MIKTAR, BIRIMFIYAT, KDV, TARIH) "
                                 "VALUES (1, 99, 1, 100, 20, 1)"));
}

} // namespace
} // namespace rvz::sunucu
