// The command-level connection over TCP: connect, hello, then one frame exchange per call. The
// hello goes out together with the first call and its answer is read with the call's, so that
// opening a connection and making one call costs one round trip, and the server one wake-up.
#pragma once

#include "dbx.h"
#include "kodlama.h"
#include "tls_istemci.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rvz {

struct BaglantiAyarlari {
    std::string host = "127.0.0.1";
    std::uint16_t port = 9090;
    std::string makineId; // sent in the hello, with the session key once the login gave one
    std::chrono::milliseconds baglanmaSuresi{5000};
    std::chrono::milliseconds okumaSuresi{60000};
    std::uint32_t enBuyukCerceve = kVarsayilanEnBuyukCerceve;
    std::string oturumAnahtari; // the login's session key; kept in memory only
    TlsAyarlari tls;
};

// The Turkish texts of transport failures, as the user reads them in the connection's message box.
// A socket error number (errno of connect, send or recv) as a short phrase.
std::string SoketHatasiMetni(int hataNo);
// A failed lookup of the server's name (a getaddrinfo code; EAI_SYSTEM reads `hataNo`).
std::string AdHatasiMetni(int adKodu, const std::string& host, int hataNo = 0);

class TTcpBaglanti : public TDBXConnection {
public:
    explicit TTcpBaglanti(BaglantiAyarlari ayarlar = {}) : ayarlar_(std::move(ayarlar)) {}
    ~TTcpBaglanti() override;
    TTcpBaglanti(const TTcpBaglanti&) = delete;
    TTcpBaglanti& operator=(const TTcpBaglanti&) = delete;

    // Connects; raises UzakHata with the reason, in Turkish, when the server cannot be reached.
    // The hello goes out with the first call, and its answer comes with the call's: a refusal
    // (a busy server, another protocol) is that call's UzakHata, and the server ran nothing.
    void Ac();
    void Kapat();
    bool Acik() const { return soket_ >= 0; }
    // Open, and not closed by the server since its last answer: nothing has come that no call
    // asked for but a TLS message, and the server has not ended its side. Waits for nothing.
    bool Canli() const;
    // The calls answered on this connection since it opened.
    std::uint64_t CevaplananCagri() const { return cevaplanan_; }
    // Whether this connection's TLS resumed an earlier session.
    bool TlsSurduruldu() const { return tls_ && tls_->Surduruldu(); }
    const BaglantiAyarlari& Ayarlar() const { return ayarlar_; }
    BaglantiAyarlari& Ayarlar() { return ayarlar_; }
    // Greets the server once more on this open connection, now with the session key the login
    // answered: the hello goes out with the next call, so the calls of the session that follow
    // need no connection of their own.
    void OturumaGec(const std::string& oturumAnahtari);

    Degerler Yurut(const Uye& uye, const Degerler& girdiler) override;
    // Sends the calls in one write and reads their answers in order: one round trip for all. A
    // call the server refused is its answer with `hata` set, and the calls after it still run; a
    // transport failure raises as Yurut does, for all of them.
    std::vector<Cevap> BirlikteYurut(const std::vector<Cagri>& cagrilar);

private:
    // Moves bytes like send and recv, through TLS when it is on; -1 with `bekle` set to what to
    // wait for (0 with `hata` on a failure).
    long Ver(const char* veri, std::size_t n, short& bekle, std::string& hata);
    long Al(char* veri, std::size_t n, short& bekle, std::string& hata);
    // Sends the whole frame; false with the reason in `hata` (the socket stays open). `gonderilen`:
    // the bytes handed to the socket.
    bool Gonder(const std::string& cerceve, std::size_t& gonderilen, std::string& hata);
    // The hello with the current settings, to go out with the next call.
    void SelamHazirla();
    // Reads the server's answer to the hello; raises its refusal. `gelmezse` runs when no frame
    // could be read at all (it may raise an error of its own instead).
    void SelamiAl(const std::function<void()>& gelmezse = {});
    std::string CerceveAl();
    [[noreturn]] void Kopar(const std::string& neden);
    [[noreturn]] void GonderilemediKopar(const std::string& neden);

    BaglantiAyarlari ayarlar_;
    int soket_ = -1;
    std::unique_ptr<TlsIstemci> tls_;
    std::string selam_;            // the hello, until the first call takes it along
    bool selamBekleniyor_ = false; // the answer to the hello is still to be read
    std::uint64_t cevaplanan_ = 0;
};

} // namespace rvz
