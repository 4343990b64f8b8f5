/*
 * Decides whether a downloaded setup's manifest is genuine and well formed. KurulumImzasiDogrula
 * checks a detached Ed25519 signature over the given bytes, and KunyeOku turns the manifest text
 * into version, length and hash, or into nothing at the first broken rule. The two do not call
 * each other: KunyeOku knows nothing of signatures, so a caller has to verify the same bytes
 * before relying on what it returns.
 */
#include "kurulum_imzasi.h"

#include <QList>

#include <sodium.h>

#include <algorithm>
#include <limits>

namespace rvz::notices {

// Written by the build from the configured public key (paket/imza_anahtari.cmake).
extern const unsigned char kKurulumAcikAnahtari[crypto_sign_PUBLICKEYBYTES];

// The length is given explicitly because a key is binary and may contain zero bytes.
QByteArray KurulumAcikAnahtari() {
    return QByteArray(reinterpret_cast<const char*>(kKurulumAcikAnahtari), crypto_sign_PUBLICKEYBYTES);
}

ImzaSonucu KurulumImzasiDogrula(const QByteArray& dosya, const QByteArray& imza,
                                const QByteArray& acikAnahtar) {
    if (dosya.isEmpty())
        return ImzaSonucu::DosyaBos;
    // libsodium takes bare pointers and reads 64 signature bytes and 32 key bytes, so both sizes
    // must be checked before the call.
    if (imza.size() != crypto_sign_BYTES)
        return ImzaSonucu::ImzaYok;
    // sodium_init returns 1 when it has already run, so calling it each time does no harm; only a
    // negative value is a failure.
    if (acikAnahtar.size() != crypto_sign_PUBLICKEYBYTES || sodium_init() < 0)
        return ImzaSonucu::ImzaGecersiz;
    const int sonuc =
        crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(imza.constData()),
                                    reinterpret_cast<const unsigned char*>(dosya.constData()),
                                    static_cast<unsigned long long>(dosya.size()),
                                    reinterpret_cast<const unsigned char*>(acikAnahtar.constData()));
    return sonuc == 0 ? ImzaSonucu::Gecerli : ImzaSonucu::ImzaGecersiz;
}

namespace {

// Decimal digits only: no sign, no spaces, at most 18 of them so that any fits in 64 bits.
std::optional<qint64> SayiOku(const QByteArray& metin) {
    if (metin.isEmpty() || metin.size() > 18)
        return std::nullopt;
    qint64 sayi = 0;
    for (const char c : metin) {
        if (c < '0' || c > '9')
            return std::nullopt;
        sayi = sayi * 10 + (c - '0');
    }
    return sayi;
}

// True for an empty text as well; the caller has checked the length by then. The test is needed
// because QByteArray::fromHex skips invalid characters instead of reporting them.
bool OnaltiliMi(const QByteArray& metin) {
    return std::all_of(metin.cbegin(), metin.cend(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

} // namespace

std::optional<KurulumKunyesi> KunyeOku(const QByteArray& metin) {
    // A manifest cut off inside its last line fails here. The final newline is then dropped before
    // the split, which would otherwise yield an empty last line and fail below.
    if (!metin.endsWith('\n'))
        return std::nullopt;
    std::optional<qint64> surum, uzunluk;
    QByteArray sha256;
    const QList<QByteArray> satirlar = metin.first(metin.size() - 1).split('\n');
    for (const QByteArray& satir : satirlar) {
        const qsizetype esittir = satir.indexOf('=');
        // Refuses a line without "=" (-1), blank lines included, and one with an empty key (0).
        if (esittir <= 0)
            return std::nullopt;
        const QByteArray anahtar = satir.first(esittir);
        const QByteArray deger = satir.sliced(esittir + 1);
        if (anahtar == "surum" || anahtar == "uzunluk") {
            auto& hedef = anahtar == "surum" ? surum : uzunluk;
            // A value already present means the key came twice.
            if (hedef)
                return std::nullopt;
            hedef = SayiOku(deger);
            if (!hedef)
                return std::nullopt;
        } else if (anahtar == "sha256") {
            if (!sha256.isEmpty() || deger.size() != 2 * crypto_hash_sha256_BYTES || !OnaltiliMi(deger))
                return std::nullopt;
            sha256 = QByteArray::fromHex(deger);
        }
    }
    // Catches missing keys too. The upper bound, 2147483647, keeps the cast to int below from
    // changing the version.
    if (!surum || !uzunluk || sha256.isEmpty() || *surum <= 0 || *surum > std::numeric_limits<int>::max() ||
        *uzunluk <= 0)
        return std::nullopt;
    return KurulumKunyesi{static_cast<int>(*surum), *uzunluk, sha256};
}

} // namespace rvz::notices
