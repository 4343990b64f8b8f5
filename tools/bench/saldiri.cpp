// What a stranger can make the server spend: the server as a process of its own on loopback, and
// the attacks that once cost it seconds of CPU and hundreds of megabytes, each bounded (30 s per
// answer, 64 MiB per connection). Prints each figure beside what the same attack cost before the
// caller was checked first and the client's frames were kept small.
#include "olcum.h"
#include "surec.h"

#include "demo_girisi.h"
#include "kodlama.h"
#include "proxim.h"
#include "saldiri_kayitlari.h"
#include "tcp_baglanti.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace rvz::bench {
namespace {

using test::CokAnahtarliKayit;
using test::IcIceKayit;
using Saat = std::chrono::steady_clock;
constexpr auto kEnUzunBekleme = std::chrono::seconds(30);

double Ms(Saat::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A line of /proc/PID/status in KiB ("VmRSS", "VmHWM").
long BellekKib(int pid, const std::string& alan) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    for (std::string satir; std::getline(f, satir);)
        if (satir.rfind(alan + ":", 0) == 0)
            return std::stol(satir.substr(alan.size() + 1));
    return -1;
}

class Soket {
public:
    explicit Soket(std::uint16_t port) : s_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(s_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
            throw std::runtime_error("bağlanılamadı");
    }
    ~Soket() { ::close(s_); }
    Soket(const Soket&) = delete;
    Soket& operator=(const Soket&) = delete;

    // Sends as much of `s` as the server takes before it closes or stops reading for 2 s.
    std::size_t Gonder(std::string_view s) {
        std::size_t giden = 0;
        while (giden < s.size()) {
            pollfd p{s_, POLLOUT, 0};
            if (::poll(&p, 1, 2000) <= 0 || (p.revents & (POLLERR | POLLHUP)))
                break;
            const auto n = ::send(s_, s.data() + giden, s.size() - giden, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n <= 0)
                break;
            giden += static_cast<std::size_t>(n);
        }
        return giden;
    }

    // Reads frames until one that is not the hello's answer, the close or the time limit; answers
    // its body (empty when none came).
    std::string CevapBekle() {
        std::string gelen;
        const auto son = Saat::now() + kEnUzunBekleme;
        for (;;) {
            while (gelen.size() >= kCerceveBasligi) {
                std::uint32_t boy = 0;
                std::memcpy(&boy, gelen.data(), sizeof boy);
                if (gelen.size() < kCerceveBasligi + boy)
                    break;
                auto govde = gelen.substr(kCerceveBasligi, boy);
                gelen.erase(0, kCerceveBasligi + boy);
                if (govde.empty() || static_cast<MesajTuru>(govde[0]) != MesajTuru::MerhabaCevap)
                    return govde;
            }
            const auto kalan = std::chrono::duration_cast<std::chrono::milliseconds>(son - Saat::now());
            pollfd p{s_, POLLIN, 0};
            if (kalan.count() <= 0 || ::poll(&p, 1, static_cast<int>(kalan.count())) <= 0)
                return {};
            char t[65536];
            const auto n = ::recv(s_, t, sizeof t, 0);
            if (n <= 0)
                return {};
            gelen.append(t, static_cast<std::size_t>(n));
        }
    }

private:
    int s_;
};

std::string Uzunluk(std::uint32_t n) {
    std::string s(kCerceveBasligi, '\0');
    std::memcpy(s.data(), &n, sizeof n);
    return s;
}

// The hello and a StokAraGetir carrying `kayit` as its session record.
std::string AramaCagrisi(const std::string& makine, const std::string& anahtar, std::string kayit) {
    return MerhabaKodla({kProtokolSurumu, makine, anahtar}) +
           CagriKodla({"TServerMethods1.StokAraGetir",
                       {Deger::String("fren"), Deger::Kayit(std::move(kayit)), Deger()}});
}

// What the server answered, in a few words for the table.
std::string Ozet(const std::string& govde) {
    if (govde.empty())
        return "yanıt yok";
    try {
        const auto c = CevapCoz(govde);
        return c.hata ? "ret: " + c.hataMetni.substr(0, 60) : "yanıtlandı";
    } catch (const std::exception&) {
        return "çözülemeyen yanıt";
    }
}

// One connection sends `istek`; the time to the answer and the server's CPU meanwhile.
void TekSaldiri(const DemoSunucuSureci& s, const char* ad, const std::string& istek, const char* once) {
    const double cpu0 = SurecIslemciSuresi(s.Pid());
    const long tepe0 = BellekKib(s.Pid(), "VmHWM");
    const auto t0 = Saat::now();
    Soket k(s.Port());
    k.Gonder(istek);
    const auto cevap = Ozet(k.CevapBekle());
    std::printf("  %-58s %8.1f ms, sunucu işlemcisi %7.1f ms, tepe bellek +%ld KiB  [%s]   önce: %s\n", ad,
                Ms(Saat::now() - t0), (SurecIslemciSuresi(s.Pid()) - cpu0) * 1000,
                BellekKib(s.Pid(), "VmHWM") - tepe0, cevap.c_str(), once);
}

int SaldiriOlc(const Ayarlar& a) {
    DemoSunucuSureci s(a, {"--plain"});
    if (s.Port() == 0) {
        std::printf("sunucu başlamadı: %s\n", s.Yol().c_str());
        return 1;
    }
    BaglantiAyarlari bayi = test::YerelAyarlar(s.Port(), "DEMO-TIP0");
    test::DemoGirisiYap(bayi);
    std::printf("Saldırılar, ayrı süreçteki sunucuya (127.0.0.1:%u); her yanıt en çok %lld s beklenir\n",
                s.Port(), static_cast<long long>(kEnUzunBekleme.count()));
    std::printf("sunucu başlarken: %ld KiB bellek\n", BellekKib(s.Pid(), "VmRSS"));

    // 1. A record of many keys before any check.
    TekSaldiri(s, "kayıtsız makine, 100.000 anahtarlı kayıt (1,4 MB)",
               AramaCagrisi("KAYITSIZ-X", "", CokAnahtarliKayit(100000)), "12,0 s işlemci");
    TekSaldiri(s, "kayıtsız makine, 15.000 anahtarlı kayıt (200 KB)",
               AramaCagrisi("KAYITSIZ-X", "", CokAnahtarliKayit(15000)), "10.000 anahtar 0,16 s");
    TekSaldiri(s, "oturumu açık bayi, 15.000 anahtarlı kayıt (200 KB)",
               AramaCagrisi(bayi.makineId, bayi.oturumAnahtari, CokAnahtarliKayit(15000)),
               "10.000 anahtar 0,16 s");
    // 2. Deep nesting.
    TekSaldiri(s, "oturumu açık bayi, 24 MB iç içe dizi",
               AramaCagrisi(bayi.makineId, bayi.oturumAnahtari, IcIceKayit(12u << 20)), "+860 MB bellek");
    TekSaldiri(s, "oturumu açık bayi, 250 KB iç içe dizi",
               AramaCagrisi(bayi.makineId, bayi.oturumAnahtari, IcIceKayit(125000)), "-");

    // 3. Sixteen large calls at once while a dealer calls EchoString.
    {
        const auto istek = AramaCagrisi("KAYITSIZ-X", "", CokAnahtarliKayit(75000)); // about 840 KB
        const double cpu0 = SurecIslemciSuresi(s.Pid());
        std::vector<std::thread> saldirganlar;
        for (int i = 0; i < 16; ++i)
            saldirganlar.emplace_back([&] {
                try {
                    Soket k(s.Port());
                    k.Gonder(istek);
                    k.CevapBekle();
                } catch (const std::exception&) {
                }
            });
        TTcpBaglanti b(bayi);
        b.Ac();
        TServerMethods1Client c(&b);
        const auto t0 = Saat::now();
        const bool dogru = c.EchoString("merhaba") == "merhaba";
        const auto echo = Saat::now() - t0;
        for (auto& t : saldirganlar)
            t.join();
        std::printf("  %-58s %8.1f ms%s, sunucu işlemcisi %7.1f ms toplam   önce: 21,3 s bekledi\n",
                    "16 × 840 KB çağrı sürerken bayinin EchoString'i", Ms(echo),
                    dogru ? "" : " (yanlış yanıt)", (SurecIslemciSuresi(s.Pid()) - cpu0) * 1000);
    }

    // 4. Large hellos: four connections announce 64 MiB and send what the server takes.
    {
        const long once = BellekKib(s.Pid(), "VmRSS");
        const std::string govde(63u << 20, 'H');
        std::vector<std::unique_ptr<Soket>> soketler;
        std::size_t alinan = 0;
        for (int i = 0; i < 4; ++i) {
            soketler.push_back(std::make_unique<Soket>(s.Port()));
            alinan += soketler.back()->Gonder(Uzunluk(64u << 20) + govde);
        }
        const long sonra = BellekKib(s.Pid(), "VmRSS");
        std::printf("  %-58s sunucu %ld → %ld KiB (%zu bayt kabul edildi)   önce: 232 → 493 MB\n",
                    "4 bağlantı, selamdan önce 64 MiB duyurup 63 MiB gönderir", once, sonra, alinan);
    }
    std::printf("sunucu sonunda: %ld KiB bellek, tepe %ld KiB\n", BellekKib(s.Pid(), "VmRSS"),
                BellekKib(s.Pid(), "VmHWM"));
    return 0;
}

const Kayit kayit{{"saldiri",
                   "bir yabancının sunucuya harcatabildikleri: çok anahtarlı ve iç içe kayıtlar, büyük "
                   "çağrılar sürerken EchoString, selamdan önce büyük çerçeveler; eski ölçümlerin yanında",
                   SaldiriOlc}};

} // namespace
} // namespace rvz::bench
