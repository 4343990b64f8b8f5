// MesajVer's real dialog and the scripted responder tests use in its place.
#include "betikli_mesajlar.h"
#include "mesaj.h"
#include "modal.h"
#include "test_ana.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

using namespace rvz::app;
using rvz::test::BetikliMesajlar;

namespace {

// What the test saw of the dialog while it was open.
struct Gorulen {
    // Title of the box as the user sees it.
    QString baslik;
    // Button texts in the order QMessageBox returns them, which follows the platform's layout.
    // They are sorted before the comparison.
    QStringList etiketler;
    // Text of the button that has the keyboard focus. Stays empty when the focus is on something
    // else, so the check fails then.
    QString odakli;
    // In points. Stays 0 if no message box was met, so the comparison with 15 fails.
    int yaziBoyu = 0;
    QPoint merkez;
};

} // namespace

// MesajVer blocks until its box is answered, so whatever answers it has to be set up before the
// call. Objects the answering code captures by reference must live until the call returns.
class MesajTesti : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each data row, also after one that failed midway.
    void cleanup() { rvz::test::ModallariKapat(); }

    // Each row gives the call's arguments, the button to press, and the expected title, buttons,
    // focus and return value. The expected button texts are in code point order, the order sort()
    // produces.
    void gercekPencere_data() {
        QTest::addColumn<int>("tur");
        QTest::addColumn<int>("tuslar");
        QTest::addColumn<int>("ilkTus");
        QTest::addColumn<QString>("basilan"); // empty: Escape
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QStringList>("etiketler");
        QTest::addColumn<QString>("odakli");
        QTest::addColumn<int>("sonuc");
        const QStringList evetHayir{"Evet", "Hayır"};
        QTest::newRow("soru, ilk Hayır, Hayır") << int(mtSoru) << kEvetHayirTuslari << int(mbHayir) << "Hayır"
                                                << "Soru" << evetHayir << "Hayır" << 7;
        QTest::newRow("soru, ilk Evet, Evet") << int(mtSoru) << kEvetHayirTuslari << int(mbEvet) << "Evet"
                                              << "Soru" << evetHayir << "Evet" << 6;
        // Escape doesn't press the focused button: the focus is on Evet, yet the result is 7, the
        // same as for Hayır.
        QTest::newRow("soru, Escape Hayır sayılır") << int(mtSoru) << kEvetHayirTuslari << int(mbEvet) << ""
                                                    << "Soru" << evetHayir << "Evet" << 7;
        QTest::newRow("hata, Tamam") << int(mtHata) << kTamamTusu << int(mbTamam) << "Tamam"
                                     << "Hata" << QStringList{"Tamam"} << "Tamam" << 1;
        // With Tamam as the sole button, Escape gives 1, just as pressing it does.
        QTest::newRow("uyarı, Escape Tamam sayılır") << int(mtUyari) << kTamamTusu << int(mbTamam) << ""
                                                     << "Uyarı" << QStringList{"Tamam"} << "Tamam" << 1;
        // The button set is a bit mask, so a ready-made set and single buttons combine with |.
        QTest::newRow("bilgi, Vazgeç")
            << int(mtBilgi) << (kTamamTusu | TusBiti(mbVazgec)) << int(mbTamam) << "Vazgeç"
            << "Bilgi" << QStringList{"Tamam", "Vazgeç"} << "Tamam" << 2;
        // This type has no title of its own and shows the application's display name. "İptal"
        // comes last in the list because İ sorts after T by code point.
        QTest::newRow("düz, uygulama başlığı")
            << int(mtDuz) << (TusBiti(mbIptal) | TusBiti(mbTekrar) | TusBiti(mbAtla)) << int(mbTekrar)
            << "Atla"
            << "Parlavik Otomotiv B2B" << QStringList{"Atla", "Tekrar", "İptal"} << "Tekrar" << 5;
        QTest::newRow("tümüne evet, yardım")
            << int(mtSoru) << (TusBiti(mbTumuneEvet) | TusBiti(mbTumuneHayir) | TusBiti(mbYardim))
            << int(mbTumuneHayir) << "Tümüne Evet"
            << "Soru" << QStringList{"Tümüne Evet", "Tümüne Hayır", "Yardım"} << "Tümüne Hayır" << 14;
    }
    void gercekPencere() {
        QFETCH(int, tur);
        QFETCH(int, tuslar);
        QFETCH(int, ilkTus);
        QFETCH(QString, basilan);
        QFETCH(int, sonuc);
        // Must be set before MesajVer runs: the row for the plain type expects this name as its
        // title.
        QGuiApplication::setApplicationDisplayName("Parlavik Otomotiv B2B");
        QWidget ana;
        ana.setGeometry(100, 80, 900, 700);
        ana.show();
        AnaPencereAta(&ana);

        Gorulen gorulen;
        // Runs once the box is open, from inside MesajVer's own event loop. The checks wait until
        // the call is over; here values are just collected.
        rvz::test::ModaldeYap([&](QWidget* pencere) {
            auto* kutu = qobject_cast<QMessageBox*>(pencere);
            // Another kind of modal window is closed, so that the test can go on and fail on the
            // empty values.
            if (!kutu) {
                pencere->close();
                return;
            }
            gorulen.baslik = kutu->windowTitle();
            for (auto* dugme : kutu->buttons())
                gorulen.etiketler << dugme->text();
            if (auto* odak = qobject_cast<QAbstractButton*>(kutu->focusWidget()))
                gorulen.odakli = odak->text();
            // The name Qt itself gives to the text label inside a QMessageBox.
            gorulen.yaziBoyu = kutu->findChild<QLabel*>("qt_msgbox_label")->font().pointSize();
            gorulen.merkez = kutu->frameGeometry().center();
            if (basilan.isEmpty()) {
                QTest::keyClick(kutu, Qt::Key_Escape);
                return;
            }
            for (auto* dugme : kutu->buttons())
                if (dugme->text() == basilan)
                    dugme->click();
        });
        const int alinan = MesajVer("Programdan Çıkmak İstiyor musunuz ?", tur, tuslar, ilkTus);
        // The main window is a local. Its address is withdrawn before the checks, because a
        // failing check returns at once and destroys the widget.
        AnaPencereAta(nullptr);

        QTEST(gorulen.baslik, "baslik");
        // Removes the platform's button order from the comparison.
        gorulen.etiketler.sort();
        QTEST(gorulen.etiketler, "etiketler");
        QTEST(gorulen.odakli, "odakli");
        QCOMPARE(gorulen.yaziBoyu, 15);
        // Two pixels of slack absorb the halving of odd widths and heights.
        QVERIFY2((gorulen.merkez - ana.frameGeometry().center()).manhattanLength() <= 2,
                 "ana pencereye ortalı değil");
        QCOMPARE(alinan, sonuc);
    }

    // Where the box stands while the main window is still hidden (the login): over the dialog the
    // user works in; in the screen's middle when no window is shown; never in the screen's corner.
    void gizliAnaPencereyeOrtalanmaz_data() {
        QTest::addColumn<bool>("diyalogAcik");
        QTest::newRow("giriş diyaloğu açık") << true;
        QTest::newRow("hiçbir pencere açık değil") << false;
    }
    void gizliAnaPencereyeOrtalanmaz() {
        QFETCH(bool, diyalogAcik);
        QWidget ana; // built but not shown
        ana.setGeometry(0, 0, 900, 700);
        AnaPencereAta(&ana);
        QDialog giris;
        // Placed so that its centre is far from that of the hidden window: frames aside, (333,
        // 294) against (449, 349). A box centred on the wrong one can't pass the two-pixel check.
        giris.setGeometry(150, 20, 368, 550);

        QPoint merkez;
        QElapsedTimer gecen;
        gecen.start();
        QTimer bakici;
        // Polls for the box from inside the nested event loops. In the first row the active modal
        // is at first the login dialog, which the cast turns into null, so the timer keeps
        // waiting.
        connect(&bakici, &QTimer::timeout, this, [&] {
            auto* kutu = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!kutu && gecen.elapsed() < 10000)
                return;
            // Stopped before the click, so that later ticks don't act again. After ten seconds
            // without a box merkez stays at (0, 0).
            bakici.stop();
            if (kutu) {
                merkez = kutu->frameGeometry().center();
                kutu->buttons().constFirst()->click();
            }
        });
        auto uyar = [] {
            MesajVer("Kullanıcı Adı ve Şifre Hatalı Lütfen Tekrar Deneyiniz !", mtUyari, kTamamTusu, mbTamam);
        };
        bakici.start(5);
        if (diyalogAcik) {
            // The zero timer fires inside exec(), when the dialog is already on screen. accept()
            // then ends exec() after the box has been answered.
            QTimer::singleShot(0, &giris, [&] {
                uyar();
                giris.accept();
            });
            giris.exec();
        } else {
            uyar();
        }
        AnaPencereAta(nullptr);

        // A closed dialog keeps its geometry, so its centre can still be read here.
        const QPoint beklenen = diyalogAcik ? giris.frameGeometry().center()
                                            : QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY2((merkez - beklenen).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("kutunun ortası %1,%2; beklenen %3,%4")
                                .arg(merkez.x())
                                .arg(merkez.y())
                                .arg(beklenen.x())
                                .arg(beklenen.y())));
    }

    void betikSiraylaKaydeder() {
        BetikliMesajlar mesajlar;
        mesajlar.Yanitla("Programdan Çıkmak İstiyor musunuz ?", mbHayir)
            .Yanitla([](const MesajIstegi& m) { return m.metin.startsWith("Bağlantı"); }, mbTamam);
        // The scripted Hayır decides the result, 7, although the call names Evet as the first
        // button.
        QCOMPARE(MesajVer("Programdan Çıkmak İstiyor musunuz ?", mtSoru, kEvetHayirTuslari, mbEvet), 7);
        QCOMPARE(MesajVer("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!", mtHata, kTamamTusu, mbTamam), 1);
        QCOMPARE(mesajlar.Metinler(), (QStringList{"Programdan Çıkmak İstiyor musunuz ?",
                                                   "Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"}));
        QCOMPARE(mesajlar.Mesajlar().front().tur, int(mtSoru));
    }

    // Two ways to be refused: a text no answer was given for, and a known text whose scripted Evet
    // is not among the buttons the call offers.
    void betikBeklenmeyeniReddeder_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("tuslar");
        QTest::newRow("beklenmeyen metin") << "Siparişiniz Gönderildi !" << kTamamTusu;
        QTest::newRow("pencerede olmayan tuş") << "Programdan Çıkmak İstiyor musunuz ?" << kTamamTusu;
    }
    void betikBeklenmeyeniReddeder() {
        QFETCH(QString, metin);
        QFETCH(int, tuslar);
        BetikliMesajlar mesajlar;
        mesajlar.Yanitla("Programdan Çıkmak İstiyor musunuz ?", mbEvet);
        // MesajVer is evaluated before the comparison, so the failure raised by the responder uses
        // up this expectation. The comparison itself must then pass.
        QEXPECT_FAIL("", "the responder fails the test on purpose", Continue);
        QCOMPARE(MesajVer(metin, mtBilgi, tuslar, mbTamam), int(mrYok));
        // A refused message is still recorded.
        QCOMPARE(mesajlar.Metinler(), QStringList{metin});
    }
};

RVZ_TEST_ANA(MesajTesti)
#include "mesaj_testi.moc"
