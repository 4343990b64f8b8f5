/*
 * Draws new passwords from libsodium's random generator and passes path segments on to the shared
 * percent encoder.
 */
#include "tek_seferlik.h"

#include "yuzde_kodlama.h"

#include <sodium.h>

#include <stdexcept>

namespace rvz::sunucu::panel {

std::string TekSeferlikParola() {
    static constexpr std::string_view kHarfler = "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // sodium_init answers 1 when the library is already initialised, so repeated calls pass.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium başlatılamadı");
    std::string p;
    for (int i = 0; i < 10; ++i)
        p += kHarfler[randombytes_uniform(static_cast<std::uint32_t>(kHarfler.size()))];
    return p;
}

std::string YuzdeKodlaYol(std::string_view s) {
    return YuzdeKodla(s);
}

} // namespace rvz::sunucu::panel
