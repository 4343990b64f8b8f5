/*
 * Hashes and checks passwords, and makes session keys and their digests, through libsodium. The
 * functions that call the library run Hazirla first, since it must be initialised before use.
 */
#include "parola.h"

#include <sodium.h>

#include <stdexcept>

namespace rvz::sunucu {

namespace {

// Interactive cost: about 20 ms and 19 MiB per check here, so that a login stays quick while a
// stolen table costs an attacker the same for every guess.
constexpr unsigned long long kIslem = 2;
constexpr std::size_t kBellek = 19u << 20;

void Hazirla() {
    // The static is set once, even when threads arrive together. sodium_init gives 1 when already
    // initialised, which also passes; after a failure every later call throws.
    static const bool hazir = sodium_init() >= 0;
    if (!hazir)
        throw std::runtime_error("libsodium başlatılamadı");
}

std::string Onaltili(const unsigned char* p, std::size_t n) {
    // sodium_bin2hex also writes a terminating zero, so 32 bytes need 65 places; pop_back then
    // drops the zero.
    std::string s(n * 2 + 1, '\0');
    sodium_bin2hex(s.data(), s.size(), p, n);
    s.pop_back();
    return s;
}

} // namespace

std::string ParolaOzetle(std::string_view parola) {
    Hazirla();
    char ozet[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(ozet, parola.data(), parola.size(), kIslem, kBellek) != 0)
        throw std::runtime_error("parola özeti için bellek yetmedi");
    return ozet;
}

bool ParolaDogrula(const std::string& ozet, std::string_view parola) {
    Hazirla();
    if (!ParolaOzetiMi(ozet))
        return false;
    // Cost and salt are read from the stored text, so hashes made with other costs still verify.
    return crypto_pwhash_str_verify(ozet.c_str(), parola.data(), parola.size()) == 0;
}

bool ParolaOzetiMi(std::string_view deger) {
    return deger.starts_with("$argon2id$");
}

std::string YeniOturumAnahtari() {
    Hazirla();
    unsigned char b[32];
    randombytes_buf(b, sizeof b);
    return Onaltili(b, sizeof b);
}

std::string AnahtarOzeti(std::string_view anahtar) {
    Hazirla();
    unsigned char o[crypto_generichash_BYTES];
    crypto_generichash(o, sizeof o, reinterpret_cast<const unsigned char*>(anahtar.data()), anahtar.size(),
                       nullptr, 0);
    return Onaltili(o, sizeof o);
}

} // namespace rvz::sunucu
