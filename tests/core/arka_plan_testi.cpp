// Background calls, remote operations, the hand-over, the wait indicator and the tab load.
#include "arayuz_devri.h"
#include "baglanti_ac.h"
#include "bekleme_gostergesi.h"
#include "beklesinu.h"
#include "betikli_mesajlar.h"
#include "hata_raporu.h"
#include "kapali_port.h"
#include "proxim.h"
#include "sekme_yukleyici.h"
#include "sunucu_sureci.h"
#include "test_ana.h"
#include "uzak_islem.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>

using namespace rvz::app;
using rvz::test::BetikliMesajlar;
using rvz::test::KapaliPort;
using rvz::test::SunucuSureci;

namespace {

// Checks work that leaves the interface thread and comes back to it: background calls, remote
// operations, messages asked for by a worker, and a tab's load. The tests run on the interface
// thread themselves, so a completion can arrive only while they let the event loop run, which the
// QTRY_ macros do as they wait. One server process and one session serve the whole class; tests
// that need other settings or a closed port build a session of their own. The connecting pauses
// and the error report are hooks shared by the process, so they are replaced and put back around
// the tests.
QThread* ArayuzParcacigi() {
    return qApp->thread();
}

// A tab as the loader sees it: a grid, its wait indicator, its rows and its caption.
struct SahteSekme {
    QWidget izgara;
    BeklemeGostergesi gosterge;
    // Written on the worker through `yukle` with no lock, so a test reads it only after the load
    // has ended.
    QStringList satirlar;
    QString baslik;
    // Stands for the grid's link to its rows: `ayir` clears it and `bagla` sets it, which lets a
    // test see which of the two ran last.
    bool bagli = true;

    // `doldur` runs on the worker with the open connection and fills the rows.
    SekmeYuklemesi Yukleme(const QString& ad, std::function<bool(UzakCagri&, QStringList&)> doldur,
                           int uyar = 0) {
        // The callbacks hold `this`, so the tab must outlive its loader. The tests declare the tab
        // first, which destroys it last.
        SekmeYuklemesi y;
        y.ayir = [this] {
            izgara.setEnabled(false);
            bagli = false;
        };
        // `doldur` is copied into the callback because it runs after this method has returned. Its
        // result is true when the load failed and false when the rows are good.
        y.yukle = [this, doldur](UzakCagri& c) { return doldur(c, satirlar); };
        y.bagla = [this] {
            bagli = true;
            izgara.setEnabled(true);
        };
        y.baslik = ad;
        y.satirSayisi = [this] { return static_cast<int>(satirlar.size()); };
        y.basligiYaz = [this](const QString& b) { baslik = b; };
        y.uyar = uyar;
        return y;
    }
};

// Makes a round trip over the operation's own connection, so a returned text also proves that the
// connection was open and working.
QString Yanki(UzakCagri& c, const QString& metin) {
    return QString::fromStdString(c.Istemci().EchoString(metin.toStdString()));
}

} // namespace

class ArkaPlanTesti : public QObject {
    Q_OBJECT

    SunucuSureci sunucu_;
    // Built only after the server has started, since the parameters come from the running server.
    std::unique_ptr<TOturum> oturum_;

private slots:
    void initTestCase() {
        // A failure here makes Qt Test skip the test functions, so none of them meets an empty
        // `oturum_`.
        QVERIFY2(sunucu_.Baslat(), qPrintable(sunucu_.Hata()));
        oturum_ = std::make_unique<TOturum>(sunucu_.Parametreler());
        // The pause between connection attempts becomes a no-op. With eleven pauses of 500 ms,
        // each closed-port row would otherwise spend 5.5 seconds waiting.
        BaglantiAcmaParcalariAta({[](std::chrono::milliseconds) {}, {}});
    }
    void cleanupTestCase() { BaglantiAcmaParcalariAta({}); }
    // Runs after every test function and data row. The report handlers set by the tests refer to
    // their local variables, so none may stay behind for a later error.
    void cleanup() { HataRaporuAta({}); }

    void tamamlamaArayuzde() {
        QThread* isParcacigi = nullptr;
        QThread* tamamlamaParcacigi = nullptr;
        bool isBittiMi = false;
        ArkaPlanCagrisi([&] { isParcacigi = QThread::currentThread(); })->Await([&] {
            tamamlamaParcacigi = QThread::currentThread();
            // Records whether the work had already run when the completion came; the thread
            // pointer is still null if it had not.
            isBittiMi = isParcacigi != nullptr;
        });
        QTRY_VERIFY(tamamlamaParcacigi != nullptr);
        QVERIFY(isParcacigi != ArayuzParcacigi());
        QCOMPARE(tamamlamaParcacigi, ArayuzParcacigi());
        QVERIFY(isBittiMi);
    }

    void isHatasiTamamlamadanSonraGosterilir() {
        QStringList olaylar;
        BetikliMesajlar mesajlar;
        mesajlar.Yanitla("Uzak yöntem hatası", mbTamam);
        // Messages and the completion write to the same list, so their order can be compared.
        mesajlar.GorununceAta([&](const MesajIstegi& m) { olaylar << "mesaj:" + m.metin; });
        // The worker's exception must not swallow the completion: it runs first, and only then is
        // the error shown as a message of kind mtHata.
        ArkaPlanCagrisi([] { throw rvz::UzakHata("Uzak yöntem hatası"); })->Await([&] {
            olaylar << "tamamlama";
        });
        QTRY_COMPARE(olaylar.size(), 2);
        QCOMPARE(olaylar, (QStringList{"tamamlama", "mesaj:Uzak yöntem hatası"}));
        QCOMPARE(mesajlar.Mesajlar().front().tur, int(mtHata));
    }

    void aktarma_data() {
        QTest::addColumn<bool>("hataVer");
        QTest::newRow("çalışır") << false;
        QTest::newRow("hata işçiye döner") << true;
    }
    // The worker hands a function to the interface thread and waits for it. An exception thrown
    // there has to come out of ArayuzdeCalistir on the worker, where the catch block turns it into
    // text.
    void aktarma() {
        QFETCH(bool, hataVer);
        QThread* calistigi = nullptr;
        QString isciyeDonen;
        bool bitti = false;
        ArkaPlanCagrisi([&] {
            try {
                ArayuzdeCalistir([&] {
                    calistigi = QThread::currentThread();
                    if (hataVer)
                        throw std::runtime_error("arayüzde hata");
                });
            } catch (const std::exception& e) {
                isciyeDonen = e.what();
            }
        })->Await([&] { bitti = true; });
        // Waiting has to keep the event loop running, because the handed-over function needs this
        // very thread; a plain blocking wait would leave both sides stuck.
        QTRY_VERIFY(bitti);
        QCOMPARE(calistigi, ArayuzParcacigi());
        QCOMPARE(isciyeDonen, hataVer ? QStringLiteral("arayüzde hata") : QString());
    }

    void isciMesajiArayuzdeCevaplanir() {
        BetikliMesajlar mesajlar;
        mesajlar.Yanitla("Devam edilsin mi?", mbEvet);
        QThread* gosterildigi = nullptr;
        mesajlar.GorununceAta([&](const MesajIstegi&) { gosterildigi = QThread::currentThread(); });
        // Set by the worker while the test polls it, hence atomic.
        std::atomic<int> sonuc = 0;
        ArkaPlanCagrisi([&] {
            // The last argument names mbHayir while the script answers mbEvet, so the expected 6
            // can come only from the scripted answer and not from the default.
            sonuc = MesajVer("Devam edilsin mi?", mtSoru, kEvetHayirTuslari, mbHayir);
        })->Await({});
        QTRY_COMPARE(sonuc.load(), 6);
        QCOMPARE(gosterildigi, ArayuzParcacigi());
    }

    // The session's name is changed straight after the start. The work echoes the name it sees, so
    // "ilk" in the answer shows that it read the values from the moment of the call.
    void uzakIslemOturumunBaslangictakiKopyasiniKullanir() {
        TOturum oturum(sunucu_.Parametreler());
        oturum.Bilgi().ADI = "ilk";
        QObject sahip;
        QThread* isParcacigi = nullptr;
        QThread* tamamlamaParcacigi = nullptr;
        QString yanit;
        UzakIslem(
            &sahip, oturum, 0,
            [&](UzakCagri& c) {
                isParcacigi = QThread::currentThread();
                return Yanki(c, QString::fromStdString(c.Bilgi().ADI));
            },
            [&](UzakSonuc<QString>& s) {
                tamamlamaParcacigi = QThread::currentThread();
                yanit = s.Basarili() ? s.Deger() : QStringLiteral("hata");
            });
        oturum.Bilgi().ADI = "sonra"; // the operation has its own copy
        QTRY_VERIFY(tamamlamaParcacigi != nullptr);
        QVERIFY(isParcacigi != ArayuzParcacigi());
        QCOMPARE(tamamlamaParcacigi, ArayuzParcacigi());
        QCOMPARE(yanit, QStringLiteral("ilk"));
    }

    // An operation whose owner has died must tell nobody: neither its completion nor the error
    // report may hear of the exception it throws.
    void uzakIslemSahibiGidinceSusar() {
        QString rapor;
        HataRaporuAta([&](std::exception_ptr h) { rapor = HataMetni(h); });
        // Holds the work back until the owner is gone. It is declared outside the inner block
        // because the work still uses it after that block ends.
        QSemaphore devam;
        std::atomic<bool> isBitti = false;
        bool tamamlandi = false;
        {
            QObject sahip;
            UzakIslem(
                &sahip, *oturum_, 0,
                [&](UzakCagri&) {
                    // The ten-second limit lets the work end even if the release never comes.
                    devam.tryAcquire(1, 10000);
                    isBitti = true;
                    throw rvz::UzakHata("pencere gitti");
                },
                [&](UzakSonuc<void>&) { tamamlandi = true; });
        } // the window closes while its operation runs
        devam.release();
        // The worker has posted its completion once the pool is idle; then it is delivered.
        QVERIFY(IsHavuzu().waitForDone(10000));
        // A completion posted by the worker would be delivered here, so the checks for silence
        // below mean something only after this call.
        QCoreApplication::processEvents();
        QVERIFY(isBitti.load());
        QVERIFY(!tamamlandi);
        QVERIFY(rapor.isEmpty());
    }

    void uzakIslemHatalari_data() {
        QTest::addColumn<bool>("sunucuKapali");
        QTest::addColumn<int>("uyar");
        QTest::addColumn<bool>("hataAlinir");
        QTest::addColumn<int>("durum");
        QTest::addColumn<int>("kutu");      // boxes shown, the attempts' and the final one
        QTest::addColumn<QString>("rapor"); // what reached the error report
        // Eleven failed attempts show a box each, and `uyar` 1 adds the closing warning, giving
        // 12. With `uyar` 0 the closing one is left out, giving 11.
        QTest::newRow("bağlantı yok, BaglantiAc uyarır")
            << true << 1 << false << int(UzakDurum::baglantiYok) << 12 << QString();
        QTest::newRow("bağlantı yok, sessiz son")
            << true << 0 << false << int(UzakDurum::baglantiYok) << 11 << QString();
        // A plain open shows no boxes, and the failed connection reaches the completion as an
        // ordinary error with its own text.
        QTest::newRow("düz açma: kutu yok, hata işin")
            << true << kDuzAcma << true << int(UzakDurum::hata) << 0 << QString();
        // An error the completion does not take with HatayiAl goes on to the error report; the
        // next row takes it, and the report stays empty.
        QTest::newRow("alınmayan hata rapora gider")
            << false << 1 << false << int(UzakDurum::hata) << 0 << QStringLiteral("Uzak yöntem hatası");
        QTest::newRow("alınan hata gitmez") << false << 1 << true << int(UzakDurum::hata) << 0 << QString();
    }
    void uzakIslemHatalari() {
        QFETCH(bool, sunucuKapali);
        QFETCH(int, uyar);
        QFETCH(bool, hataAlinir);
        QFETCH(int, durum);
        QFETCH(int, kutu);
        QFETCH(QString, rapor);
        KapaliPort kapali;
        auto p = sunucu_.Parametreler();
        if (sunucuKapali)
            p.port = kapali.Port();
        TOturum oturum(p);
        QString raporlanan;
        HataRaporuAta([&](std::exception_ptr h) { raporlanan = HataMetni(h); });
        BetikliMesajlar mesajlar;
        // Accepts whatever is shown, so an unexpected box is counted below and does not stop the
        // run.
        mesajlar.Yanitla([](const MesajIstegi&) { return true; }, mbTamam);
        QObject sahip;
        std::optional<UzakDurum> gelen;
        QString metin;
        // The work only throws, so its return type is written out to make the result a
        // UzakSonuc<int>.
        UzakIslem(
            &sahip, oturum, uyar, [](UzakCagri&) -> int { throw rvz::UzakHata("Uzak yöntem hatası"); },
            [&](UzakSonuc<int>& s) {
                gelen = s.Durum();
                metin = s.HataMetni();
                if (hataAlinir)
                    s.HatayiAl();
            });
        QTRY_VERIFY(gelen.has_value());
        QCOMPARE(int(*gelen), durum);
        QCOMPARE(int(mesajlar.Mesajlar().size()), kutu);
        QCOMPARE(raporlanan, rapor);
        // The work's own text is expected only when the server can be reached; with a closed port
        // the work never gets to throw.
        if (durum == int(UzakDurum::hata) && !sunucuKapali)
            QCOMPARE(metin, QStringLiteral("Uzak yöntem hatası"));
        if (uyar == kDuzAcma)
            QVERIFY(!metin.isEmpty()); // the connection's own reason
    }

    void olayHatasiVarsayilanRaporaGider() {
        QString rapor;
        HataRaporuAta([&](std::exception_ptr h) { rapor = HataMetni(h); });
        // Nobody awaits a timer's handler, so its exception has to find its way from the event
        // loop to the report.
        QTimer::singleShot(0, qApp, [] { throw std::runtime_error("olayda hata"); });
        QTRY_COMPARE(rapor, QStringLiteral("olayda hata"));
    }

    void beklemeGostergesi() {
        QWidget ust;
        BeklemeGostergesi gosterge(&ust);
        ust.show();
        QCOMPARE(gosterge.size(), QSize(28, 27));
        // Showing a parent also shows its children unless they were hidden explicitly, so this
        // proves that the indicator hides itself when created.
        QVERIFY(gosterge.isHidden());
        gosterge.show();
        const int ilk = gosterge.Adim();
        // The step has to advance by itself once the indicator is visible; the test only lets
        // events run.
        QTRY_VERIFY(gosterge.Adim() != ilk);
        // Something is drawn: the spokes cover a good part of the picture.
        const auto resim = gosterge.grab().toImage();
        // Counts pixels that are neither transparent nor of the window's colour, each comparison
        // adding 0 or 1. At one pixel per unit the picture has 28 x 27 = 756 of them, and more
        // than 40 must be painted.
        int boyali = 0;
        for (int y = 0; y < resim.height(); ++y)
            for (int x = 0; x < resim.width(); ++x)
                boyali += qAlpha(resim.pixel(x, y)) > 0 &&
                          resim.pixel(x, y) != ust.palette().window().color().rgba();
        QVERIFY2(boyali > 40, qPrintable(QString::number(boyali)));
    }

    void ikiSekmeAyriAyriDolar() {
        SahteSekme onceki, ekstre;
        QSemaphore oncekiGeldi, ekstreGeldi;
        std::atomic<bool> birlikte = true;
        // Each load waits for the other to have started, so both run at the same time.
        auto bulus = [&](QSemaphore& ben, QSemaphore& diger) {
            // Announces itself before waiting. In the opposite order both loads would wait for
            // each other until the time limit.
            ben.release();
            if (!diger.tryAcquire(1, 10000))
                birlikte = false;
        };
        SekmeYukleyici y1(*oturum_, &onceki.gosterge,
                          onceki.Yukleme("Önceki Siparişler", [&](UzakCagri& b, QStringList& satirlar) {
                              bulus(oncekiGeldi, ekstreGeldi);
                              satirlar = {Yanki(b, "S1"), Yanki(b, "S2"), Yanki(b, "S3")};
                              return false;
                          }));
        SekmeYukleyici y2(*oturum_, &ekstre.gosterge,
                          ekstre.Yukleme("Cari Ekstre", [&](UzakCagri& b, QStringList& satirlar) {
                              bulus(ekstreGeldi, oncekiGeldi);
                              satirlar = {Yanki(b, "F1"), Yanki(b, "T1")};
                              return false;
                          }));
        // The spies are attached before the loads start, so no signal can be missed.
        QSignalSpy bitti1(&y1, &SekmeYukleyici::Yuklendi), bitti2(&y2, &SekmeYukleyici::Yuklendi);
        BetikliMesajlar mesajlar;
        y1.Yukle();
        y2.Yukle();
        // No events have run since Yukle, so the indicator and the detached grid must already be
        // in place when it returns.
        QVERIFY(!onceki.gosterge.isHidden() && !ekstre.gosterge.isHidden());
        QVERIFY(!onceki.izgara.isEnabled() && !ekstre.izgara.isEnabled());
        QVERIFY(!onceki.bagli && !ekstre.bagli);

        QTRY_VERIFY(bitti1.size() == 1 && bitti2.size() == 1);
        QVERIFY(birlikte);
        QCOMPARE(onceki.satirlar, (QStringList{"S1", "S2", "S3"}));
        QCOMPARE(ekstre.satirlar, (QStringList{"F1", "T1"}));
        // The caption is the row count, an equals sign and the tab's name: three rows give "3=".
        QCOMPARE(onceki.baslik, QStringLiteral("3=Önceki Siparişler"));
        QCOMPARE(ekstre.baslik, QStringLiteral("2=Cari Ekstre"));
        for (auto* s : {&onceki, &ekstre}) {
            QVERIFY(s->gosterge.isHidden());
            QVERIFY(s->izgara.isEnabled());
            QVERIFY(s->bagli);
        }
        QVERIFY(mesajlar.Mesajlar().empty());
    }

    void hataYollari_data() {
        QTest::addColumn<bool>("sunucuKapali");
        QTest::addColumn<int>("uyar");
        QTest::addColumn<QString>("yukleyici"); // "yakalar": reports failure, "firlatir": lets an error pass
        QTest::addColumn<int>("denemeMesaji");
        QTest::addColumn<QString>("sonMesaj");
        QTest::addColumn<bool>("sonMesajdaGizli"); // indicator hidden, grid enabled at the last message
        QTest::newRow("bağlantı yok") << true << 0 << "yakalar" << 11 << kBaglantiKurulamiyor << true;
        // With `uyar` 1 the closing message comes from BaglantiAc, while the tab is still waiting,
        // hence false. In the other rows the tab is restored before the message is shown.
        QTest::newRow("sepet: bağlantı yok, BaglantiAc uyarır")
            << true << 1 << "yakalar" << 11 << kBaglantiKurulamiyor << false;
        QTest::newRow("uzak hata yakalanır") << false << 0 << "yakalar" << 0 << kBaglantiKurulamiyor << true;
        QTest::newRow("uzak hata geçer") << false << 0 << "firlatir" << 0 << "Uzak yöntem hatası" << true;
    }
    void hataYollari() {
        QFETCH(bool, sunucuKapali);
        QFETCH(int, uyar);
        QFETCH(QString, yukleyici);
        QFETCH(int, denemeMesaji);
        QFETCH(QString, sonMesaj);
        QFETCH(bool, sonMesajdaGizli);
        KapaliPort kapali;
        auto p = sunucu_.Parametreler();
        if (sunucuKapali)
            p.port = kapali.Port();
        const TOturum oturum(p);
        SahteSekme sekme;
        // Old rows that a failed load must leave as they were.
        sekme.satirlar = {"eski"};
        SekmeYukleyici y(oturum, &sekme.gosterge,
                         sekme.Yukleme(
                             "Yeni Stoklar",
                             [&](UzakCagri&, QStringList&) -> bool {
                                 if (yukleyici == "firlatir")
                                     throw rvz::UzakHata("Uzak yöntem hatası");
                                 return true;
                             },
                             uyar));
        BetikliMesajlar mesajlar;
        // The attempts' messages are matched by their kind and the closing one by its text, so
        // anything else has no scripted answer.
        mesajlar.Yanitla([](const MesajIstegi& m) { return m.tur == mtDuz; }, mbTamam)
            .Yanitla(sonMesaj, mbTamam);
        bool gizliydi = false;
        mesajlar.GorununceAta([&](const MesajIstegi& m) {
            // Notes the tab's state at the moment the closing message appears, since by the end of
            // the test it is restored in every row.
            if (m.metin == sonMesaj)
                gizliydi = sekme.gosterge.isHidden() && sekme.izgara.isEnabled() && sekme.bagli;
        });

        y.Yukle();
        // The attempts' messages plus the closing one: 11 + 1 = 12, or 0 + 1 = 1 when the server
        // answers.
        QTRY_COMPARE(mesajlar.Mesajlar().size(), std::size_t(denemeMesaji + 1));
        // The closing message may appear while the load is still running, so the final state is
        // checked only after it has ended.
        QTRY_VERIFY(!y.Yukleniyor());
        QCOMPARE(mesajlar.Metinler().last(), sonMesaj);
        QCOMPARE(mesajlar.Metinler().count(sonMesaj), 1);
        QCOMPARE(gizliydi, sonMesajdaGizli);
        QCOMPARE(sekme.satirlar, QStringList{"eski"});
        QVERIFY(sekme.gosterge.isHidden());
        QVERIFY(sekme.izgara.isEnabled());
    }

    // Three calls in a row give two loads: the first starts at once, and the other two are merged
    // into a single repeat that follows it.
    void ikinciYuklemeBeklerVeBirKezYinelenir() {
        SahteSekme sekme;
        QSemaphore devam;
        std::atomic<int> calisan = 0, enCok = 0, kez = 0;
        SekmeYukleyici y(*oturum_, &sekme.gosterge,
                         sekme.Yukleme("Duyurular", [&](UzakCagri&, QStringList& satirlar) {
                             // `calisan` counts the loads now inside this function and `enCok`
                             // keeps its peak. Two overlapping loads would raise it to 2, so the
                             // expected 1 proves they ran one after the other.
                             enCok = std::max(enCok.load(), ++calisan);
                             const bool geldi = devam.tryAcquire(1, 10000);
                             // The row holds the number of the run, so "2" at the end shows that
                             // the repeat's rows replaced the first ones.
                             satirlar = {QString::number(++kez)};
                             --calisan;
                             return !geldi;
                         }));
        QSignalSpy bitti(&y, &SekmeYukleyici::Yuklendi);
        y.Yukle();
        y.Yukle();
        y.Yukle();
        QVERIFY(y.Yukleniyor());
        // One permit for each of the two expected loads; a third would block and keep Yukleniyor
        // true.
        devam.release(2);
        QTRY_COMPARE(bitti.size(), 2);
        QTRY_VERIFY(!y.Yukleniyor());
        QCOMPARE(kez.load(), 2);
        QCOMPARE(enCok.load(), 1);
        QCOMPARE(sekme.satirlar, QStringList{"2"});
        QCOMPARE(sekme.baslik, QStringLiteral("1=Duyurular"));
    }
};

RVZ_TEST_ANA(ArkaPlanTesti)
#include "arka_plan_testi.moc"
