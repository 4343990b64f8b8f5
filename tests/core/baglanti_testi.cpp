// The configured connection, its copies and BaglantiAc against the real server.
#include "baglanti_ac.h"
#include "baglanti_havuzu.h"
#include "betikli_mesajlar.h"
#include "kapali_port.h"
#include "proxim.h"
#include "sunucu_adresi.h"
#include "sunucu_sureci.h"
#include "test_ana.h"
#include "uzak_islem.h"
#include "uzak_islem_toplami.h"

#include <QtConcurrent>

#include <atomic>

using namespace rvz::app;
using rvz::test::BetikliMesajlar;
using rvz::test::KapaliPort;
using rvz::test::SunucuSureci;
using namespace std::chrono_literals;

namespace {

// The server's answer to EchoString on this connection.
QString Yanki(TBaglanti& baglanti) {
    // A client is built on the connection for this one call, so the answer tells whether that
    // connection works now.
    rvz::TServerMethods1Client istemci(baglanti.DBXConnection());
    return QString::fromStdString(istemci.EchoString("merhaba"));
}

// The attempts' messages are of kind mtDuz, while the closing warning is mtHata, so the kind is
// enough to tell them apart.
bool DenemeMesajiMi(const MesajIstegi& m) {
    return m.tur == mtDuz;
}

} // namespace

// Drives BaglantiAc with a pause that only records its length, so a test can see how often it
// would have waited and can change the surroundings between two attempts. The later tests cover
// the pool of kept connections, operations sent together, copies of a connection and the server
// address. Settings shared by the process are replaced inside the tests, so a new test that
// changes one has to put it back.
class BaglantiTesti : public QObject {
    Q_OBJECT

    std::vector<std::chrono::milliseconds> beklemeler_;
    // Runs at each pause, with the number of pauses so far.
    std::function<void(std::size_t)> beklerken_;

private slots:
    // Runs before each test function and data row, so the pauses and the hook of an earlier one do
    // not carry over.
    void init() {
        beklemeler_.clear();
        beklerken_ = nullptr;
        BaglantiAcmaParcalariAta({[this](std::chrono::milliseconds sure) {
                                      // Recorded before the hook is called, so the hook gets 1 at
                                      // the first pause.
                                      beklemeler_.push_back(sure);
                                      if (beklerken_)
                                          beklerken_(beklemeler_.size());
                                  },
                                  {}});
    }
    void cleanup() { BaglantiAcmaParcalariAta({}); }

    void sunucuKapali_data() {
        QTest::addColumn<int>("uyar");
        QTest::addColumn<bool>("iscide");
        QTest::newRow("uyar 1") << 1 << false;
        QTest::newRow("uyar 0") << 0 << false;
        QTest::newRow("uyar 1, işçide") << 1 << true;
        QTest::newRow("uyar 0, işçide") << 0 << true;
    }
    void sunucuKapali() {
        QFETCH(int, uyar);
        QFETCH(bool, iscide);
        KapaliPort kapali;
        BaglantiParametreleri p;
        p.host = "127.0.0.1";
        p.port = kapali.Port();
        TBaglanti bagc(p);
        BetikliMesajlar mesajlar;
        mesajlar.Yanitla(DenemeMesajiMi, mbTamam).Yanitla(kBaglantiKurulamiyor, mbTamam);
        // Counts messages shown outside the interface thread. It must stay 0 even when BaglantiAc
        // itself runs on a worker.
        std::atomic<int> arayuzDisinda = 0;
        mesajlar.GorununceAta([&](const MesajIstegi&) {
            if (QThread::currentThread() != qApp->thread())
                ++arayuzDisinda;
        });

        bool sonuc = true;
        if (iscide) {
            auto gelecek = QtConcurrent::run([&] { return BaglantiAc(bagc, uyar); });
            // The event loop has to run during this wait, because the worker's messages are shown
            // on this thread. Asking for the result at once would block them.
            QTRY_VERIFY_WITH_TIMEOUT(gelecek.isFinished(), 20000);
            sonuc = gelecek.result();
        } else {
            sonuc = BaglantiAc(bagc, uyar);
        }

        QVERIFY(!sonuc);
        QVERIFY(!bagc.Acik());
        // Each of the eleven failed attempts is followed by a pause of 500 ms, on either thread
        // and with either value of `uyar`.
        QCOMPARE(beklemeler_, std::vector<std::chrono::milliseconds>(11, 500ms));
        const auto& gorulen = mesajlar.Mesajlar();
        // Eleven messages for the attempts, and a twelfth closing warning only with `uyar` 1.
        QCOMPARE(gorulen.size(), std::size_t(uyar == 1 ? 12 : 11));
        for (std::size_t i = 0; i < 11; ++i) {
            QCOMPARE(gorulen[i].tur, int(mtDuz));
            QCOMPARE(gorulen[i].tuslar, kTamamTusu);
            QVERIFY2(gorulen[i].metin.contains(QString::number(kapali.Port())), qPrintable(gorulen[i].metin));
        }
        if (uyar == 1) {
            QCOMPARE(gorulen.back().metin, kBaglantiKurulamiyor);
            QCOMPARE(gorulen.back().tur, int(mtHata));
        }
        QCOMPARE(arayuzDisinda.load(), 0);
    }

    void ikiRetSonraKabul() {
        KapaliPort kapali;
        const auto port = kapali.Port();
        SunucuSureci sunucu;
        // At the second pause the port is freed and the server started on it, so the first two
        // attempts fail and the third connects. The port has to be released first, or the server
        // could not take it.
        beklerken_ = [&](std::size_t sayi) {
            if (sayi == 2) {
                kapali.Birak();
                sunucu.Baslat(port);
            }
        };
        BaglantiParametreleri p;
        p.host = "127.0.0.1";
        p.port = port;
        p.tls.acik = false; // the test server runs in clear on loopback
        TBaglanti bagc(p);
        BetikliMesajlar mesajlar;
        mesajlar.Yanitla(DenemeMesajiMi, mbTamam);

        QVERIFY(BaglantiAc(bagc, 1));
        // The hook drops Baslat's result, so a server that did not start shows up here.
        QVERIFY2(sunucu.Calisiyor(), qPrintable(sunucu.Hata()));
        QCOMPARE(mesajlar.Mesajlar().size(), std::size_t(2));
        QCOMPARE(beklemeler_.size(), std::size_t(2));
        QCOMPARE(Yanki(bagc), QStringLiteral("merhaba"));
    }

    void acikBaglantiYenidenAcilir() {
        SunucuSureci sunucu;
        QVERIFY2(sunucu.Baslat(), qPrintable(sunucu.Hata()));
        TBaglanti bagc(sunucu.Parametreler());
        BetikliMesajlar mesajlar;
        QVERIFY(BaglantiAc(bagc, 1));
        // The open socket goes stale when its server goes; only a new one reaches the next server.
        const auto port = sunucu.Port();
        // The server comes back on the same port, so the connection's parameters stay valid and
        // only its socket is out of date.
        sunucu.Durdur();
        QVERIFY2(sunucu.Baslat(port), qPrintable(sunucu.Hata()));
        // The connection still counts as open, since it has not been used after its server went
        // away. BaglantiAc therefore cannot rely on this flag alone.
        QVERIFY(bagc.Acik());

        QVERIFY(BaglantiAc(bagc, 1));
        QCOMPARE(Yanki(bagc), QStringLiteral("merhaba"));
        QVERIFY(mesajlar.Mesajlar().empty());
        QVERIFY(beklemeler_.empty());
    }

    void tutulanBaglanti_data() {
        QTest::addColumn<int>("araDurum"); // 0: nothing; 1: the server restarted; 2: idle too long
        QTest::addColumn<std::uint64_t>("cevaplanan"); // calls answered on the second one's connection
        // The number tells old and new connections apart: 2 means that the first operation's
        // connection answered again, 1 that a new one answered for the first time.
        QTest::newRow("hemen ardından: aynı bağlantı") << 0 << std::uint64_t{2};
        QTest::newRow("sunucu yeniden başladı: yenisi, sessizce") << 1 << std::uint64_t{1};
        QTest::newRow("20 saniye boşta: yenisi") << 2 << std::uint64_t{1};
    }
    // An operation's connection is kept for the next one, which then costs no connect and no
    // hello; one the server has closed, or one idle as long as the server waits, is left for a
    // new one, and the user sees none of it.
    void tutulanBaglanti() {
        QFETCH(int, araDurum);
        QFETCH(std::uint64_t, cevaplanan);
        SunucuSureci sunucu;
        QVERIFY2(sunucu.Baslat(), qPrintable(sunucu.Hata()));
        auto simdi = std::chrono::steady_clock::now();
        // The pool reads its time from the local `simdi`, so moving that forward ages an idle
        // connection without any waiting.
        BaglantiHavuzu::SaatAta([&simdi] { return simdi; });
        // Starts from an empty pool, so the connections counted below are this test's own.
        BaglantiHavuzu::Bosalt();
        BetikliMesajlar mesajlar; // any message fails the test
        // Runs one operation to its end and returns how many calls its connection has answered, or
        // 0 on an error or after ten seconds.
        const auto islem = [&] {
            std::optional<std::uint64_t> sayi;
            UzakIslem(
                nullptr, sunucu.Parametreler(), rvz::TSonucBilgisi{}, 1,
                [](UzakCagri& c) {
                    c.Istemci().EchoString("merhaba");
                    // Read after the echo, so that call is already included and a new connection
                    // gives 1.
                    return c.Baglanti().CevaplananCagri();
                },
                [&sayi](UzakSonuc<std::uint64_t>& s) { sayi = s.Basarili() ? s.Deger() : 0; });
            return QTest::qWaitFor([&] { return sayi.has_value(); }, 10000) ? *sayi : 0;
        };
        QCOMPARE(islem(), std::uint64_t{1});
        QCOMPARE(BaglantiHavuzu::Bosta(), std::size_t{1});
        if (araDurum == 1) {
            const auto port = sunucu.Port();
            sunucu.Durdur();
            QVERIFY2(sunucu.Baslat(port), qPrintable(sunucu.Hata()));
        } else if (araDurum == 2) {
            // Adds exactly the limit, so a connection idle for just that long must already count
            // as too old.
            simdi += kBostaEnCok;
        }
        QCOMPARE(islem(), cevaplanan);
        QCOMPARE(BaglantiHavuzu::Bosta(), std::size_t{1});
        QVERIFY(mesajlar.Mesajlar().empty());
        QVERIFY(beklemeler_.empty());
        BaglantiHavuzu::Bosalt();
        // The clock refers to `simdi`, so it is taken back before that variable goes out of scope.
        BaglantiHavuzu::SaatAta({});
    }

    // Operations started together go out in one write on one connection, and their completions
    // come in the order they were started: a refusal is its own operation's alone, a work's later
    // call goes after the answers, and an operation whose owner has gone is answered but heard by
    // nobody. The connection is kept afterwards.
    void birlikte() {
        SunucuSureci sunucu;
        QVERIFY2(sunucu.Baslat(), qPrintable(sunucu.Hata()));
        BaglantiHavuzu::Bosalt();
        BetikliMesajlar mesajlar; // any message fails the test
        const auto p = sunucu.Parametreler();
        QStringList duyulan;
        // Builds a completion that notes its label with the answer or the error text, so one list
        // shows both the order and the outcome.
        const auto duy = [&duyulan](const char* ad) {
            return [&duyulan, ad](UzakSonuc<std::string>& s) {
                duyulan << QString::fromUtf8(ad) + QLatin1Char(':') +
                               (s.Basarili() ? QString::fromStdString(s.Deger()) : s.HataMetni());
                // Takes the error, so the refusal expected from the second operation does not go
                // on to the error report.
                s.HatayiAl();
            };
        };
        // The answers the connection has had, as the work sees them after its call.
        const auto sayi = [](UzakCagri& c) { return "/" + std::to_string(c.Baglanti().CevaplananCagri()); };
        auto* gidecek = new QObject;
        {
            // Gathers the operations started in this block. They go out when it is destroyed at
            // the closing brace, which is why the pool is still empty just before.
            UzakIslemToplami toplam;
            UzakIslem(
                nullptr, p, rvz::TSonucBilgisi{}, 1,
                [sayi](UzakCagri& c) { return c.Istemci().EchoString("bir") + sayi(c); }, duy("1"));
            // No session has been opened on the server, so this call is refused; the operations
            // around it must still get their answers.
            UzakIslem(
                nullptr, p, rvz::TSonucBilgisi{}, 1, [](UzakCagri& c) { return c.Istemci().CariDurumVer(1); },
                duy("2"));
            UzakIslem(
                gidecek, p, rvz::TSonucBilgisi{}, 1,
                [](UzakCagri& c) { return c.Istemci().EchoString("üç"); }, duy("3"));
            UzakIslem(
                nullptr, p, rvz::TSonucBilgisi{}, 1,
                [sayi](UzakCagri& c) {
                    auto s = c.Istemci().EchoString("dort");
                    // This second call can go out only after the first answers are in, so it is
                    // the fifth on the connection.
                    s += c.Istemci().ReverseString("bes");
                    return s + sayi(c);
                },
                duy("4"));
            QCOMPARE(BaglantiHavuzu::Bosta(), std::size_t{0}); // nothing has gone out yet
        }
        // The owner goes after the sending but before the event loop runs again, so the third
        // completion must be dropped even though its call is answered.
        delete gidecek;
        QVERIFY(QTest::qWaitFor([&] { return duyulan.size() == 3; }, 10000));
        // The first calls of all four operations are answered before any work continues, so the
        // first sees 4, counting the refused call and the one without an owner. The fourth adds
        // "bes" reversed to "dort" and sees 5.
        QCOMPARE(duyulan, (QStringList{QStringLiteral("1:bir/4"),
                                       QStringLiteral("2:") + QString::fromUtf8(rvz::kOturumAcilmamis.data(),
                                                                                rvz::kOturumAcilmamis.size()),
                                       QStringLiteral("4:dortseb/5")}));
        QCOMPARE(BaglantiHavuzu::Bosta(), std::size_t{1});
        QVERIFY(mesajlar.Mesajlar().empty());
        BaglantiHavuzu::Bosalt();
    }

    void kopya_data() {
        QTest::addColumn<bool>("acik");
        QTest::newRow("kapalıdan kopya kapalı") << false;
        QTest::newRow("açıktan kopya açık") << true;
    }
    void kopya() {
        QFETCH(bool, acik);
        SunucuSureci sunucu;
        QVERIFY2(sunucu.Baslat(), qPrintable(sunucu.Hata()));
        auto p = sunucu.Parametreler();
        // Values other than the defaults, so a field that Kopya left out would show up as a
        // difference below.
        p.iletisimProtokolu = "http";
        p.sunucuYolu = "baska/";
        p.filtreler = "ZLibCompression";
        p.makineId = "AB12";
        p.baglanmaSuresi = 1234ms;
        p.okumaSuresi = 5678ms;
        TBaglanti bagc(p);
        if (acik)
            bagc.Ac();

        // The copy takes over the open or closed state as well as the parameters: an open source
        // gives a copy with a connection of its own.
        const auto kopya = bagc.Kopya();
        const auto& k = kopya->Parametreler();
        QCOMPARE(k.surucu, p.surucu);
        QCOMPARE(k.host, p.host);
        QCOMPARE(k.port, p.port);
        QCOMPARE(k.iletisimProtokolu, p.iletisimProtokolu);
        QCOMPARE(k.sunucuYolu, p.sunucuYolu);
        QCOMPARE(k.filtreler, p.filtreler);
        QCOMPARE(k.girisSor, p.girisSor);
        QCOMPARE(k.makineId, p.makineId);
        QCOMPARE(k.baglanmaSuresi, p.baglanmaSuresi);
        QCOMPARE(k.okumaSuresi, p.okumaSuresi);
        QCOMPARE(kopya->Acik(), acik);
        if (acik) {
            QCOMPARE(Yanki(*kopya), QStringLiteral("merhaba"));
            QCOMPARE(Yanki(bagc), QStringLiteral("merhaba")); // the two are independent
        }
    }

    // Pins the values a connection has when nothing is configured, so a changed default does not
    // pass unnoticed.
    void varsayilanAyarlar() {
        const BaglantiParametreleri p;
        QCOMPARE(p.port, 9090);
        QCOMPARE(p.iletisimProtokolu, std::string("tcp/ip"));
        QCOMPARE(p.sunucuYolu, std::string("datasnap/"));
        QVERIFY(p.filtreler.empty());
        QVERIFY(!p.girisSor);
    }

    void sunucuAdresiOrtamdan_data() {
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<QByteArray>("port");
        QTest::addColumn<QString>("beklenenHost"); // empty: the built-in one
        QTest::addColumn<int>("beklenenPort");     // 0: the built-in one
        // A null QByteArray means that the variable stays unset, which differs from setting it to
        // empty text.
        QTest::newRow("ortam yok") << QByteArray() << QByteArray() << "" << 0;
        QTest::newRow("host ve port") << QByteArray("127.0.0.1") << QByteArray("4321") << "127.0.0.1" << 4321;
        // The port must be a number as a whole: "9a" is not read as 9 but leaves the built-in port
        // in force.
        QTest::newRow("sayı olmayan port") << QByteArray() << QByteArray("9a") << "" << 0;
        // Ports end at 65535, so 70000 must fall back to the built-in one and not wrap round to
        // 4464.
        QTest::newRow("aralık dışı port") << QByteArray() << QByteArray("70000") << "" << 0;
        QTest::newRow("sıfır port") << QByteArray() << QByteArray("0") << "" << 0;
    }
    void sunucuAdresiOrtamdan() {
        QFETCH(QByteArray, host);
        QFETCH(QByteArray, port);
        QFETCH(QString, beklenenHost);
        QFETCH(int, beklenenPort);
        // Clears what the surrounding environment may have set, so the next call gives the
        // built-in address to compare with.
        qunsetenv("RUVIZEZEVUV_HOST");
        qunsetenv("RUVIZEZEVUV_PORT");
        const auto yerlesik = SunucuAdresiAl();
        if (!host.isNull())
            qputenv("RUVIZEZEVUV_HOST", host);
        if (!port.isNull())
            qputenv("RUVIZEZEVUV_PORT", port);
        const auto adres = SunucuAdresiAl();
        // Removed before the comparisons, because a failed one leaves the function at once and
        // would pass the variables on to the next row.
        qunsetenv("RUVIZEZEVUV_HOST");
        qunsetenv("RUVIZEZEVUV_PORT");
        QCOMPARE(QString::fromStdString(adres.host),
                 beklenenHost.isEmpty() ? QString::fromStdString(yerlesik.host) : beklenenHost);
        QCOMPARE(int(adres.port), beklenenPort == 0 ? int(yerlesik.port) : beklenenPort);
    }
};

RVZ_TEST_ANA(BaglantiTesti)
#include "baglanti_testi.moc"
