// The two storage backends side by side on the same demo catalogue and the same calls
// (search, adding a basket line, sending an order), and orders per second with one and with
// two servers on one PostgreSQL database. PostgreSQL is the database given with
// `--arg postgres:...` (an empty one), or a throw-away cluster this case starts and stops.
#include "olcum.h"

#include "bench_sunuculari.h"
#include "demo.h"
#include "depo.h"
#include "gecici_pg.h"
#include "gunluk.h"
#include "is.h"
#include "proxim.h"
#include "tcp_baglanti.h"
#include "temel_yontemler.h"
#include "yerel_sunucu.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

namespace rvz::bench {
namespace {

constexpr int kStok = 20000;
// The demo's manager machine acts for every dealer; each caller takes a dealer of its own.
constexpr const char* kMudur = "DEMO-TIP2";
constexpr int kCariSayisi = 40;

TSonucBilgisi* Oturum(int carino) {
    auto* s = new TSonucBilgisi;
    s->CARINO = carino;
    return s;
}

// The calling thread's dealer, 1 .. kCariSayisi, one per caller.
int BenimCarim() {
    static std::atomic<int> sira{0};
    thread_local const int cari = 1 + sira++ % kCariSayisi;
    return cari;
}

// One order as a client makes it: three lines, then the order, on one connection.
void SiparisVer(const BaglantiAyarlari& b) {
    TTcpBaglanti baglanti(b);
    baglanti.Ac();
    TServerMethods1Client c(&baglanti);
    const int cari = BenimCarim();
    // Each dealer goes through the catalogue from a place of its own: dealers mostly order
    // different items, and callers that walked the same items in step would queue on their rows.
    thread_local int stok = cari * (kStok / kCariSayisi);
    for (int i = 0; i < 3; ++i)
        c.SepetEkle2(Oturum(cari), cari, 1 + (stok++ * 7919) % kStok, "", "", 2, 20, 12.5, 0, 0, 0, 0, 0, 0);
    if (!c.SiparisKaydet(Oturum(cari), cari, 1, 1, "", 0, 1))
        throw std::runtime_error("sipariş kaydedilmedi");
}

void Olc(const std::string& ad, const std::string& db, const Ayarlar& a) {
    std::printf("\n== %s: %d stokluk demo yazılıyor...\n", ad.c_str(), kStok);
    std::fflush(stdout);
    BenchSunucusu s(db);
    sunucu::DemoDoldur(*s.depo, {kStok});
    const auto b = s.yerel->Ayarlar(kMudur);
    Yuklen(ad + ": StokAraGetir \"FİLTRE\" (her çağrıda yeni bağlantı)", a.cagiranlar, a.sure, [&] {
        TTcpBaglanti baglanti(b);
        baglanti.Ac();
        TServerMethods1Client c(&baglanti);
        c.StokAraGetir("FİLTRE", Oturum(BenimCarim()));
    });
    Yuklen(ad + ": SepetEkle2 (her çağrıda yeni bağlantı)", a.cagiranlar, a.sure, [&] {
        TTcpBaglanti baglanti(b);
        baglanti.Ac();
        TServerMethods1Client c(&baglanti);
        thread_local int stok = 0;
        const int cari = BenimCarim();
        c.SepetEkle2(Oturum(cari), cari, 1 + (stok++ * 104729) % kStok, "", "", 1, 20, 9.75, 0, 0, 0, 0, 0,
                     0);
    });
    s.depo->Al()->Calistir("DELETE FROM sepet");
    Yuklen(ad + ": sipariş (3 × SepetEkle2 + SiparisKaydet, bir bağlantıda)", a.cagiranlar, a.sure,
           [&] { SiparisVer(b); });
}

int DepoKarsilastir(const Ayarlar& a) {
    sunucu::GunlukSessiz(true);
    const auto dosya =
        std::filesystem::temp_directory_path() / ("rvz-bench-depo-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(dosya);
    Olc("SQLite", dosya.string(), a);
    for (auto ek : {"", "-wal", "-shm"})
        std::filesystem::remove(dosya.string() + ek);
    BenchKumesi kume(a);
    Olc("PostgreSQL", kume.YeniVeritabani(), a);
    return 0;
}

int SiparisHizi(const Ayarlar& a) {
    sunucu::GunlukSessiz(true);
    BenchKumesi kume(a);
    // Given before the first connection, so that every backend the servers open inherits it.
    const bool ayri = kume.VeritabaninaCekirdekVer();
    std::printf("veritabanı: %s\n", ayri ? "ilk çekirdek yalnızca onun, sunucular ve çağıranlar ötekilerde"
                                         : "çekirdekler paylaşılıyor");
    const auto db = kume.YeniVeritabani();
    BenchSunucusu bir(db);
    std::printf("%d stokluk demo yazılıyor...\n", kStok);
    sunucu::DemoDoldur(*bir.depo, {kStok});
    BenchSunucusu iki(db);
    const auto b1 = bir.yerel->Ayarlar(kMudur), b2 = iki.yerel->Ayarlar(kMudur);
    struct Sonuc {
        double hiz, cpuMs;
    };
    // Sampled every 10 ms on a connection of its own while the load runs: how many of the
    // database's connections wait for a lock another transaction holds.
    auto ornekleyici = sunucu::DepoAc(db);
    const auto olc = [&](const std::string& baslik, const std::function<void()>& is) {
        std::atomic<bool> bitti{false};
        long ornek = 0, bekleyen = 0;
        std::thread kilitler([&] {
            auto b = ornekleyici->Al();
            while (!bitti) {
                bekleyen +=
                    b->TekSayi("SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'");
                ++ornek;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        const double cpu0 = kume.VeritabaniCpuSaniyesi();
        const auto t0 = std::chrono::steady_clock::now();
        const auto n = Yuklen(baslik, a.cagiranlar, a.sure, is);
        bitti = true;
        kilitler.join();
        std::printf("  kilit bekleyen veritabanı bağlantısı, ortalama: %.2f\n",
                    ornek ? static_cast<double>(bekleyen) / static_cast<double>(ornek) : 0.0);
        const double sn = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const double cpu = kume.VeritabaniCpuSaniyesi() - cpu0;
        const Sonuc s{static_cast<double>(n) / sn,
                      cpu0 < 0 || n == 0 ? -1 : cpu * 1000 / static_cast<double>(n)};
        if (s.cpuMs >= 0)
            std::printf("  veritabanının CPU'su sipariş başına: %.2f ms\n", s.cpuMs);
        return s;
    };
    const auto tek =
        olc("PostgreSQL, bir sunucu: sipariş/saniye (3 satır + SiparisKaydet)", [&] { SiparisVer(b1); });
    // Callers alternate between the two servers, as a balancer would spread them.
    const auto cift = olc("PostgreSQL, iki sunucu aynı veritabanında: sipariş/saniye", [&] {
        thread_local const bool ilki = BenimCarim() % 2 == 0;
        SiparisVer(ilki ? b1 : b2);
    });
    std::printf("\niki sunucu / bir sunucu: %.2f × (hedef ≥ 1.3 ×, veritabanına bir çekirdek verildiğinde)\n",
                cift.hiz / tek.hiz);
    return 0;
}

const Kayit kayit1{
    {"depo-karsilastir",
     "SQLite ve PostgreSQL: arama, sepete ekleme, sipariş (--arg postgres:... ya da geçici küme)",
     DepoKarsilastir}};
const Kayit kayit2{{"siparis-hizi", "PostgreSQL'de bir ve iki sunucuyla sipariş/saniye", SiparisHizi}};

} // namespace
} // namespace rvz::bench
