// The basket tab alone, on a scripted server that keeps a basket as the real one does (each line's
// amounts by the shared money rule): totals, selections, deletions, the overdue warning, "Gönder"
// without a selection, "Listeye Kaydet", and the item card's amounts against the basket's.
#include "baglanti_ac.h"
#include "betikli_mesajlar.h"
#include "izgara.h"
#include "kart_bilgisi.h"
#include "modal.h"
#include "oturum.h"
#include "para_kurali.h"
#include "pencere_eylemleri.h"
#include "sahte_sunucu.h"
#include "satir_tutari.h"
#include "sayibicimi.h"
#include "sepet_sekmesi.h"
#include "siparis_listeleri.h"
#include "stokayarinti.h"
#include "test_ana.h"
#include "veriseti.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

#include <mutex>

using namespace rvz;

namespace {

constexpr int kCarino = 1;

struct Satir {
    std::int64_t sirano, stokno;
    double fiyat;
    std::int64_t sec;
    std::string yerine;
    double miktar = 1;
    Indirimler ind{10, 0, 0, 0};
};

// "30+5": the rates above 0, as the server writes them.
std::string IndirimYazisi(const Indirimler& ind) {
    QStringList oranlar;
    for (const double oran : ind)
        if (oran > 0)
            oranlar << QString::number(oran);
    return oranlar.join(QLatin1Char('+')).toStdString();
}

// The server's basket of one dealer: SepetVer2 answers its lines with their amounts, and the
// selection and deletion members change it. The answers run on the tab's workers.
struct SahteSepet {
    mutable std::mutex kilit;
    std::vector<Satir> satirlar;
    std::int64_t sonSirano = 0;
    std::vector<std::pair<std::string, int>> kaydedilenListeler; // name, lines

    void Ekle(std::int64_t stokno, double fiyat, int sec, std::string yerine = {}) {
        std::lock_guard l(kilit);
        satirlar.push_back({++sonSirano, stokno, fiyat, sec, std::move(yerine)});
    }
    std::vector<std::int64_t> Secimler() const {
        std::lock_guard l(kilit);
        std::vector<std::int64_t> s;
        for (const auto& r : satirlar)
            s.push_back(r.sec);
        return s;
    }
    Deger Tablosu() const {
        using T = SutunTuru;
        auto t = test::CevapTablosu(
            {{"SEC", T::Integer},          {"SIRANO", T::Integer},       {"CARINO", T::Integer},
             {"STOKNO", T::Integer},       {"STOK_STOKNO", T::Integer},  {"BARKOD", T::WideText},
             {"OEMNO", T::WideText},       {"STOKADI", T::WideText},     {"MIKTAR", T::Double},
             {"BIRIMFIYAT", T::Double},    {"INDIRIMORANI1", T::Double}, {"INDIRIMORANI2", T::Double},
             {"INDIRIMORANI3", T::Double}, {"INDIRIMORANI4", T::Double}, {"KDV", T::Double},
             {"YERINE", T::WideText},      {"TUTAR", T::Double},         {"INDIRIMYAZI", T::WideText},
             {"INDIRIMTUTAR", T::Double},  {"NETBIRIMFIYAT", T::Double}, {"NETTUTAR", T::Double},
             {"VERGITUTARI", T::Double}});
        std::lock_guard l(kilit);
        for (const auto& r : satirlar) {
            const auto h = app::SatirTutariHesapla(r.miktar, r.fiyat, r.ind, 20);
            t.satirlar.push_back({r.sec,
                                  r.sirano,
                                  std::int64_t{kCarino},
                                  r.stokno,
                                  r.stokno,
                                  "PRV-" + std::to_string(100000 + r.stokno),
                                  std::string("OEM"),
                                  std::string("FREN BALATASI"),
                                  r.miktar,
                                  r.fiyat,
                                  r.ind[0],
                                  r.ind[1],
                                  r.ind[2],
                                  r.ind[3],
                                  20.0,
                                  r.yerine,
                                  h.tutar,
                                  IndirimYazisi(r.ind),
                                  h.indirim,
                                  h.netBirim,
                                  h.netTutar,
                                  h.vergi});
        }
        return Deger::Paket(std::move(t));
    }
    // Answers the basket's members on `sunucu`; a line deleted elsewhere refuses its change.
    void Bagla(test::SahteSunucu& sunucu) {
        sunucu.Yanitla("SepetVer2", [this](const Degerler&) { return Tablosu(); });
        sunucu.Yanitla("SepetSecimGuncelle", [this](const Degerler& g) {
            std::lock_guard l(kilit);
            for (auto& r : satirlar)
                if (r.sirano == g.at(0).tam) {
                    r.sec = g.at(1).tam;
                    return Deger{};
                }
            throw UzakHata("Sepet satırı bulunamadı.");
        });
        sunucu.Yanitla("SepetSatirSil", [this](const Degerler& g) {
            std::lock_guard l(kilit);
            std::erase_if(satirlar, [&](const Satir& r) { return r.sirano == g.at(1).tam; });
            return Deger::Integer(1);
        });
        sunucu.Yanitla("SepetHepsiniSil", [this](const Degerler&) {
            std::lock_guard l(kilit);
            satirlar.clear();
            return Deger::Integer(1);
        });
        sunucu.Yanitla("SiparisListesiKaydet", [this](const Degerler& g) {
            std::lock_guard l(kilit);
            const auto secili =
                std::count_if(satirlar.begin(), satirlar.end(), [](const Satir& r) { return r.sec == 1; });
            kaydedilenListeler.emplace_back(g.at(1).metin, int(secili));
            return Deger::Integer(41);
        });
        sunucu.Yanitla("CariVadeGunGecmismiBul", [](const Degerler&) { return Deger::String(""); });
    }
};

} // namespace

class SepetSekmesiTesti : public QObject {
    Q_OBJECT

    struct Ortam {
        test::SahteSunucu sunucu;
        app::TOturum oturum{sunucu.Parametreler()};
        SahteSepet sepet;
        QString baslik;
        sepet::TSepetSekmesi sekme{{.oturum = &oturum,
                                    .araedit = nullptr,
                                    .gosterge = nullptr,
                                    .basligiYaz = [this](const QString& b) { baslik = b; }}};

        Ortam() {
            oturum.Bilgi().CARINO = kCarino;
            sepet.Bagla(sunucu);
        }
        // Shows the tab (the basket read again) and waits until everything it started has ended.
        bool Goster() {
            sekme.Goster();
            return Bekle();
        }
        bool Bekle() {
            return QTest::qWaitFor([this] { return !sekme.Yukleniyor() && sekme.BekleyenIslem() == 0; },
                                   10000);
        }
        bool Tikla(const char* ad) {
            sekme.findChild<QPushButton*>(QLatin1String(ad))->click();
            return Bekle();
        }
        QString Deger(const char* ad) const { return sekme.findChild<QLabel*>(QLatin1String(ad))->text(); }
        TVeriSeti& Veri() { return oturum.Sepet(); }
    };

private slots:
    void cleanup() { test::ModallariKapat(); }

    // The totals are those of the selected lines; "Seçimleri Kaldır" and "Hepsini Seç" change
    // every line on the server and the totals with them.
    void toplamlar() {
        test::BetikliMesajlar mesajlar;
        Ortam o;
        o.sepet.Ekle(10, 100, 1);
        o.sepet.Ekle(11, 50, 1);
        o.sepet.Ekle(12, 4321, 0);
        QVERIFY(o.Goster());
        QCOMPARE(o.baslik, QStringLiteral("3=Sepet"));
        const char* etiketler[] = {"aratoplaml", "indiriml", "nettutarl", "vergil", "geneltoplaml"};
        QStringList toplamlar;
        for (const char* e : etiketler)
            toplamlar << o.Deger(e);
        QCOMPARE(toplamlar, (QStringList{"150,00", "15,00", "135,00", "27,00", "162,00"}));

        QVERIFY(o.Tikla("secimlerikaldir"));
        for (const char* e : etiketler)
            QCOMPARE(o.Deger(e), QStringLiteral("0,00"));
        QCOMPARE(o.sepet.Secimler(), (std::vector<std::int64_t>{0, 0, 0}));
        QVERIFY(o.Tikla("hepsinisec"));
        QCOMPARE(o.Deger("geneltoplaml"), QStringLiteral("4.828,68"));
        QCOMPARE(o.sepet.Secimler(), (std::vector<std::int64_t>{1, 1, 1}));
        QVERIFY(mesajlar.Metinler().isEmpty());
    }

    // A double click on "SEC" turns the line's selection over, on the server first.
    void secimCiftTiklama_data() {
        QTest::addColumn<int>("once");
        QTest::addColumn<int>("sonra");
        QTest::newRow("seçili satır") << 1 << 0;
        QTest::newRow("seçilmemiş satır") << 0 << 1;
        QTest::newRow("başka bir değer") << 7 << 0;
    }
    void secimCiftTiklama() {
        QFETCH(int, once);
        QFETCH(int, sonra);
        Ortam o;
        o.sepet.Ekle(10, 100, once);
        QVERIFY(o.Goster());
        o.sekme.resize(1000, 500);
        o.sekme.show();
        QVERIFY(QTest::qWaitForWindowExposed(&o.sekme));
        test::CiftTikla(o.sekme.Izgara(), 0, o.sekme.Izgara()->SutunNo("SEC"));
        QVERIFY(o.Bekle());
        QCOMPARE(o.Veri().Deger(0, o.Veri().AlanNo("SEC")).toInt(), sonra);
        QCOMPARE(o.sepet.Secimler(), std::vector<std::int64_t>{sonra});
        QCOMPARE(o.Deger("aratoplaml"), sonra ? QStringLiteral("100,00") : QStringLiteral("0,00"));
    }

    // Deleting asks first; after "Evet" the basket is read again and the caption follows it.
    void silme_data() {
        QTest::addColumn<bool>("hepsi");
        QTest::addColumn<int>("yanit");
        QTest::addColumn<int>("kalan");
        QTest::newRow("hepsini sil, Evet") << true << int(app::mbEvet) << 0;
        QTest::newRow("hepsini sil, Hayır") << true << int(app::mbHayir) << 2;
        QTest::newRow("satır sil, Evet") << false << int(app::mbEvet) << 1;
        QTest::newRow("satır sil, Hayır") << false << int(app::mbHayir) << 2;
    }
    void silme() {
        QFETCH(bool, hepsi);
        QFETCH(int, yanit);
        QFETCH(int, kalan);
        Ortam o;
        o.sepet.Ekle(10, 100, 1);
        o.sepet.Ekle(11, 50, 1);
        QVERIFY(o.Goster());
        QCOMPARE(o.baslik, QStringLiteral("2=Sepet"));
        test::BetikliMesajlar mesajlar;
        const QString soru = hepsi ? QStringLiteral("Tüm Sepeti Silmek İstiyor musunuz ")
                                   : QStringLiteral("Satırı silmek istiyor musunuz ");
        const QString bilgi = hepsi ? QStringLiteral("Sepet Silindi !") : QStringLiteral("Satır silindi !");
        mesajlar.Yanitla(soru, app::MesajTusu(yanit));
        mesajlar.Yanitla(bilgi, app::mbTamam);
        if (hepsi) {
            o.sekme.HepsiniSil();
        } else {
            o.sekme.Izgara()->OdakSatirAta(0);
            o.sekme.SatirSil();
        }
        QVERIFY(o.Bekle());
        QCOMPARE(mesajlar.Metinler(), yanit == app::mbEvet ? (QStringList{soru, bilgi}) : QStringList{soru});
        QCOMPARE(o.Veri().RecordCount(), kalan);
        QCOMPARE(o.baslik, QString::number(kalan) + QStringLiteral("=Sepet"));
        QCOMPARE(int(o.sepet.Secimler().size()), kalan);
        if (kalan == 1) // the first line went
            QCOMPARE(o.Deger("geneltoplaml"), QStringLiteral("54,00"));
    }

    void bosSepetHicbirSeySormaz() {
        test::BetikliMesajlar mesajlar; // any message fails the test
        Ortam o;
        QVERIFY(o.Goster());
        QCOMPARE(o.baslik, QStringLiteral("0=Sepet"));
        o.sekme.HepsiniSil();
        QVERIFY(mesajlar.Metinler().isEmpty());
        // The overdue question and the basket; the question is answered on its own time.
        QTRY_COMPARE(o.sunucu.Cagrilar().size(), std::size_t{2});
    }

    // The overdue warning stays through every reload of the basket and the order confirmation
    // carries it.
    void vadeUyarisiYenidenYuklemedeKalir() {
        const QString uyari = QStringLiteral("Vadesi 30 günü geçmiş 1.250,00 TL bakiyeniz var.");
        Ortam o;
        o.sunucu.Yanitla("CariVadeGunGecmismiBul", [uyari](const Degerler& g) {
            return Deger::String(g.at(0).tam == kCarino ? uyari.toStdString() : std::string());
        });
        o.sunucu.Yanitla("TeslimVer", [](const Degerler&) { return Deger::Okuyucu(Tablo{}); });
        o.sunucu.Yanitla("KargoVer", [](const Degerler&) { return Deger::Okuyucu(Tablo{}); });
        o.sepet.Ekle(10, 100, 1);
        QVERIFY(o.Goster());
        auto* etiket = o.sekme.findChild<QLabel*>(QStringLiteral("lbluyarbakiye"));
        // The question runs beside the basket's load: its answer may come after it.
        QTRY_COMPARE(etiket->text(), uyari);
        for (int kez = 0; kez < 2; ++kez) {
            o.sekme.SepetiGetir();
            QCOMPARE(etiket->text(), uyari);
            QVERIFY(o.Bekle());
            QCOMPARE(etiket->text(), uyari);
        }
        QString onaydaki;
        test::ModaldeYap([&](QWidget* onay) {
            onaydaki = onay->findChild<QLabel*>(QStringLiteral("Label3"))->text();
            static_cast<QDialog*>(onay)->reject();
        });
        o.sekme.Gonder();
        QCOMPARE(onaydaki, uyari);
    }

    // A change the server refuses (the line was deleted elsewhere) shows its reason and reads the
    // basket again.
    void secimDegisikligiSunucununDediginiGosterir() {
        Ortam o;
        o.sepet.Ekle(10, 100, 1);
        o.sepet.Ekle(11, 50, 1);
        QVERIFY(o.Goster());
        {
            std::lock_guard l(o.sepet.kilit);
            o.sepet.satirlar.erase(o.sepet.satirlar.begin());
        }
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla([](const app::MesajIstegi& m) { return m.tur == app::mtHata; }, app::mbTamam);
        QVERIFY(o.Tikla("secimlerikaldir"));
        QCOMPARE(mesajlar.Metinler(), QStringList{QStringLiteral("Sepet satırı bulunamadı.")});
        QCOMPARE(o.Veri().RecordCount(), 1); // read again: the deleted line is gone
        QCOMPARE(o.baslik, QStringLiteral("1=Sepet"));
    }

    // With the server gone nothing was changed: one round of attempts whatever the number of
    // lines, and the ticks and totals stay as the server has them.
    void sunucuYokkenHepsiniSecBirKezDener() {
        Ortam o;
        for (int stokno : {10, 11, 12})
            o.sepet.Ekle(stokno, 100, 0);
        QVERIFY(o.Goster());
        o.sunucu.Kapat();
        const auto parcalar = app::BaglantiAcmaParcalariAta({[](std::chrono::milliseconds) {}, {}});
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla([](const app::MesajIstegi&) { return true; }, app::mbTamam);
        QVERIFY(o.Tikla("hepsinisec"));
        app::BaglantiAcmaParcalariAta(parcalar);
        QCOMPARE(mesajlar.Mesajlar().size(), std::size_t(app::kBaglantiDenemeSayisi + 1));
        QCOMPARE(mesajlar.Metinler().last(), app::kBaglantiKurulamiyor);
        QCOMPARE(o.sepet.Secimler(), (std::vector<std::int64_t>{0, 0, 0}));
        QCOMPARE(o.Deger("geneltoplaml"), QStringLiteral("0,00"));
    }

    void hicSeciliSatirYoksaGonderilmez() {
        Ortam o;
        o.sepet.Ekle(10, 100, 0);
        QVERIFY(o.Goster());
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(QStringLiteral("Gönderilecek Parça Yok "), app::mbTamam);
        QVERIFY(o.Tikla("gonder"));
        QCOMPARE(mesajlar.Metinler(), QStringList{QStringLiteral("Gönderilecek Parça Yok ")});
        QCOMPARE(o.sepet.Secimler(), std::vector<std::int64_t>{0});
    }

    // A line whose item was replaced: "Yerine" shows, with the mark and the new item's code; a
    // basket without one hides the column.
    void yerineGecenSatirIsaretlenir() {
        Ortam o;
        auto* izgara = o.sekme.Izgara();
        const int sutun = izgara->SutunNo("YERINE");
        o.sepet.Ekle(1, 100, 1);
        QVERIFY(o.Goster());
        QVERIFY(!izgara->SutunGorunurMu(sutun));
        o.sepet.Ekle(10, 100, 1, "PRV-100011");
        QVERIFY(o.Goster());
        QVERIFY(izgara->SutunGorunurMu(sutun));
        const auto* model = izgara->Tablo()->model();
        QStringList ipuclari;
        for (int r = 0; r < model->rowCount(); ++r)
            if (!model->index(r, sutun).data(Qt::DecorationRole).isNull())
                ipuclari << model->index(r, sutun).data(Qt::ToolTipRole).toString();
        QCOMPARE(ipuclari, QStringList{QStringLiteral("Bu stoğun yerine PRV-100011 geldi.")});
    }

    // "Listeye Kaydet" keeps the selected lines under the name given; with none selected it asks
    // for a selection and saves nothing.
    void seciliSatirlarListeyeKaydedilir() {
        Ortam o;
        o.sepet.Ekle(10, 100, 0);
        QVERIFY(o.Goster());
        QStringList sorulan;
        auto onceki = sepet::ListeAdiSorucusuAta([&](const QString& baslik, const QString&) {
            sorulan << baslik;
            return std::optional<QString>(QStringLiteral("Sınama listesi"));
        });
        {
            test::BetikliMesajlar mesajlar;
            mesajlar.Yanitla(QStringLiteral("Listeye kaydetmek için sepette satır seçiniz."), app::mbTamam);
            QVERIFY(o.Tikla("listeyekaydet"));
            QVERIFY(sorulan.isEmpty());
        }
        o.sepet.Ekle(11, 50, 1);
        o.sepet.Ekle(12, 40, 1);
        QVERIFY(o.Goster());
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla([](const app::MesajIstegi& m) { return m.tur == app::mtBilgi; }, app::mbTamam);
        QVERIFY(o.Tikla("listeyekaydet"));
        sepet::ListeAdiSorucusuAta(std::move(onceki));
        QCOMPARE(sorulan, QStringList{QStringLiteral("Listeye Kaydet")});
        QCOMPARE(mesajlar.Metinler(), QStringList{QStringLiteral(
                                          "Seçili satırlar \"Sınama listesi\" listesine kaydedildi. Sipariş "
                                          "Listelerim'den açabilirsiniz.")});
        std::lock_guard l(o.sepet.kilit);
        QCOMPARE(o.sepet.kaydedilenListeler,
                 (std::vector<std::pair<std::string, int>>{{"Sınama listesi", 2}}));
    }

    // The item card shows what the basket will (sales staff send their own price and rates, so
    // every rate can be tried): for the discount rates of the demo's dealers (10 to 40 in fives,
    // then 0, 5 or 10, then 0 or 3) and 20 % VAT, the card opened from a list row and from the
    // basket line gives the basket's net price and line amount.
    void kartTutariSepetinkiyle_data() {
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<QList<double>>("indirimler");
        QTest::addColumn<int>("adet");
        QTest::newRow("%10") << 18.67 << QList<double>{10, 0, 0} << 7;
        QTest::newRow("%15+5") << 99.99 << QList<double>{15, 5, 0} << 3;
        QTest::newRow("%20+10+3") << 245.35 << QList<double>{20, 10, 3} << 2;
        QTest::newRow("%25+5+3") << 61.17 << QList<double>{25, 5, 3} << 9;
        QTest::newRow("%30+10") << 1.25 << QList<double>{30, 10, 0} << 11;
        QTest::newRow("%35+3") << 1234.57 << QList<double>{35, 0, 3} << 4;
        QTest::newRow("%40+5+3, tek adet") << 12.34 << QList<double>{40, 5, 3} << 1;
        QTest::newRow("yarım kuruş indirim") << 1.25 << QList<double>{10, 0, 0} << 13;
    }
    void kartTutariSepetinkiyle() {
        QFETCH(double, fiyat);
        QFETCH(QList<double>, indirimler);
        QFETCH(int, adet);
        constexpr double kdv = 20;
        constexpr int stokno = 10;
        test::BetikliMesajlar mesajlar; // any message fails the test
        Ortam o;
        // No picture: an empty stream of length 0.
        o.sunucu.Yanitla("ResimVer5", [](const Degerler&, Degerler& konumlar) {
            konumlar.at(1) = Deger::Int64(0);
            return Deger::Akis("");
        });
        o.sunucu.Yanitla("MuadilleriVer", [](const Degerler&) { return Deger::Paket(Tablo{}); });
        o.sepet.Ekle(stokno, fiyat, 1);
        o.sepet.satirlar.back().miktar = adet;
        o.sepet.satirlar.back().ind = {indirimler[0], indirimler[1], indirimler[2], 0};
        QVERIFY(o.Goster());
        auto& sepet = o.Veri();
        QCOMPARE(sepet.RecordCount(), 1);
        sepet.First();
        const auto alan = [&](const char* ad) { return sepet.FieldByName(ad).toDouble(); };
        const auto para = [](double deger) { return BicimliSayi(deger, kSayiBicimi); };
        const QString net = para(alan("NETBIRIMFIYAT"));
        const QString tutar = para(alan("NETTUTAR") + alan("VERGITUTARI"));

        // A list row carries the net and the VAT-inclusive price as the server computes them.
        TVeriSeti liste;
        liste.SutunlariKur({{"STOK_STOKNO", SutunTuru::Integer},
                            {"FIYAT", SutunTuru::Double},
                            {"NETFIYAT", SutunTuru::Double},
                            {"KDVDAHIL", SutunTuru::Double},
                            {"KDV", SutunTuru::Double}});
        liste.SatirEkle();
        liste.Edit();
        liste.AlanYaz("STOK_STOKNO", stokno);
        liste.AlanYaz("FIYAT", fiyat);
        liste.AlanYaz("NETFIYAT", alan("NETBIRIMFIYAT"));
        liste.AlanYaz("KDVDAHIL", Liraya(KdvDahil(Kurusa(alan("NETBIRIMFIYAT")), kdv)));
        liste.AlanYaz("KDV", kdv);
        liste.Post();
        const std::pair<const char*, katalog::KartBilgisi> kartlar[] = {
            {"listeden", katalog::StoktanBilgi(liste)}, {"sepetten", katalog::SepettenBilgi(sepet)}};
        for (const auto& [kaynak, bilgi] : kartlar) {
            katalog::Tstokayarinti kart(o.oturum);
            kart.Doldur(bilgi);
            kart.findChild<QSpinBox*>(QStringLiteral("adet"))->setValue(adet);
            const auto metin = [&](const char* ad) {
                return kart.findChild<QLineEdit*>(QLatin1String(ad))->text();
            };
            QVERIFY2(metin("indtutar") == net, kaynak);
            QVERIFY2(metin("geneltutar") == tutar,
                     qPrintable(QStringLiteral("%1: %2, sepette %3")
                                    .arg(QLatin1String(kaynak), metin("geneltutar"), tutar)));
            QTRY_VERIFY(!kart.ResimYukleniyor());
        }
    }
};

RVZ_TEST_ANA(SepetSekmesiTesti)
#include "sepet_sekmesi_testi.moc"
