// Quick order on a 100,000-item demo catalogue: a pasted list of 500 part numbers (codes, OEM
// numbers and barcodes) resolved in one call, and its 500 lines put into the basket in one call;
// beside them, as the anchor, the same 500 numbers searched one StokAraGetir at a time.
#include "olcum.h"

#include "bench_sunuculari.h"
#include "gunluk.h"
#include "proxim.h"
#include "tcp_baglanti.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>

namespace rvz::bench {
namespace {

using Saat = std::chrono::steady_clock;

double Ms(Saat::time_point bas) {
    return std::chrono::duration<double, std::milli>(Saat::now() - bas).count();
}

// Each call below gets a newly allocated record; none is reused from one call to the next.
TSonucBilgisi* Bilgi() {
    auto* b = new TSonucBilgisi;
    b->CARINO = 1;
    return b;
}

int HizliSiparisOlc(const Ayarlar& a) {
    sunucu::GunlukSessiz(true);
    // The process id in the name keeps benches running side by side off each other's database; the
    // remove below clears a file left under the same id.
    const auto dosya =
        std::filesystem::temp_directory_path() / ("rvz-bench-hizli-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(dosya);
    {
        BenchSunucusu s(dosya.string());
        std::printf("100.000 stokluk demo veritabanı hazırlanıyor...\n");
        sunucu::DemoDoldur(*s.depo, {100000});
        // 500 lines as a workshop pastes them: codes, OEM numbers without their dashes, barcodes.
        std::vector<std::string> numaralar;
        std::string liste;
        {
            auto b = s.depo->Al();
            // With stock numbers 1 to 100,000 there are 502 multiples of 199, so the limit still
            // finds 500 rows, spread over almost the whole catalogue.
            const auto r = b->Sorgula("SELECT KOD, OEM1, BARKOD FROM stoklar WHERE STOKNO % 199 = 0 ORDER BY "
                                      "STOKNO LIMIT 500");
            for (std::size_t i = 0; i < r.satirlar.size(); ++i) {
                // Of every ten rows the first gives its OEM1, the second its BARKOD and the other
                // eight their KOD: 50, 50 and 400 in 500 rows. The dashes are then taken out of
                // all three kinds.
                auto numara = sunucu::Metin(r.satirlar[i][i % 10 == 0 ? 1 : i % 10 == 1 ? 2 : 0]);
                std::erase(numara, '-');
                numaralar.push_back(numara);
                // A line is number, tab, quantity. Quantities run from 1 to 5 and start again, so
                // the seventh row (i = 6) asks for 2.
                liste += numara + "\t" + std::to_string(1 + i % 5) + "\n";
            }
        }
        auto ayarlar = s.yerel->Ayarlar("DEMO-TIP0");
        TTcpBaglanti baglanti(ayarlar);
        baglanti.Ac();
        TServerMethods1Client c(&baglanti);
        c.HizliSiparisCoz(Bilgi(), liste); // the catalogue's copy in memory is made here

        Gecikmeler coz;
        std::vector<std::int64_t> stoknolar;
        const auto bitis = Saat::now() + a.sure;
        // At least five samples are taken even when the time is already up: with --seconds 0 the
        // loop makes exactly five calls.
        while (Saat::now() < bitis || coz.Sayi() < 5) {
            const auto t0 = Saat::now();
            const auto t = c.HizliSiparisCoz(Bilgi(), liste);
            coz.Ekle(static_cast<std::int64_t>(Ms(t0) * 1000));
            // Filled after the sample is recorded, so it costs the timing nothing. A row counts
            // only with ADAY 0 and an integer STOK_STOKNO; a row without that integer is skipped.
            if (stoknolar.empty()) {
                const int aday = t->SutunNo("ADAY"), no = t->SutunNo("STOK_STOKNO");
                for (const auto& r : t->satirlar)
                    if (std::get<std::int64_t>(r[static_cast<std::size_t>(aday)]) == 0 &&
                        std::holds_alternative<std::int64_t>(r[static_cast<std::size_t>(no)]))
                        stoknolar.push_back(std::get<std::int64_t>(r[static_cast<std::size_t>(no)]));
            }
        }
        auto satirlar = nlohmann::json::array();
        // The quantity follows the position among the found stocks, not the pasted line, so the
        // two differ after a line that found nothing.
        for (std::size_t i = 0; i < stoknolar.size(); ++i)
            satirlar.push_back({{"STOKNO", stoknolar[i]}, {"MIKTAR", 1 + i % 5}});
        Gecikmeler ekle;
        // The basket is emptied before the clock starts, so each turn adds to an empty one.
        // Turning the lines into JSON text falls inside the timed span.
        for (int tur = 0; tur < 10; ++tur) {
            c.SepetHepsiniSil(Bilgi());
            const auto t0 = Saat::now();
            c.SepeteTopluEkle(Bilgi(), 1, satirlar.dump());
            ekle.Ekle(static_cast<std::int64_t>(Ms(t0) * 1000));
        }
        c.SepetHepsiniSil(Bilgi());

        // A single pass, and the figure printed is the total for all the numbers, not a median per
        // call.
        const auto t0 = Saat::now();
        for (const auto& n : numaralar)
            c.StokAraGetir(n, Bilgi());
        const double tekTek = Ms(t0);

        std::printf("%zu satırlık liste (%zu stok bulundu):\n", numaralar.size(), stoknolar.size());
        std::printf("  HizliSiparisCoz, tek çağrı:        medyan %.1f ms (hedef ≤ 50 ms)\n",
                    coz.Yuzdelik(50));
        std::printf("  SepeteTopluEkle, tek çağrı:        medyan %.1f ms (hedef ≤ 200 ms)\n",
                    ekle.Yuzdelik(50));
        std::printf("  çapa: aynı numaralar tek tek StokAraGetir ile (aynı bağlantıda %zu çağrı): %.1f ms\n",
                    numaralar.size(), tekTek);
    }
    // The server's block has ended by now, so its database is no longer in use; SQLite's
    // write-ahead log and shared-memory files go with it.
    for (auto ek : {"", "-wal", "-shm"})
        std::filesystem::remove(dosya.string() + ek);
    return 0;
}

const Kayit kayit{{"hizli-siparis",
                   "hızlı sipariş: 100.000 stokta 500 satırlık listenin tek çağrıda çözülmesi ve sepete "
                   "eklenmesi, tek tek 500 StokAraGetir çapasının yanında",
                   HizliSiparisOlc}};

} // namespace
} // namespace rvz::bench
