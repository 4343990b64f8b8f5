// The history roads end to end, against the real server with the demo data: what the basket sent
// is what the order's detail shows, the statement agrees with its invoice, the orders of an item.
// Each window alone is tested on a scripted server (cari_ekstre_testi, sanal_pos_testi).
#include "ana_pencere_ortami.h"
#include "ayrinti_faturau.h"
#include "ayrinti_siparisu.h"
#include "baglanti_ac.h"
#include "betikli_mesajlar.h"
#include "cari_ekstre.h"
#include "gecmis_hesaplari.h"
#include "izgara.h"
#include "kesik_hucreler.h"
#include "modal.h"
#include "onceki_siparisler.h"
#include "para_kurali.h"
#include "proxim.h"
#include "sepet_sekmesi.h"
#include "stoklistesi.h"
#include "test_ana.h"
#include "tumsiparisleru.h"
#include "veriseti.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace rvz;

namespace {

// Finds the label by object name at any depth under w and uses the result at once, so each name
// passed here must belong to a QLabel of that window. The shown text is returned, so the
// comparisons below cover the number format too.
QString Etiket(QWidget* w, const char* ad) {
    return w->findChild<QLabel*>(QLatin1String(ad))->text();
}

// The action given to ModaldeYap for an opened modal window. The cast is unchecked, so it fits
// only windows that are QDialogs.
void Kapat(QWidget* w) {
    static_cast<QDialog*>(w)->accept();
}

} // namespace

class GecmisPencereTesti : public QObject {
    Q_OBJECT
    QTemporaryDir ev;
    // One main window and one server session serve all the tests, so what a test saves, opens or
    // resizes is still there for the next one unless it is put back.
    test::AnaPencereOrtami ortam;

    app::TForm1& Form() { return ortam.Form(); }

    // Selecting the tab that is already current makes QTabWidget emit no currentChanged; the
    // detour over the stock list forces a real change. It follows that s must be another tab than
    // sstoklistesi. Returns false when yukleniyor still holds after 10 seconds.
    bool SekmeyiGoster(app::TForm1::Sekme s, std::function<bool()> yukleniyor) {
        if (test::Sekmeler(Form())->currentIndex() == s)
            test::Sekmeler(Form())->setCurrentIndex(app::TForm1::sstoklistesi);
        test::Sekmeler(Form())->setCurrentIndex(s);
        return QTest::qWaitFor([&] { return !yukleniyor(); }, 10000);
    }

private slots:
    void initTestCase() {
        // Both variables are set before Baslat, so that home and configuration paths already lead
        // to the temporary directory when the program starts, not to the user's own settings.
        qputenv("HOME", ev.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (ev.path() + QStringLiteral("/.config")).toUtf8());
        QVERIFY2(ortam.Baslat(), qPrintable(ortam.Hata()));
    }
    void cleanup() {
        // A test that stopped at a failed check may have left a modal window open; it is closed
        // before the tab changes.
        test::ModallariKapat();
        test::Sekmeler(Form())->setCurrentIndex(app::TForm1::sstoklistesi);
    }

    // The one check that proves the two windows agree: the order's detail shows the totals the
    // basket showed when it was sent.
    void siparisAyrintisiSepetToplamlariniGosterir() {
        test::BetikliMesajlar mesajlar;
        QVERIFY(ortam.SepetiGoster());
        test::Parca<sepet::TSepetSekmesi>(Form())->SecimleriAyarla(1);
        QVERIFY(ortam.SepetIsleriniBekle());
        QVERIFY(Form().Oturum().Sepet().RecordCount() > 0);
        auto* sepet = test::Parca<sepet::TSepetSekmesi>(Form());
        // Read before the order is saved, so that they are the totals of the basket as it stood
        // when sent.
        const QStringList sepetToplamlari = {Etiket(sepet, "aratoplaml"), Etiket(sepet, "indiriml"),
                                             Etiket(sepet, "nettutarl"), Etiket(sepet, "vergil"),
                                             Etiket(sepet, "geneltoplaml")};
        QVERIFY(ortam.Istemci().SiparisKaydet(ortam.Oturum(), Form().Oturum().Bilgi().CARINO, 1, 1,
                                              "Test siparişi", 0, 1));

        auto* oncekiler = test::Parca<gecmis::TOncekiSiparisler>(Form());
        QVERIFY(SekmeyiGoster(app::TForm1::sonceki, [oncekiler] { return oncekiler->Yukleniyor(); }));
        QVERIFY(oncekiler->Oncekiler().RecordCount() > 0);
        QStringList ayrintiToplamlari;
        QString veren;
        // The lambda fills locals of this function, but its context is the test object, which
        // outlives them, so the connection is cut below once the window has closed.
        connect(oncekiler, &gecmis::TOncekiSiparisler::AyrintiAcildi, this, [&](QWidget* p) {
            // The two windows name their labels differently, so the lists pair up by position: the
            // basket's aratoplaml stands against toplaml here, and its nettutarl against
            // aratoplaml. Reordering one list needs the same change in the other.
            ayrintiToplamlari = {Etiket(p, "toplaml"), Etiket(p, "indiriml"), Etiket(p, "aratoplaml"),
                                 Etiket(p, "vergil"), Etiket(p, "geneltoplaml")};
            veren = Etiket(p, "veren");
        });
        test::ModaldeYap(Kapat);
        // The newest order comes first.
        auto* izgara = oncekiler->Izgara();
        test::CiftTikla(izgara, 0, izgara->SutunNo("IDNO"));
        // No active modal widget is also true before the detail has opened; the filled list shows
        // that it has been there.
        QTRY_VERIFY_WITH_TIMEOUT(!ayrintiToplamlari.isEmpty() && !QApplication::activeModalWidget(), 10000);
        disconnect(oncekiler, &gecmis::TOncekiSiparisler::AyrintiAcildi, this, nullptr);
        QCOMPARE(ayrintiToplamlari, sepetToplamlari);
        QVERIFY(!veren.isEmpty());
        QCOMPARE(izgara->Baslik()->sectionSize(izgara->SutunNo("VERENINNOTU")), 200);
        QCOMPARE(izgara->Baslik()->sectionSize(izgara->SutunNo("ALANNOTU")), 200);
        QVERIFY(mesajlar.Metinler().isEmpty());
    }

    // The server's statement and its invoice agree: the balance of every row, summed in kuruş
    // from the top, and an invoice whose grand total is the statement's debit.
    void ekstreVeFaturaUyusur() {
        test::BetikliMesajlar mesajlar;
        gecmis::TCariEkstre ekstre(Form().Oturum(), nullptr, &Form());
        ekstre.Goster();
        QTRY_VERIFY_WITH_TIMEOUT(!ekstre.Yukleniyor(), 10000);
        const auto& e = ekstre.Ekstre();
        QVERIFY(e.RecordCount() > 3);
        Kurus bakiye = 0;
        for (int satir = 0; satir < e.RecordCount(); ++satir) {
            // Debit adds and credit subtracts, in whole kuruş so that no rounding builds up: rows
            // of 100.00 debit, 30.00 credit and 70.00 credit give 10000, 7000 and 0, and each must
            // equal the row's own BAKIYE.
            bakiye += Kurusa(e.SayiDegeri(satir, e.AlanNo("BORC"))) -
                      Kurusa(e.SayiDegeri(satir, e.AlanNo("ALACAK")));
            QCOMPARE(Kurusa(e.SayiDegeri(satir, e.AlanNo("BAKIYE"))), bakiye);
            // D follows the sign of the running balance, not of the row: in that example it is B,
            // B and then a single space, while a balance below zero needs A.
            QCOMPARE(e.Deger(satir, e.AlanNo("D")).toString(), bakiye > 0   ? QStringLiteral("B")
                                                               : bakiye < 0 ? QStringLiteral("A")
                                                                            : QStringLiteral(" "));
        }

        // An invoice: its grand total is the statement's debit.
        QString genelToplam, borc, evrakNo;
        test::ModaldeYap([&](QWidget* p) {
            genelToplam = Etiket(p, "geneltoplaml");
            evrakNo = Etiket(p, "evrakno");
            Kapat(p);
        });
        // Finds the first row whose TURADI counts as an invoice. Without one the index ends at
        // RecordCount, and the check after the loop stops the test before a cell past the last row
        // is read.
        int fatura = 0;
        while (fatura < e.RecordCount() &&
               gecmis::EvrakTuru(e.Deger(fatura, e.AlanNo("TURADI")).toString()) != gecmis::Evrak::fatura)
            ++fatura;
        QVERIFY(fatura < e.RecordCount());
        borc = e.GosterimMetni(fatura, e.AlanNo("BORC"));
        // HareketIncele takes no row, so the grid's focus has to be on the invoice first.
        ekstre.Izgara()->OdakSatirAta(fatura);
        ekstre.HareketIncele();
        QTRY_VERIFY_WITH_TIMEOUT(!genelToplam.isEmpty() && !QApplication::activeModalWidget(), 10000);
        QCOMPARE(genelToplam, borc);
        QVERIFY(evrakNo.startsWith(QStringLiteral("PRV")));
        QVERIFY(mesajlar.Metinler().isEmpty());
    }

    void tumSiparisler_data() {
        QTest::addColumn<bool>("birStok");
        QTest::newRow("tüm stoklar") << false;
        QTest::newRow("bir stok") << true;
    }
    void tumSiparisler() {
        QFETCH(bool, birStok);
        test::BetikliMesajlar mesajlar;
        const int carino = Form().Oturum().Bilgi().CARINO;
        // Item number 0 asks for the orders of all items.
        int stokno = 0;
        if (birStok) {
            // The item comes from the first row of the unfiltered list, so at least one order of
            // it is known to exist. Next() must have moved onto a row before GetInt32 reads it.
            auto* hepsi = ortam.Istemci().TumSiparislerVer(carino, 0);
            QVERIFY(hepsi && hepsi->Next());
            stokno = hepsi->GetInt32(hepsi->ColumnIndex("STOK_STOKNO"));
        }
        auto* beklenen = ortam.Istemci().TumSiparislerVer(carino, stokno);
        int satirSayisi = 0;
        while (beklenen->Next())
            ++satirSayisi;
        // -1 means that the callback has not run yet; 0 would be a possible row count, and it is
        // the item number of the first case.
        int gorulen = -1, gorulenStok = -1;
        QString baslik;
        test::ModaldeYap(Kapat);
        gecmis::SiparisHareketleriAc(&Form(), Form().Oturum(), Form().Kurallar(), stokno,
                                     [&](gecmis::Ttumsiparisler& p) {
                                         gorulen = p.Izgara()->VeriSeti()->RecordCount();
                                         gorulenStok = p.Stokno();
                                         baslik = p.windowTitle();
                                     });
        QTRY_VERIFY_WITH_TIMEOUT(gorulen >= 0 && !QApplication::activeModalWidget(), 10000);
        QCOMPARE(baslik, QStringLiteral("Sipariş Hareketleri"));
        QCOMPARE(gorulenStok, stokno);
        QCOMPARE(gorulen, satirSayisi);
        // Equal counts prove nothing when both are zero.
        QVERIFY(satirSayisi > 0);
        QVERIFY(mesajlar.Metinler().isEmpty());
    }

    // "Siparişleri Göster" of the stock list: the focused row's item, nothing without a row.
    void stokListesindenSiparisler() {
        test::BetikliMesajlar mesajlar;
        QVERIFY(ortam.Ara(QStringLiteral("filtre")));
        auto* liste = test::Parca<katalog::TStokListesi>(Form());
        QSignalSpy istekler(liste, &katalog::TStokListesi::SiparislerIstendi);
        liste->Izgara()->OdakSatirAta(-1);
        liste->SiparisleriGoster();
        QCOMPARE(istekler.size(), 0);

        const auto& stok = Form().Oturum().Stok();
        QVERIFY(stok.RecordCount() > 0);
        const int stokno = stok.Deger(0, stok.AlanNo("STOK_STOKNO")).toInt();
        QString baslik;
        test::ModaldeYap([&](QWidget* p) {
            // Title and item number go into one string, so that a non-empty baslik means both were
            // read. The cast relies on the window being a Ttumsiparisler.
            baslik = p->windowTitle() + QLatin1Char('/') +
                     QString::number(static_cast<gecmis::Ttumsiparisler*>(p)->Stokno());
            Kapat(p);
        });
        liste->Izgara()->OdakSatirAta(0);
        liste->SiparisleriGoster();
        QTRY_VERIFY_WITH_TIMEOUT(!baslik.isEmpty() && !QApplication::activeModalWidget(), 10000);
        // The spy has listened since before the call without a focused row, so 1 also confirms
        // that that call added nothing.
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(baslik, QStringLiteral("Sipariş Hareketleri/") + QString::number(stokno));
        QVERIFY(mesajlar.Metinler().isEmpty());
    }

    // At 1024 × 768 the previous orders and an order's detail show every amount, quantity and
    // date whole, and every footer sum: the grid scrolls sideways instead of cutting them.
    void tutarlarVeTarihlerKesilmez() {
        test::BetikliMesajlar mesajlar;
        const QSize eski = Form().size();
        // QVERIFY and QCOMPARE return from the function when they fail; the guard restores the
        // shared window's size on that path too.
        const auto geri = qScopeGuard([&] { Form().resize(eski); });
        Form().resize(1024, 768);
        auto* oncekiler = test::Parca<gecmis::TOncekiSiparisler>(Form());
        QVERIFY(SekmeyiGoster(app::TForm1::sonceki, [oncekiler] { return oncekiler->Yukleniyor(); }));
        test::ResimKaydet(&Form(), QStringLiteral("onceki_siparisler_1024.png"));
        QCOMPARE(test::KesikHucreler(*oncekiler->Izgara()), QStringList{});
        // An empty list is the good result, so the start value has to be something else: it tells
        // a detail that never opened from one with no cut cell.
        QStringList ayrintida{QStringLiteral("açılmadı")};
        // As the window sizes itself on a 1024 × 768 screen.
        const auto baglanti = connect(oncekiler, &gecmis::TOncekiSiparisler::AyrintiAcildi, this,
                                      [](QWidget* p) { p->resize(1024 - 100, 768 - 150); });
        const auto ayir = qScopeGuard([&] { disconnect(baglanti); });
        test::ModaldeYap([&](QWidget* p) {
            test::ResimKaydet(p, QStringLiteral("siparis_ayrintisi_1024.png"));
            auto* izgara = p->findChild<TIzgara*>();
            // A missing grid yields a non-empty list, so the test fails instead of passing with
            // nothing measured.
            ayrintida = izgara ? test::KesikHucreler(*izgara) : QStringList{QStringLiteral("ızgara yok")};
            Kapat(p);
        });
        test::CiftTikla(oncekiler->Izgara(), 0, oncekiler->Izgara()->SutunNo("IDNO"));
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && ayrintida != QStringList{"açılmadı"},
                                 10000);
        QCOMPARE(ayrintida, QStringList{});
        QVERIFY(mesajlar.Metinler().isEmpty());
    }
};

RVZ_TEST_ANA(GecmisPencereTesti)
#include "gecmis_pencere_testi.moc"
