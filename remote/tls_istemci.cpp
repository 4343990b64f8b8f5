/*
 * Wraps an already connected non-blocking socket in a TLS 1.3 client. The constructor gets a
 * shared context from Baglam, sets the name to verify, offers a remembered session and drives
 * SSL_connect to its end or a deadline. Afterwards Yaz and Oku pass each OpenSSL result through
 * Sonuc, which turns it into send/recv style answers. Contexts and sessions sit in two
 * process-wide maps guarded by kilit; OpenSSL calls back into OturumGeldi, which takes that same
 * lock, so no handshake or read may run while kilit is held.
 */
#include "tls_istemci.h"

#include "dbx.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <cerrno>
#include <poll.h>

#include <map>
#include <mutex>

namespace rvz {

namespace {

// Lets unique_ptr release OpenSSL objects; both calls drop one reference, so an SSL still using
// the object keeps it alive.
struct OpensslSil {
    void operator()(SSL_CTX* c) const { SSL_CTX_free(c); }
    void operator()(SSL_SESSION* o) const { SSL_SESSION_free(o); }
};
using CtxTutucu = std::unique_ptr<SSL_CTX, OpensslSil>;
using OturumTutucu = std::unique_ptr<SSL_SESSION, OpensslSil>;

// One context per trust setting, and the last session of each server to resume with. The
// contexts live as long as the program.
std::mutex kilit;
// Keyed by the trust setting. Like Oturumlar, it returns a reference to shared state, so callers
// hold kilit for as long as they use the map.
std::map<std::string, CtxTutucu>& Baglamlar() {
    static std::map<std::string, CtxTutucu> m;
    return m;
}
std::map<std::string, OturumTutucu>& Oturumlar() {
    static std::map<std::string, OturumTutucu> m;
    return m;
}

// OpenSSL calls this when a new session is ready, which in TLS 1.3 happens after the handshake,
// while data is being read. The app data set by the constructor tells which server it belongs to.
// Returning 0 leaves the reference with OpenSSL.
int OturumGeldi(SSL* ssl, SSL_SESSION* oturum) {
    const auto* anahtar = static_cast<const std::string*>(SSL_get_app_data(ssl));
    if (!anahtar)
        return 0;
    std::lock_guard l(kilit);
    // A newer session replaces and frees the stored one, so each key holds one session.
    Oturumlar()[*anahtar].reset(oturum);
    return 1; // the reference is ours now
}

// Returns the newest queued error as text and empties the thread's queue, so anything else needed
// from the queue must be read before this call. An empty queue gives an empty string.
std::string OpensslHatasi() {
    const auto kod = ERR_peek_last_error();
    ERR_clear_error();
    if (kod == 0)
        return {};
    char metin[256];
    ERR_error_string_n(kod, metin, sizeof metin);
    return metin;
}

// Builds the context on first use and hands out the same pointer afterwards; the map keeps
// ownership, so callers must not free it.
SSL_CTX* Baglam(const TlsAyarlari& a) {
    // System authorities with no extra PEM give the key "s|"; the extra PEM alone gives "-|"
    // followed by its whole text, so a changed PEM gets a new context.
    const auto anahtar = std::string(a.sistemKokleri ? "s|" : "-|") + a.ekKok;
    std::lock_guard l(kilit);
    // If a throw below leaves this entry null, the next call with the same settings tries again.
    auto& yer = Baglamlar()[anahtar];
    if (yer)
        return yer.get();
    CtxTutucu ctx(SSL_CTX_new(TLS_client_method()));
    if (!ctx)
        throw UzakHata("Güvenli bağlantı hazırlanamadı: " + OpensslHatasi());
    SSL_CTX_set_min_proto_version(ctx.get(), TLS1_3_VERSION);
    // On a client this makes a failed certificate check abort the handshake; without it the
    // connection would go on with the failure merely recorded.
    SSL_CTX_set_verify(ctx.get(), SSL_VERIFY_PEER, nullptr);
    if (a.sistemKokleri)
        SSL_CTX_set_default_verify_paths(ctx.get());
    if (!a.ekKok.empty()) {
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(
            BIO_new_mem_buf(a.ekKok.data(), static_cast<int>(a.ekKok.size())), BIO_free);
        // The store belongs to the context and is not freed here. Adding a certificate takes its
        // own reference, so the loop still frees each one it read.
        auto* depo = SSL_CTX_get_cert_store(ctx.get());
        int eklenen = 0;
        while (X509* x = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
            eklenen += X509_STORE_add_cert(depo, x) == 1;
            X509_free(x);
        }
        ERR_clear_error(); // the end of the PEM text reads as an error
        if (eklenen == 0)
            throw UzakHata("Dağıtıcının güvenilen sertifikası okunamadı (PEM bekleniyor).");
    }
    // Client mode is what makes OpenSSL report new sessions through the callback; its internal
    // store stays off because Oturumlar keeps them.
    SSL_CTX_set_session_cache_mode(ctx.get(), SSL_SESS_CACHE_CLIENT | SSL_SESS_CACHE_NO_INTERNAL_STORE);
    SSL_CTX_sess_set_new_cb(ctx.get(), OturumGeldi);
    yer = std::move(ctx);
    return yer.get();
}

// Maps a verification code to a Turkish clause that the constructor places in the middle of its
// message, hence no capital and no full stop.
std::string DogrulamaNedeni(long sonuc, const std::string& ad) {
    switch (sonuc) {
    case X509_V_ERR_CERT_HAS_EXPIRED:
        return "sunucunun sertifikasının süresi dolmuş";
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return "sunucunun sertifikası henüz geçerli değil (bilgisayarın saatini denetleyin)";
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        return "sertifika bu sunucu adına (" + ad + ") verilmemiş";
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
        return "sertifika güvenilen bir sertifika makamınca imzalanmamış";
    case X509_V_ERR_CERT_REVOKED:
        return "sunucunun sertifikası iptal edilmiş";
    default:
        return std::string("sertifika doğrulanamadı (") + X509_verify_cert_error_string(sonuc) + ")";
    }
}

// Waits for one event until the deadline `son`. The remaining time is computed anew on each pass,
// so signals cannot stretch the wait. A remainder under one millisecond counts as expired. A
// socket error also answers true, and the next OpenSSL call then reports it.
bool Bekle(int soket, short olay, std::chrono::steady_clock::time_point son) {
    for (;;) {
        const auto kalan =
            std::chrono::duration_cast<std::chrono::milliseconds>(son - std::chrono::steady_clock::now());
        if (kalan.count() <= 0)
            return false;
        pollfd p{soket, olay, 0};
        const int r = ::poll(&p, 1, static_cast<int>(kalan.count()));
        if (r < 0 && errno == EINTR)
            continue;
        return r > 0;
    }
}

// Sixteen bytes hold an IPv6 address, the larger of the two forms.
bool IpMi(const std::string& host) {
    unsigned char b[16];
    return ::inet_pton(AF_INET, host.c_str(), b) == 1 || ::inet_pton(AF_INET6, host.c_str(), b) == 1;
}

} // namespace

bool YerelAdresMi(const std::string& host) {
    if (host == "localhost" || host == "::1")
        return true;
    // Compares the top byte in host order: 0x7F000001 shifted right by 24 gives 127. Names are not
    // resolved, so a host name other than "localhost" answers false.
    in_addr a{};
    return ::inet_pton(AF_INET, host.c_str(), &a) == 1 && (ntohl(a.s_addr) >> 24) == 127;
}

// Lives on the heap, so the address of `anahtar` given to OpenSSL stays fixed. The destructor body
// frees the SSL before the string goes away.
struct TlsIstemci::Ic {
    SSL* ssl = nullptr;
    std::string anahtar; // host:port:name, for the session cache
    ~Ic() {
        if (!ssl)
            return;
        // Closing without a close_notify would mark the session as not to be resumed; the
        // connection ends with the socket anyway, so nothing more is sent.
        SSL_set_shutdown(ssl, SSL_SENT_SHUTDOWN | SSL_RECEIVED_SHUTDOWN);
        SSL_free(ssl);
    }
};

// When this throws, ic_ is already built and its destructor frees the SSL; the socket is left open
// for the caller.
TlsIstemci::TlsIstemci(int soket, const TlsAyarlari& a, const std::string& host, std::uint16_t port,
                       std::chrono::milliseconds sure)
    : ic_(std::make_unique<Ic>()) {
    const auto ad = a.sunucuAdi.empty() ? host : a.sunucuAdi;
    const auto yer = host + ":" + std::to_string(port);
    auto* ctx = Baglam(a);
    ic_->ssl = SSL_new(ctx);
    if (!ic_->ssl)
        throw UzakHata("Güvenli bağlantı hazırlanamadı: " + OpensslHatasi());
    auto* ssl = ic_->ssl;
    // Host "srv", port 443 and no separate name give "srv:443|srv". The name is part of the key,
    // so a session checked for one name is not offered for another.
    ic_->anahtar = yer + "|" + ad;
    SSL_set_app_data(ssl, &ic_->anahtar);
    SSL_set_fd(ssl, soket);
    // Partial writes let Yaz return after some of the bytes, as send does. The second mode allows
    // a retry from a different buffer address, as long as the content is the same.
    SSL_set_mode(ssl, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    // Certificates list addresses apart from names, so an address needs its own check. It also
    // gets no server name extension, which carries host names only.
    if (IpMi(ad)) {
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), ad.c_str());
    } else {
        // SSL_set_tlsext_host_name, without the macro's cast.
        SSL_ctrl(ssl, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name, const_cast<char*>(ad.c_str()));
        SSL_set1_host(ssl, ad.c_str());
    }
    {
        // The lock covers both lookup and SSL_set_session, which takes its own reference; in
        // between, another thread's OturumGeldi could free the session. The block ends before
        // SSL_connect, because the callback locks kilit again.
        std::lock_guard l(kilit);
        if (auto it = Oturumlar().find(ic_->anahtar); it != Oturumlar().end())
            SSL_set_session(ssl, it->second.get());
    }
    // One deadline for the whole handshake, however many round trips it takes.
    const auto son = std::chrono::steady_clock::now() + sure;
    for (;;) {
        // SSL_get_error also looks at the thread's error queue, so an old entry could make a plain
        // "want read" look like a failure.
        ERR_clear_error();
        const int r = SSL_connect(ssl);
        if (r == 1)
            break;
        const int hata = SSL_get_error(ssl, r);
        if (hata == SSL_ERROR_WANT_READ || hata == SSL_ERROR_WANT_WRITE) {
            if (!Bekle(soket, hata == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, son))
                throw UzakHata("Sunucuyla güvenli bağlantı kurulamadı (" + yer +
                               "): zaman aşımı, sunucu TLS el sıkışmasını tamamlamadı.");
            continue;
        }
        // Checked first, because a rejected certificate also leaves a general error in the queue,
        // and the user should see the precise reason.
        if (const auto dogrulama = SSL_get_verify_result(ssl); dogrulama != X509_V_OK)
            throw UzakHata("Sunucunun kimliği doğrulanamadı (" + yer + "): " +
                           DogrulamaNedeni(dogrulama, ad) + ". Güvenli olmayan bir bağlantı kurulmadı.");
        // Taken before OpensslHatasi, which empties the queue.
        const auto neden = ERR_GET_REASON(ERR_peek_last_error());
        const auto openssl = OpensslHatasi();
        // A server that answers in plain text sends bytes that do not parse as a TLS record, which
        // shows up as one of these two reasons.
        if (neden == SSL_R_WRONG_VERSION_NUMBER || neden == SSL_R_PACKET_LENGTH_TOO_LONG)
            throw UzakHata("Sunucuyla güvenli bağlantı kurulamadı (" + yer +
                           "): sunucu şifreli (TLS) bağlantı kabul etmiyor.");
        if (hata == SSL_ERROR_SYSCALL || hata == SSL_ERROR_ZERO_RETURN)
            throw UzakHata("Sunucuyla güvenli bağlantı kurulamadı (" + yer +
                           "): sunucu el sıkışma sırasında bağlantıyı kapattı.");
        throw UzakHata("Sunucuyla güvenli bağlantı kurulamadı (" + yer +
                       "): " + (openssl.empty() ? std::string("TLS el sıkışması başarısız") : openssl) + ".");
    }
}

TlsIstemci::~TlsIstemci() = default;

namespace {

// Turns an OpenSSL return value into the contract of Yaz and Oku. It must follow the SSL call
// directly on the same thread, since SSL_get_error and errno describe the latest operation.
long Sonuc(SSL* ssl, int r, short& bekle, std::string& hata) {
    if (r > 0)
        return r;
    switch (SSL_get_error(ssl, r)) {
    case SSL_ERROR_WANT_READ:
        bekle = POLLIN;
        return -1;
    case SSL_ERROR_WANT_WRITE:
        bekle = POLLOUT;
        return -1;
    case SSL_ERROR_ZERO_RETURN:
        return 0;
    case SSL_ERROR_SYSCALL:
        bekle = 0;
        if (errno == 0) // the peer closed without a TLS close
            return 0;
        hata = kBaglantiKoptu;
        return -1;
    default:
        bekle = 0;
        hata = "güvenli bağlantı bozuldu (" + OpensslHatasi() + ")";
        return -1;
    }
}

} // namespace

long TlsIstemci::Yaz(const char* veri, std::size_t n, short& bekle, std::string& hata) {
    ERR_clear_error();
    // Zeroed so that Sonuc can tell a system error from a peer that simply vanished, which leaves
    // errno at 0.
    errno = 0;
    return Sonuc(ic_->ssl, SSL_write(ic_->ssl, veri, static_cast<int>(n)), bekle, hata);
}

bool TlsIstemci::Surduruldu() const {
    return SSL_session_reused(ic_->ssl) == 1;
}

// Reading may set `bekle` to POLLOUT, as TLS sometimes has to send before it can go on, so the
// caller waits for what is asked and not for input by default.
long TlsIstemci::Oku(char* veri, std::size_t n, short& bekle, std::string& hata) {
    ERR_clear_error();
    errno = 0;
    return Sonuc(ic_->ssl, SSL_read(ic_->ssl, veri, static_cast<int>(n)), bekle, hata);
}

} // namespace rvz
