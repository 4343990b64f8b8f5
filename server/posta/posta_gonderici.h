// The outbox sender: a background thread that delivers the mails the dealers' calls stored
// in `posta_kutusu`, one attempt per mail that is due, with a growing pause after each
// failure (30 s, 1 min, 2 min … at most 1 hour; it never gives up).
//
// Each attempt is first claimed in its own transaction (attempt count raised, next attempt
// time set), then sent, then marked. A mail is marked delivered only after the relay has
// accepted it, so a process killed between the acceptance and the mark sends it once more
// after the restart: delivery is at least once, never lost. The copy carries the same
// Message-ID as the first, so the relay or the recipient can drop it.
#pragma once

#include "depo.h"
#include "smtp_tasiyici.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace rvz::sunucu {

// Outbox states (`DURUM`).
enum class PostaDurumu : std::int64_t { Bekliyor = 0, Gonderildi = 1 };

// Seconds to wait after the n-th failed attempt.
std::int64_t YenidenDenemeSuresi(std::int64_t deneme);

class PostaGonderici {
public:
    using Saat = std::function<std::int64_t()>; // Unix seconds

    PostaGonderici(Depo& depo, SmtpAyarlari ayarlar, std::unique_ptr<PostaTasiyici> tasiyici,
                   Saat saat = nullptr);
    ~PostaGonderici();
    PostaGonderici(const PostaGonderici&) = delete;
    PostaGonderici& operator=(const PostaGonderici&) = delete;

    // One pass: every pending mail whose next attempt time has come (every pending mail when
    // `hepsi`, as on start) gets one attempt. Answers the next attempt time of the mails
    // still pending, none when nothing waits.
    std::optional<std::int64_t> Tur(bool hepsi = false);

    // The thread: a pass on start, then a pass whenever a mail is due or Uyandir() is called.
    void Baslat();
    void Durdur();
    // A new mail was stored: send it now rather than at the next planned pass.
    void Uyandir();

private:
    void Dongu();
    bool Dene(DepoBaglantisi& b, std::int64_t sirano, std::int64_t simdi, bool hepsi);

    Depo& depo_;
    SmtpAyarlari ayarlar_;
    std::unique_ptr<PostaTasiyici> tasiyici_;
    Saat saat_;
    std::mutex kilit_;
    std::condition_variable uyandir_;
    bool dur_ = false;
    bool uyandirildi_ = false;
    std::thread is_;
};

} // namespace rvz::sunucu
