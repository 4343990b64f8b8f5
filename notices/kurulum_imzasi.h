// What a downloaded setup must pass before it is started. Next to the setup FILE the distributor
// publishes FILE.manifest, the setup's version, length and SHA-256 (KurulumKunyesi), and
// FILE.manifest.sig, an Ed25519 signature (libsodium, 64 bytes) over the manifest's bytes. The
// client trusts the manifest only when the signature holds, takes only a version above its own,
// and starts the setup only when it is exactly as long as the manifest says and has its SHA-256.
#pragma once

#include <QByteArray>

#include <optional>

namespace rvz::notices {

enum class ImzaSonucu {
    Gecerli,
    DosyaBos,    // nothing to trust, whatever the signature says
    ImzaYok,     // no signature, or not 64 bytes
    ImzaGecersiz // made with another key, or the file was changed after signing
};

ImzaSonucu KurulumImzasiDogrula(const QByteArray& dosya, const QByteArray& imza,
                                const QByteArray& acikAnahtar);

// The distributor's public key (32 bytes) this client was built with.
QByteArray KurulumAcikAnahtari();

// The manifest, a text of "key=value" lines, each ended by "\n":
//     surum=14
//     uzunluk=48213760
//     sha256=9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08
// Each of the three keys exactly once, in any order; the version a whole number above zero, the
// length in bytes above zero, the SHA-256 in 64 hex digits. Lines with other keys are passed over,
// so that a later manifest may say more to later clients.
struct KurulumKunyesi {
    int surum = 0;
    qint64 uzunluk = 0;
    QByteArray sha256; // 32 bytes
};

// The manifest in `metin`, or nothing when it is not one as described above.
std::optional<KurulumKunyesi> KunyeOku(const QByteArray& metin);

} // namespace rvz::notices
