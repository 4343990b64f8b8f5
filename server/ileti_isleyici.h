// What one connection does with each frame payload, apart from the socket: the hello
// first, then one call after another through the dispatcher. The listener drives it for
// every connection; the fuzz target drives it straight from bytes.
#pragma once

#include "dagitici.h"

#include <string>
#include <string_view>

namespace rvz::sunucu {

class IletiIsleyici {
public:
    IletiIsleyici(const Dagitici& dagitici, std::string sunucuAdi, std::string adres)
        : dagitici_(dagitici), sunucuAdi_(std::move(sunucuAdi)) {
        baglam_.adres = std::move(adres);
    }

    struct Yanit {
        std::string cerceve; // the whole frame to send
        bool kapat = false;  // close after sending it
        std::string neden;   // for the log, when closing
    };

    // The answer to one payload. Raises only what the dispatcher cannot answer (memory).
    Yanit Isle(std::string_view govde);

    bool Selamlasti() const { return selamlasti_; }
    const CagriBaglami& Baglam() const { return baglam_; }

private:
    static Yanit Kapanis(std::string neden);

    const Dagitici& dagitici_;
    std::string sunucuAdi_;
    CagriBaglami baglam_;
    bool selamlasti_ = false;
};

} // namespace rvz::sunucu
