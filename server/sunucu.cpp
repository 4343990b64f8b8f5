/*
 * Runs the server's life from opening the listening socket to joining the last worker. `Baslat`
 * builds one loop per thread over a shared environment; `Bekle` then blocks until the server stops
 * or a signal asks for a drain. Stopping has two levels: `Bosalt` ends accepting and gives open
 * connections time to finish, `Durdur` raises the stop flag and wakes everyone without waiting.
 * Joining is left to `Bitir`, which lets a failing worker call `Durdur` on its own server without
 * waiting for itself.
 */
#include "sunucu.h"

#include "dongu.h"
#include "gunluk.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rvz::sunucu {

struct Sunucu::Ic {
    Ic(SunucuAyarlari a, const Dagitici& d) : ortam(std::move(a), d) {}
    // The threads must be joined by now. The loops go first because they were built on `ortam`,
    // whose listening descriptor is closed next.
    ~Ic() {
        donguler.clear();
        for (int fd : {ortam.dinleyen, durdu})
            if (fd >= 0)
                ::close(fd);
    }

    SunucuOrtami ortam;
    std::uint16_t port = 0;
    std::vector<std::unique_ptr<Dongu>> donguler;
    std::vector<std::thread> iplikler;
    int durdu = -1; // an eventfd, readable once the server stopped
    std::atomic<bool> hatali{false};
};

namespace {

// The write end of the pipe a signal is told through while Bekle waits for one.
std::atomic<int> sinyalBorusu{-1};

// Runs in signal context, so it does no more than an atomic load and a `write`, both allowed
// there. `errno` is put back because the interrupted code may be about to read it.
extern "C" void SinyalGeldi(int no) {
    const int hata = errno;
    const char c = static_cast<char>(no);
    if (const int fd = sinyalBorusu.load(); fd >= 0) {
        [[maybe_unused]] const auto n = ::write(fd, &c, 1);
    }
    errno = hata;
}

// SIGINT and SIGTERM go to a pipe while it lives; the handlers before it come back after.
class SinyalYakalayici {
public:
    SinyalYakalayici() {
        // Non-blocking, so that a full pipe drops the byte instead of hanging the handler.
        if (::pipe2(boru_, O_CLOEXEC | O_NONBLOCK) != 0)
            throw std::system_error(errno, std::generic_category(), "pipe2");
        // Published before the handlers are installed, so the first signal already finds the pipe.
        sinyalBorusu = boru_[1];
        struct sigaction yeni {};
        yeni.sa_handler = SinyalGeldi;
        sigemptyset(&yeni.sa_mask);
        yeni.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < kSinyaller.size(); ++i)
            ::sigaction(kSinyaller[i], &yeni, &eski_[i]);
    }
    ~SinyalYakalayici() {
        // Undoes the constructor in reverse: the old handlers return first, then the descriptor is
        // withdrawn, and only then is the pipe closed.
        for (std::size_t i = 0; i < kSinyaller.size(); ++i)
            ::sigaction(kSinyaller[i], &eski_[i], nullptr);
        sinyalBorusu = -1;
        ::close(boru_[0]);
        ::close(boru_[1]);
    }
    SinyalYakalayici(const SinyalYakalayici&) = delete;
    SinyalYakalayici& operator=(const SinyalYakalayici&) = delete;

    int Okuma() const { return boru_[0]; }

private:
    static constexpr std::array<int, 2> kSinyaller{SIGINT, SIGTERM};
    int boru_[2] = {-1, -1};
    std::array<struct sigaction, 2> eski_{};
};

// The listening socket for `dinle`:`port`, bound and listening, non-blocking.
int DinleyenAc(const std::string& dinle, std::uint16_t port) {
    addrinfo ipucu{};
    ipucu.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV | AI_PASSIVE;
    ipucu.ai_socktype = SOCK_STREAM;
    addrinfo* bulunan = nullptr;
    const auto portMetni = std::to_string(port);
    if (::getaddrinfo(dinle.c_str(), portMetni.c_str(), &ipucu, &bulunan) != 0 || bulunan == nullptr)
        throw std::runtime_error("dinlenecek adres geçersiz: " + dinle);
    std::unique_ptr<addrinfo, void (*)(addrinfo*)> tut(bulunan, ::freeaddrinfo);
    const int s = ::socket(bulunan->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0)
        throw std::system_error(errno, std::generic_category(), "socket");
    const int bir = 1;
    // Accepted sockets inherit TCP_NODELAY from the listener on Linux, which spares a system
    // call on every connection: answers go out whole, without waiting for the peer's ack.
    if (::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &bir, sizeof bir) != 0 ||
        ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &bir, sizeof bir) != 0 ||
        ::bind(s, bulunan->ai_addr, bulunan->ai_addrlen) != 0 || ::listen(s, SOMAXCONN) != 0) {
        // Saved because `close` may overwrite `errno` before the exception is built.
        const int hata = errno;
        ::close(s);
        throw std::system_error(hata, std::generic_category(), dinle + ":" + portMetni + " dinlenemedi");
    }
    return s;
}

// Asks the system which port was really bound, which matters when port 0 let it choose one.
// Answers 0 when that fails.
std::uint16_t YerelPort(int soket) {
    sockaddr_storage a{};
    socklen_t n = sizeof a;
    if (::getsockname(soket, reinterpret_cast<sockaddr*>(&a), &n) != 0)
        return 0;
    if (a.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(a).sin6_port);
    return ntohs(reinterpret_cast<const sockaddr_in&>(a).sin_port);
}

} // namespace

Sunucu::Sunucu(SunucuAyarlari ayarlar, const Dagitici& dagitici)
    : ic_(std::make_unique<Ic>(std::move(ayarlar), dagitici)) {}

Sunucu::~Sunucu() {
    // The stop must come before the join, or `Bitir` would wait for loops nobody told to end.
    Durdur();
    Bitir();
}

void Sunucu::Bitir() {
    // A thread joined earlier, as after `Bekle`, is no longer joinable, so a second call does
    // nothing. A worker must not call this, as it would join itself.
    for (auto& t : ic_->iplikler)
        if (t.joinable())
            t.join();
}

void Sunucu::Baslat() {
    auto& ic = *ic_;
    ic.durdu = ::eventfd(0, EFD_CLOEXEC);
    if (ic.durdu < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
    ic.ortam.dinleyen = DinleyenAc(ic.ortam.ayarlar.dinle, ic.ortam.ayarlar.port);
    ic.port = YerelPort(ic.ortam.dinleyen);
    int n = ic.ortam.ayarlar.isParcacigi;
    // Four per core but at least 8: one core gives 8, six give 24. An unknown core count is
    // reported as 0 and also gives 8.
    if (n <= 0)
        n = std::max(8, 4 * static_cast<int>(std::thread::hardware_concurrency()));
    // Every loop exists before the first thread starts, because `Durdur` can walk this vector from
    // a worker and it must not grow meanwhile.
    for (int i = 0; i < n; ++i)
        ic.donguler.push_back(std::make_unique<Dongu>(ic.ortam));
    for (auto& d : ic.donguler)
        ic.iplikler.emplace_back([this, &d = *d] {
            // Connections catch their own errors; this is the last line, so that a worker
            // thread never ends the process.
            const bool calisti =
                IsciCalistir([&d] { d.Calis(); }, [](auto sure) { std::this_thread::sleep_for(sure); },
                             [] { return std::chrono::steady_clock::now(); });
            // A worker that gave up stops the whole server rather than leaving it running with
            // fewer threads.
            if (!calisti) {
                ic_->hatali = true;
                Durdur();
            }
        });
}

// Calls `calis` again after each exception and answers true once it returns normally, false when
// failures came too close together too often. Clock and pause are passed in, so the timing can be
// driven from outside.
bool IsciCalistir(const std::function<void()>& calis,
                  const std::function<void(std::chrono::milliseconds)>& bekle,
                  const std::function<std::chrono::steady_clock::time_point()>& saat) {
    int ardisik = 0;
    std::optional<std::chrono::steady_clock::time_point> sonHata;
    for (;;) {
        try {
            calis();
            return true;
        } catch (const std::exception& e) {
            Gunluk(std::string("iş parçacığında yakalanmamış hata: ") + e.what());
        } catch (...) {
            Gunluk("iş parçacığında yakalanmamış hata");
        }
        const auto simdi = saat();
        // The minute is measured from the previous failure, not the first: failures at 0, 30 and
        // 80 s count 1, 2, 3, and one at 140 s starts again at 1.
        ardisik = sonHata && simdi - *sonHata < std::chrono::minutes(1) ? ardisik + 1 : 1;
        sonHata = simdi;
        if (ardisik >= kArdisikHataSiniri) {
            Gunluk("iş parçacığı art arda " + std::to_string(ardisik) + " kez hata verdi; sunucu duruyor");
            return false;
        }
        // The first failure retries at once, the second waits 10 ms, the third 20 ms, doubling
        // until the limit ends it.
        if (ardisik > 1)
            bekle(std::chrono::milliseconds(10) * (1 << (ardisik - 2)));
    }
}

std::uint16_t Sunucu::Port() const {
    return ic_->port;
}

bool Sunucu::Hatali() const {
    return ic_->hatali.load();
}

int Sunucu::AcikBaglanti() const {
    return ic_->ortam.acik.load();
}

void Sunucu::Bekle(bool sinyaller) {
    auto& ic = *ic_;
    std::optional<SinyalYakalayici> yakalayici;
    if (sinyaller)
        yakalayici.emplace();
    // `poll` skips a negative descriptor, so without signal handling the second entry simply never
    // fires.
    pollfd beklenen[2] = {{ic.durdu, POLLIN, 0}, {yakalayici ? yakalayici->Okuma() : -1, POLLIN, 0}};
    for (;;) {
        if (::poll(beklenen, 2, -1) < 0) {
            // `poll` is interrupted even with SA_RESTART; the next round finds the signal's byte
            // in the pipe.
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "poll");
        }
        // The eventfd is not read, so it stays readable for every later wait. It is looked at
        // before the pipe: a server already stopped needs no drain.
        if (beklenen[0].revents != 0)
            break;
        if (beklenen[1].revents & POLLIN) {
            char no = 0;
            [[maybe_unused]] const auto r = ::read(beklenen[1].fd, &no, 1);
            Gunluk("sinyal " + std::to_string(no) +
                   ": yeni bağlantı alınmıyor, açık bağlantılar bitince duruluyor");
            Bosalt(ic.ortam.ayarlar.bosSure);
            break;
        }
    }
    Bitir();
}

void Sunucu::Bosalt(std::chrono::milliseconds enCok) {
    auto& ic = *ic_;
    // The exchange lets one caller close the door; a later caller skips that and joins the wait
    // below.
    if (!ic.ortam.dinlemiyor.exchange(true) && ic.ortam.dinleyen >= 0) {
        // Connections the system completed but the server has not taken yet are taken and
        // served too; the listening socket then shuts, and a balancer's next attempt meets a
        // refusal. The descriptor stays open until the server goes, so no loop can meet its
        // number reused.
        for (std::size_t i = 0;; ++i) {
            sockaddr_storage adres{};
            socklen_t uzunluk = sizeof adres;
            // The listener is non-blocking, so an empty queue ends this loop with an error instead
            // of a wait. Sockets are dealt to the loops in turn.
            const int s = ::accept4(ic.ortam.dinleyen, reinterpret_cast<sockaddr*>(&adres), &uzunluk,
                                    SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (s >= 0)
                ic.donguler[i % ic.donguler.size()]->Teslim(s, adres, uzunluk);
            else if (!KabulHatasiGecici(errno))
                break;
        }
        ::shutdown(ic.ortam.dinleyen, SHUT_RDWR);
        for (auto& d : ic.donguler)
            d->Uyandir();
    }
    // Done when every loop has seen the drain (so none accepts any more) and no connection is
    // open or on its way to a loop.
    const auto bitmedi = [&ic] {
        return ic.ortam.bosaltmayiGoren.load() < static_cast<int>(ic.donguler.size()) ||
               ic.ortam.acik.load() + ic.ortam.karsilanmamis.load() > 0;
    };
    const auto son = std::chrono::steady_clock::now() + enCok;
    // The deadline is tested first, so a zero time goes straight on to the stop.
    while (std::chrono::steady_clock::now() < son && bitmedi())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ic.ortam.acik.load() > 0)
        Gunluk(std::to_string(ic.ortam.acik.load()) + " bağlantı boşaltma süresinde kapanmadı; kesiliyor");
    Durdur();
}

void Sunucu::Durdur() {
    auto& ic = *ic_;
    // Only the first call acts. The flag is up before the loops are woken, so a woken loop can see
    // why.
    if (ic.ortam.duruyor.exchange(true))
        return;
    for (auto& d : ic.donguler)
        d->Uyandir();
    // Negative until `Baslat` has made it; the write is what releases `Bekle`.
    if (ic.durdu >= 0) {
        const std::uint64_t bir = 1;
        [[maybe_unused]] const auto n = ::write(ic.durdu, &bir, sizeof bir);
    }
}

} // namespace rvz::sunucu
