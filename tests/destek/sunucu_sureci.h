// The real ruvizezevuv-server for end-to-end tests: started on a loopback port with a fresh
// database in a temporary folder, stopped when the object goes (or on Durdur).
//
//     SunucuSureci sunucu;
//     QVERIFY2(sunucu.Baslat(), qPrintable(sunucu.Hata()));
//     app::TBaglanti bagc(sunucu.Parametreler());
#pragma once

#include "baglanti.h"
#include "baglantiu.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>

namespace rvz::test {

class SunucuSureci {
public:
    SunucuSureci();
    ~SunucuSureci();
    SunucuSureci(const SunucuSureci&) = delete;
    SunucuSureci& operator=(const SunucuSureci&) = delete;

    // Starts the server on 127.0.0.1: port 0 lets it pick a free one. Waits (at most ten
    // seconds) for its "dinleniyor ADDR:PORT" line. False, with Hata, when it did not come up.
    bool Baslat(std::uint16_t port = 0, const QStringList& ekSecenekler = {});
    // Stops the server and waits until it has ended. The database stays for a later Baslat.
    void Durdur();

    bool Calisiyor() const { return surec_.state() != QProcess::NotRunning; }
    std::uint16_t Port() const { return port_; }
    const QString& Hata() const { return hata_; }
    QString VeritabaniYolu() const { return klasor_.filePath(QStringLiteral("veri.db")); }
    // Runs "ruvizezevuv-server admin --db <this database> <komut>", e.g. to register a machine;
    // what it printed goes to `cikti` when given. False, with Hata, when the command fails.
    bool Yonet(const QStringList& komut, QString* cikti = nullptr);
    // Connection settings that reach this server (in clear: it runs with --plain on loopback).
    app::BaglantiParametreleri Parametreler() const;
    // The settings of demo machine `makine` (DEMO-TIP0 … DEMO-TIP4) logged in as its user: the
    // session key is in them, the session record goes to `kayit` when given. On a refusal the key
    // stays empty and Hata says why.
    app::BaglantiParametreleri DemoGirisi(const QString& makine, TSonucBilgisi* kayit = nullptr);
    // The same for any user registered for `makine`.
    app::BaglantiParametreleri Girisi(const QString& makine, const QString& ad, const QString& sifre,
                                      TSonucBilgisi* kayit = nullptr);

private:
    QTemporaryDir klasor_;
    QProcess surec_;
    std::uint16_t port_ = 0;
    QString hata_;
};

} // namespace rvz::test
