// The demo server as the customer selection tests need it: the demo users plus a representative
// with no dealers at all, the session record each machine logs in with, and the server's own
// answers to compare the window with.
#pragma once

#include "baglantiu.h"
#include "sunucu_sureci.h"

#include <QStringList>

#include <map>
#include <memory>
#include <utility>

namespace rvz::test {

inline const QString kTemsilci = QStringLiteral("DEMO-TIP1");
inline const QString kMudur = QStringLiteral("DEMO-TIP2");
inline const QString kCarisizTemsilci = QStringLiteral("TEST-CARISIZ");

class SaticiOrtami {
public:
    // Starts the demo server and adds the representative without dealers; false with Hata.
    bool Baslat();
    const QString& Hata() const { return hata_; }
    SunucuSureci& Sunucu() { return sunucu_; }

    // The machine's settings, logged in as its user (once per machine).
    app::BaglantiParametreleri Parametreler(const QString& makine);
    // The session record the machine's login receives.
    TSonucBilgisi Oturum(const QString& makine);

    // What the server answers the machine, straight from a client of the test's own.
    int SepetSayisi(const QString& makine);
    TTusSonuclari TusSonuclari(const QString& makine);
    // CARIKOD of the dealers of state `n` (1 … 7), or of CariAra with `aranan` when n is 0.
    QStringList CariKodlari(const QString& makine, int n, const QString& aranan = {});

private:
    bool Yonet(const QStringList& komut);
    const std::pair<app::BaglantiParametreleri, TSonucBilgisi>& Giris(const QString& makine);

    SunucuSureci sunucu_;
    QString hata_;
    std::map<QString, std::pair<app::BaglantiParametreleri, TSonucBilgisi>> girisler_;
};

} // namespace rvz::test
