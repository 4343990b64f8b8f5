/*
 * Serves HTTP, or HTTPS when given a TlsBaglami, and passes each request to the IstekIsleyici it
 * was built with. Baslat opens the port, starts the Kabul coroutine and the threads that run it;
 * Kabul starts one Baglanti per accepted socket, and that runs Isle, which reads and answers
 * requests in turn until the connection ends. The coroutines share the one io_context in Ic, so
 * any of its threads may resume any connection. Durdur stops that context and joins the threads.
 */
#include "api_sunucusu.h"

#include "gunluk.h"
#include "tls_sunucu.h"

// Asio 1.74's awaitable.hpp uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <openssl/ssl.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace rvz::sunucu {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

struct ApiSunucusu::Ic {
    ApiSunucuAyarlari ayarlar;
    IstekIsleyici isleyici;
    std::shared_ptr<const TlsBaglami> tls;
    asio::io_context io;
    std::unique_ptr<asio::ssl::context> ssl;
    // Built from `io`, so it has to be declared after it; members are destroyed in reverse, the
    // acceptor first.
    tcp::acceptor dinleyici{io};
    std::vector<std::thread> isParcaciklari;
    std::atomic<int> baglantilar{0};

    Ic(ApiSunucuAyarlari a, IstekIsleyici i, std::shared_ptr<const TlsBaglami> t)
        : ayarlar(std::move(a)), isleyici(std::move(i)), tls(std::move(t)) {}

    // Calls the handler directly on an I/O thread, so a slow request occupies that thread until it
    // is done. A header that was not sent arrives as an empty string. An exception from the
    // handler reaches Baglanti, which closes the connection without an answer.
    http::response<http::string_body> Yanit(const http::request<http::string_body>& istek,
                                            const std::string& adres) {
        ApiIstegi a;
        a.yontem = std::string(istek.method_string());
        a.hedef = std::string(istek.target());
        a.yetki = std::string(istek[http::field::authorization]);
        a.govde = istek.body();
        a.adres = adres;
        a.cerez = std::string(istek[http::field::cookie]);
        a.icerikTuru = std::string(istek[http::field::content_type]);
        const auto y = isleyici(a);
        http::response<http::string_body> r{static_cast<http::status>(y.durum), istek.version()};
        const bool metin =
            y.tur.rfind("text/", 0) == 0 || y.tur == "application/json" || y.tur == "application/javascript";
        r.set(http::field::content_type, metin ? y.tur + "; charset=utf-8" : y.tur);
        // insert, unlike set, keeps earlier fields of the same name, so several Set-Cookie headers
        // all go out.
        for (const auto& [ad, deger] : y.basliklar)
            r.insert(ad, deger);
        // Set after the handler's own headers, so this value replaces any Cache-Control among
        // them.
        r.set(http::field::cache_control, "no-store");
        r.set("X-Content-Type-Options", "nosniff");
        if (y.durum == 401)
            r.set(http::field::www_authenticate, "Bearer");
        r.keep_alive(istek.keep_alive());
        r.body() = y.govde;
        // Works out Content-Length from the body, so it has to come after the body is set.
        r.prepare_payload();
        return r;
    }

    // The answer to a request that could not be read whole; the connection closes after it.
    static http::response<http::string_body> OkunamadiYaniti(const beast::error_code& e) {
        auto durum = http::status::bad_request;
        std::string metin = "İstek okunamadı: geçersiz HTTP.";
        if (e == http::error::body_limit) {
            durum = http::status::payload_too_large;
            metin = "İstek gövdesi çok büyük (en çok 16 MiB).";
        } else if (e == http::error::header_limit) {
            durum = http::status::request_header_fields_too_large;
            metin = "İstek başlığı çok büyük.";
        }
        // 11 is HTTP/1.1, written out because the request's own version may never have been read.
        http::response<http::string_body> r{durum, 11};
        r.set(http::field::content_type, "application/json; charset=utf-8");
        r.keep_alive(false);
        // Joined by hand, which is valid JSON only while the texts above hold no quotes or
        // backslashes.
        r.body() = "{\"error\":\"" + metin + "\"}";
        r.prepare_payload();
        return r;
    }

    template <class Akis> asio::awaitable<void> Isle(Akis& akis, std::string adres) {
        // Beast reads at most what the buffer has room for; a buffer that never grows past the
        // header's 512 bytes would read a 1 MiB body in 2,000 reads, each a trip through epoll.
        beast::flat_buffer tampon;
        tampon.reserve(64 * 1024);
        for (;;) {
            // A parser reads a single message, so each request gets a new one. The buffer stays
            // outside the loop because it may already hold the start of the next request.
            http::request_parser<http::string_body> ayristirici;
            ayristirici.body_limit(ayarlar.enCokGovde);
            ayristirici.header_limit(static_cast<std::uint32_t>(ayarlar.enCokBaslik));
            // One deadline for the whole read, including the idle wait for a further request on a
            // kept connection.
            beast::get_lowest_layer(akis).expires_after(ayarlar.zamanAsimi);
            beast::error_code hata;
            co_await http::async_read(akis, tampon, ayristirici,
                                      asio::redirect_error(asio::use_awaitable, hata));
            // The client closed, went away or fell silent: there is nobody to answer.
            if (hata == http::error::end_of_stream || hata == beast::error::timeout ||
                hata == asio::error::eof || hata == asio::error::connection_reset)
                co_return;
            if (hata) {
                auto r = OkunamadiYaniti(hata);
                co_await http::async_write(akis, r, asio::redirect_error(asio::use_awaitable, hata));
                // The client may still be sending the body that was refused: a moment's reading (at most
                // 1 MiB) keeps the close from resetting the connection before it has read the answer.
                beast::get_lowest_layer(akis).expires_after(std::chrono::seconds(1));
                std::array<char, 16384> cop;
                // Ends on an error, on the one-second deadline, or after 1 MiB, which is 64 full
                // reads of 16 KiB. A failed write above leaves `hata` set and skips the loop.
                for (std::size_t okunan = 0; !hata && okunan < (1u << 20);)
                    okunan += co_await akis.async_read_some(asio::buffer(cop),
                                                            asio::redirect_error(asio::use_awaitable, hata));
                co_return;
            }
            auto r = Yanit(ayristirici.get(), adres);
            beast::get_lowest_layer(akis).expires_after(ayarlar.zamanAsimi);
            co_await http::async_write(akis, r, asio::redirect_error(asio::use_awaitable, hata));
            if (hata || !r.keep_alive())
                co_return;
        }
    }

    asio::awaitable<void> Baglanti(tcp::socket soket) {
        // Gives back the place counted by Kabul however the coroutine ends, by return or by
        // exception.
        struct Sayac {
            std::atomic<int>& n;
            ~Sayac() { --n; }
        } sayac{baglantilar};
        beast::error_code yok;
        const auto uc = soket.remote_endpoint(yok);
        const auto adres = uc.address().to_string() + ":" + std::to_string(uc.port());
        try {
            if (!ssl) {
                beast::tcp_stream akis(std::move(soket));
                co_await Isle(akis, adres);
                akis.socket().shutdown(tcp::socket::shutdown_send, yok);
                co_return;
            }
            beast::ssl_stream<beast::tcp_stream> akis(std::move(soket), *ssl);
            // Bounds the handshake too; otherwise a client that connects and sends nothing would
            // hold its place.
            beast::get_lowest_layer(akis).expires_after(ayarlar.zamanAsimi);
            co_await akis.async_handshake(asio::ssl::stream_base::server, asio::use_awaitable);
            co_await Isle(akis, adres);
            beast::get_lowest_layer(akis).expires_after(std::chrono::seconds(1));
            beast::error_code kapanis;
            co_await akis.async_shutdown(asio::redirect_error(asio::use_awaitable, kapanis));
        } catch (const std::exception&) {
            // a failed handshake or a connection gone: nothing to answer
        }
    }

    asio::awaitable<void> Kabul() {
        for (;;) {
            beast::error_code hata;
            auto soket = co_await dinleyici.async_accept(asio::redirect_error(asio::use_awaitable, hata));
            if (hata == asio::error::operation_aborted)
                co_return;
            if (hata)
                continue;
            // Only this coroutine raises the count, so testing first and adding afterwards cannot
            // pass the limit.
            if (baglantilar.load() >= ayarlar.enCokBaglanti)
                continue; // the socket closes as it goes out of scope
            ++baglantilar;
            asio::co_spawn(io, Baglanti(std::move(soket)), asio::detached);
        }
    }
};

ApiSunucusu::ApiSunucusu(ApiSunucuAyarlari ayarlar, IstekIsleyici isleyici,
                         std::shared_ptr<const TlsBaglami> tls)
    : ic_(std::make_unique<Ic>(std::move(ayarlar), std::move(isleyici), std::move(tls))) {}

ApiSunucusu::~ApiSunucusu() {
    Durdur();
}

// Binds before any thread starts, so a bad address or a port in use is raised to the caller and
// leaves nothing running.
void ApiSunucusu::Baslat() {
    auto& i = *ic_;
    if (i.tls) {
        // The server's own TLS settings (TLS 1.3 only, its certificate); Asio's context takes a
        // reference of its own.
        auto* ctx = static_cast<SSL_CTX*>(i.tls->Ctx());
        SSL_CTX_up_ref(ctx);
        // The context frees its handle when destroyed; without the extra reference it would give
        // up the one `i.tls` holds.
        i.ssl = std::make_unique<asio::ssl::context>(ctx);
    }
    try {
        const tcp::endpoint uc(asio::ip::make_address(i.ayarlar.dinle), i.ayarlar.port);
        i.dinleyici.open(uc.protocol());
        i.dinleyici.set_option(asio::socket_base::reuse_address(true));
        i.dinleyici.bind(uc);
        i.dinleyici.listen(asio::socket_base::max_listen_connections);
    } catch (const std::exception& e) {
        throw std::runtime_error("API " + i.ayarlar.dinle + ":" + std::to_string(i.ayarlar.port) +
                                 " adresinde dinleyemiyor: " + e.what());
    }
    // Queued before the threads start, since run() returns at once when it has no work.
    asio::co_spawn(i.io, i.Kabul(), asio::detached);
    // A setting of 0 or less still gives one thread.
    for (int n = 0; n < std::max(1, i.ayarlar.isParcacigi); ++n)
        i.isParcaciklari.emplace_back([&i] {
            for (;;) {
                try {
                    // An exception from a handler leaves run() but does not stop the context, so
                    // calling it again carries on. A normal return means it was stopped or ran out
                    // of work.
                    i.io.run();
                    return;
                } catch (const std::exception& e) {
                    Gunluk(std::string("API iş parçacığında hata: ") + e.what());
                }
            }
        });
}

// Asks the socket, not the settings, so with port 0 it gives the port the system chose. It throws
// before Baslat has opened the acceptor.
std::uint16_t ApiSunucusu::Port() const {
    return ic_->dinleyici.local_endpoint().port();
}

// May be called again, as the destructor does: with no threads left it returns at once. Requests
// inside the handler finish before join returns, while waiting connections are not resumed. It
// must not be called from one of these threads, which would then join itself.
void ApiSunucusu::Durdur() {
    auto& i = *ic_;
    if (i.isParcaciklari.empty())
        return;
    i.io.stop();
    for (auto& t : i.isParcaciklari)
        t.join();
    i.isParcaciklari.clear();
}

} // namespace rvz::sunucu
