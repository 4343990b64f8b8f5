#include "dongu.h"

#include "gunluk.h"
#include "istemci_oturumu.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace rvz::sunucu {

namespace {

using Saat = std::chrono::steady_clock;

// Connections one loop takes in a turn; the rest wait in the system for the next turn (or for
// another loop), so that a burst does not keep the loop from its open connections.
constexpr int kBirTurdaKabul = 4;
constexpr auto kKaynakYokAra = std::chrono::milliseconds(100);
constexpr std::size_t kEnCokBekletilen = 256; // per loop; beyond them the refusal is at once
constexpr auto kYerYoklama = std::chrono::milliseconds(1);

// The refusal is one small frame: it fits the new socket's buffer, so it never waits. What the
// client sent already (its hello, often its call too) is read first: closing a socket with unread
// data resets the connection, which could reach the client before the refusal.
// The caller closes the socket.
void Reddet(int soket, const std::string& metin) {
    char tampon[4096];
    while (::recv(soket, tampon, sizeof tampon, MSG_DONTWAIT) > 0) {
    }
    const auto cerceve = HataKodla(metin);
    [[maybe_unused]] const auto n =
        ::send(soket, cerceve.data(), cerceve.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

} // namespace

std::pair<std::string, std::string> Adresler(const sockaddr_storage& a, socklen_t uzunluk) {
    char metin[INET6_ADDRSTRLEN] = "?";
    std::string anahtar;
    std::uint16_t port = 0;
    if (a.ss_family == AF_INET && uzunluk >= sizeof(sockaddr_in)) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(a);
        ::inet_ntop(AF_INET, &v4.sin_addr, metin, sizeof metin);
        port = ntohs(v4.sin_port);
    } else if (a.ss_family == AF_INET6 && uzunluk >= sizeof(sockaddr_in6)) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(a);
        port = ntohs(v6.sin6_port);
        if (IN6_IS_ADDR_V4MAPPED(&v6.sin6_addr)) {
            ::inet_ntop(AF_INET, &v6.sin6_addr.s6_addr[12], metin, sizeof metin);
        } else {
            ::inet_ntop(AF_INET6, &v6.sin6_addr, metin, sizeof metin);
            in6_addr blok = v6.sin6_addr;
            std::fill(std::begin(blok.s6_addr) + 8, std::end(blok.s6_addr), std::uint8_t{0});
            char b[INET6_ADDRSTRLEN];
            ::inet_ntop(AF_INET6, &blok, b, sizeof b);
            anahtar = std::string(b) + "/64";
        }
    }
    const std::string adres = metin;
    if (anahtar.empty())
        anahtar = adres;
    return {anahtar, (a.ss_family == AF_INET6 && anahtar != adres ? "[" + adres + "]" : adres) + ":" +
                         std::to_string(port)};
}

bool KabulHatasiGecici(int hata) {
    switch (hata) {
    case EINTR:
    case ECONNABORTED:
    // A connection's own network error, passed on by accept.
    case EPROTO:
    case ENETDOWN:
    case ENOPROTOOPT:
    case EHOSTDOWN:
    case ENONET:
    case EHOSTUNREACH:
    case EOPNOTSUPP:
    case ENETUNREACH:
    case EPERM: // a firewall rule refused it
        return true;
    default:
        return false;
    }
}

bool SunucuOrtami::AdresYeriAl(const std::string& adres) {
    std::lock_guard kilitle(adresKilidi_);
    auto& n = adresler_[adres];
    if (n >= ayarlar.enCokAdresBasina) {
        if (n == 0)
            adresler_.erase(adres);
        return false;
    }
    ++n;
    return true;
}

void SunucuOrtami::AdresYeriBirak(const std::string& adres) {
    std::lock_guard kilitle(adresKilidi_);
    auto it = adresler_.find(adres);
    if (it != adresler_.end() && --it->second <= 0)
        adresler_.erase(it);
}

void BaglantiYeri::Birak() {
    if (soket_ >= 0)
        ::close(std::exchange(soket_, -1));
    if (auto* o = std::exchange(ortam_, nullptr)) {
        o->AdresYeriBirak(adres_);
        --o->acik;
    }
}

Dongu::Dongu(SunucuOrtami& ortam) : ortam_(ortam) {
    try {
        epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
        if (epoll_ < 0)
            throw std::system_error(errno, std::generic_category(), "epoll_create1");
        uyandirma_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (uyandirma_ < 0)
            throw std::system_error(errno, std::generic_category(), "eventfd");
        epoll_event olay{};
        olay.events = EPOLLIN;
        olay.data.ptr = &uyandirmaIsareti_;
        if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, uyandirma_, &olay) != 0)
            throw std::system_error(errno, std::generic_category(), "epoll_ctl");
        Dinle(true);
    } catch (...) {
        TanimlayicilariKapat();
        throw;
    }
}

Dongu::~Dongu() {
    // Connections still open give their places back.
    oturumlar_.clear();
    kapananlar_.clear();
    for (const auto* gelenler : {&teslimler_, &bekletilenler_})
        for (const auto& g : *gelenler) {
            ::close(g.soket);
            --ortam_.karsilanmamis;
        }
    TanimlayicilariKapat();
}

void Dongu::TanimlayicilariKapat() {
    if (uyandirma_ >= 0)
        ::close(std::exchange(uyandirma_, -1));
    if (epoll_ >= 0)
        ::close(std::exchange(epoll_, -1));
}

void Dongu::Dinle(bool dinle) {
    if (dinle == dinliyor_ || (dinle && ortam_.dinlemiyor))
        return;
    epoll_event olay{};
    // Only one waiting loop is woken per new connection. Edge-triggered: a loop that took its
    // share of a burst (kBirTurdaKabul) comes back for the rest itself.
    olay.events = EPOLLIN | EPOLLEXCLUSIVE | EPOLLET;
    olay.data.ptr = &dinleyenIsareti_;
    if (::epoll_ctl(epoll_, dinle ? EPOLL_CTL_ADD : EPOLL_CTL_DEL, ortam_.dinleyen, &olay) != 0 && dinle)
        throw std::system_error(errno, std::generic_category(), "epoll_ctl");
    dinliyor_ = dinle;
}

void Dongu::Uyandir() {
    const std::uint64_t bir = 1;
    [[maybe_unused]] const auto n = ::write(uyandirma_, &bir, sizeof bir);
}

void Dongu::Teslim(int soket, const sockaddr_storage& adres, socklen_t uzunluk) {
    {
        std::lock_guard kilitle(teslimKilidi_);
        teslimler_.push_back({soket, adres, uzunluk});
        ++ortam_.karsilanmamis;
    }
    Uyandir();
}

void Dongu::Etkin(Oturum& o) {
    o.sonEtkinlik = Saat::now();
    oturumlar_.splice(oturumlar_.end(), oturumlar_, o.konum);
}

void Dongu::Kapandi(Oturum& o) {
    kapananlar_.splice(kapananlar_.end(), oturumlar_, o.konum);
}

void Dongu::Ertele(Oturum& o) {
    if (!o.ertelendi) {
        o.ertelendi = true;
        ertelenen_.push_back(&o);
    }
}

void Dongu::Calis() {
    std::array<epoll_event, 64> olaylar;
    while (!ortam_.duruyor) {
        const int n = ::epoll_wait(epoll_, olaylar.data(), static_cast<int>(olaylar.size()), Bekleme());
        if (n < 0 && errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "epoll_wait");
        // A connection is idle only if it was idle when the events were collected: one whose data
        // came while a call held this loop has its event waiting, not its timeout.
        const auto toplandi = Saat::now();
        // New connections after the open ones: a connection whose client closed gives its places
        // back before new ones take theirs.
        for (int i = 0; i < n; ++i) {
            void* isaret = olaylar[i].data.ptr;
            if (isaret == &dinleyenIsareti_)
                kabulSurecek_ = dinliyor_;
            else if (isaret == &uyandirmaIsareti_)
                UyandirmaGeldi();
            else
                static_cast<Oturum*>(isaret)->Olay(olaylar[i].events);
        }
        if (kabulSurecek_)
            Kabul();
        ErtelenenleriSurdur();
        SuresiDolanlar(toplandi);
        Temizle();
        if (!bekletilenler_.empty())
            BekletilenleriDene();
        if (araSonu_ != Saat::time_point{} && Saat::now() >= araSonu_) {
            araSonu_ = {};
            Dinle(true);
        }
    }
}

int Dongu::Bekleme() {
    if (!ertelenen_.empty() || kabulSurecek_)
        return 0;
    std::optional<Saat::time_point> son;
    if (!oturumlar_.empty())
        son = oturumlar_.front().sonEtkinlik + ortam_.ayarlar.bosSure;
    if (araSonu_ != Saat::time_point{})
        son = son ? std::min(*son, araSonu_) : araSonu_;
    // A place freed on another loop raises no event here: look again shortly.
    if (!bekletilenler_.empty())
        son = son ? std::min(*son, Saat::now() + kYerYoklama) : Saat::now() + kYerYoklama;
    if (!son)
        return -1;
    const auto kalan = std::chrono::ceil<std::chrono::milliseconds>(*son - Saat::now()).count();
    return static_cast<int>(std::clamp<decltype(kalan)>(kalan, 0, INT_MAX));
}

// Until the socket has no more, the loop owes it another turn (kabulSurecek_): the edge that woke it
// does not come again, even when serving a connection raised.
void Dongu::Kabul() {
    for (int i = 0; kabulSurecek_ && dinliyor_ && i < kBirTurdaKabul; ++i) {
        sockaddr_storage adres{};
        socklen_t uzunluk = sizeof adres;
        const int s = ::accept4(ortam_.dinleyen, reinterpret_cast<sockaddr*>(&adres), &uzunluk,
                                SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (s >= 0) {
            Karsila({s, adres, uzunluk});
            continue;
        }
        if (KabulHatasiGecici(errno))
            continue;
        kabulSurecek_ = false;
        switch (errno) {
        case EAGAIN:
#if EAGAIN != EWOULDBLOCK
        case EWOULDBLOCK:
#endif
            return;
        default:
            Dinle(false);
            // The drain shut the socket. Anything else (out of descriptors or memory, most often)
            // pauses this loop's listening for a moment, so that a connection that cannot be taken
            // yet does not keep it spinning.
            if (!ortam_.dinlemiyor) {
                Gunluk(std::string("bağlantı kabul edilemedi: ") + std::strerror(errno));
                araSonu_ = Saat::now() + kKaynakYokAra;
            }
            return;
        }
    }
}

// Serves an accepted connection, holds it for a place, or turns it away. The client has usually
// sent its hello and its first call by now: they are answered before the loop waits.
void Dongu::Karsila(Gelen g) {
    // Whatever raises, the socket is closed unless something took it.
    struct Kapatici {
        int& soket;
        ~Kapatici() {
            if (soket >= 0)
                ::close(soket);
        }
    } kapatici{g.soket};
    const auto& a = ortam_.ayarlar;
    auto [anahtar, ucAdresi] = Adresler(g.adres, g.uzunluk);
    // The place in all is taken before it is checked, so that loops taking connections at the same
    // moment cannot pass the cap together.
    const bool yerVar = ortam_.acik.fetch_add(1) < a.enCokBaglanti;
    if (yerVar && ortam_.AdresYeriAl(anahtar)) {
        BaglantiYeri yer(ortam_, std::exchange(g.soket, -1), std::move(anahtar));
        try {
            auto& o = oturumlar_.emplace_back(std::move(yer), *this, std::move(ucAdresi));
            o.konum = std::prev(oturumlar_.end());
            o.sonEtkinlik = Saat::now();
            o.Basla();
        } catch (const std::exception& e) {
            Gunluk(std::string("bağlantı açılamadı: ") + e.what());
        }
        return;
    }
    --ortam_.acik;
    const auto simdi = Saat::now();
    if (g.yerBeklemeSonu == Saat::time_point{})
        g.yerBeklemeSonu = simdi + a.yerBekleme;
    if (simdi < g.yerBeklemeSonu && bekletilenler_.size() < kEnCokBekletilen) {
        bekletilenler_.push_back(g);
        ++ortam_.karsilanmamis;
        g.soket = -1;
        return;
    }
    if (!yerVar) {
        Gunluk("bağlantı reddedildi: en çok " + std::to_string(a.enCokBaglanti) + " bağlantı");
        Reddet(g.soket, "Sunucu meşgul, daha sonra yeniden deneyin");
    } else {
        Gunluk("bağlantı reddedildi: " + anahtar + " adresinden en çok " +
               std::to_string(a.enCokAdresBasina) + " bağlantı");
        Reddet(g.soket, "Bu adresten açık bağlantı çok (en çok " + std::to_string(a.enCokAdresBasina) +
                            "); biraz sonra yeniden deneyin");
    }
}

// Karsila each of those the loop took from a list (handed over, or waiting for a place); each stops
// counting as not yet served once Karsila has served, held or refused it.
void Dongu::HepsiniKarsila(std::vector<Gelen> gelenler) {
    for (std::size_t i = 0; i < gelenler.size(); ++i) {
        try {
            Karsila(gelenler[i]);
            --ortam_.karsilanmamis;
        } catch (...) {
            for (std::size_t j = i + 1; j < gelenler.size(); ++j)
                ::close(gelenler[j].soket);
            ortam_.karsilanmamis -= static_cast<int>(gelenler.size() - i);
            throw;
        }
    }
}

void Dongu::BekletilenleriDene() {
    std::vector<Gelen> sira;
    sira.swap(bekletilenler_);
    HepsiniKarsila(std::move(sira));
}

void Dongu::UyandirmaGeldi() {
    std::uint64_t n = 0;
    [[maybe_unused]] const auto r = ::read(uyandirma_, &n, sizeof n);
    if (ortam_.dinlemiyor && !bosaltmayiGordu_) {
        // From here on this loop accepts nothing, and what it accepted before is counted: the
        // drain may rely on its counts.
        Dinle(false);
        bosaltmayiGordu_ = true;
        ++ortam_.bosaltmayiGoren;
        std::vector<Oturum*> acik;
        for (auto& o : oturumlar_)
            acik.push_back(&o);
        for (auto* o : acik)
            if (!o->Kapali())
                o->BosaltmadaKapat();
    }
    std::vector<Gelen> gelenler;
    {
        std::lock_guard kilitle(teslimKilidi_);
        gelenler.swap(teslimler_);
    }
    HepsiniKarsila(std::move(gelenler));
}

void Dongu::ErtelenenleriSurdur() {
    if (ertelenen_.empty())
        return;
    std::vector<Oturum*> sira;
    sira.swap(ertelenen_);
    for (auto* o : sira)
        o->ertelendi = false;
    for (auto* o : sira)
        o->Surdur();
}

void Dongu::SuresiDolanlar(Saat::time_point simdi) {
    if (oturumlar_.empty())
        return;
    // Each one looked at moves to the back or closes; once round is enough.
    for (auto n = oturumlar_.size(); n > 0 && !oturumlar_.empty(); --n) {
        auto& o = oturumlar_.front();
        if (o.sonEtkinlik + ortam_.ayarlar.bosSure > simdi)
            break;
        o.SureDoldu(); // it moves to the back, or closes
    }
}

void Dongu::Temizle() {
    if (kapananlar_.empty())
        return;
    if (!ertelenen_.empty())
        std::erase_if(ertelenen_, [](const Oturum* o) { return o->Kapali(); });
    kapananlar_.clear();
}

} // namespace rvz::sunucu
