// Stock search on a 100,000-item demo catalogue for a term matching about two thousand items:
// the server's own work (dispatch, search, prices, reply encoding), then the whole round
// trip with a new connection per call as the client makes it. Beside them, as the anchor,
// SQLite's own time to read the same rows through its trigram index.
#include "olcum.h"

#include "baglantiu.h"
#include "demo.h"
#include "gunluk.h"
#include "is.h"
#include "proxim.h"
#include "sqlite_depo.h"
#include "tcp_baglanti.h"
#include "veriseti.h"
#include "verisetiislemleri.h"
#include "yerel_sunucu.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace rvz::bench {
namespace {

// The anchor runs first, on the same database the server then searches, so both see the same rows.
// Progress and results go to standard output.
int StokAramaOlc(const Ayarlar& a) {
    sunucu::GunlukSessiz(true);
    // The process id keeps two runs started at once on separate files. A file left by an earlier
    // process with the same id is removed before opening, so the demo data starts from nothing.
    const auto dosya =
        std::filesystem::temp_directory_path() / ("rvz-bench-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(dosya);
    int sonuc = 0;
    {
        // Everything that uses the database lives in this inner block, so it is all destroyed
        // before the files are removed at the end.
        sunucu::SqliteDepo depo(dosya.string());
        std::printf("100.000 stokluk demo veritabanı hazırlanıyor...\n");
        sunucu::DemoDoldur(depo, {100000});
        sunucu::IsOrtami ortam{depo, {}};
        sunucu::Dagitici dagitici;
        sunucu::IsYontemleriniKaydet(dagitici, ortam);

        const std::string terim = "YAĞ FİLTRESİ";
        {
            // The handle is held for this block only and is gone before the server's calls are
            // timed.
            auto b = depo.Al();
            std::size_t n = 0;
            Gecikmeler sqlite;
            const auto son = std::chrono::steady_clock::now() + a.sure / 2;
            while (std::chrono::steady_clock::now() < son) {
                const auto t0 = std::chrono::steady_clock::now();
                // Reset each round, so the count printed is that of one query and not the sum of
                // all rounds.
                n = 0;
                // The trigram index is asked for the folded form of the term: "YAĞ FİLTRESİ"
                // without its space and Turkish letters is YAGFILTRESI. The inner double quotes
                // make it one FTS5 string. The limit of 3000 leaves room above the roughly two
                // thousand matches.
                b->Gez("SELECT s.* FROM stoklar s WHERE s.STOKNO IN (SELECT rowid FROM stok_arama WHERE "
                       "stok_arama MATCH ?) ORDER BY s.STOKNO LIMIT 3000",
                       {std::string("\"YAGFILTRESI\"")}, [&](const std::vector<sunucu::Veri>&) { ++n; });
                sqlite.Ekle(std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - t0)
                                .count());
            }
            std::printf(
                "ÇAPA: aynı satırlar SQLite trigram sorgusuyla (yalnız okuma): %zu satır, medyan %.2f ms\n",
                n, sqlite.Yuzdelik(50));
        }
        TSonucBilgisi bilgi;
        bilgi.CARINO = 1;
        Cagri cagri{"TServerMethods1.StokAraGetir",
                    {Deger::String(terim), Deger::Kayit(KayitJsonMetni(bilgi)), Deger::Bos()}};
        YerelSunucu sunucu(dagitici);
        // Ayarlar logs in when the machine id is a demo one, and the session key it obtained goes
        // into the context below. The direct calls and the client's calls thus run under the same
        // session.
        const auto b = sunucu.Ayarlar(a.makineId);
        const sunucu::CagriBaglami baglam{a.makineId, "127.0.0.1", b.oturumAnahtari, {}};
        // Timed apart because this call also pays for building the index in memory; counted with
        // the rest, it would distort the figures of the repeated calls.
        const auto ilk = std::chrono::steady_clock::now();
        const auto boy = dagitici.Yanitla(baglam, cagri).size();
        std::printf(
            "terim \"%s\": %zu baytlık yanıt; ilk çağrı (bellekteki dizinin kurulması) %.0f ms\n",
            terim.c_str(), boy,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - ilk).count());
        Gecikmeler sunucuda;
        const auto bitis = std::chrono::steady_clock::now() + a.sure;
        while (std::chrono::steady_clock::now() < bitis) {
            const auto t0 = std::chrono::steady_clock::now();
            // Goes straight to the dispatcher on this thread, with no socket in between, and drops
            // the reply.
            dagitici.Yanitla(baglam, cagri);
            sunucuda.Ekle(
                std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0)
                    .count());
        }
        std::printf("sunucu tarafı StokAraGetir: %zu çağrı, medyan %.2f ms, p90 %.2f ms (hedef ≤ 3 ms)\n",
                    sunucuda.Sayi(), sunucuda.Yuzdelik(50), sunucuda.Yuzdelik(90));

        // Declared outside the lambda so that the last round's row count survives for the line
        // printed after the load.
        std::size_t satir = 0;
        // As the client does it: connect, call, copy the packet into the stock list's dataset.
        Yuklen("StokAraGetir gidiş dönüşü ve istemcinin veri setine kopya, her çağrıda yeni bağlantı "
               "(hedef medyan ≤ 8 ms)",
               1, a.sure, [&] {
                   // Opened inside the lambda, so connecting is part of each measured call.
                   TTcpBaglanti baglanti(b);
                   baglanti.Ac();
                   TServerMethods1Client istemci(&baglanti);
                   auto* kopya = new TSonucBilgisi(bilgi);
                   TVeriSeti stok;
                   stok.PaketAta(istemci.StokAraGetir(terim, kopya));
                   SayiBicimiVer(stok);
                   satir = static_cast<std::size_t>(stok.RecordCount());
               });
        std::printf("eşleşen satır: %zu\n", satir);
    }
    // The empty suffix is the database itself; the other two are the side files SQLite keeps in
    // WAL mode. Removing a file that does not exist is not an error here.
    for (auto ek : {"", "-wal", "-shm"})
        std::filesystem::remove(dosya.string() + ek);
    return sonuc;
}

const Kayit kayit{
    {"stok-arama", "100.000 stokta ~2000 eşleşmeli arama (sunucu tarafı ve gidiş dönüş)", StokAramaOlc}};

} // namespace
} // namespace rvz::bench
