// The windows' real column tables in grids of the widths the screens give them: every visible
// caption readable whole beside its filter button, and the columns filling the viewport next to
// the row indicator and the vertical scroll bar (or, when even the minimums do not fit, each
// column at its minimum and the grid scrolling sideways).
#include "cari_sutunlari.h"
#include "izgara.h"
#include "izgarabasligi.h"
#include "kullanici_tipi.h"
#include "liste_sutunlari.h"
#include "sepet_sutunlari.h"
#include "stok_sutunlari.h"
#include "sutunorani.h"
#include "veriseti.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

using namespace rvz;

namespace {

constexpr int kBayi = 0;
constexpr int kSatici = 1;

std::vector<TIzgaraSutunu> Sutunlar(const QString& ad, int musteriTipi) {
    const auto kurallar = app::KurallariVer(musteriTipi);
    if (ad == "stok")
        return katalog::StokSutunlari(kurallar);
    if (ad == "yeniler")
        return katalog::YeniSutunlari(kurallar);
    if (ad == "kampanyalı")
        return katalog::KampanyaSutunlari(kurallar);
    if (ad == "sepet")
        return sepet::SepetSutunlari(kurallar);
    return sales::CariSutunlari();
}

} // namespace

class SutunGenislikleriTesti : public QObject {
    Q_OBJECT

private slots:
    // The program's own font (the theme's), so the captions measure as on screen.
    void initTestCase() { QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10)); }

    void basliklarOkunurSutunlarDoldurur_data() {
        QTest::addColumn<QString>("tablo");
        QTest::addColumn<int>("musteriTipi");
        QTest::addColumn<int>("genislik");
        QTest::addColumn<int>("ekran");
        QTest::addColumn<int>("baslikYuksekligi");
        QTest::addColumn<bool>("oranla"); // proportional whatever the screen, as the stock list does
        // The grids take nearly the whole window; the stock list's wide layout starts above 1152.
        const int ekranlar[] = {1024, 1280, 1920};
        for (int ekran : ekranlar) {
            const int genislik = ekran - 20;
            const auto satir = [&](const char* tablo, int tip, const char* kim, int yukseklik = 40) {
                QTest::addRow("%s %s, %d", tablo, kim, ekran)
                    << QString::fromUtf8(tablo) << tip << genislik << ekran << yukseklik << false;
            };
            // The stock list's narrow layout keeps 150 pixels for its price information column.
            if (ekran <= kGenisEkranSiniri)
                QTest::addRow("stok oranlı, %d", ekran)
                    << "stok" << kSatici << genislik << ekran << 40 << true;
            satir("stok", kBayi, "bayi");
            satir("stok", kSatici, "temsilci");
            satir("yeniler", kSatici, "temsilci");
            satir("kampanyalı", kBayi, "bayi");
            satir("sepet", kSatici, "temsilci");
            satir("sepet", 3, "durumsuz tip");
            satir("cariler", kSatici, "temsilci", 28);
        }
    }
    void basliklarOkunurSutunlarDoldurur() {
        QFETCH(QString, tablo);
        QFETCH(int, musteriTipi);
        QFETCH(int, genislik);
        QFETCH(int, ekran);
        QFETCH(int, baslikYuksekligi);
        QFETCH(bool, oranla);
        // Enough rows for a vertical scroll bar and a four-digit row indicator, with barcodes.
        TVeriSeti satirlar;
        satirlar.SutunlariKur({{"ADI", SutunTuru::WideText}, {"OZELKOD1", SutunTuru::WideText}});
        for (int i = 0; i < 3000; ++i) {
            satirlar.SatirEkle();
            satirlar.Edit();
            satirlar.AlanYaz("OZELKOD1", QStringLiteral("869100%1").arg(i, 7, 10, QLatin1Char('0')));
            satirlar.Post();
        }
        TIzgara izgara;
        izgara.SutunlariTanimla(Sutunlar(tablo, musteriTipi));
        izgara.BaslikYuksekligi(baslikYuksekligi);
        izgara.VeriSetiBagla(&satirlar);
        izgara.resize(genislik, 500);
        izgara.show();
        QVERIFY(QTest::qWaitForWindowExposed(&izgara));
        if (oranla) {
            // The narrow layout: its four price columns give way to the price information column.
            for (const char* alan : {"KDVDAHIL", "NETFIYAT", "KAMPFIYAT", "LISTEFIYAT1"})
                izgara.SutunGorunur(izgara.SutunNo(alan), false);
            SutunlariOranla(izgara, izgara.width() - 150);
        } else
            SutunlariEkranaGoreSigdir(izgara, ekran);

        auto* tablo_ = izgara.Tablo();
        auto* baslik = static_cast<TIzgaraBasligi*>(izgara.Baslik());
        QTRY_VERIFY(tablo_->verticalScrollBar()->isVisible());
        QTRY_VERIFY(tablo_->verticalHeader()->width() >=
                    tablo_->verticalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("3000")));
        const bool darEkran = !oranla && ekran <= kGenisEkranSiniri;
        const int ayrilan = oranla ? 150 : 0;
        int toplam = 0;
        int enAzlar = 0;
        for (int i = 0; i < baslik->count(); ++i) {
            if (baslik->isSectionHidden(i))
                continue;
            const int boy = baslik->sectionSize(i);
            toplam += boy;
            enAzlar += izgara.EnDarGenislik(i, darEkran || izgara.Sutunlar()[std::size_t(i)].icerikKadar);
            const QString yazi = baslik->model()->headerData(i, Qt::Horizontal).toString();
            const QRect bolum(0, 0, boy, baslik->height());
            const QRect yer = baslik->YaziAlani(bolum);
            QVERIFY2(!yer.intersects(TIzgaraBasligi::DugmeAlani(bolum)), qPrintable(yazi));
            // Laid out as the header paints it: every line within the caption's area; every word
            // whole ("Durum", never "Dur" over "um") but in a long field name shown for a caption.
            const bool uzunAlanAdi = izgara.Sutunlar()[std::size_t(i)].baslik.isEmpty() && yazi.size() > 8;
            const auto [satir, enGenis] =
                TIzgaraBasligi::YaziyiDiz(yazi, baslik->font(), yer.width(), uzunAlanAdi);
            QVERIFY2(
                enGenis <= yer.width() && satir * baslik->fontMetrics().lineSpacing() <= yer.height(),
                qPrintable(QStringLiteral("%1: %2 piksel, %3 satır").arg(yazi).arg(yer.width()).arg(satir)));
        }
        const int alan = tablo_->viewport()->width() - ayrilan;
        if (enAzlar <= alan) {
            QCOMPARE(toplam, alan);
            QTRY_VERIFY(!tablo_->horizontalScrollBar()->isVisible());
        } else {
            QCOMPARE(toplam, enAzlar);
            QTRY_VERIFY(tablo_->horizontalScrollBar()->isVisible());
        }
        // On a wide screen the dealer's price is never pushed out of sight, nor on a narrow one
        // the price information column kept beside the others.
        if (tablo == "stok" && (oranla || ekran > kGenisEkranSiniri))
            QCOMPARE(toplam, alan);
    }
};

QTEST_MAIN(SutunGenislikleriTesti)
#include "tst_sutun_genislikleri.moc"
