// The "Cari Ekstre" tab alone, on a scripted server: the statement it loads and keeps, the
// document behind each kind of row, the receipt it saves, and amounts that read whole at 1024.
#include "adres_acici.h"
#include "ayrinti_tahsilatu.h"
#include "baglanti_ac.h"
#include "betikli_mesajlar.h"
#include "cari_ekstre.h"
#include "izgara.h"
#include "kesik_hucreler.h"
#include "modal.h"
#include "oturum.h"
#include "pencere_eylemleri.h"
#include "sahte_sunucu.h"
#include "test_ana.h"
#include "veriseti.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace rvz;

namespace {

// The customer number put into the session, written into every row, and expected as the first
// argument of CariEkstreVer.
constexpr int kCarino = 7;

// One statement row. idno fills IDNO and also forms the EVRAK text, so 2 gives "PRV2".
struct Hareket {
    const char* tur;
    double borc, alacak;
    std::int64_t idno;
};

// CariEkstreVer's answer: the server's columns, BAKIYE and D left for the window to write.
Deger Ekstre(const std::vector<Hareket>& hareketler) {
    using T = SutunTuru;
    auto t = test::CevapTablosu({{"CARINO", T::Integer},
                                 {"TARIH", T::DateTime},
                                 {"TURADI", T::WideText},
                                 {"EVRAK", T::WideText},
                                 {"BORC", T::Double},
                                 {"ALACAK", T::Double},
                                 {"KUR", T::WideText},
                                 {"BAKIYE", T::Double},
                                 {"D", T::WideText},
                                 {"IDNO", T::Integer},
                                 {"ACIKLAMA", T::WideText}});
    // Each row is dated one later than the row before it, so the rows arrive in date order.
    double tarih = 46000;
    for (const auto& h : hareketler)
        t.satirlar.push_back({std::int64_t{kCarino}, tarih++, std::string(h.tur),
                              "PRV" + std::to_string(h.idno), h.borc, h.alacak, std::string("TL"), 0.0,
                              std::string(" "), h.idno, std::string()});
    return Deger::Okuyucu(std::move(t));
}

// The order matters: belgeAcilir picks rows by index, and the balances build on each other. Debit
// adds and credit subtracts: 1000.10, then 13579185.49, then 0, then -0.01. So the four rows cover
// a debit balance, a large amount, an exact zero and a credit balance.
const std::vector<Hareket> kHareketler = {{"Devir", 1000.10, 0, 1},
                                          {"Satış Faturası", 13578185.39, 0, 2},
                                          {"Tahsilat", 0, 13579185.49, 3},
                                          {"Tediye", 0, 0.01, 4}};

// The label must exist under that object name, since the result of the search is used directly.
QString Etiket(QWidget* w, const char* ad) {
    return w->findChild<QLabel*>(QLatin1String(ad))->text();
}

} // namespace

class CariEkstreTesti : public QObject {
    Q_OBJECT

    struct Ortam {
        // The order of these members is needed: the session takes its settings from the running
        // server, and the statement works on the session. They are destroyed in reverse, so the
        // window goes before the session and the session before the server.
        test::SahteSunucu sunucu;
        app::TOturum oturum{sunucu.Parametreler()};
        gecmis::TCariEkstre ekstre{oturum, nullptr};

        Ortam() {
            // The statement window is already built here, so it has to take the number from the
            // session when it loads, not when it is constructed.
            oturum.Bilgi().CARINO = kCarino;
            sunucu.Yanitla("CariEkstreVer", [](const Degerler&) { return Ekstre(kHareketler); });
        }
        bool Goster() {
            // Only the first call sizes and shows the window; a later one just loads again, which
            // is how the refused reload is tested.
            if (!ekstre.isVisible()) {
                ekstre.resize(1000, 500);
                ekstre.show();
            }
            ekstre.Goster();
            // True means that loading ended within ten seconds, not that it succeeded: a refused
            // load gives true as well, so the tests check rows and messages themselves.
            return QTest::qWaitFor([this] { return !ekstre.Yukleniyor(); }, 10000);
        }
        QStringList Cagrilar() const {
            QStringList adlar;
            for (const auto& c : sunucu.Cagrilar())
                adlar << QString::fromStdString(c.uye);
            return adlar;
        }
    };

    // Lives as long as the test object, so the home folder is there for every test function and is
    // removed afterwards.
    QTemporaryDir ev;

private slots:
    void initTestCase() {
        // Receipts go to the documents folder of a home of the test's own.
        qputenv("HOME", ev.path().toUtf8());
        // Qt looks in the config folder for the user's choice of documents folder. Pointing it
        // into the empty home keeps a setting of the real user from sending receipts elsewhere.
        qputenv("XDG_CONFIG_HOME", (ev.path() + QStringLiteral("/.config")).toUtf8());
    }
    void cleanup() {
        // Runs after each test function and each data row, also after a failed check, so a dialog
        // left open cannot disturb the next one.
        test::ModallariKapat();
        // The opener set in makbuz refers to a local list of that function, so it must not stay in
        // place once the function has returned.
        app::AdresAciciAta({});
    }

    // The dealer's rows, each with the balance up to it; a load the server refuses is told as a
    // lost connection, once, and the statement shown stays.
    void yuklenirVeReddedileniKorur() {
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(app::kBaglantiKurulamiyor, app::mbTamam);
        Ortam o;
        QVERIFY(o.Goster());
        const auto cagrilar = o.sunucu.Cagrilar();
        QCOMPARE(cagrilar.size(), std::size_t{1});
        QCOMPARE(cagrilar[0].uye, std::string("CariEkstreVer"));
        QCOMPARE(cagrilar[0].girdiler.at(0).tam, std::int64_t{kCarino});
        const auto& e = o.ekstre.Ekstre();
        QCOMPARE(e.RecordCount(), int(kHareketler.size()));
        QStringList bakiyeler;
        // Joins the shown balance and its side into one text, so that number format, sign and side
        // are compared together.
        for (int satir = 0; satir < e.RecordCount(); ++satir)
            bakiyeler << e.GosterimMetni(satir, e.AlanNo("BAKIYE")) +
                             e.Deger(satir, e.AlanNo("D")).toString();
        // A balance of zero has a space as its side, hence "0,00 ". A credit balance keeps its
        // minus sign beside the A.
        QCOMPARE(bakiyeler, (QStringList{"1.000,10B", "13.579.185,49B", "0,00 ", "-0,01A"}));
        QVERIFY(mesajlar.Metinler().isEmpty());

        // From here on the same call is answered with an error, while the window still holds the
        // rows of the first load.
        o.sunucu.HataVer("CariEkstreVer", "Bu cari için yetkiniz yok.");
        QVERIFY(o.Goster());
        // The list has exactly one entry: the first load said nothing, and the refusal shows the
        // general connection text instead of the server's own reason.
        QCOMPARE(mesajlar.Metinler(), QStringList{app::kBaglantiKurulamiyor});
        QCOMPARE(o.ekstre.Ekstre().RecordCount(), int(kHareketler.size()));
        QVERIFY(o.ekstre.Izgara()->isEnabled());
    }

    // What opens behind each kind of row, and what it asks the server for.
    void belgeAcilir_data() {
        QTest::addColumn<int>("satir");
        QTest::addColumn<int>("sirano"); // SanalposSiranoVer's answer; -1 an error reply
        QTest::addColumn<QStringList>("cagrilar");
        QTest::addColumn<QString>("pencere"); // the window's object name and what it shows
        QTest::addColumn<int>("mesajlar");
        // Shared by three rows below: a Tediye opens the same window as a Tahsilat and asks the
        // same two questions in the same order.
        const QStringList tahsilat{"Tahsilat", "SanalposSiranoVer"};
        QTest::newRow("devir: belge yok") << 0 << 0 << QStringList{} << QString() << 0;
        QTest::newRow("fatura") << 1 << 0 << QStringList{"FaturaGetir", "FaturaAltGetir"}
                                << "fatura 13.578.185,39" << 0;
        // The same statement row as the next case; only the answer of SanalposSiranoVer differs.
        // With 0 the "PDF Al" button is hidden, with 12 it is shown.
        QTest::newRow("nakit tahsilat") << 2 << 0 << tahsilat << "tahsilat PDF yok" << 0;
        QTest::newRow("sanal POS tahsilatı") << 2 << 12 << tahsilat << "tahsilat PDF Al" << 0;
        // When the number cannot be read the window still opens, without the button, and one
        // message is shown.
        QTest::newRow("tediye, okunamadı") << 3 << -1 << tahsilat << "tahsilat PDF yok" << 1;
    }
    void belgeAcilir() {
        QFETCH(int, satir);
        QFETCH(int, sirano);
        QFETCH(QStringList, cagrilar);
        QFETCH(QString, pencere);
        QFETCH(int, mesajlar);
        test::BetikliMesajlar betik;
        // Takes every message whatever its text; the test checks only how many came, at its end.
        betik.Yanitla([](const app::MesajIstegi&) { return true; }, app::mbTamam);
        Ortam o;
        QVERIFY(o.Goster());
        o.sunucu.Yanitla("FaturaGetir", [](const Degerler&) {
            auto t = test::CevapTablosu({{"EVRAKNO", SutunTuru::WideText}});
            t.satirlar.push_back({std::string("PRV2")});
            return Deger::Okuyucu(std::move(t));
        });
        // The total shown in the invoice window comes from this line amount: 13578185.39 is read
        // back as "13.578.185,39". The header answer above carries no amount.
        o.sunucu.Yanitla("FaturaAltGetir", [](const Degerler&) {
            auto t = test::CevapTablosu({{"KDVDAHIL", SutunTuru::Double}});
            t.satirlar.push_back({13578185.39});
            return Deger::Okuyucu(std::move(t));
        });
        o.sunucu.Yanitla("Tahsilat", [](const Degerler&) {
            auto t = test::CevapTablosu({{"Tutar", SutunTuru::Double}});
            t.satirlar.push_back({13579185.49});
            return Deger::Okuyucu(std::move(t));
        });
        if (sirano < 0)
            o.sunucu.HataVer("SanalposSiranoVer", "Tahsilat belgesi bulunamadı.");
        else
            o.sunucu.Yanitla("SanalposSiranoVer",
                             [sirano](const Degerler&) { return Deger::Integer(sirano); });
        QString gorulen;
        // Set up before the double click, so that it is in place when the window opens. The Devir
        // row expects no window and sets up nothing.
        if (!pencere.isEmpty())
            test::ModaldeYap([&](QWidget* p) {
                // The object name tells the invoice window from the collection window; in the
                // latter, the button's own hidden flag is what counts.
                if (p->objectName().contains(QLatin1String("fatura")))
                    gorulen = QStringLiteral("fatura ") + Etiket(p, "geneltoplaml");
                else
                    gorulen = QStringLiteral("tahsilat ") +
                              (p->findChild<QPushButton*>(QStringLiteral("belgeyaz"))->isHidden()
                                   ? QStringLiteral("PDF yok")
                                   : QStringLiteral("PDF Al"));
                // Closes the window after it was read; the wait below ends only when no modal
                // window is left.
                static_cast<QDialog*>(p)->accept();
            });
        // The statement's own load is already in the list, so only calls from this index on belong
        // to the double click.
        const auto once = o.sunucu.Cagrilar().size();
        test::CiftTikla(o.ekstre.Izgara(), satir, o.ekstre.Izgara()->SutunNo("TURADI"));
        QTRY_VERIFY_WITH_TIMEOUT(gorulen == pencere && !QApplication::activeModalWidget(), 10000);
        QStringList yapilan;
        const auto hepsi = o.sunucu.Cagrilar();
        for (auto i = once; i < hepsi.size(); ++i) {
            yapilan << QString::fromStdString(hepsi[i].uye);
            // Every document is asked for by the row's own number.
            QCOMPARE(hepsi[i].girdiler.at(hepsi[i].uye == "FaturaGetir" ? 1 : 0).tam,
                     kHareketler[std::size_t(satir)].idno);
        }
        // Compares names and order, so an extra, missing or swapped request fails; for Devir the
        // list must be empty.
        QCOMPARE(yapilan, cagrilar);
        QCOMPARE(betik.Metinler().size(), qsizetype(mesajlar));
    }

    // "PDF Al": the receipt whole in its file, then opened; a receipt the server gives short or
    // not at all leaves no file (not even an older one of that number), opens nothing, says so.
    void makbuz_data() {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<qint64>("boy"); // the size the server announces
        QTest::addColumn<bool>("acilir");
        // The text is exactly 15 bytes long, so it matches the announced size. The short one below
        // has 12 bytes against the same 15.
        QTest::newRow("alındı") << QByteArray("%PDF-1.4 makbuz") << qint64(15) << true;
        QTest::newRow("eksik geldi") << QByteArray("%PDF-1.4 mak") << qint64(15) << false;
        // Here received and announced size agree at 0, and the receipt must still be refused: a
        // matching size alone is not enough.
        QTest::newRow("boş") << QByteArray() << qint64(0) << false;
    }
    void makbuz() {
        QFETCH(QByteArray, pdf);
        QFETCH(qint64, boy);
        QFETCH(bool, acilir);
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(QStringLiteral("Makbuz alınamadı. Lütfen tekrar deneyiniz !"), app::mbTamam);
        QList<QUrl> acilanlar;
        app::AdresAciciAta([&](const QUrl& adres) {
            acilanlar << adres;
            return true;
        });
        test::SahteSunucu sunucu;
        // The bytes are the return value and the announced size goes back through output position
        // 1, so the two can be made to disagree.
        sunucu.Yanitla("SAnalPosPdfVer", [pdf, boy](const Degerler& girdiler, Degerler& konumlar) {
            // Any other number gets an error, so the successful case also proves that the window
            // asked for the number given to Doldur.
            if (girdiler.at(0).tam != 987654)
                throw UzakHata("Sanal POS ödemesi bulunamadı.");
            konumlar.at(1) = Deger::Int64(boy);
            return Deger::Akis(pdf.toStdString());
        });
        app::TOturum oturum(sunucu.Parametreler());
        const int sirano = 987654;
        const QString dosya = gecmis::MakbuzDosyasiAl(sirano);
        {
            // The inner block closes the old file before the window works on the same path.
            QFile eski(dosya);
            QVERIFY(eski.open(QIODevice::WriteOnly));
            eski.write("eski makbuz");
        }
        gecmis::Tayrinti_tahsilat pencere(oturum);
        pencere.Doldur(nullptr, sirano);
        QVERIFY(!pencere.Belgeyaz()->isHidden());
        pencere.PdfAl();
        // The download is still running when PdfAl returns, so file, opened addresses and messages
        // are checked only after it ends.
        QTRY_VERIFY_WITH_TIMEOUT(!pencere.PdfAliniyor(), 10000);
        QCOMPARE(QFile::exists(dosya), acilir);
        // On success exactly one address is opened, the local file itself; otherwise the list
        // stays empty.
        QCOMPARE(acilanlar, acilir ? QList<QUrl>{QUrl::fromLocalFile(dosya)} : QList<QUrl>{});
        QCOMPARE(mesajlar.Metinler().size(), acilir ? 0 : 1);
        if (acilir) {
            QFile f(dosya);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The content must equal the received bytes exactly, so nothing of the older receipt
            // may remain.
            QCOMPARE(f.readAll(), pdf);
        }
    }

    // At 1024 × 768 every amount, date and footer sum reads whole: the grid scrolls sideways
    // instead of cutting them.
    void tutarlarKesilmez() {
        test::BetikliMesajlar mesajlar;
        Ortam o;
        // Gives the tab 1000 by 508 pixels, less than the full screen size.
        o.ekstre.resize(1024 - 24, 768 - 260);
        o.ekstre.show();
        // The window must really be on screen before cells are measured, so that its layout has
        // its final size.
        QVERIFY(QTest::qWaitForWindowExposed(&o.ekstre));
        QVERIFY(o.Goster());
        test::ResimKaydet(&o.ekstre, QStringLiteral("ekstre_1024.png"));
        QCOMPARE(test::KesikHucreler(*o.ekstre.Izgara()), QStringList{});
        QVERIFY(mesajlar.Metinler().isEmpty());
    }
};

// Sets up platform, locale and home before the application object is built, then runs the class.
// The moc include below is needed because the Q_OBJECT class is defined in this source file.
RVZ_TEST_ANA(CariEkstreTesti)
#include "cari_ekstre_testi.moc"
