#include "kurulum_imzasi.h"

#include <sodium.h>

namespace rvz::notices {

// Written by the build from the configured public key (paket/imza_anahtari.cmake).
extern const unsigned char kKurulumAcikAnahtari[crypto_sign_PUBLICKEYBYTES];

QByteArray KurulumAcikAnahtari() {
    return QByteArray(reinterpret_cast<const char*>(kKurulumAcikAnahtari), crypto_sign_PUBLICKEYBYTES);
}

ImzaSonucu KurulumImzasiDogrula(const QByteArray& dosya, const QByteArray& imza,
                                const QByteArray& acikAnahtar) {
    if (dosya.isEmpty())
        return ImzaSonucu::DosyaBos;
    if (imza.size() != crypto_sign_BYTES)
        return ImzaSonucu::ImzaYok;
    if (acikAnahtar.size() != crypto_sign_PUBLICKEYBYTES || sodium_init() < 0)
        return ImzaSonucu::ImzaGecersiz;
    const int sonuc =
        crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(imza.constData()),
                                    reinterpret_cast<const unsigned char*>(dosya.constData()),
                                    static_cast<unsigned long long>(dosya.size()),
                                    reinterpret_cast<const unsigned char*>(acikAnahtar.constData()));
    return sonuc == 0 ? ImzaSonucu::Gecerli : ImzaSonucu::ImzaGecersiz;
}

} // namespace rvz::notices
