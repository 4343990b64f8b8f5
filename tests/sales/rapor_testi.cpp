// The representative's reports against the real demo server: the PDF reports of the customer
// selection's popup (what each sends, the file it saves and opens), the dealer's backorders
// from there, and the reports window.
#include "adres_acici.h"
#include "bakiyesiparisleru.h"
#include "betikli_mesajlar.h"
#include "cari_secimi.h"
#include "grupluizgara.h"
#include "grupmodeli.h"
#include "izgara.h"
#include "klasorler.h"
#include "modal.h"
#include "rapor_al.h"
#include "raporformu.h"
#include "satici_ortami.h"
#include "sayibicimi.h"
#include "seccariu.h"
#include "test_ana.h"
#include "veriseti.h"
#include "yuvarla.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>

#include <memory>
#include <set>

using namespace rvz;
using namespace rvz::sales;
using rvz::test::SaticiOrtami;

namespace {

// Upper limit in milliseconds for one wait on the server; the QTRY macros go on as soon as their
// condition holds.
constexpr int kBekleme = 15000;

} // namespace

// All tests share one demo server and one temporary home, both set up in initTestCase, so a PDF
// saved by one test is still there for the next. Tests that depend on an existing or missing file
// create it themselves or look first.
class RaporTesti : public QObject {
    Q_OBJECT
    SaticiOrtami ortam;
    QTemporaryDir ev;
    // Paths handed to the address opener in place of a real viewer. It is emptied before each test
    // function and each data row.
    QStringList acilanlar;

    // The customer selection of the representative with all his dealers listed, the first focused.
    struct Secim {
        // The session must hold the user's record before the window is built on it. CariListele
        // only starts the loading, so callers wait until BekleyenCagri is 0 before they use
        // Carino.
        explicit Secim(SaticiOrtami& o) : oturum(o.Parametreler(test::kTemsilci)) {
            bilgi.Kopyala(o.Oturum(test::kTemsilci));
            pencere = std::make_unique<Tseccari>(oturum);
            pencere->show();
            pencere->CariListele();
        }
        // Declaration order matters: bilgi refers into oturum, and pencere, declared last, is
        // destroyed before the session it works on.
        app::TOturum oturum;
        TSonucBilgisi& bilgi = oturum.Bilgi();
        std::unique_ptr<Tseccari> pencere;
        // Reads the dealer number from the focused row. A value that is no number gives 0, which
        // is why the PDF test insists on a number above 0.
        int Carino() {
            auto& v = pencere->CARILER();
            return v.Deger(pencere->Izgara()->OdakSatir(), v.AlanNo("CARINO")).toInt();
        }
    };

    // Saved next to the test program, to look at.
    static void Resim(QWidget& pencere, const QString& ad) {
        pencere.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(ad));
    }

private slots:
    void initTestCase() {
        QVERIFY(ev.isValid());
        // Set before anything asks for the documents folder, so that reports land in the temporary
        // directory and not in the home of whoever runs the tests. The check that follows stops
        // the run if the folder lies elsewhere.
        qputenv("HOME", QFile::encodeName(ev.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(ev.path()));
        QVERIFY(app::BelgelerKlasoruAl().startsWith(ev.path()));
        QVERIFY2(ortam.Baslat(), qPrintable(ortam.Hata()));
        // The documents folder does not exist yet: the first report makes it.
        QVERIFY(!QDir(app::BelgelerKlasoruAl()).exists());
        BakiyeAciciAta(&sepet::CariBakiyeleriniGoster); // as the shell wires it
        // Records the file and reports success without starting a viewer. The function keeps a
        // pointer to this object, so cleanupTestCase takes it out again.
        app::AdresAciciAta([this](const QUrl& adres) {
            acilanlar << adres.toLocalFile();
            return true;
        });
    }
    void cleanupTestCase() { app::AdresAciciAta({}); }
    void init() { acilanlar.clear(); }
    // Runs after a failed test too, so a dialog left open does not get in the way of the next one.
    void cleanup() { test::ModallariKapat(); }

    void rapor_istekleri_data() {
        QTest::addColumn<int>("cins");
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("raporno");
        QTest::addColumn<int>("carino");
        QTest::addColumn<QString>("satici");
        QTest::addColumn<bool>("ikinciTarih");
        QTest::addColumn<QString>("dosya");
        const int ozet = static_cast<int>(RaporCinsi::CariOzeti),
                  tablo = static_cast<int>(RaporCinsi::AlisSatisTablosu),
                  toplu = static_cast<int>(RaporCinsi::TopluAlacakVadeleri);
        // The file number is the report number plus the dealer: 6 + 1234 gives rapor1240.pdf, 7 +
        // 1234 gives rapor1241.pdf, and a collective report with dealer 0 stays at 6. The first
        // two rows expect the row's salesman whatever the user type; only the collective report
        // depends on it, with the user's own name for type 1 and "." for type 2.
        QTest::newRow("cari özeti") << ozet << 1 << 6 << 1234 << "SATIR SATICISI" << false << "rapor1240.pdf";
        QTest::newRow("alış satış, satırın carisi")
            << tablo << 2 << 7 << 1234 << "SATIR SATICISI" << true << "rapor1241.pdf";
        QTest::newRow("toplu, temsilci kendi adı")
            << toplu << 1 << 6 << 0 << "TEMSİLCİ" << false << "rapor6.pdf";
        QTest::newRow("toplu, müdür herkes") << toplu << 2 << 6 << 0 << "." << false << "rapor6.pdf";
    }
    void rapor_istekleri() {
        QFETCH(int, cins);
        QFETCH(int, tip);
        QFETCH(int, raporno);
        QFETCH(int, carino);
        QFETCH(QString, satici);
        QFETCH(bool, ikinciTarih);
        QFETCH(QString, dosya);
        TSonucBilgisi bilgi;
        bilgi.MusteriTipi = tip;
        bilgi.ADI = "TEMSİLCİ";
        bilgi.CARINO = 99; // the session's dealer is never the report's
        const QDate t1(2025, 3, 1), t2(2025, 4, 30);
        const auto r = RaporIstegiYap(static_cast<RaporCinsi>(cins), 1234, QStringLiteral("SATIR SATICISI"),
                                      bilgi, t1, t2);
        QCOMPARE(r.raporno, raporno);
        QCOMPARE(r.carino, carino);
        QCOMPARE(r.saticiadi, satici);
        QCOMPARE(r.tarih1, t1);
        // A report with a single date sends it twice, so the second date given here must not get
        // through.
        QCOMPARE(r.tarih2, ikinciTarih ? t2 : t1);
        QCOMPARE(IkiTarihli(static_cast<RaporCinsi>(cins)), ikinciTarih);
        QCOMPARE(QFileInfo(RaporDosyasi(r.raporno, r.carino)).fileName(), dosya);
        // OLE dates count days from 30 December 1899; a date without a time is a whole number.
        QCOMPARE(OleTarihi(QDate(2025, 1, 1)), 45658.0);
    }

    // Each popup report asks for its dates, saves the server's PDF under its name and opens it.
    // Two reports whose numbers add up alike (6 for dealer 900002, 7 for dealer 900001) never take
    // each other's file: the later one is numbered; asking for a report again takes its own name.
    void ayni_adli_raporlar() {
        struct Istek {
            int raporno, carino;
            const char* dosya;
        };
        // All three pairs add up to 900008. The calls build on each other: the first pair takes
        // the plain name, the second gets (2), and the third gets (3) even though the first was
        // asked for again in between. Changing the order changes the expected names.
        for (const auto& i : {Istek{6, 900002, "rapor900008.pdf"}, Istek{7, 900001, "rapor900008 (2).pdf"},
                              Istek{6, 900002, "rapor900008.pdf"}, Istek{8, 900000, "rapor900008 (3).pdf"},
                              Istek{7, 900001, "rapor900008 (2).pdf"}})
            QCOMPARE(QFileInfo(RaporDosyasiAyir(i.raporno, i.carino)).fileName(), QString::fromUtf8(i.dosya));
    }

    void pdf_raporlari_data() {
        QTest::addColumn<QString>("oge");
        QTest::addColumn<bool>("ikinciTarih");
        // True when the report is about the focused dealer; false when it covers all of them and
        // is sent with dealer 0.
        QTest::addColumn<bool>("satirin");
        QTest::newRow("Cari Özeti Göster") << "CariOzetiGoster" << false << true;
        QTest::newRow("Cari Alış Satış Tablosu (Satıcılı)") << "CariAlisSatisTablosu" << true << true;
        QTest::newRow("Cari Toplu Alacak Vadeleri") << "CariTopluAlacakVadeleri" << false << false;
    }
    void pdf_raporlari() {
        QFETCH(QString, oge);
        QFETCH(bool, ikinciTarih);
        QFETCH(bool, satirin);
        test::BetikliMesajlar mesajlar; // no warning is expected
        Secim s(ortam);
        QTRY_COMPARE_WITH_TIMEOUT(s.pencere->BekleyenCagri(), 0, kBekleme);
        const int carino = s.Carino();
        QVERIFY(carino > 0);
        // Only the purchase and sales table has number 7; the other two share 6 and differ by the
        // dealer.
        const QString dosya =
            RaporDosyasi(satirin && oge == "CariAlisSatisTablosu" ? 7 : 6, satirin ? carino : 0);
        // The first report finds no documents folder at all; the later ones a stale file of their name.
        if (QDir(app::BelgelerKlasoruAl()).exists()) {
            QFile eski(dosya);
            QVERIFY(eski.open(QIODevice::WriteOnly));
            // This text is no PDF, so the check for "%PDF" at the end fails if the old file was
            // left in place.
            eski.write("eski");
        }
        // Starts as the opposite of what is expected, so the comparison below also fails if the
        // dialog never appears.
        bool gorunur = !ikinciTarih;
        // Registered before the menu entry is triggered, because the modal dialog holds up
        // trigger() until something closes it; the click on "sec" at the end does that.
        test::ModaldeYap([&gorunur](QWidget* d) {
            auto* t1 = d->findChild<QDateEdit*>(QStringLiteral("tarih1"));
            auto* t2 = d->findChild<QDateEdit*>(QStringLiteral("tarih2"));
            gorunur = t2->isVisible();
            t1->setDate(QDate(2024, 1, 1));
            t2->setDate(QDate::currentDate());
            d->grab().save(
                QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tarih_sec.png")));
            d->findChild<QPushButton*>(QStringLiteral("sec"))->click();
        });
        s.pencere->AcilirMenu()->findChild<QAction*>(oge)->trigger();
        QCOMPARE(gorunur, ikinciTarih);
        // The PDF arrives some time after the dialog has closed. Comparing the whole list also
        // catches a second file being opened.
        QTRY_COMPARE_WITH_TIMEOUT(acilanlar, QStringList{dosya}, kBekleme);
        QFile f(dosya);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("%PDF"));
    }

    // A date dialog closed without "Seç" draws nothing.
    void iptal_edilen_tarih() {
        Secim s(ortam);
        // The dealer list must have finished loading, or its own calls would be counted in the
        // check for pending calls below.
        QTRY_COMPARE_WITH_TIMEOUT(s.pencere->BekleyenCagri(), 0, kBekleme);
        test::ModaldeYap([](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
        s.pencere->RaporGoster(static_cast<int>(RaporCinsi::TopluAlacakVadeleri));
        // Lets queued events run once, so that a report call started in spite of the cancelled
        // dialog would show up.
        QTest::qWait(0);
        QCOMPARE(s.pencere->BekleyenCagri(), 0);
        QVERIFY(acilanlar.isEmpty());
    }

    // A report the server cannot draw leaves no file, opens nothing and says so once.
    void cizilemeyen_rapor() {
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla([](const app::MesajIstegi& m) { return m.tur == app::mtUyari; }, app::mbTamam);
        const QString dosya = RaporDosyasi(6, 0);
        // A leftover file under the report's name, which has to be gone after the failure so that
        // nobody takes it for the new report.
        QFile eski(dosya);
        QVERIFY(eski.open(QIODevice::WriteOnly));
        eski.close();
        QWidget sahip;
        // The year 1800 in both dates is what makes this request fail on the demo server.
        RaporAl(&sahip, ortam.Parametreler(test::kTemsilci), ortam.Oturum(test::kTemsilci),
                {6, 0, QStringLiteral("."), QDate(1800, 1, 1), QDate(1800, 1, 1)});
        // The call returns before the answer is there, so the test waits for the warning. sahip
        // and mesajlar must live until then.
        QTRY_COMPARE_WITH_TIMEOUT(mesajlar.Metinler().size(), 1, kBekleme);
        QVERIFY(mesajlar.Metinler()[0].startsWith(QStringLiteral("Rapor alınamadı.")));
        QVERIFY(!QFile::exists(dosya));
        QVERIFY(acilanlar.isEmpty());
    }

    // "Bakiyelerini Göster": the focused dealer's backorders with the representative's columns.
    void bakiyelerini_goster() {
        Secim s(ortam);
        QTRY_COMPARE_WITH_TIMEOUT(s.pencere->BekleyenCagri(), 0, kBekleme);
        const int carino = s.Carino();
        // The results are carried out of the dialog in variables with failing start values: a
        // QVERIFY inside the lambda only leaves the lambda, and the test function would carry on.
        int gosterilen = 0;
        bool eldeki = false, maksimum = false;
        test::ModaldeYap([&](QWidget* w) {
            auto* p = qobject_cast<sepet::Tbakiyesiparisler*>(w);
            QVERIFY(p);
            gosterilen = p->bilgi().CARINO;
            eldeki = p->Kurallar().eldeki && p->Kurallar().siparisSutunlari && !p->Kurallar().ilkFiyat;
            // Has to be read before resize(), which gives the window a fixed size for the picture.
            maksimum = p->isMaximized();
            p->resize(1280, 800);
            // Waits for the dialog's own loading before the picture is taken and the dialog
            // closed.
            QTRY_VERIFY(!p->Yukleniyor() && p->BekleyenIslem() == 0);
            Resim(*p, QStringLiteral("cari_bakiyeleri.png"));
            p->reject();
        });
        s.pencere->AcilirMenu()->findChild<QAction*>(QStringLiteral("BakiyeleriniGoster"))->trigger();
        QCOMPARE(gosterilen, carino);
        QVERIFY(eldeki);
        QVERIFY(maksimum);
        QCOMPARE(s.bilgi.CARINO, ortam.Oturum(test::kTemsilci).CARINO); // the session keeps its dealer
    }

    // "Göster" reads the active tab only; the orders come grouped by representative, collapsed,
    // with each group's sum and count.
    void raporlar_penceresi() {
        app::TOturum oturum(ortam.Parametreler(test::kMudur));
        oturum.Bilgi().Kopyala(ortam.Oturum(test::kMudur));
        Traporform p(oturum);
        p.resize(1200, 700);
        p.show();
        // An early start date widens the range so that the demo orders fall into it.
        p.tarih1()->setDate(QDate(2000, 1, 1));
        p.Goster();
        QTRY_VERIFY_WITH_TIMEOUT(!p.Yukleniyor(), kBekleme);
        auto& siparis = p.siparis();
        QVERIFY(siparis.RecordCount() > 0);
        // The stock report belongs to the other tab, so its data set must still be closed after
        // the first "Göster".
        QVERIFY(!p.stok().Acik());
        auto* model = p.SiparisIzgarasi()->Model();
        // The distinct names in the raw data give the expected number of groups, independently of
        // the model under test.
        std::set<QString> saticilar;
        for (int r = 0; r < siparis.RecordCount(); ++r)
            saticilar.insert(siparis.Deger(r, siparis.AlanNo("SATICIADI")).toString());
        QCOMPARE(model->GrupSayisi(), static_cast<int>(saticilar.size()));
        auto* agac = p.SiparisIzgarasi()->Agac();
        const int tutar = 6, tarih = 2; // declared column + 1 (column 0 carries the tree)
        // Each group takes two top-level rows: its heading at 2 * g and its totals at 2 * g + 1.
        // The third group, with g = 2, has rows 4 and 5.
        for (int g = 0; g < model->GrupSayisi(); ++g) {
            QVERIFY(!agac->isExpanded(model->index(2 * g, 0)));
            double toplam = 0;
            for (int r : model->GrupSatirlari(g))
                toplam += siparis.SayiDegeri(r, siparis.AlanNo("TUTAR"));
            // The amounts are added as doubles, so the sum goes through Yuvarla before it is
            // formatted and compared as text.
            QCOMPARE(model->data(model->index(2 * g + 1, tutar)).toString(),
                     BicimliSayi(app::Yuvarla(toplam), kSayiBicimi));
            // The number of orders in the group stands under the date column.
            QCOMPARE(model->data(model->index(2 * g + 1, tarih)).toString(),
                     QString::number(model->GrupSatirlari(g).size()));
        }

        Resim(p, QStringLiteral("raporlar_siparisler.png"));
        // "Göster" goes by the active tab, so the tab must be changed before the second call.
        p.Sekmeler()->setCurrentIndex(1);
        p.Goster();
        QTRY_VERIFY_WITH_TIMEOUT(!p.Yukleniyor(), kBekleme);
        QVERIFY(p.stok().RecordCount() > 0);
        Resim(p, QStringLiteral("raporlar_stoklar.png"));
        double miktar = 0;
        for (int r = 0; r < p.stok().RecordCount(); ++r)
            miktar += p.stok().SayiDegeri(r, p.stok().AlanNo("MIKTAR"));
        // The footer of the stock grid shows the column total as text, so the sum is formatted in
        // the same way before comparing.
        QCOMPARE(p.StokIzgarasi()->AltBilgiMetni(p.StokIzgarasi()->SutunNo("MIKTAR")),
                 BicimliSayi(miktar, kSayiBicimi));
    }
};

RVZ_TEST_ANA(RaporTesti)
#include "rapor_testi.moc"
