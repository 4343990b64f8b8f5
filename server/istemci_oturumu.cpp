#include "istemci_oturumu.h"

#include "gunluk.h"

#include <algorithm>
#include <cerrno>

#include <linux/sockios.h>
#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace rvz::sunucu {

namespace {

// Answers are gathered up to this much and sent in one write.
constexpr std::size_t kBirlikteGonderilen = 64 * 1024;
// Full reads one connection may take in a row before the loop's other connections have theirs.
constexpr int kArdisikOkuma = 8;

std::string SureMetni(std::chrono::milliseconds sure) {
    if (sure.count() % 1000 == 0)
        return std::to_string(sure.count() / 1000) + " sn";
    return std::to_string(sure.count()) + " ms";
}

} // namespace

Oturum::Oturum(BaglantiYeri yer, Dongu& dongu, std::string ucAdresi)
    : yer_(std::move(yer)), dongu_(dongu),
      // Until the hello, no more than a hello: a stranger cannot make the server hold megabytes.
      ayirici_(std::min(kEnBuyukSelam, dongu.Ortam().ayarlar.enBuyukCerceve)),
      isleyici_(dongu.Ortam().dagitici, dongu.Ortam().ayarlar.ad, std::move(ucAdresi)) {}

void Oturum::Basla() {
    Ilerle();
    if (!kapali_)
        Koruyarak([&] { Kaydol(); });
}

void Oturum::Olay(std::uint32_t olaylar) {
    if (kapali_)
        return;
    if (olaylar & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR))
        okunacak_ = true;
    if (olaylar & (EPOLLRDHUP | EPOLLHUP | EPOLLERR))
        karsiKapatti_ = true;
    // A TLS read that had to send first (the handshake) goes on when there is room.
    if ((olaylar & EPOLLOUT) && tls_ && tls_->YazmaBekliyor())
        okunacak_ = true;
    Ilerle();
}

void Oturum::Surdur() {
    ertelendi = false;
    if (!kapali_)
        Ilerle();
}

void Oturum::SureDoldu() {
    Koruyarak([&] {
        // A slow reader still taking its answer is not idle: what the system holds for it has
        // shrunk since the last look. (The first look has nothing to compare with, and waits once
        // more.)
        int kuyrukta = 0;
        if (::ioctl(yer_.Soket(), SIOCOUTQ, &kuyrukta) == 0 && kuyrukta > 0 && kuyrukta < kuyrukta_) {
            kuyrukta_ = kuyrukta;
            dongu_.Etkin(*this);
            return;
        }
        if (kapaniyor_ || !giden_.empty()) {
            Kapat("cevabı okumadı");
            return;
        }
        const auto sure = SureMetni(dongu_.Ortam().ayarlar.bosSure);
        HataVeKapat(isleyici_.Selamlasti() ? "Zaman aşımı: " + sure + " boyunca ileti gelmedi"
                                           : "Zaman aşımı: selamlaşma " + sure + " içinde gelmedi");
        Ilerle();
    });
}

// No exception of one connection reaches the loop: it is logged, and this connection alone is
// closed.
template <class F> void Oturum::Koruyarak(F&& is) {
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

void Oturum::Ilerle() {
    Koruyarak([&] {
        int okuma = 0;
        while (!kapali_) {
            if (!giden_.empty()) {
                if (!Yaz())
                    return;
                if (kapaniyor_) {
                    Kapat({});
                    return;
                }
                continue;
            }
            if (Isle())
                continue;
            if (!okunacak_) {
                BostaysaKapat();
                return;
            }
            if (okuma == kArdisikOkuma) {
                dongu_.Ertele(*this);
                return;
            }
            if (!ilkBaytlarBakildi_ && !IlkBaytlar())
                return;
            if (kapaniyor_)
                continue;
            auto& tampon = dongu_.OkumaTamponu();
            const auto n = Al(tampon.data(), tampon.size());
            if (n > 0) {
                ++okuma;
                // A short read emptied the socket: whatever comes later raises an event. A close
                // that came before it raises none, so it is read after the data. TLS may hold
                // decrypted bytes of its own: it is read until it says it has none.
                okunacak_ = karsiKapatti_ || tls_ != nullptr || static_cast<std::size_t>(n) == tampon.size();
                ayirici_.Ekle(std::string_view(tampon.data(), static_cast<std::size_t>(n)));
                if (giden_.empty())
                    YazmaBeklemesiniBitir(); // the handshake's writes went out
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                okunacak_ = false;
                if (tls_ && tls_->YazmaBekliyor() && !yazmaBekleniyor_) {
                    yazmaBekleniyor_ = true;
                    if (kayitli_)
                        Kaydol();
                }
                BostaysaKapat();
                return;
            }
            // The peer closed, or the connection broke.
            if (!ayirici_.BosMu())
                Kaydet("çerçeve yarıda kesildi");
            Kapat({});
        }
    });
}

// Every complete frame is answered, one after another, and the answers go out together: a client
// that sends its hello and its call at once gets one write.
bool Oturum::Isle() {
    if (kapaniyor_)
        return false;
    std::string govde;
    for (;;) {
        switch (ayirici_.Sonraki(govde)) {
        case CerceveAyirici::Durum::DahaFazla:
            return !giden_.empty();
        case CerceveAyirici::Durum::Bozuk:
            HataVeKapat(ayirici_.Hata());
            return true;
        case CerceveAyirici::Durum::Tamam:
            break;
        }
        const bool selamdi = !isleyici_.Selamlasti();
        auto yanit = isleyici_.Isle(govde);
        if (selamdi && isleyici_.Selamlasti())
            ayirici_.EnBuyukAta(dongu_.Ortam().ayarlar.enBuyukCerceve);
        if (yanit.kapat) {
            SonYaz(std::move(yanit.cerceve), yanit.neden);
            return true;
        }
        dongu_.Etkin(*this);
        if (giden_.empty())
            giden_ = std::move(yanit.cerceve);
        else
            giden_ += yanit.cerceve;
        if (giden_.size() >= kBirlikteGonderilen)
            return true;
    }
}

long Oturum::Al(char* veri, std::size_t n) {
    if (tls_)
        return tls_->Oku(veri, n);
    return ::recv(yer_.Soket(), veri, n, 0);
}

long Oturum::Ver(const char* veri, std::size_t n) {
    if (tls_)
        return tls_->Yaz(veri, n);
    return ::send(yer_.Soket(), veri, n, MSG_NOSIGNAL);
}

bool Oturum::IlkBaytlar() {
    unsigned char b[2];
    const auto n = ::recv(yer_.Soket(), b, sizeof b, MSG_PEEK);
    if (n < 0 && errno == EINTR)
        return false;
    if (n == 1 || (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))) {
        okunacak_ = false; // the rest raises its own event
        return false;
    }
    ilkBaytlarBakildi_ = true;
    if (n <= 0)
        return true; // closed or broken: the read that follows tells
    const bool tlsSelami = TlsSelamiMi(b[0], b[1]);
    const auto& tls = dongu_.Ortam().ayarlar.tls;
    if (tls && tlsSelami) {
        tls_ = std::make_unique<TlsBaglantisi>(*tls, yer_.Soket());
        return true;
    }
    if (!tls && !tlsSelami)
        return true;
    // What the peer sent is dropped, so that the close after the error frame is not a reset that
    // could overtake it.
    for (int i = 0; i < 4; ++i) {
        auto& tampon = dongu_.OkumaTamponu();
        if (::recv(yer_.Soket(), tampon.data(), tampon.size(), 0) <= 0)
            break;
    }
    okunacak_ = false;
    HataVeKapat(
        tls ? "Bu sunucu yalnızca şifreli (TLS) bağlantı kabul ediyor; istemcinin TLS ayarını denetleyin."
            : "Bu sunucu şifresiz çalışıyor; TLS bağlantısı kabul edilmiyor.");
    return true;
}

bool Oturum::Yaz() {
    while (gonderilen_ < giden_.size()) {
        const auto n = Ver(giden_.data() + gonderilen_, giden_.size() - gonderilen_);
        if (n >= 0) {
            gonderilen_ += static_cast<std::size_t>(n);
            // A slow reader that takes its answer bit by bit is not idle.
            if (yazmaBekleniyor_)
                dongu_.Etkin(*this);
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!yazmaBekleniyor_) {
                yazmaBekleniyor_ = true;
                if (kayitli_)
                    Kaydol();
            }
            return false;
        }
        Kapat({});
        return false;
    }
    giden_.clear();
    gonderilen_ = 0;
    YazmaBeklemesiniBitir();
    return true;
}

void Oturum::YazmaBeklemesiniBitir() {
    if (!yazmaBekleniyor_ || (tls_ && tls_->YazmaBekliyor()))
        return;
    yazmaBekleniyor_ = false;
    if (kayitli_)
        Kaydol();
}

void Oturum::Kaydol() {
    // Edge-triggered: each event is read to the end, so nothing is asked of the kernel again
    // until the socket has something new. Room to write is asked for only once a write was cut.
    epoll_event olay{};
    olay.events = EPOLLIN | EPOLLRDHUP | EPOLLET | (yazmaBekleniyor_ ? EPOLLOUT : 0u);
    olay.data.ptr = this;
    if (::epoll_ctl(dongu_.Epoll(), kayitli_ ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, yer_.Soket(), &olay) != 0)
        throw std::system_error(errno, std::generic_category(), "epoll_ctl");
    kayitli_ = true;
}

// Sends the last frame after any answers still waiting, then closes; a peer that does not take it
// is closed at the next timeout.
void Oturum::SonYaz(std::string cerceve, const std::string& neden) {
    Kaydet(neden);
    kapaniyor_ = true;
    dongu_.Etkin(*this);
    giden_ += cerceve;
}

void Oturum::HataVeKapat(const std::string& neden) {
    SonYaz(HataKodla(neden), neden);
}

void Oturum::Kaydet(const std::string& olay) {
    const auto& b = isleyici_.Baglam();
    Gunluk("bağlantı " + b.adres + " makine=" + (b.makineId.empty() ? "-" : Gorunur(b.makineId)) + ": " +
           olay);
}

void Oturum::BosaltmadaKapat() {
    okunacak_ = true; // what came meanwhile is read and answered first
    Ilerle();
}

void Oturum::BostaysaKapat() {
    if (dongu_.Ortam().dinlemiyor && giden_.empty() && ayirici_.BosMu() && !(tls_ && tls_->YazmaBekliyor()))
        Kapat({});
}

void Oturum::Kapat(const std::string& neden) {
    if (kapali_)
        return;
    kapali_ = true;
    if (!neden.empty())
        Kaydet(neden);
    tls_.reset();
    // Closing takes the socket out of the epoll set as well.
    yer_.Birak();
    dongu_.Kapandi(*this);
}

} // namespace rvz::sunucu
