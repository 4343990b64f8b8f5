// The accounting system against the server program itself, killed (-9) in the middle of a batch:
// on SQLite one server started again, on PostgreSQL the second server of a pair takes over. Every
// order is handed over exactly once, no batch is half applied.
#include "api_anahtari.h"
#include "cocuk_surec.h"
#include "is_ortam.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <signal.h>

#include <cstdio>
#include <optional>
#include <set>
#include <thread>

namespace rvz::sunucu::test {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using nlohmann::json;

// A server program on the test's database with its API on loopback.
class ApiProgrami {
public:
    ApiProgrami()
        : surec_({RVZ_SUNUCU_PROGRAMI, "--db", DemoSunucu::Ornek().DbAdresi(), "--listen", "127.0.0.1",
                  "--plain", "--port", "0", "--api-listen", "127.0.0.1", "--api-port", "0"}) {
        surec_.IlkSatir();                  // "dinleniyor 127.0.0.1:PORT"
        const auto api = surec_.IlkSatir(); // "api 127.0.0.1:PORT"
        if (api.rfind("api ", 0) == 0)
            port_ = static_cast<std::uint16_t>(std::stoi(api.substr(api.rfind(':') + 1)));
    }
    std::uint16_t Port() const { return port_; }
    void Oldur() { surec_.Bitir(SIGKILL); }

private:
    CocukSurec surec_;
    std::uint16_t port_ = 0;
};

struct Cevap {
    int durum = 0; // 0: no answer (the server went)
    json govde;
};

// One request on a connection of its own; `yazildi` runs once the whole request has been sent.
Cevap Iste(std::uint16_t port, http::verb yontem, const std::string& hedef, const std::string& anahtar,
           const std::string& govde = {}, const std::function<void()>& yazildi = {}) {
    asio::io_context io;
    beast::tcp_stream akis(io);
    beast::error_code hata;
    akis.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), hata);
    if (hata)
        return {};
    http::request<http::string_body> istek{yontem, hedef, 11};
    istek.set(http::field::host, "127.0.0.1");
    istek.set(http::field::authorization, "Bearer " + anahtar);
    istek.body() = govde;
    istek.prepare_payload();
    http::write(akis, istek, hata);
    if (yazildi)
        yazildi();
    beast::flat_buffer tampon;
    http::response<http::string_body> yanit;
    http::read(akis, tampon, yanit, hata);
    if (hata)
        return {};
    return {static_cast<int>(yanit.result_int()), json::parse(yanit.body(), nullptr, false)};
}

// What an accounting system keeps: the cursor of the last order it acknowledged and the orders it
// booked, by their number.
struct Muhasebe {
    std::string anahtar;
    std::int64_t imlec = 0;
    std::multiset<std::int64_t> defter;

    // Takes the orders after its cursor, books each one not booked yet and acknowledges it, unless
    // it "fails" after booking the `kacinci`-th one (then nothing after is acknowledged).
    void Al(std::uint16_t port, int kacinci = -1) {
        for (int n = 0;;) {
            const auto c =
                Iste(port, http::verb::get, "/api/v1/orders?limit=2&after=" + std::to_string(imlec), anahtar);
            ASSERT_EQ(c.durum, 200);
            if (c.govde["orders"].empty())
                return;
            for (const auto& o : c.govde["orders"]) {
                const auto id = o["IDNO"].get<std::int64_t>();
                if (!defter.count(id))
                    defter.insert(id);
                if (++n == kacinci)
                    return;
                ASSERT_EQ(
                    Iste(port, http::verb::post, "/api/v1/orders/" + std::to_string(id) + "/ack", anahtar)
                        .durum,
                    200);
                imlec = o["cursor"].get<std::int64_t>();
            }
        }
    }
};

std::int64_t SiparisVer(Istemci& i, int carino, int stokno) {
    if (i->SepetEkle2(Istemci::Oturum(carino), carino, stokno, "", "", 2, 20, 0, 0, 0, 0, 0, 0, 0) != 1 ||
        !i->SiparisKaydet(Istemci::Oturum(carino), carino, 1, 1, "", 0, 1))
        return 0;
    return DemoSunucu::Ornek().Depom().Al()->TekSayi("SELECT MAX(IDNO) FROM siparisler");
}

std::string Toplu(const std::string& onek, double fiyat) {
    auto liste = json::array();
    for (int i = 0; i < 10000; ++i)
        liste.push_back({{"KOD", onek + std::to_string(i)},
                         {"ADI", "TOPLU " + std::to_string(i)},
                         {"LISTEFIYAT", fiyat}});
    return liste.dump();
}

std::int64_t FiyatlaSay(const std::string& onek, double fiyat) {
    return DemoSunucu::Ornek().Depom().Al()->TekSayi(
        "SELECT COUNT(*) FROM stoklar WHERE KOD LIKE ? AND LISTEFIYAT = ?",
        {onek + "%", static_cast<std::int64_t>(fiyat * 100 + 0.5)});
}

TEST(ApiProgrami, OldurulenSunucudaSiparisBirKezAktarilirTopluYazimYarimKalmaz) {
    auto& depo = DemoSunucu::Ornek().Depom();
    Muhasebe m;
    m.anahtar = ApiAnahtariEkle(depo, "surec", {"catalogue", "orders"}, UnixSaniye());
    std::set<std::int64_t> verilen;
    Istemci bayi("DEMO-TIP0");
    const int stokno = static_cast<int>(depo.Al()->TekSayi("SELECT MIN(STOKNO) FROM stoklar"));

    auto a = std::make_unique<ApiProgrami>();
    ASSERT_NE(a->Port(), 0);
    // On PostgreSQL a second server serves the same database from the start.
    std::unique_ptr<ApiProgrami> b;
    if (DemoSunucu::Postgresql())
        b = std::make_unique<ApiProgrami>();
    m.Al(a->Port()); // the orders of the demo data
    m.defter.clear();
    for (int i = 0; i < 3; ++i)
        verilen.insert(SiparisVer(bayi, 1, stokno));
    // The accounting system books two and dies before acknowledging the second.
    m.Al(a->Port(), 2);

    // A batch of 10,000 items, then a batch of new prices for them, and the server killed in the
    // middle of it. On PostgreSQL the test holds the lock of the 5,001st item, so that the server
    // has written half the batch when it is killed; on SQLite it is killed as soon as the batch has
    // reached it.
    ASSERT_EQ(Iste(a->Port(), http::verb::put, "/api/v1/items", m.anahtar, Toplu("OLDUR-", 1)).durum, 200);
    auto kilit = depo.Al();
    std::optional<Islem> kilitIslemi;
    if (DemoSunucu::Postgresql()) {
        kilitIslemi.emplace(*kilit);
        kilit->Sorgula("SELECT STOKNO FROM stoklar WHERE KOD = 'OLDUR-5000' FOR UPDATE");
    }
    const auto bekleyenKilit = [&] {
        return depo.Al()->TekSayi("SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND "
                                  "datname = current_database()");
    };
    Cevap topluCevap;
    std::thread yazan([&] {
        topluCevap =
            Iste(a->Port(), http::verb::put, "/api/v1/items", m.anahtar, Toplu("OLDUR-", 12.34), [&] {
                for (int n = 0; DemoSunucu::Postgresql() && bekleyenKilit() == 0 && n < 1000; ++n)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                a->Oldur();
            });
    });
    yazan.join();
    kilitIslemi.reset();
    kilit.reset();
    const auto yazilan = FiyatlaSay("OLDUR-", 12.34);
    EXPECT_EQ(yazilan, 0) << yazilan << " / 10000 yazıldı";
    EXPECT_EQ(FiyatlaSay("OLDUR-", 1), 10000);
    EXPECT_EQ(topluCevap.durum, 0);

    // The survivor: the second server, or the first one started again.
    if (!b)
        b = std::make_unique<ApiProgrami>();
    ASSERT_NE(b->Port(), 0);
    ASSERT_EQ(Iste(b->Port(), http::verb::put, "/api/v1/items", m.anahtar, Toplu("OLDUR-", 12.34)).durum,
              200);
    EXPECT_EQ(FiyatlaSay("OLDUR-", 12.34), 10000);
    for (int i = 0; i < 2; ++i)
        verilen.insert(SiparisVer(bayi, 1, stokno));
    m.Al(b->Port());

    // Every order placed is booked once, each acknowledged, and nothing is left after the cursor.
    EXPECT_EQ(std::set<std::int64_t>(m.defter.begin(), m.defter.end()), verilen);
    EXPECT_EQ(m.defter.size(), verilen.size());
    EXPECT_EQ(depo.Al()->TekSayi("SELECT COUNT(*) FROM siparisler WHERE IDNO >= ? AND ALINDI = 0",
                                 {*verilen.begin()}),
              0);
    EXPECT_TRUE(Iste(b->Port(), http::verb::get, "/api/v1/orders?after=" + std::to_string(m.imlec), m.anahtar)
                    .govde["orders"]
                    .empty());
}

} // namespace
} // namespace rvz::sunucu::test
