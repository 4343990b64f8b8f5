// The item card's equivalents alone, on a scripted server: where they show, what "Ekle" answers.
#include "betikli_mesajlar.h"
#include "kart_bilgisi.h"
#include "oturum.h"
#include "sahte_sunucu.h"
#include "stokayarinti.h"
#include "test_ana.h"

#include <QLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

using namespace rvz;

namespace {

// Two equivalents, the one in stock first (the server's order).
Tablo Muadiller(int adet) {
    using T = SutunTuru;
    // Rows below are filled by position, so their values must follow this column order and these
    // types.
    auto t = test::CevapTablosu({{"STOK_STOKNO", T::Integer},
                                 {"KOD", T::WideText},
                                 {"ADI", T::WideText},
                                 {"MARKA", T::WideText},
                                 {"DURUM", T::Integer},
                                 {"FIYAT", T::Double},
                                 {"NETFIYAT", T::Double}});
    if (adet > 0)
        t.satirlar.push_back({std::int64_t{22}, std::string("PRV-22"), std::string("YAĞ FİLTRESİ"),
                              std::string("MANN"), std::int64_t{1}, 120.0, 108.0});
    // The second row is cheaper, 99 net against 108, yet comes after the one in stock; a card that
    // sorted by price would fail the row checks. With adet = 0 the table keeps its columns but has
    // no rows.
    if (adet > 1)
        t.satirlar.push_back({std::int64_t{21}, std::string("PRV-21"), std::string("YAĞ FİLTRESİ"),
                              std::string("BOSCH"), std::int64_t{0}, 110.0, 99.0});
    return t;
}

} // namespace

// Each test builds a Kart, lets its loads finish and then reads or clicks the card's child
// widgets, which it finds by object name.
class MuadillerTesti : public QObject {
    Q_OBJECT

    struct Kart {
        // The order of these members matters: the session takes its parameters from the server and
        // the card is built on the session. Destruction runs in reverse, so the card goes first.
        test::SahteSunucu sunucu;
        app::TOturum oturum{sunucu.Parametreler()};
        test::BetikliMesajlar mesajlar;
        std::unique_ptr<katalog::Tstokayarinti> kart;
        // The answers, the message rule and CARINO are set before the card is built and filled,
        // because nothing after this constructor starts the loads that the tests wait for.
        Kart(int muadil, int durum) {
            // The picture's answer has no size: its message is not what this test looks at.
            mesajlar.Yanitla([](const app::MesajIstegi& m) { return m.metin.startsWith("Hata: "); },
                             app::mbTamam);
            oturum.Bilgi().CARINO = 3;
            sunucu.Yanitla("ResimVer5", [](const Degerler&) { return Deger::Akis(""); });
            sunucu.Yanitla("MuadilleriVer",
                           [muadil](const Degerler&) { return Deger::Paket(Muadiller(muadil)); });
            kart = std::make_unique<katalog::Tstokayarinti>(oturum);
            katalog::KartBilgisi b;
            // Differs from the equivalents' numbers 21 and 22, so the request check can tell the
            // card's own item from them.
            b.stokno = 20;
            b.adi = QStringLiteral("YAĞ FİLTRESİ");
            b.durum = durum;
            kart->Doldur(b);
        }
        QWidget* Bolum() { return kart->findChild<QWidget*>(QStringLiteral("muadilbolumu")); }
        // Position in the card's top-level layout. indexOf gives -1 for a widget that is not
        // directly in it, so comparing two positions means something only while both are.
        int Yeri(const char* ad) {
            return kart->layout()->indexOf(kart->findChild<QWidget*>(QLatin1String(ad)));
        }
    };

private slots:
    void yeriVeSatirlari_data() {
        QTest::addColumn<int>("muadil"); // how many the server answers
        QTest::addColumn<int>("durum");  // the card's item: 0 "Yok", 1 "Var"
        QTest::addColumn<bool>("once");  // the equivalents above the picture
        QTest::newRow("stokta yok: önce muadiller") << 2 << 0 << true;
        QTest::newRow("stokta var: resimden sonra") << 2 << 1 << false;
        // The section keeps its place above the picture for an item out of stock even when it is
        // hidden, so the order is checked here too.
        QTest::newRow("muadil yok: bölüm gizli") << 0 << 0 << true;
    }
    void yeriVeSatirlari() {
        QFETCH(int, muadil);
        QFETCH(int, durum);
        QFETCH(bool, once);
        Kart k(muadil, durum);
        // The answer arrives through the event loop, which this macro keeps running until the load
        // ends or its timeout fails the test.
        QTRY_VERIFY(!k.kart->MuadillerYukleniyor());
        const auto cagrilar = k.sunucu.Cagrilar();
        // Searched by name because the recorded calls can include others, such as ResimVer5.
        const auto it = std::find_if(cagrilar.begin(), cagrilar.end(),
                                     [](const auto& c) { return c.uye == "MuadilleriVer"; });
        QVERIFY(it != cagrilar.end());
        QCOMPARE(it->girdiler.at(1).tam, std::int64_t{20});
        // The card is never shown in this test, so isVisible() would be false in every case;
        // isVisibleTo asks whether the section would appear if the card did.
        QCOMPARE(k.Bolum()->isVisibleTo(k.kart.get()), muadil > 0);
        QCOMPARE(k.Yeri("muadilbolumu") < k.Yeri("resim"), once);
        auto* tablo = k.kart->findChild<QTableWidget*>(QStringLiteral("muadiller"));
        // An empty answer leaves no cells to read; item() would return null below.
        if (muadil == 0)
            return;
        QCOMPARE(tablo->rowCount(), 2);
        QCOMPARE(tablo->item(0, 0)->text(), QStringLiteral("PRV-22"));
        QCOMPARE(tablo->item(1, 2)->text(), QStringLiteral("BOSCH"));
        QCOMPARE(tablo->item(0, 5)->text(), QStringLiteral("108,00"));
        QCOMPARE(tablo->item(1, 3)->toolTip(), QStringLiteral("Yok"));
    }

    // Button names count rows from 0, so "muadilekle1" belongs to the second equivalent, stock
    // number 21. The quantity comes from the card's own spin box, not from the row.
    void ekleKartinAdediyleMuadiliSecer() {
        Kart k(2, 0);
        QTRY_VERIFY(!k.kart->MuadillerYukleniyor());
        k.kart->findChild<QSpinBox*>(QStringLiteral("adet"))->setValue(4);
        // exec() blocks in its own event loop, so the click is queued beforehand and runs once
        // that loop starts. It has to close the card with kMuadilEkle, or exec() would not return.
        QTimer::singleShot(0,
                           [&] { k.kart->findChild<QPushButton*>(QStringLiteral("muadilekle1"))->click(); });
        QCOMPARE(k.kart->exec(), katalog::Tstokayarinti::kMuadilEkle);
        QCOMPARE(k.kart->SecilenMuadil(), 21);
        QCOMPARE(k.kart->Adet(), std::optional<int>(4));

        // A quantity the basket does not take: the card stays, nothing is chosen.
        Kart bos(2, 0);
        // Waits for the picture too: its "Hata: " message must be over before the second message
        // script is created, since that script's list is expected to hold exactly one text.
        QTRY_VERIFY(!bos.kart->MuadillerYukleniyor() && !bos.kart->ResimYukleniyor());
        bos.kart->findChild<QSpinBox*>(QStringLiteral("adet"))->setValue(0);
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(QStringLiteral("Lütfen geçerli bir adet giriniz !"), app::mbTamam);
        bos.kart->findChild<QPushButton*>(QStringLiteral("muadilekle0"))->click();
        // 0 stands for no choice. The click is made without exec(), so the refusal shows only in
        // this value and in the message.
        QCOMPARE(bos.kart->SecilenMuadil(), 0);
        QCOMPARE(mesajlar.Metinler(), QStringList{QStringLiteral("Lütfen geçerli bir adet giriniz !")});
    }
};

RVZ_TEST_ANA(MuadillerTesti)
#include "muadiller_testi.moc"
