// The integration API's speed: 100,000 items through PUT /api/v1/items in batches of 10,000
// beside the sqlite3 shell's .import of the same rows into a bare table (the anchor, in the same
// run); 1,000 price changes in one request until a dealer's search shows them, on one server and
// on the second server of a pair on PostgreSQL.
#include "olcum.h"

#include "api_anahtari.h"
#include "api_sunucusu.h"
#include "arama.h"
#include "bench_sunuculari.h"
#include "proxim.h"
#include "tcp_baglanti.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace rvz::bench {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Saat = std::chrono::steady_clock;

double Saniye(Saat::time_point bas) {
    return std::chrono::duration<double>(Saat::now() - bas).count();
}

// The API of a server in this process, on loopback, with a key that may write the catalogue.
struct Api {
    // The key is made from the same store the handler works on, and its name carries the process
    // id. The server starts listening last, once handler and key are ready.
    explicit Api(sunucu::IsOrtami& ortam)
        : isleyici(ortam), sunucu(
                               [] {
                                   sunucu::ApiSunucuAyarlari a;
                                   a.dinle = "127.0.0.1";
                                   return a;
                               }(),
                               isleyici, nullptr),
          anahtar(sunucu::ApiAnahtariEkle(ortam.depo, "bench-" + std::to_string(::getpid()), {"catalogue"},
                                          sunucu::UnixSaniye())) {
        sunucu.Baslat();
    }
    // Sends one PUT on a connection of its own and returns the HTTP status. Connecting is
    // therefore part of each measured batch. Network failures are thrown as exceptions and not
    // returned as a status.
    int Koy(const std::string& govde) {
        asio::io_context io;
        beast::tcp_stream akis(io);
        akis.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), sunucu.Port()));
        http::request<http::string_body> istek{http::verb::put, "/api/v1/items", 11};
        istek.set(http::field::host, "127.0.0.1");
        istek.set(http::field::authorization, "Bearer " + anahtar);
        istek.body() = govde;
        // Sets Content-Length from the body, so it has to come after the body is assigned.
        istek.prepare_payload();
        http::write(akis, istek);
        beast::flat_buffer tampon;
        http::response<http::string_body> yanit;
        http::read(akis, tampon, yanit);
        return static_cast<int>(yanit.result_int());
    }
    // The order of these members matters: the server is built with a reference to the handler, so
    // the handler must be constructed before it and destroyed after it.
    sunucu::ApiIsleyici isleyici;
    sunucu::ApiSunucusu sunucu;
    std::string anahtar;
};

struct Stok {
    std::string kod, adi, marka, oem;
    double fiyat, kalan;
};

// The rows depend on nothing but their index, so each run and each tool gets the same data. Row 7
// is API-100007, "FREN BALATASI ÖN 7", TRW, OEM 04465-200007, price 10.07, stock 7.
std::vector<Stok> Stoklar(int n) {
    const char* adlar[] = {"YAĞ FİLTRESİ", "HAVA FİLTRESİ", "FREN BALATASI ÖN", "AMORTİSÖR ARKA",
                           "DEBRİYAJ SETİ"};
    const char* markalar[] = {"MANN", "BOSCH", "TRW", "SACHS", "VALEO"};
    std::vector<Stok> s;
    for (int i = 0; i < n; ++i)
        s.push_back({"API-" + std::to_string(100000 + i), std::string(adlar[i % 5]) + " " + std::to_string(i),
                     markalar[i % 5], "04465-" + std::to_string(200000 + i), 10 + (i % 9000) / 100.0,
                     static_cast<double>(i % 50)});
    return s;
}

// Covers the half-open range from bas to son; son must not exceed the size of s, since the index
// is not checked.
std::string Parti(const std::vector<Stok>& s, std::size_t bas, std::size_t son) {
    auto j = nlohmann::json::array();
    for (std::size_t i = bas; i < son; ++i)
        j.push_back({{"KOD", s[i].kod},
                     {"ADI", s[i].adi},
                     {"MARKA", s[i].marka},
                     {"OEM1", s[i].oem},
                     {"LISTEFIYAT", s[i].fiyat},
                     {"KALAN", s[i].kalan},
                     {"KDV", 20}});
    return j.dump();
}

// The anchor: the sqlite3 shell's .import of the same rows as CSV into a bare table.
double SqliteImport(const std::vector<Stok>& s, const std::filesystem::path& klasor) {
    const auto csv = klasor / "stoklar.csv", db = klasor / "capa.db";
    {
        // The inner block closes the file, so all rows are on hand before the shell reads it. The
        // values are written without quotes, which works because the generated names and codes
        // hold no commas.
        std::ofstream c(csv);
        for (const auto& x : s)
            c << x.kod << ',' << x.adi << ',' << x.marka << ',' << x.oem << ',' << x.fiyat << ',' << x.kalan
              << ",20\n";
    }
    std::filesystem::remove(db);
    const auto komut =
        "sqlite3 " + db.string() +
        " 'CREATE TABLE stoklar (KOD TEXT, ADI TEXT, MARKA TEXT, OEM1 TEXT, LISTEFIYAT REAL, KALAN "
        "REAL, KDV REAL);' '.mode csv' '.import " +
        csv.string() + " stoklar'";
    // The clock starts after the CSV is written. It covers starting the shell, creating the table
    // and importing.
    const auto bas = Saat::now();
    // A negative result means the command failed, for example because sqlite3 is not installed;
    // the caller then prints a ratio of 0.
    if (std::system(komut.c_str()) != 0)
        return -1;
    return Saniye(bas);
}

// The floor under the import: the same rows with their search key put by the sqlite3 shell into the
// server's own items table (its columns and indexes, WAL), one INSERT ... SELECT in one transaction.
double SqliteGercekTablo(const std::vector<Stok>& s, const std::filesystem::path& klasor) {
    const auto csv = klasor / "stoklar-anahtarli.csv", db = klasor / "taban.db";
    {
        std::ofstream c(csv);
        // The price is written as whole hundredths, 10.07 as 1007, unlike in the bare table. The
        // search key is computed here too, outside the timed part, so the floor holds storage work
        // and no key building.
        for (const auto& x : s)
            c << x.kod << ',' << x.adi << ',' << x.marka << ',' << x.oem << ',' << std::llround(x.fiyat * 100)
              << ',' << x.kalan << ",20,"
              << sunucu::StokAnahtari({x.kod, "", x.oem, "", "", "", "", "", "", x.adi, "", x.marka}) << '\n';
    }
    std::filesystem::remove(db);
    // The returned store is destroyed at the end of this statement, so it no longer holds the file
    // when the shell opens it.
    sunucu::DepoAc(db.string()); // the schema
    // The rows first land in a temporary table shaped like the CSV, because the real table has
    // more columns than the file. The INSERT then names its columns and adds a constant DEGISIM.
    // Both steps fall within the measured time.
    const auto komut =
        "sqlite3 " + db.string() +
        " 'PRAGMA journal_mode=WAL' 'PRAGMA synchronous=NORMAL' 'CREATE TEMP TABLE c (KOD, ADI, "
        "MARKA, OEM1, LISTEFIYAT, KALAN, KDV, ARAMA)' '.mode csv' '.import " +
        csv.string() +
        " c' 'BEGIN' 'INSERT INTO stoklar (KOD, ADI, MARKA, OEM1, LISTEFIYAT, KALAN, KDV, ARAMA, "
        "DEGISIM) SELECT KOD, ADI, MARKA, OEM1, LISTEFIYAT, KALAN, KDV, ARAMA, 2 FROM c' 'COMMIT' "
        ">/dev/null";
    const auto bas = Saat::now();
    if (std::system(komut.c_str()) != 0)
        return -1;
    return Saniye(bas);
}

// From the answer of a request changing 1,000 prices until the search of `arayan` shows the last of
// them.
double FiyatGorunene(Api& api, BenchSunucusu& arayan, const std::string& kod, int tur) {
    auto ayarlar = arayan.yerel->Ayarlar("DEMO-TIP0");
    TTcpBaglanti b(ayarlar);
    b.Ac();
    TServerMethods1Client c(&b);
    auto liste = nlohmann::json::array();
    auto db = arayan.depo->Al();
    // At most 999 other codes; with kod added at the end, the request carries 1,000 changes when
    // the table has enough rows.
    const auto kodlar =
        db->Sorgula("SELECT KOD FROM stoklar WHERE KOD <> ? ORDER BY STOKNO LIMIT 999", {kod});
    // Gives the database connection back before the request and the polling start, so this
    // function does not hold one while the server works.
    db.reset();
    // Round 1 sets 1001 and round 2 sets 1002. Whole numbers of this size are exact in a double,
    // so the equality test in the loop is reliable.
    const double yeni = 1000 + tur;
    for (const auto& r : kodlar.satirlar)
        liste.push_back({{"KOD", sunucu::Metin(r[0])}, {"LISTEFIYAT", yeni}});
    // The watched item comes last in the request, so the wait is for the final change of the
    // batch.
    liste.push_back({{"KOD", kod}, {"LISTEFIYAT", yeni}});
    c.StokAraGetir(kod, [] {
        auto* s = new TSonucBilgisi;
        s->CARINO = 1;
        return s;
    }()); // the copy of the catalogue made before the change
    if (api.Koy(liste.dump()) != 200)
        return -1;
    // Started once the answer has arrived: the time the request itself took is left out.
    const auto bas = Saat::now();
    // Polls without a pause, so the result is exact to about the length of one search. The limit
    // of 10 seconds is looked at between searches, and passing it returns -1.
    for (;;) {
        auto* s = new TSonucBilgisi;
        s->CARINO = 1;
        const auto t = c.StokAraGetir(kod, s);
        // The price is written as LISTEFIYAT but comes back from the search as LISTEFIYAT1.
        // Columns are looked up by name in each reply, and std::get throws if a cell has another
        // type.
        const int k = t->SutunNo("KOD"), f = t->SutunNo("LISTEFIYAT1");
        for (const auto& r : t->satirlar)
            if (std::get<std::string>(r[k]) == kod && std::get<double>(r[f]) == yeni)
                return Saniye(bas);
        if (Saniye(bas) > 10)
            return -1;
    }
}

int ApiAktarim(const Ayarlar& a) {
    sunucu::GunlukSessiz(true);
    const auto klasor =
        std::filesystem::temp_directory_path() / ("rvz-bench-api-" + std::to_string(::getpid()));
    std::filesystem::create_directories(klasor);
    const auto stoklar = Stoklar(100000);
    {
        BenchSunucusu s((klasor / "api.db").string());
        Api api(s.ortam);
        // All ten request bodies are built before the clock starts, so turning rows into JSON on
        // the client side is not counted as API time.
        std::vector<std::string> partiler;
        for (std::size_t i = 0; i < stoklar.size(); i += 10000)
            partiler.push_back(Parti(stoklar, i, i + 10000));
        const auto bas = Saat::now();
        for (const auto& parti : partiler)
            if (api.Koy(parti) != 200) {
                std::printf("PUT /api/v1/items başarısız\n");
                return 1;
            }
        const double api100 = Saniye(bas);
        const double capa = SqliteImport(stoklar, klasor);
        std::printf("100.000 stok, 10 × 10.000'lik PUT /api/v1/items (SQLite): %.2f s\n", api100);
        std::printf("  çapa: sqlite3 .import, aynı satırlar çıplak tabloya:   %.2f s\n", capa);
        // The guard covers a failed anchor: with capa at -1 the ratio prints as 0.00 and no
        // negative figure appears.
        std::printf("  oran %.2f × (hedef ≤ 3 ×)\n", capa > 0 ? api100 / capa : 0.0);
        const double taban = SqliteGercekTablo(stoklar, klasor);
        std::printf("  taban: sqlite3 ile aynı satırlar sunucunun stoklar tablosuna (sütunları, dizinleri): "
                    "%.2f s (%.2f × çapa)\n",
                    taban, capa > 0 ? taban / capa : 0.0);
    }
    // The changes go to `yazan`'s API; `arayan` searches (the same server, or the second of a pair).
    const auto fiyatlar = [](BenchSunucusu& yazan, BenchSunucusu& arayan, const char* nerede, int tur) {
        // Each call sets up an API server of its own on the writing side; it goes away when the
        // lambda returns.
        Api api(yazan.ortam);
        // MAX compares the codes as text. Any existing code would do, as long as the search can
        // find it.
        const auto kod = sunucu::Metin(yazan.depo->Al()->Tek("SELECT MAX(KOD) FROM stoklar"));
        // A refused change or a timeout returns -1 from FiyatGorunene and so shows up here as
        // -1000.0 ms.
        std::printf("1.000 fiyat değişikliği, yanıttan aramada görünene (%s): %.1f ms (hedef ≤ 1000 ms)\n",
                    nerede, FiyatGorunene(api, arayan, kod, tur) * 1000);
    };
    {
        BenchSunucusu s((klasor / "fiyat.db").string());
        std::printf("\n20.000 stokluk demo yazılıyor...\n");
        sunucu::DemoDoldur(*s.depo, sunucu::DemoAyarlari{20000});
        fiyatlar(s, s, "aynı sunucu, SQLite", 1);
    }
    {
        // Declared before the two servers, so it is destroyed after them: both have let go of the
        // database by the time the cluster is stopped.
        BenchKumesi kume(a);
        const auto db = kume.YeniVeritabani();
        BenchSunucusu bir(db);
        std::printf("PostgreSQL: 20.000 stokluk demo yazılıyor...\n");
        sunucu::DemoDoldur(*bir.depo, sunucu::DemoAyarlari{20000});
        // Opened after the demo data is written, on the same database as the first server but with
        // its own pool and dispatcher. A change has to travel through PostgreSQL to be seen here.
        BenchSunucusu iki(db);
        fiyatlar(bir, iki, "birinci sunucuya yazılan, ikincide aranan, PostgreSQL", 2);
    }
    // Both SQLite servers lived in blocks that have ended, so their files are no longer open.
    std::filesystem::remove_all(klasor);
    return 0;
}

// Nothing else here refers to ApiAktarim: this object hands its name, description and function to
// the benchmark program.
const Kayit kayit{{"api-aktarim",
                   "entegrasyon API'si: 100.000 stok PUT'u sqlite3 .import çapasının yanında; 1.000 fiyat "
                   "değişikliğinin aramaya yansıması (bir sunucu, PostgreSQL'de ikinci sunucu)",
                   ApiAktarim}};

} // namespace
} // namespace rvz::bench
