// The rules of the notices that need no server: the badges read from a BalonGetir row, what an
// announcement's action leads to, the mail body's quoting, and how banner answers are shown.
#include "balonlar.h"
#include "bannerlar.h"
#include "dbx.h"
#include "duyurular.h"
#include "kayanresim.h"
#include "mailformu.h"
#include "sekmebasligi.h"
#include "test_ana.h"

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QMovie>
#include <QtTest>

using namespace rvz;
using notices::BannerTuru;
using notices::DuyuruEylemi;

// Feeds fixed inputs to the notices' free functions and compares what comes back with literal
// expectations. Qt Test calls the function with the _data suffix first and then its namesake once
// per row, so a new case is a new row. The badge, action and mail tests check returned values,
// while the banner tests build the places of Yerler, hand an answer to BannerGoster and read the
// widgets back. The two enums are declared as metatypes because they travel in the columns of
// those tables.
Q_DECLARE_METATYPE(notices::BannerTuru)
Q_DECLARE_METATYPE(notices::DuyuruEylemi)

namespace {

// A file that can't be opened comes back empty instead of stopping the test; the failure then
// shows in the GIF rows, which expect a height of 56 or a movie.
QByteArray DemoResmi(const char* ad) {
    QFile f(QStringLiteral(RVZ_DEMO_DIZINI "/") + QLatin1String(ad));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Bmp(int genislik, int yukseklik) {
    QImage resim(genislik, yukseklik, QImage::Format_RGB32);
    resim.fill(Qt::darkBlue);
    QByteArray baytlar;
    QBuffer tampon(&baytlar);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "BMP");
    return baytlar;
}

// The main window's banner places, as they are before any banner arrives.
struct Yerler {
    QWidget pencere;
    notices::BannerYerleri y;
    Yerler() {
        y.baslik = new QLabel(&pencere);
        y.baslik->setPixmap(notices::VarsayilanBaslikBanneri());
        y.ust = new QLabel(&pencere);
        // setFixedHeight sets the maximum height too, which is what the tests read, as the window
        // is never shown or laid out.
        y.ust->setFixedHeight(0);
        y.altCubuk = new QWidget(&pencere);
        y.altCubuk->setFixedHeight(notices::kHaberSatiriYuksekligi);
        y.alt = new TKayanResim(y.altCubuk);
        y.alt->setFixedHeight(0);
        // A child that was never hidden counts as visible to its parent even when the window isn't
        // shown, so without this isVisibleTo would report a picture before one had come.
        y.alt->hide();
    }
};

} // namespace

class BildirimKurallariTesti : public QObject {
    Q_OBJECT

private slots:
    void balonlar_data() {
        QTest::addColumn<QList<double>>("satir");
        QTest::addColumn<QStringList>("basliklar");
        QTest::addColumn<QList<int>>("rozetler");
        QTest::newRow("3, 0, 12, 5, 2.0")
            << QList<double>{3, 0, 12, 5, 2.0}
            << QStringList{"3=Sepet", "0=Yeni Stoklar", "12=Kampanyalı", "5=Duyurular", "2=Bakiyeler"}
            << QList<int>{3, 0, 12, 5, 2};
        // A count that is no whole number shows its title without a badge.
        QTest::newRow("kesirli bakiye")
            << QList<double>{0, 7, 0, 0, 2.5}
            << QStringList{"0=Sepet", "7=Yeni Stoklar", "0=Kampanyalı", "0=Duyurular", "2.5=Bakiyeler"}
            << QList<int>{0, 7, 0, 0, 0};
    }
    // Builds a one-row table, takes the captions from it and parses them back, so writer and
    // parser are held to the same format. For example 2.5 is written as 2.5=Bakiyeler and read
    // back with the number 0.
    void balonlar() {
        QFETCH(QList<double>, satir);
        QFETCH(QStringList, basliklar);
        QFETCH(QList<int>, rozetler);
        auto tablo = std::make_shared<Tablo>();
        for (auto ad : {"SEPET", "YENI", "KAMPANYA", "DUYURU"})
            tablo->SutunEkle(ad, SutunTuru::Integer);
        tablo->SutunEkle("BAKIYE", SutunTuru::Double);
        tablo->satirlar.push_back({static_cast<std::int64_t>(satir[0]), static_cast<std::int64_t>(satir[1]),
                                   static_cast<std::int64_t>(satir[2]), static_cast<std::int64_t>(satir[3]),
                                   satir[4]});
        TDBXReader okuyucu(tablo);
        QVERIFY(okuyucu.Next());
        const auto yazilan = notices::BalonBasliklari(okuyucu);
        // The expected lists hold five entries, so kBalonSayisi must not grow past that without
        // new columns here.
        for (int i = 0; i < notices::kBalonSayisi; ++i) {
            QCOMPARE(yazilan[static_cast<std::size_t>(i)], basliklar[i]);
            QCOMPARE(SekmeBasligiCoz(yazilan[static_cast<std::size_t>(i)]).sayi, rozetler[i]);
        }
        QCOMPARE(SekmeBasligiCoz(yazilan[notices::bBakiye]).baslik, QStringLiteral("Bakiyeler"));
    }

    void duyuruEylemi_data() {
        QTest::addColumn<QString>("arama");
        QTest::addColumn<DuyuruEylemi>("eylem");
        QTest::newRow("kampanya") << "#KAMPANYA#" << DuyuruEylemi::kampanya;
        QTest::newRow("yeni, noktalı İ") << "#YENİ#" << DuyuruEylemi::yeni;
        QTest::newRow("yeni, noktasız I") << "#YENI#" << DuyuruEylemi::arama;
        // The tags are matched exactly, with case and spaces: a leading space turns #KAMPANYA#
        // into a search text. Text made of spaces alone still counts as empty, as the last row
        // shows.
        QTest::newRow("önünde boşluk") << " #KAMPANYA#" << DuyuruEylemi::arama;
        QTest::newRow("küçük harfle") << "#kampanya#" << DuyuruEylemi::arama;
        QTest::newRow("parça adı") << "YAĞ FİLTRESİ" << DuyuruEylemi::arama;
        QTest::newRow("boş") << "" << DuyuruEylemi::hicbiri;
        QTest::newRow("yalnız boşluk") << "   " << DuyuruEylemi::hicbiri;
    }
    void duyuruEylemi() {
        QFETCH(QString, arama);
        QFETCH(DuyuruEylemi, eylem);
        QCOMPARE(notices::DuyuruEylemiBul(arama), eylem);
    }

    // Lines are joined with commas. A line holding a space, comma, quote or tab is put in quotes;
    // letters outside ASCII don't cause quoting.
    void mailGovdesi_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("govde");
        QTest::newRow("bir sözcük, iki sözcük") << "Merhaba\nsipariş durumu"
                                                << "Merhaba,\"sipariş durumu\"";
        QTest::newRow("virgül") << "1,5 adet"
                                << "\"1,5 adet\"";
        // The two inner quotes become four and the enclosing pair makes six, so the body ends in
        // three: the doubled last one and the closing one.
        QTest::newRow("tırnak ikilenir") << "ölçü\"12\""
                                         << "\"ölçü\"\"12\"\"\"";
        QTest::newRow("sekme") << "a\tb"
                               << "\"a\tb\"";
        QTest::newRow("Türkçe harfler olduğu gibi") << "Şüphesiz\nçığ"
                                                    << "Şüphesiz,çığ";
        // An empty line between others leaves nothing between its commas, while a text that is a
        // single empty line gives a quoted empty field, as in the last row.
        QTest::newRow("aradaki boş satır") << "a\n\nb"
                                           << "a,,b";
        QTest::newRow("sondaki satır sonu satır yapmaz") << "a\n"
                                                         << "a";
        QTest::newRow("tek boş satır") << ""
                                       << "\"\"";
    }
    void mailGovdesi() {
        QFETCH(QString, metin);
        QFETCH(QString, govde);
        QCOMPARE(notices::MailGovdesi(notices::Satirlar(metin)), govde);
    }

    void banner_data() {
        QTest::addColumn<BannerTuru>("tur");
        QTest::addColumn<qint64>("boy");
        QTest::addColumn<QByteArray>("baytlar"); // empty: fewer or more bytes than announced arrived
        QTest::addColumn<int>("ustYukseklik");
        QTest::addColumn<int>("cubukYuksekligi");
        QTest::addColumn<bool>("baslikDegisti");
        const QByteArray gif = DemoResmi("banner2.gif");
        const QByteArray bmp = Bmp(300, 30);
        QTest::newRow("üst, uzunluk 0") << BannerTuru::ust << qint64(0) << QByteArray() << 0 << 40 << false;
        QTest::newRow("üst, eksik baytlar")
            << BannerTuru::ust << qint64(gif.size()) << QByteArray() << 0 << 40 << false;
        QTest::newRow("üst, GIF") << BannerTuru::ust << qint64(gif.size()) << gif << 56 << 40 << false;
        QTest::newRow("üst, resim olmayan")
            << BannerTuru::ust << qint64(5) << QByteArray("abcde") << 0 << 40 << false;
        QTest::newRow("alt, 10 bayt") << BannerTuru::alt << qint64(10) << bmp.left(10) << 0 << 40 << false;
        QTest::newRow("alt, uzunluk 0") << BannerTuru::alt << qint64(0) << QByteArray() << 0 << 40 << false;
        // The bar keeps its 40 pixels and gains the picture's 30, which makes 70.
        QTest::newRow("alt, BMP") << BannerTuru::alt << qint64(bmp.size()) << bmp << 0 << 70 << false;
        QTest::newRow("alt, BMP olmayan") << BannerTuru::alt << qint64(gif.size()) << gif << 0 << 40 << false;
        QTest::newRow("başlık, uzunluk 0")
            << BannerTuru::baslik << qint64(0) << QByteArray() << 0 << 40 << false;
        QTest::newRow("başlık, eksik baytlar")
            << BannerTuru::baslik << qint64(9) << QByteArray() << 0 << 40 << false;
        QTest::newRow("başlık, GIF olmayan")
            << BannerTuru::baslik << qint64(bmp.size()) << bmp << 0 << 40 << false;
        QTest::newRow("başlık, GIF") << BannerTuru::baslik << qint64(gif.size()) << gif << 0 << 40 << true;
    }
    void banner() {
        QFETCH(BannerTuru, tur);
        QFETCH(qint64, boy);
        QFETCH(QByteArray, baytlar);
        QFETCH(int, ustYukseklik);
        QFETCH(int, cubukYuksekligi);
        QFETCH(bool, baslikDegisti);
        Yerler yerler;
        notices::BannerCevabi cevap{boy, {}};
        if (!baytlar.isEmpty())
            cevap.baytlar = baytlar;
        notices::BannerGoster(yerler.y, tur, cevap);
        QCOMPARE(yerler.y.ust->maximumHeight(), ustYukseklik);
        QCOMPARE(yerler.y.ust->movie() != nullptr, ustYukseklik > 0);
        QCOMPARE(yerler.y.altCubuk->maximumHeight(), cubukYuksekligi);
        // isVisibleTo asks whether the picture would show if pencere did; isVisible would be false
        // in this window, which is never shown.
        QCOMPARE(yerler.y.alt->isVisibleTo(&yerler.pencere), cubukYuksekligi > 40);
        QCOMPARE(yerler.y.alt->Calisiyor(), cubukYuksekligi > 40);
        // The default header is a still pixmap, and a QLabel holds either a pixmap or a movie, so
        // a movie tells that the header was replaced.
        QCOMPARE(yerler.y.baslik->movie() != nullptr, baslikDegisti);
        if (baslikDegisti)
            QCOMPARE(yerler.y.baslik->movie()->state(), QMovie::Running);
    }

    void ustBosalir() {
        // A strip that had a picture is emptied and collapsed by an answer of length 0.
        Yerler yerler;
        const QByteArray gif = DemoResmi("banner2.gif");
        notices::BannerGoster(yerler.y, BannerTuru::ust, {gif.size(), gif});
        // Shows that the strip was really filled, without which the zero height below would prove
        // nothing.
        QCOMPARE(yerler.y.ust->maximumHeight(), 56);
        // The banner rows each start from fresh places, so clearing a filled strip is checked by
        // this second answer to the same Yerler.
        notices::BannerGoster(yerler.y, BannerTuru::ust, {0, {}});
        QCOMPARE(yerler.y.ust->maximumHeight(), 0);
        QVERIFY(!yerler.y.ust->movie());
    }
};

RVZ_TEST_ANA(BildirimKurallariTesti)
#include "bildirim_kurallari_testi.moc"
