// The basket tab of a manager acting for dealer 1: the lines are prepared on the server with
// chosen prices (sales staff may send their own), then the user looks at the tab.
#include "ana_pencere_ortami.h"
#include "baglanti_ac.h"
#include "betikli_mesajlar.h"
#include "izgara.h"
#include "kapali_port.h"
#include "kart_bilgisi.h"
#include "modal.h"
#include "para_kurali.h"
#include "proxim.h"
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
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <utility>

using namespace rvz;

class SepetSekmesiTesti : public QObject {
    Q_OBJECT
    test::AnaPencereOrtami ortam;

    QString Deger(const char* ad) {
        return ortam.Form().SepetSekmesi()->findChild<QLabel*>(QLatin1String(ad))->text();
    }
    // Clicks a button of the tab and waits until what it started has finished.
    void Tikla(const char* ad) {
        ortam.Form().SepetSekmesi()->findChild<QPushButton*>(QLatin1String(ad))->click();
        QVERIFY(ortam.SepetIsleriniBekle());
    }
    QString SepetBasligi() { return ortam.Form().Sekmeler()->tabText(app::TForm1::ssepet); }

    // A line of `fiyat` with a 10 % discount and 20 % VAT; the server's SIRANO of it.
    int SatirEkle(int stokno, double fiyat, int secim) {
        auto& i = ortam.Istemci();
        const int carino = ortam.Form().Oturum().Bilgi().CARINO;
        if (i.SepetEkle2(ortam.Oturum(), carino, stokno, "", "", 1, 20, fiyat, 10, 0, 0, 0, 0, 0) != 1)
            return 0;
        auto sepet = i.SepetVer2(carino);
        const int sira = sepet->SutunNo("SIRANO");
        const int sirano = static_cast<int>(std::get<std::int64_t>(sepet->satirlar.back()[sira]));
        i.SepetSecimGuncelle(sirano, secim);
        return sirano;
    }
    std::vector<int> SunucudakiSecimler() {
        auto sepet = ortam.Istemci().SepetVer2(ortam.Form().Oturum().Bilgi().CARINO);
        std::vector<int> s;
        for (const auto& r : sepet->satirlar)
            s.push_back(static_cast<int>(std::get<std::int64_t>(r[sepet->SutunNo("SEC")])));
        return s;
    }

private slots:
    void initTestCase() { QVERIFY2(ortam.Baslat(QStringLiteral("DEMO-TIP2")), qPrintable(ortam.Hata())); }
    void init() { ortam.Istemci().SepetHepsiniSil(ortam.Oturum()); }
    void cleanup() { ortam.Form().Sekmeler()->setCurrentIndex(app::TForm1::sstoklistesi); }

    void toplamlar() {
        test::BetikliMesajlar mesajlar;
        QVERIFY(SatirEkle(10, 100, 1));
        QVERIFY(SatirEkle(11, 50, 1));
        QVERIFY(SatirEkle(12, 4321, 0));
        QVERIFY(ortam.SepetiGoster());
        QCOMPARE(ortam.Form().Sekmeler()->tabText(app::TForm1::ssepet), QStringLiteral("3=Sepet"));
        const QStringList beklenen{"150,00", "15,00", "135,00", "27,00", "162,00"};
        const char* etiketler[] = {"aratoplaml", "indiriml", "nettutarl", "vergil", "geneltoplaml"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(Deger(etiketler[i]), beklenen[i]);
        test::AnaPencereOrtami::ResimKaydet(&ortam.Form(), QStringLiteral("sepet_toplamlar.png"));

        Tikla("secimlerikaldir");
        for (const char* e : etiketler)
            QCOMPARE(Deger(e), QStringLiteral("0,00"));
        QCOMPARE(SunucudakiSecimler(), (std::vector<int>{0, 0, 0}));
        Tikla("hepsinisec");
        QCOMPARE(Deger("geneltoplaml"), QStringLiteral("4.828,68"));
        QCOMPARE(SunucudakiSecimler(), (std::vector<int>{1, 1, 1}));
        QVERIFY(mesajlar.Metinler().isEmpty());
    }

    // The overdue warning stays through every reload of the basket (a line changed, deleted)
    // and the order confirmation carries it.
    void vadeUyarisiYenidenYuklemedeKalir() {
        const int carino = ortam.Form().Oturum().Bilgi().CARINO;
        const auto uyari = QString::fromStdString(ortam.Istemci().CariVadeGunGecmismiBul(carino));
        QVERIFY2(!uyari.isEmpty(), "the demo's dealer 1 is overdue");
        QVERIFY(SatirEkle(10, 100, 1));
        QVERIFY(ortam.SepetiGoster());
        auto* etiket = ortam.Form().SepetSekmesi()->findChild<QLabel*>(QStringLiteral("lbluyarbakiye"));
        QTRY_COMPARE_WITH_TIMEOUT(etiket->text(), uyari, 10000);
        for (int kez = 0; kez < 2; ++kez) {
            ortam.Form().SepetSekmesi()->SepetiGetir();
            QCOMPARE(etiket->text(), uyari);
            QVERIFY(ortam.SepetIsleriniBekle());
            QCOMPARE(etiket->text(), uyari);
        }
        QString onaydaki;
        test::ModaldeYap([&](QWidget* onay) {
            onaydaki = onay->findChild<QLabel*>(QStringLiteral("Label3"))->text();
            static_cast<QDialog*>(onay)->reject();
        });
        ortam.Form().SepetSekmesi()->Gonder();
        QCOMPARE(onaydaki, uyari);
    }

    // The item card shows what the basket will (sales staff send their own price and rates, so
    // every rate can be tried): for the demo's discount rates (10 to 40 in fives, then
    // 0, 5 or 10, then 0 or 3) and its 20 % VAT, the card opened from a list row and from the
    // basket line gives SepetVer2's net price and line amount (quantity times the net, plus the
    // VAT of that amount, each discount rounded on its own).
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
        auto& i = ortam.Istemci();
        const int carino = ortam.Form().Oturum().Bilgi().CARINO;
        i.SepetHepsiniSil(ortam.Oturum());
        QCOMPARE(i.SepetEkle2(ortam.Oturum(), carino, stokno, "", "", adet, kdv, fiyat, indirimler[0], 0, 0,
                              indirimler[1], indirimler[2], 0),
                 1);
        TVeriSeti sepet;
        sepet.PaketAta(i.SepetVer2(carino));
        QCOMPARE(sepet.RecordCount(), 1);
        sepet.First();
        const auto alan = [&](const char* ad) { return sepet.FieldByName(ad).toDouble(); };
        const auto para = [](double deger) { return BicimliSayi(deger, kSayiBicimi); };
        const QString net = para(alan("NETBIRIMFIYAT"));
        const QString tutar = para(alan("NETTUTAR") + alan("VERGITUTARI"));

        // The shared rule itself, field by field.
        const auto t =
            app::SatirTutariHesapla(adet, fiyat, {indirimler[0], indirimler[1], indirimler[2], 0}, kdv);
        QCOMPARE(t.netBirim, alan("NETBIRIMFIYAT"));
        QCOMPARE(t.tutar, alan("TUTAR"));
        QCOMPARE(t.indirim, alan("INDIRIMTUTAR"));
        QCOMPARE(t.netTutar, alan("NETTUTAR"));
        QCOMPARE(t.vergi, alan("VERGITUTARI"));

        // A list row carries the net and the VAT-inclusive price as the server computed them.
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
            katalog::Tstokayarinti kart(ortam.Form().Oturum());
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
        i.SepetHepsiniSil(ortam.Oturum());
    }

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
        QVERIFY(SatirEkle(10, 100, once == 0 ? 0 : 1));
        QVERIFY(ortam.SepetiGoster());
        auto& sepet = ortam.Form().Oturum().Sepet();
        sepet.First();
        sepet.Edit();
        sepet.AlanYaz("SEC", once);
        sepet.Post();
        auto* izgara = ortam.Form().SepetSekmesi()->Izgara();
        test::AnaPencereOrtami::CiftTikla(izgara, 0, izgara->SutunNo("SEC"));
        QVERIFY(ortam.SepetIsleriniBekle());
        QCOMPARE(sepet.Deger(0, sepet.AlanNo("SEC")).toInt(), sonra);
        QCOMPARE(SunucudakiSecimler(), std::vector<int>{sonra});
        QCOMPARE(Deger("aratoplaml"), sonra ? QStringLiteral("100,00") : QStringLiteral("0,00"));
    }

    void bosSepetHicbirSeySormaz() {
        test::BetikliMesajlar mesajlar; // any message fails the test
        QVERIFY(ortam.SepetiGoster());
        QCOMPARE(ortam.Form().Sekmeler()->tabText(app::TForm1::ssepet), QStringLiteral("0=Sepet"));
        ortam.Form().SepetSekmesi()->HepsiniSil();
        QVERIFY(mesajlar.Metinler().isEmpty());
    }

    void hepsiniSil_data() {
        QTest::addColumn<int>("yanit");
        QTest::addColumn<int>("kalan");
        QTest::newRow("Evet") << int(app::mbEvet) << 0;
        QTest::newRow("Hayır") << int(app::mbHayir) << 2;
    }
    void hepsiniSil() {
        QFETCH(int, yanit);
        QFETCH(int, kalan);
        QVERIFY(SatirEkle(10, 100, 1));
        QVERIFY(SatirEkle(11, 50, 1));
        QVERIFY(ortam.SepetiGoster());
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(QStringLiteral("Tüm Sepeti Silmek İstiyor musunuz "), app::MesajTusu(yanit));
        mesajlar.Yanitla(QStringLiteral("Sepet Silindi !"), app::mbTamam);
        ortam.Form().SepetSekmesi()->HepsiniSil();
        QVERIFY(ortam.SepetIsleriniBekle());
        QCOMPARE(ortam.Form().Oturum().Sepet().RecordCount(), kalan);
        QCOMPARE(SepetBasligi(), QString::number(kalan) + QStringLiteral("=Sepet"));
        QCOMPARE(static_cast<int>(SunucudakiSecimler().size()), kalan);
        QCOMPARE(Deger("geneltoplaml"), kalan ? QStringLiteral("162,00") : QStringLiteral("0,00"));
    }

    void satirSilmeBasligiYazar() {
        QVERIFY(SatirEkle(10, 100, 1));
        QVERIFY(SatirEkle(11, 50, 1));
        QVERIFY(ortam.SepetiGoster());
        QCOMPARE(SepetBasligi(), QStringLiteral("2=Sepet"));
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(QStringLiteral("Satırı silmek istiyor musunuz "), app::mbEvet);
        mesajlar.Yanitla(QStringLiteral("Satır silindi !"), app::mbTamam);
        auto* izgara = ortam.Form().SepetSekmesi()->Izgara();
        izgara->OdakSatirAta(0);
        ortam.Form().SepetSekmesi()->SatirSil();
        QVERIFY(ortam.SepetIsleriniBekle());
        QCOMPARE(SepetBasligi(), QStringLiteral("1=Sepet"));
        QCOMPARE(ortam.Form().Oturum().Sepet().RecordCount(), 1);
        QCOMPARE(mesajlar.Metinler().size(), 2);
    }

    // A change the server refuses (the line was deleted elsewhere) shows its reason and reads the
    // basket again; with the server gone nothing was changed, so one round of attempts is all.
    void secimDegisikligiSunucununDediginiGosterir() {
        const int sirano = SatirEkle(10, 100, 1);
        QVERIFY(SatirEkle(11, 50, 1));
        QVERIFY(ortam.SepetiGoster());
        ortam.Istemci().SepetSatirSil(ortam.Oturum(), sirano, "başka yerden");
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla([](const app::MesajIstegi& m) { return m.tur == app::mtHata; }, app::mbTamam);
        Tikla("secimlerikaldir");
        QCOMPARE(mesajlar.Mesajlar().size(), std::size_t(1));
        QCOMPARE(ortam.Form().Oturum().Sepet().RecordCount(), 1); // read again: the deleted line is gone
        QCOMPARE(SepetBasligi(), QStringLiteral("1=Sepet"));
    }

    void sunucuYokkenHepsiniSecBirKezDener() {
        QVERIFY(SatirEkle(10, 100, 0));
        QVERIFY(SatirEkle(11, 50, 0));
        QVERIFY(SatirEkle(12, 20, 0));
        QVERIFY(ortam.SepetiGoster());
        test::KapaliPort kapali;
        auto& ayarlar = ortam.Form().Oturum().Baglanti().Parametreler();
        const auto port = std::exchange(ayarlar.port, kapali.Port());
        const auto parcalar = app::BaglantiAcmaParcalariAta({[](std::chrono::milliseconds) {}, {}});
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla([](const app::MesajIstegi&) { return true; }, app::mbTamam);
        Tikla("hepsinisec");
        ayarlar.port = port;
        app::BaglantiAcmaParcalariAta(parcalar);
        // The attempts of one opening and its final message, whatever the number of lines.
        QCOMPARE(mesajlar.Mesajlar().size(), std::size_t(app::kBaglantiDenemeSayisi + 1));
        QCOMPARE(mesajlar.Metinler().last(), app::kBaglantiKurulamiyor);
        QCOMPARE(SunucudakiSecimler(), (std::vector<int>{0, 0, 0}));
        QCOMPARE(Deger("geneltoplaml"), QStringLiteral("0,00"));
    }

    void hicSeciliSatirYoksaGonderilmez() {
        QVERIFY(SatirEkle(10, 100, 0));
        QVERIFY(ortam.SepetiGoster());
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(QStringLiteral("Gönderilecek Parça Yok "), app::mbTamam);
        Tikla("gonder");
        QCOMPARE(mesajlar.Metinler(), QStringList{QStringLiteral("Gönderilecek Parça Yok ")});
        QCOMPARE(SunucudakiSecimler(), std::vector<int>{0});
    }

    // A line whose item was replaced: "Yerine" shows, with the mark and the new item's code; a
    // basket without one hides the column.
    void yerineGecenSatirIsaretlenir() {
        auto* izgara = ortam.Form().SepetSekmesi()->Izgara();
        const int sutun = izgara->SutunNo("YERINE");
        QVERIFY(SatirEkle(1, 100, 1));
        QVERIFY(ortam.SepetiGoster());
        QVERIFY(!izgara->SutunGorunurMu(sutun));
        QVERIFY(SatirEkle(10, 100, 1)); // PRV-100010, replaced by PRV-100011
        QVERIFY(ortam.SepetiGoster());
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
        QVERIFY(SatirEkle(10, 100, 0));
        QVERIFY(ortam.SepetiGoster());
        QStringList sorulan;
        auto onceki = sepet::ListeAdiSorucusuAta([&](const QString& baslik, const QString&) {
            sorulan << baslik;
            return std::optional<QString>(QStringLiteral("Sınama listesi"));
        });
        {
            test::BetikliMesajlar mesajlar;
            mesajlar.Yanitla(QStringLiteral("Listeye kaydetmek için sepette satır seçiniz."), app::mbTamam);
            Tikla("listeyekaydet");
            QVERIFY(sorulan.isEmpty());
        }
        QVERIFY(SatirEkle(11, 50, 1));
        QVERIFY(SatirEkle(12, 40, 1));
        QVERIFY(ortam.SepetiGoster());
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla([](const app::MesajIstegi& m) { return m.tur == app::mtBilgi; }, app::mbTamam);
        Tikla("listeyekaydet");
        sepet::ListeAdiSorucusuAta(std::move(onceki));
        QCOMPARE(sorulan, QStringList{QStringLiteral("Listeye Kaydet")});
        QCOMPARE(mesajlar.Metinler(), QStringList{QStringLiteral(
                                          "Seçili satırlar \"Sınama listesi\" listesine kaydedildi. Sipariş "
                                          "Listelerim'den açabilirsiniz.")});
        auto listeler = ortam.Istemci().SiparisListeleriVer(ortam.Oturum());
        int listeno = 0;
        for (const auto& r : listeler->satirlar)
            if (listeler->Metni(r, "ADI") == "Sınama listesi") {
                QCOMPARE(listeler->Sayisi(r, "SATIRSAYISI"), 2.0);
                listeno = static_cast<int>(listeler->Sayisi(r, "LISTENO"));
            }
        QVERIFY(listeno > 0);
        ortam.Istemci().SiparisListesiSil(ortam.Oturum(), listeno);
    }
};

RVZ_TEST_ANA(SepetSekmesiTesti)
#include "sepet_sekmesi_testi.moc"
