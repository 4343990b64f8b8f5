// The server as a process of its own, a new connection per call (connect, hello, EchoString,
// close), and the server's CPU time per call. Beside it, in the same run and with the same
// callers, an anchor of what one connection costs on this machine: nginx answering a minimal
// HTTP exchange when it is installed (in alternating rounds), and always a bare accept/write/close loop.
#include "olcum.h"
#include "surec.h"

#include "proxim.h"
#include "tcp_baglanti.h"

#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace rvz::bench {
namespace {

int Baglan(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(s);
        throw std::runtime_error("bağlanılamadı");
    }
    return s;
}

// Sends `istek` (may be empty) and reads until the peer closes.
void IsteVeOku(int port, std::string_view istek) {
    const int s = Baglan(port);
    if (!istek.empty() && ::write(s, istek.data(), istek.size()) != static_cast<ssize_t>(istek.size())) {
        ::close(s);
        throw std::runtime_error("yazılamadı");
    }
    char t[512];
    std::size_t toplam = 0;
    for (ssize_t n; (n = ::read(s, t, sizeof t)) > 0;)
        toplam += static_cast<std::size_t>(n);
    ::close(s);
    if (toplam == 0)
        throw std::runtime_error("boş yanıt");
}

// nginx's answer to every request, the end of each of them on a kept-alive connection.
constexpr std::string_view kNginxYaniti = "merhaba\n";
constexpr std::string_view kKaliciIstek = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

// Two requests on one kept-alive connection, each answer read whole, then the client closes.
void IkiIstek(int port) {
    const int s = Baglan(port);
    std::string gelen;
    for (int i = 0; i < 2; ++i) {
        if (::write(s, kKaliciIstek.data(), kKaliciIstek.size()) !=
            static_cast<ssize_t>(kKaliciIstek.size())) {
            ::close(s);
            throw std::runtime_error("yazılamadı");
        }
        gelen.clear();
        char t[512];
        for (ssize_t n; gelen.find(kNginxYaniti) == std::string::npos && (n = ::read(s, t, sizeof t)) > 0;)
            gelen.append(t, static_cast<std::size_t>(n));
        if (gelen.find(kNginxYaniti) == std::string::npos) {
            ::close(s);
            throw std::runtime_error("eksik yanıt");
        }
    }
    ::close(s);
}

// Runs the load, prints the process's CPU time per successful call and returns it (µs).
double IslemciyleYukle(const std::string& baslik, int pid, const Ayarlar& a, const std::function<void()>& is,
                       bool isinma = true) {
    // A short warm-up so that threads, pools and caches are in place before measuring.
    if (isinma)
        Yuklen("(ısınma) " + baslik, a.cagiranlar, std::chrono::milliseconds(500), is);
    const double once = SurecIslemciSuresi(pid);
    const auto t0 = std::chrono::steady_clock::now();
    const auto sayi = Yuklen(baslik, a.cagiranlar, a.sure, is);
    const double saniye = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double islemci = SurecIslemciSuresi(pid) - once;
    const double cagriBasina = sayi ? islemci * 1e6 / static_cast<double>(sayi) : 0.0;
    std::printf("  sunucu süreci: %.2f s işlemci / %.2f s = %.0f%% çekirdek; çağrı başına %.1f µs işlemci\n",
                islemci, saniye, 100 * islemci / saniye, cagriBasina);
    return cagriBasina;
}

// One side of a comparison: a process and what one exchange with it is.
struct Taraf {
    std::string baslik;
    int pid;
    std::function<void()> is;
};

double Ortanca(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The two sides in alternating rounds (so that the machine's drift falls on both alike), each
// warmed up first; prints each side's median CPU per exchange and the median of the rounds'
// ratios against `hedef`.
void AlmasikTurlar(const Ayarlar& a, const Taraf& biz, const Taraf& capa, double hedef) {
    constexpr int kTur = 5;
    Ayarlar tur = a;
    tur.sure = std::max(std::chrono::milliseconds(500), a.sure / kTur);
    for (const auto* t : {&biz, &capa})
        Yuklen("(ısınma) " + t->baslik, a.cagiranlar, std::chrono::milliseconds(500), t->is);
    std::vector<double> bizimkiler, capalar, oranlar;
    for (int i = 0; i < kTur; ++i) {
        std::printf("\n-- tur %d / %d\n", i + 1, kTur);
        bizimkiler.push_back(IslemciyleYukle(biz.baslik, biz.pid, tur, biz.is, false));
        capalar.push_back(IslemciyleYukle(capa.baslik, capa.pid, tur, capa.is, false));
        if (capalar.back() > 0)
            oranlar.push_back(bizimkiler.back() / capalar.back());
    }
    std::printf("\nözet, bağlantı başına sunucu işlemcisi (%d almaşık turun ortancası):\n", kTur);
    std::printf("  %s: %.1f µs\n  %s: %.1f µs\n", biz.baslik.c_str(), Ortanca(bizimkiler),
                capa.baslik.c_str(), Ortanca(capalar));
    std::printf("  oran (turların oranlarının ortancası): %.2f × (hedef ≤ %.2f ×); turlar:", Ortanca(oranlar),
                hedef);
    for (const auto o : oranlar)
        std::printf(" %.2f", o);
    std::printf("\n");
}

// The anchor: accept, write a few bytes, close, nothing else.
[[noreturn]] void HamDongu(int dinleyen) {
    for (;;) {
        const int s = ::accept(dinleyen, nullptr, nullptr);
        if (s < 0)
            continue;
        static const char yanit[] = "merhaba\n";
        [[maybe_unused]] auto n = ::write(s, yanit, sizeof yanit - 1);
        ::close(s);
    }
}

double HamCapa(const Ayarlar& a) {
    const int d = ::socket(AF_INET, SOCK_STREAM, 0);
    const int bir = 1;
    ::setsockopt(d, SOL_SOCKET, SO_REUSEADDR, &bir, sizeof bir);
    sockaddr_in adr{};
    adr.sin_family = AF_INET;
    adr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof adr;
    if (::bind(d, reinterpret_cast<sockaddr*>(&adr), sizeof adr) != 0 || ::listen(d, 4096) != 0) {
        std::printf("ham döngü başlatılamadı\n");
        return 0;
    }
    ::getsockname(d, reinterpret_cast<sockaddr*>(&adr), &n);
    const int port = ntohs(adr.sin_port);
    const int pid = ::fork();
    if (pid == 0)
        HamDongu(d);
    ::close(d);
    const double sonuc = IslemciyleYukle("ÇAPA: ham accept/write/close döngüsü (tek iş parçacığı)", pid, a,
                                         [port] { IsteVeOku(port, {}); });
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return sonuc;
}

// The build's development certificate for 127.0.0.1 and its authority.
const std::string kSertifika = RVZ_TLS_DIZINI "/demo-sunucu.pem";
const std::string kAnahtar = RVZ_TLS_DIZINI "/demo-sunucu-gizli.pem";
const std::string kKok = RVZ_TLS_DIZINI "/gelistirme-kok.pem";

const std::string kNginx = "/usr/sbin/nginx";

// nginx with one worker answering every request with kNginxYaniti, plain or over TLS 1.3 with the
// build's certificate and session resumption; started when it is installed.
class NginxSureci {
public:
    explicit NginxSureci(bool tls)
        : klasor_(std::filesystem::temp_directory_path() /
                  ("rvz-bench-nginx-" + std::to_string(::getpid()) + (tls ? "-tls" : ""))),
          port_(BosPort()) {
        std::filesystem::create_directories(klasor_);
        {
            std::ofstream c(klasor_ / "nginx.conf");
            c << "daemon off; master_process off; worker_processes 1; error_log /dev/null crit;\n"
              << "pid " << (klasor_ / "nginx.pid").string() << ";\n"
              << "events { worker_connections 4096; }\n"
              << "http { access_log off; client_body_temp_path " << klasor_.string() << ";\n"
              << "  server { listen 127.0.0.1:" << port_ << (tls ? " ssl" : "") << ";\n";
            if (tls)
                c << "    ssl_certificate " << kSertifika << "; ssl_certificate_key " << kAnahtar
                  << "; ssl_protocols TLSv1.3;\n    ssl_session_tickets on; ssl_session_cache "
                     "shared:RVZ:1m;\n";
            c << "    location / { return 200 \""
              << "merhaba\\n"
              << "\"; } } }\n";
        }
        surec_ = std::make_unique<AltSurec>(
            kNginx, std::vector<std::string>{"-p", klasor_.string(), "-c", (klasor_ / "nginx.conf").string()},
            false);
    }
    ~NginxSureci() {
        surec_.reset();
        std::filesystem::remove_all(klasor_);
    }
    static bool Kurulu() { return std::filesystem::exists(kNginx); }
    int Port() const { return port_; }
    int Pid() const { return surec_->Pid(); }
    // Tries `is` until nginx answers (up to 2 s).
    void Bekle(const std::function<void()>& is) const {
        for (int i = 0; i < 100; ++i) {
            try {
                is();
                return;
            } catch (const std::exception&) {
                ::usleep(20000);
            }
        }
    }

private:
    std::filesystem::path klasor_;
    int port_;
    std::unique_ptr<AltSurec> surec_;
};

// A new HTTPS connection that resumes the last session (TLS 1.3 tickets), as a browser does, and
// sends two requests on it, each answer read whole; then the client closes.
class HttpsIstemcisi {
public:
    HttpsIstemcisi() : ctx_(SSL_CTX_new(TLS_client_method())) {
        SSL_CTX_set_min_proto_version(ctx_, TLS1_3_VERSION);
        SSL_CTX_set_session_cache_mode(ctx_, SSL_SESS_CACHE_CLIENT);
    }
    ~HttpsIstemcisi() {
        if (oturum_)
            SSL_SESSION_free(oturum_);
        SSL_CTX_free(ctx_);
    }
    void Iste(int port) {
        const int s = Baglan(port);
        SSL* ssl = SSL_new(ctx_);
        SSL_set_fd(ssl, s);
        {
            std::lock_guard l(kilit_);
            if (oturum_)
                SSL_set_session(ssl, oturum_);
        }
        int alinan = 0;
        if (SSL_connect(ssl) == 1) {
            for (; alinan < 2; ++alinan) {
                if (SSL_write(ssl, kKaliciIstek.data(), static_cast<int>(kKaliciIstek.size())) <= 0)
                    break;
                std::string gelen;
                char t[512];
                for (int n;
                     gelen.find(kNginxYaniti) == std::string::npos && (n = SSL_read(ssl, t, sizeof t)) > 0;)
                    gelen.append(t, static_cast<std::size_t>(n));
                if (gelen.find(kNginxYaniti) == std::string::npos)
                    break;
            }
            std::lock_guard l(kilit_);
            if (oturum_)
                SSL_SESSION_free(oturum_);
            oturum_ = SSL_get1_session(ssl);
        }
        SSL_set_shutdown(ssl, SSL_SENT_SHUTDOWN | SSL_RECEIVED_SHUTDOWN);
        SSL_free(ssl);
        ::close(s);
        if (alinan < 2)
            throw std::runtime_error("eksik yanıt");
    }

private:
    SSL_CTX* ctx_;
    std::mutex kilit_;
    SSL_SESSION* oturum_ = nullptr;
};

// One EchoString on a new connection; answers whether it resumed a TLS session.
bool EchoCagir(const BaglantiAyarlari& b) {
    TTcpBaglanti baglanti(b);
    baglanti.Ac();
    TServerMethods1Client istemci(&baglanti);
    if (istemci.EchoString("merhaba") != "merhaba")
        throw std::runtime_error("yanlış cevap");
    return baglanti.TlsSurduruldu();
}

// Our side against nginx (plain or over TLS) in alternating rounds; ours alone when nginx is not
// installed.
void NginxleKarsilastir(const Ayarlar& a, const Taraf& biz, bool tls, double hedef) {
    if (!NginxSureci::Kurulu()) {
        std::printf("ÇAPA: nginx kurulu değil (apt-get install nginx-light); yalnız EchoString\n");
        IslemciyleYukle(biz.baslik, biz.pid, a, biz.is);
        return;
    }
    NginxSureci nginx(tls);
    HttpsIstemcisi https;
    const Taraf capa =
        tls ? Taraf{"ÇAPA: nginx HTTPS (TLS 1.3, oturum sürdürme, iki kalıcı istek, istemci kapatır)",
                    nginx.Pid(), [&] { https.Iste(nginx.Port()); }}
            : Taraf{"ÇAPA: nginx (iki kalıcı istek, istemci kapatır; tek işçi süreç)", nginx.Pid(),
                    [&] { IkiIstek(nginx.Port()); }};
    nginx.Bekle(capa.is);
    AlmasikTurlar(a, biz, capa, hedef);
}

// The client's settings towards a started server: over TLS with the build's authority, or plain.
// Null when the server did not start (said so).
std::optional<BaglantiAyarlari> Ayarla(const DemoSunucuSureci& s, const Ayarlar& a, bool tls) {
    if (s.Port() == 0) {
        std::printf("sunucu başlamadı: %s\n", s.Yol().c_str());
        return std::nullopt;
    }
    BaglantiAyarlari b;
    b.port = s.Port();
    b.makineId = a.makineId;
    b.tls.acik = tls;
    if (tls) {
        b.tls.sistemKokleri = false;
        std::ifstream kok(kKok);
        b.tls.ekKok.assign(std::istreambuf_iterator<char>(kok), {});
    }
    return b;
}

// The same call over TLS 1.3: the client resumes its session, as the ordering client does.
int EchoTlsOlc(const Ayarlar& a) {
    DemoSunucuSureci s(a, {"--tls-cert", kSertifika, "--tls-key", kAnahtar});
    const auto ayarlar = Ayarla(s, a, true);
    if (!ayarlar)
        return 1;
    const auto& b = *ayarlar;
    std::atomic<long> surdurulen{0}, toplam{0};
    NginxleKarsilastir(a,
                       {"EchoString TLS 1.3 (oturum sürdürme, merhaba + çağrı, istemci kapatır)", s.Pid(),
                        [&] {
                            surdurulen += EchoCagir(b);
                            ++toplam;
                        }},
                       true, 1.5);
    std::printf("  oturumu sürdüren bağlantı: %ld / %ld\n", surdurulen.load(), toplam.load());
    return 0;
}

int EchoSurecOlc(const Ayarlar& a) {
    {
        DemoSunucuSureci s(a, {"--plain"});
        const auto ayarlar = Ayarla(s, a, false);
        if (!ayarlar)
            return 1;
        const auto& b = *ayarlar;
        NginxleKarsilastir(a,
                           {"EchoString, ayrı süreçteki sunucu (merhaba + çağrı, istemci kapatır)", s.Pid(),
                            [&] { EchoCagir(b); }},
                           false, 0.85);
    }
    HamCapa(a);
    return 0;
}

const Kayit tlsKaydi{{"echo-tls",
                      "EchoString TLS 1.3 ile ayrı süreçteki sunucuya, her çağrıda yeni bağlantı ve oturum "
                      "sürdürme; sunucunun çağrı başına işlemci süresi, nginx HTTPS çapasıyla",
                      EchoTlsOlc}};

const Kayit kayit{{"echo-surec",
                   "EchoString ayrı süreçteki sunucuya, her çağrıda yeni bağlantı; sunucunun çağrı başına "
                   "işlemci süresi, nginx ve ham döngü çapasıyla",
                   EchoSurecOlc}};

} // namespace
} // namespace rvz::bench
