// The server as a process of its own, a new connection per call (connect, hello, EchoString,
// close), and the server's CPU time per call. Beside it, in the same run and with the same
// callers, an anchor of what one connection costs on this machine: nginx answering a minimal
// HTTP request when it is installed, and always a bare accept/write/close loop.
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

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>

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

// Runs the load, prints the process's CPU time per successful call and returns it (µs).
double IslemciyleYukle(const std::string& baslik, int pid, const Ayarlar& a,
                       const std::function<void()>& is) {
    // A short warm-up so that threads, pools and caches are in place before measuring.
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

double NginxCapa(const Ayarlar& a) {
    const std::string nginx = "/usr/sbin/nginx";
    if (!std::filesystem::exists(nginx)) {
        std::printf("ÇAPA: nginx kurulu değil (apt-get install nginx-light); yalnız ham döngü\n");
        return 0;
    }
    const auto klasor =
        std::filesystem::temp_directory_path() / ("rvz-bench-nginx-" + std::to_string(::getpid()));
    std::filesystem::create_directories(klasor);
    const int port = BosPort();
    {
        std::ofstream c(klasor / "nginx.conf");
        c << "daemon off; master_process off; worker_processes 1; error_log /dev/null crit;\n"
          << "pid " << (klasor / "nginx.pid").string() << ";\n"
          << "events { worker_connections 4096; }\n"
          << "http { access_log off; client_body_temp_path " << klasor.string() << ";\n"
          << "  server { listen 127.0.0.1:" << port << "; location / { return 200 \"merhaba\\n\"; } } }\n";
    }
    double sonuc = 0;
    {
        AltSurec s(nginx, {"-p", klasor.string(), "-c", (klasor / "nginx.conf").string()}, false);
        for (int i = 0; i < 100; ++i) {
            try {
                IsteVeOku(port, "GET / HTTP/1.0\r\n\r\n");
                break;
            } catch (const std::exception&) {
                ::usleep(20000);
            }
        }
        sonuc = IslemciyleYukle("ÇAPA: nginx, her istekte yeni bağlantı (tek işçi süreç)", s.Pid(), a,
                                [port] { IsteVeOku(port, "GET / HTTP/1.0\r\n\r\n"); });
    }
    std::filesystem::remove_all(klasor);
    return sonuc;
}

int EchoSurecOlc(const Ayarlar& a) {
    double echo = 0;
    {
        DemoSunucuSureci s(a, {"--plain"});
        if (s.Port() == 0) {
            std::printf("sunucu başlamadı: %s\n", s.Yol().c_str());
            return 1;
        }
        BaglantiAyarlari b;
        b.port = s.Port();
        b.makineId = a.makineId;
        b.tls.acik = false;
        echo = IslemciyleYukle("EchoString, ayrı süreçteki sunucu (" + s.Yol() +
                                   "), her çağrıda yeni bağlantı "
                                   "(hedef ≤ 18 µs işlemci/çağrı)",
                               s.Pid(), a, [&] {
                                   TTcpBaglanti baglanti(b);
                                   baglanti.Ac();
                                   TServerMethods1Client istemci(&baglanti);
                                   if (istemci.EchoString("merhaba") != "merhaba")
                                       throw std::runtime_error("yanlış cevap");
                               });
    }
    const double nginx = NginxCapa(a);
    const double ham = HamCapa(a);
    std::printf("özet, çağrı başına sunucu işlemcisi: EchoString %.1f µs (hedef ≤ 18 µs)", echo);
    if (nginx > 0)
        std::printf(", nginx %.1f µs (EchoString onun %.2f katı)", nginx, echo / nginx);
    std::printf(", ham döngü %.1f µs\n", ham);
    return 0;
}

// The build's development certificate for 127.0.0.1 and its authority.
const std::string kSertifika = RVZ_TLS_DIZINI "/demo-sunucu.pem";
const std::string kAnahtar = RVZ_TLS_DIZINI "/demo-sunucu-gizli.pem";
const std::string kKok = RVZ_TLS_DIZINI "/gelistirme-kok.pem";

// An HTTPS request on a new connection that resumes the last session (TLS 1.3 tickets), as a
// browser does, then reads until the server closes.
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
        static const char istek[] = "GET / HTTP/1.0\r\n\r\n";
        std::size_t toplam = 0;
        if (SSL_connect(ssl) == 1 && SSL_write(ssl, istek, sizeof istek - 1) > 0) {
            char t[512];
            for (int n; (n = SSL_read(ssl, t, sizeof t)) > 0;)
                toplam += static_cast<std::size_t>(n);
            std::lock_guard l(kilit_);
            if (oturum_)
                SSL_SESSION_free(oturum_);
            oturum_ = SSL_get1_session(ssl);
        }
        SSL_set_shutdown(ssl, SSL_SENT_SHUTDOWN | SSL_RECEIVED_SHUTDOWN);
        SSL_free(ssl);
        ::close(s);
        if (toplam == 0)
            throw std::runtime_error("boş yanıt");
    }

private:
    SSL_CTX* ctx_;
    std::mutex kilit_;
    SSL_SESSION* oturum_ = nullptr;
};

double NginxTlsCapa(const Ayarlar& a) {
    const std::string nginx = "/usr/sbin/nginx";
    if (!std::filesystem::exists(nginx)) {
        std::printf("ÇAPA: nginx kurulu değil (apt-get install nginx)\n");
        return 0;
    }
    const auto klasor =
        std::filesystem::temp_directory_path() / ("rvz-bench-nginx-tls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(klasor);
    const int port = BosPort();
    {
        std::ofstream c(klasor / "nginx.conf");
        c << "daemon off; master_process off; worker_processes 1; error_log /dev/null crit;\n"
          << "pid " << (klasor / "nginx.pid").string() << ";\n"
          << "events { worker_connections 4096; }\n"
          << "http { access_log off; client_body_temp_path " << klasor.string() << ";\n"
          << "  server { listen 127.0.0.1:" << port << " ssl; ssl_certificate " << kSertifika
          << "; ssl_certificate_key " << kAnahtar << "; ssl_protocols TLSv1.3;\n"
          << "    ssl_session_tickets on; ssl_session_cache shared:RVZ:1m;\n"
          << "    location / { return 200 \"merhaba\\n\"; } } }\n";
    }
    double sonuc = 0;
    {
        AltSurec s(nginx, {"-p", klasor.string(), "-c", (klasor / "nginx.conf").string()}, false);
        HttpsIstemcisi istemci;
        for (int i = 0; i < 100; ++i) {
            try {
                istemci.Iste(port);
                break;
            } catch (const std::exception&) {
                ::usleep(20000);
            }
        }
        sonuc = IslemciyleYukle("ÇAPA: nginx HTTPS (TLS 1.3, oturum sürdürme), her istekte yeni bağlantı",
                                s.Pid(), a, [&] { istemci.Iste(port); });
    }
    std::filesystem::remove_all(klasor);
    return sonuc;
}

// The same call over TLS 1.3: the client resumes its session, as the ordering client does.
int EchoTlsOlc(const Ayarlar& a) {
    double echo = 0;
    {
        DemoSunucuSureci s(a, {"--tls-cert", kSertifika, "--tls-key", kAnahtar});
        if (s.Port() == 0) {
            std::printf("sunucu başlamadı: %s\n", s.Yol().c_str());
            return 1;
        }
        BaglantiAyarlari b;
        b.port = s.Port();
        b.makineId = a.makineId;
        b.tls.sistemKokleri = false;
        std::ifstream kok(kKok);
        b.tls.ekKok.assign(std::istreambuf_iterator<char>(kok), {});
        std::atomic<long> surdurulen{0}, toplam{0};
        echo = IslemciyleYukle("EchoString TLS 1.3 ile, ayrı süreçteki sunucu, her çağrıda yeni bağlantı "
                               "(hedef ≤ 1,5 × nginx HTTPS)",
                               s.Pid(), a, [&] {
                                   TTcpBaglanti baglanti(b);
                                   baglanti.Ac();
                                   TServerMethods1Client istemci(&baglanti);
                                   if (istemci.EchoString("merhaba") != "merhaba")
                                       throw std::runtime_error("yanlış cevap");
                                   surdurulen += baglanti.TlsSurduruldu();
                                   ++toplam;
                               });
        std::printf("  oturumu sürdüren bağlantı: %ld / %ld\n", surdurulen.load(), toplam.load());
    }
    const double nginx = NginxTlsCapa(a);
    std::printf("özet, çağrı başına sunucu işlemcisi: EchoString TLS %.1f µs", echo);
    if (nginx > 0)
        std::printf(", nginx HTTPS %.1f µs: %.2f kat (hedef ≤ 1,5)", nginx, echo / nginx);
    std::printf("\n");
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
