// An Ed25519 key pair made for one test run, signing as a distributor would.
#pragma once

#include <QByteArray>

#include <sodium.h>

namespace rvz::test {

// Makes a fresh random key pair on construction and signs byte arrays with its secret half, so a
// test can check them against acik. sodium_init must have succeeded before one is constructed.
struct DenemeAnahtari {
    QByteArray acik{crypto_sign_PUBLICKEYBYTES, '\0'};
    QByteArray gizli{crypto_sign_SECRETKEYBYTES, '\0'};
    DenemeAnahtari() {
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(acik.data()),
                            reinterpret_cast<unsigned char*>(gizli.data()));
    }
    QByteArray Imzala(const QByteArray& veri) const {
        QByteArray imza(crypto_sign_BYTES, '\0');
        // The signature is detached: imza holds crypto_sign_BYTES bytes and no copy of veri.
        crypto_sign_detached(reinterpret_cast<unsigned char*>(imza.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(veri.constData()),
                             static_cast<unsigned long long>(veri.size()),
                             reinterpret_cast<const unsigned char*>(gizli.constData()));
        return imza;
    }
};

} // namespace rvz::test
