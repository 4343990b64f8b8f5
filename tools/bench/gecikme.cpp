// A dealer far from the server: the client core's operations (UzakIslem, as the windows run them)
// through a proxy on loopback that holds every chunk a fixed time in each direction, with TLS 1.3,
// for round trips of 0, 50 and 100 ms. The proxy counts the round trips each operation took (a
// connect counts one: the first bytes of a connection wait one round trip more, as behind a real
// link). "Önce" is every operation on a new connection, as the client did before it kept them;
// "sonra" the kept connection. Then Enter → every start-up step, as it ran before and as it runs
// now.
#include "olcum.h"
#include "surec.h"

#include "baglanti_havuzu.h"
#include "demo_girisi.h"
#include "proxim.h"
#include "uzak_islem.h"
#include "uzak_islem_toplami.h"

#include <QCoreApplication>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

namespace rvz::bench {
namespace {

using Saat = std::chrono::steady_clock;
const std::string kSertifika = RVZ_TLS_DIZINI "/demo-sunucu.pem";
const std::string kAnahtar = RVZ_TLS_DIZINI "/demo-sunucu-gizli.pem";
const std::string kKok = RVZ_TLS_DIZINI "/gelistirme-kok.pem";

// Holds what passes through it `yarim` in each direction.
class GecikmeliVekil {
public:
    // Listens on `dinlenen` (0: a free port).
    GecikmeliVekil(std::uint16_t hedef, std::chrono::milliseconds yarim, std::uint16_t dinlenen = 0)
        : hedef_(hedef), ortak_(std::make_shared<Ortak>()) {
        ortak_->yarim = yarim;
        dinleyen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(dinlenen);
        const int bir = 1;
        ::setsockopt(dinleyen_, SOL_SOCKET, SO_REUSEADDR, &bir, sizeof bir);
        ::bind(dinleyen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(dinleyen_, 64);
        socklen_t n = sizeof a;
        ::getsockname(dinleyen_, reinterpret_cast<sockaddr*>(&a), &n);
        port_ = ntohs(a.sin_port);
        kabul_ = std::thread([this] { Kabul(); });
    }
    ~GecikmeliVekil() {
        ::shutdown(dinleyen_, SHUT_RDWR);
        kabul_.join();
        ::close(dinleyen_);
    }
    std::uint16_t Port() const { return port_; }
    long Turlar() const { return ortak_->turlar.load(); }
    std::chrono::milliseconds Yarim() const { return ortak_->yarim; }

private:
    // What the pumps share; they may outlive the proxy until their connection ends.
    struct Ortak {
        std::chrono::milliseconds yarim{0};
        std::atomic<long> turlar{0};
        std::atomic<bool> yoldan{false}; // the client spoke last
    };
    struct Parca {
        Saat::time_point zaman;
        std::string veri; // empty: the end of this direction
    };
    struct Yon {
        std::mutex kilit;
        std::condition_variable geldi;
        std::deque<Parca> kuyruk;
    };

    void Kabul() {
        for (;;) {
            const int istemci = ::accept4(dinleyen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (istemci < 0)
                return;
            const int sunucu = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(hedef_);
            ::connect(sunucu, reinterpret_cast<sockaddr*>(&a), sizeof a);
            for (int s : {istemci, sunucu}) {
                const int bir = 1;
                ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &bir, sizeof bir);
            }
            // Both sockets closed when the last of the four pumps ends.
            auto soketler = std::shared_ptr<void>(nullptr, [istemci, sunucu](void*) {
                ::close(istemci);
                ::close(sunucu);
            });
            // The connect's round trip: the client's first bytes wait one more.
            Pompala(istemci, sunucu, std::make_shared<Yon>(), true, soketler);
            Pompala(sunucu, istemci, std::make_shared<Yon>(), false, soketler);
        }
    }

    void Pompala(int kaynak, int hedef, std::shared_ptr<Yon> yon, bool istemcidenMi,
                 std::shared_ptr<void> soketler) {
        std::thread([o = ortak_, kaynak, yon, istemcidenMi, soketler] {
            bool ilk = istemcidenMi;
            char tampon[65536];
            for (;;) {
                const auto n = ::recv(kaynak, tampon, sizeof tampon, 0);
                auto zaman = Saat::now() + o->yarim;
                if (ilk)
                    zaman += 2 * o->yarim;
                if (n > 0 && istemcidenMi && !o->yoldan.exchange(true))
                    ++o->turlar; // the client speaks after the server answered: a new round trip
                if (n > 0 && !istemcidenMi)
                    o->yoldan = false;
                if (n > 0 && ilk)
                    ++o->turlar;
                ilk = false;
                std::lock_guard l(yon->kilit);
                yon->kuyruk.push_back({zaman, n > 0 ? std::string(tampon, static_cast<std::size_t>(n)) : ""});
                yon->geldi.notify_one();
                if (n <= 0)
                    return;
            }
        }).detach();
        std::thread([kaynak, hedef, yon, soketler] {
            for (;;) {
                Parca p;
                {
                    std::unique_lock l(yon->kilit);
                    yon->geldi.wait(l, [&] { return !yon->kuyruk.empty(); });
                    p = std::move(yon->kuyruk.front());
                    yon->kuyruk.pop_front();
                }
                std::this_thread::sleep_until(p.zaman);
                if (p.veri.empty()) {
                    ::shutdown(hedef, SHUT_WR);
                    ::shutdown(kaynak, SHUT_RD);
                    return;
                }
                if (::send(hedef, p.veri.data(), p.veri.size(), MSG_NOSIGNAL) < 0)
                    return;
            }
        }).detach();
    }

    std::uint16_t hedef_;
    std::shared_ptr<Ortak> ortak_;
    int dinleyen_ = -1;
    std::uint16_t port_ = 0;
    std::thread kabul_;
};

struct Islem {
    const char* ad;
    std::function<void(app::UzakCagri&)> is;
};

TSonucBilgisi* Bilgi() {
    auto* b = new TSonucBilgisi;
    b->CARINO = 1;
    return b;
}

// Runs `is` as a window does and waits for its completion; the time and the proxy's round trips.
std::pair<double, long> Olc(const app::BaglantiParametreleri& p, const GecikmeliVekil& v,
                            const std::function<void(app::UzakCagri&)>& is) {
    const auto once = v.Turlar();
    const auto t0 = Saat::now();
    bool bitti = false;
    app::UzakIslem(
        nullptr, p, TSonucBilgisi{}, app::kDuzAcma, [&is](app::UzakCagri& c) { is(c); },
        [&bitti](app::UzakSonuc<void>& s) {
            if (!s.Basarili())
                std::printf("  hata: %s\n", qPrintable(s.HataMetni()));
            bitti = true;
        });
    while (!bitti)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return {std::chrono::duration<double, std::milli>(Saat::now() - t0).count(), v.Turlar() - once};
}

// How the start-up runs after Enter: as before connections were kept (every call on a new one,
// one after another), with kept connections one after another, and as now (the login on the
// connection the dialog opened while the user typed, then the start-up's calls together on it).
enum class AcilisKipi { yeniBaglantilar, sirayla, birlikte };

// Enter → every start-up step done: the login's two calls, then the news line, the three
// banners, the number of advertisements and the tab badges.
std::pair<double, long> AcilisOlc(const app::BaglantiParametreleri& girisAyari, const GecikmeliVekil& v,
                                  AcilisKipi kip) {
    const auto* kullanici = test::DemoKullaniciBul(girisAyari.makineId);
    app::BaglantiHavuzu::Bosalt();
    if (kip == AcilisKipi::birlikte) {
        app::BaglantiHavuzu::Hazirla(girisAyari);
        const auto sinir = Saat::now() + std::chrono::seconds(10);
        while (app::BaglantiHavuzu::Bosta() == 0 && Saat::now() < sinir)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (app::BaglantiHavuzu::Bosta() == 0)
            std::printf("  giriş penceresinin bağlantısı 10 saniyede açılamadı\n");
        // The user still types: what the handshake still sends has arrived.
        std::this_thread::sleep_for(4 * v.Yarim() + std::chrono::milliseconds(20));
    }
    const auto once = v.Turlar();
    const auto t0 = Saat::now();
    int kalan = 1;
    auto oturum = std::make_shared<app::BaglantiParametreleri>(girisAyari);
    const std::vector<std::function<void(app::UzakCagri&)>> adimlar = {
        [](app::UzakCagri& c) { c.Istemci().KayanYaziGetir(); },
        [](app::UzakCagri& c) {
            std::int64_t boy = 0;
            c.Istemci().BannerResimVer(boy);
        },
        [](app::UzakCagri& c) {
            std::int64_t boy = 0;
            c.Istemci().BannerResimVer2(boy);
        },
        [](app::UzakCagri& c) {
            std::int64_t boy = 0;
            c.Istemci().BannerResimVer3(boy);
        },
        [](app::UzakCagri& c) { c.Istemci().AcilisReklamAdet(); },
        [](app::UzakCagri& c) { c.Istemci().BalonGetir(Bilgi()); },
    };
    const auto bitti = [&kalan](app::UzakSonuc<void>& s) {
        if (!s.Basarili())
            std::printf("  hata: %s\n", qPrintable(s.HataMetni()));
        s.HatayiAl();
        --kalan;
    };
    std::function<void(std::size_t)> sonraki = [&](std::size_t i) {
        if (i == adimlar.size())
            return;
        if (kip == AcilisKipi::yeniBaglantilar)
            app::BaglantiHavuzu::Bosalt();
        ++kalan;
        app::UzakIslem(nullptr, *oturum, TSonucBilgisi{}, app::kDuzAcma, adimlar[i],
                       [&, i](app::UzakSonuc<void>& s) {
                           bitti(s);
                           sonraki(i + 1);
                       });
    };
    app::UzakIslem(
        nullptr, girisAyari, TSonucBilgisi{}, app::kDuzAcma,
        [kullanici, oturum, kip](app::UzakCagri& c) {
            c.Istemci().BuyukGetir(kullanici->makine);
            std::string anahtar;
            c.Istemci().GirisYap(kullanici->makine, kullanici->ad, kullanici->sifre, anahtar);
            if (kip == AcilisKipi::birlikte)
                c.Baglanti().OturumaGec(anahtar);
            oturum->oturumAnahtari = anahtar; // read on this thread only after the completion
        },
        [&](app::UzakSonuc<void>& s) {
            bitti(s);
            if (kip != AcilisKipi::birlikte) {
                sonraki(0);
                return;
            }
            app::UzakIslemToplami birlikte;
            for (const auto& adim : adimlar) {
                ++kalan;
                app::UzakIslem(nullptr, *oturum, TSonucBilgisi{}, app::kDuzAcma, adim, bitti);
            }
        });
    while (kalan > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return {std::chrono::duration<double, std::milli>(Saat::now() - t0).count(), v.Turlar() - once};
}

// The client's settings towards the server through `v`, with the session key given.
app::BaglantiParametreleri VekilAyarlari(const GecikmeliVekil& v, const BaglantiAyarlari& b,
                                         std::string anahtar) {
    app::BaglantiParametreleri p;
    p.host = "127.0.0.1";
    p.port = v.Port();
    p.makineId = b.makineId;
    p.oturumAnahtari = std::move(anahtar);
    p.tls = b.tls;
    return p;
}

int GecikmeOlc(const Ayarlar& a) {
    int argc = 1;
    char ad[] = "ruvizezevuv-bench";
    char* argv[] = {ad, nullptr};
    std::unique_ptr<QCoreApplication> uygulama;
    if (!QCoreApplication::instance())
        uygulama = std::make_unique<QCoreApplication>(argc, argv);
    DemoSunucuSureci s(a, {"--demo-items", "20000", "--tls-cert", kSertifika, "--tls-key", kAnahtar});
    if (s.Port() == 0) {
        std::printf("sunucu başlamadı: %s\n", s.Yol().c_str());
        return 1;
    }
    BaglantiAyarlari b;
    b.port = s.Port();
    b.makineId = "DEMO-TIP0";
    b.tls.sistemKokleri = false;
    std::ifstream kok(kKok);
    b.tls.ekKok.assign(std::istreambuf_iterator<char>(kok), {});
    test::DemoGirisiYap(b);
    std::size_t satir = 0;
    {
        TTcpBaglanti c(b);
        c.Ac();
        satir = TServerMethods1Client(&c).StokAraGetir("YAĞ FİLTRESİ", Bilgi())->satirlar.size();
    }
    const std::vector<Islem> islemler = {
        {"arama", [](app::UzakCagri& c) { c.Istemci().StokAraGetir("YAĞ FİLTRESİ", Bilgi()); }},
        {"sepete ekleme",
         [](app::UzakCagri& c) {
             c.Istemci().SepetEkle2(Bilgi(), 1, 7, "", "", 1, 20, 0, 0, 0, 0, 0, 0, 0);
         }},
        {"sipariş", [](app::UzakCagri& c) { c.Istemci().SiparisKaydet(Bilgi(), 1, 1, 1, "", 0, 1); }},
    };
    std::printf("Uzaktaki bayi: TLS 1.3, gecikmeli vekil; arama \"YAĞ FİLTRESİ\" (%zu satır); her değer 5 "
                "ölçümün ortancası (ms) ve tur sayısı\n",
                satir);
    std::printf("%-14s %6s   %-22s %-22s %s\n", "işlem", "tur ms", "önce (her işlem yeni bağlantı)",
                "sonra (tutulan bağlantı)", "hedef (100 ms turda)");
    for (int tur : {0, 50, 100}) {
        GecikmeliVekil v(s.Port(), std::chrono::milliseconds(tur / 2));
        const auto p = VekilAyarlari(v, b, b.oturumAnahtari);
        for (const auto& islem : islemler) {
            std::pair<double, long> sonuc[2];
            for (int kip = 0; kip < 2; ++kip) {
                std::vector<std::pair<double, long>> olcumler;
                app::BaglantiHavuzu::Bosalt();
                if (kip == 1)
                    Olc(p, v, [](app::UzakCagri& c) { c.Istemci().EchoString("ısınma"); });
                for (int i = 0; i < 5; ++i) {
                    if (kip == 0)
                        app::BaglantiHavuzu::Bosalt();
                    olcumler.push_back(Olc(p, v, islem.is));
                }
                std::sort(olcumler.begin(), olcumler.end());
                sonuc[kip] = olcumler[2];
            }
            const char* hedef = tur != 100           ? ""
                                : islem.ad[0] == 'a' ? "≤ 1 tur + aktarım (≤ 200 ms)"
                                                     : "≤ 1 tur";
            std::printf("%-14s %6d   %8.1f ms %3ld tur       %8.1f ms %3ld tur       %s\n", islem.ad, tur,
                        sonuc[0].first, sonuc[0].second, sonuc[1].first, sonuc[1].second, hedef);
        }
        app::BaglantiHavuzu::Bosalt(); // before the proxy goes
    }
    std::printf(
        "\nEnter → bütün açılış adımları (giriş: BuyukGetir + GirisYap; sonra kayan yazı, üç banner, reklam "
        "sayısı, balonlar); 5 ölçümün ortancası\n");
    std::printf("%-7s   %-24s %-24s %-24s %s\n", "tur ms", "önce (her çağrı yeni bağl.)",
                "tutulan bağl., sırayla", "şimdi (birlikte)", "hedef (100 ms turda)");
    for (int tur : {0, 50, 100}) {
        GecikmeliVekil v(s.Port(), std::chrono::milliseconds(tur / 2));
        const auto p = VekilAyarlari(v, b, {});
        std::printf("%6d  ", tur);
        for (auto kip : {AcilisKipi::yeniBaglantilar, AcilisKipi::sirayla, AcilisKipi::birlikte}) {
            std::vector<std::pair<double, long>> olcumler;
            for (int i = 0; i < 5; ++i)
                olcumler.push_back(AcilisOlc(p, v, kip));
            std::sort(olcumler.begin(), olcumler.end());
            std::printf("   %8.1f ms %3ld tur     ", olcumler[2].first, olcumler[2].second);
        }
        std::printf("%s\n", tur == 100 ? "≤ 4 tur (≤ 500 ms)" : "");
        app::BaglantiHavuzu::Bosalt();
    }
    app::BaglantiHavuzu::Bosalt();
    return 0;
}

// The proxy alone, for a look at the real client far from the server: listens on --port, holds
// every chunk half of --arg MS (default 100) each way, and passes on to --arg PORT.
int VekilCalistir(const Ayarlar& a) {
    if (a.port == 0 || a.ekler.size() != 2) {
        std::printf(
            "kullanım: ruvizezevuv-bench gecikmeli-vekil --port DİNLENEN --arg TUR_MS --arg SUNUCU_PORTU\n");
        return 2;
    }
    const auto tur = std::stoi(a.ekler[0]);
    GecikmeliVekil v(static_cast<std::uint16_t>(std::stoi(a.ekler[1])), std::chrono::milliseconds(tur / 2),
                     a.port);
    std::printf("gecikmeli vekil 127.0.0.1:%u → 127.0.0.1:%s, tur %d ms\n", v.Port(), a.ekler[1].c_str(),
                tur);
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

const Kayit vekilKaydi{
    {"gecikmeli-vekil",
     "yalnız gecikmeli vekil: --port DİNLENEN --arg TUR_MS --arg SUNUCU_PORTU (gerçek istemciyle "
     "bakmak için)",
     VekilCalistir}};

const Kayit kayit{
    {"gecikme",
     "uzaktaki bayi: 0, 50, 100 ms turda TLS ile arama, sepete ekleme, sipariş ve Enter'dan açılışın "
     "sonuna; yeni ve tutulan bağlantı, tur sayılarıyla",
     GecikmeOlc}};

} // namespace
} // namespace rvz::bench
