// A national distributor's catalogue: a million demo items (--arg N for another size). The time
// from opening the database to the first search answered, the memory of the search's copy beside
// the folded keys and rows it holds, the server-side search beside a bare memmem over the folded
// keys (the anchor, measured in the same run), and an import of 10,000 changed items until the
// next search has them.
#include "olcum.h"

#include "aktarim.h"
#include "arama.h"
#include "demo.h"
#include "gunluk.h"
#include "is.h"
#include "kayit.h"
#include "proxim.h"
#include "sqlite_depo.h"
#include "stok_dizini.h"
#include "yerel_sunucu.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

namespace rvz::bench {
namespace {

using Saat = std::chrono::steady_clock;

double Ms(Saat::time_point t0) {
    return std::chrono::duration<double, std::milli>(Saat::now() - t0).count();
}

// The folded keys of every item, one line each: the anchor scans them with memmem for the whole
// folded term, the least any search over the keys themselves must do.
struct Anahtarlar {
    std::string tampon;
    std::size_t Say(std::string_view butun) const {
        std::size_t n = 0;
        for (const char *p = tampon.data(), *son = p + tampon.size();;) {
            const auto* bulunan = static_cast<const char*>(
                ::memmem(p, static_cast<std::size_t>(son - p), butun.data(), butun.size()));
            if (!bulunan)
                return n;
            ++n;
            p = bulunan + butun.size();
        }
    }
};

int StokMilyonOlc(const Ayarlar& a) {
    sunucu::GunlukSessiz(true);
    const int adet = a.ekler.empty() ? 1000000 : std::stoi(a.ekler[0]);
    const auto dosya =
        std::filesystem::temp_directory_path() / ("rvz-milyon-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(dosya);
    const std::string terim = "YAĞ FİLTRESİ";
    {
        sunucu::SqliteDepo depo(dosya.string());
        std::printf("%d stokluk demo veritabanı hazırlanıyor...\n", adet);
        const auto t0 = Saat::now();
        sunucu::DemoDoldur(depo, {adet});
        std::printf("demo verisi: %.1f s, dosya %.0f MB\n", Ms(t0) / 1000,
                    static_cast<double>(std::filesystem::file_size(dosya)) / 1e6);
    }

    // As a server that starts on the database: open it, and the first search waits for the copy.
    sunucu::SqliteDepo depo(dosya.string());
    sunucu::IsOrtami ortam{depo, {}};
    sunucu::Dagitici dagitici;
    sunucu::IsYontemleriniKaydet(dagitici, ortam);
    YerelSunucu yerel(dagitici);
    const auto b = yerel.Ayarlar(a.makineId);
    const sunucu::CagriBaglami baglam{a.makineId, "127.0.0.1", b.oturumAnahtari, {}};
    TSonucBilgisi bilgi;
    bilgi.CARINO = 1;
    const Cagri cagri{"TServerMethods1.StokAraGetir",
                      {Deger::String(terim), Deger::Kayit(KayitJsonMetni(bilgi)), Deger::Bos()}};
    // As the server does: the copy is read on a thread of its own while calls are served.
    const auto ilk = Saat::now();
    std::jthread hazirlik([&] { ortam.stokDizini->Hazirla(*depo.Al()); });
    while (!ortam.stokDizini->IlkKopyaOkunuyor())
        std::this_thread::yield();
    const auto yanit = dagitici.Yanitla(baglam, cagri);
    const auto ilkMs = Ms(ilk);
    hazirlik.join();
    const auto kopyaMs = Ms(ilk);
    const auto kopyaIle = dagitici.Yanitla(baglam, cagri);

    const auto olcu = ortam.stokDizini->Boyut(*depo.Al());
    const double tutulan = static_cast<double>(olcu.anahtarBayti + olcu.satirBayti);

    Anahtarlar anahtarlar;
    depo.Al()->Gez("SELECT ARAMA FROM stoklar WHERE PASIF = 0 ORDER BY STOKNO", {},
                   [&](const std::vector<sunucu::Veri>& r) {
                       anahtarlar.tampon += sunucu::Metin(r[0]);
                       anahtarlar.tampon += '\n';
                   });
    const auto butun = sunucu::AramaTerimiCoz(terim).butun;
    Gecikmeler capa;
    std::size_t eslesen = 0;
    for (const auto son = Saat::now() + a.sure / 2; Saat::now() < son;) {
        const auto t0 = Saat::now();
        eslesen = anahtarlar.Say(butun);
        capa.Ekle(std::chrono::duration_cast<std::chrono::microseconds>(Saat::now() - t0).count());
    }
    Gecikmeler sunucuda;
    for (const auto son = Saat::now() + a.sure; Saat::now() < son;) {
        const auto t0 = Saat::now();
        dagitici.Yanitla(baglam, cagri);
        sunucuda.Ekle(std::chrono::duration_cast<std::chrono::microseconds>(Saat::now() - t0).count());
    }

    // 10,000 items of the accounting system's price list changed, spread over the catalogue.
    constexpr int kDegisen = 10000;
    auto ogeler = nlohmann::json::array();
    const int adim = std::max(1, adet / kDegisen);
    for (int i = 0; i < kDegisen && 1 + i * adim <= adet; ++i)
        ogeler.push_back(
            {{"KOD", "PRV-" + std::to_string(100000 + 1 + i * adim)}, {"LISTEFIYAT", 100 + i % 900}});
    const auto ithal = Saat::now();
    sunucu::Aktar(depo, *sunucu::AktarimTuruBul("items"), ogeler);
    const auto ithalMs = Ms(ithal);
    const auto sonra = Saat::now();
    dagitici.Yanitla(baglam, cagri);
    const auto yansimaMs = Ms(sonra);

    const double medyan = sunucuda.Yuzdelik(50), capaMedyan = capa.Yuzdelik(50);
    std::printf("\n%d stok, terim \"%s\": çapada %zu eşleşme, %zu baytlık yanıt\n", adet, terim.c_str(),
                eslesen, yanit.size());
    std::printf("%-64s %12s   %s\n", "ölçü", "değer", "hedef");
    std::printf("%-64s %9.2f ms   (çapa)\n", "ÇAPA: katlanmış anahtarlarda memmem, medyan", capaMedyan);
    std::printf("%-64s %9.2f ms   ≤ 15 ms\n", "sunucu tarafı StokAraGetir, medyan", medyan);
    std::printf("%-64s %9.2f ×    ≤ 3 ×\n", "  ÷ çapa", medyan / capaMedyan);
    std::printf("%-64s %9.1f MB   (anahtarlar %.1f MB + satırlar %.1f MB)\n", "arama kopyasının belleği",
                static_cast<double>(olcu.toplamBayt) / 1e6, static_cast<double>(olcu.anahtarBayti) / 1e6,
                static_cast<double>(olcu.satirBayti) / 1e6);
    std::printf("%-64s %9.2f ×    ≤ 2 ×\n", "  ÷ (katlanmış anahtarlar + kodlanmış satırlar)",
                static_cast<double>(olcu.toplamBayt) / tutulan);
    std::printf("%-64s %9.0f ms   ≤ 5000 ms\n",
                "açılıştan ilk aramanın yanıtına (kopya okunurken veritabanından)", ilkMs);
    std::printf("%-64s %9.0f ms   (bilgi; yanıt kopyanınkiyle %s)\n",
                "açılıştan arama kopyasının hazır oluşuna", kopyaMs, kopyaIle == yanit ? "aynı" : "FARKLI");
    std::printf("%-64s %9.0f ms   (bilgi)\n", "10.000 değişen stoğun aktarımı (tek işlem)", ithalMs);
    std::printf("%-64s %9.0f ms   ≤ 2000 ms\n", "aktarımdan sonraki ilk aramanın yanıtı (dizine yansıma)",
                yansimaMs);
    for (auto ek : {"", "-wal", "-shm"})
        std::filesystem::remove(dosya.string() + ek);
    return 0;
}

const Kayit kayit{{"stok-milyon",
                   "1.000.000 stok (--arg N): ilk arama, dizin belleği, memmem çapasına karşı arama, 10.000 "
                   "değişikliğin yansıması",
                   StokMilyonOlc}};

} // namespace
} // namespace rvz::bench
