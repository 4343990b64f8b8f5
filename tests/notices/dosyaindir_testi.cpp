// The setup download against a small HTTP server of the test's own.
#include "betikli_mesajlar.h"
#include "deneme_anahtari.h"
#include "dosyaindiru.h"
#include "kapali_port.h"
#include "surec.h"
#include "surum.h"
#include "test_ana.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

#include <sodium.h>

using namespace rvz;
using namespace rvz::app;
using rvz::notices::Tdosyaindir;
using rvz::test::BetikliMesajlar;

namespace {

const QByteArray kYol = "/linux/RuvizezeVuvSetup.run";
using Cevaplar = QMap<QByteArray, QByteArray>; // path -> whole HTTP answer

// Answers each request by its path (404 for an unknown one) and closes the connection. A TLS
// handshake is dropped at once, as by a host that offers no HTTPS.
class YerelHttp : public QObject {
public:
    explicit YerelHttp(Cevaplar cevaplar) : cevaplar_(std::move(cevaplar)) {
        sunucu_.listen(QHostAddress::LocalHost);
        connect(&sunucu_, &QTcpServer::newConnection, this, [this] {
            auto* s = sunucu_.nextPendingConnection();
            ++baglanti;
            connect(s, &QTcpSocket::readyRead, s, [this, s] {
                QByteArray& istek = istek_[s];
                istek += s->readAll();
                if (istek.startsWith('\x16')) {
                    ++tls;
                    s->abort();
                    return;
                }
                if (!istek.contains("\r\n\r\n"))
                    return;
                istekler << istek;
                const QByteArray yol = istek.split(' ').value(1);
                istek.clear();
                s->write(cevaplar_.value(yol, "HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n"
                                              "Connection: close\r\n\r\nyok"));
                s->disconnectFromHost();
            });
        });
    }
    quint16 Port() const { return sunucu_.serverPort(); }
    QByteArray Host() const { return "http://127.0.0.1:" + QByteArray::number(Port()); }
    int baglanti = 0;
    int tls = 0;
    QList<QByteArray> istekler;

private:
    QTcpServer sunucu_;
    Cevaplar cevaplar_;
    QHash<QTcpSocket*, QByteArray> istek_;
};

const QByteArray kKurulum = QByteArray("#!/bin/sh\n") + QByteArray(2 * 1024 * 1024 - 10, 'K');

QByteArray Cevap(const QByteArray& durum, const QByteArray& govde, bool uzunluk) {
    QByteArray c = "HTTP/1.1 " + durum + "\r\nConnection: close\r\n";
    if (uzunluk)
        c += "Content-Length: " + QByteArray::number(govde.size()) + "\r\n";
    return c + "\r\n" + govde;
}

const test::DenemeAnahtari& Dagitici() {
    static const test::DenemeAnahtari a;
    return a;
}

// The setup and its good signature.
Cevaplar Imzali(const QByteArray& kurulumCevabi) {
    return {{kYol, kurulumCevabi}, {kYol + ".sig", Cevap("200 OK", Dagitici().Imzala(kKurulum), true)}};
}

const QString kDogrulanamadi = QStringLiteral(
    "Güncelleme doğrulanamadı !\r\nİndirilen kurulum dosyasının imzası geçerli değil; dosya silindi ve "
    "çalıştırılmadı.\r\nLütfen distribütörünüz ile iletişime geçiniz.");

} // namespace

class DosyaIndirTesti : public QObject {
    Q_OBJECT
    QList<int> bitisler_;
    QList<QPair<QString, QStringList>> baslatilan_;

private slots:
    void initTestCase() {
        QVERIFY(sodium_init() >= 0);
        Tdosyaindir::AcikAnahtarAta(Dagitici().acik);
        QStandardPaths::setTestModeEnabled(true);
        SurecBitiriciAta([this](int kod) { bitisler_.append(kod); });
        Tdosyaindir::KurulumBaslaticiAta([this](const QString& yol, const QStringList& arg) {
            baslatilan_.append({yol, arg});
            return true;
        });
    }
    void init() {
        bitisler_.clear();
        baslatilan_.clear();
        // An old setup from an earlier update is replaced.
        QFile eski(Tdosyaindir::HedefYol());
        QVERIFY(eski.open(QIODevice::WriteOnly));
        eski.write("eski kurulum");
    }

    void ilerlemeMetni_data() {
        QTest::addColumn<qint64>("alinan");
        QTest::addColumn<qint64>("toplam");
        QTest::addColumn<QString>("metin");
        QTest::newRow("yarısı") << qint64(1 << 20) << qint64(2 << 20)
                                << "Bilgi: %50,00  İndirilen: 1,00/2,00 Mb";
        QTest::newRow("büyük dosya, binlik ayırıcı yok")
            << qint64(1536) * 1024 * 1024 << qint64(2048) * 1024 * 1024
            << "Bilgi: %75,00  İndirilen: 1536,00/2048,00 Mb";
        QTest::newRow("uzunluk bilinmiyor") << qint64(100) << qint64(-1) << "";
        QTest::newRow("uzunluk sıfır") << qint64(0) << qint64(0) << "";
    }
    void ilerlemeMetni() {
        QFETCH(qint64, alinan);
        QFETCH(qint64, toplam);
        QTEST(Tdosyaindir::IlerlemeMetni(alinan, toplam), "metin");
    }

    void indirmeSonuclari_data() {
        QTest::addColumn<Cevaplar>("cevaplar");
        QTest::addColumn<QString>("mesaj"); // empty: the setup is started
        QTest::addColumn<QString>("bilgi");
        QTest::newRow("uzunluklu") << Imzali(Cevap("200 OK", kKurulum, true)) << ""
                                   << "Bilgi: %100,00  İndirilen: 2,00/2,00 Mb";
        QTest::newRow("uzunluksuz") << Imzali(Cevap("200 OK", kKurulum, false)) << ""
                                    << "bilgi";
        QTest::newRow("bulunamadı") << Imzali(Cevap("404 Not Found", "yok", true))
                                    << "Hata Oluştu !\r\nHata: "
                                    << "";
        QTest::newRow("sunucu hatası")
            << Imzali(Cevap("500 Internal Server Error", "hata sayfası", true)) << "Hata Oluştu !\r\nHata: "
            << "";
        QByteArray degismis = kKurulum;
        degismis[1000000] = 'X';
        QTest::newRow("yolda değiştirilmiş")
            << Imzali(Cevap("200 OK", degismis, true)) << kDogrulanamadi << "";
        QTest::newRow("imza yok") << Cevaplar{{kYol, Cevap("200 OK", kKurulum, true)}} << kDogrulanamadi
                                  << "";
        const test::DenemeAnahtari baska;
        QTest::newRow("başka anahtarla imzalı")
            << Cevaplar{{kYol, Cevap("200 OK", kKurulum, true)},
                        {kYol + ".sig", Cevap("200 OK", baska.Imzala(kKurulum), true)}}
            << kDogrulanamadi << "";
    }
    // Every way ends the program; only a whole, successful download with a good signature is
    // saved and started.
    void indirmeSonuclari() {
        QFETCH(Cevaplar, cevaplar);
        QFETCH(QString, mesaj);
        QFETCH(QString, bilgi);
        YerelHttp http(cevaplar);
        qputenv("RUVIZEZEVUV_KURULUM_HOST", http.Host());
        BetikliMesajlar mesajlar;
        mesajlar.Yanitla([](const MesajIstegi& i) { return i.tur == mtHata; }, mbTamam);
        const int yeni = rvz::app::kProgramSurumu + 1;
        Tdosyaindir pencere(nullptr, yeni);
        QCOMPARE(pencere.findChild<QLabel*>("mesaj")->text(),
                 QStringLiteral("Parlavik Otomotiv B2B Programının\r\nYeni versiyonu indirilecektir\r\n"
                                "Lütfen Bekleyiniz...!\r\nVersion: %1-%2")
                     .arg(yeni)
                     .arg(rvz::app::kProgramSurumu));
        pencere.show();
        QTRY_COMPARE(bitisler_, QList<int>{0});
        QVERIFY(http.istekler[0].startsWith("GET " + kYol + " HTTP/1.1"));
        QVERIFY(http.istekler[0].contains("Accept-Language: en-US,tr-TR;q=0.8,tr;q=0.6,en;q=0.4"));
        QFile dosya(Tdosyaindir::HedefYol());
        QVERIFY(dosya.fileName().endsWith("/RuvizezeVuvSetup.run"));
        if (mesaj.isEmpty()) {
            QCOMPARE(http.istekler.size(), 2);
            QVERIFY(http.istekler[1].startsWith("GET " + kYol + ".sig HTTP/1.1"));
            QVERIFY(mesajlar.Metinler().isEmpty());
            QCOMPARE(pencere.findChild<QLabel*>("bilgi")->text(), bilgi);
            QCOMPARE(baslatilan_.size(), 1);
            QCOMPARE(baslatilan_[0].first, Tdosyaindir::HedefYol());
            QCOMPARE(baslatilan_[0].second, QStringList{"--silent"});
            QVERIFY(dosya.open(QIODevice::ReadOnly));
            QCOMPARE(dosya.readAll(), kKurulum);
            QCOMPARE(dosya.permissions() & (QFile::ExeOwner | QFile::ReadGroup | QFile::ReadOther),
                     QFile::ExeOwner);
        } else {
            // An error page or an unverified setup is never kept nor started.
            QCOMPARE(mesajlar.Metinler().size(), 1);
            QVERIFY(mesajlar.Metinler()[0].startsWith(mesaj));
            QCOMPARE(mesajlar.Mesajlar().front().tur, int(mtHata));
            QVERIFY(baslatilan_.isEmpty());
            QVERIFY(!dosya.exists());
        }
        qunsetenv("RUVIZEZEVUV_KURULUM_HOST");
    }

    // A bare host is asked over HTTPS first; one that offers none is asked over HTTP.
    void httpsYoksaHttp() {
        if (!QSslSocket::supportsSsl())
            QSKIP("Qt'nin TLS desteği yok");
        YerelHttp http(Imzali(Cevap("200 OK", kKurulum, true)));
        qputenv("RUVIZEZEVUV_KURULUM_HOST", "127.0.0.1:" + QByteArray::number(http.Port()));
        QCOMPARE(Tdosyaindir::IndirmeAdresleri().front().scheme(), "https");
        Tdosyaindir pencere(nullptr, 14);
        pencere.show();
        QTRY_COMPARE(bitisler_, QList<int>{0});
        QCOMPARE(http.tls, 1);
        QCOMPARE(http.istekler.size(), 2);
        QCOMPARE(baslatilan_.size(), 1);
        qunsetenv("RUVIZEZEVUV_KURULUM_HOST");
    }

    void baglantiHatasi() {
        test::KapaliPort kapali;
        BetikliMesajlar mesajlar;
        mesajlar.Yanitla([](const MesajIstegi& i) { return i.metin.startsWith("Hata Oluştu !\r\nHata: "); },
                         mbTamam);
        qputenv("RUVIZEZEVUV_KURULUM_HOST", "http://127.0.0.1:" + QByteArray::number(kapali.Port()));
        Tdosyaindir pencere(nullptr, 12);
        pencere.show();
        QTRY_COMPARE(bitisler_, QList<int>{0});
        QCOMPARE(mesajlar.Mesajlar().front().tur, int(mtHata));
        QVERIFY(mesajlar.Metinler().front().size() > QStringLiteral("Hata Oluştu !\r\nHata: ").size());
        QVERIFY(baslatilan_.isEmpty());
        qunsetenv("RUVIZEZEVUV_KURULUM_HOST");
    }

    // Shown (or activated) again while the download runs: still one download.
    void ikinciKezBaslamaz() {
        YerelHttp http(Imzali(Cevap("200 OK", kKurulum, true)));
        qputenv("RUVIZEZEVUV_KURULUM_HOST", http.Host());
        Tdosyaindir pencere(nullptr, 14);
        pencere.show();
        pencere.hide();
        pencere.show();
        QTRY_COMPARE(bitisler_, QList<int>{0});
        QCOMPARE(std::count_if(http.istekler.cbegin(), http.istekler.cend(),
                               [](const QByteArray& i) { return i.startsWith("GET " + kYol + " "); }),
                 1);
        QCOMPARE(baslatilan_.size(), 1);
        qunsetenv("RUVIZEZEVUV_KURULUM_HOST");
    }
};

RVZ_TEST_ANA(DosyaIndirTesti)
#include "dosyaindir_testi.moc"
