// The signature of a downloaded setup: Ed25519 (libsodium) over the whole file, 64 bytes,
// published next to the file as FILE.sig. A setup is started only when this check passes.
#pragma once

#include <QByteArray>

namespace rvz::notices {

enum class ImzaSonucu {
    Gecerli,
    DosyaBos,    // nothing to start, whatever the signature says
    ImzaYok,     // no signature, or not 64 bytes
    ImzaGecersiz // made with another key, or the file was changed after signing
};

ImzaSonucu KurulumImzasiDogrula(const QByteArray& dosya, const QByteArray& imza,
                                const QByteArray& acikAnahtar);

// The distributor's public key (32 bytes) this client was built with.
QByteArray KurulumAcikAnahtari();

} // namespace rvz::notices
