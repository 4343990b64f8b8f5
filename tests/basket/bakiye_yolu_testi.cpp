// The tab "Bakiyeler" of the main window against the real demo server, for a manager acting for
// dealer 1: the window made on show and released on leave, its badge, and a line's balance changed
// and deleted on the server. The window alone is tested on a scripted server (bakiye_testi).
#include "ana_pencere_ortami.h"
#include "bakiyesiparisleru.h"
#include "betikli_mesajlar.h"
#include "fiyatdegistiru.h"
#include "izgara.h"
#include "kesik_hucreler.h"
#include "modal.h"
#include "proxim.h"
#include "sayibicimi.h"
#include "sekme_yukleyici.h"
#include "sepet_sutunlari.h"
#include "test_ana.h"
#include "veriseti.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace rvz;
using namespace rvz::sepet;

namespace {

constexpr int kBekleme = 15000;

struct SunucuSatiri {
    int sirano = 0;
    double kalan = 0, fiyat = 0, oran = 0;
};

} // namespace

class BakiyeYoluTesti : public QObject {
    Q_OBJECT
    test::AnaPencereOrtami ortam;

    // The open backorder lines of dealer 1 as the server has them now.
    std::vector<SunucuSatiri> SunucudakiBakiyeler() {
        TVeriSeti t;
        t.OkuyucudanDoldur(*ortam.Istemci().BakiyelerVer2(1));
        std::vector<SunucuSatiri> s;
        for (int r = 0; r < t.RecordCount(); ++r) {
            const auto sayi = [&](const char* ad) { return t.SayiDegeri(r, t.AlanNo(ad)); };
            s.push_back(
                {static_cast<int>(sayi("SIRANO")), sayi("KALAN"), sayi("BIRIMFIYAT"), sayi("INDIRIMORANI1")});
        }
        return s;
    }
    std::optional<SunucuSatiri> SunucudakiSatir(int sirano) {
        for (const auto& s : SunucudakiBakiyeler())
            if (s.sirano == sirano)
                return s;
        return std::nullopt;
    }
    // A line of 3 ordered for dealer 1 and still open; its SIRANO.
    int BakiyeYap(int stokno) {
        auto& i = ortam.Istemci();
        i.SepetHepsiniSil(ortam.Oturum());
        if (i.SepetEkle2(ortam.Oturum(), 1, stokno, "", "", 3, 20, 100, 10, 0, 0, 0, 0, 0) != 1)
            return 0;
        if (!i.SiparisKaydet(ortam.Oturum(), 1, 1, 1, "bakiye testi", 0, 1))
            return 0;
        const auto s = SunucudakiBakiyeler();
        return s.empty() ? 0 : s.back().sirano;
    }
    // The embedded window of the tab "Bakiyeler", once it has loaded.
    Tbakiyesiparisler* Gomulu() {
        auto* p = ortam.Form().findChild<Tbakiyesiparisler*>();
        if (p && !QTest::qWaitFor([p] { return !p->Yukleniyor() && p->BekleyenIslem() == 0; }, kBekleme))
            return nullptr;
        return p;
    }
    Tbakiyesiparisler* SekmeyiAc() {
        test::Sekmeler(ortam.Form())->setCurrentIndex(app::TForm1::sTabbakiyeler);
        return Gomulu();
    }
    static bool Bekle(Tbakiyesiparisler* p) {
        return QTest::qWaitFor([p] { return !p->Yukleniyor() && p->BekleyenIslem() == 0; }, kBekleme);
    }
    static bool SatiraGit(Tbakiyesiparisler* p, int sirano) {
        if (!p->bakiyesepet().Locate("SIRANO", sirano))
            return false;
        p->Izgara()->OdakSatirAta(p->bakiyesepet().RecNo());
        return Bekle(p);
    }

private slots:
    void initTestCase() { QVERIFY2(ortam.Baslat(QStringLiteral("DEMO-TIP2")), qPrintable(ortam.Hata())); }
    void cleanup() {
        test::ModallariKapat();
        test::Sekmeler(ortam.Form())->setCurrentIndex(app::TForm1::sstoklistesi);
    }

    // The tab's window lives while the tab is shown; showing it again reads the list anew.
    void sekme_her_gosteriste_yuklenir() {
        const int sirano = BakiyeYap(10);
        QVERIFY(sirano);
        // Left while its list is still being read: the load ends without its window.
        test::Sekmeler(ortam.Form())->setCurrentIndex(app::TForm1::sTabbakiyeler);
        test::Sekmeler(ortam.Form())->setCurrentIndex(app::TForm1::ssepet);
        auto* p = SekmeyiAc();
        QVERIFY(p);
        QVERIFY(p->bakiyesepet().Locate("SIRANO", sirano));
        QVERIFY(!p->findChild<QPushButton*>(QStringLiteral("kapat"))->isVisible());
        QVERIFY(test::Parca<QAction>(ortam.Form(), "Raporlar1")->isVisible() &&
                test::Parca<QAction>(ortam.Form(), "Raporlar1")->isEnabled());
        QTest::keyClick(p->Izgara()->Tablo(), Qt::Key_Escape);
        QVERIFY(p->isVisible());
        QCOMPARE(p->bilgi().CARINO, 1);
        QPointer<Tbakiyesiparisler> eski = p;
        test::Sekmeler(ortam.Form())->setCurrentIndex(app::TForm1::ssepet);
        QVERIFY(eski.isNull());
        ortam.Istemci().BakiyeDuzenle(ortam.Oturum(), 0, sirano, 0, 0, 0, "");
        p = SekmeyiAc();
        QVERIFY(p);
        QVERIFY(!p->bakiyesepet().Locate("SIRANO", sirano));
        // The footer follows the focused line's order.
        QVERIFY(p->bakiyesepet().RecordCount() > 0);
        QVERIFY(!p->asagi().Durumu.empty());
        test::ResimKaydet(&ortam.Form(), QStringLiteral("bakiyeler_sekmesi.png"));
    }

    // The badge says the list's row count after every load, also when an order has added lines
    // since the start-up wrote it.
    void rozet_satir_sayisini_soyler() {
        auto* sekmeler = test::Sekmeler(ortam.Form());
        const auto onceki = SunucudakiBakiyeler().size();
        QVERIFY(BakiyeYap(14));
        auto* p = SekmeyiAc();
        QVERIFY(p);
        const int satir = p->bakiyesepet().RecordCount();
        QCOMPARE(satir, static_cast<int>(onceki) + 1);
        QCOMPARE(sekmeler->tabText(app::TForm1::sTabbakiyeler),
                 app::SekmeBasligi(satir, QStringLiteral("Bakiyeler")));
    }

    // A line's balance changed and then deleted reaches the server, and the list reads it back.
    void bakiye_degistir_ve_sil() {
        const int sirano = BakiyeYap(11);
        QVERIFY(sirano);
        auto* p = SekmeyiAc();
        QVERIFY(p);
        QVERIFY(SatiraGit(p, sirano));
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla([](const app::MesajIstegi& m) { return m.tur == app::mtSoru; }, app::mbEvet)
            .Yanitla(QStringLiteral("Bakiye Değiştirildi !"), app::mbTamam);
        test::ModaldeYap([](QWidget* d) {
            d->findChild<QSpinBox*>(QStringLiteral("adet"))->setValue(2);
            d->findChild<QPushButton*>(QStringLiteral("degistir"))->click();
        });
        p->BakiyeyiDegistir();
        QVERIFY(Bekle(p));
        QCOMPARE(SunucudakiSatir(sirano)->kalan, 2.0);
        QVERIFY(p->bakiyesepet().Locate("SIRANO", sirano));
        QCOMPARE(p->bakiyesepet().FieldByName("KALAN").toDouble(), 2.0);

        QVERIFY(SatiraGit(p, sirano));
        p->BakiyeyiSil();
        QVERIFY(Bekle(p));
        QVERIFY(!SunucudakiSatir(sirano));
        QVERIFY(!p->bakiyesepet().Locate("SIRANO", sirano));
        QCOMPARE(mesajlar.Metinler().size(), 3); // two questions and "Bakiye Değiştirildi !"
    }
};

RVZ_TEST_ANA(BakiyeYoluTesti)
#include "bakiye_yolu_testi.moc"
