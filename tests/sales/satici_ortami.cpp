/*
 * Runs a demo server for the tests and answers their questions about it through a separate client.
 * Baslat comes first: it starts the process and adds one more user with the server program's own
 * admin command. Each query then takes the machine's connection settings and session record from
 * Giris, which logs a machine in on first use and keeps the result, and makes its call through
 * Cagir on a connection of its own.
 */
#include "satici_ortami.h"

#include "proxim.h"

#include <QProcess>

namespace rvz::test {

// The order counts: the user names representative 5, and the machine names the user. The && chain
// stops at the first failing command, so Hata tells of that one.
bool SaticiOrtami::Baslat() {
    if (!sunucu_.Baslat(0, {"--demo", "--demo-items", "300"})) {
        hata_ = sunucu_.Hata();
        return false;
    }
    // Representative 5 is the first after the demo's four; nobody's dealer is his.
    return Yonet({"add-rep", "--name", "CARİSİZ TEMSİLCİ"}) &&
           Yonet({"add-user", "--user", "CARISIZ", "--password", "1", "--type", "1", "--rep", "5"}) &&
           Yonet({"register-machine", "--machine-id", kCarisizTemsilci, "--user", "CARISIZ"});
}

bool SaticiOrtami::Yonet(const QStringList& komut) {
    QProcess surec;
    surec.start(QStringLiteral(RVZ_SUNUCU_PROGRAMI),
                QStringList{"admin", "--db", sunucu_.VeritabaniYolu()} + komut);
    if (!surec.waitForFinished(30000) || surec.exitCode() != 0) {
        hata_ = komut.join(' ') + ": " + QString::fromUtf8(surec.readAllStandardError());
        return false;
    }
    return true;
}

const std::pair<app::BaglantiParametreleri, TSonucBilgisi>& SaticiOrtami::Giris(const QString& makine) {
    auto it = girisler_.find(makine);
    // A stored login is reused, so a machine's settings and session record stay the same for the
    // whole life of the object.
    if (it != girisler_.end())
        return it->second;
    TSonucBilgisi kayit;
    auto p = makine == kCarisizTemsilci
                 ? sunucu_.Girisi(makine, QStringLiteral("CARISIZ"), QStringLiteral("1"), &kayit)
                 : sunucu_.DemoGirisi(makine, &kayit);
    return girisler_.emplace(makine, std::make_pair(std::move(p), kayit)).first->second;
}

app::BaglantiParametreleri SaticiOrtami::Parametreler(const QString& makine) {
    return Giris(makine).first;
}

namespace {

// The plain auto return type hands the result back by value, before the client and connection are
// destroyed.
template <class F> auto Cagir(const app::BaglantiParametreleri& p, F f) {
    app::TBaglanti b(p);
    b.Ac();
    TServerMethods1Client c(b.DBXConnection());
    return f(c);
}

} // namespace

TSonucBilgisi SaticiOrtami::Oturum(const QString& makine) {
    return Giris(makine).second;
}

int SaticiOrtami::SepetSayisi(const QString& makine) {
    const auto oturum = Oturum(makine);
    return Cagir(Parametreler(makine), [&](TServerMethods1Client& c) {
        auto* kopya = new TSonucBilgisi;
        kopya->Kopyala(oturum);
        return c.SepetSayisi(kopya);
    });
}

TTusSonuclari SaticiOrtami::TusSonuclari(const QString& makine) {
    const auto oturum = Oturum(makine);
    return Cagir(Parametreler(makine), [&](TServerMethods1Client& c) {
        auto* kopya = new TSonucBilgisi;
        kopya->Kopyala(oturum);
        TTusSonuclari t;
        t.Kopyala(*c.TusSonuclariVer(kopya));
        return t;
    });
}

QStringList SaticiOrtami::CariKodlari(const QString& makine, int n, const QString& aranan) {
    const auto oturum = Oturum(makine);
    return Cagir(Parametreler(makine), [&](TServerMethods1Client& c) {
        auto* kopya = new TSonucBilgisi;
        kopya->Kopyala(oturum);
        // State 0 means a text search; other values of n go to the server as the state.
        auto* okuyucu = n == 0 ? c.CariAra(kopya, aranan.toStdString()) : c.CariSepetVer(kopya, n);
        QStringList kodlar;
        const int sutun = okuyucu->ColumnIndex("CARIKOD");
        while (okuyucu->Next())
            kodlar << QString::fromStdString(okuyucu->GetWideString(sutun));
        return kodlar;
    });
}

} // namespace rvz::test
