// The setup download against small HTTP(S) servers of the test's own.
#include "betikli_mesajlar.h"
#include "deneme_anahtari.h"
#include "dosyaindiru.h"
#include "kapali_port.h"
#include "surec.h"
#include "surum.h"
#include "test_ana.h"
#include "test_sertifikalari.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QSslKey>
#include <QSslServer>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <sodium.h>

using namespace rvz;
using namespace rvz::app;
using rvz::notices::Tdosyaindir;
using rvz::test::BetikliMesajlar;

namespace {

const QByteArray kYol = "/linux/RuvizezeVuvSetup.run";
using Cevaplar = QMap<QByteArray, QByteArray>; // path -> whole HTTP answer

// Answers each request by its path (404 for an unknown one) and closes the connection; on the path
// `sonsuzYol` it goes on sending for as long as the client reads. A TLS handshake is dropped at
// once, as by a host that offers no HTTPS.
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
                if (yol != sonsuzYol) {
                    s->disconnectFromHost();
                    return;
                }
                connect(s, &QTcpSocket::bytesWritten, s, [s] {
                    if (s->bytesToWrite() < 64 * 1024)
                        s->write(QByteArray(64 * 1024, 'Z'));
                });
            });
        });
    }
    quint16 Port() const { return sunucu_.serverPort(); }
    QByteArray Host() const { return "http://127.0.0.1:" + QByteArray::number(Port()); }
    int baglanti = 0;
    int tls = 0;
    QList<QByteArray> istekler;
    QByteArray sonsuzYol;

private:
    QTcpServer sunucu_;
    Cevaplar cevaplar_;
    QHash<QTcpSocket*, QByteArray> istek_;
};

// A host whose HTTPS certificate this machine does not trust (an authority of the test's own):
// every connection is counted, and one that starts a TLS handshake is refused by the client.
class GuvenilmezHttps : public QSslServer {
public:
    GuvenilmezHttps() {
        test::TestSertifikalari sertifikalar(klasor_.path().toStdString());
        const auto sunucu =
            sertifikalar.Sunucu("sunucu", sertifikalar.Makam("Yabanci Makam"), "DNS:localhost,IP:127.0.0.1");
        QFile anahtar(QString::fromStdString(sunucu.anahtar));
        anahtar.open(QIODevice::ReadOnly);
        QSslConfiguration ayar = QSslConfiguration::defaultConfiguration();
        ayar.setLocalCertificate(
            QSslCertificate::fromPath(QString::fromStdString(sunucu.sertifika)).value(0));
        ayar.setPrivateKey(QSslKey(&anahtar, QSsl::Ec));
        setSslConfiguration(ayar);
        listen(QHostAddress::LocalHost);
    }
    int baglanti = 0;

protected:
    void incomingConnection(qintptr soket) override {
        ++baglanti;
        QSslServer::incomingConnection(soket);
    }

private:
    QTemporaryDir klasor_;
};

const QByteArray kKurulum = QByteArray("#!/bin/sh\n") + QByteArray(2 * 1024 * 1024 - 10, 'K');
const int kYeni = rvz::app::kProgramSurumu + 1;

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

// The manifest of `kurulum` as version `surum`.
QByteArray Kunye(int surum, const QByteArray& kurulum) {
    return "surum=" + QByteArray::number(surum) + "\nuzunluk=" + QByteArray::number(kurulum.size()) +
           "\nsha256=" + QCryptographicHash::hash(kurulum, QCryptographicHash::Sha256).toHex() + "\n";
}

// What the setup host offers: the setup's answer, the manifest and the manifest's signature.
Cevaplar Yayin(const QByteArray& kurulumCevabi, const QByteArray& kunye, const QByteArray& kunyeImzasi) {
    return {{kYol, kurulumCevabi},
            {kYol + ".manifest", Cevap("200 OK", kunye, true)},
            {kYol + ".manifest.sig", Cevap("200 OK", kunyeImzasi, true)}};
}

// The setup's answer with the signed manifest of kKurulum as the next version.
Cevaplar Imzali(const QByteArray& kurulumCevabi) {
    const QByteArray kunye = Kunye(kYeni, kKurulum);
    return Yayin(kurulumCevabi, kunye, Dagitici().Imzala(kunye));
}

const QString kHata = QStringLiteral("Hata Oluştu !\r\nHata: ");
const QString kKunyeGecersiz = QStringLiteral(
    "Güncelleme doğrulanamadı !\r\nKurulum bilgilerinin (sürüm, boyut, özet) imzası geçerli değil; hiçbir "
    "şey indirilmedi ve çalıştırılmadı.\r\nLütfen distribütörünüz ile iletişime geçiniz.");
const QString kUyusmuyor = QStringLiteral(
    "Güncelleme doğrulanamadı !\r\nİndirilen kurulum dosyası imzalı bilgilerle (boyut, özet) uyuşmuyor; "
    "dosya silindi ve çalıştırılmadı.\r\nLütfen distribütörünüz ile iletişime geçiniz.");
const QString kFazla = QStringLiteral(
    "Güncelleme doğrulanamadı !\r\nİndirilen kurulum dosyası imzalı boyutundan büyük; indirme durduruldu, "
    "dosya silindi ve çalıştırılmadı.\r\nLütfen distribütörünüz ile iletişime geçiniz.");
const QString kHttpsYok = kHata + QStringLiteral("Kurulum sunucusuyla güvenli bağlantı (HTTPS) kurulamadı: ");

QString EskiSurum(int surum) {
    return QStringLiteral("Güncelleme yapılmadı !\r\nİndirme adresindeki kurulum (sürüm %1) bu programdan "
                          "(sürüm %2) yeni değil; eski bir sürüm yeniden kurulmaz.\r\nLütfen distribütörünüz "
                          "ile iletişime geçiniz.")
        .arg(surum)
        .arg(rvz::app::kProgramSurumu);
}

int Sayisi(const QList<QByteArray>& istekler, const QByteArray& yol) {
    return static_cast<int>(std::count_if(istekler.cbegin(), istekler.cend(), [&](const QByteArray& i) {
        return i.startsWith("GET " + yol + " HTTP/1.1");
    }));
}

} // namespace

class DosyaIndirTesti : public QObject {
    Q_OBJECT
    QList<int> bitisler_;
    QList<QPair<QString, QStringList>> baslatilan_;

    // Runs the download window on the setup host `host` until it ends the program; answers and
    // returns the messages it shows.
    QStringList Indir(const QByteArray& host) {
        qputenv("RUVIZEZEVUV_KURULUM_HOST", host);
        BetikliMesajlar mesajlar;
        mesajlar.Yanitla([](const MesajIstegi& i) { return i.tur == mtHata; }, mbTamam);
        Tdosyaindir pencere(nullptr, kYeni);
        pencere.show();
        // The caller checks bitisler_.
        static_cast<void>(QTest::qWaitFor([this] { return !bitisler_.isEmpty(); }));
        return mesajlar.Metinler();
    }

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
        Tdosyaindir::HttpIzniAta(false);
        // An old setup from an earlier update is replaced.
        QFile eski(Tdosyaindir::HedefYol());
        QVERIFY(eski.open(QIODevice::WriteOnly));
        eski.write("eski kurulum");
    }
    void cleanup() { qunsetenv("RUVIZEZEVUV_KURULUM_HOST"); }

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
        QTest::newRow("bulunamadı") << Imzali(Cevap("404 Not Found", "yok", true)) << kHata << "";
        QTest::newRow("sunucu hatası")
            << Imzali(Cevap("500 Internal Server Error", "hata sayfası", true)) << kHata << "";
        QByteArray degismis = kKurulum;
        degismis[1000000] = 'X';
        QTest::newRow("yolda değiştirilmiş") << Imzali(Cevap("200 OK", degismis, true)) << kUyusmuyor << "";
        const QByteArray kunye = Kunye(kYeni, kKurulum);
        Cevaplar imzasiz = Imzali(Cevap("200 OK", kKurulum, true));
        imzasiz.remove(kYol + ".manifest.sig");
        QTest::newRow("künyenin imzası yok") << imzasiz << kKunyeGecersiz << "";
        const test::DenemeAnahtari baska;
        QTest::newRow("künye başka anahtarla imzalı")
            << Yayin(Cevap("200 OK", kKurulum, true), kunye, baska.Imzala(kunye)) << kKunyeGecersiz << "";
        Cevaplar kunyesiz = Imzali(Cevap("200 OK", kKurulum, true));
        kunyesiz.remove(kYol + ".manifest");
        QTest::newRow("künye yok") << kunyesiz << kHata << "";
        // A page where the manifest should be, however it is signed, is read no further than
        // a manifest could be long.
        const QByteArray sayfa = "<html>" + QByteArray(8192, 'x') + "</html>";
        QTest::newRow("künye yerine büyük sayfa")
            << Yayin(Cevap("200 OK", kKurulum, true), sayfa, Dagitici().Imzala(sayfa)) << kKunyeGecersiz
            << "";
    }
    // Every way ends the program; only a whole, successful download that matches a manifest with
    // a good signature is saved and started.
    void indirmeSonuclari() {
        QFETCH(Cevaplar, cevaplar);
        QFETCH(QString, mesaj);
        QFETCH(QString, bilgi);
        YerelHttp http(cevaplar);
        qputenv("RUVIZEZEVUV_KURULUM_HOST", http.Host());
        BetikliMesajlar mesajlar;
        mesajlar.Yanitla([](const MesajIstegi& i) { return i.tur == mtHata; }, mbTamam);
        Tdosyaindir pencere(nullptr, kYeni);
        QCOMPARE(pencere.findChild<QLabel*>("mesaj")->text(),
                 QStringLiteral("Parlavik Otomotiv B2B Programının\r\nYeni versiyonu indirilecektir\r\n"
                                "Lütfen Bekleyiniz...!\r\nVersion: %1-%2")
                     .arg(kYeni)
                     .arg(rvz::app::kProgramSurumu));
        pencere.show();
        QTRY_COMPARE(bitisler_, QList<int>{0});
        QVERIFY(http.istekler[0].startsWith("GET " + kYol + ".manifest HTTP/1.1"));
        QVERIFY(http.istekler[0].contains("Accept-Language: en-US,tr-TR;q=0.8,tr;q=0.6,en;q=0.4"));
        QFile dosya(Tdosyaindir::HedefYol());
        QVERIFY(dosya.fileName().endsWith("/RuvizezeVuvSetup.run"));
        if (mesaj.isEmpty()) {
            QCOMPARE(http.istekler.size(), 3);
            QVERIFY(http.istekler[1].startsWith("GET " + kYol + ".manifest.sig HTTP/1.1"));
            QVERIFY(http.istekler[2].startsWith("GET " + kYol + " HTTP/1.1"));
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
    }

    void surumImzaDosya_data() {
        QTest::addColumn<int>("surum");
        QTest::addColumn<bool>("imzaDogru");
        QTest::addColumn<QByteArray>("kurulum");
        QTest::addColumn<QString>("mesaj"); // empty: the setup is started
        QByteArray degismis = kKurulum;
        degismis[1000000] = 'X';
        const QList<QPair<const char*, int>> surumler{
            {"eski", rvz::app::kProgramSurumu - 1}, {"aynı", rvz::app::kProgramSurumu}, {"yeni", kYeni}};
        const QList<QPair<const char*, QByteArray>> kurulumlar{
            {"dosya doğru", kKurulum}, {"bir baytı değişmiş", degismis}, {"eksik", kKurulum.chopped(1000)}};
        for (const auto& [surumAdi, surum] : surumler)
            for (const bool imzaDogru : {true, false})
                for (const auto& [kurulumAdi, kurulum] : kurulumlar) {
                    const QString mesaj = !imzaDogru                          ? kKunyeGecersiz
                                          : surum <= rvz::app::kProgramSurumu ? EskiSurum(surum)
                                          : kurulum != kKurulum               ? kUyusmuyor
                                                                              : QString();
                    QTest::addRow("%s sürüm, imza %s, %s", surumAdi, imzaDogru ? "doğru" : "bozuk",
                                  kurulumAdi)
                        << surum << imzaDogru << kurulum << mesaj;
                }
    }
    // The manifest of kKurulum as version `surum` against the setup served: only a newer version
    // with a good signature is downloaded, and only a setup that is the manifest's is started. A
    // bad signature is the distributor's over the manifest of another version, as when an older
    // manifest is raised to a newer version on the way.
    void surumImzaDosya() {
        QFETCH(int, surum);
        QFETCH(bool, imzaDogru);
        QFETCH(QByteArray, kurulum);
        QFETCH(QString, mesaj);
        const QByteArray kunye = Kunye(surum, kKurulum);
        YerelHttp http(Yayin(Cevap("200 OK", kurulum, true), kunye,
                             Dagitici().Imzala(imzaDogru ? kunye : Kunye(surum - 1, kKurulum))));
        QCOMPARE(Indir(http.Host()), mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        QCOMPARE(bitisler_, QList<int>{0});
        QCOMPARE(baslatilan_.size(), mesaj.isEmpty() ? 1 : 0);
        QCOMPARE(QFile::exists(Tdosyaindir::HedefYol()), mesaj.isEmpty());
        // The setup itself is asked for only after a good manifest of a newer version.
        QCOMPARE(Sayisi(http.istekler, kYol), imzaDogru && surum > rvz::app::kProgramSurumu ? 1 : 0);
    }

    void fazlasiKesilir_data() {
        QTest::addColumn<QByteArray>("yol");
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<bool>("bitmez"); // after `cevap`, the server sends on and on
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("kurulum, bildirilen uzunluk fazla")
            << kYol << Cevap("200 OK", kKurulum + "fazla", true) << false << kFazla;
        QTest::newRow("kurulum, uzunluksuz fazla")
            << kYol << Cevap("200 OK", kKurulum + "fazla", false) << false << kFazla;
        QTest::newRow("kurulum, hiç bitmeyen") << kYol << Cevap("200 OK", kKurulum, false) << true << kFazla;
        QTest::newRow("künye, hiç bitmeyen")
            << kYol + ".manifest" << Cevap("200 OK", Kunye(kYeni, kKurulum), false) << true << kKunyeGecersiz;
    }
    // A download is cut the moment more arrives than it may have: for the setup, its first bytes
    // are the signed ones all the same. A body that never ends shows that the limit is kept while
    // the bytes arrive, not only after the last one.
    void fazlasiKesilir() {
        QFETCH(QByteArray, yol);
        QFETCH(QByteArray, cevap);
        QFETCH(bool, bitmez);
        QFETCH(QString, mesaj);
        Cevaplar cevaplar = Imzali(Cevap("200 OK", kKurulum, true));
        cevaplar[yol] = cevap;
        YerelHttp http(cevaplar);
        if (bitmez)
            http.sonsuzYol = yol;
        QCOMPARE(Indir(http.Host()), QStringList{mesaj});
        QCOMPARE(bitisler_, QList<int>{0});
        QVERIFY(baslatilan_.isEmpty());
        QVERIFY(!QFile::exists(Tdosyaindir::HedefYol()));
    }

    void indirmeAdresleri_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("httpIzni");
        QTest::addColumn<QStringList>("adresler");
        const QString yol = QString::fromLatin1(kYol);
        QTest::newRow("yalın, HTTP izinsiz")
            << "kurulum.ornek.com.tr" << false << QStringList{"https://kurulum.ornek.com.tr" + yol};
        QTest::newRow("yalın, HTTP izinli")
            << "kurulum.ornek.com.tr/" << true
            << QStringList{"https://kurulum.ornek.com.tr" + yol, "http://kurulum.ornek.com.tr" + yol};
        QTest::newRow("https yazılmış") << "https://kurulum.ornek.com.tr:8443" << false
                                        << QStringList{"https://kurulum.ornek.com.tr:8443" + yol};
        QTest::newRow("http yazılmış, HTTP izinsiz")
            << "http://kurulum.ornek.com.tr" << false << QStringList();
        QTest::newRow("http yazılmış, HTTP izinli")
            << "http://kurulum.ornek.com.tr" << true << QStringList{"http://kurulum.ornek.com.tr" + yol};
        // Loopback never leaves the machine: a local web server, as the demo's.
        QTest::newRow("http, 127.0.0.1")
            << "http://127.0.0.1:8080" << false << QStringList{"http://127.0.0.1:8080" + yol};
        QTest::newRow("http, 127.1.2.3")
            << "http://127.1.2.3" << false << QStringList{"http://127.1.2.3" + yol};
        QTest::newRow("http, ::1") << "http://[::1]:8080" << false << QStringList{"http://[::1]:8080" + yol};
        QTest::newRow("http, localhost")
            << "http://localhost" << false << QStringList{"http://localhost" + yol};
        QTest::newRow("http, loopback gibi görünen ad")
            << "http://127.0.0.1.ornek.com.tr" << false << QStringList();
        QTest::newRow("http, localhost ile başlayan ad")
            << "http://localhost.ornek.com.tr" << false << QStringList();
    }
    void indirmeAdresleri() {
        QFETCH(QString, host);
        QFETCH(bool, httpIzni);
        QFETCH(QStringList, adresler);
        qputenv("RUVIZEZEVUV_KURULUM_HOST", host.toUtf8());
        Tdosyaindir::HttpIzniAta(httpIzni);
        QStringList bulunan;
        for (const QUrl& adres : Tdosyaindir::IndirmeAdresleri())
            bulunan << adres.toString();
        QCOMPARE(bulunan, adresler);
    }

    // An address the build does not allow is not asked at all.
    void httpAdresiIstenmez() {
        QCOMPARE(Indir("http://kurulum.ornek.com.tr"),
                 QStringList{kHata +
                             "Kurulum adresi güvenli değil (HTTP); güncelleme yalnızca güvenli bağlantıyla "
                             "(HTTPS) indirilir.\r\nLütfen distribütörünüz ile iletişime geçiniz."});
        QCOMPARE(bitisler_, QList<int>{0});
        QVERIFY(baslatilan_.isEmpty());
        QVERIFY(!QFile::exists(Tdosyaindir::HedefYol()));
    }

    void httpsHatasi_data() {
        QTest::addColumn<bool>("sertifikaHatasi"); // otherwise the host drops the handshake
        QTest::addColumn<bool>("httpIzni");
        QTest::newRow("TLS yok, HTTP izinsiz") << false << false;
        QTest::newRow("TLS yok, HTTP izinli") << false << true;
        QTest::newRow("sertifika güvenilmez, HTTP izinsiz") << true << false;
        QTest::newRow("sertifika güvenilmez, HTTP izinli") << true << true;
    }
    // A bare host is asked over HTTPS. When that fails without an HTTP answer, HTTP is asked next
    // only where the build allows it; otherwise the download ends there.
    void httpsHatasi() {
        QFETCH(bool, sertifikaHatasi);
        QFETCH(bool, httpIzni);
        if (!QSslSocket::supportsSsl())
            QSKIP("Qt'nin TLS desteği yok");
        Tdosyaindir::HttpIzniAta(httpIzni);
        YerelHttp http(Imzali(Cevap("200 OK", kKurulum, true)));
        GuvenilmezHttps https;
        const QStringList metinler =
            Indir("127.0.0.1:" + QByteArray::number(sertifikaHatasi ? https.serverPort() : http.Port()));
        QCOMPARE(bitisler_, QList<int>{0});
        const bool kuruldu = httpIzni && !sertifikaHatasi;
        QCOMPARE(baslatilan_.size(), kuruldu ? 1 : 0);
        QCOMPARE(metinler.size(), kuruldu ? 0 : 1);
        if (!httpIzni) {
            QVERIFY2(metinler[0].startsWith(kHttpsYok), qPrintable(metinler[0]));
            QVERIFY(metinler[0].endsWith(
                "\r\nGüncelleme güvenli olmayan bağlantıyla (HTTP) indirilmez.\r\nLütfen "
                "distribütörünüz ile iletişime geçiniz."));
        }
        if (sertifikaHatasi) {
            // Where allowed, HTTP follows, to a host that speaks TLS alone (the network layer asks
            // once more when such a connection is closed unanswered).
            QCOMPARE(https.baglanti > 1, httpIzni);
        } else {
            QCOMPARE(http.tls, 1);
            QCOMPARE(http.istekler.size(), httpIzni ? 3 : 0);
        }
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
        QCOMPARE(Sayisi(http.istekler, kYol), 1);
        QCOMPARE(baslatilan_.size(), 1);
    }
};

RVZ_TEST_ANA(DosyaIndirTesti)
#include "dosyaindir_testi.moc"
