// The server's event loops: one per worker thread, each with an epoll set of its own. Every loop
// watches the one listening socket, and the kernel wakes one waiting loop for each new connection;
// a loop inside a call is not waiting, so connections that come meanwhile go to the others. A
// connection stays on the loop that accepted it until it closes: nothing of it passes between
// threads, and a loop blocked in a long call holds up only the connections it already has.
#pragma once

#include "sunucu.h"

#include <array>
#include <atomic>
#include <chrono>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <sys/socket.h>

namespace rvz::sunucu {

class Oturum;

// An accept that failed for that one connection only (it is gone; the next may be there).
bool KabulHatasiGecici(int hata);

// The client address as the per-address cap counts it, and the address with its port for the log.
// An IPv4 address (also mapped into IPv6) counts alone; an IPv6 address by its /64, the block one
// subscriber gets, so that a machine cannot take a thousand places with a thousand of its addresses.
std::pair<std::string, std::string> Adresler(const sockaddr_storage& a, socklen_t uzunluk);

// What the loops of one server share: its settings and business, the listening socket, and the
// places connections take (in all and per client address).
struct SunucuOrtami {
    SunucuOrtami(SunucuAyarlari a, const Dagitici& d) : ayarlar(std::move(a)), dagitici(d) {}

    const SunucuAyarlari ayarlar;
    const Dagitici& dagitici;
    int dinleyen = -1;
    std::atomic<int> acik{0};
    std::atomic<bool> duruyor{false};
    std::atomic<bool> dinlemiyor{false}; // the drain shut the listening socket
    // Accepted but neither served nor refused yet: handed to a loop, or waiting for a place.
    std::atomic<int> karsilanmamis{0};
    std::atomic<int> bosaltmayiGoren{0}; // loops that will accept no more

    // Takes a place for the address; false when it holds all it may.
    bool AdresYeriAl(const std::string& adres);
    void AdresYeriBirak(const std::string& adres);

private:
    std::mutex adresKilidi_;
    std::unordered_map<std::string, int> adresler_; // open connections per client address
};

// The places one accepted connection holds: its descriptor, one of the server's and one of its
// address's. Given back when it goes, however the connection ends.
class BaglantiYeri {
public:
    BaglantiYeri(SunucuOrtami& ortam, int soket, std::string adres)
        : ortam_(&ortam), soket_(soket), adres_(std::move(adres)) {}
    BaglantiYeri(BaglantiYeri&& o) noexcept
        : ortam_(std::exchange(o.ortam_, nullptr)), soket_(std::exchange(o.soket_, -1)),
          adres_(std::move(o.adres_)) {}
    BaglantiYeri& operator=(BaglantiYeri&&) = delete;
    ~BaglantiYeri() { Birak(); }

    int Soket() const { return soket_; }
    // Closes the descriptor and gives the places back, once.
    void Birak();

private:
    SunucuOrtami* ortam_;
    int soket_;
    std::string adres_;
};

class Dongu {
public:
    explicit Dongu(SunucuOrtami& ortam);
    ~Dongu();
    Dongu(const Dongu&) = delete;
    Dongu& operator=(const Dongu&) = delete;

    // Serves until the server stops. Runs on the loop's own thread.
    void Calis();
    // From any thread: the loop looks at the server's state (stopping, draining) and at the
    // connections handed to it.
    void Uyandir();
    // A connection accepted by another thread (the drain takes what the system has completed).
    void Teslim(int soket, const sockaddr_storage& adres, socklen_t uzunluk);

    // For the connections of this loop.
    SunucuOrtami& Ortam() { return ortam_; }
    int Epoll() const { return epoll_; }
    std::array<char, 16 * 1024>& OkumaTamponu() { return tampon_; }
    // Notes activity: the connection's idle time starts again.
    void Etkin(Oturum& o);
    // The connection closed; it is freed once the events in hand are handled.
    void Kapandi(Oturum& o);
    // The connection has more to do but had its turn; it goes on after the others.
    void Ertele(Oturum& o);

private:
    // An accepted connection not yet served.
    struct Gelen {
        int soket;
        sockaddr_storage adres;
        socklen_t uzunluk;
        std::chrono::steady_clock::time_point yerBeklemeSonu{}; // set once it waited for a place
    };

    void Kabul();
    void Karsila(Gelen g);
    void HepsiniKarsila(std::vector<Gelen> gelenler);
    void BekletilenleriDene();
    void UyandirmaGeldi();
    void Dinle(bool dinle);
    // Milliseconds the loop may sleep: until the next idle timeout or the end of a pause.
    int Bekleme();
    void SuresiDolanlar(std::chrono::steady_clock::time_point simdi);
    void ErtelenenleriSurdur();
    void Temizle();
    void TanimlayicilariKapat();

    SunucuOrtami& ortam_;
    int epoll_ = -1;
    int uyandirma_ = -1;                              // an eventfd
    char dinleyenIsareti_ = 0, uyandirmaIsareti_ = 0; // epoll tags of the two descriptors
    bool dinliyor_ = false;
    bool kabulSurecek_ = false; // the listening socket may hold more connections
    bool bosaltmayiGordu_ = false;
    // Out of descriptors: the listening socket is left alone until then, so that a connection
    // that cannot be taken yet does not keep the loop spinning.
    std::chrono::steady_clock::time_point araSonu_{};
    std::list<Oturum> oturumlar_;  // open, the longest idle first
    std::list<Oturum> kapananlar_; // closed during this turn
    std::vector<Oturum*> ertelenen_;
    std::vector<Gelen> bekletilenler_; // over a cap, waiting a moment for a place
    std::mutex teslimKilidi_;
    std::vector<Gelen> teslimler_;
    std::array<char, 16 * 1024> tampon_;
};

} // namespace rvz::sunucu
