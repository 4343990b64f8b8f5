// The road of an order as the demo dealer walks it against the real server: search, the item
// card, the basket, "Gönder"; and the new and campaign items' tabs.
#include "ana_pencere_ortami.h"
#include "betikli_mesajlar.h"
#include "izgara.h"
#include "modal.h"
#include "onaysip.h"
#include "proxim.h"
#include "sepet_sekmesi.h"
#include "stokayarinti.h"
#include "stoklistesi.h"
#include "test_ana.h"
#include "veriseti.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

using namespace rvz;

namespace {

// Drives the real main window through searching, the item card, the basket and the sending of an
// order, then compares the result with what the server holds. One environment with one login
// serves all the tests, so the basket is emptied before each test and the window is brought back
// to the stock list after it. Modal windows block the code that opens them; the steps to take
// inside are therefore registered first, and what they see is kept in local variables and compared
// once the window has closed.
struct SepetSatiri {
    int sirano, stokno, miktar, sec;
};

// click() sends no mouse events and does not move the focus, and on a disabled button it does
// nothing. Where leaving a field matters, a test uses a real mouse click instead.
void Dugme(QWidget* pencere, const char* ad) {
    pencere->findChild<QPushButton*>(QLatin1String(ad))->click();
}

} // namespace

class SiparisYoluTesti : public QObject {
    Q_OBJECT
    test::AnaPencereOrtami ortam;

    // Asks the server itself, not the window's copy of the basket, so a match proves that the
    // change has arrived there.
    std::vector<SepetSatiri> SunucudakiSepet() {
        auto t = ortam.Istemci().SepetVer2(ortam.Form().Oturum().Bilgi().CARINO);
        // A number may come as a double or as an integer, so both are accepted; a cell of another
        // kind makes std::get throw.
        const auto sayi = [&](const auto& r, const char* ad) {
            const auto& h = r[t->SutunNo(ad)];
            return std::holds_alternative<double>(h) ? static_cast<int>(std::get<double>(h))
                                                     : static_cast<int>(std::get<std::int64_t>(h));
        };
        std::vector<SepetSatiri> s;
        for (const auto& r : t->satirlar)
            s.push_back({sayi(r, "SIRANO"), sayi(r, "STOKNO"), sayi(r, "MIKTAR"), sayi(r, "SEC")});
        return s;
    }
    int StoknoOfRow(int satir) {
        const auto& stok = ortam.Form().Oturum().Stok();
        return stok.Deger(satir, stok.AlanNo("STOK_STOKNO")).toInt();
    }
    // Double-clicks the first stock row, answers the item card with `eylem` and waits until what
    // the card started has reached the server and the basket has been read again.
    void KartiAc(std::function<void(QWidget*)> eylem) {
        // Tells "the card has been open and is closed again" from "the card has not opened yet":
        // no modal window is active in either case.
        bool acildi = false;
        // Registered before the double click, because the card is modal and nothing after the
        // click could reach it while it is open.
        test::ModaldeYap([&, eylem](QWidget* kart) {
            acildi = true;
            eylem(kart);
        });
        auto* izgara = test::Parca<katalog::TStokListesi>(ortam.Form())->Izgara();
        // Row 0 each time, so two calls after the same search open the same item.
        test::CiftTikla(izgara, 0, izgara->SutunNo("ADI"));
        QTRY_VERIFY_WITH_TIMEOUT(acildi && !QApplication::activeModalWidget(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(ortam.Form().isEnabled(), 10000);
        QVERIFY(ortam.SepetIsleriniBekle());
    }

private slots:
    void initTestCase() { QVERIFY2(ortam.Baslat(), qPrintable(ortam.Hata())); }
    // Runs before each test and each data row, so every case starts from an empty basket on the
    // server.
    void init() { ortam.Istemci().SepetHepsiniSil(ortam.Oturum()); }
    // Runs after a failed test too: a dialog left open would block the tests that follow.
    void cleanup() {
        test::ModallariKapat();
        test::Sekmeler(ortam.Form())->setCurrentIndex(app::TForm1::sstoklistesi);
    }

    void sepettekiUrunSatiriniAcar() {
        test::BetikliMesajlar mesajlar;
        QVERIFY(ortam.Ara(QStringLiteral("filtre")));
        QVERIFY(ortam.Form().Oturum().Stok().RecordCount() > 0);
        // Noted before the card opens, to be compared with the item number the server stored.
        const int stokno = StoknoOfRow(0);

        QString kartBasligi;
        KartiAc([&](QWidget* kart) {
            kartBasligi = kart->windowTitle();
            kart->findChild<QSpinBox*>(QStringLiteral("adet"))->setValue(4);
            test::ResimKaydet(kart, QStringLiteral("stok_karti.png"));
            Dugme(kart, "siparisekle");
        });
        QCOMPARE(kartBasligi, QStringLiteral("Sepete Ekle"));
        auto sepet = SunucudakiSepet();
        QCOMPARE(sepet.size(), 1u);
        QCOMPARE(sepet[0].stokno, stokno);
        QCOMPARE(sepet[0].miktar, 4);
        QVERIFY(ortam.SepetIsleriniBekle());
        QCOMPARE(ortam.Form().Oturum().Sepet().RecordCount(), 1); // reloaded after the add
        QCOMPARE(test::Sekmeler(ortam.Form())->tabText(app::TForm1::ssepet), QStringLiteral("1=Sepet"));

        // The same item once more: the card must start from the basket's 4, and 6 must replace it
        // on the same line. A second line, or a sum of 10, would fail the checks below.
        int gorulenAdet = 0;
        KartiAc([&](QWidget* kart) {
            auto* adet = kart->findChild<QSpinBox*>(QStringLiteral("adet"));
            gorulenAdet = adet->value();
            adet->setValue(6);
            Dugme(kart, "siparisekle");
        });
        QCOMPARE(gorulenAdet, 4);
        const auto sonra = SunucudakiSepet();
        QCOMPARE(sonra.size(), 1u);
        QCOMPARE(sonra[0].sirano, sepet[0].sirano);
        QCOMPARE(sonra[0].miktar, 6);
        // Neither the adding nor the change may show a message.
        QVERIFY(mesajlar.Metinler().isEmpty());
    }

    // The card's "Tutar" is a line's amount: the quantity times the net price, plus the VAT of
    // that amount rounded once (not the rounded VAT-inclusive price times the quantity).
    void kartTutari_data() {
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("kdv");
        QTest::addColumn<int>("adet");
        QTest::addColumn<QString>("tutar");
        // 1.25 × 18% is 0.225, rounded up to 0.23; 1.25 + 0.23 = 1.48.
        QTest::newRow("yarım kuruş KDV yukarı") << 1.25 << 18.0 << 1 << "1,48";
        // 18.67 × 7 = 130.69, its VAT 26.138 becomes 26.14, and the sum is 156.83. Rounding the
        // price with VAT first would give 22.40 × 7 = 156.80.
        QTest::newRow("KDV satırın tutarından") << 18.67 << 20.0 << 7 << "156,83";
        // Without VAT, 1234.5 × 3 = 3703.5; the row is here for the thousands dot and the two
        // decimals.
        QTest::newRow("binlik") << 1234.5 << 0.0 << 3 << "3.703,50";
    }
    void kartTutari() {
        QFETCH(double, net);
        QFETCH(double, kdv);
        QFETCH(int, adet);
        QFETCH(QString, tutar);
        katalog::KartBilgisi b;
        b.stokno = 10;
        b.netFiyat = net;
        b.kdv = kdv;
        // The card is filled directly, without a search or a dialog, so the prices can be chosen
        // freely.
        katalog::Tstokayarinti kart(ortam.Form().Oturum());
        kart.Doldur(b);
        kart.findChild<QSpinBox*>(QStringLiteral("adet"))->setValue(adet);
        QCOMPARE(kart.findChild<QLineEdit*>(QStringLiteral("geneltutar"))->text(), tutar);
        // The picture is loaded in the background; the card is destroyed at the end of this
        // function, so the loading must finish first.
        QTRY_VERIFY(!kart.ResimYukleniyor());
    }

    void gecersizAdetGonderilmez_data() {
        QTest::addColumn<QString>("adet");
        QTest::addColumn<QString>("mesaj");
        const QString gecersiz = QStringLiteral("Lütfen geçerli bir adet giriniz !");
        const QString fazla = QStringLiteral("Bir satırda en fazla 100.000 adet sipariş verilebilir !");
        QTest::newRow("boş") << QString() << gecersiz;
        // The field does not take the letter and stays empty, so the message is the same as for an
        // empty field.
        QTest::newRow("harf yazılamaz") << QStringLiteral("x") << gecersiz;
        QTest::newRow("sıfır") << QStringLiteral("0") << gecersiz;
        // All eight digits must stay in the field: shortened to fit the limit, the number could
        // pass as a valid quantity the user never typed.
        QTest::newRow("sınırın üstü, kesilmeden") << QStringLiteral("99999999") << fazla;
    }
    void gecersizAdetGonderilmez() {
        QFETCH(QString, adet);
        QFETCH(QString, mesaj);
        QVERIFY(ortam.Ara(QStringLiteral("FREN")));
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(mesaj, app::mbTamam);
        bool acikKaldi = false;
        QString yazilan;
        KartiAc([&](QWidget* kart) {
            // The spin box's inner edit field. Typing there goes through the same checks as a
            // user's keys, while setValue() would force the number into the allowed range.
            auto* kutu = kart->findChild<QSpinBox*>(QStringLiteral("adet"))->findChild<QLineEdit*>();
            kutu->setFocus();
            kutu->selectAll();
            kutu->del();
            QTest::keyClicks(kutu, adet);
            yazilan = kutu->text();
            // A real click: the focus leaves the field first, as it does for the user.
            auto* ekle = kart->findChild<QPushButton*>(QStringLiteral("siparisekle"));
            QTest::mouseClick(ekle, Qt::LeftButton);
            // Read before "vazgec" closes the card: a refused quantity must leave it open for
            // correction. The closing is needed as well, since KartiAc waits until no modal window
            // is left.
            acikKaldi = kart->isVisible();
            Dugme(kart, "vazgec");
        });
        QVERIFY(acikKaldi);
        // For "x" the field's text differs from the keys sent, so that row is left out of this
        // comparison.
        if (adet != QStringLiteral("x"))
            QCOMPARE(yazilan, adet);
        // Comparing the whole list also proves that the message came only once.
        QCOMPARE(mesajlar.Metinler(), QStringList{mesaj});
        QVERIFY(SunucudakiSepet().empty());
    }

    void siparisGonderilir() {
        auto& i = ortam.Istemci();
        const int carino = ortam.Form().Oturum().Bilgi().CARINO;
        QCOMPARE(i.SepetEkle2(ortam.Oturum(), carino, 10, "", "", 2, 20, 0, 0, 0, 0, 0, 0, 0), 1);
        QCOMPARE(i.SepetEkle2(ortam.Oturum(), carino, 11, "", "", 1, 20, 0, 0, 0, 0, 0, 0, 0), 1);
        const auto ilk = SunucudakiSepet();
        // Takes the second line out of the selection. Only the first may be sent, and this one
        // must still be in the basket at the end.
        i.SepetSecimGuncelle(ilk[1].sirano, 0);
        // The lines were added straight on the server, so the window has to load the basket before
        // its total can be read.
        QVERIFY(ortam.SepetiGoster());
        // Read before sending, because the total belongs to the selected lines and the
        // confirmation must show the same text.
        const QString genel = test::Parca<sepet::TSepetSekmesi>(ortam.Form())
                                  ->findChild<QLabel*>(QStringLiteral("geneltoplaml"))
                                  ->text();

        test::BetikliMesajlar mesajlar;
        // The two spaces in the second message are part of the text and must match exactly.
        for (const char* m :
             {"Lütfen Kargo Türünü Seçiniz !", "Lütfen Kargo  Seçiniz !", "Siparişiniz Gönderildi !"})
            mesajlar.Yanitla(QString::fromUtf8(m), app::mbTamam);
        QString ozet;
        QString ikinciTeslim;
        int firmaSayisi = 0;
        test::ModaldeYap([&](QWidget* onay) {
            // The delivery and cargo types arrive in the background.
            QTRY_VERIFY(static_cast<sepet::TONAYSIP*>(onay)->BekleyenCagri() == 0);
            ozet = onay->findChild<QLabel*>(QStringLiteral("Label2"))->text();
            auto* teslim = onay->findChild<QGroupBox*>(QStringLiteral("teslimdurumu"));
            const auto teslimler = teslim->findChildren<QRadioButton*>();
            for (auto* r : teslimler)
                if (r->isChecked())
                    ikinciTeslim = r->text();
            // Refused with the first message; the dialog stays open for the next steps.
            Dugme(onay, "evet"); // no cargo type yet
            onay->findChild<QGroupBox*>(QStringLiteral("kargoturleri"))
                ->findChildren<QRadioButton*>()
                .at(0)
                ->click();
            auto* firma = onay->findChild<QComboBox*>(QStringLiteral("kargocombo"));
            // Choosing the cargo type starts a call for its firms; the box is counted only after
            // the answer has arrived.
            QTRY_VERIFY(static_cast<sepet::TONAYSIP*>(onay)->BekleyenCagri() == 0);
            firmaSayisi = firma->count();
            Dugme(onay, "evet"); // the blank firm
            // Entry 0 is the blank one, so index 2 is the second firm.
            firma->setCurrentIndex(2);
            test::ResimKaydet(onay, QStringLiteral("siparis_onay.png"));
            Dugme(onay, "evet");
        });
        test::Parca<sepet::TSepetSekmesi>(ortam.Form())
            ->findChild<QPushButton*>(QStringLiteral("gonder"))
            ->click();
        QVERIFY(ortam.SepetIsleriniBekle());

        QCOMPARE(ozet, QStringLiteral("Kullanıcı: ") +
                           QString::fromStdString(ortam.Form().Oturum().Bilgi().ADI) +
                           QStringLiteral("\nCari     : ") +
                           QString::fromStdString(ortam.Form().Oturum().Bilgi().CariAdi) +
                           QStringLiteral("\nTutar    : ") + genel);
        QCOMPARE(ikinciTeslim, QStringLiteral("Depodan Teslim"));
        QCOMPARE(firmaSayisi, 4); // the blank entry and three firms
        // The order matters: each press of "evet" gets past one more check, and the third one
        // sends the order.
        QCOMPARE(mesajlar.Metinler(), (QStringList{"Lütfen Kargo Türünü Seçiniz !", "Lütfen Kargo  Seçiniz !",
                                                   "Siparişiniz Gönderildi !"}));
        // The sent line is gone from the server and the unselected one is still there under its
        // old number; the window's own copy and the tab's count must agree.
        const auto kalan = SunucudakiSepet();
        QCOMPARE(kalan.size(), 1u);
        QCOMPARE(kalan[0].sirano, ilk[1].sirano);
        QCOMPARE(ortam.Form().Oturum().Sepet().RecordCount(), 1);
        QCOMPARE(test::Sekmeler(ortam.Form())->tabText(app::TForm1::ssepet), QStringLiteral("1=Sepet"));
    }

    // The new and the campaign items' tabs: their captions count the server's lists.
    void yeniVeKampanyaliListeler_data() {
        QTest::addColumn<int>("sekme");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<int>("satir");
        // The counts are taken from the server when the rows are built, so the test does not
        // depend on a fixed number of items. With 5 new items, the expected caption is "5=Yeni
        // Stoklar".
        const int yeniler = static_cast<int>(ortam.Istemci().YenilerVer2(1)->satirlar.size());
        const int kampanyali = static_cast<int>(ortam.Istemci().KampanyaliVer2(1, 0)->satirlar.size());
        QTest::newRow("Yeni Stoklar") << int(app::TForm1::syeniler) << "=Yeni Stoklar" << yeniler;
        QTest::newRow("Kampanyalı Stoklar") << int(app::TForm1::skampanyali) << "=Kampanyalı" << kampanyali;
    }
    void yeniVeKampanyaliListeler() {
        QFETCH(int, sekme);
        QFETCH(QString, baslik);
        QFETCH(int, satir);
        test::BetikliMesajlar mesajlar;
        auto* sekmeler = test::Sekmeler(ortam.Form());
        sekmeler->setCurrentIndex(sekme);
        // The caption changes only when the list has arrived, so the comparison is repeated until
        // it matches or the time runs out.
        QTRY_COMPARE(sekmeler->tabText(sekme), QString::number(satir) + baslik);
        // An empty list would also give a matching caption, starting with 0, and prove nothing
        // about the loading.
        QVERIFY(satir > 0);
        QVERIFY(mesajlar.Metinler().isEmpty());
        sekmeler->setCurrentIndex(app::TForm1::sstoklistesi);
    }
};

RVZ_TEST_ANA(SiparisYoluTesti)
#include "siparis_yolu_testi.moc"
