// Ten thousand dealers connected and idle (--arg N for another number, --arg tls for TLS 1.3 as
// the dealers connect in production): each a connection of its own from a loopback address of its
// own, greeted with a session and having made one call. The server's memory per idle connection;
// meanwhile an EchoString on a new connection and a search, beside the same without them (the
// anchor, measured in the same run).
#include "olcum.h"
#include "surec.h"

#include "demo.h"
#include "demo_girisi.h"
#include "kodlama.h"
#include "ortam.h"
#include "parola.h"
#include "proxim.h"
#include "sqlite_depo.h"
#include "tcp_baglanti.h"

#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace rvz::bench {
namespace {

using Saat = std::chrono::steady_clock;

// The resident memory of a process, in KiB.
long RssKib(int pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    // For a line such as "VmRSS:   12345 kB", stol skips the blanks and stops at the unit, giving
    // 12345. With no such line, or no such process, the result is 0.
    for (std::string satir; std::getline(f, satir);)
        if (satir.rfind("VmRSS:", 0) == 0)
            return std::stol(satir.substr(6));
    return 0;
}

// The build's development certificate for 127.0.0.1, its key and its authority.
const std::string kSertifika = RVZ_TLS_DIZINI "/demo-sunucu.pem";
const std::string kAnahtar = RVZ_TLS_DIZINI "/demo-sunucu-gizli.pem";
const std::string kKok = RVZ_TLS_DIZINI "/gelistirme-kok.pem";

// An idle dealer's connection: the socket, and its TLS session when there is one.
struct Bosta {
    // A plain value without a destructor: copies share the same socket and session, so Kapat has
    // to be called once, on one of them.
    int s = -1;
    SSL* ssl = nullptr;
    // Both branches may return fewer bytes than asked for, and zero or less when the connection
    // ended or failed. Callers loop until they have what they need.
    long Oku(void* t, std::size_t n) const {
        return ssl ? SSL_read(ssl, t, static_cast<int>(n)) : ::read(s, t, n);
    }
    // A partial write counts as failure; there is no retry for the rest.
    bool Yaz(const std::string& v) const {
        return ssl ? SSL_write(ssl, v.data(), static_cast<int>(v.size())) == static_cast<int>(v.size())
                   : ::write(s, v.data(), v.size()) == static_cast<ssize_t>(v.size());
    }
    // SSL_free does not close a socket attached with SSL_set_fd, so the descriptor is closed
    // separately.
    void Kapat() {
        if (ssl)
            SSL_free(ssl);
        ::close(s);
        ssl = nullptr;
    }
};

// Reads one frame; false when the connection ended.
bool CerceveOku(const Bosta& s, std::string& govde) {
    unsigned char baslik[kCerceveBasligi];
    for (std::size_t n = 0; n < sizeof baslik;) {
        const auto r = s.Oku(baslik + n, sizeof baslik - n);
        if (r <= 0)
            return false;
        n += static_cast<std::size_t>(r);
    }
    // The length is little-endian: bytes 2C 01 00 00 mean 300. The top byte is widened to unsigned
    // first, because shifting it as an int could reach the sign bit.
    const std::uint32_t boy =
        baslik[0] | (baslik[1] << 8) | (baslik[2] << 16) | (static_cast<std::uint32_t>(baslik[3]) << 24);
    govde.assign(boy, '\0');
    for (std::size_t n = 0; n < boy;) {
        const auto r = s.Oku(govde.data() + n, boy - n);
        if (r <= 0)
            return false;
        n += static_cast<std::size_t>(r);
    }
    return true;
}

// A connection from 127.x.y.z (the i-th address), over TLS when `tls` is given, greeted with the
// machine's session, one session call answered; left open.
Bosta BostaBaglanti(std::uint16_t port, int i, const std::string& makine, const std::string& anahtar,
                    SSL_CTX* tls) {
    Bosta b;
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    b.s = s;
    sockaddr_in kaynak{};
    kaynak.sin_family = AF_INET;
    kaynak.sin_addr.s_addr = htonl((127u << 24) | (static_cast<std::uint32_t>(1 + i / 250) << 8) |
                                   static_cast<std::uint32_t>(1 + i % 250));
    sockaddr_in hedef{};
    hedef.sin_family = AF_INET;
    hedef.sin_port = htons(port);
    hedef.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The source port is left at 0 for the system to choose. Binding before connecting is what
    // fixes the source address.
    if (::bind(s, reinterpret_cast<sockaddr*>(&kaynak), sizeof kaynak) != 0 ||
        ::connect(s, reinterpret_cast<sockaddr*>(&hedef), sizeof hedef) != 0) {
        ::close(s);
        throw std::runtime_error("bağlanılamadı (" + std::to_string(i) + ")");
    }
    if (tls) {
        b.ssl = SSL_new(tls);
        SSL_set_fd(b.ssl, s);
        // Set before the handshake, so that the certificate is also checked against this address
        // while SSL_connect runs.
        SSL_set1_host(b.ssl, "127.0.0.1");
        if (SSL_connect(b.ssl) != 1) {
            b.Kapat();
            throw std::runtime_error("TLS el sıkışması olmadı (" + std::to_string(i) + ")");
        }
    }
    // Greeting and call leave in a single write. Two frames come back for them, first the answer
    // to the greeting and then the answer to the call.
    const auto giden = MerhabaKodla({kProtokolSurumu, makine, anahtar}) +
                       CagriKodla(Cagri{"TServerMethods1.KayanYaziGetir", {Deger::Bos()}});
    std::string govde;
    // Both answers are read into govde, so the type check looks at the second. If the connection
    // ends before the second header, govde keeps the first frame, and an error it carries still
    // reaches the exception text.
    if (!b.Yaz(giden) || !CerceveOku(b, govde) || !CerceveOku(b, govde) ||
        MesajTuruOku(govde) == MesajTuru::Hata) {
        b.Kapat();
        throw std::runtime_error(
            "oturumlu çağrı yanıtlanmadı (" + std::to_string(i) +
            "): " + (govde.empty() ? std::string("bağlantı kapandı") : CevapCoz(govde).hataMetni));
    }
    return b;
}

struct Olcumler {
    double echoP50, echoP99, aramaP50;
};

// The client's settings towards the server, over TLS with the development authority when `tls`.
BaglantiAyarlari Ayarla(std::uint16_t port, const std::string& makine, bool tls) {
    auto b = test::YerelAyarlar(port, makine);
    if (tls) {
        // The development root is the one authority offered here; the system's own roots are
        // switched off.
        b.tls.acik = true;
        b.tls.sistemKokleri = false;
        std::ifstream kok(kKok);
        b.tls.ekKok.assign(std::istreambuf_iterator<char>(kok), {});
    }
    return b;
}

// Every sample opens a new connection, so the figures include connecting and greeting, and the TLS
// handshake when there is one. With 2,000 echo samples, about 20 lie above the 99th percentile;
// the search has 200 samples and reports its median.
Olcumler Olc(std::uint16_t port, const std::string& makine, const std::string& anahtar, bool tls) {
    Gecikmeler echo, arama;
    for (int i = 0; i < 2000; ++i) {
        // Building the settings falls within the time here, including reading the root file under
        // TLS. The search loop below prepares its settings once, before its clock starts.
        const auto t0 = Saat::now();
        TTcpBaglanti b(Ayarla(port, "bench", tls));
        b.Ac();
        TServerMethods1Client(&b).EchoString("merhaba");
        // Recorded while the connection is still open: closing it happens at the end of the round
        // and is not counted.
        echo.Ekle(std::chrono::duration_cast<std::chrono::microseconds>(Saat::now() - t0).count());
    }
    auto ayarlar = Ayarla(port, makine, tls);
    // The search runs in a session, unlike the echo above, so the key must belong to the machine
    // named in the settings.
    ayarlar.oturumAnahtari = anahtar;
    for (int i = 0; i < 200; ++i) {
        TSonucBilgisi* bilgi = new TSonucBilgisi;
        bilgi->CARINO = 1;
        const auto t0 = Saat::now();
        TTcpBaglanti b(ayarlar);
        b.Ac();
        TServerMethods1Client(&b).StokAraGetir("FREN BALATASI", bilgi);
        arama.Ekle(std::chrono::duration_cast<std::chrono::microseconds>(Saat::now() - t0).count());
    }
    return {echo.Yuzdelik(50), echo.Yuzdelik(99), arama.Yuzdelik(50)};
}

int BostaOlc(const Ayarlar& a) {
    int adet = 10000;
    bool tls = false;
    // Any extra argument other than "tls" is taken as the number of connections; std::stoi throws
    // if it does not begin with a number.
    for (const auto& e : a.ekler)
        if (e == "tls")
            tls = true;
        else
            adet = std::stoi(e);
    const auto db =
        (std::filesystem::temp_directory_path() / ("rvz-bosta-" + std::to_string(::getpid()) + ".db"))
            .string();
    std::filesystem::remove(db);
    // The sessions are written straight into the database: N logins would cost N Argon2id checks
    // (minutes) and leave on the connection nothing but the key its hello names.
    std::vector<std::pair<std::string, std::string>> oturumlar; // machine, key
    {
        // The store lives in this block so that it is closed before the server process opens the
        // same file.
        sunucu::SqliteDepo depo(db);
        sunucu::DemoDoldur(depo, {2000});
        auto b = depo.Al();
        // One transaction spans all the inserts, so thousands of sessions cost a single commit.
        sunucu::Islem islem(*b);
        const auto kullanici = b->TekSayi("SELECT SIRANO FROM kullanicilar WHERE ADI = 'BAYI'");
        const auto simdi = sunucu::UnixSaniye();
        // Runs to adet inclusive, one session more than there are idle connections. The last one
        // is kept for the measurements, so they do not share a session with an idle dealer.
        for (int i = 0; i <= adet; ++i) {
            const auto makine = "BOSTA-" + std::to_string(i);
            const auto anahtar = sunucu::YeniOturumAnahtari();
            b->Calistir("INSERT INTO makineler (BILGISAYARID, KULLANICI, KAYITTARIHI) VALUES (?, ?, 0)",
                        {makine, kullanici});
            // The table gets the digest of the key. The key itself stays in oturumlar, because the
            // client has to present it in its greeting.
            b->Calistir("INSERT INTO oturumlar (OZET, BILGISAYARID, KULLANICI, BASLADI, SONETKINLIK) VALUES "
                        "(?, ?, ?, ?, ?)",
                        {sunucu::AnahtarOzeti(anahtar), makine, kullanici, simdi, simdi});
            oturumlar.emplace_back(makine, anahtar);
        }
        islem.Onayla();
    }
    const auto yol = a.sunucuYolu.empty() ? ProgramKlasoru() + "/ruvizezevuv-server" : a.sunucuYolu;
    // The limit leaves 1,000 places beyond the idle connections for those the measurements open.
    // The hour of idle time keeps the server from dropping early connections while later ones are
    // opened and measured.
    std::vector<std::string> secenekler{
        "--db",           db,    "--listen",          "127.0.0.1",
        "--port",         "0",   "--max-connections", std::to_string(adet + 1000),
        "--idle-timeout", "3600"};
    for (const auto& s : tls ? std::vector<std::string>{"--tls-cert", kSertifika, "--tls-key", kAnahtar}
                             : std::vector<std::string>{"--plain"})
        secenekler.push_back(s);
    AltSurec sunucu(yol, secenekler, true);
    const auto iki = sunucu.IlkSatir().rfind(':');
    if (iki == std::string::npos) {
        std::printf("sunucu başlamadı\n");
        return 1;
    }
    const auto port = static_cast<std::uint16_t>(std::stoi(sunucu.IlkSatir().substr(iki + 1)));
    const auto& [sonMakine, sonAnahtar] = oturumlar.back();
    Olc(port, sonMakine, sonAnahtar, tls); // warm-up: threads, pools, the search copy
    const auto once = Olc(port, sonMakine, sonAnahtar, tls);
    // Read after the warm-up and the first measurement, so memory the server needs for ordinary
    // work is already in the baseline.
    const long rssOnce = RssKib(sunucu.Pid());

    // Stays null without TLS, which BostaBaglanti takes as the sign to use the bare socket.
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> ctx(tls ? SSL_CTX_new(TLS_client_method()) : nullptr,
                                                          SSL_CTX_free);
    if (ctx) {
        SSL_CTX_set_min_proto_version(ctx.get(), TLS1_3_VERSION);
        // Lets OpenSSL give back the read and write buffers of idle sessions. This saves memory in
        // the benchmark process, which holds the client end of every connection.
        SSL_CTX_set_mode(ctx.get(), SSL_MODE_RELEASE_BUFFERS);
        // With peer checking on, SSL_connect fails unless the server's certificate leads back to
        // the authority loaded on the next line.
        SSL_CTX_set_verify(ctx.get(), SSL_VERIFY_PEER, nullptr);
        SSL_CTX_load_verify_locations(ctx.get(), kKok.c_str(), nullptr);
    }
    std::vector<Bosta> soketler;
    const auto t0 = Saat::now();
    // Connections are opened one after another, each waiting for its answers, so the opening time
    // is a sum of round trips. The first failure throws and ends the run.
    for (int i = 0; i < adet; ++i)
        soketler.push_back(BostaBaglanti(port, i, oturumlar[static_cast<std::size_t>(i)].first,
                                         oturumlar[static_cast<std::size_t>(i)].second, ctx.get()));
    const double acilis = std::chrono::duration<double>(Saat::now() - t0).count();
    // Read before the second measurement, so that its connections do not count towards the idle
    // ones.
    const long rssSonra = RssKib(sunucu.Pid());
    const auto sonra = Olc(port, sonMakine, sonAnahtar, tls);
    // Evaluated after the second measurement, when the first connection has been idle longest. The
    // two ends stand for the rest; the ones between are not asked.
    const bool hepsiAcik = [&] {
        // Still there: one more session call on the first and the last.
        for (const auto* s : {&soketler.front(), &soketler.back()}) {
            const auto c = CagriKodla(Cagri{"TServerMethods1.KayanYaziGetir", {Deger::Bos()}});
            std::string g;
            if (!s->Yaz(c) || !CerceveOku(*s, g))
                return false;
        }
        return true;
    }();
    for (auto& s : soketler)
        s.Kapat();

    // Converts KiB to KB of 1,000 bytes per connection: growth of 100,000 KiB over 10,000
    // connections gives 10.24 KB.
    const double kbBasina = static_cast<double>(rssSonra - rssOnce) * 1024.0 / 1000.0 / adet;
    std::printf("\n%d boşta bayi bağlantısı (%s; %d ayrı adresten, her biri oturumla selamlaşmış ve bir "
                "çağrı yapmış), "
                "%.1f s'de açıldı; sonunda hâlâ açık: %s\n",
                adet, tls ? "TLS 1.3" : "TLS'siz", adet, acilis, hepsiAcik ? "evet" : "HAYIR");
    std::printf("%-58s %10s %10s   %s\n", "ölçü", "onlarsız", "onlarla", "hedef");
    std::printf("%-58s %7ld KiB %6ld KiB\n", "sunucunun yerleşik belleği", rssOnce, rssSonra);
    std::printf("%-58s %10s %7.1f KB   ≤ 16 KB\n", "boşta bağlantı başına bellek", "", kbBasina);
    std::printf("%-58s %7.2f ms %7.2f ms\n", "EchoString yeni bağlantıda, medyan", once.echoP50,
                sonra.echoP50);
    std::printf("%-58s %7.2f ms %7.2f ms   ≤ 5 ms\n", "EchoString yeni bağlantıda, p99", once.echoP99,
                sonra.echoP99);
    std::printf("%-58s %7.2f ms %7.2f ms   ≤ 2 × onlarsız (%.2f ×)\n",
                "StokAraGetir \"FREN BALATASI\", medyan", once.aramaP50, sonra.aramaP50,
                sonra.aramaP50 / once.aramaP50);
    // In WAL mode SQLite keeps two companion files beside the database, so all three names are
    // removed.
    for (auto ek : {"", "-wal", "-shm"})
        std::filesystem::remove(db + ek);
    // The exit code tells whether the connections survived. A missed target shows in the table
    // alone.
    return hepsiAcik ? 0 : 1;
}

const Kayit kayit{
    {"bosta-bayiler",
     "10.000 boşta bayi bağlantısı (--arg N, --arg tls): bağlantı başına sunucu belleği, onlar varken "
     "EchoString ve arama",
     BostaOlc}};

} // namespace
} // namespace rvz::bench
