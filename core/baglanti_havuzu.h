// The open connections kept between remote operations, so that a click costs one round trip and
// not a connect, a TLS handshake and a hello as well. An operation takes one whose settings are
// its own, still open on both ends and idle for less than kBostaEnCok, or opens one; it gives it
// back when its calls ended with the connection in step. The server closes a connection idle for
// its --idle-timeout (30 s by default); the client never uses one idle for 20 s, so the two do
// not meet, and a connection the server closed anyway (a restart, a server taken out behind the
// balancer) is seen closed before it is used and left.
#pragma once

#include "baglanti.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

namespace rvz::app {

inline constexpr std::chrono::seconds kBostaEnCok{20};
// At most this many idle connections are kept (the workers that run operations).
inline constexpr std::size_t kEnCokBostaBaglanti = 8;

// Whether one connection serves both settings: the same server (or the same test's way to it), the
// same machine and session in its hello, the same trust and waits.
bool AyniBaglanti(const BaglantiParametreleri& a, const BaglantiParametreleri& b);

class BaglantiHavuzu {
public:
    using Saat = std::function<std::chrono::steady_clock::time_point()>;

    // An open connection with exactly these settings, or nothing; what has aged or was closed by
    // the server is closed and left on the way.
    static std::unique_ptr<TBaglanti> Al(const BaglantiParametreleri& p);
    // Keeps `baglanti` for a later operation when it is still open and pooling suits it.
    static void Birak(std::unique_ptr<TBaglanti> baglanti);
    // Opens a connection with these settings in the background and keeps it, unless one is kept
    // already: the login dialog's, so that the login finds the connect and the TLS handshake done.
    // A failure is silent (the operation that needs the server tells).
    static void Hazirla(const BaglantiParametreleri& p);
    // Closes every kept connection (a logout, a change of server).
    static void Bosalt();
    // How many are kept now.
    static std::size_t Bosta();
    // The clock the ages are read from (tests move it; empty: the steady clock).
    static void SaatAta(Saat saat);
};

} // namespace rvz::app
