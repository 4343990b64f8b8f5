// The server side of TLS 1.3 (OpenSSL): the certificate and key the server presents, and one
// connection's TLS over its non-blocking socket, driven by the connection's event loop.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace rvz::sunucu {

class TlsBaglami {
public:
    // Reads the certificate chain and the private key (PEM files); raises std::runtime_error with
    // the reason, in Turkish, when they cannot be used.
    TlsBaglami(const std::string& sertifika, const std::string& anahtar);
    ~TlsBaglami();
    TlsBaglami(const TlsBaglami&) = delete;
    TlsBaglami& operator=(const TlsBaglami&) = delete;

    void* Ctx() const { return ctx_; } // the SSL_CTX

private:
    void* ctx_ = nullptr;
};

class TlsBaglantisi {
public:
    TlsBaglantisi(const TlsBaglami& baglam, int soket);
    ~TlsBaglantisi();
    TlsBaglantisi(const TlsBaglantisi&) = delete;
    TlsBaglantisi& operator=(const TlsBaglantisi&) = delete;

    // Like recv and send on the non-blocking socket (the handshake runs inside the first reads):
    // bytes moved, 0 when the peer closed (Oku), or -1 with errno EAGAIN when the socket must be
    // waited for (for room to write when YazmaBekliyor) and another errno on a failure.
    long Oku(char* veri, std::size_t n);
    long Yaz(const char* veri, std::size_t n);
    bool YazmaBekliyor() const { return yazmaBekliyor_; }

private:
    long Sonuc(int r);
    void* ssl_;
    bool yazmaBekliyor_ = false;
};

// Whether the first bytes of a connection open a TLS handshake (a handshake record of TLS 1.x).
inline bool TlsSelamiMi(unsigned char b0, unsigned char b1) {
    return b0 == 0x16 && b1 == 0x03;
}

} // namespace rvz::sunucu
