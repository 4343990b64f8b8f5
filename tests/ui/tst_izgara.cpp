/*
 * Runs the flat and the grouped grid over a small in-memory data set and checks what they show and
 * export: cells, sorting, filtering, search, column widths, footers and groups. Model() keeps the
 * rows in the data set's order, while the table view shows them filtered and sorted, so an index
 * from one does not fit the other. The data set is reloaded before each test, and edits follow the
 * order SetRecNo, Edit, AlanYaz, Post. Expected texts rely on the Turkish default locale set at
 * the start.
 */
#include "grupluizgara.h"
#include "grupmodeli.h"
#include "izgara.h"
#include "izgaramodeli.h"
#include "izgarasuzgeci.h"
#include "simgeler.h"
#include "sutunorani.h"
#include "veriseti.h"
#include "verisetiislemleri.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTreeView>
#include <QtTest>

using namespace rvz;

namespace {

// Five stock rows; FIYAT is a double column, MIKTAR an integer one.
OleVariant StokPaketi() {
    auto t = std::make_shared<Tablo>();
    // The order counts: the values of each row below are matched to these columns by position.
    t->sutunlar = {{"DURUM", SutunTuru::Integer},  {"SEC", SutunTuru::Integer},
                   {"MARKA", SutunTuru::WideText}, {"ADI", SutunTuru::WideText},
                   {"MIKTAR", SutunTuru::Integer}, {"FIYAT", SutunTuru::Double}};
    // Expected results elsewhere are worked out from these rows. MIKTAR adds up to 20 and FIYAT to
    // 1234680.641; BOSCH occurs twice, in rows 0 and 2; DURUM 9 is a state without an icon. A
    // change here means recalculating them.
    t->satirlar = {{0, 1, "BOSCH", "Fren balatası ön", 2, 1000000.0},
                   {1, 0, "BREMBO", "Fren diski", 1, 234567.891},
                   {5, 1, "BOSCH", "Şaft kavrama", 4, 0.5},
                   {3, 0, "İŞBİR", "Işık anahtarı", 10, 12.25},
                   {9, 0, "VALEO", "Debriyaj seti", 3, 100.0}};
    return t;
}

// The tests address columns by their position in this list, from 0 for Durum to 6 for the last.
// Seç is shown but not offered in the column chooser. The last one names a field the data lacks,
// has no title and starts hidden.
std::vector<TIzgaraSutunu> StokSutunlari() {
    return {{.baslik = "Durum", .alan = "DURUM", .cins = SutunCinsi::DurumSimgesi},
            {.baslik = "Seç", .alan = "SEC", .sunulan = false, .cins = SutunCinsi::OnayKutusu},
            {.baslik = "Marka", .alan = "MARKA", .agirlik = 2, .ozet = OzetCinsi::Adet},
            {.baslik = "Açıklama", .alan = "ADI", .agirlik = 3},
            {.baslik = "Miktar", .alan = "MIKTAR", .ozet = OzetCinsi::Toplam},
            {.baslik = "Fiyat", .alan = "FIYAT", .agirlik = 2, .ozet = OzetCinsi::Toplam},
            {.baslik = "", .alan = "OLMAYAN", .gorunur = false}};
}

} // namespace

class IzgaraTesti : public QObject {
    Q_OBJECT

    TVeriSeti veri_;

private slots:
    // Gives the dot for thousands, the comma for decimals and the Turkish letter order.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    // Qt Test calls this before each data row as well, so edits and reloads made by one run don't
    // reach the next.
    void init() {
        veri_.PaketAta(StokPaketi());
        SayiBicimiVer(veri_);
    }

    // Has no checks of its own: the testers listen to the models and turn each broken model rule
    // into a test failure. They are attached before the columns are defined, so that every later
    // reset, insert and change passes under them.
    void modellerDenetcidenGecer() {
        TIzgara izgara;
        QAbstractItemModelTester d1(izgara.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester d2(izgara.Suzgec(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        izgara.SutunlariTanimla(StokSutunlari());
        izgara.VeriSetiBagla(&veri_);
        izgara.SuzgecAyarla(2, QStringLiteral("BOSCH"));
        // Sorting on top of an active filter makes the edit and the reload below go through both
        // at once.
        izgara.Suzgec()->sort(5, Qt::DescendingOrder);
        // Record numbers count from 0, so this is the third row. It is a BOSCH row and therefore
        // passes the filter.
        veri_.SetRecNo(2);
        veri_.Edit();
        veri_.AlanYaz("SEC", 0);
        veri_.Post();
        veri_.PaketAta(StokPaketi());
        // Unbinding with a filter and a sort still set is part of what the tester watches.
        izgara.VeriSetiAyir();

        TGrupluIzgara gruplu;
        QAbstractItemModelTester d3(gruplu.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        gruplu.SutunlariTanimla(StokSutunlari(), "MARKA");
        gruplu.VeriSetiBagla(&veri_);
        // Reloads under a bound grouped grid, so the groups are rebuilt while the tester listens.
        veri_.PaketAta(StokPaketi());
    }

    // The header sort: texts in Turkish letter order, numbers by value, and again when a cell
    // changes under it.
    void siralama() {
        TIzgara izgara;
        izgara.SutunlariTanimla(StokSutunlari());
        izgara.VeriSetiBagla(&veri_);
        izgara.SiralamaAcik(true);
        izgara.Tablo()->sortByColumn(3, Qt::AscendingOrder);
        // GorunenSatirlar gives data set rows in display order: Debriyaj, Fren balatası, Fren
        // diski, Işık, Şaft.
        QCOMPARE(izgara.GorunenSatirlar(), (std::vector<int>{4, 0, 1, 3, 2}));
        izgara.Tablo()->sortByColumn(5, Qt::DescendingOrder);
        // 1000000, 234567.891, 100, 12.25, 0.5. Compared as the displayed texts, "234.567,89"
        // would come first.
        QCOMPARE(izgara.GorunenSatirlar(), (std::vector<int>{0, 1, 4, 3, 2}));
        izgara.Tablo()->sortByColumn(3, Qt::AscendingOrder);
        veri_.SetRecNo(4);
        veri_.Edit();
        veri_.AlanYaz("ADI", QStringLiteral("Zincir"));
        veri_.Post();
        // Row 4 moves from the first place to the last as soon as the edit is posted, with no new
        // sort call.
        QCOMPARE(izgara.GorunenSatirlar(), (std::vector<int>{0, 1, 3, 2, 4}));
    }

    void hucreler() {
        TIzgara izgara;
        izgara.SutunlariTanimla(StokSutunlari());
        izgara.VeriSetiBagla(&veri_);
        const auto* m = izgara.Model();
        // The display text is rounded to two decimals, while HamDegerRolu gives the full value.
        QCOMPARE(m->index(1, 5).data().toString(), QStringLiteral("234.567,89"));
        QCOMPARE(m->index(1, 5).data(TIzgaraModeli::HamDegerRolu).toDouble(), 234567.891);
        QCOMPARE(m->index(0, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(m->index(1, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(!m->index(0, 0).data(Qt::DecorationRole).value<QPixmap>().isNull());
        QCOMPARE(m->index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Yok"));
        QVERIFY(!m->index(4, 0).data(Qt::DecorationRole).isValid()); // DURUM 9 has no icon
        QVERIFY(!m->index(0, 0).data().isValid());                   // icons only, no text
        // A declared field the result lacks: an empty column with the field name as its header.
        QVERIFY(!m->index(0, 6).data().isValid());
        // The column's title is empty, so the header falls back to the field name.
        QCOMPARE(m->headerData(6, Qt::Horizontal).toString(), QStringLiteral("OLMAYAN"));
        QVERIFY(!izgara.SutunGorunurMu(6));
    }

    void durumSimgeleriBirbirindenFarkli() {
        std::vector<QImage> simgeler;
        for (int durum = 0; durum <= 5; ++durum) {
            const QImage simge = DurumSimgesi(durum).toImage();
            QVERIFY(!simge.isNull());
            // Each icon is compared with all earlier ones, so two states that look alike are
            // caught wherever they stand in the range.
            for (const auto& onceki : simgeler)
                QVERIFY(onceki != simge);
            simgeler.push_back(simge);
        }
        QVERIFY(DurumSimgesi(6).isNull());
    }

    // Widths are shared out by weight, but no column goes below its minimum. In the chained row,
    // 200 pixels over weights 1, 4, 5 give the first 20, so it is held at 50. The remaining 150
    // give the second 66, below its 70, so it is held too, and 80 are left for the third.
    void paylastir_data() {
        QTest::addColumn<QList<int>>("agirliklar");
        QTest::addColumn<QList<int>>("enAzlar");
        QTest::addColumn<int>("genislik");
        QTest::addColumn<QList<int>>("genislikler");
        // The weights add up to 20, so one unit is worth 50 pixels.
        QTest::newRow("ağırlıklarla orantılı")
            << QList<int>{3, 2, 5, 10} << QList<int>{0, 0, 0, 0} << 1000 << QList<int>{150, 100, 250, 500};
        // Each share is 33.3. The pixel left over goes to the first column, so the widths fill the
        // space exactly.
        QTest::newRow("yuvarlamanın artığı doldurur")
            << QList<int>{1, 1, 1} << QList<int>{0, 0, 0} << 100 << QList<int>{34, 33, 33};
        // By weight the first would get 25 of the 100 pixels. It is held at 50 and the other takes
        // what is left.
        QTest::newRow("en az tutulur, kalan ötekilere")
            << QList<int>{1, 3} << QList<int>{50, 0} << 100 << QList<int>{50, 50};
        // Holding the first at its minimum pushes the second under its own.
        QTest::newRow("en aza düşen zincirlenir")
            << QList<int>{1, 4, 5} << QList<int>{50, 70, 0} << 200 << QList<int>{50, 70, 80};
        // The minimums win over the width, so the result may be wider than the space given: 200
        // against 150.
        QTest::newRow("en azlar sığmazsa hepsi en azında")
            << QList<int>{1, 1} << QList<int>{100, 100} << 150 << QList<int>{100, 100};
        QTest::newRow("ağırlıksız sütun en azında")
            << QList<int>{0, 1} << QList<int>{20, 0} << 130 << QList<int>{20, 110};
        // The minimums use 20 of the 31 pixels. The other 11 are split 6 and 5.
        QTest::newRow("hiç ağırlık yok: artan eşit")
            << QList<int>{0, 0} << QList<int>{10, 10} << 31 << QList<int>{16, 15};
        QTest::newRow("sütun yok") << QList<int>{} << QList<int>{} << 100 << QList<int>{};
    }
    void paylastir() {
        QFETCH(QList<int>, agirliklar);
        QFETCH(QList<int>, enAzlar);
        QFETCH(int, genislik);
        QFETCH(QList<int>, genislikler);
        std::vector<TSutunPayi> paylar;
        for (int i = 0; i < agirliklar.size(); ++i)
            paylar.push_back({.agirlik = agirliklar[i], .enAz = enAzlar[i]});
        const auto sonuc = Paylastir(paylar, genislik);
        QCOMPARE(QList<int>(sonuc.begin(), sonuc.end()), genislikler);
    }

    void gizliSutunPayAlmaz() {
        TIzgara izgara;
        // If the hidden column's weight of 7 counted, the visible ones would share just 5 parts of
        // 12 and leave a gap.
        izgara.SutunlariTanimla({{.baslik = "A", .alan = "A", .agirlik = 3},
                                 {.baslik = "B", .alan = "B", .gorunur = false, .agirlik = 7},
                                 {.baslik = "C", .alan = "C", .agirlik = 2}});
        izgara.resize(600, 300);
        izgara.show();
        // The viewport has its final width only after the window has been laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&izgara));
        SutunlariOranla(izgara, izgara.width());
        const int alan = izgara.Tablo()->viewport()->width();
        // The two visible columns fill the viewport to the pixel. Moving one pixel between them
        // changes the difference checked next by 5, so its limit of 3 leaves room for rounding
        // alone.
        QCOMPARE(izgara.Baslik()->sectionSize(0) + izgara.Baslik()->sectionSize(2), alan);
        // 3 : 2, give or take the pixel of rounding.
        QVERIFY(qAbs(izgara.Baslik()->sectionSize(0) * 2 - izgara.Baslik()->sectionSize(2) * 3) <= 3);
    }

    void icerigeSigdirmaAltBilgiyiKapsar() {
        // A footer total, in bold, is wider than every cell it adds up: a column sized to what it
        // shows shows the total whole.
        TIzgara izgara;
        izgara.SutunlariTanimla(StokSutunlari());
        izgara.VeriSetiBagla(&veri_);
        izgara.resize(300, 300);
        izgara.show();
        QVERIFY(QTest::qWaitForWindowExposed(&izgara));
        izgara.IcerigeSigdir();
        // The footer draws with its own font, so its texts are measured with that and not with the
        // table's.
        const QFontMetrics kalin(izgara.findChild<QWidget*>(QStringLiteral("altbilgi"))->font());
        for (int sutun : {4, 5}) {
            const QString toplam = izgara.AltBilgiMetni(sutun);
            // Checks the premise first: if the total were no wider than the cell, the width check
            // below would prove nothing.
            QVERIFY(kalin.horizontalAdvance(toplam) > izgara.Tablo()->fontMetrics().horizontalAdvance(
                                                          izgara.Model()->index(0, sutun).data().toString()));
            // The footer text needs 12 pixels of margin beyond its own width.
            QVERIFY2(izgara.Baslik()->sectionSize(sutun) >= kalin.horizontalAdvance(toplam) + 12,
                     qPrintable(toplam));
        }
    }

    // Fitted by weights alone (the wide screens' rule), a column of amounts or dates is still as
    // wide as its widest cell, also one far below the rows on screen, and as its footer sum;
    // a text column gives way. The grid scrolls sideways instead.
    void sayilarVeTarihlerHerKuraldaSigar() {
        auto t = std::make_shared<Tablo>();
        t->sutunlar = {{"ADI", SutunTuru::WideText},
                       {"TARIH", SutunTuru::DateTime},
                       {"MIKTAR", SutunTuru::Integer},
                       {"TUTAR", SutunTuru::Double}};
        // Enough rows that the last one is far outside the visible part; a fit that measures only
        // rows on screen would miss it.
        for (int i = 0; i < 400; ++i)
            t->satirlar.push_back({std::string(40, 'A'), 46000.25 + i, std::int64_t{i}, 1.0 + i});
        // Puts the longest numbers in the last row. The sums come out almost as long: -1155166 for
        // MIKTAR and -13498385.39 for TUTAR.
        t->satirlar.back() = {std::string("SON"), 46734.34375, std::int64_t{-1234567}, -13578185.39};
        TVeriSeti veri;
        veri.PaketAta(t);
        SayiBicimiVer(veri);
        TIzgara izgara;
        izgara.SutunlariTanimla(
            {{.baslik = QStringLiteral("Adı"), .alan = "ADI", .agirlik = 10},
             {.baslik = QStringLiteral("Tarih"), .alan = "TARIH"},
             {.baslik = QStringLiteral("Miktar"), .alan = "MIKTAR", .ozet = OzetCinsi::Toplam},
             {.baslik = QStringLiteral("Tutar"), .alan = "TUTAR", .ozet = OzetCinsi::Toplam}});
        izgara.VeriSetiBagla(&veri);
        izgara.resize(300, 300);
        izgara.show();
        QVERIFY(QTest::qWaitForWindowExposed(&izgara));
        // Called with an empty argument, this fits the columns by their weights alone.
        izgara.Sigdir({});
        const auto* tablo = izgara.Tablo();
        // The space a cell needs around its text: the style's focus margin plus one pixel on both
        // sides, and one more pixel for the grid line.
        const int kenar =
            2 * (tablo->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tablo) + 1) + 1;
        const QFontMetrics kalin(izgara.findChild<QWidget*>(QStringLiteral("altbilgi"))->font());
        for (int sutun : {1, 2, 3}) {
            const QString son = izgara.Model()->index(399, sutun).data().toString();
            QVERIFY2(tablo->columnWidth(sutun) >= tablo->fontMetrics().horizontalAdvance(son) + kenar,
                     qPrintable(son));
            // The date column has no summary, so its footer text is empty and this check asks for
            // the margin only.
            const QString toplam = izgara.AltBilgiMetni(sutun);
            QVERIFY2(tablo->columnWidth(sutun) >= kalin.horizontalAdvance(toplam) + 12, qPrintable(toplam));
        }
        // The text column has the largest weight, yet it is the one that ends up narrower than its
        // content.
        QVERIFY(tablo->columnWidth(0) <
                tablo->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('A'))));
        // The scroll bar may appear only after pending layout events have run, so this waits for
        // it.
        QTRY_VERIFY(tablo->horizontalScrollBar()->isVisible());
        // New rows wider than the fitted ones widen the column when they arrive.
        veri.Last();
        // The record is already the last one, row 399, the row read back below.
        veri.Edit();
        veri.AlanYaz("TUTAR", -987654321.09);
        veri.Post();
        const QString yeni = izgara.Model()->index(399, 3).data().toString();
        // Posting alone widens the column; Sigdir is not called a second time.
        QVERIFY(tablo->columnWidth(3) >= tablo->fontMetrics().horizontalAdvance(yeni) + kenar);
    }

    void altBilgiSuzgeceUyar() {
        TIzgara izgara;
        izgara.SutunlariTanimla(StokSutunlari());
        izgara.VeriSetiBagla(&veri_);
        // Adet counts rows and Toplam adds values. A column without a summary, such as 3, has an
        // empty footer.
        QCOMPARE(izgara.AltBilgiMetni(2), QStringLiteral("5"));
        QCOMPARE(izgara.AltBilgiMetni(4), QStringLiteral("20"));
        QCOMPARE(izgara.AltBilgiMetni(5), QStringLiteral("1.234.680,64"));
        QCOMPARE(izgara.AltBilgiMetni(3), QString());

        // Each brand is listed once, in Turkish order: by plain code points İŞBİR would come after
        // VALEO.
        QCOMPARE(izgara.SuzgecDegerleri(2), (QStringList{"BOSCH", "BREMBO", "İŞBİR", "VALEO"}));
        izgara.SuzgecAyarla(2, QStringLiteral("BOSCH"));
        QCOMPARE(izgara.Tablo()->model()->rowCount(), 2);
        QCOMPARE(izgara.AltBilgiMetni(2), QStringLiteral("2"));
        // Just the two BOSCH rows count now: 1000000 + 0.5. The export below follows the filter as
        // well.
        QCOMPARE(izgara.AltBilgiMetni(5), QStringLiteral("1.000.000,50"));
        QCOMPARE(izgara.AktarimTablosu().satirlar.size(), std::size_t{2});
        izgara.SuzgeciTemizle();
        QCOMPARE(izgara.AltBilgiMetni(2), QStringLiteral("5"));

        // A posted edit shows in the footer at once.
        veri_.SetRecNo(4);
        veri_.Edit();
        // The row's MIKTAR goes from 3 to 13, so the total rises from 20 to 30.
        veri_.AlanYaz("MIKTAR", 13);
        veri_.Post();
        QCOMPARE(izgara.AltBilgiMetni(4), QStringLiteral("30"));
    }

    void artimliArama_data() {
        QTest::addColumn<int>("sutun");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<int>("satir");
        QTest::newRow("ilk eşleşen") << 2 << "BO" << 0;
        QTest::newRow("devamı") << 2 << "BR" << 1;
        // "fren d" passes over "Fren balatası ön" and stops at "Fren diski", so the whole typed
        // text counts and not just the first word.
        QTest::newRow("küçük harf") << 3 << "fren d" << 1;
        QTest::newRow("Türkçe büyük-küçük") << 3 << "ış" << 3;
        QTest::newRow("noktalı i") << 2 << "işb" << 3;
        QTest::newRow("eşleşme yok, odak kalır") << 3 << "zzz" << 4;
    }
    void artimliArama() {
        QFETCH(int, sutun);
        QFETCH(QString, yazilan);
        QFETCH(int, satir);
        TIzgara izgara;
        izgara.SutunlariTanimla(StokSutunlari());
        izgara.VeriSetiBagla(&veri_);
        auto* tablo = izgara.Tablo();
        // Starts on the last row, so a hit further up proves that the search wraps around, and
        // staying on 4 proves that a miss leaves the focus alone. The column of the current cell
        // is the one searched.
        tablo->setCurrentIndex(tablo->model()->index(4, sutun));
        tablo->keyboardSearch(yazilan);
        QCOMPARE(izgara.OdakSatir(), satir);
    }

    void sutunSecici() {
        TIzgara izgara;
        izgara.SutunlariTanimla(StokSutunlari());
        // Created without a parent, so the menu belongs to the caller.
        std::unique_ptr<QMenu> menu(izgara.SutunSeciciOlustur(nullptr));
        QStringList adlar;
        for (auto* s : menu->actions())
            adlar << s->text();
        // Seç is missing because it is not offered. The column without a title appears under its
        // field name.
        QCOMPARE(adlar, (QStringList{"Durum", "Marka", "Açıklama", "Miktar", "Fiyat", "OLMAYAN"}));
        // The actions carry the field name as object name, so they can be found whatever their
        // text is.
        menu->findChild<QAction*>(QStringLiteral("OLMAYAN"))->setChecked(true);
        QVERIFY(izgara.SutunGorunurMu(6));
        menu->findChild<QAction*>(QStringLiteral("MARKA"))->setChecked(false);
        QVERIFY(!izgara.SutunGorunurMu(2));
        // The export takes the visible columns, not the offered ones: Seç is in it, Marka has
        // gone, and the newly shown column has been added.
        QCOMPARE(izgara.AktarimTablosu().basliklar,
                 (QStringList{"Durum", "Seç", "Açıklama", "Miktar", "Fiyat", "OLMAYAN"}));
        veri_.PaketAta(StokPaketi()); // a reload keeps the user's choice
        izgara.VeriSetiBagla(&veri_);
        QVERIFY(!izgara.SutunGorunurMu(2));
    }

    void kendiSatirlariResimGosterir() {
        QImage resim(60, 40, QImage::Format_RGB32);
        resim.fill(Qt::red);
        QByteArray png;
        // Encodes the picture as PNG in memory, since the field holds the bytes of an image file
        // and not a QImage.
        QBuffer tampon(&png);
        tampon.open(QIODevice::WriteOnly);
        resim.save(&tampon, "PNG");

        TIzgara duyurular;
        // The two further fields travel with each row but are neither shown nor offered in the
        // chooser.
        duyurular.SutunlariTanimla({{.alan = "RESIM", .cins = SutunCinsi::Resim},
                                    {.alan = "BASLIK", .gorunur = false, .sunulan = false},
                                    {.alan = "ARAMA", .gorunur = false, .sunulan = false}});
        // A reference to the data set the grid owns, so no VeriSetiBagla is needed. The fields
        // have to be set up before the first row is added.
        auto& satirlar = duyurular.KendiSatirlari();
        satirlar.SutunlariKur(
            {{"RESIM", SutunTuru::Bytes}, {"BASLIK", SutunTuru::WideText}, {"ARAMA", SutunTuru::WideText}});
        satirlar.SatirEkle();
        // The row just added is the current one, so the values written here go into row 0.
        satirlar.Edit();
        satirlar.AlanYaz("RESIM", png);
        satirlar.AlanYaz("ARAMA", QStringLiteral("#KAMPANYA#"));
        satirlar.Post();
        satirlar.SatirEkle(); // no picture
        const auto* m = duyurular.Model();
        QCOMPARE(m->rowCount(), 2);
        // The picture keeps its full size in the cell.
        QCOMPARE(m->index(0, 0).data(Qt::DecorationRole).value<QPixmap>().size(), QSize(60, 40));
        QVERIFY(!m->index(1, 0).data(Qt::DecorationRole).isValid());
        // A hidden column's value can still be read from the data set; 2 is the position of ARAMA.
        QCOMPARE(satirlar.Deger(0, 2).toString(), QStringLiteral("#KAMPANYA#"));
    }

    void gruplarVeGrupAltBilgileri() {
        TGrupluIzgara izgara;
        izgara.SutunlariTanimla(StokSutunlari(), "MARKA");
        izgara.VeriSetiBagla(&veri_);
        const auto* g = izgara.Model();
        // Five rows with four brands; the two BOSCH rows share the first group.
        QCOMPARE(g->GrupSayisi(), 4);
        QStringList basliklar;
        for (int i = 0; i < g->GrupSayisi(); ++i)
            basliklar << g->GrupBasligi(i);
        QCOMPARE(basliklar, (QStringList{"Marka: BOSCH", "Marka: BREMBO", "Marka: İŞBİR", "Marka: VALEO"}));
        // A group's summary covers its own rows: 2 of them, with 1000000 + 0.5 for the price. The
        // grid's footer still adds up all groups.
        QCOMPARE(g->GrupOzeti(0, 2), QStringLiteral("2"));
        QCOMPARE(g->GrupOzeti(0, 5), QStringLiteral("1.000.000,50"));
        QCOMPARE(izgara.AltBilgiMetni(5), QStringLiteral("1.234.680,64"));

        izgara.HepsiniDaralt();
        auto* agac = izgara.Agac();
        agac->resize(800, 600);
        const QModelIndex bosch = g->index(0, 0);
        // A group's footer is a top-level row right after the group, not a child of it: row 0 is
        // BOSCH and row 1 its footer. That is why collapsing the group doesn't hide it.
        const QModelIndex boschAlt = g->index(1, 3);
        QVERIFY(!agac->isExpanded(bosch));
        QVERIFY(agac->visualRect(boschAlt).isValid()); // the footer stays visible
        // A child of a collapsed group has no place on screen, so its rectangle is invalid.
        QVERIFY(!agac->visualRect(g->index(0, 3, bosch)).isValid());

        // The export writes every group expanded: caption, rows, footer.
        const auto t = izgara.AktarimTablosu();
        // Four groups with a caption and a footer each, plus the five data rows, make 13. BOSCH
        // takes the first four: caption 0, rows 1 and 2, footer 3.
        QCOMPARE(t.satirlar.size(), std::size_t{4 * 2 + 5});
        QCOMPARE(t.satirlar[0][0].toString(), QStringLiteral("Marka: BOSCH"));
        QCOMPARE(t.satirlar[1][3].toString(), QStringLiteral("Fren balatası ön"));
        QCOMPARE(t.satirlar[3][5].toString(), QStringLiteral("1.000.000,50"));
        // Captions and footers are marked for emphasis, data rows are not.
        QVERIFY(t.vurgulu[0] && !t.vurgulu[1] && t.vurgulu[3]);
    }
};

QTEST_MAIN(IzgaraTesti)
#include "tst_izgara.moc"
