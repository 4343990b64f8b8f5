// The server connection with the settings the program configures it by. The configured one
// (`bagc`, owned by the main window) is used directly on the user-interface thread; every other
// operation works on a copy made with Kopya.
#pragma once

#include "tcp_baglanti.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rvz::app {

struct BaglantiParametreleri;

// Another way to the server than TCP and TLS: window tests answer the members from a table
// through it, without a server process or a socket.
class TSunucuYolu {
public:
    virtual ~TSunucuYolu() = default;
    // An open connection with these settings; raises rvz::UzakHata when there is none to be had.
    virtual std::unique_ptr<TDBXConnection> Ac(const BaglantiParametreleri& p) = 0;
};

struct BaglantiParametreleri {
    std::string surucu = "DataSnap"; // the remote-method transport
    std::string host;
    std::uint16_t port = 9090;
    std::string iletisimProtokolu = "tcp/ip";
    std::string sunucuYolu = "datasnap/"; // context path; our transport has no use for it
    std::string filtreler;                // none: TLS is the transport's own (see `tls`)
    bool girisSor = false;                // the transport carries no user name of its own
    std::string makineId;                 // sent in the hello
    // The session key the login answered, sent in every later hello; in memory only.
    std::string oturumAnahtari;
    // TLS with the system's authorities and the distributor's built-in one; clear text only to
    // this machine, when RUVIZEZEVUV_SIFRESIZ=1 asks for it (tests and a loopback server).
    TlsAyarlari tls;
    // A reachable server answers a connect on the local network in well under a second; three
    // seconds also cover a slow link, and keep 11 attempts at a silent host near half a minute.
    std::chrono::milliseconds baglanmaSuresi{3000};
    // The longest answer (a report rendered as PDF) takes seconds; a minute means the server hangs.
    std::chrono::milliseconds okumaSuresi{60000};
    // None: the server at `host` and `port`. Every copy of the settings, so every operation of a
    // session, goes the same way.
    std::shared_ptr<TSunucuYolu> yol;
};

// Settings with the built-in (or environment's) host and port, and the built-in trust.
BaglantiParametreleri VarsayilanParametreler();

// The distributor's certificate authority built into the program (PEM).
extern const char kDagiticiKoku[];

class TBaglanti {
public:
    explicit TBaglanti(BaglantiParametreleri parametreler = VarsayilanParametreler());
    TBaglanti(const TBaglanti&) = delete;
    TBaglanti& operator=(const TBaglanti&) = delete;

    // A new, independent connection with every setting of this one, opened too when this one is
    // open (an open that fails leaves the copy closed; BaglantiAc opens it anew anyway).
    std::unique_ptr<TBaglanti> Kopya() const;

    // Connects and greets the server; raises rvz::UzakHata with the reason.
    void Ac();
    void Kapat();
    bool Acik() const { return yolBaglantisi_ || tcp_.Acik(); }
    // A TCP connection still open on both ends, to be used again (see TTcpBaglanti::Canli).
    bool Canli() const { return !yolBaglantisi_ && tcp_.Canli(); }
    // The calls answered on it since it opened.
    std::uint64_t CevaplananCagri() const { return tcp_.CevaplananCagri(); }

    // The login's session key for what this connection does next (see TTcpBaglanti::OturumaGec).
    void OturumaGec(const std::string& oturumAnahtari);

    BaglantiParametreleri& Parametreler() { return parametreler_; }
    const BaglantiParametreleri& Parametreler() const { return parametreler_; }

    // What the remote-method client is created on.
    TDBXConnection* DBXConnection() { return yolBaglantisi_ ? yolBaglantisi_.get() : &tcp_; }
    // The calls in one round trip over TCP (see TTcpBaglanti::BirlikteYurut); a test's way to the
    // server answers them one by one.
    std::vector<Cevap> BirlikteYurut(const std::vector<Cagri>& cagrilar);

private:
    BaglantiParametreleri parametreler_;
    TTcpBaglanti tcp_;
    std::unique_ptr<TDBXConnection> yolBaglantisi_; // open through `parametreler_.yol`
};

} // namespace rvz::app
