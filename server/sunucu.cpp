#include "sunucu.h"

#include "gunluk.h"
#include "ileti_isleyici.h"

#include <asio.hpp>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace rvz::sunucu {

using asio::ip::tcp;

struct Sunucu::Ic {
    Ic(SunucuAyarlari a, const Dagitici& d) : ayarlar(std::move(a)), dagitici(d), kabul(io) {}

    SunucuAyarlari ayarlar;
    const Dagitici& dagitici;
    asio::io_context io;
    tcp::acceptor kabul;
    std::vector<std::thread> isciler;
    std::atomic<int> acik{0};
    std::mutex kilit;
    std::condition_variable durdu;
    bool durduMu = false;
    bool bosaltIstendi = false;          // by a signal, for Bekle
    std::atomic<bool> dinlemiyor{false}; // the drain closed the listening socket
    std::mutex adresKilidi;
    std::unordered_map<std::string, int> adresler; // open connections per client address

    void KabulEt();
    // Serves an accepted connection (or turns it away when the caps are reached).
    void Karsila(tcp::socket soket);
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
    Oturum(tcp::socket soket, Sunucu::Ic& sunucu, std::string adresAnahtari, std::string ucAdresi)
        : soket_(std::move(soket)), zamanlayici_(soket_.get_executor()), sunucu_(sunucu),
          adresAnahtari_(std::move(adresAnahtari)), ayirici_(sunucu.ayarlar.enBuyukCerceve),
          isleyici_(sunucu.dagitici, sunucu.ayarlar.ad, std::move(ucAdresi)) {
        ++sunucu_.acik;
    }
    ~Oturum() {
        sunucu_.AdresYeriBirak(adresAnahtari_);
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
            auto yanit = isleyici_.Isle(govde);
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

void Reddet(tcp::socket& soket, const std::string& metin) {
    std::error_code yoksay;
    asio::write(soket, asio::buffer(HataKodla(metin)), yoksay);
    soket.close(yoksay);
}

} // namespace

void Sunucu::Ic::Karsila(tcp::socket soket) {
    std::error_code uchata;
    const auto uc = soket.remote_endpoint(uchata);
    const auto adres = uchata ? std::string("?") : AdresAnahtari(uc);
    auto ucAdresi = uchata ? std::string("?") : uc.address().to_string() + ":" + std::to_string(uc.port());
    if (acik.load() >= ayarlar.enCokBaglanti) {
        Gunluk("bağlantı reddedildi: en çok " + std::to_string(ayarlar.enCokBaglanti) + " bağlantı");
        Reddet(soket, "Sunucu meşgul, daha sonra yeniden deneyin");
    } else if (!AdresYeriAl(adres)) {
        Gunluk("bağlantı reddedildi: " + adres + " adresinden en çok " +
               std::to_string(ayarlar.enCokAdresBasina) + " bağlantı");
        Reddet(soket, "Bu adresten açık bağlantı çok (en çok " + std::to_string(ayarlar.enCokAdresBasina) +
                          "); biraz sonra yeniden deneyin");
    } else {
        std::shared_ptr<Oturum> oturum;
        try {
            oturum = std::make_shared<Oturum>(std::move(soket), *this, adres, std::move(ucAdresi));
        } catch (const std::exception& e) {
            AdresYeriBirak(adres); // the session never took the place
            Gunluk(std::string("bağlantı açılamadı: ") + e.what());
        }
        if (oturum)
            oturum->Basla();
    }
}

void Sunucu::Ic::KabulEt() {
    // Each connection gets its own strand: its reads, writes and timer never run at once.
    kabul.async_accept(asio::make_strand(io), [this](std::error_code hata, tcp::socket soket) {
        if (hata == asio::error::operation_aborted || !kabul.is_open())
            return;
        if (!hata) {
            Karsila(std::move(soket));
        } else if (hata == asio::error::no_descriptors || hata == asio::error::no_buffer_space) {
            Gunluk("bağlantı kabul edilemedi: " + hata.message());
        }
        KabulEt();
    });
}

Sunucu::Sunucu(SunucuAyarlari ayarlar, const Dagitici& dagitici)
    : ic_(std::make_unique<Ic>(std::move(ayarlar), dagitici)) {}

Sunucu::~Sunucu() {
    Durdur();
    for (auto& t : ic_->isciler)
        if (t.joinable())
            t.join();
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
    ic.KabulEt();
    int n = ic.ayarlar.isParcacigi;
    if (n <= 0)
        n = std::max(8, 4 * static_cast<int>(std::thread::hardware_concurrency()));
    for (int i = 0; i < n; ++i)
        ic.isciler.emplace_back([&ic] {
            // Connections catch their own errors; this is the last line, so that a worker
            // thread never ends the process.
            for (;;) {
                try {
                    ic.io.run();
                    return;
                } catch (const std::exception& e) {
                    Gunluk(std::string("iş parçacığında yakalanmamış hata: ") + e.what());
                } catch (...) {
                    Gunluk("iş parçacığında yakalanmamış hata");
                }
            }
        });
}

std::uint16_t Sunucu::Port() const {
    return ic_->kabul.local_endpoint().port();
}

int Sunucu::AcikBaglanti() const {
    return ic_->acik.load();
}

void Sunucu::Bekle(bool sinyaller) {
    auto& ic = *ic_;
    std::unique_ptr<asio::signal_set> sinyal;
    if (sinyaller) {
        sinyal = std::make_unique<asio::signal_set>(ic.io, SIGINT, SIGTERM);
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
    for (auto& t : ic.isciler)
        if (t.joinable())
            t.join();
}

void Sunucu::Bosalt(std::chrono::milliseconds enCok) {
    auto& ic = *ic_;
    // Connections the system completed but the server has not taken yet are taken and served
    // too; the listening socket then closes, and a balancer's next attempt meets a refusal.
    asio::post(ic.io, [&ic] {
        std::error_code hata;
        ic.kabul.non_blocking(true, hata);
        while (!hata && ic.kabul.is_open()) {
            tcp::socket soket(asio::make_strand(ic.io));
            ic.kabul.accept(soket, hata);
            if (!hata)
                ic.Karsila(std::move(soket));
        }
        ic.kabul.close(hata);
        ic.dinlemiyor = true;
    });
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
    asio::post(ic.io, [&ic] {
        std::error_code yoksay;
        ic.kabul.close(yoksay);
    });
    ic.io.stop();
    ic.durdu.notify_all();
}

} // namespace rvz::sunucu
