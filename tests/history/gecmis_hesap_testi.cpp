// The history windows' own arithmetic and rules, on local data: order totals, the running
// balance, which document a statement row opens, the seller's note block, the payment address.
#include "ayrinti_siparisu.h"
#include "gecmis_hesaplari.h"
#include "gecmis_sutunlari.h"
#include "izgara.h"
#include "test_ana.h"
#include "tumsiparisleru.h"
#include "veriseti.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QUrlQuery>
#include <QtTest>

using namespace rvz;

namespace {

using Satir = std::pair<double, double>;

// A statement as the server sends it: BORC, ALACAK and the two columns the client writes.
std::unique_ptr<TVeriSeti> Ekstre(const std::vector<Satir>& satirlar) {
    // A real data set filled locally, without a server. BAKIYE and D are not written here, so
    // whatever a test finds in them comes from BakiyeHesapla.
    auto e = std::make_unique<TVeriSeti>();
    e->SutunlariKur({{"BORC", SutunTuru::Double},
                     {"ALACAK", SutunTuru::Double},
                     {"BAKIYE", SutunTuru::Double},
                     {"D", SutunTuru::WideText}});
    for (const auto& [borc, alacak] : satirlar) {
        e->SatirEkle();
        // The values are written between Edit and Post, so each row is complete before the next
        // one is added.
        e->Edit();
        e->AlanYaz("BORC", borc);
        e->AlanYaz("ALACAK", alacak);
        e->Post();
    }
    return e;
}

// Order lines with TUTAR, INDIRIMTUTAR and VERGITUTARI.
std::unique_ptr<TVeriSeti> Satirlar(const std::vector<std::array<double, 3>>& satirlar) {
    auto v = std::make_unique<TVeriSeti>();
    // Just the three columns the order totals are made of; the window has to cope without the
    // rest.
    v->SutunlariKur({{"TUTAR", SutunTuru::Double},
                     {"INDIRIMTUTAR", SutunTuru::Double},
                     {"VERGITUTARI", SutunTuru::Double}});
    for (const auto& s : satirlar) {
        v->SatirEkle();
        v->Edit();
        v->AlanYaz("TUTAR", s[0]);
        v->AlanYaz("INDIRIMTUTAR", s[1]);
        v->AlanYaz("VERGITUTARI", s[2]);
        v->Post();
    }
    return v;
}

QString Etiket(QWidget& w, const char* ad) {
    return w.findChild<QLabel*>(QLatin1String(ad))->text();
}

} // namespace

class GecmisHesapTesti : public QObject {
    Q_OBJECT
private slots:
    void bakiyeVeTaraf() {
        // Debit adds and credit subtracts: 100, then 100 - 100 = 0, then 0 - 50 = -50. The three
        // rows give the three possible sides: B above zero, a space at zero, A below.
        auto e = Ekstre({{100, 0}, {0, 100}, {0, 50}});
        gecmis::BakiyeHesapla(*e);
        const int bakiye = e->AlanNo("BAKIYE"), d = e->AlanNo("D");
        const double bakiyeler[] = {100, 0, -50};
        const char* taraflar[] = {"B", " ", "A"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(e->SayiDegeri(i, bakiye), bakiyeler[i]);
            QCOMPARE(e->Deger(i, d).toString(), QString::fromLatin1(taraflar[i]));
        }
        // The minus sign stays in the shown text, although the side already says A.
        QCOMPARE(e->GosterimMetni(2, bakiye), QStringLiteral("-50,00"));
    }

    // 0,10 a thousand times is not 100 in floating point; in kuruş it is, and the side is a space.
    void uzunEkstreTamSifiraDoner() {
        // A thousand debits of 0.10 make 100.00; the credits then leave 66.67 and finally 0.00.
        // Adding the plain doubles would leave a tiny remainder, and the last row would get a side
        // letter instead of the space.
        std::vector<Satir> satirlar(1000, {0.1, 0});
        satirlar.push_back({0, 33.33});
        satirlar.push_back({0, 66.67});
        auto e = Ekstre(satirlar);
        gecmis::BakiyeHesapla(*e);
        const int son = e->RecordCount() - 1;
        QCOMPARE(e->Deger(son, e->AlanNo("D")).toString(), QStringLiteral(" "));
        // QCOMPARE allows doubles a small relative difference, but against 0.0 that shrinks to
        // nothing, so the balance must be exactly zero.
        QCOMPARE(e->SayiDegeri(son, e->AlanNo("BAKIYE")), 0.0);
        QCOMPARE(e->GosterimMetni(son - 1, e->AlanNo("BAKIYE")), QStringLiteral("66,67"));
    }

    // The rule the rows pin down: exactly "Tahsilat" or "Tediye" gives 1, a text with "Fatura"
    // anywhere in it gives 2, and the rest gives 0. Case counts, and spaces are not trimmed.
    void evrakTuru_data() {
        QTest::addColumn<QString>("turadi");
        QTest::addColumn<int>("tur");
        QTest::newRow("Tahsilat") << "Tahsilat" << 1;
        QTest::newRow("Tediye") << "Tediye" << 1;
        QTest::newRow("küçük harf") << "tahsilat" << 0;
        QTest::newRow("büyük harf") << "TEDİYE" << 0;
        QTest::newRow("önde boşluk") << " Tahsilat" << 0;
        QTest::newRow("sonda boşluk") << "Tediye " << 0;
        QTest::newRow("Fatura başta") << "Fatura (Satış)" << 2;
        // Matches because the second word begins with "Fatura", capital F included; the lower-case
        // form in the next row does not.
        QTest::newRow("Fatura içinde") << "Satış Faturası" << 2;
        QTest::newRow("fatura küçük") << "satış faturası" << 0;
        QTest::newRow("FATURA büyük") << "SATIŞ FATURASI" << 0;
        QTest::newRow("boş") << "" << 0;
        QTest::newRow("başka") << "Virman" << 0;
    }
    void evrakTuru() {
        QFETCH(QString, turadi);
        QFETCH(int, tur);
        // Compared as a number, which ties the table to the numeric values of the enum: reordering
        // its members would break these rows.
        QCOMPARE(static_cast<int>(gecmis::EvrakTuru(turadi)), tur);
    }

    // The window's totals: tax from the lines (20 %, not a fixed 18 %), rounded after every line.
    void siparisToplamlari() {
        gecmis::Tayrinti_siparis pencere;
        TSiparisDipAyrinti dip;
        dip.Durumu = "Onaylandı";
        dip.Kargo = "A&B Kargo";
        // Traced by column: amounts 100, then 100.005 rounded to 100.01, then 150.26; discount
        // 10.05; tax 20, then 20.001 rounded to 20.00, then 28.04. The subtotal is 150.26 - 10.05
        // = 140.21 and the grand total 140.21 + 28.04 = 168.25.
        pencere.Doldur(Satirlar({{100, 0, 20}, {0.005, 0, 0.001}, {50.25, 10.05, 8.04}}), &dip);
        pencere.SepetHesapla();
        QCOMPARE(Etiket(pencere, "toplaml"), QStringLiteral("150,26"));
        QCOMPARE(Etiket(pencere, "indiriml"), QStringLiteral("10,05"));
        QCOMPARE(Etiket(pencere, "aratoplaml"), QStringLiteral("140,21"));
        QCOMPARE(Etiket(pencere, "vergil"), QStringLiteral("28,04"));
        QCOMPARE(Etiket(pencere, "geneltoplaml"), QStringLiteral("168,25"));
        // The ampersand must stay as it is in the label's text, neither doubled nor escaped.
        QCOMPARE(Etiket(pencere, "kargo"), QStringLiteral("A&B Kargo"));
    }

    void satirsizSiparisSifirlar() {
        gecmis::Tayrinti_siparis pencere;
        // An order without lines and without a summary record: null is accepted here, and the
        // status label stays empty.
        pencere.Doldur(Satirlar({}), nullptr);
        pencere.SepetHesapla();
        for (const char* ad : {"toplaml", "indiriml", "aratoplaml", "vergil"})
            QCOMPARE(Etiket(pencere, ad), QStringLiteral("0,00"));
        // Only the grand total is padded to two digits before the comma; the other sums show a
        // single zero.
        QCOMPARE(Etiket(pencere, "geneltoplaml"), QStringLiteral("00,00"));
        QCOMPARE(Etiket(pencere, "durumu"), QString());
    }

    void genelToplamYazisi_data() {
        QTest::addColumn<double>("tutar");
        QTest::addColumn<QString>("yazi");
        // The whole part has at least two digits, so zero becomes "00,00" and 5.1 becomes "05,10".
        QTest::newRow("sıfır") << 0.0 << "00,00";
        QTest::newRow("tek basamak") << 5.1 << "05,10";
        // The padding zero goes between the minus sign and the digit.
        QTest::newRow("eksi") << -5.1 << "-05,10";
        QTest::newRow("iki basamak") << 12.0 << "12,00";
        QTest::newRow("binlik") << 1234.5 << "1.234,50";
    }
    void genelToplamYazisi() {
        QFETCH(double, tutar);
        QFETCH(QString, yazi);
        QCOMPARE(gecmis::GenelToplamYazisi(tutar), yazi);
    }

    void saticiNotu_data() {
        QTest::addColumn<QString>("bizim");
        QTest::addColumn<QString>("satici");
        QTest::addColumn<QString>("memo");
        QTest::newRow("not yok") << "Alındı"
                                 << ""
                                 << "Alındı";
        // A note of spaces only counts as no note: neither the dashed line nor the heading
        // appears.
        QTest::newRow("yalnız boşluk") << "Alındı"
                                       << "   "
                                       << "Alındı";
        // A real note is added as it came, with its outer spaces, after a line break, the dashes
        // and the heading.
        QTest::newRow("not var") << "Alındı"
                                 << " Kampanya "
                                 << "Alındı\n----------------------\nSatıcı Notu:\n Kampanya ";
        // With no message before it, the block starts directly with the dashes and not with an
        // empty line.
        QTest::newRow("mesajsız not") << ""
                                      << "Kampanya"
                                      << "----------------------\nSatıcı Notu:\nKampanya";
    }
    void saticiNotu() {
        QFETCH(QString, bizim);
        QFETCH(QString, satici);
        QFETCH(QString, memo);
        gecmis::Tayrinti_siparis pencere;
        TSiparisDipAyrinti dip;
        dip.BizimMesaj = bizim.toStdString();
        dip.SaticiNotu = satici.toStdString();
        // The order has no lines because only the message box is looked at.
        pencere.Doldur(Satirlar({}), &dip);
        pencere.SepetHesapla();
        QCOMPARE(pencere.findChild<QPlainTextEdit*>(QStringLiteral("bizimmesaj"))->toPlainText(), memo);
    }

    // Every value arrives whole, whatever it holds.
    void odemeAdresiKodlanir() {
        // The company name holds characters with a meaning of their own in an address: a bare &
        // would end the value and a bare # would cut off the rest as a fragment.
        const QString adres =
            gecmis::SanalPosAdresi(QStringLiteral("https://b2b.example.com.tr/"), 17,
                                   QStringLiteral("A&B OTO #1 Ş+Ç"), QStringLiteral("1234.50"));
        QVERIFY(adres.startsWith(
            QStringLiteral("https://b2b.example.com.tr/mervilkart.html?carino=17&sube=MERKEZ&firmasi=")));
        // Strict mode makes Qt reject a badly encoded address instead of quietly repairing it,
        // which would hide the mistake.
        const QUrl url(adres, QUrl::StrictMode);
        QVERIFY(url.isValid());
        // An unencoded # would still make a valid address, so the fragment is checked separately.
        QVERIFY(url.fragment().isEmpty());
        const QUrlQuery sorgu(url);
        QCOMPARE(sorgu.queryItemValue(QStringLiteral("carino")), QStringLiteral("17"));
        QCOMPARE(sorgu.queryItemValue(QStringLiteral("sube")), QStringLiteral("MERKEZ"));
        // Full decoding is asked for because the default form may leave some characters
        // percent-encoded.
        QCOMPARE(sorgu.queryItemValue(QStringLiteral("firmasi"), QUrl::FullyDecoded),
                 QStringLiteral("A&B OTO #1 Ş+Ç"));
        // The amount goes into the address unchanged, with its decimal point and not in Turkish
        // form.
        QCOMPARE(sorgu.queryItemValue(QStringLiteral("bakiye")), QStringLiteral("1234.50"));
    }

    // The page's address keeps the server's text; the user reads the amount in Turkish form.
    void bakiyeYazisi_data() {
        QTest::addColumn<QString>("sunucu");
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("binler") << "38399.20"
                                << "38.399,20 TL";
        // One decimal is filled up to two: "1234567.5" becomes "1.234.567,50 TL".
        QTest::newRow("milyonlar, tek ondalık") << "1234567.5"
                                                << "1.234.567,50 TL";
        QTest::newRow("sıfır") << "0.00"
                               << "0,00 TL";
        QTest::newRow("alacaklı") << "-12.30"
                                  << "-12,30 TL";
        // Outer spaces are dropped before the text is read as a number.
        QTest::newRow("boşluklu") << " 250.00 "
                                  << "250,00 TL";
        // Text that is not a number comes back unchanged, and without the currency.
        QTest::newRow("tutar değil") << "yok"
                                     << "yok";
    }
    void bakiyeYazisi() {
        QFETCH(QString, sunucu);
        QFETCH(QString, gorunen);
        QCOMPARE(gecmis::BakiyeYazisi(sunucu), gorunen);
    }

    void tumSiparisSutunlariKullaniciTipine_data() {
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("eldeki");
        QTest::addColumn<bool>("durum");
        QTest::newRow("bayi") << 0 << false << true;
        QTest::newRow("temsilci") << 1 << true << true;
        QTest::newRow("yetkili temsilci") << 2 << true << true;
        // The status column depends on the type too: type 3 is the only one of these four that
        // does without it, while ELDEKI is kept for types 1 and 2.
        QTest::newRow("durumsuz bayi") << 3 << false << false;
    }
    void tumSiparisSutunlariKullaniciTipine() {
        QFETCH(int, tip);
        QFETCH(bool, eldeki);
        QFETCH(bool, durum);
        gecmis::Ttumsiparisler pencere(app::KurallariVer(tip), 0);
        auto* izgara = pencere.Izgara();
        const auto& sutunlar = izgara->Sutunlar();
        // Columns are found by field name, so the test does not depend on their order. A hidden
        // column must still be in the list for this to work.
        const auto no = [&](const char* alan) { return static_cast<std::size_t>(izgara->SutunNo(alan)); };
        QCOMPARE(sutunlar[no("ELDEKI")].gorunur, eldeki);
        // Both flags must follow the user type together, so each column is checked twice.
        QCOMPARE(sutunlar[no("ELDEKI")].sunulan, eldeki);
        QCOMPARE(sutunlar[no("DURUM")].gorunur, durum);
        QCOMPARE(sutunlar[no("DURUM")].sunulan, durum);
    }
};

// Builds the application object before the test object, which the windows created in these tests
// need.
RVZ_TEST_ANA(GecmisHesapTesti)
#include "gecmis_hesap_testi.moc"
