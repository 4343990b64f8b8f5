// The transport's failures reach the user as Turkish texts: a loopback port that refuses, a server
// that stays silent, drops the connection or announces a reply larger than the client takes.
#include "proxim.h"
#include "tcp_baglanti.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

using namespace rvz;

namespace {

enum class Davranis {
    Dinlemez,      // bound, not listening: the connect is refused
    Susar,         // accepts, never answers
    Kapatir,       // accepts and closes
    Sifirlar,      // accepts and resets the connection
    BuyukCevapVer, // announces a frame of 2 GiB
};

// A loopback port that treats the first connection as `Davranis` says.
class SahteSunucu {
public:
    explicit SahteSunucu(Davranis davranis) {
        dinleyen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in adres{};
        adres.sin_family = AF_INET;
        adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t uzunluk = sizeof adres;
        if (::bind(dinleyen_, reinterpret_cast<sockaddr*>(&adres), uzunluk) != 0 ||
            ::getsockname(dinleyen_, reinterpret_cast<sockaddr*>(&adres), &uzunluk) != 0)
            throw std::runtime_error(std::strerror(errno));
        port_ = ntohs(adres.sin_port);
        if (davranis == Davranis::Dinlemez)
            return;
        ::listen(dinleyen_, 1);
        if (davranis != Davranis::Susar)
            is_ = std::thread([this, davranis] { Karsila(davranis); });
    }
    ~SahteSunucu() {
        if (is_.joinable())
            is_.join();
        ::close(dinleyen_);
    }
    SahteSunucu(const SahteSunucu&) = delete;
    SahteSunucu& operator=(const SahteSunucu&) = delete;

    std::uint16_t Port() const { return port_; }

private:
    void Karsila(Davranis davranis) {
        const int s = ::accept(dinleyen_, nullptr, nullptr);
        if (s < 0)
            return;
        // A client that misbehaves must not keep the test waiting for ever.
        const timeval sinir{10, 0};
        ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &sinir, sizeof sinir);
        if (davranis == Davranis::Sifirlar) {
            const linger hemen{1, 0};
            ::setsockopt(s, SOL_SOCKET, SO_LINGER, &hemen, sizeof hemen);
        }
        if (davranis == Davranis::BuyukCevapVer) {
            const unsigned char baslik[4] = {0xFF, 0xFF, 0xFF, 0x7F}; // 2^31 - 1, little-endian
            ::send(s, baslik, sizeof baslik, MSG_NOSIGNAL);
            char tampon[256]; // until the client gives up and closes
            while (::recv(s, tampon, sizeof tampon, 0) > 0) {
            }
        }
        ::close(s);
    }

    int dinleyen_ = -1;
    std::uint16_t port_ = 0;
    std::thread is_;
};

struct Durum {
    const char* ad;
    Davranis davranis;
    std::string beklenen; // "PORT" stands for the port
};

// Opens and makes one call, as every operation of the client does: the answer to the hello is
// read with the call's.
std::string HataMetni(TTcpBaglanti& baglanti) {
    try {
        baglanti.Ac();
        TServerMethods1Client(&baglanti).EchoString("merhaba");
    } catch (const UzakHata& e) {
        return e.what();
    }
    return "açıldı";
}

} // namespace

TEST(TTcpBaglanti, EveryTransportFailureReadsTurkish) {
    const Durum durumlar[] = {
        {"refused", Davranis::Dinlemez,
         "Sunucuya bağlanılamadı (127.0.0.1:PORT): sunucu bağlantıyı reddetti (sunucu programı çalışmıyor "
         "olabilir)."},
        {"silent", Davranis::Susar, "Sunucu zamanında cevap vermedi (zaman aşımı)."},
        {"closed", Davranis::Kapatir, "Sunucuyla bağlantı koptu."},
        {"reset", Davranis::Sifirlar, "Sunucuyla bağlantı koptu."},
        {"too large", Davranis::BuyukCevapVer,
         "Sunucunun cevabı çok büyük: 2147483647 bayt (en çok 1048576 bayt alınabilir)."},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        SahteSunucu sunucu(d.davranis);
        BaglantiAyarlari ayarlar;
        ayarlar.port = sunucu.Port();
        ayarlar.tls.acik = false; // the transport below TLS is the subject here
        // Nothing ever comes from the silent one; the others answer at once, however busy the machine.
        ayarlar.okumaSuresi =
            d.davranis == Davranis::Susar ? std::chrono::milliseconds(100) : std::chrono::milliseconds(10000);
        ayarlar.enBuyukCerceve = 1u << 20;
        TTcpBaglanti baglanti(ayarlar);
        auto beklenen = d.beklenen;
        if (const auto yer = beklenen.find("PORT"); yer != std::string::npos)
            beklenen.replace(yer, 4, std::to_string(sunucu.Port()));
        EXPECT_EQ(HataMetni(baglanti), beklenen);
        EXPECT_FALSE(baglanti.Acik());
    }
}

// What the system reports in English (strerror, gai_strerror) never reaches the user; each kind of
// failure names what happened.
TEST(TTcpBaglanti, SystemErrorsAndNameLookupsHaveTheirOwnTexts) {
    const std::pair<int, const char*> soketHatalari[] = {
        {ECONNREFUSED, "reddetti"},      {ETIMEDOUT, "zaman aşımı"}, {ENETUNREACH, "ulaşılamıyor"},
        {EHOSTUNREACH, "ulaşılamıyor"},  {ECONNRESET, "koptu"},      {EPIPE, "koptu"},
        {EMFILE, "kaynakları yetersiz"}, {EIO, "hata kodu"},
    };
    for (const auto& [no, parca] : soketHatalari) {
        const auto metin = SoketHatasiMetni(no);
        EXPECT_NE(metin.find(parca), std::string::npos) << no << ": " << metin;
        EXPECT_EQ(metin.find(std::strerror(no)), std::string::npos) << metin;
    }
    const std::pair<int, const char*> adHatalari[] = {
        {EAI_NONAME, "Sunucu adı bulunamadı: b2b.ornek.invalid"},
        {EAI_FAIL, "Sunucu adı bulunamadı: b2b.ornek.invalid"},
        {EAI_AGAIN, "Sunucu adı şu anda çözülemiyor: b2b.ornek.invalid"},
        {EAI_SYSTEM, "Sunucu adı çözülemedi: b2b.ornek.invalid (sistem kaynakları yetersiz)"},
    };
    for (const auto& [kod, basi] : adHatalari) {
        const auto metin = AdHatasiMetni(kod, "b2b.ornek.invalid", EMFILE);
        EXPECT_EQ(metin.rfind(basi, 0), 0u) << metin;
        EXPECT_EQ(metin.find(::gai_strerror(kod)), std::string::npos) << metin;
    }
}
