/*
 * Wraps OpenSSL for a server that speaks TLS 1.3 over non-blocking sockets. One context holds the
 * certificate and key, and each connection makes its own SSL object from it. Reads and writes both
 * pass their result through one translator, which turns OpenSSL's answers into recv-style return
 * values and errno, and notes whether the socket must become writable before the call is tried
 * again.
 */
#include "tls_sunucu.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <cerrno>
#include <stdexcept>

namespace rvz::sunucu {

namespace {

// Takes the newest queued error and empties the queue, so that a stale entry cannot colour a later
// SSL_get_error. With nothing queued the default text is returned.
std::string OpensslHatasi() {
    const auto kod = ERR_peek_last_error();
    ERR_clear_error();
    char metin[256] = "bilinmeyen hata";
    if (kod != 0)
        ERR_error_string_n(kod, metin, sizeof metin);
    return metin;
}

SSL* Ssl(void* p) {
    return static_cast<SSL*>(p);
}

} // namespace

TlsBaglami::TlsBaglami(const std::string& sertifika, const std::string& anahtar) {
    auto* ctx = SSL_CTX_new(TLS_server_method());
    if (!ctx)
        throw std::runtime_error("TLS hazırlanamadı: " + OpensslHatasi());
    ctx_ = ctx;
    SSL_CTX_set_min_proto_version(ctx, TLS1_3_VERSION);
    if (SSL_CTX_use_certificate_chain_file(ctx, sertifika.c_str()) != 1) {
        // The destructor does not run when a constructor throws, so each failing step frees the
        // context itself.
        SSL_CTX_free(ctx);
        throw std::runtime_error("TLS sertifikası okunamadı (" + sertifika + "): " + OpensslHatasi());
    }
    if (SSL_CTX_use_PrivateKey_file(ctx, anahtar.c_str(), SSL_FILETYPE_PEM) != 1) {
        SSL_CTX_free(ctx);
        throw std::runtime_error("TLS anahtarı okunamadı (" + anahtar + "): " + OpensslHatasi());
    }
    if (SSL_CTX_check_private_key(ctx) != 1) {
        SSL_CTX_free(ctx);
        throw std::runtime_error("TLS anahtarı sertifikaya uymuyor (" + anahtar + ")");
    }
    // One ticket per handshake is enough for a client that resumes its last session; buffers go
    // back while a connection is idle.
    SSL_CTX_set_num_tickets(ctx, 1);
    // With partial writes a call may report fewer bytes than it was given, and the caller sends
    // the rest. A retry after EAGAIN may pass the same bytes from another address.
    SSL_CTX_set_mode(ctx, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER |
                              SSL_MODE_RELEASE_BUFFERS);
}

TlsBaglami::~TlsBaglami() {
    SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
}

TlsBaglantisi::TlsBaglantisi(const TlsBaglami& baglam, int soket)
    : ssl_(SSL_new(static_cast<SSL_CTX*>(baglam.Ctx()))) {
    if (!ssl_)
        throw std::runtime_error("TLS bağlantısı hazırlanamadı: " + OpensslHatasi());
    // SSL_set_fd does not hand over the socket: SSL_free leaves it open, and closing it stays with
    // the caller.
    SSL_set_fd(Ssl(ssl_), soket);
    SSL_set_accept_state(Ssl(ssl_));
}

TlsBaglantisi::~TlsBaglantisi() {
    // The session stays resumable: an end without close_notify would drop it.
    SSL_set_shutdown(Ssl(ssl_), SSL_SENT_SHUTDOWN | SSL_RECEIVED_SHUTDOWN);
    SSL_free(Ssl(ssl_));
}

long TlsBaglantisi::Sonuc(int r) {
    yazmaBekliyor_ = false;
    if (r > 0)
        return r;
    switch (SSL_get_error(Ssl(ssl_), r)) {
    case SSL_ERROR_WANT_READ:
        errno = EAGAIN;
        return -1;
    case SSL_ERROR_WANT_WRITE:
        yazmaBekliyor_ = true;
        errno = EAGAIN;
        return -1;
    case SSL_ERROR_ZERO_RETURN:
        return 0;
    case SSL_ERROR_SYSCALL:
        ERR_clear_error();
        if (errno == 0 || errno == EAGAIN)
            return 0; // closed without a TLS close
        return -1;
    default:
        // A broken handshake or record: the peer is not speaking TLS to us as it should.
        ERR_clear_error();
        errno = EPROTO;
        return -1;
    }
}

long TlsBaglantisi::Oku(char* veri, std::size_t n) {
    // SSL_get_error looks at the thread's error queue and Sonuc at errno, so both must be empty
    // before the call.
    ERR_clear_error();
    errno = 0;
    return Sonuc(SSL_read(Ssl(ssl_), veri, static_cast<int>(n)));
}

long TlsBaglantisi::Yaz(const char* veri, std::size_t n) {
    ERR_clear_error();
    errno = 0;
    return Sonuc(SSL_write(Ssl(ssl_), veri, static_cast<int>(n)));
}

} // namespace rvz::sunucu
