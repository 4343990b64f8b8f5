// What the item card shows for a row of each source.
#include "kart_bilgisi.h"
#include "test_ana.h"
#include "veriseti.h"

#include <QtTest>

using namespace rvz;

namespace {

// Picks the conversion that doldurma runs on the row: StoktanBilgi, YenilerdenBilgi,
// KampanyadanBilgi or SepettenBilgi.
enum class Kaynak { Stok, Yeniler, Kampanya, Sepet };

// One row carrying every column any source reads.
void SatirKur(TVeriSeti& v, int k) {
    // Stock number, unit price and net price each appear under two column names with equal values,
    // so the expected 7, 150 and 100 hold whichever name a conversion reads.
    v.SutunlariKur({{"STOK_STOKNO", SutunTuru::Integer},
                    {"STOKNO", SutunTuru::Integer},
                    {"K", SutunTuru::Integer},
                    {"KDV", SutunTuru::Integer},
                    {"MIKTAR", SutunTuru::Double},
                    {"FIYAT", SutunTuru::Double},
                    {"BIRIMFIYAT", SutunTuru::Double},
                    {"NETFIYAT", SutunTuru::Double},
                    {"NETBIRIMFIYAT", SutunTuru::Double},
                    {"KDVDAHIL", SutunTuru::Double},
                    {"INDIRIMYAZI", SutunTuru::WideText}});
    v.SatirEkle();
    v.Edit();
    v.AlanYaz("STOK_STOKNO", 7);
    v.AlanYaz("STOKNO", 7);
    v.AlanYaz("K", k);
    v.AlanYaz("KDV", 20);
    v.AlanYaz("MIKTAR", 4.0);
    v.AlanYaz("FIYAT", 150.0);
    v.AlanYaz("BIRIMFIYAT", 150.0);
    v.AlanYaz("NETFIYAT", 100.0);
    v.AlanYaz("NETBIRIMFIYAT", 100.0);
    v.AlanYaz("KDVDAHIL", 119.99); // deliberately not NETFIYAT × 1,2: shows which one is used
    v.AlanYaz("INDIRIMYAZI", QStringLiteral("25+10"));
    v.Post();
}

} // namespace

// Lets QFETCH and addColumn carry the enum in a QVariant. The macro has to stand outside any
// namespace, hence its place after the unnamed one closes.
Q_DECLARE_METATYPE(Kaynak)

class KartBilgisiTesti : public QObject {
    Q_OBJECT
private slots:
    // K = 1 marks a campaign row for the stock and new-item sources only. The campaign list counts
    // as a campaign even with K = 0, and the basket does not even with K = 1.
    void doldurma_data() {
        QTest::addColumn<Kaynak>("kaynak");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("indirim");
        QTest::addColumn<double>("kdvDahil");
        QTest::addColumn<bool>("kampanya");
        QTest::addColumn<int>("adet");
        QTest::newRow("stok") << Kaynak::Stok << 0 << "İndirim: %25+10" << 119.99 << false << 1;
        QTest::newRow("stok, kampanyalı") << Kaynak::Stok << 1 << "Kampanyalı 25+10" << 119.99 << true << 1;
        // Without a campaign the VAT price is computed: 100 net at 20 % gives 120.00, not the
        // stored 119.99. The next case, with K = 1, expects the stored value. The spacing of the
        // heading is compared exactly.
        QTest::newRow("yeni: KDV hesaplanır")
            << Kaynak::Yeniler << 0 << "İndirim:  % 25+10" << 120.0 << false << 1;
        QTest::newRow("yeni, kampanyalı")
            << Kaynak::Yeniler << 1 << "Kampanyalı 25+10" << 119.99 << true << 1;
        QTest::newRow("kampanya listesi")
            << Kaynak::Kampanya << 0 << "Kampanyalı 25+10" << 119.99 << true << 1;
        // The only source whose quantity comes from the row (MIKTAR, 4); the others start at 1.
        // Its VAT price is computed as well, 100 × 1.20 = 120.
        QTest::newRow("sepet satırı: iskontosu görünür")
            << Kaynak::Sepet << 1 << "İndirim: %25+10" << 120.0 << false << 4;
    }
    void doldurma() {
        QFETCH(Kaynak, kaynak);
        QFETCH(int, k);
        QFETCH(QString, indirim);
        QFETCH(double, kdvDahil);
        QFETCH(bool, kampanya);
        QFETCH(int, adet);
        TVeriSeti v;
        SatirKur(v, k);
        v.First();
        const auto b = kaynak == Kaynak::Stok       ? katalog::StoktanBilgi(v)
                       : kaynak == Kaynak::Yeniler  ? katalog::YenilerdenBilgi(v)
                       : kaynak == Kaynak::Kampanya ? katalog::KampanyadanBilgi(v)
                                                    : katalog::SepettenBilgi(v);
        QCOMPARE(b.stokno, 7);
        QCOMPARE(b.indirimBasligi, indirim);
        // QCOMPARE on doubles allows a tiny relative difference, so a rounding error in a computed
        // 120 passes, while 119.99 and 120 still count as different.
        QCOMPARE(b.kdvDahil, kdvDahil);
        QCOMPARE(b.kampanya, kampanya);
        QCOMPARE(b.adet, adet);
        QCOMPARE(b.birimFiyat, 150.0);
        QCOMPARE(b.netFiyat, 100.0);
    }
};

RVZ_TEST_ANA(KartBilgisiTesti)
#include "kart_bilgisi_testi.moc"
