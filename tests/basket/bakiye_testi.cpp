// The backorders window: its totals and price dialog, the rules of the place it opens from, and
// the balance and price changes of a manager acting for dealer 1 against the real demo server.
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

class BakiyeTesti : public QObject {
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
        auto* p = ortam.Form().SekmeSayfasi(app::TForm1::sTabbakiyeler)->findChild<Tbakiyesiparisler*>();
        if (p && !QTest::qWaitFor([p] { return !p->Yukleniyor() && p->BekleyenIslem() == 0; }, kBekleme))
            return nullptr;
        return p;
    }
    Tbakiyesiparisler* SekmeyiAc() {
        ortam.Form().Sekmeler()->setCurrentIndex(app::TForm1::sTabbakiyeler);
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
        ortam.Form().Sekmeler()->setCurrentIndex(app::TForm1::sstoklistesi);
    }

    // Every line counts; the tax is the lines' own, each sum rounded after every addition.
    void toplamlar_data() {
        QTest::addColumn<QList<QList<double>>>("satirlar"); // TUTAR, INDIRIMTUTAR, VERGITUTARI
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("iki satır, %18 ve %20") << QList<QList<double>>{{100, 10, 16.20}, {200, 20, 36.00}}
                                               << QStringList{"300,00", "30,00", "270,00", "52,20", "322,20"};
        QTest::newRow("onun altında")
            << QList<QList<double>>{{5, 0, 0.5}} << QStringList{"5,00", "0,00", "5,00", "0,50", "05,50"};
        QTest::newRow("yarım kuruşlar") << QList<QList<double>>{{0.105, 0, 0.015}, {0.105, 0, 0.015}}
                                        << QStringList{"0,22", "0,00", "0,22", "0,04", "00,26"};
        QTest::newRow("satır yok") << QList<QList<double>>{}
                                   << QStringList{"0,00", "0,00", "0,00", "0,00", "00,00"};
    }
    void toplamlar() {
        QFETCH(QList<QList<double>>, satirlar);
        QFETCH(QStringList, beklenen);
        TVeriSeti v;
        v.SutunlariKur({{"TUTAR", SutunTuru::Double},
                        {"INDIRIMTUTAR", SutunTuru::Double},
                        {"VERGITUTARI", SutunTuru::Double}});
        for (const auto& s : satirlar) {
            v.SatirEkle();
            v.Edit();
            v.AlanYaz("TUTAR", s[0]);
            v.AlanYaz("INDIRIMTUTAR", s[1]);
            v.AlanYaz("VERGITUTARI", s[2]);
            v.Post();
        }
        QCOMPARE(BakiyeToplamYazilari(v), beklenen);
    }

    // Computed as the dialog opens and on every change, with the line's own VAT rate.
    void fiyat_penceresi_data() {
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("oran");
        QTest::addColumn<double>("kdv");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("kdvDahil");
        QTest::newRow("%10 indirim, %18") << 200.0 << 10.0 << 18.0 << "180,00"
                                          << "212,40";
        QTest::newRow("%10 indirim, %20") << 200.0 << 10.0 << 20.0 << "180,00"
                                          << "216,00";
        QTest::newRow("indirimsiz") << 200.0 << 0.0 << 18.0 << "200,00"
                                    << "236,00";
        QTest::newRow("eksi oran") << 200.0 << -5.0 << 18.0 << "200,00"
                                   << "236,00";
        QTest::newRow("küçük fiyat") << 5.5 << 0.0 << 0.0 << "05,50"
                                     << "05,50";
        // The discount is an amount rounded on its own (0,125 → 0,13), as the server takes it.
        QTest::newRow("yarım kuruş indirim") << 1.25 << 10.0 << 18.0 << "01,12"
                                             << "01,32";
    }
    void fiyat_penceresi() {
        QFETCH(double, fiyat);
        QFETCH(double, oran);
        QFETCH(double, kdv);
        QFETCH(QString, net);
        QFETCH(QString, kdvDahil);
        const auto metin = [](QDialog& d, const char* ad) {
            return d.findChild<QLabel*>(QLatin1String(ad))->text();
        };
        // Opened at the price alone; the rate is typed afterwards (a negative one is clamped
        // by the field, so the computation is asked directly).
        Tfiyatdegistir d(fiyat, 0, kdv);
        if (oran >= 0)
            d.findChild<QDoubleSpinBox*>(QStringLiteral("_iskonto"))->setValue(oran);
        const auto n = NetFiyatHesapla(fiyat, oran, kdv);
        QCOMPARE(BicimliSayi(n.net, QStringLiteral("#,###,##00.00")), net);
        QCOMPARE(BicimliSayi(n.kdvDahil, QStringLiteral("#,###,##00.00")), kdvDahil);
        QCOMPARE(metin(d, "LBLNET"), net);
        QCOMPARE(metin(d, "LABELKDV"), kdvDahil);
        Tfiyatdegistir acilis(200, 10, 18);
        QCOMPARE(metin(acilis, "LBLNET"), QStringLiteral("180,00"));
    }

    // What the place of opening and the user type show.
    void acilis_kurallari_data() {
        QTest::addColumn<int>("yer");
        QTest::addColumn<int>("tip");
        QTest::addColumn<QList<bool>>(
            "beklenen"); // ILKFIYAT, ELDEKI, ALINANSIPARIS, DURUM, "Fiyat Değiştir", "Kapat"
        const int sekme = static_cast<int>(BakiyeYeri::Sekme), menu = static_cast<int>(BakiyeYeri::Menu),
                  liste = static_cast<int>(BakiyeYeri::CariListesi);
        QTest::newRow("sekme, bayi") << sekme << 0 << QList<bool>{false, false, false, true, false, false};
        QTest::newRow("sekme, tip 3") << sekme << 3 << QList<bool>{false, false, false, false, false, false};
        QTest::newRow("sekme, temsilci") << sekme << 1 << QList<bool>{false, true, true, true, false, false};
        QTest::newRow("sekme, müdür") << sekme << 2 << QList<bool>{true, true, true, true, true, false};
        QTest::newRow("menü, temsilci") << menu << 1 << QList<bool>{false, true, false, true, false, true};
        QTest::newRow("menü, tip 3") << menu << 3 << QList<bool>{false, false, false, false, false, true};
        QTest::newRow("cari listesi, temsilci")
            << liste << 1 << QList<bool>{false, true, true, true, false, true};
        QTest::newRow("cari listesi, müdür") << liste << 2 << QList<bool>{true, true, true, true, true, true};
    }
    void acilis_kurallari() {
        QFETCH(int, yer);
        QFETCH(int, tip);
        QFETCH(QList<bool>, beklenen);
        TSonucBilgisi bilgi;
        bilgi.MusteriTipi = tip;
        Tbakiyesiparisler p(ortam.Sunucu().Parametreler(), bilgi, static_cast<BakiyeYeri>(yer));
        p.show();
        QList<bool> gorunen;
        for (const char* alan : {"ILKFIYAT", "ELDEKI", "ALINANSIPARIS", "DURUM"}) {
            const int s = p.Izgara()->SutunNo(alan);
            gorunen << p.Izgara()->SutunGorunurMu(s);
        }
        gorunen << p.AcilirMenu()->findChild<QAction*>(QStringLiteral("FiyatDegistir1"))->isVisible();
        gorunen << p.findChild<QPushButton*>(QStringLiteral("kapat"))->isVisible();
        QCOMPARE(gorunen, beklenen);
    }

    // The tab's window lives while the tab is shown; showing it again reads the list anew.
    void sekme_her_gosteriste_yuklenir() {
        const int sirano = BakiyeYap(10);
        QVERIFY(sirano);
        // Left while its list is still being read: the load ends without its window.
        ortam.Form().Sekmeler()->setCurrentIndex(app::TForm1::sTabbakiyeler);
        ortam.Form().Sekmeler()->setCurrentIndex(app::TForm1::ssepet);
        auto* p = SekmeyiAc();
        QVERIFY(p);
        QVERIFY(p->bakiyesepet().Locate("SIRANO", sirano));
        QVERIFY(!p->findChild<QPushButton*>(QStringLiteral("kapat"))->isVisible());
        QVERIFY(ortam.Form().Raporlar()->isVisible() && ortam.Form().Raporlar()->isEnabled());
        QTest::keyClick(p->Izgara()->Tablo(), Qt::Key_Escape);
        QVERIFY(p->isVisible());
        QCOMPARE(p->bilgi().CARINO, 1);
        QPointer<Tbakiyesiparisler> eski = p;
        ortam.Form().Sekmeler()->setCurrentIndex(app::TForm1::ssepet);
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
        auto* sekmeler = ortam.Form().Sekmeler();
        const auto onceki = SunucudakiBakiyeler().size();
        QVERIFY(BakiyeYap(14));
        auto* p = SekmeyiAc();
        QVERIFY(p);
        const int satir = p->bakiyesepet().RecordCount();
        QCOMPARE(satir, static_cast<int>(onceki) + 1);
        QCOMPARE(sekmeler->tabText(app::TForm1::sTabbakiyeler),
                 app::SekmeBasligi(satir, QStringLiteral("Bakiyeler")));
    }

    // Every amount, quantity and date of the list and every footer sum reads whole, by the
    // narrow screens' rule and by the wide ones' (where the columns share the width by weight).
    void tutarlarKesilmez_data() {
        QTest::addColumn<int>("ekran");
        QTest::newRow("1024") << 1024;
        QTest::newRow("1280") << 1280;
        QTest::newRow("1920") << 1920;
    }
    void tutarlarKesilmez() {
        QFETCH(int, ekran);
        const QSize eski = ortam.Form().size();
        ortam.Form().resize(ekran, ekran * 3 / 4);
        auto* p = SekmeyiAc();
        QVERIFY(p);
        QVERIFY(p->bakiyesepet().RecordCount() > 0);
        QCoreApplication::processEvents(); // the layout of the new size
        SutunlariSigdir(*p->Izgara(), ekran);
        test::ResimKaydet(&ortam.Form(), QStringLiteral("bakiyeler_%1.png").arg(ekran));
        const auto kesikler = test::KesikHucreler(*p->Izgara());
        ortam.Form().resize(eski);
        QCOMPARE(kesikler, QStringList{});
    }

    void bakiye_degistir_ve_sil() {
        const int sirano = BakiyeYap(11);
        QVERIFY(sirano);
        auto* p = SekmeyiAc();
        QVERIFY(p);
        QVERIFY(SatiraGit(p, sirano));
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(QStringLiteral("Sipariş Bakiyesini Değiştirmek İstiyor musunuz ?"), app::mbEvet)
            .Yanitla(QStringLiteral("Bakiye Değiştirildi !"), app::mbTamam)
            .Yanitla(QStringLiteral("Sipariş Bakiyesini Silmek İstiyor musunuz ?"), app::mbEvet);
        int enFazla = 0;
        test::ModaldeYap([&enFazla](QWidget* d) {
            auto* adet = d->findChild<QSpinBox*>(QStringLiteral("adet"));
            enFazla = adet->maximum();
            adet->setValue(2);
            test::ResimKaydet(d, QStringLiteral("bakiye_degistir.png"));
            QTest::keyClick(adet, Qt::Key_Return);
        });
        p->BakiyeyiDegistir();
        QVERIFY(Bekle(p));
        QCOMPARE(enFazla, 3); // never above the open balance
        QCOMPARE(mesajlar.Metinler(),
                 (QStringList{"Sipariş Bakiyesini Değiştirmek İstiyor musunuz ?", "Bakiye Değiştirildi !"}));
        QCOMPARE(SunucudakiSatir(sirano)->kalan, 2.0);
        QVERIFY(p->bakiyesepet().Locate("SIRANO", sirano));
        QCOMPARE(p->bakiyesepet().FieldByName("KALAN").toDouble(), 2.0);

        QVERIFY(SatiraGit(p, sirano));
        p->BakiyeyiSil();
        QVERIFY(Bekle(p));
        QVERIFY(!SunucudakiSatir(sirano));
        QVERIFY(!p->bakiyesepet().Locate("SIRANO", sirano));
    }

    // A change the server refuses is told as such, and the list shows the server's state.
    void reddedilen_degisiklik() {
        const int sirano = BakiyeYap(12);
        QVERIFY(sirano);
        auto* p = SekmeyiAc();
        QVERIFY(p);
        QVERIFY(SatiraGit(p, sirano));
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(QStringLiteral("Sipariş Bakiyesini Değiştirmek İstiyor musunuz ?"), app::mbEvet)
            .Yanitla([](const app::MesajIstegi& m) { return m.tur == app::mtHata; }, app::mbTamam);
        test::ModaldeYap([this, sirano](QWidget* d) {
            // Someone else closes the line meanwhile.
            ortam.Istemci().BakiyeDuzenle(ortam.Oturum(), 0, sirano, 0, 0, 0, "");
            d->findChild<QPushButton*>(QStringLiteral("degistir"))->click();
        });
        p->BakiyeyiDegistir();
        QVERIFY(Bekle(p));
        QCOMPARE(mesajlar.Metinler().size(), 2);
        QVERIFY(mesajlar.Metinler()[1].startsWith(QStringLiteral("Bakiye değiştirilemedi.")));
        QVERIFY(mesajlar.Metinler()[1].contains(QStringLiteral("açık sipariş miktarını aşamaz")));
        QVERIFY(!p->bakiyesepet().Locate("SIRANO", sirano));
    }

    void fiyat_degistir() {
        const int sirano = BakiyeYap(13);
        QVERIFY(sirano);
        auto* p = SekmeyiAc();
        QVERIFY(p);
        QVERIFY(p->AcilirMenu()->findChild<QAction*>(QStringLiteral("FiyatDegistir1"))->isVisible());
        QVERIFY(SatiraGit(p, sirano));
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(QStringLiteral("Fiyat Değiştirildi !"), app::mbTamam);
        QString acilisNet;
        test::ModaldeYap([&acilisNet](QWidget* d) {
            acilisNet = d->findChild<QLabel*>(QStringLiteral("LBLNET"))->text();
            d->findChild<QDoubleSpinBox*>(QStringLiteral("_fiyat"))->setValue(123.45);
            d->findChild<QDoubleSpinBox*>(QStringLiteral("_iskonto"))->setValue(5);
            test::ResimKaydet(d, QStringLiteral("fiyat_degistir.png"));
            d->findChild<QPushButton*>(QStringLiteral("degistir"))->click();
        });
        p->FiyatiDegistir();
        QVERIFY(Bekle(p));
        QCOMPARE(acilisNet, QStringLiteral("90,00"));
        QCOMPARE(mesajlar.Metinler(), QStringList{"Fiyat Değiştirildi !"});
        const auto s = SunucudakiSatir(sirano);
        QVERIFY(s);
        QCOMPARE(s->fiyat, 123.45);
        QCOMPARE(s->oran, 5.0);
        QVERIFY(p->bakiyesepet().Locate("SIRANO", sirano));
        QCOMPARE(p->bakiyesepet().FieldByName("BIRIMFIYAT").toDouble(), 123.45);
    }
};

RVZ_TEST_ANA(BakiyeTesti)
#include "bakiye_testi.moc"
