// A dealer's walk on a real display (Xvfb) with the whole program against the demo server: thirty
// lines copied from a spreadsheet pasted into the quick order, an ambiguous one chosen, all put into
// the basket; an out-of-stock item's card and its equivalent added; the saved list opened. At every
// step the window fits the screen and no amount is cut. A picture of each step is saved next to the
// program (`<step>_<width>x<height>.png`), to be looked at.
#include "ana_pencere_ortami.h"
#include "betikli_mesajlar.h"
#include "hizli_siparis.h"
#include "izgara.h"
#include "modal.h"
#include "proxim.h"
#include "sepet_sekmesi.h"
#include "siparis_listeleri.h"
#include "stokayarinti.h"
#include "stoklistesi.h"
#include "tema.h"
#include "test_ana.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace rvz;

namespace {

// As a workshop copies them from its spreadsheet: a header, codes written every way, two numbers
// that were superseded, two that fit several items, two that match nothing, a decimal comma.
const QString kListe =
    QStringLiteral("Parça No\tAdet\n"
                   "PRV-100001\t4\nPRV-100002\t2\nprv 100003\t1\nPRV.100004\t6\nPRV-100005\t10\n"
                   "PRV-100006\t3\nPRV-100007\t2\nPRV-100008\t1\nPRV-100009\t5\nPRV-100010\t2\n"
                   "PRV-100011\t1\nPRV-100012\t3\nPRV-10002\t1\nPRV-100013\t2\nPRV-100014\t8\n"
                   "YOK-424242\t1\nPRV-100015\t2\nPRV-100016\t1\nPRV-100017\t4\nPRV-100018\t2\n"
                   "PRV-100019\t1\nPRV-100020\t2\nPRV-100021\t1\nPRV-100022\t3\nABC-000000\t2\n"
                   "PRV-100023\t1,5\nPRV-100024\t2\nPRV-100025\t1\nPRV-10003\t1\nPRV-100026\t6\n");

QString Boyut() {
    const auto s = QGuiApplication::primaryScreen()->size();
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// The whole screen as the user sees it, every window painted first.
void EkranKaydet(const QString& adim) {
    for (auto* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->repaint();
    QCoreApplication::processEvents();
    const auto yol =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("%1_%2.png").arg(adim, Boyut()));
    QGuiApplication::primaryScreen()->grabWindow(0).save(yol);
}

// The window lies on the screen whole.
bool EkranaSigar(const QWidget* w) {
    return QGuiApplication::primaryScreen()->geometry().contains(w->frameGeometry());
}

// Every amount of the columns `sutunlar` is whole in its cell, and the cell in view.
void TutarlarKesilmez(QTableWidget* t, std::initializer_list<int> sutunlar) {
    const auto fm = t->fontMetrics();
    for (int c : sutunlar) {
        QVERIFY2(t->columnViewportPosition(c) + t->columnWidth(c) <= t->viewport()->width(),
                 qPrintable(t->horizontalHeaderItem(c)->text()));
        for (int r = 0; r < t->rowCount(); ++r)
            if (const auto* h = t->item(r, c); h && !h->text().isEmpty())
                QVERIFY2(fm.horizontalAdvance(h->text()) + 6 <= t->columnWidth(c),
                         qPrintable(QStringLiteral("%1, satır %2: %3")
                                        .arg(t->horizontalHeaderItem(c)->text())
                                        .arg(r)
                                        .arg(h->text())));
    }
}

template <class P> P* Bekle(QWidget* ust) {
    P* p = nullptr;
    return QTest::qWaitFor([&] { return (p = ust->findChild<P*>()) && p->isVisible(); }, 10000) ? p : nullptr;
}

} // namespace

class HizliSiparisGezintisi : public QObject {
    Q_OBJECT
    test::AnaPencereOrtami ortam;
    test::BetikliMesajlar mesajlar;

private slots:
    void initTestCase() {
        app::TemaUygula(*qApp); // looked at as the program looks: its style, font and theme
        QVERIFY2(ortam.Baslat(QStringLiteral("DEMO-TIP0")), qPrintable(ortam.Hata()));
        ortam.Form().setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        ortam.Form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ortam.Form()));
        ortam.Istemci().SepetHepsiniSil(ortam.Oturum());
        mesajlar.Yanitla([](const app::MesajIstegi& m) { return m.tur == app::mtSoru; }, app::mbEvet)
            .Yanitla([](const app::MesajIstegi& m) { return m.tur == app::mtBilgi; }, app::mbTamam);
    }
    void cleanup() { test::ModallariKapat(); }

    void yapistirilanListeSepete() {
        auto& form = ortam.Form();
        QGuiApplication::clipboard()->setText(kListe);
        QTest::keyClick(&form, Qt::Key_H, Qt::ControlModifier);
        auto* hizli = Bekle<sepet::THizliSiparis>(&form);
        QVERIFY(hizli);
        QSignalSpy bitti(hizli, &sepet::THizliSiparis::IslemBitti);
        hizli->findChild<QPushButton*>(QStringLiteral("yapistir"))->click();
        QVERIFY(bitti.wait(10000));
        QVERIFY(EkranaSigar(hizli));
        auto* izgara = hizli->findChild<QTableWidget*>(QStringLiteral("hizliizgara"));
        QCOMPARE(izgara->rowCount(), 30);
        QCOMPARE(hizli->findChild<QLabel*>(QStringLiteral("hizliozet"))->text(),
                 QStringLiteral("30 satır: 26 hazır, 2 seçim bekliyor, 2 bulunamadı."));
        TutarlarKesilmez(izgara, {7, 8, 10});
        EkranKaydet(QStringLiteral("hizli_siparis"));

        // The ambiguous lines get their first candidate; the totals are what the basket then shows.
        for (auto* secim : izgara->findChildren<QComboBox*>())
            if (secim->currentIndex() == 0 && secim->itemText(0) == QStringLiteral("Seçiniz..."))
                secim->setCurrentIndex(1);
        QCOMPARE(hizli->findChild<QLabel*>(QStringLiteral("hizliozet"))->text(),
                 QStringLiteral("30 satır: 28 hazır, 0 seçim bekliyor, 2 bulunamadı."));
        const auto toplamlar = hizli->findChild<QLabel*>(QStringLiteral("hizlitoplamlar"))->text();
        QSignalSpy eklendi(hizli, &sepet::THizliSiparis::SepeteEklendi);
        hizli->findChild<QPushButton*>(QStringLiteral("sepeteekle"))->click();
        QVERIFY(eklendi.wait(10000));
        QVERIFY(ortam.SepetIsleriniBekle());
        QCOMPARE(test::Sekmeler(form)->currentIndex(), static_cast<int>(app::TForm1::ssepet));
        const auto genel = test::Parca<sepet::TSepetSekmesi>(form)
                               ->findChild<QLabel*>(QStringLiteral("geneltoplaml"))
                               ->text();
        QVERIFY2(toplamlar.contains(QStringLiteral("Genel Toplam: <b>%1 TL</b>").arg(genel)),
                 qPrintable(toplamlar + QStringLiteral(" / ") + genel));
        EkranKaydet(QStringLiteral("sepet"));
    }

    // PRV-100020 is out of stock: its card shows the equivalents; the one in stock (PRV-100022) goes
    // into the basket with the card's quantity, onto the line the pasted list made for it.
    void tukenenStokMuadiliSepete() {
        const auto miktari = [this] {
            auto sepet = ortam.Istemci().SepetVer2(1);
            double m = 0;
            for (const auto& r : sepet->satirlar)
                if (sepet->Sayisi(r, "STOKNO") == 22)
                    m += sepet->Sayisi(r, "MIKTAR");
            return m;
        };
        const double once = miktari();
        QVERIFY(once > 0);
        QVERIFY(ortam.Ara(QStringLiteral("PRV-100020")));
        auto* liste = test::Parca<katalog::TStokListesi>(ortam.Form())->Izgara();
        int adet = 0;
        test::ModaldeYap([&](QWidget* w) {
            auto* kart = qobject_cast<katalog::Tstokayarinti*>(w);
            QVERIFY(kart);
            auto* muadiller = kart->findChild<QTableWidget*>(QStringLiteral("muadiller"));
            QTRY_VERIFY_WITH_TIMEOUT(muadiller->rowCount() == 2, 10000);
            QCOMPARE(muadiller->item(0, 0)->text(), QStringLiteral("PRV-100022"));
            QVERIFY(EkranaSigar(kart));
            TutarlarKesilmez(muadiller, {4, 5});
            EkranKaydet(QStringLiteral("kart_muadiller"));
            adet = *kart->Adet();
            kart->findChild<QPushButton*>(QStringLiteral("muadilekle0"))->click();
        });
        test::CiftTikla(liste, 0, liste->SutunNo("ADI"));
        QTRY_VERIFY_WITH_TIMEOUT(adet > 0, 10000); // the card opens once the basket is known
        QVERIFY(ortam.SepetIsleriniBekle());
        QTRY_COMPARE_WITH_TIMEOUT(miktari(), once + adet, 10000);
    }

    void kayitliListeAcilir() {
        auto& form = ortam.Form();
        form.findChild<QAction*>(QStringLiteral("SiparisListelerim1"))->trigger();
        auto* listeler = Bekle<sepet::TSiparisListeleri>(&form);
        QVERIFY(listeler);
        auto* izgara = listeler->findChild<QTableWidget*>(QStringLiteral("listeler"));
        QTRY_VERIFY_WITH_TIMEOUT(izgara->rowCount() == 1, 10000);
        QCOMPARE(izgara->item(0, 0)->text(), QStringLiteral("Haftalık stok siparişi"));
        QVERIFY(EkranaSigar(listeler));
        EkranKaydet(QStringLiteral("siparis_listeleri"));
        listeler->Ac(0);
        auto* hizli = Bekle<sepet::THizliSiparis>(&form);
        QVERIFY(hizli);
        auto* grid = hizli->findChild<QTableWidget*>(QStringLiteral("hizliizgara"));
        QTRY_VERIFY_WITH_TIMEOUT(grid->rowCount() == 5 && grid->isEnabled(), 10000);
        QCOMPARE(hizli->windowTitle(), QStringLiteral("Hızlı Sipariş — Haftalık stok siparişi"));
        TutarlarKesilmez(grid, {7, 8, 10});
        EkranKaydet(QStringLiteral("kayitli_liste"));
        hizli->close();
    }
};

RVZ_TEST_ANA(HizliSiparisGezintisi)
#include "hizli_siparis_gezintisi.moc"
