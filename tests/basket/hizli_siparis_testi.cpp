// The quick-order window alone, on a scripted server: what it sends, what the grid shows for each
// kind of line, the totals, and what goes into the basket.
#include "betikli_mesajlar.h"
#include "excelkaydet.h"
#include "hizli_siparis.h"
#include "oturum.h"
#include "sahte_sunucu.h"
#include "satir_toplamlari.h"
#include "satir_tutari.h"
#include "sayibicimi.h"
#include "test_ana.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace rvz;

namespace {

// One candidate row of HizliSiparisCoz's answer.
struct Aday {
    // A row's `satir` is the number, from 1, of the pasted line it answers, and rows sharing it
    // are that line's candidates, numbered from 0 by `aday`. `durum` belongs to the line: 0 found,
    // 1 several items fit, 2 superseded, 3 not found.
    int satir, durum, aday;
    const char* yazilan;
    double miktar;
    std::int64_t stokno;
    const char* kod;
    double fiyat, ind1;
};

// The answer to "PRV-1;2 / PRV-2 (two items) / ESKI-1 (superseded by YENI-1) / YOK-1".
Tablo Cozum() {
    const std::vector<Aday> adaylar = {
        {1, 0, 0, "PRV-1;2", 2, 101, "PRV-1", 100, 10}, {2, 1, 0, "PRV-2", 1, 102, "PRV-2A", 50, 0},
        {2, 1, 1, "PRV-2", 1, 103, "PRV-2B", 40, 0},    {3, 2, 0, "ESKI-1 3", 3, 105, "YENI-1", 33.33, 5},
        {3, 2, 1, "ESKI-1 3", 3, 104, "ESKI-1", 30, 5}, {4, 3, 0, "YOK-1", 1, 0, "", 0, 0},
    };
    using T = SutunTuru;
    // Cells are pushed by position, so both `push_back` calls below must give 16 values in exactly
    // this order.
    auto t = test::CevapTablosu({{"SATIR", T::Integer},
                                 {"YAZILAN", T::WideText},
                                 {"MIKTAR", T::Double},
                                 {"SATIRDURUMU", T::Integer},
                                 {"ADAY", T::Integer},
                                 {"NEDEN", T::WideText},
                                 {"STOK_STOKNO", T::Integer},
                                 {"KOD", T::WideText},
                                 {"ADI", T::WideText},
                                 {"MARKA", T::WideText},
                                 {"DURUM", T::Integer},
                                 {"KDV", T::Double},
                                 {"FIYAT", T::Double},
                                 {"IND1", T::Double},
                                 {"NETFIYAT", T::Double},
                                 {"YERINE", T::WideText}});
    for (const auto& a : adaylar) {
        // A line not found still takes one row, so that the grid can show it: the reason goes in
        // NEDEN and every cell from STOK_STOKNO on stays null.
        if (a.durum == 3) {
            t.satirlar.push_back({std::int64_t{a.satir}, std::string(a.yazilan), a.miktar,
                                  std::int64_t{a.durum}, std::int64_t{0}, std::string("Bulunamadı."), Hucre{},
                                  Hucre{}, Hucre{}, Hucre{}, Hucre{}, Hucre{}, Hucre{}, Hucre{}, Hucre{},
                                  Hucre{}});
            continue;
        }
        // The net price of a single unit at 20 % VAT: for PRV-1, 100 less 10 % gives 90.
        const double net = app::SatirTutariHesapla(1, a.fiyat, {a.ind1, 0, 0, 0}, 20).netBirim;
        // Only the old item, 104, names its successor in YERINE. DURUM is 1 for every item and is
        // not the line's SATIRDURUMU.
        t.satirlar.push_back({std::int64_t{a.satir}, std::string(a.yazilan), a.miktar, std::int64_t{a.durum},
                              std::int64_t{a.aday}, std::string(), a.stokno, std::string(a.kod),
                              std::string("PARÇA ") + a.kod, std::string("MARKA"), std::int64_t{1}, 20.0,
                              a.fiyat, a.ind1, net, std::string(a.stokno == 104 ? "YENI-1" : "")});
    }
    return t;
}

} // namespace

// Each test builds its own `Ortam`, so no calls, answers or messages pass from one to the next.
class HizliSiparisTesti : public QObject {
    Q_OBJECT

    struct Ortam {
        // The order of the members matters: the session is built from the server's parameters, and
        // the window, declared last, is destroyed before the session and the server.
        test::SahteSunucu sunucu;
        app::TOturum oturum{sunucu.Parametreler()};
        test::BetikliMesajlar mesajlar;
        std::unique_ptr<sepet::THizliSiparis> pencere;
        Ortam() {
            // The dealer number is set before the window is made; 7 is what the basket call must
            // later carry.
            oturum.Bilgi().CARINO = 7;
            // The same table is answered whatever text arrives, so only the list sent by `Bul`
            // truly corresponds to it.
            sunucu.Yanitla("HizliSiparisCoz", [](const Degerler&) { return Deger::Paket(Cozum()); });
            pencere = std::make_unique<sepet::THizliSiparis>(oturum);
        }
        QTableWidget* Izgara() { return pencere->findChild<QTableWidget*>(QStringLiteral("hizliizgara")); }
        QString Ozet() { return pencere->findChild<QLabel*>(QStringLiteral("hizliozet"))->text(); }
        QPushButton* Ekle() { return pencere->findChild<QPushButton*>(QStringLiteral("sepeteekle")); }
        // Sends the four lines that `Cozum` answers and waits for the end. `wait` counts only
        // signals that come after it starts, so this relies on `IslemBitti` arriving through the
        // event loop, not from inside `ListeyiBul`. False after 5 seconds without it.
        bool Bul() {
            QSignalSpy bitti(pencere.get(), &sepet::THizliSiparis::IslemBitti);
            pencere->ListeyiBul(QStringLiteral("PRV-1;2\nPRV-2\nESKI-1 3\nYOK-1"));
            return bitti.wait(5000);
        }
    };

private slots:
    void satirlarVeToplamlar() {
        Ortam o;
        QVERIFY(o.Bul());
        const auto cagrilar = o.sunucu.Cagrilar();
        // The whole list travels in one call, not one call per line.
        QCOMPARE(cagrilar.size(), std::size_t{1});
        QCOMPARE(cagrilar[0].girdiler.at(1).metin, std::string("PRV-1;2\nPRV-2\nESKI-1 3\nYOK-1"));
        auto* izgara = o.Izgara();
        QCOMPARE(izgara->rowCount(), 4);
        // Found, ambiguous (waits for a choice), superseded (the new item taken), not found.
        QCOMPARE(izgara->item(0, 2)->text(), QStringLiteral("Bulundu"));
        // The number in brackets is how many candidates the line has.
        QCOMPARE(izgara->item(1, 2)->text(), QStringLiteral("Seçiniz (2)"));
        QCOMPARE(izgara->item(2, 2)->text(), QStringLiteral("Yerine geçti"));
        QCOMPARE(izgara->item(2, 2)->toolTip(),
                 QStringLiteral("ESKI-1 numaralı stoğun yerine YENI-1 geldi."));
        QCOMPARE(izgara->item(3, 2)->text(), QStringLiteral("Bulunamadı."));
        QVERIFY(!izgara->cellWidget(3, 9)); // nothing to count on a line not found
        QCOMPARE(o.Ozet(), QStringLiteral("4 satır: 2 hazır, 1 seçim bekliyor, 1 bulunamadı."));
        // Lines still waiting or not found do not block the button; two ready lines are enough.
        QVERIFY(o.Ekle()->isEnabled());

        // The totals are the basket's rule over the lines ready.
        auto toplam = [](std::initializer_list<std::tuple<double, double, double>> satirlar) {
            // The expected grand total, worked out with the shared money functions, so the checks
            // below prove which lines, quantities and candidates are counted. For {2, 100, 10}:
            // 200 less 20 is 180, plus 36 VAT gives 216.
            app::SatirToplamlari t;
            for (auto [miktar, fiyat, ind] : satirlar) {
                const auto s = app::SatirTutariHesapla(miktar, fiyat, {ind, 0, 0, 0}, 20);
                app::SatiriEkle(t, s.tutar, s.indirim, s.vergi);
            }
            return BicimliSayi(t.genel, kSayiBicimi) + QStringLiteral(" TL");
        };
        auto genel = [&] { return o.pencere->findChild<QLabel*>(QStringLiteral("hizlitoplamlar"))->text(); };
        QVERIFY(genel().contains(toplam({{2, 100, 10}, {3, 33.33, 5}})));

        // The second candidate chosen, a quantity changed: the line is ready and the totals follow.
        izgara->findChild<QComboBox*>(QStringLiteral("aday1"))->setCurrentIndex(2);
        QCOMPARE(izgara->item(1, 3)->text(), QString());
        QCOMPARE(izgara->item(1, 4)->text(), QStringLiteral("PARÇA PRV-2B"));
        // Nothing is awaited after this: the summary and totals must be renewed within the change
        // itself, without asking the server.
        izgara->findChild<QDoubleSpinBox*>(QStringLiteral("miktar0"))->setValue(5);
        QCOMPARE(o.Ozet(), QStringLiteral("4 satır: 3 hazır, 0 seçim bekliyor, 1 bulunamadı."));
        QVERIFY(genel().contains(toplam({{5, 100, 10}, {1, 40, 0}, {3, 33.33, 5}})));
    }

    void sepeteEkleHazirSatirlariGonderir() {
        Ortam o;
        QByteArray gonderilen;
        // The handler keeps the JSON text for the checks below; it is to be read only after
        // `IslemBitti`, when the call has ended.
        o.sunucu.Yanitla("SepeteTopluEkle", [&](const Degerler& g) {
            gonderilen = QByteArray::fromStdString(g.at(2).metin);
            return Deger::Integer(2);
        });
        QVERIFY(o.Bul());
        // Two lines stay out: the user is asked first; "Hayır" sends nothing.
        const QString soru = QStringLiteral(
            "2 satır eklenmeyecek (stoğu seçilmedi ya da bulunamadı). Hazır 2 satır sepete eklensin mi?");
        o.mesajlar.Yanitla(soru, app::mbHayir);
        o.Ekle()->click();
        // The one call is still the search made by `Bul`.
        QCOMPARE(o.sunucu.Cagrilar().size(), std::size_t{1});

        // A second script takes over the messages from here, so its list holds this round's
        // question and notice without the refused round's question.
        test::BetikliMesajlar evet;
        evet.Yanitla(soru, app::mbEvet).Yanitla(QStringLiteral("2 satır sepete eklendi."), app::mbTamam);
        QSignalSpy eklendi(o.pencere.get(), &sepet::THizliSiparis::SepeteEklendi);
        // Waiting for this signal also covers the other: `SepeteEklendi` must have been emitted by
        // the time `IslemBitti` arrives.
        QSignalSpy bitti(o.pencere.get(), &sepet::THizliSiparis::IslemBitti);
        o.Ekle()->click();
        QVERIFY(bitti.wait(5000));
        QCOMPARE(eklendi.count(), 1);
        QCOMPARE(eklendi.at(0).at(0).toInt(), 2);
        const auto cagri = o.sunucu.Cagrilar().back();
        QCOMPARE(cagri.uye, std::string("SepeteTopluEkle"));
        QCOMPARE(cagri.girdiler.at(1).tam, std::int64_t{7});
        const auto satirlar = QJsonDocument::fromJson(gonderilen).array();
        // The ambiguous and the unfound line are left out of the array, not sent with an empty
        // item.
        QCOMPARE(satirlar.size(), 2);
        QCOMPARE(satirlar[0].toObject()[QStringLiteral("STOKNO")].toInteger(), 101);
        QCOMPARE(satirlar[0].toObject()[QStringLiteral("MIKTAR")].toDouble(), 2.0);
        QCOMPARE(satirlar[1].toObject()[QStringLiteral("STOKNO")].toInteger(), 105); // the new item
        QCOMPARE(satirlar[1].toObject()[QStringLiteral("MIKTAR")].toDouble(), 3.0);
        QCOMPARE(evet.Metinler(), (QStringList{soru, QStringLiteral("2 satır sepete eklendi.")}));
    }

    // A workbook as a spreadsheet program saves it (here by the client's own Excel writer): its
    // first sheet's rows become the list's lines, cells apart by tabs, empty trailing cells dropped.
    void excelDosyasiSatirSatirOkunur() {
        Ortam o;
        QTemporaryDir klasor;
        const auto yol = klasor.filePath(QStringLiteral("liste.xlsx"));
        TAktarimTablosu t;
        t.basliklar = {QStringLiteral("Parça No"), QStringLiteral("Adet"), QStringLiteral("Not")};
        t.ikiOndalik = {false, false, false};
        // The rows cover a whole and a fractional number, a code with a leading zero that must
        // survive as text, letters outside ASCII, and one and two empty cells at the end.
        t.satirlar = {{QStringLiteral("PRV-1"), 2.0, QStringLiteral("acil")},
                      {QStringLiteral("04465-0K090"), 2.5, QVariant()},
                      {QStringLiteral("ÇĞŞ 7"), QVariant(), QVariant()}};
        t.vurgulu = {false, false, false};
        ExcelDosyasiYaz(yol, t);
        QSignalSpy bitti(o.pencere.get(), &sepet::THizliSiparis::IslemBitti);
        o.pencere->DosyayiOku(yol);
        QVERIFY(bitti.wait(5000));
        // The header row is sent like any other line. 2.0 becomes "2" and 2.5 keeps a point,
        // whatever the locale's decimal comma.
        QCOMPARE(QString::fromStdString(o.sunucu.Cagrilar().at(0).girdiler.at(1).metin),
                 QStringLiteral("Parça No\tAdet\tNot\nPRV-1\t2\tacil\n04465-0K090\t2.5\nÇĞŞ 7"));

        // Not a workbook: the user is told, nothing is sent.
        QFile bozuk(klasor.filePath(QStringLiteral("bozuk.xlsx")));
        QVERIFY(bozuk.open(QIODevice::WriteOnly));
        bozuk.write("Parça No;Adet\n");
        bozuk.close();
        o.mesajlar.Yanitla([](const app::MesajIstegi& m) { return m.tur == app::mtHata; }, app::mbTamam);
        // Checked without waiting: an unreadable file must be reported before `DosyayiOku`
        // returns. The one call counted is the first workbook's.
        o.pencere->DosyayiOku(bozuk.fileName());
        QCOMPARE(o.sunucu.Cagrilar().size(), std::size_t{1});
        QVERIFY(o.mesajlar.Metinler().join('\n').startsWith(QStringLiteral("Excel dosyası okunamadı: ")));
    }

    void sunucuReddederseSepetDegismezPencereKalir() {
        Ortam o;
        o.sunucu.HataVer("SepeteTopluEkle", "1. satır: stok bulunamadı.");
        QVERIFY(o.Bul());
        // The second rule accepts whatever else is shown, so the error is checked by its text
        // below and not by its kind.
        o.mesajlar.Yanitla([](const app::MesajIstegi& m) { return m.tur == app::mtSoru; }, app::mbEvet)
            .Yanitla([](const app::MesajIstegi&) { return true; }, app::mbTamam);
        QSignalSpy eklendi(o.pencere.get(), &sepet::THizliSiparis::SepeteEklendi);
        QSignalSpy bitti(o.pencere.get(), &sepet::THizliSiparis::IslemBitti);
        o.Ekle()->click();
        // `IslemBitti` must come after a failure too, or this wait runs out.
        QVERIFY(bitti.wait(5000));
        QCOMPARE(eklendi.count(), 0);
        QVERIFY(o.mesajlar.Metinler().join('\n').contains(QStringLiteral("1. satır: stok bulunamadı.")));
        QVERIFY(o.Ekle()->isEnabled()); // the user may correct the list and try again
    }
};

RVZ_TEST_ANA(HizliSiparisTesti)
#include "hizli_siparis_testi.moc"
