// Two servers on one PostgreSQL database, each with its own connection pool as two server
// processes would have: clients add lines and send orders through both at once, and two
// clients send the same dealer's basket through the two servers at the same moment.
// Nothing acknowledged may be lost or doubled.
#include "demo.h"
#include "demo_girisi.h"
#include "depo.h"
#include "gecici_pg.h"
#include "gunluk.h"
#include "is.h"
#include "proxim.h"
#include "sunucu.h"
#include "tcp_baglanti.h"
#include "temel_yontemler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <map>
#include <mutex>
#include <thread>

namespace rvz::sunucu::test {
namespace {

// One server with its own pool on the shared database.
struct PgSunucusu {
    // The order of the members matters: `ortam` refers to `*depo`, so `depo` must be made first,
    // and `sunucu`, declared last, is destroyed while the dispatcher and the store still exist.
    // Port 0 lets the system choose a free port, so two servers can run side by side; tests ask
    // Port() for it.
    explicit PgSunucusu(const std::string& db) : depo(DepoAc(db)), ortam{*depo, {}} {
        TemelYontemleriKaydet(dagitici);
        IsYontemleriniKaydet(dagitici, ortam);
        SunucuAyarlari a;
        a.dinle = "127.0.0.1";
        a.port = 0;
        sunucu = std::make_unique<Sunucu>(a, dagitici);
        sunucu->Baslat();
    }
    std::unique_ptr<Depo> depo;
    IsOrtami ortam;
    Dagitici dagitici;
    std::unique_ptr<Sunucu> sunucu;
};

// The manager's machine of the demo acts for every dealer.
constexpr const char* kMudur = "DEMO-TIP2";

// The manager logs in once on whichever server comes first; the session, kept in the shared
// database, holds on the other server as well.
std::string oturumAnahtari;
std::mutex oturumKilidi;

// `client` holds a pointer to `baglanti`, so the connection is declared first and outlives it.
struct Istemcisi {
    explicit Istemcisi(std::uint16_t port) : baglanti(Ayarlar(port)) {
        baglanti.Ac();
        client = std::make_unique<TServerMethods1Client>(&baglanti);
    }
    // The lock is held during the login as well: when several threads start together, the first
    // logs in and the others wait, then take the stored key instead of logging in again.
    static BaglantiAyarlari Ayarlar(std::uint16_t port) {
        auto a = rvz::test::YerelAyarlar(port, kMudur);
        std::lock_guard l(oturumKilidi); // clients start on several threads at once
        if (oturumAnahtari.empty()) {
            rvz::test::DemoGirisiYap(a);
            oturumAnahtari = a.oturumAnahtari;
        }
        a.oturumAnahtari = oturumAnahtari;
        return a;
    }
    TTcpBaglanti baglanti;
    std::unique_ptr<TServerMethods1Client> client;
    TServerMethods1Client* operator->() { return client.get(); }
};

// Makes a new record for each call, because the client takes ownership of a record argument and
// frees it.
TSonucBilgisi* Oturum(int carino) {
    auto* s = new TSonucBilgisi;
    s->CARINO = carino;
    return s;
}

// The database lives for the whole suite, while the two servers are new for each test. Orders of
// earlier tests stay, so the tests compare counts with a value taken beforehand instead of
// expecting absolute numbers.
class IkiSunucu : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        GunlukSessiz(true);
        db_ = new GeciciPgVeritabani;
        // A key left from an earlier run of the suite belongs to a session in a database already
        // dropped.
        oturumAnahtari.clear();
        DemoDoldur(*DepoAc(db_->Adres()), DemoAyarlari{300});
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    void SetUp() override {
        a_ = std::make_unique<PgSunucusu>(db_->Adres());
        b_ = std::make_unique<PgSunucusu>(db_->Adres());
        auto c = a_->depo->Al();
        c->Calistir("DELETE FROM sepet");
    }
    // Even numbers go to the first server, odd ones to the second.
    std::uint16_t Port(int i) const { return (i % 2 == 0 ? a_ : b_)->sunucu->Port(); }
    // Reads through the first server's pool, but sees the committed work of both servers, since
    // the database is shared.
    std::int64_t Sayi(const std::string& sql, Parametreler p = {}) { return a_->depo->Al()->TekSayi(sql, p); }

    static inline GeciciPgVeritabani* db_ = nullptr;
    std::unique_ptr<PgSunucusu> a_, b_;
};

// Checks a balance: whatever was acknowledged as added must be found again in orders plus baskets,
// by quantity and by amount. Eight clients do 15 rounds of three lines, so 360 adds and at most
// 120 orders.
TEST_F(IkiSunucu, EklenenHerSatirBirKezSipariseGirerYaDaSepetteKalir) {
    constexpr int kIstemci = 8, kTur = 15, kCari = 4;
    const auto oncekiSiparis = Sayi("SELECT COUNT(*) FROM siparisler");
    const auto oncekiAlinan = Sayi("SELECT CAST(SUM(ALINANSIPARIS) AS BIGINT) FROM stoklar");
    // Added quantity and amount (kuruş) per dealer, acknowledged orders per dealer.
    std::mutex kilit;
    std::map<int, double> eklenen;
    std::map<int, std::int64_t> eklenenTutar;
    std::atomic<int> onaylanan{0}, hata{0};
    std::vector<std::thread> isler;
    for (int t = 0; t < kIstemci; ++t)
        isler.emplace_back([&, t] {
            const int cari = 1 + t % kCari; // two clients per dealer, one on each server
            try {
                Istemcisi i(Port(t));
                for (int tur = 0; tur < kTur; ++tur) {
                    for (int s = 0; s < 3; ++s) {
                        // Items stay within 1 to 40 and the three lines of a round are different
                        // items. Clients overlap on purpose: t = 7, tur = 14, s = 2 gives 93 % 40
                        // + 1 = 14, an item other clients add too.
                        const int stok = 1 + (t * 7 + tur * 3 + s) % 40;
                        const double miktar = 1 + (tur + s) % 4;
                        const double fiyat = stok * 1.25;
                        if (i->SepetEkle2(Oturum(cari), cari, stok, "", "", miktar, 20, fiyat, 0, 0, 0, 0, 0,
                                          0) != 1) {
                            ++hata;
                            continue;
                        }
                        std::lock_guard l(kilit);
                        eklenen[cari] += miktar;
                        // Kept in whole kuruş to avoid rounding: two of item 8 at 10.00 count as 2
                        // * 8 * 125 = 2000. The comparison below relies on BIRIMFIYAT being stored
                        // in kuruş as well.
                        eklenenTutar[cari] += static_cast<std::int64_t>(miktar) * stok * 125;
                    }
                    // False is no error here: another client of the same dealer may already have
                    // sent the basket, these lines included.
                    if (i->SiparisKaydet(Oturum(cari), cari, 1, 1, "eşzamanlı", 0, 1))
                        ++onaylanan;
                }
            } catch (const std::exception& e) {
                ++hata;
                // An exception leaving a thread function would end the whole process, so it is
                // turned into a test failure here.
                ADD_FAILURE() << e.what();
            }
        });
    // After the joins no thread writes any more, so the maps are read below without the lock.
    for (auto& i : isler)
        i.join();
    EXPECT_EQ(hata, 0);
    EXPECT_EQ(Sayi("SELECT COUNT(*) FROM siparisler") - oncekiSiparis, onaylanan.load())
        << "every acknowledged order exists once, and no other";
    // A send that finds the basket already taken must not leave an order without lines.
    EXPECT_EQ(Sayi("SELECT COUNT(*) FROM siparisler o WHERE NOT EXISTS "
                   "(SELECT 1 FROM siparis_satirlari l WHERE l.SIPARISNO = o.IDNO)"),
              0);
    for (int cari = 1; cari <= kCari; ++cari) {
        // The note "eşzamanlı" picks out this test's orders from those of the demo data.
        const auto siparisteki =
            Sayi("SELECT CAST(SUM(l.MIKTAR) AS BIGINT) FROM siparis_satirlari l JOIN siparisler o "
                 "ON o.IDNO = l.SIPARISNO WHERE o.CARINO = ? AND o.VERENINNOTU = 'eşzamanlı'",
                 {std::int64_t{cari}});
        // SUM over an empty basket is null, hence the COALESCE to 0.
        const auto sepetteki =
            Sayi("SELECT CAST(COALESCE(SUM(MIKTAR), 0) AS BIGINT) FROM sepet WHERE CARINO = ?",
                 {std::int64_t{cari}});
        EXPECT_EQ(siparisteki + sepetteki, static_cast<std::int64_t>(eklenen[cari]))
            << "dealer " << cari << ": a line lost or ordered twice";
        const auto tutar =
            Sayi("SELECT CAST(SUM(l.MIKTAR * l.BIRIMFIYAT) AS BIGINT) FROM siparis_satirlari l JOIN "
                 "siparisler o "
                 "ON o.IDNO = l.SIPARISNO WHERE o.CARINO = ? AND o.VERENINNOTU = 'eşzamanlı'",
                 {std::int64_t{cari}}) +
            Sayi("SELECT CAST(COALESCE(SUM(MIKTAR * BIRIMFIYAT), 0) AS BIGINT) FROM sepet WHERE CARINO = ?",
                 {std::int64_t{cari}});
        EXPECT_EQ(tutar, eklenenTutar[cari]) << "dealer " << cari;
    }
    EXPECT_EQ(Sayi("SELECT CAST(SUM(ALINANSIPARIS) AS BIGINT) FROM stoklar") - oncekiAlinan,
              Sayi("SELECT CAST(SUM(l.MIKTAR) AS BIGINT) FROM siparis_satirlari l JOIN siparisler o "
                   "ON o.IDNO = l.SIPARISNO WHERE o.VERENINNOTU = 'eşzamanlı'"))
        << "the items' ordered quantities follow the orders";
}

// Repeats the race twelve times, since a single try could pass by lucky timing.
TEST_F(IkiSunucu, AyniSepetIkiSunucudanAyniAndaGidinceTekSiparisOlur) {
    constexpr int cari = 5, kDeneme = 12;
    for (int d = 0; d < kDeneme; ++d) {
        Istemcisi doldur(Port(0));
        for (int stok = 1; stok <= 5; ++stok)
            ASSERT_EQ(doldur->SepetEkle2(Oturum(cari), cari, stok, "", "", 2, 20, 10, 0, 0, 0, 0, 0, 0), 1);
        const auto onceki = Sayi("SELECT COUNT(*) FROM siparisler WHERE CARINO = ?", {std::int64_t{cari}});
        Istemcisi ia(Port(0)), ib(Port(1));
        // Both clients are connected before the latch, and neither thread passes it until the
        // other arrives, so only the two sends race.
        std::latch basla(2);
        // Each thread writes its own element and both are joined before the reading, so no lock is
        // needed.
        bool sonuc[2] = {};
        std::thread ta([&] {
            basla.arrive_and_wait();
            sonuc[0] = ia->SiparisKaydet(Oturum(cari), cari, 1, 1, "", 0, 1);
        });
        std::thread tb([&] {
            basla.arrive_and_wait();
            sonuc[1] = ib->SiparisKaydet(Oturum(cari), cari, 1, 1, "", 0, 1);
        });
        ta.join();
        tb.join();
        // Two equal answers fail either way: both true means a doubled order, both false a lost
        // one.
        EXPECT_NE(sonuc[0], sonuc[1]) << "deneme " << d << ": exactly one of the two sends makes the order";
        EXPECT_EQ(Sayi("SELECT COUNT(*) FROM siparisler WHERE CARINO = ?", {std::int64_t{cari}}) - onceki, 1);
        // The newest order must hold all five lines, so the basket was not split between the two
        // sends.
        EXPECT_EQ(Sayi("SELECT COUNT(*) FROM siparis_satirlari WHERE SIPARISNO = "
                       "(SELECT MAX(IDNO) FROM siparisler WHERE CARINO = ?)",
                       {std::int64_t{cari}}),
                  5);
        EXPECT_EQ(Sayi("SELECT COUNT(*) FROM sepet WHERE CARINO = ?", {std::int64_t{cari}}), 0);
    }
}

} // namespace
} // namespace rvz::sunucu::test
