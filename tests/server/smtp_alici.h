// The test SMTP server (smtp_alici.py, aiosmtpd) as a child process on a loopback port,
// and the messages it received, each decoded by Python's mail parser.
#pragma once

#include "cocuk_surec.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rvz::sunucu::test {

class SmtpAlici {
public:
    // Port 0 picks a free one. Port() is 0 when the server did not come up. With a user
    // name, the server requires AUTH with that name and password.
    explicit SmtpAlici(std::uint16_t port = 0, const std::string& kullanici = {},
                       const std::string& parola = {});
    ~SmtpAlici();
    SmtpAlici(const SmtpAlici&) = delete;
    SmtpAlici& operator=(const SmtpAlici&) = delete;

    std::uint16_t Port() const { return port_; }
    // The messages received so far, oldest first.
    std::vector<nlohmann::json> Iletiler() const;
    // Waits (at most twenty seconds) until `adet` messages have arrived; false if they did not.
    bool Bekle(std::size_t adet) const;

private:
    std::unique_ptr<CocukSurec> surec_;
    std::filesystem::path dizin_;
    std::uint16_t port_ = 0;
};

} // namespace rvz::sunucu::test
