// The backorders window alone, on a scripted server that keeps a dealer's open lines: its totals
// and price dialog, the rules of the place it opens from, amounts that read whole, and a line's
// balance and price changed, deleted or refused.
#include "bakiyesiparisleru.h"
#include "betikli_mesajlar.h"
#include "fiyatdegistiru.h"
#include "izgara.h"
#include "kesik_hucreler.h"
#include "modal.h"
#include "pencere_eylemleri.h"
#include "sahte_sunucu.h"
#include "satir_tutari.h"
#include "sayibicimi.h"
#include "sepet_sutunlari.h"
#include "test_ana.h"
#include "veriseti.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <mutex>

using namespace rvz;
using namespace rvz::sepet;

namespace {

// The dealer number handed to the window. The scripted server's handlers do not look at it, so its
// value does not affect the answers.
constexpr int kCarino = 1;

struct Satir {
    std::int64_t sirano;
    double miktar, kalan, fiyat, oran = 10;
};

// The server's open lines of one dealer: BakiyelerVer2 answers them with their amounts, the
// change members change them. The answers run on the window's workers.
struct SahteBakiyeler {
    // Guards satirlar and red, which the test thread and the workers both touch. It is mutable so
    // that the const readers can lock it too.
    mutable std::mutex kilit;
    std::vector<Satir> satirlar{{31, 1250, 1234, 4536.00}, {32, 3, 3, 100.00}};
    // The reason of the next change the server refuses; empty: it accepts.
    std::string red;

    // Hands out a copy made under the lock, so the caller holds nothing that a later erase could
    // invalidate. An empty result means the line is closed or deleted.
    std::optional<Satir> Bul(std::int64_t sirano) const {
        std::lock_guard l(kilit);
        for (const auto& s : satirlar)
            if (s.sirano == sirano)
                return s;
        return std::nullopt;
    }
    // Builds a new table from the current lines on each call, so a reload after a change shows
    // what Degistir left behind.
    Deger Tablosu() const {
        using T = SutunTuru;
        // The cells pushed below are matched to these 31 columns by position alone. A column added
        // or moved here needs the same change in the row, with a value of the matching type.
        auto t = test::CevapTablosu(
            {{"VERILISTARIHI", T::DateTime}, {"SIRANO", T::Integer},       {"SIPARISNO", T::Integer},
             {"IDNO", T::Integer},           {"STOK_STOKNO", T::Integer},  {"STOKHAR_NO", T::Integer},
             {"BARKOD", T::WideText},        {"FINISHKOD", T::WideText},   {"OEMNO", T::WideText},
             {"STOKADI", T::WideText},       {"MARKA", T::WideText},       {"MODEL", T::WideText},
             {"MIKTAR", T::Double},          {"TESLIMEDILEN", T::Double},  {"KALAN", T::Double},
             {"BIRIMFIYAT", T::Double},      {"INDIRIMORANI1", T::Double}, {"INDIRIMORANI2", T::Double},
             {"INDIRIMORANI3", T::Double},   {"INDIRIMORANI4", T::Double}, {"KDV", T::Double},
             {"ILKFIYAT", T::Double},        {"ELDEKI", T::Double},        {"DURUM", T::Integer},
             {"ALINANSIPARIS", T::Double},   {"TUTAR", T::Double},         {"INDIRIMYAZI", T::WideText},
             {"INDIRIMTUTAR", T::Double},    {"NETBIRIMFIYAT", T::Double}, {"NETTUTAR", T::Double},
             {"VERGITUTARI", T::Double}});
        // Taken after the columns are set up, as the lock is needed just for reading the lines.
        std::lock_guard l(kilit);
        for (const auto& s : satirlar) {
            const auto h = app::SatirTutariHesapla(s.kalan, s.fiyat, {s.oran, 0, 0, 0}, 20);
            t.satirlar.push_back({46000.25,
                                  s.sirano,
                                  std::int64_t{700},
                                  std::int64_t{700},
                                  s.sirano + 100,
                                  s.sirano,
                                  "86910000" + std::to_string(s.sirano),
                                  std::string("F8433"),
                                  std::string("9K2 935 769 KQ"),
                                  std::string("SİLECEK SÜPÜRGESİ ÖN SOL"),
                                  std::string("MEGAFREN"),
                                  std::string("PASSAT"),
                                  s.miktar,
                                  s.miktar - s.kalan,
                                  s.kalan,
                                  s.fiyat,
                                  s.oran,
                                  0.0,
                                  0.0,
                                  0.0,
                                  20.0,
                                  s.fiyat,
                                  125000.0,
                                  std::int64_t{1},
                                  2500.0,
                                  h.tutar,
                                  QString::number(s.oran).toStdString(),
                                  h.indirim,
                                  h.netBirim,
                                  h.netTutar,
                                  h.vergi});
        }
        return Deger::Okuyucu(std::move(t));
    }
    // Sets the line's remaining quantity, or with `fiyat` its price and rate; 1 when done.
    Deger Degistir(std::int64_t sirano, std::optional<double> kalan,
                   std::optional<std::pair<double, double>> fiyat) {
        // Held through the check, the search and the change, so a reload on another worker sees
        // the lines either before or after the change.
        std::lock_guard l(kilit);
        // The refusal is checked before the line is looked up, so its reason wins even when the
        // line is gone. The exchange empties red, which makes it refuse one change and let the
        // following one through.
        if (!red.empty())
            throw UzakHata(std::exchange(red, {}));
        for (auto it = satirlar.begin(); it != satirlar.end(); ++it)
            if (it->sirano == sirano) {
                // A price change leaves the balance alone. Otherwise a positive balance replaces
                // the old one, and zero, a negative or a missing one removes the line.
                if (fiyat) {
                    it->fiyat = fiyat->first;
                    it->oran = fiyat->second;
                } else if (kalan && *kalan > 0) {
                    it->kalan = *kalan;
                } else {
                    // The erase invalidates the iterator, so the return that follows must come
                    // before the loop could advance it.
                    satirlar.erase(it);
                }
                return Deger::Integer(1);
            }
        // Reached when no line has this number, for example when it was deleted before the change
        // arrived.
        throw UzakHata("Bakiye satırı bulunamadı.");
    }
    // The handlers capture this, so the object must stay in place for as long as the server may be
    // called.
    void Bagla(test::SahteSunucu& sunucu) {
        sunucu.Yanitla("BakiyelerVer2", [this](const Degerler&) { return Tablosu(); });
        // A call of this member fails with an error, yet tutarlarKesilmez expects the list to open
        // without a message.
        sunucu.HataVer("SiparisAytintisiDip", "Sipariş bulunamadı.");
        // Deleting is a change to a balance of 0, which makes Degistir erase the line. The line
        // number is the argument at index 2 in all three change members.
        sunucu.Yanitla("BakiyeDuzenle",
                       [this](const Degerler& g) { return Degistir(g.at(2).tam, 0.0, std::nullopt); });
        // The new balance is read as a decimal from index 5.
        sunucu.Yanitla("BakiyeDegistir", [this](const Degerler& g) {
            return Degistir(g.at(2).tam, g.at(5).ondalik, std::nullopt);
        });
        // Price and rate travel together, at indexes 7 and 8; the balance is left empty so that it
        // stays as it was.
        sunucu.Yanitla("BakiyeFiyatDegistir", [this](const Degerler& g) {
            return Degistir(g.at(2).tam, std::nullopt, std::pair{g.at(7).ondalik, g.at(8).ondalik});
        });
    }
};

} // namespace

// Tests that need the window build their own Ortam, so a line changed or deleted in one is back in
// the next. Message answers and dialog steps are registered before the window method that needs
// them is called.
class BakiyeTesti : public QObject {
    Q_OBJECT

    struct Ortam {
        // The order of these three members counts: they are destroyed from the last to the first,
        // so the window goes before the lines and the server it works with.
        test::SahteSunucu sunucu;
        SahteBakiyeler bakiyeler;
        std::unique_ptr<Tbakiyesiparisler> pencere;

        // The defaults, user type 2 in a tab, show all four optional columns and the price action,
        // as the "sekme, müdür" row of acilis_kurallari_data expects. The handlers are bound
        // before the window exists, so no call can come too early.
        explicit Ortam(int musteriTipi = 2, BakiyeYeri yer = BakiyeYeri::Sekme) {
            bakiyeler.Bagla(sunucu);
            TSonucBilgisi bilgi;
            bilgi.CARINO = kCarino;
            bilgi.MusteriTipi = musteriTipi;
            pencere = std::make_unique<Tbakiyesiparisler>(sunucu.Parametreler(), bilgi, yer);
        }
        // Starts the load and waits for it; false means it did not finish in time.
        bool Ac(QSize boy = {1000, 600}) {
            pencere->resize(boy);
            pencere->show();
            pencere->BakiyeAlalim();
            return Bekle();
        }
        bool Bekle() {
            auto* p = pencere.get();
            // Both conditions are needed: the list may be loaded while a change is still pending,
            // and the other way round. qWaitFor keeps the event loop running, so results from the
            // workers can reach the window, and gives up after 10 seconds.
            return QTest::qWaitFor([p] { return !p->Yukleniyor() && p->BekleyenIslem() == 0; }, 10000);
        }
        // Moves the dataset to the line first, because the grid row is taken from its record
        // number, then waits for whatever the new focus sets off. False if the line is not in the
        // list or the wait times out.
        bool SatiraGit(int sirano) {
            if (!pencere->bakiyesepet().Locate("SIRANO", sirano))
                return false;
            pencere->Izgara()->OdakSatirAta(pencere->bakiyesepet().RecNo());
            return Bekle();
        }
        // Reads the window's list, where Bul reads the server's lines. -1 means the line is
        // absent; it cannot be mistaken for a balance, as Degistir erases a line rather than store
        // zero or less. The call also moves the dataset to the line found.
        double Kalan(int sirano) {
            return pencere->bakiyesepet().Locate("SIRANO", sirano)
                       ? pencere->bakiyesepet().FieldByName("KALAN").toDouble()
                       : -1;
        }
    };

private slots:
    // QtTest runs this after every test function and data row, failed ones included, so a dialog
    // left open does not block the next.
    void cleanup() { test::ModallariKapat(); }

    // Every line counts; the tax is the lines' own, each sum rounded after every addition.
    void toplamlar_data() {
        QTest::addColumn<QList<QList<double>>>("satirlar"); // TUTAR, INDIRIMTUTAR, VERGITUTARI
        // Five texts: gross, discount, net, tax and the total with tax.
        QTest::addColumn<QStringList>("beklenen");
        // 100 + 200 = 300, less 10 + 20 = 30, gives 270; the tax is 16.20 + 36.00 = 52.20 and the
        // total 322.20.
        QTest::newRow("iki satır, %18 ve %20") << QList<QList<double>>{{100, 10, 16.20}, {200, 20, 36.00}}
                                               << QStringList{"300,00", "30,00", "270,00", "52,20", "322,20"};
        // The last text has at least two digits before the comma, so 5.50 is written "05,50" while
        // the other four keep one.
        QTest::newRow("onun altında")
            << QList<QList<double>>{{5, 0, 0.5}} << QStringList{"5,00", "0,00", "5,00", "0,50", "05,50"};
        // 0.105 rounds to 0.11, and 0.11 + 0.105 = 0.215 to 0.22; rounding once at the end would
        // give 0.21. The tax goes the same way: 0.02, then 0.035 to 0.04, where a single rounding
        // gives 0.03.
        QTest::newRow("yarım kuruşlar") << QList<QList<double>>{{0.105, 0, 0.015}, {0.105, 0, 0.015}}
                                        << QStringList{"0,22", "0,00", "0,22", "0,04", "00,26"};
        // An empty list gives zeros, not empty texts.
        QTest::newRow("satır yok") << QList<QList<double>>{}
                                   << QStringList{"0,00", "0,00", "0,00", "0,00", "00,00"};
    }
    void toplamlar() {
        QFETCH(QList<QList<double>>, satirlar);
        QFETCH(QStringList, beklenen);
        // Just the three columns that are summed, with no window or server, so a failure here
        // points at the sums themselves.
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
        // 10 percent of 200 is 20, which leaves 180; 18 percent VAT adds 32.40 and makes 212.40.
        QTest::newRow("%10 indirim, %18") << 200.0 << 10.0 << 18.0 << "180,00"
                                          << "212,40";
        QTest::newRow("%10 indirim, %20") << 200.0 << 10.0 << 20.0 << "180,00"
                                          << "216,00";
        QTest::newRow("indirimsiz") << 200.0 << 0.0 << 18.0 << "200,00"
                                    << "236,00";
        // A negative rate counts as no discount and does not raise the price.
        QTest::newRow("eksi oran") << 200.0 << -5.0 << 18.0 << "200,00"
                                   << "236,00";
        // With no discount and no VAT both results equal the price, and the format pads it to two
        // digits before the comma.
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
        // Typing the rate after opening checks that the labels follow a change. In the negative
        // row the field stays at 0, which must give the same labels.
        if (oran >= 0)
            d.findChild<QDoubleSpinBox*>(QStringLiteral("_iskonto"))->setValue(oran);
        // For 1.25 at 10 percent, the discount 0.125 becomes 0.13 and the net 1.12; rounding the
        // net itself would turn 1.125 into 1.13. With 18 percent VAT, 1.12 becomes 1.3216, so
        // 1.32.
        const auto n = NetFiyatHesapla(fiyat, oran, kdv);
        QCOMPARE(BicimliSayi(n.net, QStringLiteral("#,###,##00.00")), net);
        QCOMPARE(BicimliSayi(n.kdvDahil, QStringLiteral("#,###,##00.00")), kdvDahil);
        QCOMPARE(metin(d, "LBLNET"), net);
        QCOMPARE(metin(d, "LABELKDV"), kdvDahil);
        // Nothing is typed here, so the net must already be right when the dialog opens with a
        // rate.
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
        // In these rows the first price and the price action need type 2, stock needs type 1 or 2,
        // and the status column is hidden for type 3. "Kapat" is missing in the tab alone.
        QTest::newRow("sekme, bayi") << sekme << 0 << QList<bool>{false, false, false, true, false, false};
        QTest::newRow("sekme, tip 3") << sekme << 3 << QList<bool>{false, false, false, false, false, false};
        QTest::newRow("sekme, temsilci") << sekme << 1 << QList<bool>{false, true, true, true, false, false};
        QTest::newRow("sekme, müdür") << sekme << 2 << QList<bool>{true, true, true, true, true, false};
        // Incoming orders are hidden when opened from the menu, though the same user type sees
        // them in the tab and from the customer list.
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
        Ortam o(tip, static_cast<BakiyeYeri>(yer));
        auto& p = *o.pencere;
        // Shown without loading, as the rules do not depend on the lines. The show is needed
        // because a button counts as visible only once its window is shown.
        p.show();
        QList<bool> gorunen;
        // The order of the names, then the action and the button, must match the order of the
        // expected list.
        for (const char* alan : {"ILKFIYAT", "ELDEKI", "ALINANSIPARIS", "DURUM"}) {
            const int s = p.Izgara()->SutunNo(alan);
            gorunen << p.Izgara()->SutunGorunurMu(s);
        }
        // An action's visibility is its own setting, so the menu need not be open.
        gorunen << p.AcilirMenu()->findChild<QAction*>(QStringLiteral("FiyatDegistir1"))->isVisible();
        gorunen << p.findChild<QPushButton*>(QStringLiteral("kapat"))->isVisible();
        QCOMPARE(gorunen, beklenen);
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
        // Created before the window, so that a message raised while it opens is caught too.
        test::BetikliMesajlar mesajlar;
        Ortam o;
        // For 1024 this makes a window of 1000 by 508, for 1920 one of 1896 by 1180.
        QVERIFY(o.Ac({ekran - 24, ekran * 3 / 4 - 260}));
        QCOMPARE(o.pencere->bakiyesepet().RecordCount(), 2);
        QCoreApplication::processEvents(); // the layout of the new size
        // The screen width is passed in, so both width rules can be tested whatever the real
        // screen is.
        SutunlariSigdir(*o.pencere->Izgara(), ekran);
        test::ResimKaydet(o.pencere.get(), QStringLiteral("bakiyeler_%1.png").arg(ekran));
        QCOMPARE(test::KesikHucreler(*o.pencere->Izgara()), QStringList{});
        QVERIFY(mesajlar.Metinler().isEmpty());
    }

    // "Bakiye Değiştir" offers no more than the open balance; the server's answer is read back.
    // "Bakiye Sil" after its question removes the line.
    void bakiye_degistir_ve_sil() {
        Ortam o;
        QVERIFY(o.Ac());
        QVERIFY(o.SatiraGit(32));
        test::BetikliMesajlar mesajlar;
        // The three answers cover both halves of the test: the question and the notice of the
        // change, then the question of the deletion.
        mesajlar.Yanitla(QStringLiteral("Sipariş Bakiyesini Değiştirmek İstiyor musunuz ?"), app::mbEvet)
            .Yanitla(QStringLiteral("Bakiye Değiştirildi !"), app::mbTamam)
            .Yanitla(QStringLiteral("Sipariş Bakiyesini Silmek İstiyor musunuz ?"), app::mbEvet);
        int enFazla = 0;
        test::ModaldeYap([&enFazla](QWidget* d) {
            auto* adet = d->findChild<QSpinBox*>(QStringLiteral("adet"));
            enFazla = adet->maximum();
            adet->setValue(2);
            test::ResimKaydet(d, QStringLiteral("bakiye_degistir.png"));
            // Confirms with the Return key; reddedilen_degisiklik presses the button instead, so
            // both ways are covered.
            QTest::keyClick(adet, Qt::Key_Return);
        });
        o.pencere->BakiyeyiDegistir();
        QVERIFY(o.Bekle());
        QCOMPARE(enFazla, 3);
        QCOMPARE(mesajlar.Metinler(),
                 (QStringList{"Sipariş Bakiyesini Değiştirmek İstiyor musunuz ?", "Bakiye Değiştirildi !"}));
        // The server's line and the window's list are checked apart: the first shows that the
        // change arrived, the second that the list was read again.
        QCOMPARE(o.bakiyeler.Bul(32)->kalan, 2.0);
        QCOMPARE(o.Kalan(32), 2.0);

        // The focus is set again because the list was reloaded after the change.
        QVERIFY(o.SatiraGit(32));
        o.pencere->BakiyeyiSil();
        QVERIFY(o.Bekle());
        QVERIFY(!o.bakiyeler.Bul(32));
        QCOMPARE(o.Kalan(32), -1.0);
        QCOMPARE(o.pencere->bakiyesepet().RecordCount(), 1);
    }

    // A change the server refuses is told with the server's reason, and the list shows the
    // server's state.
    void reddedilen_degisiklik() {
        Ortam o;
        QVERIFY(o.Ac());
        QVERIFY(o.SatiraGit(32));
        test::BetikliMesajlar mesajlar;
        // The second answer is chosen by the kind of message, an error, and its exact text is
        // compared further down.
        mesajlar.Yanitla(QStringLiteral("Sipariş Bakiyesini Değiştirmek İstiyor musunuz ?"), app::mbEvet)
            .Yanitla([](const app::MesajIstegi& m) { return m.tur == app::mtHata; }, app::mbTamam);
        test::ModaldeYap([&o](QWidget* d) {
            // Someone else closes the line meanwhile.
            {
                // The inner braces release the lock before the click, because the change it sends
                // takes the same lock in Degistir.
                std::lock_guard l(o.bakiyeler.kilit);
                o.bakiyeler.satirlar.pop_back();
                o.bakiyeler.red = "Yeni bakiye açık sipariş miktarını aşamaz.";
            }
            d->findChild<QPushButton*>(QStringLiteral("degistir"))->click();
        });
        o.pencere->BakiyeyiDegistir();
        QVERIFY(o.Bekle());
        QCOMPARE(mesajlar.Metinler().size(), 2);
        // The window's own sentence comes first, then the server's reason on a new line.
        QCOMPARE(mesajlar.Metinler()[1],
                 QStringLiteral("Bakiye değiştirilemedi.\nYeni bakiye açık sipariş miktarını aşamaz."));
        QCOMPARE(o.Kalan(32), -1.0);
    }

    // A manager's "Fiyat Değiştir": the dialog opens at the line's net, the new price and rate
    // reach the server and the list shows them.
    void fiyat_degistir() {
        Ortam o;
        QVERIFY(o.Ac());
        QVERIFY(o.pencere->AcilirMenu()->findChild<QAction*>(QStringLiteral("FiyatDegistir1"))->isVisible());
        QVERIFY(o.SatiraGit(32));
        test::BetikliMesajlar mesajlar;
        // A price change asks no question first, so the notice at the end is the one message
        // expected.
        mesajlar.Yanitla(QStringLiteral("Fiyat Değiştirildi !"), app::mbTamam);
        QString acilisNet;
        test::ModaldeYap([&acilisNet](QWidget* d) {
            acilisNet = d->findChild<QLabel*>(QStringLiteral("LBLNET"))->text();
            d->findChild<QDoubleSpinBox*>(QStringLiteral("_fiyat"))->setValue(123.45);
            d->findChild<QDoubleSpinBox*>(QStringLiteral("_iskonto"))->setValue(5);
            test::ResimKaydet(d, QStringLiteral("fiyat_degistir.png"));
            d->findChild<QPushButton*>(QStringLiteral("degistir"))->click();
        });
        o.pencere->FiyatiDegistir();
        QVERIFY(o.Bekle());
        // The price of 100.00 less the line's 10 percent, read before the fields are changed.
        QCOMPARE(acilisNet, QStringLiteral("90,00"));
        QCOMPARE(mesajlar.Metinler(), QStringList{"Fiyat Değiştirildi !"});
        const auto s = o.bakiyeler.Bul(32);
        QCOMPARE(s->fiyat, 123.45);
        QCOMPARE(s->oran, 5.0);
        QVERIFY(o.pencere->bakiyesepet().Locate("SIRANO", 32));
        QCOMPARE(o.pencere->bakiyesepet().FieldByName("BIRIMFIYAT").toDouble(), 123.45);
    }
};

// The test class is declared in a .cpp file with Q_OBJECT, so its moc output has to be included at
// the end, after the class.
RVZ_TEST_ANA(BakiyeTesti)
#include "bakiye_testi.moc"
