// Hands one message to the SMTP relay through libcurl.
#pragma once

#include <atomic>
#include <stdexcept>
#include <string>

namespace rvz::sunucu {

struct SmtpAyarlari {
    std::string sunucu; // relay host; empty: no relay, the mails wait in the outbox
    int port = 25;
    bool starttls = false; // STARTTLS required (the relay's certificate is checked)
    std::string kullanici, parola;
    std::string gonderen, alici; // envelope and header addresses
    bool Var() const { return !sunucu.empty(); }
};

// Why a relay cannot be used with these settings (a Turkish text for the start-up), or empty.
// A login needs STARTTLS unless the relay is on this machine: the password never crosses a
// network in clear.
std::string SmtpAyarHatasi(const SmtpAyarlari& a);

// A delivery attempt that failed; the text names the reason (relay's answer or curl's).
class PostaHatasi : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the outbox sender sends through: the real relay, or a stand-in in tests.
class PostaTasiyici {
public:
    virtual ~PostaTasiyici() = default;
    // Returns once the relay has accepted the message; throws PostaHatasi otherwise.
    virtual void Gonder(const std::string& ileti) = 0;
    // Cuts a transfer that is under way short (the server is stopping).
    virtual void Iptal() {}
};

class SmtpTasiyici : public PostaTasiyici {
public:
    explicit SmtpTasiyici(SmtpAyarlari ayarlar);
    void Gonder(const std::string& ileti) override;
    void Iptal() override { iptal_ = true; }

private:
    SmtpAyarlari ayarlar_;
    std::atomic<bool> iptal_{false};
};

} // namespace rvz::sunucu
