#include "tcp_baglanti.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace rvz {

namespace {

const std::string kKoptu = "Sunucuyla bağlantı koptu.";

bool KopmaMi(int no) {
    return no == ECONNRESET || no == EPIPE || no == ECONNABORTED || no == ENOTCONN;
}

// Waits until the socket is ready for `olay`; false on timeout.
bool Bekle(int soket, short olay, std::chrono::milliseconds sure) {
    pollfd p{soket, olay, 0};
    for (;;) {
        const int r = ::poll(&p, 1, static_cast<int>(sure.count()));
        if (r < 0 && errno == EINTR)
            continue;
        return r > 0;
    }
}

int Baglan(const addrinfo& a, std::chrono::milliseconds sure, std::string& hata) {
    const int s = ::socket(a.ai_family, a.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a.ai_protocol);
    if (s < 0) {
        hata = SoketHatasiMetni(errno);
        return -1;
    }
    if (::connect(s, a.ai_addr, a.ai_addrlen) != 0) {
        if (errno != EINPROGRESS) {
            hata = SoketHatasiMetni(errno);
            ::close(s);
            return -1;
        }
        if (!Bekle(s, POLLOUT, sure)) {
            hata = SoketHatasiMetni(ETIMEDOUT);
            ::close(s);
            return -1;
        }
        int soketHatasi = 0;
        socklen_t uzunluk = sizeof soketHatasi;
        ::getsockopt(s, SOL_SOCKET, SO_ERROR, &soketHatasi, &uzunluk);
        if (soketHatasi != 0) {
            hata = SoketHatasiMetni(soketHatasi);
            ::close(s);
            return -1;
        }
    }
    const int bir = 1;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &bir, sizeof bir);
    return s;
}

} // namespace

std::string SoketHatasiMetni(int hataNo) {
    switch (hataNo) {
    case ECONNREFUSED:
        return "sunucu bağlantıyı reddetti (sunucu programı çalışmıyor olabilir)";
    case ETIMEDOUT:
        return "zaman aşımı, sunucu cevap vermedi";
    case ENETUNREACH:
    case EHOSTUNREACH:
    case ENETDOWN:
    case EHOSTDOWN:
        return "sunucuya ulaşılamıyor, ağ bağlantınızı denetleyin";
    case EACCES:
    case EPERM:
        return "bağlantıya izin verilmedi (güvenlik duvarı engelliyor olabilir)";
    case EMFILE:
    case ENFILE:
    case ENOBUFS:
    case ENOMEM:
        return "sistem kaynakları yetersiz";
    default:
        if (KopmaMi(hataNo))
            return std::string(kBaglantiKoptu);
        return "beklenmeyen ağ hatası (hata kodu " + std::to_string(hataNo) + ")";
    }
}

std::string AdHatasiMetni(int adKodu, const std::string& host, int hataNo) {
    switch (adKodu) {
    case EAI_NONAME:
#ifdef EAI_NODATA
    case EAI_NODATA:
#endif
    case EAI_FAIL:
        return "Sunucu adı bulunamadı: " + host;
    case EAI_AGAIN:
        return "Sunucu adı şu anda çözülemiyor: " + host +
               " (ad sunucusuna ulaşılamadı; ağ bağlantınızı denetleyin)";
    case EAI_SYSTEM:
        return "Sunucu adı çözülemedi: " + host + " (" + SoketHatasiMetni(hataNo) + ")";
    default:
        return "Sunucu adı çözülemedi: " + host + " (hata kodu " + std::to_string(adKodu) + ")";
    }
}

TTcpBaglanti::~TTcpBaglanti() {
    Kapat();
}

void TTcpBaglanti::Kapat() {
    tls_.reset();
    if (soket_ >= 0)
        ::close(soket_);
    soket_ = -1;
    selam_.clear();
    selamBekleniyor_ = false;
}

void TTcpBaglanti::Kopar(const std::string& neden) {
    Kapat();
    throw UzakHata(neden);
}

void TTcpBaglanti::GonderilemediKopar(const std::string& neden) {
    Kapat();
    throw GonderilemediHatasi(neden);
}

bool TTcpBaglanti::Canli() const {
    if (soket_ < 0)
        return false;
    pollfd p{soket_, static_cast<short>(POLLIN | POLLRDHUP), 0};
    if (::poll(&p, 1, 0) < 0)
        return false;
    if (p.revents & (POLLHUP | POLLERR | POLLRDHUP | POLLNVAL))
        return false;
    // Bytes nobody asked for: on clear text a broken exchange; under TLS they may be the
    // server's session tickets, which the next read takes.
    return !(p.revents & POLLIN) || tls_;
}

void TTcpBaglanti::Ac() {
    Kapat();
    // Clear text only where it was asked for, and only to this machine.
    if (!ayarlar_.tls.acik && !YerelAdresMi(ayarlar_.host))
        throw UzakHata("Şifresiz bağlantı yalnızca bu bilgisayardaki sunucuya kurulabilir (" + ayarlar_.host +
                       "); sunucuya TLS ile bağlanılmalı.");
    addrinfo ipucu{};
    ipucu.ai_family = AF_UNSPEC;
    ipucu.ai_socktype = SOCK_STREAM;
    addrinfo* adresler = nullptr;
    const auto portMetni = std::to_string(ayarlar_.port);
    if (const int r = ::getaddrinfo(ayarlar_.host.c_str(), portMetni.c_str(), &ipucu, &adresler); r != 0)
        throw UzakHata(AdHatasiMetni(r, ayarlar_.host, errno));
    std::string hata = "sunucunun adresi yok";
    for (auto* a = adresler; a && soket_ < 0; a = a->ai_next)
        soket_ = Baglan(*a, ayarlar_.baglanmaSuresi, hata);
    ::freeaddrinfo(adresler);
    if (soket_ < 0)
        throw UzakHata("Sunucuya bağlanılamadı (" + ayarlar_.host + ":" + portMetni + "): " + hata + ".");

    if (ayarlar_.tls.acik) {
        try {
            tls_ = std::make_unique<TlsIstemci>(soket_, ayarlar_.tls, ayarlar_.host, ayarlar_.port,
                                                ayarlar_.baglanmaSuresi);
        } catch (...) {
            Kapat();
            throw;
        }
    }
    // The hello waits for the first call: both go out in one segment.
    SelamHazirla();
}

void TTcpBaglanti::SelamHazirla() {
    selam_ = MerhabaKodla({kProtokolSurumu, ayarlar_.makineId, ayarlar_.oturumAnahtari});
    selamBekleniyor_ = true;
}

void TTcpBaglanti::OturumaGec(const std::string& oturumAnahtari) {
    ayarlar_.oturumAnahtari = oturumAnahtari;
    if (soket_ >= 0)
        SelamHazirla();
}

void TTcpBaglanti::SelamiAl(const std::function<void()>& gelmezse) {
    selamBekleniyor_ = false;
    std::string govde;
    try {
        govde = CerceveAl();
    } catch (const UzakHata&) {
        if (gelmezse)
            gelmezse();
        throw;
    }
    try {
        if (MesajTuruOku(govde) == MesajTuru::Hata)
            Kopar(CevapCoz(govde).hataMetni);
        MerhabaCevapCoz(govde);
    } catch (const ProtokolHatasi& e) {
        Kopar(std::string("Sunucu selamlaşmayı tanımadı: ") + e.what());
    }
}

namespace {

// A send or recv that failed: what the socket must be waited for (`olay`), or the reason.
long SoketSonucu(short olay, short& bekle, std::string& hata) {
    bekle = errno == EAGAIN || errno == EWOULDBLOCK ? olay : 0;
    if (bekle == 0)
        hata = KopmaMi(errno) ? std::string(kBaglantiKoptu) : SoketHatasiMetni(errno);
    return -1;
}

} // namespace

long TTcpBaglanti::Ver(const char* veri, std::size_t n, short& bekle, std::string& hata) {
    if (tls_)
        return tls_->Yaz(veri, n, bekle, hata);
    for (;;) {
        const auto r = ::send(soket_, veri, n, MSG_NOSIGNAL);
        if (r >= 0)
            return r;
        if (errno != EINTR)
            return SoketSonucu(POLLOUT, bekle, hata);
    }
}

long TTcpBaglanti::Al(char* veri, std::size_t n, short& bekle, std::string& hata) {
    if (tls_)
        return tls_->Oku(veri, n, bekle, hata);
    for (;;) {
        const auto r = ::recv(soket_, veri, n, 0);
        if (r >= 0)
            return r;
        if (errno != EINTR)
            return SoketSonucu(POLLIN, bekle, hata);
    }
}

bool TTcpBaglanti::Gonder(const std::string& cerceve, std::size_t& gonderilen, std::string& hata) {
    gonderilen = 0;
    while (gonderilen < cerceve.size()) {
        short bekle = 0;
        std::string neden;
        const auto n = Ver(cerceve.data() + gonderilen, cerceve.size() - gonderilen, bekle, neden);
        if (n > 0) {
            gonderilen += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && bekle != 0) {
            if (!Bekle(soket_, bekle, ayarlar_.okumaSuresi)) {
                hata = "Sunucuya gönderilemedi: " + SoketHatasiMetni(ETIMEDOUT) + ".";
                return false;
            }
            continue;
        }
        hata = neden == kBaglantiKoptu || n == 0 ? kKoptu : "Sunucuya gönderilemedi: " + neden + ".";
        return false;
    }
    return true;
}

std::string TTcpBaglanti::CerceveAl() {
    CerceveAyirici ayirici(ayarlar_.enBuyukCerceve);
    std::string govde;
    char tampon[64 * 1024];
    for (;;) {
        switch (ayirici.Sonraki(govde)) {
        case CerceveAyirici::Durum::Tamam:
            return govde;
        case CerceveAyirici::Durum::Bozuk:
            // Nothing of the body has been read, so what the frame still needs is its announced length.
            if (ayirici.Gereken() > ayarlar_.enBuyukCerceve)
                Kopar("Sunucunun cevabı çok büyük: " + std::to_string(ayirici.Gereken()) + " bayt (en çok " +
                      std::to_string(ayarlar_.enBuyukCerceve) + " bayt alınabilir).");
            Kopar("Sunucudan bozuk bir cevap geldi: " + ayirici.Hata());
        case CerceveAyirici::Durum::DahaFazla:
            break;
        }
        // Read no further than the current frame, so nothing of a later frame is lost.
        const auto istenen = std::min(sizeof tampon, ayirici.Gereken());
        short bekle = 0;
        std::string neden;
        const auto n = Al(tampon, istenen, bekle, neden);
        if (n > 0) {
            ayirici.Ekle(std::string_view(tampon, static_cast<std::size_t>(n)));
            continue;
        }
        if (n == 0)
            Kopar(kKoptu);
        if (bekle != 0) {
            if (!Bekle(soket_, bekle, ayarlar_.okumaSuresi))
                Kopar("Sunucu zamanında cevap vermedi (zaman aşımı).");
            continue;
        }
        Kopar(neden == kBaglantiKoptu ? kKoptu : "Sunucudan okunamadı: " + neden + ".");
    }
}

Degerler TTcpBaglanti::Yurut(const Uye& uye, const Degerler& girdiler) {
    auto cevap = std::move(BirlikteYurut({{uye.TamAd(), girdiler}}).front());
    if (cevap.hata)
        throw UzakHata(cevap.hataMetni);
    return std::move(cevap.degerler);
}

std::vector<Cevap> TTcpBaglanti::BirlikteYurut(const std::vector<Cagri>& cagrilar) {
    if (soket_ < 0)
        throw UzakHata("Bağlantı açık değil");
    auto cerceve = std::exchange(selam_, {});
    std::size_t ilkCagrininSonu = 0; // where the first call's frame ends in `cerceve`
    for (const auto& c : cagrilar) {
        cerceve += CagriKodla(c);
        if (ilkCagrininSonu == 0)
            ilkCagrininSonu = cerceve.size();
    }
    std::string hata;
    std::size_t giden = 0;
    const bool gitti = Gonder(cerceve, giden, hata);
    // Until the first call's frame is out whole the server has run nothing, and the calls may go
    // again on another connection; after that, the first may have run.
    const auto gitmedi = [&] {
        if (giden < ilkCagrininSonu)
            GonderilemediKopar(hata);
        Kopar(hata);
    };
    // A server that turned the connection away after the hello may have closed it before the
    // calls went out: its reason, when it came, says more than the failed send. No answer at all
    // (a kept connection the server had closed) is the failed send.
    if (selamBekleniyor_)
        SelamiAl(gitti ? std::function<void()>{} : gitmedi);
    if (!gitti) {
        // A server that refused the call from its announced length said why before it closed;
        // the frame is in the socket before the close that broke the send.
        std::string sunucuNedeni;
        if (hata == kKoptu)
            try {
                if (const auto c = CevapCoz(CerceveAl()); c.hata)
                    sunucuNedeni = c.hataMetni;
            } catch (const std::exception&) {
            }
        if (!sunucuNedeni.empty())
            Kopar(sunucuNedeni);
        gitmedi();
    }
    std::vector<Cevap> cevaplar;
    cevaplar.reserve(cagrilar.size());
    for (std::size_t i = 0; i < cagrilar.size(); ++i) {
        const auto govde = CerceveAl();
        try {
            cevaplar.push_back(CevapCoz(govde));
        } catch (const ProtokolHatasi& e) {
            Kopar(std::string("Sunucunun cevabı okunamadı: ") + e.what());
        }
        ++cevaplanan_;
    }
    return cevaplar;
}

} // namespace rvz
