// The notices road against the real server with the demo data: the start-up badges and banners,
// the opening advertisement and where it leads, the announcements tab, and a mail that reaches the
// server's outbox. The notices' own windows alone are tested on a scripted server
// (bildirim_formlari_testi).
#include "acilis_isleri.h"
#include "acilisreklamu.h"
#include "ana_pencere_ortami.h"
#include "baglanti_ac.h"
#include "balonlar.h"
#include "bekleme_gostergesi.h"
#include "betikli_mesajlar.h"
#include "duyurular.h"
#include "kapali_port.h"
#include "kayanresim.h"
#include "kayanyazi.h"
#include "mailformu.h"
#include "modal.h"
#include "proxim.h"
#include "stoklistesi.h"
#include "test_ana.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace rvz;
using app::TForm1;

namespace {

// Drives one main window, which ortam provides together with a running server, through clicks and
// key presses and checks what it shows. The window is shared, so a test inherits the state of the
// one before: the start-up without a server compares with the captions and banners it finds, and
// the click tests reset tab and search box first. Work runs through the event loop, so a test
// starts it, waits with Bekle for a busy flag to fall and then compares. Modal windows are handled
// by a step given to ModaldeYap beforehand. A wait lasts at most 20000 ms.
constexpr int kBekleme = 20000;

// Keeps the event loop turning and returns as soon as kosul holds, or false after the limit.
// Callers must check the result, since running out of time fails nothing by itself.
bool Bekle(const std::function<bool()>& kosul) {
    return QTest::qWaitFor(kosul, kBekleme);
}

// Answers every message with "Tamam": for the attempts of a refused connection.
bool Hepsi(const app::MesajIstegi&) {
    return true;
}

} // namespace

class BildirimPencereTesti : public QObject {
    Q_OBJECT
    test::AnaPencereOrtami ortam;
    std::unique_ptr<test::KapaliPort> kapali;
    app::BaglantiAcmaParcalari oncekiParcalar;

    TForm1& Form() { return ortam.Form(); }
    QString SekmeYazisi(int i) { return test::Sekmeler(Form())->tabText(i); }
    // An enabled search box is taken as the sign that no search runs; if none is under way this
    // returns at once.
    bool AramaBitti() {
        return Bekle([this] { return test::AramaKutusu(Form())->isEnabled(); });
    }
    // A failed QVERIFY leaves just this helper: the calling test is marked failed but goes on.
    void AnaSekmeyeDon() {
        test::Sekmeler(Form())->setCurrentIndex(TForm1::sstoklistesi);
        QVERIFY(AramaBitti());
    }
    // On failure the error text is returned in place of the outbox, so the caller's search for the
    // mail fails and prints the reason.
    QString Giden() {
        QString cikti;
        if (!ortam.Sunucu().Yonet({"outbox"}, &cikti))
            return ortam.Sunucu().Hata();
        return cikti;
    }

private slots:
    void initTestCase() {
        QVERIFY2(ortam.Baslat(), qPrintable(ortam.Hata()));
        kapali = std::make_unique<test::KapaliPort>();
        // The attempts on a refused port follow one another without their pauses.
        oncekiParcalar = app::BaglantiAcmaParcalariAta({[](std::chrono::milliseconds) {}, {}});
    }
    void cleanupTestCase() { app::BaglantiAcmaParcalariAta(oncekiParcalar); }
    // Runs after each test, failed ones included, so a modal window left open can't get in the way
    // of the next.
    void cleanup() { test::ModallariKapat(); }

    void acilisIsleri() {
        auto* okuyucu = ortam.Istemci().BalonGetir(ortam.Oturum());
        QVERIFY(okuyucu->Next());
        const auto beklenen = notices::BalonBasliklari(*okuyucu);
        QCOMPARE(ortam.Istemci().AcilisReklamAdet(), 3);

        QString konum, baslik;
        // Handed over before the start-up begins, as the modal window opens in the course of it.
        // The step fills konum and baslik for the checks below and then presses Escape to close
        // the window.
        test::ModaldeYap([&](QWidget* p) {
            auto* reklam = qobject_cast<notices::Tacilisreklam*>(p);
            QVERIFY(reklam);
            QVERIFY(Bekle([reklam] { return !reklam->Yukleniyor(); }));
            konum = reklam->Konum()->text();
            baslik = reklam->Baslik()->text();
            QTest::keyClick(reklam, Qt::Key_Escape);
        });
        Form().AcilisIsleriniBaslat();
        // konum is filled only after the advertisement has loaded, so waiting for both conditions
        // proves that the window opened. If a check inside the step fails, the step returns early,
        // konum stays empty and this wait runs out.
        QVERIFY(Bekle([&] { return !Form().AcilisIsleriSuruyor() && !konum.isEmpty(); }));

        QCOMPARE(konum, QStringLiteral("1 / 3"));
        QCOMPARE(baslik, QStringLiteral("Yaz bakım kampanyası"));
        QCOMPARE(Form().acilisadet, 3);
        // The opening advertisement closed with Cancel: no tab changed.
        QCOMPARE(test::Sekmeler(Form())->currentIndex(), int(TForm1::sstoklistesi));
        // The order must match that of BalonBasliklari's captions: basket, new stock, campaign,
        // announcements, balances. Otherwise a tab would be compared with another tab's badge.
        const int sekmeler[] = {TForm1::ssepet, TForm1::syeniler, TForm1::skampanyali,
                                TForm1::sTabSheetduyuru, TForm1::sTabbakiyeler};
        for (int i = 0; i < notices::kBalonSayisi; ++i)
            QCOMPARE(SekmeYazisi(sekmeler[i]), beklenen[static_cast<std::size_t>(i)]);

        // The demo's banners: an animated header, a 56-pixel strip, a 34-pixel bottom picture.
        QVERIFY(test::Parca<QLabel>(Form(), "baslikbanner")->movie());
        QVERIFY(test::Parca<QLabel>(Form(), "baslikbanner")->movie()->frameCount() > 1);
        QCOMPARE(test::Parca<QLabel>(Form(), "baslikbanner")->maximumHeight(), 100);
        QCOMPARE(test::Parca<QLabel>(Form(), "ustbanner")->maximumHeight(), 56);
        QVERIFY(test::Parca<QLabel>(Form(), "ustbanner")->movie());
        QCOMPARE(test::Parca<QWidget>(Form(), "duyurucubugu")->maximumHeight(), 34 + 40);
        QVERIFY(test::Parca<TKayanResim>(Form(), "altbanner")->isVisible() &&
                test::Parca<TKayanResim>(Form(), "altbanner")->Calisiyor());
        QVERIFY(!test::Parca<TKayanYazi>(Form(), "kayanyazi")->Bos());
        test::ResimKaydet(&Form(), QStringLiteral("bildirim_ana_pencere.png"));
    }

    void acilisIsleriSunucusuz() {
        // The loaders go out together: the refused connection is told once, after its attempts;
        // the window keeps its captions and banners, and no advertisement opens.
        QStringList basliklar;
        for (int i = 0; i < test::Sekmeler(Form())->count(); ++i)
            basliklar << SekmeYazisi(i);
        const int ustYukseklik = test::Parca<QLabel>(Form(), "ustbanner")->maximumHeight();
        auto& ayarlar = Form().Oturum().Baglanti().Parametreler();
        const auto port = ayarlar.port;
        ayarlar.port = kapali->Port();
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(Hepsi, app::mbTamam);
        Form().AcilisIsleriniBaslat();
        // The result is kept and the port put back before it is checked: a QVERIFY failing right
        // here would leave the tests after this one on the refused port.
        const bool bitti = Bekle([&] { return !Form().AcilisIsleriSuruyor(); });
        ayarlar.port = port;
        QVERIFY(bitti);
        // The first start-up had set this to 3, so 0 shows that a failed one doesn't keep the old
        // count.
        QCOMPARE(Form().acilisadet, 0);
        QCOMPARE(mesajlar.Metinler().count(app::kBaglantiKurulamiyor), 1);
        // One message per attempt plus the final one: with three attempts this would be four.
        // Loaders that each went through the attempts by themselves would multiply it.
        QCOMPARE(mesajlar.Mesajlar().size(), std::size_t(app::kBaglantiDenemeSayisi + 1));
        for (int i = 0; i < test::Sekmeler(Form())->count(); ++i)
            QCOMPARE(SekmeYazisi(i), basliklar[i]);
        QCOMPARE(test::Parca<QLabel>(Form(), "ustbanner")->maximumHeight(), ustYukseklik);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void adimKurallari_data() {
        // per step: '-' ends well, 'H' with an error, 'S' with an error at once, before it returns
        QTest::addColumn<QString>("hatalar");
        QTest::addColumn<QString>("gorunen");    // the steps whose completion showed something
        QTest::addColumn<QString>("bildirilen"); // the error reported after the end
        QTest::newRow("hatasız") << "---"
                                 << "012"
                                 << "";
        // Step 1 adds its digit before it reports the error, so its own digit is there and only 2
        // is missing.
        QTest::newRow("ortadakinde hata") << "-H-"
                                          << "01"
                                          << "adım 1";
        QTest::newRow("ilkinde ve sonuncuda hata") << "H-H"
                                                   << "0"
                                                   << "adım 0";
        // The error arrives while AdimlariBirlikte is still calling the steps, so not even one
        // digit may appear.
        QTest::newRow("ilkinde hemen hata") << "S--"
                                            << ""
                                            << "adım 0";
    }
    // The start-up's steps go out together but keep their rules: completions in the steps' order,
    // a step's error keeps the steps after it from showing anything, the end runs once all the
    // same, and only the first error is reported, after it.
    void adimKurallari() {
        QFETCH(QString, hatalar);
        QFETCH(QString, gorunen);
        QFETCH(QString, bildirilen);
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(Hepsi, app::mbTamam);
        QObject pencere;
        QString goren;
        // -1 means the end hasn't run. The end stores how many messages had been given by then,
        // and 0 proves that the error is told after it.
        int sonundaMesaj = -1;
        std::vector<notices::AcilisAdimi> adimlar;
        for (int i = 0; i < hatalar.size(); ++i)
            adimlar.push_back([&goren, i, tur = hatalar[i]](QObject* sahip, notices::AdimBitti bitti) {
                if (tur == QLatin1Char('S')) {
                    bitti(std::make_exception_ptr(UzakHata("adım " + std::to_string(i))));
                    return;
                }
                // The timer has sahip as its context, so once sahip is destroyed a pending step
                // doesn't fire and adds no digit.
                QTimer::singleShot(0, sahip, [&goren, i, hata = tur == QLatin1Char('H'), bitti] {
                    goren += QString::number(i);
                    bitti(hata ? std::make_exception_ptr(UzakHata("adım " + std::to_string(i))) : nullptr);
                });
            });
        notices::AdimlariBirlikte(&pencere, std::move(adimlar),
                                  [&] { sonundaMesaj = static_cast<int>(mesajlar.Mesajlar().size()); });
        // The end comes before the error's message, so reaching it isn't enough for the text
        // check; the short wait that follows gives the message time to arrive.
        QVERIFY(Bekle([&] { return sonundaMesaj >= 0; }));
        QTest::qWait(20); // whatever would still come
        QCOMPARE(goren, gorunen);
        QCOMPARE(sonundaMesaj, 0);
        QCOMPARE(mesajlar.Metinler(), bildirilen.isEmpty() ? QStringList{} : QStringList{bildirilen});
    }

    // A click on the picture: the main window goes where the advertisement leads.
    void reklamTiklama_data() {
        QTest::addColumn<int>("ileri");
        QTest::addColumn<int>("sekme");
        QTest::addColumn<QString>("arama");
        QTest::newRow("#KAMPANYA#") << 0 << int(TForm1::skampanyali) << "";
        QTest::newRow("#YENİ#") << 1 << int(TForm1::syeniler) << "";
        QTest::newRow("parça araması") << 2 << int(TForm1::sstoklistesi) << "AMORTİSÖR";
    }
    void reklamTiklama() {
        QFETCH(int, ileri);
        QFETCH(int, sekme);
        QFETCH(QString, arama);
        AnaSekmeyeDon();
        test::AramaKutusu(Form())->clear();
        // Starts on a tab that no row expects, so that the search row, which ends on the stock
        // list, also has to change tab.
        test::Sekmeler(Form())->setCurrentIndex(TForm1::sonceki);
        test::ModaldeYap([&](QWidget* p) {
            auto* reklam = static_cast<notices::Tacilisreklam*>(p);
            QVERIFY(Bekle([reklam] { return !reklam->Yukleniyor(); }));
            // Each press loads another advertisement, and the click below must meet the loaded
            // one.
            for (int i = 0; i < ileri; ++i) {
                QTest::keyClick(reklam, Qt::Key_Right);
                QVERIFY(Bekle([reklam] { return !reklam->Yukleniyor(); }));
            }
            QCOMPARE(reklam->Resim()->cursor().shape(), Qt::PointingHandCursor);
            QTest::mouseClick(reklam->Resim(), Qt::LeftButton);
        });
        // The start-up without a server left the count at 0; 3 is what the demo server reports.
        Form().acilisadet = 3;
        Form().AcilisReklamGoster();
        QVERIFY(AramaBitti());
        QCOMPARE(test::Sekmeler(Form())->currentIndex(), sekme);
        if (!arama.isEmpty()) {
            QCOMPARE(test::AramaKutusu(Form())->text(), arama);
            QVERIFY(SekmeYazisi(TForm1::sstoklistesi).endsWith(QStringLiteral("=Stok Listesi")));
        }
    }

    void duyuruSekmesi() {
        const QString baslik = SekmeYazisi(TForm1::sTabSheetduyuru);
        test::Sekmeler(Form())->setCurrentIndex(TForm1::sTabSheetduyuru);
        auto* duyurular = test::Parca<notices::TDuyurular>(Form());
        // No event is processed between the tab change and this check, so the load must have begun
        // within the tab change itself.
        QVERIFY(duyurular->Yukleniyor());
        QVERIFY(test::Parca<app::BeklemeGostergesi>(Form(), "gifduyuru")->isVisible());
        QVERIFY(Bekle([duyurular] { return !duyurular->Yukleniyor(); }));
        QVERIFY(!test::Parca<app::BeklemeGostergesi>(Form(), "gifduyuru")->isVisible());
        auto* izgara = duyurular->Izgara();
        QVERIFY(izgara->isEnabled());
        QCOMPARE(izgara->rowCount(), 4);
        QCOMPARE(izgara->rowHeight(0), 405);
        QCOMPARE(izgara->columnWidth(notices::TDuyurular::sResim), 605);
        QVERIFY(izgara->isColumnHidden(notices::TDuyurular::sBaslik));
        QVERIFY(izgara->isColumnHidden(notices::TDuyurular::sArama));
        QCOMPARE(izgara->verticalScrollMode(), QAbstractItemView::ScrollPerPixel);
        for (int i = 0; i < 4; ++i)
            QVERIFY(!izgara->item(i, 0)->data(Qt::DecorationRole).value<QImage>().isNull());
        QCOMPARE(izgara->item(2, notices::TDuyurular::sArama)->text(), QStringLiteral("YAĞ FİLTRESİ"));
        // The badge is the start-up count's: loading the tab does not write it.
        QCOMPARE(SekmeYazisi(TForm1::sTabSheetduyuru), baslik);
        test::ResimKaydet(&Form(), QStringLiteral("bildirim_duyurular.png"));
        // Shown again: loaded again, the same rows.
        AnaSekmeyeDon();
        test::Sekmeler(Form())->setCurrentIndex(TForm1::sTabSheetduyuru);
        QVERIFY(Bekle([duyurular] { return !duyurular->Yukleniyor(); }));
        // A reload that appended its rows instead of replacing the old ones would give 8 here.
        QCOMPARE(izgara->rowCount(), 4);
    }

    void duyuruCiftTiklama_data() {
        QTest::addColumn<int>("satir");
        QTest::addColumn<int>("sekme");
        QTest::addColumn<QString>("arama");
        QTest::newRow("#KAMPANYA#") << 0 << int(TForm1::skampanyali) << "";
        QTest::newRow("#YENİ#") << 1 << int(TForm1::syeniler) << "";
        QTest::newRow("parça araması") << 2 << int(TForm1::sstoklistesi) << "YAĞ FİLTRESİ";
        // An announcement without an action leaves both the tab and the empty search box as they
        // were.
        QTest::newRow("eylemsiz") << 3 << int(TForm1::sTabSheetduyuru) << "";
    }
    void duyuruCiftTiklama() {
        QFETCH(int, satir);
        QFETCH(int, sekme);
        QFETCH(QString, arama);
        AnaSekmeyeDon();
        test::AramaKutusu(Form())->clear();
        test::Sekmeler(Form())->setCurrentIndex(TForm1::sTabSheetduyuru);
        auto* duyurular = test::Parca<notices::TDuyurular>(Form());
        QVERIFY(Bekle([duyurular] { return !duyurular->Yukleniyor(); }));
        auto* izgara = duyurular->Izgara();
        auto* oge = izgara->item(satir, 0);
        // The rows are 405 pixels high, so a later row can lie outside the view. Scrolling comes
        // before visualItemRect, whose result depends on the scroll position.
        izgara->scrollToItem(oge);
        const QPoint nokta = izgara->visualItemRect(oge).center();
        QTest::mouseClick(izgara->viewport(), Qt::LeftButton, {}, nokta);
        // Qt's item views accept a double click only on the item that was pressed just before,
        // hence the plain click first.
        QTest::mouseDClick(izgara->viewport(), Qt::LeftButton, {}, nokta);
        QVERIFY(AramaBitti());
        QCOMPARE(test::Sekmeler(Form())->currentIndex(), sekme);
        QCOMPARE(test::AramaKutusu(Form())->text(), arama);
    }

    // A mail the user is told of is in the server's outbox, without the dealer's login password.
    void mailSunucudaBekler() {
        auto form = notices::Tmailform::Ac(&Form(), Form().Oturum());
        form->baslik->setText(QStringLiteral("Fatura sorusu Çığ"));
        form->konu->setPlainText(QStringLiteral("Merhaba\nfaturamız gelmedi"));
        // The answer is set up before the click. The success notice is the sole message expected,
        // so an error message would fail the comparison below.
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(notices::kMailGonderildi, app::mbTamam);
        form->Gonder()->click();
        QVERIFY(Bekle([&] { return !form->Gonderiyor(); }));
        QCOMPARE(mesajlar.Metinler(), QStringList{notices::kMailGonderildi});
        const QString giden = Giden();
        QVERIFY2(giden.contains(QStringLiteral("Fatura sorusu Çığ")), qPrintable(giden));
        // The text is expected with its line break, not in the comma-separated form that
        // MailGovdesi gives.
        QVERIFY2(giden.contains(QStringLiteral("Merhaba\nfaturamız gelmedi")), qPrintable(giden));
        // The demo dealer's password.
        QVERIFY2(!giden.contains(QStringLiteral("1000")), qPrintable(giden));
    }
};

RVZ_TEST_ANA(BildirimPencereTesti)
#include "bildirim_pencere_testi.moc"
