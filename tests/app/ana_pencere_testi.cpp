// The main window's frame: what each user type sees, and leaving the program.
#include "Unit1.h"
#include "adres_acici.h"
#include "betikli_mesajlar.h"
#include "formistekyeniu.h"
#include "girisformu.h"
#include "makine_kimligi.h"
#include "modal.h"
#include "pencere_eylemleri.h"
#include "proxim.h"
#include "sunucu_sureci.h"
#include "surec.h"
#include "tema.h"
#include "test_ana.h"
#include "uzak_islem.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>

using namespace rvz::app;
using rvz::test::BetikliMesajlar;

namespace {

// Answers the login dialog, once it is open, with the demo dealer's name and password.
void GirisiDoldur() {
    // The lambda is set up here and acts later on the modal dialog, so a test calls this before
    // the step that brings the login up. A failing QVERIFY in it leaves the lambda, not the test
    // function that called it.
    rvz::test::ModaldeYap([](QWidget* w) {
        auto* giris = qobject_cast<Tgirisform*>(w);
        QVERIFY(giris);
        giris->findChild<QLineEdit*>(QStringLiteral("adi"))->setText(QStringLiteral("BAYI"));
        giris->findChild<QLineEdit*>(QStringLiteral("sifre"))->setText(QStringLiteral("1000"));
        giris->Giris();
    });
}

} // namespace

// Drives a real TForm1 inside the test process. Leaving the program is replaced by a recorder that
// appends the exit code to `bitisler_`, which lets a test look at the window after the exit was
// asked for. The test of the ended session starts a server of its own; the others work on the bare
// form and its rules for a user type.
class AnaPencereTesti : public QObject {
    Q_OBJECT
    QList<int> bitisler_;

private slots:
    void initTestCase() {
        // Without this replacement the "Evet" row of cikisSorusu would end the test program. The
        // host set below it is the text that cerceve expects in the menu and the address that
        // webSitesi expects to be opened.
        SurecBitiriciAta([this](int kod) { bitisler_.append(kod); });
        qputenv("RUVIZEZEVUV_HOST", "127.0.0.1");
    }
    // Qt Test runs this before every data row too, so an exit recorded by one row can't be counted
    // in the next.
    void init() { bitisler_.clear(); }
    void cleanup() { rvz::test::ModallariKapat(); }

    // A session the server ended (here: a new password) sends the window back to the login; the
    // same user logs in again and the program goes on with the new session.
    void oturumBitinceGirisYeniden() {
        // Keeps the settings that the login writes out of the user's own folders.
        QStandardPaths::setTestModeEnabled(true);
        rvz::test::SunucuSureci sunucu;
        QVERIFY2(sunucu.Baslat(0, {"--demo", "--demo-items", "100"}), qPrintable(sunucu.Hata()));
        // The login depends on the machine as well as on the name and password: an unknown machine
        // is sent to the request form. So this machine's id is registered for BAYI before the
        // window exists.
        QVERIFY2(sunucu.Yonet({"register-machine", "--machine-id", BilgisayarIdAl(), "--user", "BAYI"}),
                 qPrintable(sunucu.Hata()));
        // The port is known once the server runs, and it has to be in the environment before
        // TForm1 is built. Both variables are removed at the end, since later tests share this
        // process.
        qputenv("RUVIZEZEVUV_PORT", QByteArray::number(sunucu.Port()));
        qputenv("RUVIZEZEVUV_SIFRESIZ", "1");
        TForm1 f;
        GirisiDoldur();
        QVERIFY(f.GirisYap());
        f.show();
        // `const auto` makes a copy, so `ilk` still holds the first key after the second login has
        // replaced the one in the connection parameters.
        const auto ilk = f.Oturum().Baglanti().Parametreler().oturumAnahtari;
        QCOMPARE(ilk.size(), std::size_t{64});

        // The password is set to the value it already had. That is enough to end the session, and
        // GirisiDoldur can log in again with the same "1000".
        QVERIFY2(sunucu.Yonet({"set-password", "--user", "BAYI", "--password", "1000"}),
                 qPrintable(sunucu.Hata()));
        // The constant is turned into a QString by pointer and length, so nothing here relies on a
        // terminating zero.
        const QString bitti =
            QString::fromUtf8(rvz::kOturumAcilmamis.data(), int(rvz::kOturumAcilmamis.size()));
        BetikliMesajlar mesajlar;
        // The answer to the message and the filling of the login are both prepared before the call
        // that sets them off.
        mesajlar.Yanitla(bitti, mbTamam);
        GirisiDoldur();
        std::optional<UzakDurum> durum;
        // The result arrives through the event loop, which the QTRY below keeps running. The
        // lambda writes to a local by reference, so the test must wait for it before it returns.
        UzakIslem(
            &f, f.Oturum(), 0, [](UzakCagri& c) { return c.Istemci().CariDurumVer(1); },
            [&](UzakSonuc<std::string>& s) { durum = s.Durum(); });
        QTRY_VERIFY(durum.has_value());
        QCOMPARE(*durum, UzakDurum::baglantiYok); // the operation ends quietly: the user was told
        QTRY_VERIFY(f.isVisible());
        QCOMPARE(mesajlar.Metinler(), QStringList{bitti});
        const auto yeni = f.Oturum().Baglanti().Parametreler().oturumAnahtari;
        QCOMPARE(yeni.size(), std::size_t{64});
        // Two keys of 64 characters that differ show a new session, not the old key kept.
        QVERIFY(yeni != ilk);

        std::optional<bool> basarili;
        // The same call as before, now expected to succeed: later operations use the new key
        // without the window being built again.
        UzakIslem(
            &f, f.Oturum(), 0, [](UzakCagri& c) { return c.Istemci().CariDurumVer(1); },
            [&](UzakSonuc<std::string>& s) { basarili = s.Basarili(); });
        QTRY_VERIFY(basarili.has_value());
        QVERIFY(*basarili);
        qunsetenv("RUVIZEZEVUV_SIFRESIZ");
        qunsetenv("RUVIZEZEVUV_PORT");
    }

    void cerceve() {
        TForm1 f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Parlavik Otomotiv B2B Programı"));
        const QStringList beklenen{"Stok Listesi", "Sepet",        "Önceki Siparişler",
                                   "Cari Ekstre",  "Yeni Stoklar", "Kampanyalı Stoklar",
                                   "Duyurular",    "Bakiyeler",    "Sanal Pos"};
        QStringList basliklar;
        // The count includes hidden tabs, so this fixes the full set and its order as the window
        // is built, before a user type is applied.
        for (int i = 0; i < rvz::test::Sekmeler(f)->count(); ++i)
            basliklar << rvz::test::Sekmeler(f)->tabText(i);
        QCOMPARE(basliklar, beklenen);
        QCOMPARE(rvz::test::Sekmeler(f)->currentIndex(), int(TForm1::sstoklistesi));
        QCOMPARE(rvz::test::Parca<QAction>(f, "WebSitesi1")->text(),
                 QStringLiteral("127.0.0.1")); // the host the connection uses
        QStringList menu;
        for (auto* a : rvz::test::Parca<QMenu>(f, "genelmenu")->actions())
            if (!a->isSeparator())
                menu << a->text();
        QCOMPARE(menu, (QStringList{"Hızlı Sipariş", "Sipariş Listelerim", "Mail Gönder",
                                    "Şifre Değiştirme İsteği", "127.0.0.1", "Çıkış", "Raporlar"}));
        // The machine id is filled in by building the form, with no login, and the connection
        // carries the same value.
        QCOMPARE(f.Oturum().Bilgi().BILGISAYARID.empty(), false);
        QCOMPARE(f.Oturum().Baglanti().Parametreler().makineId, f.Oturum().Bilgi().BILGISAYARID);
    }

    void webSitesi_data() {
        QTest::addColumn<bool>("tarayiciAcildi");
        QTest::newRow("tarayıcı açıldı") << true;
        QTest::newRow("tarayıcı açılamadı") << false;
    }
    // The site's menu item: the browser on the site's root; when none starts, a message with the address.
    void webSitesi() {
        QFETCH(bool, tarayiciAcildi);
        QList<QUrl> acilan;
        auto onceki = rvz::app::AdresAciciAta([&](const QUrl& u) {
            acilan.append(u);
            return tarayiciAcildi;
        });
        BetikliMesajlar mesajlar;
        // The text is matched by its beginning because the address follows in it. The answer is
        // prepared for both rows; in the row where the browser opens, the empty message list shows
        // that it wasn't used.
        mesajlar.Yanitla(
            [](const MesajIstegi& m) { return m.metin.startsWith("İnternet tarayıcısı açılamadı."); },
            mbTamam);
        TForm1 f;
        rvz::test::Parca<QAction>(f, "WebSitesi1")->trigger();
        // Put back before the checks: a failing QCOMPARE returns at once, and the opener would
        // then keep references to locals that are gone.
        rvz::app::AdresAciciAta(onceki);
        QCOMPARE(acilan, QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1/"))});
        if (tarayiciAcildi) {
            QVERIFY(mesajlar.Metinler().isEmpty());
            return;
        }
        QCOMPARE(mesajlar.Metinler().size(), 1);
        QVERIFY(mesajlar.Metinler().first().contains(QStringLiteral("http://127.0.0.1/")));
        QCOMPARE(mesajlar.Mesajlar().front().tur, int(mtUyari));
    }

    void kullaniciTipleri_data() {
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("baskaCari");
        QTest::addColumn<bool>("raporlar");
        QTest::addColumn<bool>("kampanyaSekmesi");
        QTest::addColumn<bool>("satisSutunlari");
        QTest::addColumn<bool>("sepetDurumGizli");
        // Types 1 and 2 share one set of rights. Type 3 differs from the dealer in the hidden
        // basket state alone, type 4 in the missing campaign tab alone, and type 5 expects the
        // same as type 0.
        QTest::newRow("0 bayi") << 0 << false << false << true << false << false;
        QTest::newRow("1 temsilci") << 1 << true << true << true << true << false;
        QTest::newRow("2 yönetici") << 2 << true << true << true << true << false;
        QTest::newRow("3") << 3 << false << false << true << false << true;
        QTest::newRow("4") << 4 << false << false << false << false << false;
        QTest::newRow("5 tasarım hali") << 5 << false << false << true << false << false;
    }
    void kullaniciTipleri() {
        QFETCH(int, tip);
        TForm1 f;
        // A child widget's isVisible() is false while its window is hidden, so without show() the
        // button check would fail for types 1 and 2.
        f.show();
        f.KullaniciTipiUygula(tip);
        QTEST(rvz::test::Parca<QPushButton>(f, "baskacarisec")->isVisible(), "baskaCari");
        QTEST(rvz::test::Parca<QAction>(f, "Raporlar1")->isVisible(), "raporlar");
        QTEST(rvz::test::Sekmeler(f)->isTabVisible(TForm1::skampanyali), "kampanyaSekmesi");
        QTEST(f.Kurallar().satisSutunlari, "satisSutunlari");
        QTEST(f.Kurallar().sepetDurumGizli, "sepetDurumGizli");
    }

    void kucukEkranaSigar_data() {
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("ekran");
        for (int ekran : {1024, 1280, 1920}) {
            QTest::addRow("bayi, %d", ekran) << 0 << ekran;
            QTest::addRow("temsilci, %d", ekran) << 1 << ekran;
        }
    }
    void kucukEkranaSigar() {
        // The menu button (the only way to "Çıkış"), every tab and the basket's buttons stay on a
        // screen of this width, with the longest header a session brings.
        QFETCH(int, tip);
        QFETCH(int, ekran);
        // Measured in the program's own fonts and paddings.
        TemaUygula(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        TForm1 f;
        f.KullaniciTipiUygula(tip);
        // The long names go into the session first; AnaBilgiAl then takes them over, and the
        // widths are measured after that.
        f.Oturum().Bilgi().ADI = "MEHMET ALİ KARAKAYALIOĞLU";
        f.Oturum().Bilgi().CariAdi = "KARAKAYALIOĞLU OTOMOTİV YEDEK PARÇA SANAYİ VE TİCARET LİMİTED ŞİRKETİ";
        f.Oturum().Bilgi().SaticiAdi = "AYŞEGÜL ÇAKIRBEYLİ";
        f.Oturum().Bilgi().SaticiTelefon = "0 (532) 123 45 67";
        f.Oturum().Bilgi().SaticiMail = "aysegul.cakirbeyli@parlavik.com.tr";
        f.AnaBilgiAl();
        // Checked against 1024 for every row, whatever its screen width: a larger minimum would
        // stop the window from shrinking to the smallest screen.
        QVERIFY2(f.minimumSizeHint().width() <= 1024,
                 qPrintable(QString::number(f.minimumSizeHint().width())));
        f.resize(ekran, 700);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTRY_COMPARE(f.width(), ekran);
        // The widget's rectangle is mapped to window coordinates and must lie wholly inside, so a
        // button cut off at the edge counts as missing.
        const auto ekranda = [&f](const QWidget* w) {
            const QRect yer(w->mapTo(&f, QPoint(0, 0)), w->size());
            return w->isVisible() && f.rect().contains(yer);
        };
        QVERIFY(ekranda(f.findChild<QWidget*>(QStringLiteral("menutusu"))));
        auto* cubuk = rvz::test::Sekmeler(f)->tabBar();
        QVERIFY(ekranda(cubuk));
        // A tab bar that is too narrow scrolls, which leaves some tabs outside its own rectangle;
        // that is what this looks for. Tabs hidden for the user type are skipped.
        for (int i = 0; i < cubuk->count(); ++i)
            if (cubuk->isTabVisible(i))
                QVERIFY2(cubuk->rect().contains(cubuk->tabRect(i)), qPrintable(cubuk->tabText(i)));
        {
            // The basket page without its load: no server here.
            const QSignalBlocker sessiz(rvz::test::Sekmeler(f));
            // With the tab widget's signals blocked the page still turns, but slots connected to
            // its change of tab don't run.
            rvz::test::Sekmeler(f)->setCurrentIndex(TForm1::ssepet);
        }
        // The page has just been turned to, so its layout may need a round of the event loop
        // before the buttons have their places.
        for (const char* ad : {"excelkaydet", "gonder", "hepsinisec", "secimlerikaldir"})
            QTRY_VERIFY2(ekranda(f.findChild<QWidget*>(QLatin1String(ad))), ad);
    }

    void cikisSorusu_data() {
        QTest::addColumn<int>("cevap");
        QTest::addColumn<QList<int>>("bitis");
        // "Evet" must record one exit with code 0; "Hayır" must leave the list empty.
        QTest::newRow("Evet") << int(mbEvet) << QList<int>{0};
        QTest::newRow("Hayır") << int(mbHayir) << QList<int>{};
    }
    void cikisSorusu() {
        QFETCH(int, cevap);
        QFETCH(QList<int>, bitis);
        const QString soru = QStringLiteral("Programdan Çıkmak İstiyor musunuz ?");
        BetikliMesajlar mesajlar;
        mesajlar.Yanitla(soru, static_cast<MesajTusu>(cevap));
        TForm1 f;
        f.show();
        // A tab other than the first is chosen, so a window that fell back to its start page would
        // be noticed at the end.
        rvz::test::Sekmeler(f)->setCurrentIndex(TForm1::sccariekstre);
        f.close();
        QCOMPARE(mesajlar.Metinler(), QStringList{soru});
        const auto& istek = mesajlar.Mesajlar().front();
        QCOMPARE(istek.tur, int(mtSoru));
        QCOMPARE(istek.tuslar, kEvetHayirTuslari);
        QCOMPARE(istek.ilkTus, int(mbEvet));
        QCOMPARE(bitisler_, bitis);
        // Either way the window itself is left as it was; only the process ends.
        QVERIFY(f.isVisible());
        QCOMPARE(rvz::test::Sekmeler(f)->currentIndex(), int(TForm1::sccariekstre));
    }
};

RVZ_TEST_ANA(AnaPencereTesti)
#include "ana_pencere_testi.moc"
