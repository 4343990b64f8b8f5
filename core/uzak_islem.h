// UzakIslem: the one way the client runs a remote operation.
//
//     UzakIslem(this, oturum, 1,
//               [kod](UzakCagri& c) { return c.Istemci().StokAraGetir(kod, Devret(c.BilgiKopyasi())); },
//               [this](UzakSonuc<OleVariant>& s) { if (s.Basarili()) Goster(s.Deger()); });
//
// The work runs on a worker of the shared pool, on a connection of its own: one kept from an
// earlier operation (BaglantiHavuzu), or one BaglantiAc opens with the caller's `uyar` (1:
// BaglantiAc itself tells the user when it finally fails; kDuzAcma: one plain open, whose failure
// is the work's error, without attempts or boxes). It sees the session record as it was when the
// operation started. The completion runs on the user-interface thread, and only while `sahip`
// exists: a window that has gone never hears of its operation. An error of the work that the
// completion does not take (HatayiAl) ends in the default error report, as any unhandled error
// does.
#pragma once

#include "baglanti.h"
#include "baglantiu.h"
#include "oturum.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace rvz {
class TServerMethods1Client;
}

namespace rvz::app {

// `uyar` for an operation that opens its connection once, without BaglantiAc's attempts and boxes.
inline constexpr int kDuzAcma = -1;

// What the work of an operation gets on its worker.
class UzakCagri {
public:
    // `yol`: where the client's calls go instead of the connection (null: the connection).
    UzakCagri(TBaglanti& baglanti, const TSonucBilgisi& bilgi, TDBXConnection* yol = nullptr);
    ~UzakCagri();
    UzakCagri(const UzakCagri&) = delete;
    UzakCagri& operator=(const UzakCagri&) = delete;

    // The opened connection copy.
    TBaglanti& Baglanti() { return baglanti_; }
    // The remote-method client on it, made on first use; its results live until the work ends.
    TServerMethods1Client& Istemci();
    // The session record as it was when the operation started.
    const TSonucBilgisi& Bilgi() const { return bilgi_; }
    // A copy of it to hand to a call that consumes its record argument (see Devret).
    std::unique_ptr<TSonucBilgisi> BilgiKopyasi() const;

private:
    TBaglanti& baglanti_;
    const TSonucBilgisi& bilgi_;
    TDBXConnection* yol_;
    std::unique_ptr<TServerMethods1Client> istemci_;
};

enum class UzakDurum {
    tamam,       // the work ran to its end
    baglantiYok, // the connection could not be opened (BaglantiAc has shown its attempts)
    hata,        // the work raised an error
};

template <class T> class UzakSonuc {
public:
    using Deger_t = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    UzakSonuc(UzakDurum durum, std::exception_ptr hata, std::optional<Deger_t> deger)
        : durum_(durum), hata_(std::move(hata)), deger_(std::move(deger)) {}
    UzakSonuc(const UzakSonuc&) = delete;
    UzakSonuc& operator=(const UzakSonuc&) = delete;

    UzakDurum Durum() const { return durum_; }
    bool Basarili() const { return durum_ == UzakDurum::tamam; }
    bool BaglantiYok() const { return durum_ == UzakDurum::baglantiYok; }
    // What the work returned; only when Basarili.
    Deger_t& Deger() { return *deger_; }
    // Takes the work's error: it is then the completion's to show and is not reported again.
    std::exception_ptr HatayiAl() { return std::exchange(hata_, nullptr); }
    // The error's text (empty when there is none left).
    QString HataMetni() const;
    // Gives an error nobody took to the default error report.
    void Raporla();

private:
    UzakDurum durum_;
    std::exception_ptr hata_;
    std::optional<Deger_t> deger_;
};

// What the shell does when the server answers that the session has ended (an expired or ended
// login): it shows the text and its login again. An operation that met it ends as one whose
// connection could not be opened (its user has been told), and the handler runs after it, on the
// user-interface thread.
void OturumBittiIsleyicisiAta(std::function<void()> isleyici);

// Ends the session on the server (the logout), from a worker, waiting at most `enCok`: what does
// not make it in time is left to the server's idle timeout.
void OturumuKapat(const BaglantiParametreleri& ayarlar, std::chrono::milliseconds enCok);

namespace detay {

QString UzakHataMetni(const std::exception_ptr& hata);
void UzakHataRaporla(std::exception_ptr hata);

// Runs `is` on a worker with an opened copy of a connection with `ayarlar`, then `bitti` on the
// user-interface thread while `sahip` lives (no owner: always). Inside a UzakIslemToplami it
// waits for the others.
void UzakIslemCalistir(QObject* sahip, const BaglantiParametreleri& ayarlar, const TSonucBilgisi& bilgi,
                       int uyar, std::function<void(UzakCagri&)> is,
                       std::function<void(UzakDurum, std::exception_ptr)> bitti);

} // namespace detay

template <class T> QString UzakSonuc<T>::HataMetni() const {
    return hata_ ? detay::UzakHataMetni(hata_) : QString();
}

template <class T> void UzakSonuc<T>::Raporla() {
    if (hata_)
        detay::UzakHataRaporla(HatayiAl());
}

// Starts a remote operation with the connection settings and a copy of the record given.
template <class F, class B>
void UzakIslem(QObject* sahip, const BaglantiParametreleri& ayarlar, const TSonucBilgisi& bilgi, int uyar,
               F is, B bitti) {
    using T = std::invoke_result_t<F&, UzakCagri&>;
    using Deger_t = typename UzakSonuc<T>::Deger_t;
    auto deger = std::make_shared<std::optional<Deger_t>>();
    detay::UzakIslemCalistir(
        sahip, ayarlar, bilgi, uyar,
        [deger, is = std::move(is)](UzakCagri& c) mutable {
            if constexpr (std::is_void_v<T>) {
                is(c);
                deger->emplace();
            } else {
                deger->emplace(is(c));
            }
        },
        [deger, bitti = std::move(bitti)](UzakDurum durum, std::exception_ptr hata) mutable {
            UzakSonuc<T> sonuc(durum, std::move(hata), std::move(*deger));
            try {
                bitti(sonuc);
            } catch (...) {
                sonuc.Raporla();
                throw;
            }
            sonuc.Raporla();
        });
}

// Starts a remote operation of the session: its connection's settings and its record.
template <class F, class B> void UzakIslem(QObject* sahip, const TOturum& oturum, int uyar, F is, B bitti) {
    UzakIslem(sahip, oturum.Baglanti().Parametreler(), oturum.Bilgi(), uyar, std::move(is), std::move(bitti));
}

} // namespace rvz::app
