/*
 * Runs the real server program as a child process and hands tests the settings to reach it. Baslat
 * starts it on a database in the temporary folder and takes the port from its first output line.
 * Parametreler puts that port into the settings, and Girisi and DemoGirisi add a session key to
 * them, so a successful Baslat has to come first. Yonet runs the same program as a second, short
 * process on the same database file. Failures leave their reason in hata_.
 */
#include "sunucu_sureci.h"

#include "demo_girisi.h"

#include <QDeadlineTimer>

namespace rvz::test {

namespace {

constexpr int kAcilisSuresi = 10000; // ms
constexpr int kKapanisSuresi = 5000; // ms

} // namespace

SunucuSureci::SunucuSureci() {
    // The server's error output goes straight to the test's own, while its standard output stays
    // in the pipe, where Baslat reads the address line.
    surec_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

SunucuSureci::~SunucuSureci() {
    Durdur();
}

bool SunucuSureci::Baslat(std::uint16_t port, const QStringList& ekSecenekler) {
    Durdur();
    hata_.clear();
    // The port is set again only once the address line has been understood, so a failed start
    // leaves 0.
    port_ = 0;
    if (!klasor_.isValid()) {
        hata_ = QStringLiteral("Geçici klasör oluşturulamadı");
        return false;
    }
    surec_.start(QStringLiteral(RVZ_SUNUCU_PROGRAMI),
                 QStringList{"--listen", "127.0.0.1", "--plain", "--port", QString::number(port), "--db",
                             VeritabaniYolu()} +
                     ekSecenekler);
    if (!surec_.waitForStarted(kAcilisSuresi)) {
        hata_ = QStringLiteral("Sunucu başlatılamadı: ") + surec_.errorString();
        return false;
    }
    // One deadline covers the whole loop: a partial line that arrives does not start the ten
    // seconds anew.
    const QDeadlineTimer son(kAcilisSuresi);
    while (!surec_.canReadLine()) {
        if (son.hasExpired() || !surec_.waitForReadyRead(static_cast<int>(son.remainingTime()))) {
            hata_ = QStringLiteral("Sunucu adresini bildirmedi");
            Durdur();
            return false;
        }
    }
    // "dinleniyor ADDR:PORT"
    const auto satir = QString::fromUtf8(surec_.readLine()).trimmed();
    const auto okunan = satir.section(':', -1).toUShort();
    if (!satir.startsWith(QLatin1String("dinleniyor ")) || okunan == 0) {
        hata_ = QStringLiteral("Sunucunun ilk satırı anlaşılmadı: ") + satir;
        Durdur();
        return false;
    }
    port_ = okunan;
    return true;
}

void SunucuSureci::Durdur() {
    if (surec_.state() == QProcess::NotRunning)
        return;
    surec_.terminate();
    if (!surec_.waitForFinished(kKapanisSuresi)) {
        surec_.kill();
        surec_.waitForFinished(kKapanisSuresi);
    }
}

bool SunucuSureci::Yonet(const QStringList& komut, QString* cikti) {
    QProcess yonetim;
    // Error output is merged in, so that a failed command's own explanation ends up in hata_.
    yonetim.setProcessChannelMode(QProcess::MergedChannels);
    yonetim.start(QStringLiteral(RVZ_SUNUCU_PROGRAMI),
                  QStringList{"admin", "--db", VeritabaniYolu()} + komut);
    if (!yonetim.waitForFinished(kAcilisSuresi) || yonetim.exitStatus() != QProcess::NormalExit ||
        yonetim.exitCode() != 0) {
        hata_ = QStringLiteral("Yönetim komutu başarısız: ") + QString::fromUtf8(yonetim.readAll());
        return false;
    }
    if (cikti)
        *cikti = QString::fromUtf8(yonetim.readAll());
    return true;
}

app::BaglantiParametreleri SunucuSureci::Parametreler() const {
    app::BaglantiParametreleri p;
    p.host = "127.0.0.1";
    p.port = port_;
    p.makineId = "TESTMAKINESI";
    p.tls.acik = false;
    return p;
}

app::BaglantiParametreleri SunucuSureci::DemoGirisi(const QString& makine, TSonucBilgisi* kayit) {
    const auto* k = DemoKullaniciBul(makine.toStdString());
    if (!k) {
        hata_ = QStringLiteral("demo makinesi değil: ") + makine;
        return Parametreler();
    }
    return Girisi(makine, QString::fromUtf8(k->ad), QString::fromUtf8(k->sifre), kayit);
}

app::BaglantiParametreleri SunucuSureci::Girisi(const QString& makine, const QString& ad,
                                                const QString& sifre, TSonucBilgisi* kayit) {
    auto p = Parametreler();
    p.makineId = makine.toStdString();
    BaglantiAyarlari a;
    a.host = p.host;
    a.port = p.port;
    a.makineId = p.makineId;
    a.tls = p.tls;
    try {
        const auto k = GirisYapVeAnahtarAl(a, ad.toStdString(), sifre.toStdString());
        if (kayit)
            *kayit = k;
        // Reached only when the login did not throw; otherwise the settings go back without a key.
        p.oturumAnahtari = a.oturumAnahtari;
    } catch (const std::exception& e) {
        hata_ = QStringLiteral("Giriş yapılamadı: ") + QString::fromStdString(e.what());
    }
    return p;
}

} // namespace rvz::test
