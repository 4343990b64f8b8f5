// The client side of TLS 1.3 (OpenSSL) over a connected socket: the server's certificate checked
// against the system's trusted authorities and the distributor's own, and against the host name.
// Sessions are resumed: a program that connects once per operation does the full handshake once.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace rvz {

// The reason a transport read or write gives when the peer dropped the connection.
inline constexpr std::string_view kBaglantiKoptu = "bağlantı koptu";

struct TlsAyarlari {
    // Off only where told so, and then only towards this machine (a loopback address).
    bool acik = true;
    // The name the certificate must carry; empty: the host connected to.
    std::string sunucuAdi;
    // A distributor authority (PEM) trusted beside the system's; empty: none.
    std::string ekKok;
    // The system's trusted authorities (/etc/ssl/certs).
    bool sistemKokleri = true;
};

class TlsIstemci {
public:
    // Runs the handshake on the connected non-blocking socket `soket` (which stays the caller's);
    // raises UzakHata with the reason, in Turkish, when it fails or the server cannot be trusted.
    TlsIstemci(int soket, const TlsAyarlari& ayarlar, const std::string& host, std::uint16_t port,
               std::chrono::milliseconds sure);
    ~TlsIstemci();
    TlsIstemci(const TlsIstemci&) = delete;
    TlsIstemci& operator=(const TlsIstemci&) = delete;

    // Like send and recv on a non-blocking socket: bytes moved, 0 when the server closed (Oku), or
    // -1 with `bekle` set to what the socket must be waited for (POLLIN, POLLOUT), or to 0 on a
    // failure, whose text is then in `hata`.
    long Yaz(const char* veri, std::size_t n, short& bekle, std::string& hata);
    long Oku(char* veri, std::size_t n, short& bekle, std::string& hata);
    // Whether the handshake resumed an earlier session (no certificate sent or checked again).
    bool Surduruldu() const;

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
};

// Whether `host` names this machine (127.0.0.0/8, ::1, "localhost"): the only place a connection
// may go without TLS.
bool YerelAdresMi(const std::string& host);

} // namespace rvz
