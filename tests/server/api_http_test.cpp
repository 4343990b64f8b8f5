// The API's HTTP listener: TLS 1.3 with the server's certificate and nothing in clear, a body over
// the limit refused before it is read, a client too slow cut off.
#include "api_sunucusu.h"
#include "is_ortam.h"
#include "test_sertifikalari.h"
#include "tls_sunucu.h"

#include <utility>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <nlohmann/json.hpp>

#include <unistd.h>

namespace rvz::sunucu::test {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// Runs the API listener on loopback and talks to it over real sockets, so that TLS, the size
// limits and the time limit are met as a client meets them. The suite's set-up makes a certificate
// authority and a server certificate in a temporary directory, then starts one server that the
// tests share through static members. Istemci reads the authority's file and the server's port
// from those statics, so it can be built only between set-up and tear-down. The limits set here
// are small, and the sizes in the tests are chosen against them.
class ApiHttp : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps two runs at the same time from writing into, or removing, each
        // other's certificates.
        klasor_ = std::filesystem::temp_directory_path() / ("rvz-api-tls-" + std::to_string(::getpid()));
        sertifikalar_ = std::make_unique<rvz::test::TestSertifikalari>(klasor_);
        makam_ = sertifikalar_->Makam("API Deneme Makamı");
        const auto s = sertifikalar_->Sunucu("api", makam_, "DNS:localhost,IP:127.0.0.1");
        tls_ = std::make_shared<TlsBaglami>(s.sertifika, s.anahtar);
        isleyici_ = std::make_unique<ApiIsleyici>(DemoSunucu::Ornek().Ortami());
        ApiSunucuAyarlari a;
        a.dinle = "127.0.0.1";
        // Kept short because the slow client's test waits this limit out.
        a.zamanAsimi = std::chrono::milliseconds(400);
        // 65,536 bytes: the oversized body below, 65 * 1024 = 66,560 bytes, is 1,024 over.
        a.enCokGovde = 64 * 1024;
        sunucu_ = std::make_unique<ApiSunucusu>(a, *isleyici_, tls_);
        sunucu_->Baslat();
    }
    static void TearDownTestSuite() {
        // The server was built on *isleyici_, so it goes before the handler does.
        sunucu_.reset();
        isleyici_.reset();
        std::filesystem::remove_all(klasor_);
    }

    // A TLS client that checks the certificate against the test authority and the host name.
    struct Istemci {
        // The order of these members matters: akis is built from io and ssl, and is destroyed
        // before them.
        asio::io_context io;
        asio::ssl::context ssl{asio::ssl::context::tls_client};
        beast::ssl_stream<beast::tcp_stream> akis{io, ssl};
        explicit Istemci(const std::string& ad = "localhost") {
            // The test authority is loaded as the issuer to check against; without it the
            // handshake would fail on an unknown issuer.
            ssl.load_verify_file(makam_.sertifika);
            akis.set_verify_mode(asio::ssl::verify_peer);
            // The host name goes out in the TLS greeting, so it has to be set before the
            // handshake. The cast is needed because SSL_ctrl takes a non-const pointer.
            SSL_ctrl(akis.native_handle(), SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                     const_cast<char*>(ad.c_str()));
            // Checking the chain alone would accept a certificate issued for another host; this
            // compares the name as well.
            akis.set_verify_callback(asio::ssl::host_name_verification(ad));
            beast::get_lowest_layer(akis).connect(
                tcp::endpoint(asio::ip::make_address("127.0.0.1"), sunucu_->Port()));
            // Throws when the certificate or the name is refused, so a failed check comes out of
            // the constructor.
            akis.handshake(asio::ssl::stream_base::client);
        }
        http::response<http::string_body> Gonder(http::request<http::string_body> istek) {
            istek.set(http::field::host, "localhost");
            istek.prepare_payload();
            http::write(akis, istek);
            beast::flat_buffer tampon;
            http::response<http::string_body> yanit;
            http::read(akis, tampon, yanit);
            return yanit;
        }
    };

    static inline std::filesystem::path klasor_;
    static inline std::unique_ptr<rvz::test::TestSertifikalari> sertifikalar_;
    static inline rvz::test::TestSertifikalari::Cift makam_;
    static inline std::shared_ptr<TlsBaglami> tls_;
    static inline std::unique_ptr<ApiIsleyici> isleyici_;
    static inline std::unique_ptr<ApiSunucusu> sunucu_;
};

TEST_F(ApiHttp, BelgeTlsIleGelirBaglantiSonrakiIstegeAcikKalir) {
    Istemci i;
    // The second round uses the same connection, so it fails if the server closes after one
    // answer.
    for (int n = 0; n < 2; ++n) {
        const auto y = i.Gonder({http::verb::get, "/api/v1/openapi.json", 11});
        EXPECT_EQ(y.result(), http::status::ok);
        EXPECT_EQ(nlohmann::json::parse(y.body())["openapi"], "3.0.3");
        EXPECT_EQ(y[http::field::cache_control], "no-store");
    }
    // Still the same connection. No Authorization header is sent, which the document allows and
    // the orders do not.
    const auto y = i.Gonder({http::verb::get, "/api/v1/orders", 11});
    EXPECT_EQ(y.result(), http::status::unauthorized);
    EXPECT_EQ(y[http::field::www_authenticate], "Bearer");
}

TEST_F(ApiHttp, BaskaAdliSertifikaVeDuzMetinReddedilir) {
    // The certificate names localhost and 127.0.0.1, not another host.
    EXPECT_THROW(Istemci("baska.example"), std::exception);
    // HTTP in clear to the TLS port gets no HTTP answer.
    asio::io_context io;
    beast::tcp_stream akis(io);
    akis.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), sunucu_->Port()));
    http::request<http::string_body> istek{http::verb::get, "/api/v1/openapi.json", 11};
    istek.set(http::field::host, "localhost");
    http::write(akis, istek);
    beast::flat_buffer tampon;
    http::response<http::string_body> yanit;
    beast::error_code hata;
    // Whether the server closes or answers with TLS bytes, neither parses as an HTTP response, and
    // both set hata.
    http::read(akis, tampon, yanit, hata);
    EXPECT_TRUE(hata);
}

TEST_F(ApiHttp, SinirlariAsanIstekAcikDurumlaReddedilir) {
    struct Durum {
        const char* ad;
        std::size_t govde, baslik;
        http::status durum;
    };
    for (const auto& d :
         {Durum{"gövde sınırı aşar", 65 * 1024, 0, http::status::payload_too_large},
          Durum{"başlık sınırı aşar", 0, 20 * 1024, http::status::request_header_fields_too_large}}) {
        SCOPED_TRACE(d.ad);
        Istemci i;
        http::request<http::string_body> istek{http::verb::put, "/api/v1/items", 11};
        istek.body() = std::string(d.govde, ' ');
        if (d.baslik)
            istek.set("X-Dolgu", std::string(d.baslik, 'a'));
        beast::error_code hata;
        istek.set(http::field::host, "localhost");
        istek.prepare_payload();
        // The server may refuse before it has taken the whole request, so an error here is not
        // checked; the read below sets hata anew.
        http::write(i.akis, istek, hata);
        beast::flat_buffer tampon;
        http::response<http::string_body> yanit;
        http::read(i.akis, tampon, yanit, hata);
        ASSERT_FALSE(hata) << hata.message();
        EXPECT_EQ(yanit.result(), d.durum);
        EXPECT_FALSE(nlohmann::json::parse(yanit.body())["error"].get<std::string>().empty());
    }
}

TEST_F(ApiHttp, YavasIstemciZamanAsimindaKesilir) {
    Istemci i;
    // Half a header, then nothing: the server closes the connection after its time limit.
    const std::string yarim = "PUT /api/v1/items HTTP/1.1\r\nHost: localhost\r\nContent-Length: 10\r\n";
    // The blank line that ends a header is missing, so the request stays incomplete.
    asio::write(i.akis, asio::buffer(yarim));
    char c;
    beast::error_code hata;
    // Blocks until the server closes the connection; this side sets no time limit of its own.
    i.akis.read_some(asio::buffer(&c, 1), hata);
    EXPECT_TRUE(hata);
}

} // namespace
} // namespace rvz::sunucu::test
