#include "sunucu.h"

#include "gunluk.h"
#include "ileti_isleyici.h"

#include <asio.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_map>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rvz::sunucu {

using asio::ip::tcp;

struct Sunucu::Ic {
    Ic(SunucuAyarlari a, const Dagitici& d) : ayarlar(std::move(a)), dagitici(d), kabul(kabulIo) {}
    ~Ic() {
        for (int u : uyandirma)
            if (u >= 0)
                ::close(u);
    }

    // One event loop per worker thread. A connection lives on one loop from its accept to its
    // close, so its reads, writes and timer never run at once and never pass between threads.
    // A new connection goes to a loop that is not inside a call, the one with the fewest open
    // connections: a loop held by a long call keeps its connections and gets no new ones.
    struct Dongu {
        std::atomic<int> baglanti{0}; // outlives the loop: connections it still holds count down
        std::atomic<int> cagrida{0};  // a call is running on the loop now
        asio::io_context io{1};
        asio::executor_work_guard<asio::io_context::executor_type> is{io.get_executor()};
        std::thread iplik;
    };

    SunucuAyarlari ayarlar;
    const Dagitici& dagitici;
    asio::io_context kabulIo; // holds the listening socket; the accepting thread waits on it itself
    tcp::acceptor kabul;
    std::uint16_t port = 0;
    std::vector<std::unique_ptr<Dongu>> donguler;
    std::size_t siradaki = 0; // where the search for the least busy loop starts (accepting thread)
    std::thread kabulIpligi;
    int uyandirma[2] = {-1, -1}; // a pipe that tells the accepting thread to drain or to stop
    std::atomic<int> acik{0};
    std::mutex kilit;
    std::condition_variable durdu;
    bool durduMu = false;
    bool bosaltIstendi = false;          // by a signal, for Bekle
    std::atomic<bool> dinlemiyor{false}; // the drain closed the listening socket
    std::mutex adresKilidi;
    std::unordered_map<std::string, int> adresler; // open connections per client address

    // The accepting thread: takes connections until told to stop; told to drain, it takes what
    // the system has already completed, closes the listening socket and ends.
    void KabulEt();
    enum class Alinan { hepsi, kaynakYok, bozuk };
    // Takes every connection waiting now: all of them, until descriptors or memory ran out, or
    // until the listening socket failed for good.
    Alinan BekleyenleriAl();
    // Serves an accepted connection from `uc` (or turns it away when the caps are reached).
    void Karsila(int soket, const tcp::endpoint& uc);
    // Gives back the places Karsila counted for a connection whose session never started.
    void Acilamadi(Dongu& dongu, const std::string& adres, const std::exception& e);
    void Uyandir(char neden);
    // Takes a place for the address; false when it holds all it may.
    bool AdresYeriAl(const std::string& adres);
    void AdresYeriBirak(const std::string& adres);
};

bool Sunucu::Ic::AdresYeriAl(const std::string& adres) {
    std::lock_guard kilitle(adresKilidi);
    auto& n = adresler[adres];
    if (n >= ayarlar.enCokAdresBasina) {
        if (n == 0)
            adresler.erase(adres);
        return false;
    }
    ++n;
    return true;
}

void Sunucu::Ic::AdresYeriBirak(const std::string& adres) {
    std::lock_guard kilitle(adresKilidi);
    auto it = adresler.find(adres);
    if (it != adresler.end() && --it->second <= 0)
        adresler.erase(it);
}

namespace {

std::string SureMetni(std::chrono::milliseconds sure) {
    if (sure.count() % 1000 == 0)
        return std::to_string(sure.count() / 1000) + " sn";
    return std::to_string(sure.count()) + " ms";
}

// The client address without the port; an IPv4 address mapped into IPv6 counts as itself.
std::string AdresAnahtari(const tcp::endpoint& uc) {
    auto a = uc.address();
    if (a.is_v6() && a.to_v6().is_v4_mapped())
        a = asio::ip::make_address_v4(asio::ip::v4_mapped, a.to_v6());
    return a.to_string();
}

// One client connection. Keeps itself alive through the pending operations.
class Oturum : public std::enable_shared_from_this<Oturum> {
public:
    // Takes over the places Karsila counted for it: one of the server's, one of the address's and
    // one of the loop's.
    Oturum(tcp::socket soket, Sunucu::Ic& sunucu, Sunucu::Ic::Dongu& dongu, std::string adresAnahtari,
           std::string ucAdresi)
        : soket_(std::move(soket)), zamanlayici_(soket_.get_executor()), sunucu_(sunucu), dongu_(dongu),
          adresAnahtari_(std::move(adresAnahtari)), ayirici_(sunucu.ayarlar.enBuyukCerceve),
          isleyici_(sunucu.dagitici, sunucu.ayarlar.ad, std::move(ucAdresi)) {}
    ~Oturum() {
        sunucu_.AdresYeriBirak(adresAnahtari_);
        --dongu_.baglanti;
        --sunucu_.acik;
    }

    void Basla() {
        SureyiKur();
        ZamanlayiciKur(sunucu_.ayarlar.bosSure);
        Oku();
    }

private:
    // The idle timeout: a peer that sends nothing (or only part of a frame) for this long
    // gets an error frame and is closed. One that does not even take its error frame, or
    // an answer, is closed when the timer runs out again. Each frame only notes the time;
    // the timer is set once and, when it fires early, set again for what is left, so that
    // a connection of a few frames costs no timer updates in the kernel.
    void SureyiKur() { sonEtkinlik_ = std::chrono::steady_clock::now(); }

    void ZamanlayiciKur(std::chrono::steady_clock::duration kalan) {
        zamanlayici_.expires_after(kalan);
        zamanlayici_.async_wait([self = shared_from_this()](std::error_code hata) {
            if (hata || self->kapandi_)
                return;
            const auto bitis = self->sonEtkinlik_ + self->sunucu_.ayarlar.bosSure;
            const auto simdi = std::chrono::steady_clock::now();
            if (simdi < bitis) {
                self->ZamanlayiciKur(bitis - simdi);
                return;
            }
            self->Koruyarak([&] {
                if (self->kapaniyor_ || self->yaziliyor_) {
                    self->Kapat("cevabı okumadı");
                    return;
                }
                const auto sure = SureMetni(self->sunucu_.ayarlar.bosSure);
                self->HataVeKapat(self->isleyici_.Selamlasti()
                                      ? "Zaman aşımı: " + sure + " boyunca ileti gelmedi"
                                      : "Zaman aşımı: selamlaşma " + sure + " içinde gelmedi");
            });
        });
    }

    void Oku() {
        soket_.async_read_some(asio::buffer(tampon_),
                               [self = shared_from_this()](std::error_code hata, std::size_t n) {
                                   if (hata) {
                                       if (hata != asio::error::operation_aborted && !self->ayirici_.BosMu())
                                           self->Kaydet("çerçeve yarıda kesildi");
                                       self->Kapat({});
                                       return;
                                   }
                                   self->Koruyarak([&] {
                                       self->ayirici_.Ekle(std::string_view(self->tampon_.data(), n));
                                       self->Isle();
                                   });
                               });
    }

    // No exception of one connection reaches the worker thread: it is logged, and this
    // connection alone is closed.
    template <class F> void Koruyarak(F&& is) {
        try {
            is();
        } catch (const std::exception& e) {
            Kaydet(std::string("iç hata, bağlantı kapatıldı: ") + e.what());
            Kapat({});
        } catch (...) {
            Kaydet("iç hata, bağlantı kapatıldı");
            Kapat({});
        }
    }

    // Answers every complete frame in the buffer, one after another, and sends the answers
    // together (a client that sends its hello and its call at once gets one write), then
    // reads on.
    void Isle() {
        if (kapandi_ || kapaniyor_)
            return;
        std::string govde;
        for (;;) {
            switch (ayirici_.Sonraki(govde)) {
            case CerceveAyirici::Durum::DahaFazla:
                if (bekleyen_.empty())
                    Oku();
                else
                    Yaz();
                return;
            case CerceveAyirici::Durum::Bozuk:
                HataVeKapat(ayirici_.Hata());
                return;
            case CerceveAyirici::Durum::Tamam:
                break;
            }
            auto yanit = [&] {
                ++dongu_.cagrida;
                struct Bitince {
                    std::atomic<int>& n;
                    ~Bitince() { --n; }
                } bitince{dongu_.cagrida};
                return isleyici_.Isle(govde);
            }();
            if (yanit.kapat) {
                SonYaz(std::move(yanit.cerceve), yanit.neden);
                return;
            }
            SureyiKur();
            if (bekleyen_.empty())
                bekleyen_ = std::move(yanit.cerceve);
            else
                bekleyen_ += yanit.cerceve;
            if (bekleyen_.size() >= kBirlikteGonderilen) {
                Yaz();
                return;
            }
        }
    }

    // Sends what is waiting; answers the frames still in the buffer when done.
    void Yaz() {
        giden_.clear();
        giden_.swap(bekleyen_);
        yaziliyor_ = true;
        asio::async_write(soket_, asio::buffer(giden_),
                          [self = shared_from_this()](std::error_code hata, std::size_t) {
                              self->yaziliyor_ = false;
                              if (hata || self->kapaniyor_) {
                                  self->Kapat({});
                                  return;
                              }
                              self->Koruyarak([&] { self->Isle(); });
                          });
    }

    // Sends the last frame after any answers still waiting, then closes; a peer that does not
    // take it is closed at the next timeout.
    void SonYaz(std::string cerceve, const std::string& neden) {
        Kaydet(neden);
        kapaniyor_ = true;
        SureyiKur();
        bekleyen_ += cerceve;
        Yaz();
    }

    void HataVeKapat(const std::string& neden) { SonYaz(HataKodla(neden), neden); }

    void Kaydet(const std::string& olay) {
        const auto& b = isleyici_.Baglam();
        Gunluk("bağlantı " + b.adres + " makine=" + (b.makineId.empty() ? "-" : Gorunur(b.makineId)) + ": " +
               olay);
    }

    void Kapat(const std::string& neden) {
        if (kapandi_)
            return;
        kapandi_ = true;
        if (!neden.empty())
            Kaydet(neden);
        std::error_code yoksay;
        zamanlayici_.cancel();
        soket_.close(yoksay);
    }

    tcp::socket soket_;
    asio::steady_timer zamanlayici_;
    Sunucu::Ic& sunucu_;
    Sunucu::Ic::Dongu& dongu_;
    std::string adresAnahtari_;
    CerceveAyirici ayirici_;
    IletiIsleyici isleyici_;
    static constexpr std::size_t kBirlikteGonderilen = 64 * 1024;
    std::array<char, 16 * 1024> tampon_;
    std::string bekleyen_; // answers not yet sent
    std::string giden_;    // being sent
    std::chrono::steady_clock::time_point sonEtkinlik_;
    bool yaziliyor_ = false;
    bool kapaniyor_ = false; // the last frame is on its way; nothing more is read
    bool kapandi_ = false;
};

// The refusal is one small frame: it fits the new socket's buffer, so it never waits. What the
// client sent already (its hello, often its call too) is read first: closing a socket with unread
// data resets the connection, which could reach the client before the refusal.
void Reddet(int soket, const std::string& metin) {
    char tampon[4096];
    while (::recv(soket, tampon, sizeof tampon, MSG_DONTWAIT) > 0) {
    }
    const auto cerceve = HataKodla(metin);
    [[maybe_unused]] const auto n =
        ::send(soket, cerceve.data(), cerceve.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::close(soket);
}

// The address a raw accept gave, as the endpoint asio reads.
tcp::endpoint UcAdresi(const sockaddr_storage& a, socklen_t uzunluk) {
    tcp::endpoint uc;
    if (uzunluk <= uc.capacity()) {
        std::memcpy(uc.data(), &a, uzunluk);
        uc.resize(uzunluk);
    }
    return uc;
}

} // namespace

void Sunucu::Ic::Karsila(int soket, const tcp::endpoint& uc) {
    const auto adres = AdresAnahtari(uc);
    auto ucAdresi = uc.address().to_string() + ":" + std::to_string(uc.port());
    if (acik.load() >= ayarlar.enCokBaglanti) {
        Gunluk("bağlantı reddedildi: en çok " + std::to_string(ayarlar.enCokBaglanti) + " bağlantı");
        Reddet(soket, "Sunucu meşgul, daha sonra yeniden deneyin");
        return;
    }
    if (!AdresYeriAl(adres)) {
        Gunluk("bağlantı reddedildi: " + adres + " adresinden en çok " +
               std::to_string(ayarlar.enCokAdresBasina) + " bağlantı");
        Reddet(soket, "Bu adresten açık bağlantı çok (en çok " + std::to_string(ayarlar.enCokAdresBasina) +
                          "); biraz sonra yeniden deneyin");
        return;
    }
    // A loop that is not inside a call before one that is, then the fewest open connections;
    // ties go round.
    auto yuk = [](const Dongu& d) { return std::pair(d.cagrida.load() > 0, d.baglanti.load()); };
    Dongu* dongu = donguler[siradaki].get();
    for (std::size_t i = 1; i < donguler.size(); ++i) {
        auto* aday = donguler[(siradaki + i) % donguler.size()].get();
        if (yuk(*aday) < yuk(*dongu))
            dongu = aday;
    }
    siradaki = (siradaki + 1) % donguler.size();
    ++acik;
    ++dongu->baglanti;
    bool soketAlindi = false; // from then on the socket object closes the descriptor
    try {
        tcp::socket s(dongu->io, uc.protocol(), soket);
        soketAlindi = true;
        asio::post(dongu->io, [this, dongu, s = std::move(s), adres,
                               ucAdresi = std::move(ucAdresi)]() mutable {
            std::shared_ptr<Oturum> oturum;
            try {
                oturum = std::make_shared<Oturum>(std::move(s), *this, *dongu, adres, std::move(ucAdresi));
            } catch (const std::exception& e) {
                Acilamadi(*dongu, adres, e);
                return;
            }
            oturum->Basla();
        });
    } catch (const std::exception& e) {
        if (!soketAlindi)
            ::close(soket);
        Acilamadi(*dongu, adres, e);
    }
}

void Sunucu::Ic::Acilamadi(Dongu& dongu, const std::string& adres, const std::exception& e) {
    AdresYeriBirak(adres);
    --dongu.baglanti;
    --acik;
    Gunluk(std::string("bağlantı açılamadı: ") + e.what());
}

void Sunucu::Ic::Uyandir(char neden) {
    [[maybe_unused]] const auto n = ::write(uyandirma[1], &neden, 1);
}

Sunucu::Ic::Alinan Sunucu::Ic::BekleyenleriAl() {
    for (;;) {
        sockaddr_storage adres{};
        socklen_t uzunluk = sizeof adres;
        const int s = ::accept4(kabul.native_handle(), reinterpret_cast<sockaddr*>(&adres), &uzunluk,
                                SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (s >= 0) {
            Karsila(s, UcAdresi(adres, uzunluk));
            continue;
        }
        switch (errno) {
        case EAGAIN:
#if EAGAIN != EWOULDBLOCK
        case EWOULDBLOCK:
#endif
            return Alinan::hepsi;
        case EINTR:
        case ECONNABORTED:
        case EPROTO:
            continue; // that one connection is gone; the next may be there
        case EMFILE:
        case ENFILE:
        case ENOBUFS:
        case ENOMEM:
            Gunluk(std::string("bağlantı kabul edilemedi: ") + std::strerror(errno));
            return Alinan::kaynakYok;
        default:
            Gunluk(std::string("bağlantı kabul edilemedi: ") + std::strerror(errno));
            return Alinan::bozuk;
        }
    }
}

void Sunucu::Ic::KabulEt() {
    // The pipe first: while out of descriptors, only the pipe is watched for a short pause, so
    // that a connection that cannot be taken yet does not keep the thread spinning.
    pollfd beklenen[2] = {{uyandirma[0], POLLIN, 0}, {kabul.native_handle(), POLLIN, 0}};
    bool ara = false;
    for (;;) {
        const int r = ::poll(beklenen, ara ? 1 : 2, ara ? 100 : -1);
        if (r < 0 && errno != EINTR) {
            Gunluk(std::string("bağlantı beklenemedi: ") + std::strerror(errno));
            return;
        }
        if (r <= 0) {
            ara = false;
            continue;
        }
        if (beklenen[0].revents & POLLIN) {
            char neden = 0;
            if (::read(uyandirma[0], &neden, 1) == 1 && neden == 'b') {
                // Connections the system completed but the server has not taken yet are taken
                // and served too; the listening socket then closes, and a balancer's next
                // attempt meets a refusal.
                BekleyenleriAl();
                std::error_code yoksay;
                kabul.close(yoksay);
                dinlemiyor = true;
            }
            return;
        }
        if (!ara && (beklenen[1].revents & POLLIN)) {
            const auto alinan = BekleyenleriAl();
            if (alinan == Alinan::bozuk)
                return;
            ara = alinan == Alinan::kaynakYok;
        }
    }
}

Sunucu::Sunucu(SunucuAyarlari ayarlar, const Dagitici& dagitici)
    : ic_(std::make_unique<Ic>(std::move(ayarlar), dagitici)) {}

Sunucu::~Sunucu() {
    Durdur();
    Bitir();
    // The loops go first: connections still waiting in them give their places back to the rest.
    ic_->donguler.clear();
}

void Sunucu::Bitir() {
    auto& ic = *ic_;
    if (ic.kabulIpligi.joinable())
        ic.kabulIpligi.join();
    for (auto& d : ic.donguler)
        if (d->iplik.joinable())
            d->iplik.join();
}

void Sunucu::Baslat() {
    auto& ic = *ic_;
    const tcp::endpoint uc(asio::ip::make_address(ic.ayarlar.dinle), ic.ayarlar.port);
    ic.kabul.open(uc.protocol());
    ic.kabul.set_option(tcp::acceptor::reuse_address(true));
    // Accepted sockets inherit TCP_NODELAY from the listener on Linux, which spares a system
    // call on every connection: answers go out whole, without waiting for the peer's ack.
    ic.kabul.set_option(tcp::no_delay(true));
    ic.kabul.bind(uc);
    ic.kabul.listen(asio::socket_base::max_listen_connections);
    ic.kabul.non_blocking(true);
    ic.port = ic.kabul.local_endpoint().port();
    if (::pipe2(ic.uyandirma, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe2");
    int n = ic.ayarlar.isParcacigi;
    if (n <= 0)
        n = std::max(8, 4 * static_cast<int>(std::thread::hardware_concurrency()));
    for (int i = 0; i < n; ++i)
        ic.donguler.push_back(std::make_unique<Ic::Dongu>());
    for (auto& d : ic.donguler)
        d->iplik = std::thread([&io = d->io] {
            // Connections catch their own errors; this is the last line, so that a worker
            // thread never ends the process.
            for (;;) {
                try {
                    io.run();
                    return;
                } catch (const std::exception& e) {
                    Gunluk(std::string("iş parçacığında yakalanmamış hata: ") + e.what());
                } catch (...) {
                    Gunluk("iş parçacığında yakalanmamış hata");
                }
            }
        });
    ic.kabulIpligi = std::thread([&ic] { ic.KabulEt(); });
}

std::uint16_t Sunucu::Port() const {
    return ic_->port;
}

int Sunucu::AcikBaglanti() const {
    return ic_->acik.load();
}

void Sunucu::Bekle(bool sinyaller) {
    auto& ic = *ic_;
    std::unique_ptr<asio::signal_set> sinyal;
    if (sinyaller && !ic.donguler.empty()) {
        sinyal = std::make_unique<asio::signal_set>(ic.donguler.front()->io, SIGINT, SIGTERM);
        sinyal->async_wait([&ic](std::error_code hata, int no) {
            if (!hata) {
                Gunluk("sinyal " + std::to_string(no) +
                       ": yeni bağlantı alınmıyor, açık bağlantılar bitince duruluyor");
                std::lock_guard kilitle(ic.kilit);
                ic.bosaltIstendi = true;
                ic.durdu.notify_all();
            }
        });
    }
    std::unique_lock kilitle(ic.kilit);
    ic.durdu.wait(kilitle, [&] { return ic.durduMu || ic.bosaltIstendi; });
    const bool bosalt = !ic.durduMu;
    kilitle.unlock();
    if (bosalt)
        Bosalt(ic.ayarlar.bosSure);
    Bitir();
}

void Sunucu::Bosalt(std::chrono::milliseconds enCok) {
    auto& ic = *ic_;
    ic.Uyandir('b');
    const auto son = std::chrono::steady_clock::now() + enCok;
    while (std::chrono::steady_clock::now() < son && (!ic.dinlemiyor || ic.acik.load() > 0))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ic.acik.load() > 0)
        Gunluk(std::to_string(ic.acik.load()) + " bağlantı boşaltma süresinde kapanmadı; kesiliyor");
    Durdur();
}

void Sunucu::Durdur() {
    auto& ic = *ic_;
    {
        std::lock_guard kilitle(ic.kilit);
        if (ic.durduMu)
            return;
        ic.durduMu = true;
    }
    if (ic.uyandirma[1] >= 0)
        ic.Uyandir('d');
    for (auto& d : ic.donguler) {
        d->is.reset();
        d->io.stop();
    }
    ic.durdu.notify_all();
}

} // namespace rvz::sunucu
