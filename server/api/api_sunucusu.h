// The integration API's HTTP listener (Boost.Beast over Asio): TLS 1.3 with the server's
// certificate, or plain on loopback; a request's header and body within size limits and read
// within a time limit; each request handed to ApiIsleyici.
#pragma once

#include "api_isleyici.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace rvz::sunucu {

class TlsBaglami;

struct ApiSunucuAyarlari {
    std::string dinle = "0.0.0.0";
    std::uint16_t port = 0; // 0: any free port (tests)
    // A request (its header and body) must arrive within this; an idle kept-alive connection is
    // closed after it.
    std::chrono::milliseconds zamanAsimi = std::chrono::seconds(30);
    std::size_t enCokGovde = 16u << 20;
    std::size_t enCokBaslik = 16u << 10;
    int enCokBaglanti = 64;
    int isParcacigi = 2;
};

class ApiSunucusu {
public:
    // `tls` null: plain HTTP (the caller allows that on loopback only).
    ApiSunucusu(ApiSunucuAyarlari ayarlar, IstekIsleyici isleyici, std::shared_ptr<const TlsBaglami> tls);
    ApiSunucusu(ApiSunucuAyarlari ayarlar, ApiIsleyici& isleyici, std::shared_ptr<const TlsBaglami> tls)
        : ApiSunucusu(
              std::move(ayarlar), [&isleyici](const ApiIstegi& i) { return isleyici.Isle(i); },
              std::move(tls)) {}
    ~ApiSunucusu();
    ApiSunucusu(const ApiSunucusu&) = delete;
    ApiSunucusu& operator=(const ApiSunucusu&) = delete;

    // Binds and starts serving; raises std::runtime_error (Turkish) when it cannot listen.
    void Baslat();
    std::uint16_t Port() const;
    void Durdur();

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
};

} // namespace rvz::sunucu
