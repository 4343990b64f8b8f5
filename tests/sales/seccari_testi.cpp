// The customer selection window against the real demo server, used as a representative would.
#include "betikli_mesajlar.h"
#include "cari_bilgileri.h"
#include "cari_secimi.h"
#include "izgara.h"
#include "izgarabasligi.h"
#include "kayit.h"
#include "modal.h"
#include "satici_ortami.h"
#include "seccariu.h"
#include "test_ana.h"
#include "veriseti.h"

#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <memory>

using namespace rvz;
using namespace rvz::sales;
using rvz::test::BetikliMesajlar;
using rvz::test::SaticiOrtami;

namespace {

// Longest wait for an answer, in milliseconds; QTRY goes on as soon as its condition holds.
constexpr int kBekleme = 15000;

// The window as a machine's user sees it, with the connection and session it works on.
struct AcikPencere {
    // The session record is filled before the window is built on it, so the window starts with a
    // logged-in user. The window is shown without exec, which leaves the test in control of the
    // event loop.
    AcikPencere(SaticiOrtami& ortam, const QString& makine) : oturum(ortam.Parametreler(makine)) {
        bilgi.Kopyala(ortam.Oturum(makine));
        pencere = std::make_unique<Tseccari>(oturum);
        pencere->show();
    }
    // The member order matters: bilgi refers into oturum, and pencere works on oturum. Members are
    // destroyed in reverse, so the window goes while its session still exists.
    app::TOturum oturum;
    TSonucBilgisi& bilgi = oturum.Bilgi();
    std::unique_ptr<Tseccari> pencere;
};

// Codes in the order the grid shows them. GorunenSatirlar gives row numbers of the data set, so
// comparing the result with a server list checks the order as well as the content.
QStringList GorunenKodlar(Tseccari& p) {
    QStringList kodlar;
    const int sutun = p.CARILER().AlanNo("CARIKOD");
    for (int satir : p.Izgara()->GorunenSatirlar())
        kodlar << p.CARILER().Deger(satir, sutun).toString();
    return kodlar;
}

// Takes the position in the shown table, not the row number in the data set. The rectangle is in
// viewport coordinates, which is why the clicks below are sent to the viewport and not to the
// table.
QRect SatirAlani(Tseccari& p, int gorunenSira) {
    auto* tablo = p.Izgara()->Tablo();
    return tablo->visualRect(tablo->model()->index(gorunenSira, p.Izgara()->SutunNo("CARIKOD")));
}

void SatiraTikla(Tseccari& p, int gorunenSira) {
    QTest::mouseClick(p.Izgara()->Tablo()->viewport(), Qt::LeftButton, {},
                      SatirAlani(p, gorunenSira).center());
}

// A press and release, then the double click, as a mouse delivers them.
void SatiraCiftTikla(Tseccari& p, int gorunenSira) {
    SatiraTikla(p, gorunenSira);
    QTest::mouseDClick(p.Izgara()->Tablo()->viewport(), Qt::LeftButton, {},
                       SatirAlani(p, gorunenSira).center());
}

QString Metin(const TVeriSeti& v, int satir, const char* alan) {
    return v.Deger(satir, v.AlanNo(alan)).toString();
}

} // namespace

// Every test opens its own window, but all except sunucuHatasi use the one server in ortam_. A
// test that stops or alters the server needs a server of its own, or the tests after it see the
// change.
class SecCariTesti : public QObject {
    Q_OBJECT

    SaticiOrtami ortam_;
    // Any message a test did not expect fails it instead of waiting for a click.
    std::unique_ptr<BetikliMesajlar> beklenmeyen_;

    // Lists the dealers of a state button and waits until they are shown.
    void Listele(Tseccari& p, const char* tus) {
        // The click has to raise the number of pending calls before it returns; otherwise the wait
        // would find 0 at once and the caller would look at the old list.
        QTest::mouseClick(p.DurumTusu(tus), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(p.BekleyenCagri(), 0, kBekleme);
    }

private slots:
    // Runs once before all tests; when it fails, Qt Test runs none of them, and the server's error
    // text is the reason shown.
    void initTestCase() { QVERIFY2(ortam_.Baslat(), qPrintable(ortam_.Hata())); }
    void init() { beklenmeyen_ = std::make_unique<BetikliMesajlar>(); }
    void cleanup() {
        // Windows a failed test left open are closed while the message script is still in place,
        // then the script goes. The next test starts with neither.
        test::ModallariKapat();
        beklenmeyen_.reset();
    }

    void tuslardakiSayilar_data() {
        QTest::addColumn<QString>("makine");
        QTest::newRow("temsilci") << rvz::test::kTemsilci;
        QTest::newRow("müdür") << rvz::test::kMudur;
        QTest::newRow("carisiz temsilci") << rvz::test::kCarisizTemsilci;
    }
    // Compares the captions with what a second client gets from the same server. Both calls are
    // started together and one wait covers them, since the pending count reaches 0 only after both
    // are answered.
    void tuslardakiSayilar() {
        QFETCH(QString, makine);
        AcikPencere a(ortam_, makine);
        auto& p = *a.pencere;
        p.SepetSayisiYaz();
        p.TusSonuclari();
        QTRY_COMPARE_WITH_TIMEOUT(p.BekleyenCagri(), 0, kBekleme);

        // The basket button hides a count below 1: 0 gives an empty caption, 12 gives "12".
        const int sepettekiler = ortam_.SepetSayisi(makine);
        QCOMPARE(p.DurumTusu("sepettus")->text(),
                 sepettekiler < 1 ? QString() : QString::number(sepettekiler));
        const auto t = ortam_.TusSonuclari(makine);
        const std::pair<const char*, int> sayilar[] = {
            {"alinditus", t.Alindi},         {"onaylanditus", t.Onaylandi},
            {"goruldutus", t.Goruldu},       {"parcalihazirlandi", t.ParcaliHazirlandi},
            {"hazirlanditus", t.Hazirlandi}, {"sevktus", t.SevkEdildi},
        };
        // These buttons do write a zero, so the number is compared as it is, without the basket's
        // special case.
        for (const auto& [tus, sayi] : sayilar)
            QCOMPARE(p.DurumTusu(tus)->text(), QString::number(sayi));
        // The button that lists all dealers carries no count, even after both answers have
        // arrived.
        QCOMPARE(p.DurumTusu("sBitBtn2")->text(), QString());
        if (makine == rvz::test::kCarisizTemsilci) {
            // Nobody's basket holds anything: no "0" on the basket button, zeros on the others.
            QCOMPARE(sepettekiler, 0);
            QCOMPARE(p.DurumTusu("sepettus")->text(), QString());
            QCOMPARE(p.DurumTusu("sevktus")->text(), QStringLiteral("0"));
        } else {
            // The demo users must have baskets, or the comparison above would only ever test the
            // empty caption.
            QVERIFY(sepettekiler > 0);
        }
    }

    void ipuclari() {
        AcikPencere a(ortam_, rvz::test::kTemsilci);
        QCOMPARE(a.pencere->windowTitle(), QStringLiteral("Cari Seçimi"));
        QCOMPARE(a.pencere->DurumTusu("sepettus")->toolTip(),
                 QStringLiteral("Sipariş sepetinde \r\nstok olan carileri listeler."));
        QCOMPARE(a.pencere->DurumTusu("parcalihazirlandi")->toolTip(),
                 QStringLiteral("Eksik Hazırlanan siparişler"));
        // Before any listing: an empty grid, no panel, "0" on the seen-orders button only.
        QCOMPARE(a.pencere->CARILER().RecordCount(), 0);
        QVERIFY(!a.pencere->BilgiPaneli()->isVisible());
        // No counts were asked for in this test, so these are the captions the window opens with.
        QCOMPARE(a.pencere->DurumTusu("goruldutus")->text(), QStringLiteral("0"));
        QCOMPARE(a.pencere->DurumTusu("alinditus")->text(), QString());
    }

    // Pairs each button with the state number the server is asked for; 0 stands for the search
    // with an empty text, which returns all dealers.
    void durumListeleri_data() {
        QTest::addColumn<QString>("tus");
        QTest::addColumn<int>("durum");
        QTest::newRow("tüm cariler") << "sBitBtn2" << 0;
        QTest::newRow("sepette stok olanlar") << "sepettus" << 1;
        QTest::newRow("yeni alınan") << "alinditus" << 2;
        QTest::newRow("onaylanan") << "onaylanditus" << 3;
        QTest::newRow("görülen") << "goruldutus" << 4;
        QTest::newRow("eksik hazırlanan") << "parcalihazirlandi" << 5;
        QTest::newRow("hazırlanan") << "hazirlanditus" << 6;
        QTest::newRow("sevk edilen") << "sevktus" << 7;
    }
    void durumListeleri() {
        QFETCH(QString, tus);
        QFETCH(int, durum);
        AcikPencere a(ortam_, rvz::test::kTemsilci);
        auto& p = *a.pencere;
        // Text left in the search box shows two things: the seven state lists neither use nor
        // clear it, and the button for all dealers does clear it.
        p.AramaKutusu()->setText(QStringLiteral("XYZ"));
        Listele(p, qPrintable(tus));

        const auto beklenen = ortam_.CariKodlari(rvz::test::kTemsilci, durum);
        // Two empty lists would also be equal, so each state must have at least one dealer in the
        // demo data.
        QVERIFY(!beklenen.isEmpty());
        QCOMPARE(GorunenKodlar(p), beklenen);
        // The footer under CARIKOD holds the number of rows listed, so 12 dealers give "12".
        QCOMPARE(p.Izgara()->AltBilgiMetni(p.Izgara()->SutunNo("CARIKOD")), QString::number(beklenen.size()));
        // The first row is focused and its dealer is in the panel.
        QCOMPARE(p.BilgiPaneli()->Deger(QStringLiteral("CariKod:")), beklenen.first());
        QVERIFY(p.BilgiPaneli()->isVisible());
        // Listing every dealer clears the search text first.
        QCOMPARE(p.AramaKutusu()->text(), durum == 0 ? QString() : QStringLiteral("XYZ"));
    }

    // Three texts for each case: the keys typed, what the box then shows, and what the server
    // should be searched for. They differ when there are blanks around the text, which stay in the
    // box but are not part of the search.
    void arama_data() {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("kutuda");
        QTest::addColumn<QString>("aranan");
        QTest::newRow("küçük harfler büyür") << "kartal"
                                             << "KARTAL"
                                             << "KARTAL";
        QTest::newRow("çevre boşlukları atılır") << "  kartal  "
                                                 << "  KARTAL  "
                                                 << "KARTAL";
        // Turkish has a dotted capital: "izmir" must become "İZMİR". Upper-casing without the
        // Turkish rule gives "IZMIR", which is another text to search for.
        QTest::newRow("i harfi Türkçe büyür") << "izmir"
                                              << "İZMİR"
                                              << "İZMİR";
        QTest::newRow("bulunmayan") << "qqqq"
                                    << "QQQQ"
                                    << "QQQQ";
        // Only blanks: nothing is left after trimming, so the search runs with an empty text and
        // lists every dealer instead of none.
        QTest::newRow("boş: tüm cariler") << "   "
                                          << "   "
                                          << "";
    }
    void arama() {
        QFETCH(QString, yazilan);
        QFETCH(QString, kutuda);
        QFETCH(QString, aranan);
        AcikPencere a(ortam_, rvz::test::kTemsilci);
        auto& p = *a.pencere;
        // The keys are sent one by one, so the box changes the letters as it does for a user
        // typing.
        QTest::keyClicks(p.AramaKutusu(), yazilan);
        QCOMPARE(p.AramaKutusu()->text(), kutuda);
        QTest::keyClick(p.AramaKutusu(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(p.BekleyenCagri(), 0, kBekleme);

        // An empty list is a valid answer here, as for "qqqq", so it is not ruled out; the panel
        // must then be hidden.
        const auto beklenen = ortam_.CariKodlari(rvz::test::kTemsilci, 0, aranan);
        QCOMPARE(GorunenKodlar(p), beklenen);
        QCOMPARE(p.BilgiPaneli()->isVisible(), !beklenen.isEmpty());
        // The text stays selected for the next search, and Enter chose nobody.
        QCOMPARE(p.AramaKutusu()->selectedText(), kutuda);
        QVERIFY(p.isVisible());
    }

    // Follows the focus from row to row and compares the panel with the fields of the same row in
    // the data set.
    void paneliSatirDoldurur() {
        AcikPencere a(ortam_, rvz::test::kMudur);
        auto& p = *a.pencere;
        Listele(p, "sBitBtn2");
        QVERIFY(p.CARILER().RecordCount() > 2);
        // Listing already focuses the first row. Going to the third row and then back to the first
        // makes the panel change on both clicks, so a panel that stayed as it was would be
        // noticed.
        for (int sira : {2, 0}) {
            SatiraTikla(p, sira);
            // Turns the position in the grid into the row number of the data set, which the field
            // reads below need.
            const int satir = p.Izgara()->GorunenSatirlar()[static_cast<std::size_t>(sira)];
            const auto& v = p.CARILER();
            const auto* panel = p.BilgiPaneli();
            QCOMPARE(panel->Deger(QStringLiteral("CariKod:")), Metin(v, satir, "CARIKOD"));
            QCOMPARE(panel->Deger(QStringLiteral("Cari Adı:")), Metin(v, satir, "CARIADI"));
            // Three lines, the last one joining district and city: ILCE "KARTAL" and IL "İSTANBUL"
            // give "KARTAL/İSTANBUL".
            QCOMPARE(panel->Deger(QStringLiteral("Adres:")),
                     Metin(v, satir, "ADRES1") + "\n" + Metin(v, satir, "ADRES2") + "\n" +
                         Metin(v, satir, "ILCE") + "/" + Metin(v, satir, "IL"));
            QCOMPARE(panel->Deger(QStringLiteral("Vergi D.:")),
                     Metin(v, satir, "VERGIDAIRESI") + "/" + Metin(v, satir, "VERGINO"));
            // After the balance the side it stands on, as the statement writes it: never a number.
            const int bakiye = v.AlanNo("TLBAKIYE");
            const double tutar = v.SayiDegeri(satir, bakiye);
            // The sign picks the letter: 150 gives "B", -150 gives "A". For 0 the letter is a
            // blank, so the expected text ends in two spaces, one from the separator and one from
            // here.
            const QString yon = tutar > 0   ? QStringLiteral("B")
                                : tutar < 0 ? QStringLiteral("A")
                                            : QStringLiteral(" ");
            QCOMPARE(panel->Deger(QStringLiteral("Bakiye:")), v.GosterimMetni(satir, bakiye) + u' ' + yon);
        }
        // A list without rows hides the panel.
        QTest::keyClicks(p.AramaKutusu(), QStringLiteral("QQQQ"));
        QTest::keyClick(p.AramaKutusu(), Qt::Key_Return);
        // Waits for the rows themselves: there were more than two, so 0 can only come from the new
        // answer. The panel is then checked without another wait, so it has to be hidden by the
        // time the list is empty.
        QTRY_COMPARE_WITH_TIMEOUT(p.CARILER().RecordCount(), 0, kBekleme);
        QVERIFY(!p.BilgiPaneli()->isVisible());
    }

    void bakiyeBicimi() {
        // A balance in the Turkish form with the state text after it.
        AcikPencere a(ortam_, rvz::test::kTemsilci);
        auto& v = a.pencere->CARILER();
        // Replaces the columns by hand, so the amount is known exactly and no server call is
        // needed. The address and tax columns are absent, and the panel has to cope with that.
        v.SutunlariKur({{"CARINO", SutunTuru::Integer},
                        {"CARIKOD", SutunTuru::WideText},
                        {"TLBAKIYE", SutunTuru::Double},
                        {"DURUM", SutunTuru::WideText}});
        v.SatirEkle();
        v.Edit();
        v.AlanYaz("CARINO", 3);
        // Points between the thousands, a comma before the decimals, two decimals kept:
        // 1234567.891 becomes "1.234.567,89".
        v.AlanYaz("TLBAKIYE", 1234567.891);
        v.AlanYaz("DURUM", QStringLiteral("B"));
        v.Post();
        // The click focuses the new row, and the panel is expected to show its balance straight
        // away.
        SatiraTikla(*a.pencere, 0);
        QCOMPARE(a.pencere->BilgiPaneli()->Deger(QStringLiteral("Bakiye:")),
                 QStringLiteral("1.234.567,89 B"));
    }

    void basliklarSuzgecDugmesindenAyri_data() {
        QTest::addColumn<bool>("listeli");
        QTest::newRow("açılışta") << false;
        QTest::newRow("tüm cariler listelenince") << true;
    }
    void basliklarSuzgecDugmesindenAyri() {
        // Columns sized to their content leave every caption clear of its filter button.
        QFETCH(bool, listeli);
        AcikPencere a(ortam_, rvz::test::kTemsilci);
        if (listeli)
            Listele(*a.pencere, "sBitBtn2");
        // The cast is unchecked; it holds only as long as the grid's header is a TIzgaraBasligi.
        auto* baslik = static_cast<TIzgaraBasligi*>(a.pencere->Izgara()->Baslik());
        for (int i = 0; i < baslik->count(); ++i) {
            // A hidden section has width 0, so no caption could fit in it.
            if (baslik->isSectionHidden(i))
                continue;
            // The section is laid out from its own corner, not from its place in the header. Both
            // area functions get this same rectangle, so their results can be compared with each
            // other.
            const QRect bolum(0, 0, baslik->sectionSize(i), baslik->height());
            const auto yazi = baslik->model()->headerData(i, Qt::Horizontal).toString();
            // The caption is centred in its area beside the button, on one line.
            const QRect yer = baslik->YaziAlani(bolum);
            // The space the caption needs, centred where it is drawn. A caption 60 wide in an area
            // 80 wide leaves 10 on each side; one 90 wide sticks out by 5 on each side and fails
            // the test, which then names the caption.
            QRect alan(0, 0, baslik->fontMetrics().horizontalAdvance(yazi), baslik->fontMetrics().height());
            alan.moveCenter(yer.center());
            QVERIFY2(yer.contains(alan) && !alan.intersects(TIzgaraBasligi::DugmeAlani(bolum)),
                     qPrintable(yazi));
        }
    }

    void secim_data() {
        QTest::addColumn<bool>("ciftTiklama");
        QTest::newRow("Seç tuşu") << false;
        QTest::newRow("çift tıklama") << true;
    }
    // Both ways of choosing must end alike: the window is accepted and closed, and the dealer's
    // number, code and name are in the session record.
    void secim() {
        QFETCH(bool, ciftTiklama);
        AcikPencere a(ortam_, rvz::test::kTemsilci);
        auto& p = *a.pencere;
        // A real copy, since a.bilgi is a reference to the record that the choice changes.
        const auto onceki = a.bilgi;
        Listele(p, "sepettus");
        QVERIFY(p.CARILER().RecordCount() > 1);
        // The second shown row, because the first is focused after listing and would be chosen
        // even if the click did nothing.
        const int satir = p.Izgara()->GorunenSatirlar()[1];
        const auto& v = p.CARILER();
        const int carino = v.Deger(satir, v.AlanNo("CARINO")).toInt();
        const auto kod = Metin(v, satir, "CARIKOD");
        const auto ad = Metin(v, satir, "CARIADI");
        // A dealer other than the session's present one, or the change of CARINO could not be
        // seen.
        QVERIFY(carino > 0 && carino != onceki.CARINO);

        if (ciftTiklama) {
            SatiraCiftTikla(p, 1);
        } else {
            SatiraTikla(p, 1);
            QTest::mouseClick(p.findChild<QPushButton*>("sec"), Qt::LeftButton);
        }
        QCOMPARE(p.result(), int(QDialog::Accepted));
        QVERIFY(!p.isVisible());
        QCOMPARE(a.bilgi.CARINO, carino);
        QCOMPARE(QString::fromStdString(a.bilgi.carikod), kod);
        QCOMPARE(QString::fromStdString(a.bilgi.CariAdi), ad);
        // Nothing else of the session changes.
        auto beklenen = onceki;
        beklenen.CARINO = a.bilgi.CARINO;
        beklenen.carikod = a.bilgi.carikod;
        beklenen.CariAdi = a.bilgi.CariAdi;
        QCOMPARE(KayitJsonMetni(a.bilgi), KayitJsonMetni(beklenen));
    }

    void secilemeyenSatir_data() {
        QTest::addColumn<QVariant>("carino"); // invalid: a null cell; no value at all: no row
        QTest::addColumn<bool>("satirVar");
        QTest::newRow("CARINO 0") << QVariant(0) << true;
        QTest::newRow("CARINO eksi") << QVariant(-3) << true;
        QTest::newRow("CARINO boş") << QVariant() << true;
        QTest::newRow("satır yok") << QVariant() << false;
    }
    // A dealer can be chosen only with a CARINO above 0. With 0, -3, a null cell or no row at all,
    // neither the button nor a double click may close the window or touch the session.
    void secilemeyenSatir() {
        QFETCH(QVariant, carino);
        QFETCH(bool, satirVar);
        AcikPencere a(ortam_, rvz::test::kTemsilci);
        auto& p = *a.pencere;
        const auto onceki = KayitJsonMetni(a.bilgi);
        auto& v = p.CARILER();
        v.SutunlariKur({{"CARINO", SutunTuru::Integer},
                        {"CARIKOD", SutunTuru::WideText},
                        {"CARIADI", SutunTuru::WideText}});
        if (satirVar) {
            v.SatirEkle();
            v.Edit();
            // Leaving out the write keeps the cell of the new row null, which is a different case
            // from a written 0.
            if (carino.isValid())
                v.AlanYaz("CARINO", carino);
            // Code and name are filled in, so CARINO is the only thing that can make the row unfit
            // to choose.
            v.AlanYaz("CARIKOD", QStringLiteral("999"));
            v.AlanYaz("CARIADI", QStringLiteral("HAYALİ CARİ"));
            v.Post();
            SatiraTikla(p, 0);
            QCOMPARE(p.Izgara()->OdakSatir(), 0);
        }
        QTest::mouseClick(p.findChild<QPushButton*>("sec"), Qt::LeftButton);
        if (satirVar)
            SatiraCiftTikla(p, 0);
        // The result alone proves little: 0 is its starting value and also QDialog::Rejected. That
        // the window is still visible shows it was not cancelled either.
        QVERIFY(p.isVisible());
        QCOMPARE(p.result(), 0);
        QCOMPARE(KayitJsonMetni(a.bilgi), onceki);
    }

    void vazgec_data() {
        QTest::addColumn<int>("yol");
        QTest::newRow("Vazgeç") << 0;
        QTest::newRow("pencereyi kapatma") << 1;
        QTest::newRow("Esc") << 2;
    }
    // The button, closing the window and Esc must all leave the session as it was.
    void vazgec() {
        QFETCH(int, yol);
        AcikPencere a(ortam_, rvz::test::kTemsilci);
        auto& p = *a.pencere;
        const auto onceki = KayitJsonMetni(a.bilgi);
        Listele(p, "sBitBtn2");
        // Moves the focus to another dealer first: a focused row shows in the panel, but must not
        // reach the session without a choice.
        SatiraTikla(p, 1);
        if (yol == 0)
            QTest::mouseClick(p.findChild<QPushButton*>("vazgec"), Qt::LeftButton);
        else if (yol == 1)
            p.close();
        else
            QTest::keyClick(p.AramaKutusu(), Qt::Key_Escape);
        QVERIFY(!p.isVisible());
        QCOMPARE(p.result(), int(QDialog::Rejected));
        QCOMPARE(KayitJsonMetni(a.bilgi), onceki);
    }

    // The texts are compared in menu order. A separator has an empty text, so each "" in the
    // expected list stands for one.
    void acilirMenu() {
        AcikPencere a(ortam_, rvz::test::kTemsilci);
        QStringList yazilar;
        for (auto* secenek : a.pencere->AcilirMenu()->actions()) {
            yazilar << secenek->text();
            QVERIFY(secenek->isSeparator() || secenek->isEnabled());
        }
        QCOMPARE(yazilar, (QStringList{"Cari Özeti Göster", "", "Bakiyelerini Göster", "",
                                       "Cari Alış Satış Tablosu (Satıcılı)", "Cari Toplu Alacak Vadeleri"}));
    }

    void sunucuHatasi() {
        // A server that goes away: its error text appears, and what was shown stays.
        SaticiOrtami ayri;
        QVERIFY2(ayri.Baslat(), qPrintable(ayri.Hata()));
        AcikPencere a(ayri, rvz::test::kTemsilci);
        auto& p = *a.pencere;
        // The count and the list are loaded while the server still runs, so that there is
        // something on the screen to keep.
        p.SepetSayisiYaz();
        Listele(p, "sBitBtn2");
        const auto kodlar = GorunenKodlar(p);
        const auto sepet = p.DurumTusu("sepettus")->text();
        QVERIFY(!kodlar.isEmpty());
        ayri.Sunucu().Durdur();

        // Made only now, after the good calls, so it collects just the messages of the two failing
        // ones. It answers error messages alone, with mbTamam.
        BetikliMesajlar mesajlar;
        mesajlar.Yanitla([](const app::MesajIstegi& m) { return m.tur == app::mtHata; }, app::mbTamam);
        p.SepetSayisiYaz();
        Listele(p, "alinditus");
        // One message for each failed call: the basket count and the list.
        QCOMPARE(mesajlar.Mesajlar().size(), std::size_t{2});
        for (const auto& m : mesajlar.Mesajlar())
            QVERIFY(!m.metin.isEmpty());
        // The failed listing must not empty the grid, nor the failed count blank the button.
        QCOMPARE(GorunenKodlar(p), kodlar);
        QCOMPARE(p.DurumTusu("sepettus")->text(), sepet);
        QVERIFY(p.BilgiPaneli()->isVisible());
    }

    void cariSecimiAc_data() {
        QTest::addColumn<bool>("sec");
        QTest::newRow("sepetteki bir cari seçilir") << true;
        QTest::newRow("vazgeçilir") << false;
    }
    // Goes through CariSecimiAc, the way the program opens the window, and not through a window
    // built by the test.
    void cariSecimiAc() {
        QFETCH(bool, sec);
        app::TOturum oturum(ortam_.Parametreler(rvz::test::kTemsilci));
        auto& bilgi = oturum.Bilgi();
        bilgi.Kopyala(ortam_.Oturum(rvz::test::kTemsilci));
        // Taken from the stored login, not from the session, so it keeps the old dealer when bilgi
        // changes.
        const auto onceki = ortam_.Oturum(rvz::test::kTemsilci);
        QString sepetSayisi;
        QString secilen;
        // Set up before CariSecimiAc is called, because that call returns only after the window
        // has closed; the steps run while it is open.
        test::ModaldeYap([&](QWidget* w) {
            auto* p = qobject_cast<Tseccari*>(w);
            if (!p)
                return;
            // The representative waits for the counts, lists the dealers with a basket, picks one.
            QTRY_COMPARE_WITH_TIMEOUT(p->BekleyenCagri(), 0, kBekleme);
            sepetSayisi = p->DurumTusu("sepettus")->text();
            QTest::mouseClick(p->DurumTusu("sepettus"), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(p->BekleyenCagri(), 0, kBekleme);
            // The first row is focused after listing, so the panel already names the dealer that
            // the button will choose. Without rows the text stays empty, and the check after the
            // window closes fails.
            if (p->CARILER().RecordCount() > 0)
                secilen = p->BilgiPaneli()->Deger(QStringLiteral("CariKod:"));
            QTest::mouseClick(p->findChild<QPushButton*>(sec ? "sec" : "vazgec"), Qt::LeftButton);
        });
        const bool sonuc = CariSecimiAc(oturum, nullptr);
        QCOMPARE(sonuc, sec);
        QCOMPARE(sepetSayisi, QString::number(ortam_.SepetSayisi(rvz::test::kTemsilci)));
        QVERIFY(!secilen.isEmpty());
        // After a choice the session holds the dealer the panel showed; after a cancel it still
        // holds the earlier one.
        QCOMPARE(QString::fromStdString(bilgi.carikod),
                 sec ? secilen : QString::fromStdString(onceki.carikod));
    }

    void ekranGoruntusu() {
        // For looking at the window: RVZ_EKRAN_KLASORU names the folder the picture goes to.
        const auto klasor = qEnvironmentVariable("RVZ_EKRAN_KLASORU");
        // Without the variable the test is skipped, not failed, so ordinary runs write no picture.
        if (klasor.isEmpty())
            QSKIP("RVZ_EKRAN_KLASORU yok");
        AcikPencere a(ortam_, rvz::test::kTemsilci);
        auto& p = *a.pencere;
        p.resize(1180, 700);
        p.SepetSayisiYaz();
        p.TusSonuclari();
        Listele(p, "sBitBtn2");
        SatiraTikla(p, 1);
        // The folder has to exist already: saving does not create it, and a picture that cannot be
        // written fails the test.
        QVERIFY(p.grab().save(QDir(klasor).filePath("seccari.png")));
    }
};

RVZ_TEST_ANA(SecCariTesti)
#include "seccari_testi.moc"
