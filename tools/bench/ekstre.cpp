// The statement of the demo's long-statement dealer (40, about 3,000 movements): the round trip
// as the statement tab makes it, with a new connection, the copy into the dataset and the
// running-balance pass.
#include "olcum.h"

#include "demo.h"
#include "gecmis_hesaplari.h"
#include "gunluk.h"
#include "is.h"
#include "proxim.h"
#include "sqlite_depo.h"
#include "tcp_baglanti.h"
#include "veriseti.h"
#include "verisetiislemleri.h"
#include "yerel_sunucu.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace rvz::bench {
namespace {

int EkstreOlc(const Ayarlar& a) {
    sunucu::GunlukSessiz(true);
    const auto dosya =
        std::filesystem::temp_directory_path() / ("rvz-bench-ekstre-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(dosya);
    {
        sunucu::SqliteDepo depo(dosya.string());
        sunucu::DemoDoldur(depo, {2000});
        sunucu::IsOrtami ortam{depo, {}};
        sunucu::Dagitici dagitici;
        sunucu::IsYontemleriniKaydet(dagitici, ortam);
        YerelSunucu sunucu(dagitici);
        // A representative of every dealer may read dealer 40's statement.
        const auto b = sunucu.Ayarlar(a.makineId == "DEMO-TIP0" ? "DEMO-TIP2" : a.makineId);
        int satir = 0;
        Yuklen(
            "CariEkstreVer(40) gidiş dönüşü, veri setine kopya ve bakiye geçişi, her çağrıda yeni bağlantı",
            1, a.sure, [&] {
                TTcpBaglanti baglanti(b);
                baglanti.Ac();
                TServerMethods1Client istemci(&baglanti);
                TVeriSeti ekstre;
                ekstre.OkuyucudanDoldur(*istemci.CariEkstreVer(40));
                gecmis::BakiyeHesapla(ekstre);
                SayiBicimiVer(ekstre);
                satir = ekstre.RecordCount();
            });
        std::printf("ekstre satırı: %d\n", satir);
    }
    for (auto ek : {"", "-wal", "-shm"})
        std::filesystem::remove(dosya.string() + ek);
    return 0;
}

const Kayit kayit{
    {"ekstre", "uzun ekstre (bayi 40, ~3000 hareket): gidiş dönüş ve bakiye geçişi", EkstreOlc}};

} // namespace
} // namespace rvz::bench
