// The listener: accepts connections, takes the hello, then answers one call frame after
// another through the dispatcher. Bounded by a frame size, an idle timeout and caps on
// simultaneous connections, in all and per client address.
#pragma once

#include "dagitici.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace rvz::sunucu {

class TlsBaglami;

struct SunucuAyarlari {
    std::string dinle = "0.0.0.0";
    std::uint16_t port = 9090;                    // 0 picks a free port
    std::uint32_t enBuyukCerceve = kEnBuyukCagri; // what a client may send after its hello
    std::chrono::milliseconds bosSure{30000};     // a frame (or the hello) must arrive within this
    int enCokBaglanti = 1024;
    // Simultaneous connections from one client address, so that one machine cannot take
    // every place. The ordering client opens a few at a time; an office behind one address
    // has a few dozen machines at most.
    int enCokAdresBasina = 64;
    // A connection over either cap waits this long for a place before it is turned away: a busy
    // server sees a client's close a little after the client made it, and that client's next
    // connection is not to be refused for the place its last one still seems to hold.
    std::chrono::milliseconds yerBekleme{250};
    int isParcacigi = 0; // 0: four per processor core, at least eight
    std::string ad = "ruvizezevuv-server";
    // The certificate the server presents; none: clear text (only on loopback, which the program
    // enforces). A server with TLS refuses clear-text clients and one without refuses TLS ones,
    // each with an error frame in clear.
    std::shared_ptr<const TlsBaglami> tls;
};

// Runs a worker's loop `calis` until it returns. A loop that throws is logged and run again: at
// once after a lone failure, after a pause that doubles (10 ms, 20 ms …) while failures follow
// each other within a minute, and not again after kArdisikHataSiniri of them in a row, when a
// lasting fault (an epoll_wait that always fails) would only fill the log. Answers false then.
// `bekle` and `saat` are the test's to replace.
inline constexpr int kArdisikHataSiniri = 5;
bool IsciCalistir(const std::function<void()>& calis,
                  const std::function<void(std::chrono::milliseconds)>& bekle,
                  const std::function<std::chrono::steady_clock::time_point()>& saat);

class Sunucu {
public:
    Sunucu(SunucuAyarlari ayarlar, const Dagitici& dagitici);
    ~Sunucu();
    Sunucu(const Sunucu&) = delete;
    Sunucu& operator=(const Sunucu&) = delete;

    // Binds and starts serving on worker threads; raises when the address cannot be bound.
    void Baslat();
    std::uint16_t Port() const;
    // Blocks until Durdur() is called or SIGINT / SIGTERM arrives (when `sinyaller`); a signal
    // drains the server (Bosalt) before it stops.
    void Bekle(bool sinyaller);
    void Durdur();
    // Leaving a group of servers without failing a call: accepts no more connections, serves
    // the open ones until their clients close them (a client opens one per operation), then
    // stops; whatever is still open after `enCok` is cut off.
    void Bosalt(std::chrono::milliseconds enCok);
    int AcikBaglanti() const;
    // A worker's loop kept failing and the server stopped itself (see IsciCalistir).
    bool Hatali() const;

private:
    struct Ic;
    void Bitir(); // joins the threads
    std::unique_ptr<Ic> ic_;
};

} // namespace rvz::sunucu
