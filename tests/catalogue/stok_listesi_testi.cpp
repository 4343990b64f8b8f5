// The stock list alone with its search box, on a scripted server: what a search sends and how the
// answer shows (caption, replaced items, the server's limit, a failure), the Turkish letters of
// the box, "Temizle", the wide and narrow layouts and the price information cell.
#include "arama_harfleri.h"
#include "baglanti_ac.h"
#include "betikli_mesajlar.h"
#include "izgara.h"
#include "izgaratablosu.h"
#include "oturum.h"
#include "pencere_eylemleri.h"
#include "sahte_sunucu.h"
#include "stok_sutunlari.h"
#include "stoklistesi.h"
#include "test_ana.h"
#include "veriseti.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

using namespace rvz;

namespace {

struct Stok {
    std::int64_t no;
    const char* kod;
    const char* adi; // as the server's search key folds it
    const char* yerine;
};

const std::vector<Stok> kStoklar = {{10, "PRV-100010", "FREN BALATASI ON", "PRV-100011"},
                                    {11, "PRV-100011", "FREN BALATASI ARKA", "PRV-100012"},
                                    {12, "PRV-100012", "FREN DISKI ON", ""},
                                    {20, "PRV-100020", "YAG FILTRESI", ""},
                                    {21, "PRV-100021", "HAVA FILTRESI", ""}};

// StokAraGetir's answer: the items whose code or name holds the text, with the dealer's prices.
Deger Bulunanlar(const std::string& aranan) {
    using T = SutunTuru;
    auto t = test::CevapTablosu({{"STOK_STOKNO", T::Integer},
                                 {"KOD", T::WideText},
                                 {"ADI", T::WideText},
                                 {"OEMNO", T::WideText},
                                 {"MARKA", T::WideText},
                                 {"YERINE", T::WideText},
                                 {"LISTEFIYAT1", T::Double},
                                 {"FIYAT", T::Double},
                                 {"IND1", T::Double},
                                 {"INDIRIMYAZI", T::WideText},
                                 {"NETFIYAT", T::Double},
                                 {"KAMPFIYAT", T::Double},
                                 {"KDVDAHIL", T::Double},
                                 {"KDV", T::Double},
                                 {"KALAN", T::Double},
                                 {"DURUM", T::Integer}});
    for (const auto& s : kStoklar)
        if (std::string(s.kod).find(aranan) != std::string::npos ||
            std::string(s.adi).find(aranan) != std::string::npos)
            t.satirlar.push_back({s.no, std::string(s.kod), std::string(s.adi), std::string("OEM-") + s.kod,
                                  std::string("MEGAFREN"), std::string(s.yerine), 1234.5, 1234.5, 20.0,
                                  std::string("20"), 987.6, 0.0, 1185.12, 20.0, 12.0, std::int64_t{1}});
    return Deger::Paket(std::move(t));
}

} // namespace

class StokListesiTesti : public QObject {
    Q_OBJECT

    // The list with the main window's search bar around it: the box, its wait indicator, the
    // tab's caption and "make the stock tab the active one".
    struct Ortam {
        test::SahteSunucu sunucu;
        app::TOturum oturum{sunucu.Parametreler()};
        QWidget pencere;
        QLineEdit* kutu = new QLineEdit(&pencere);
        QLabel* gosterge = new QLabel(&pencere);
        QString baslik = katalog::kStokListesi;
        int sekmeyeGecis = 0;
        katalog::TStokListesi* liste;

        explicit Ortam(int genislik = 1300) {
            sunucu.Yanitla("StokAraGetir", [](const Degerler& g) { return Bulunanlar(g.at(0).metin); });
            liste = new katalog::TStokListesi({.oturum = &oturum,
                                               .araedit = kutu,
                                               .gosterge = gosterge,
                                               .sekmeyiAc = [this] { ++sekmeyeGecis; },
                                               .basligiYaz = [this](const QString& b) { baslik = b; }},
                                              &pencere);
            auto* duzen = new QVBoxLayout(&pencere);
            duzen->addWidget(kutu);
            duzen->addWidget(gosterge);
            duzen->addWidget(liste, 1);
            katalog::AramaKutusunuHazirla(kutu);
            QObject::connect(kutu, &QLineEdit::returnPressed, liste, &katalog::TStokListesi::Ara);
            pencere.resize(genislik, 800);
            pencere.show();
        }
        // Types `metin` into the box and presses Enter; waits until the search has finished.
        bool Ara(const QString& metin) {
            kutu->clear();
            test::Yaz(kutu, metin);
            QTest::keyClick(kutu, Qt::Key_Return);
            return QTest::qWaitFor([this] { return kutu->isEnabled(); }, 10000);
        }
        TVeriSeti& Stok() { return oturum.Stok(); }
        TIzgara* Izgara() { return liste->Izgara(); }
    };

private slots:
    // Three letters at least, spaces aside; the text goes as typed (spaces and all, in capitals),
    // and the caption counts what the server found.
    void enAzUcHarf_data() {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<int>("bulunan"); // -1: not sent
        QTest::newRow("iki harf, iki yanında boşluk") << "  FI  " << -1;
        QTest::newRow("boşluklar") << "     " << -1;
        QTest::newRow("üç harf ve boşluk") << "FIL " << 0;
        QTest::newRow("parça adı") << "filtre" << 2;
        QTest::newRow("parça kodu") << "prv-1000" << 5;
    }
    void enAzUcHarf() {
        QFETCH(QString, yazilan);
        QFETCH(int, bulunan);
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(QStringLiteral("Lütfen en az 3 harf giriniz !"), app::mbTamam);
        Ortam o;
        QVERIFY(o.Ara(yazilan));
        QCOMPARE(o.sekmeyeGecis, 1);
        const auto cagrilar = o.sunucu.Cagrilar();
        if (bulunan < 0) {
            QCOMPARE(mesajlar.Metinler(), QStringList{QStringLiteral("Lütfen en az 3 harf giriniz !")});
            QCOMPARE(o.baslik, katalog::kStokListesi);
            QVERIFY(cagrilar.empty());
            return;
        }
        QVERIFY(mesajlar.Metinler().isEmpty());
        QCOMPARE(cagrilar.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(cagrilar[0].girdiler.at(0).metin), yazilan.toUpper());
        QCOMPARE(o.kutu->text(), yazilan.toUpper());
        QCOMPARE(o.baslik, QString::number(bulunan) + QStringLiteral("=Stok Listesi"));
        QCOMPARE(o.Stok().RecordCount(), bulunan);
        QCOMPARE(o.kutu->selectedText(), o.kutu->text());
        QVERIFY(o.gosterge->isHidden());
    }

    void turkceHarfler_data() {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("kutuda");
        QTest::newRow("küçükler") << QStringLiteral("şğüöçı") << "SGUOCI";
        QTest::newRow("büyükler") << QStringLiteral("ŞĞÜÖÇİ") << "SGUOCI";
        QTest::newRow("karışık") << QStringLiteral("yağ filtresi") << "YAG FILTRESI";
        QTest::newRow("i harfi") << QStringLiteral("il") << "IL";
    }
    void turkceHarfler() {
        QFETCH(QString, yazilan);
        QFETCH(QString, kutuda);
        Ortam o;
        test::Yaz(o.kutu, yazilan);
        QCOMPARE(o.kutu->text(), kutuda);
    }

    // A search the server does not answer empties the list and says so once; the caption goes
    // back to its name.
    void basarisizArama() {
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(app::kBaglantiKurulamiyor, app::mbTamam);
        Ortam o;
        QVERIFY(o.Ara(QStringLiteral("FREN")));
        QCOMPARE(o.Stok().RecordCount(), 3);
        o.sunucu.HataVer("StokAraGetir", "Sunucuda veritabanı hatası oluştu, lütfen tekrar deneyin.");
        QVERIFY(o.Ara(QStringLiteral("FILTRE")));
        QCOMPARE(mesajlar.Metinler(), QStringList{app::kBaglantiKurulamiyor});
        QCOMPARE(o.Stok().RecordCount(), 0);
        QCOMPARE(o.baslik, katalog::kStokListesi);
        QVERIFY(o.kutu->isEnabled());
    }

    // "Yerine" shows only while the list holds an item another replaced, the code whole even in
    // the narrow layout.
    void yerineSutunu() {
        Ortam o(1100);
        auto* izgara = o.Izgara();
        const int sutun = izgara->SutunNo("YERINE");
        QVERIFY(o.Ara(QStringLiteral("BALATA")));
        QVERIFY(izgara->SutunGorunurMu(sutun));
        // The cell: the new item's code with the mark, its tooltip naming it.
        const auto* model = izgara->Tablo()->model();
        QStringList ipuclari;
        for (int r = 0; r < model->rowCount(); ++r) {
            const auto h = model->index(r, sutun);
            QCOMPARE(h.data(Qt::DecorationRole).isNull(), h.data().toString().isEmpty());
            ipuclari << h.data(Qt::ToolTipRole).toString();
        }
        QCOMPARE(ipuclari,
                 (QStringList{"Bu stoğun yerine PRV-100011 geldi.", "Bu stoğun yerine PRV-100012 geldi."}));
        QTRY_VERIFY(izgara->Baslik()->sectionSize(sutun) >=
                    static_cast<TIzgaraTablosu*>(izgara->Tablo())->IcerikGenisligi(sutun));
        QVERIFY(o.Ara(QStringLiteral("FILTRE")));
        QVERIFY(!izgara->SutunGorunurMu(sutun));
    }

    void temizle() {
        Ortam o;
        QVERIFY(o.Ara(QStringLiteral("FILTRE")));
        QCOMPARE(o.Stok().RecordCount(), 2);
        o.liste->Temizle();
        QCOMPARE(o.Stok().RecordCount(), 0);
        QCOMPARE(o.baslik, katalog::kStokListesi);
        QVERIFY(o.kutu->text().isEmpty());
        QCOMPARE(o.sekmeyeGecis, 2);
    }

    void sinirNotu_data() {
        QTest::addColumn<int>("satir");
        QTest::addColumn<bool>("gorunur");
        QTest::newRow("sınırın bir altı") << katalog::kEnCokStokSatiri - 1 << false;
        QTest::newRow("sınırda") << katalog::kEnCokStokSatiri << true;
    }
    // A list as long as the server's limit may have been cut: the note under it says so, until the
    // list is cleared.
    void sinirNotu() {
        QFETCH(int, satir);
        QFETCH(bool, gorunur);
        Ortam o;
        QVERIFY(o.Ara(QStringLiteral("FILTRE")));
        auto* not_ = o.liste->SinirNotu();
        QVERIFY(!not_->isVisible());
        // The rows a search at the limit brings, written into the dataset the grid shows.
        auto& stok = o.Stok();
        stok.DisableControls();
        stok.SutunlariKur({{"STOK_STOKNO", SutunTuru::Integer}, {"IND1", SutunTuru::Double}});
        for (int i = 0; i < satir; ++i)
            stok.SatirEkle();
        stok.EnableControls();
        QCOMPARE(not_->isVisible(), gorunur);
        QCOMPARE(not_->text(),
                 QStringLiteral("Aramanıza uyan stokların yalnızca ilk 3.000 tanesi gösteriliyor. "
                                "Aradığınız stok listede yoksa lütfen aramanızı daraltın."));
        o.liste->Temizle();
        QVERIFY(!not_->isVisible());
    }

    // Above 1152 pixels of window the price columns; at 1152 and below one price information
    // column of 150 pixels and taller rows.
    void genisVeDarDuzen_data() {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<bool>("fiyatSutunlari");
        QTest::addColumn<int>("satirYuksekligi");
        QTest::addColumn<QString>("resim");
        QTest::newRow("1300 piksel: geniş") << 1300 << true << 40 << "stok_listesi_genis.png";
        QTest::newRow("1152 piksel: dar") << 1152 << false << 100 << "stok_listesi_1152.png";
        QTest::newRow("1100 piksel: dar") << 1100 << false << 100 << "stok_listesi_dar.png";
    }
    void genisVeDarDuzen() {
        QFETCH(int, genislik);
        QFETCH(bool, fiyatSutunlari);
        QFETCH(int, satirYuksekligi);
        QFETCH(QString, resim);
        Ortam o(genislik);
        QVERIFY(o.Ara(QStringLiteral("FREN")));
        auto* izgara = o.Izgara();
        QTRY_COMPARE(izgara->SatirYuksekligi(), satirYuksekligi);
        for (const char* alan : {"KDVDAHIL", "NETFIYAT", "KAMPFIYAT", "LISTEFIYAT1"})
            QCOMPARE(izgara->SutunGorunurMu(izgara->SutunNo(alan)), fiyatSutunlari);
        int bilgi = -1;
        for (std::size_t i = 0; i < izgara->Sutunlar().size(); ++i)
            if (izgara->Sutunlar()[i].baslik == katalog::kFiyatBilgisi)
                bilgi = static_cast<int>(i);
        QCOMPARE(izgara->SutunGorunurMu(bilgi), !fiyatSutunlari);
        if (!fiyatSutunlari)
            QCOMPARE(izgara->Baslik()->sectionSize(bilgi), 150);
        test::ResimKaydet(&o.pencere, resim);
    }

    void fiyatBilgisi_data() {
        QTest::addColumn<double>("kampanya");
        QTest::addColumn<QStringList>("satirlar");
        QTest::newRow("kampanyasız") << 0.0
                                     << QStringList{"Liste Fiyatı: 1.234,50", "NetFiyat: 1.000,00",
                                                    "KDV li Fiyat: 1.200,00", ""};
        QTest::newRow("kampanyalı") << 12.5
                                    << QStringList{"Liste Fiyatı: 1.234,50", "Kampanyalı Fiyat: 12,50",
                                                   "NetFiyat: 1.000,00", "KDV li Fiyat: 1.200,00", ""};
    }
    void fiyatBilgisi() {
        QFETCH(double, kampanya);
        QFETCH(QStringList, satirlar);
        TVeriSeti v;
        v.SutunlariKur({{"LISTEFIYAT1", SutunTuru::Double},
                        {"KAMPFIYAT", SutunTuru::Double},
                        {"NETFIYAT", SutunTuru::Double},
                        {"KDVDAHIL", SutunTuru::Double}});
        v.SatirEkle();
        v.Edit();
        v.AlanYaz("LISTEFIYAT1", 1234.5);
        v.AlanYaz("KAMPFIYAT", kampanya);
        v.AlanYaz("NETFIYAT", 1000.0);
        v.AlanYaz("KDVDAHIL", 1200.0);
        v.Post();
        QCOMPARE(katalog::FiyatBilgisiMetni(v, 0).split(QLatin1Char('\n')), satirlar);
    }
};

RVZ_TEST_ANA(StokListesiTesti)
#include "stok_listesi_testi.moc"
