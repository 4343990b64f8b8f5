// The history tabs and windows as the demo dealer uses them, against the real server.
#include "adres_acici.h"
#include "ana_pencere_ortami.h"
#include "ayrinti_faturau.h"
#include "ayrinti_siparisu.h"
#include "ayrinti_tahsilatu.h"
#include "baglanti_ac.h"
#include "betikli_mesajlar.h"
#include "cari_ekstre.h"
#include "gecmis_hesaplari.h"
#include "izgara.h"
#include "kesik_hucreler.h"
#include "modal.h"
#include "onceki_siparisler.h"
#include "para_kurali.h"
#include "proxim.h"
#include "sanal_pos.h"
#include "sepet_sekmesi.h"
#include "stoklistesi.h"
#include "test_ana.h"
#include "tumsiparisleru.h"
#include "veriseti.h"

#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

using namespace rvz;

namespace {

QString Etiket(QWidget* w, const char* ad) {
    return w->findChild<QLabel*>(QLatin1String(ad))->text();
}

void Kapat(QWidget* w) {
    static_cast<QDialog*>(w)->accept();
}

} // namespace

class GecmisPencereTesti : public QObject {
    Q_OBJECT
    QTemporaryDir ev;
    test::AnaPencereOrtami ortam;
    QList<QUrl> acilanlar;

    app::TForm1& Form() { return ortam.Form(); }

    bool SekmeyiGoster(app::TForm1::Sekme s, std::function<bool()> yukleniyor) {
        if (Form().Sekmeler()->currentIndex() == s)
            Form().Sekmeler()->setCurrentIndex(app::TForm1::sstoklistesi);
        Form().Sekmeler()->setCurrentIndex(s);
        return QTest::qWaitFor([&] { return !yukleniyor(); }, 10000);
    }
    bool EkstreyiGoster() {
        auto* e = Form().CariEkstre();
        return SekmeyiGoster(app::TForm1::sccariekstre, [e] { return e->Yukleniyor(); });
    }
    // Double-clicks the statement's first row that `uyar` accepts; false when there is none.
    bool EkstredeCiftTikla(std::function<bool(const TVeriSeti&, int)> uyar) {
        const auto& e = Form().CariEkstre()->Ekstre();
        for (int satir = 0; satir < e.RecordCount(); ++satir)
            if (uyar(e, satir)) {
                auto* izgara = Form().CariEkstre()->Izgara();
                test::AnaPencereOrtami::CiftTikla(izgara, satir, izgara->SutunNo("TURADI"));
                return true;
            }
        return false;
    }

private slots:
    void initTestCase() {
        // Receipts go to the documents folder of a home of the test's own.
        qputenv("HOME", ev.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (ev.path() + QStringLiteral("/.config")).toUtf8());
        qputenv("RUVIZEZEVUV_WEB_ADRESI", "https://odeme.example.com.tr");
        QVERIFY2(ortam.Baslat(), qPrintable(ortam.Hata()));
        app::AdresAciciAta([this](const QUrl& adres) {
            acilanlar << adres;
            return true;
        });
    }
    void init() { acilanlar.clear(); }
    void cleanup() {
        test::ModallariKapat();
        Form().Sekmeler()->setCurrentIndex(app::TForm1::sstoklistesi);
    }

    // The one check that proves the two windows agree: the order's detail shows the totals the
    // basket showed when it was sent.
    void siparisAyrintisiSepetToplamlariniGosterir() {
        test::BetikliMesajlar mesajlar;
        QVERIFY(ortam.SepetiGoster());
        Form().SepetSekmesi()->SecimleriAyarla(1);
        QVERIFY(ortam.SepetIsleriniBekle());
        QVERIFY(Form().Oturum().Sepet().RecordCount() > 0);
        auto* sepet = Form().SepetSekmesi();
        const QStringList sepetToplamlari = {Etiket(sepet, "aratoplaml"), Etiket(sepet, "indiriml"),
                                             Etiket(sepet, "nettutarl"), Etiket(sepet, "vergil"),
                                             Etiket(sepet, "geneltoplaml")};
        QVERIFY(ortam.Istemci().SiparisKaydet(ortam.Oturum(), Form().Oturum().Bilgi().CARINO, 1, 1,
                                              "Test siparişi", 0, 1));

        auto* oncekiler = Form().OncekiSiparisler();
        QVERIFY(SekmeyiGoster(app::TForm1::sonceki, [oncekiler] { return oncekiler->Yukleniyor(); }));
        QVERIFY(oncekiler->Oncekiler().RecordCount() > 0);
        QStringList ayrintiToplamlari;
        QString veren;
        connect(oncekiler, &gecmis::TOncekiSiparisler::AyrintiAcildi, this, [&](QWidget* p) {
            ayrintiToplamlari = {Etiket(p, "toplaml"), Etiket(p, "indiriml"), Etiket(p, "aratoplaml"),
                                 Etiket(p, "vergil"), Etiket(p, "geneltoplaml")};
            veren = Etiket(p, "veren");
        });
        test::ModaldeYap(Kapat);
        // The newest order comes first.
        auto* izgara = oncekiler->Izgara();
        test::AnaPencereOrtami::CiftTikla(izgara, 0, izgara->SutunNo("IDNO"));
        QTRY_VERIFY_WITH_TIMEOUT(!ayrintiToplamlari.isEmpty() && !QApplication::activeModalWidget(), 10000);
        disconnect(oncekiler, &gecmis::TOncekiSiparisler::AyrintiAcildi, this, nullptr);
        QCOMPARE(ayrintiToplamlari, sepetToplamlari);
        QVERIFY(!veren.isEmpty());
        QCOMPARE(izgara->Baslik()->sectionSize(izgara->SutunNo("VERENINNOTU")), 200);
        QCOMPARE(izgara->Baslik()->sectionSize(izgara->SutunNo("ALANNOTU")), 200);
        QVERIFY(mesajlar.Metinler().isEmpty());
    }

    // The balance of every row, summed in kuruş from the top; a document row opens its window.
    void ekstreBakiyesiVeBelgeler() {
        test::BetikliMesajlar mesajlar;
        QVERIFY(EkstreyiGoster());
        const auto& e = Form().CariEkstre()->Ekstre();
        QVERIFY(e.RecordCount() > 3);
        Kurus bakiye = 0;
        for (int satir = 0; satir < e.RecordCount(); ++satir) {
            bakiye += Kurusa(e.SayiDegeri(satir, e.AlanNo("BORC"))) -
                      Kurusa(e.SayiDegeri(satir, e.AlanNo("ALACAK")));
            QCOMPARE(Kurusa(e.SayiDegeri(satir, e.AlanNo("BAKIYE"))), bakiye);
            QCOMPARE(e.Deger(satir, e.AlanNo("D")).toString(), bakiye > 0   ? QStringLiteral("B")
                                                               : bakiye < 0 ? QStringLiteral("A")
                                                                            : QStringLiteral(" "));
        }

        // An invoice: its grand total is the statement's debit.
        QString genelToplam, borc, evrakNo;
        test::ModaldeYap([&](QWidget* p) {
            genelToplam = Etiket(p, "geneltoplaml");
            evrakNo = Etiket(p, "evrakno");
            Kapat(p);
        });
        QVERIFY(EkstredeCiftTikla([&](const TVeriSeti& v, int satir) {
            if (gecmis::EvrakTuru(v.Deger(satir, v.AlanNo("TURADI")).toString()) != gecmis::Evrak::fatura)
                return false;
            borc = v.GosterimMetni(satir, v.AlanNo("BORC"));
            return true;
        }));
        QTRY_VERIFY_WITH_TIMEOUT(!genelToplam.isEmpty() && !QApplication::activeModalWidget(), 10000);
        QCOMPARE(genelToplam, borc);
        QVERIFY(evrakNo.startsWith(QStringLiteral("PRV")));
        QVERIFY(mesajlar.Metinler().isEmpty());
    }

    // A load the server refuses is told as a lost connection, once; the statement shown stays.
    void reddedilenEkstreOncekiniKorur() {
        QVERIFY(EkstreyiGoster());
        const int satirlar = Form().CariEkstre()->Ekstre().RecordCount();
        QVERIFY(satirlar > 0);
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(app::kBaglantiKurulamiyor, app::mbTamam);
        auto& bilgi = Form().Oturum().Bilgi();
        const int carino = bilgi.CARINO;
        bilgi.CARINO = carino + 1; // a dealer this user may not see
        QVERIFY(EkstreyiGoster());
        bilgi.CARINO = carino;
        QCOMPARE(mesajlar.Metinler(), QStringList{app::kBaglantiKurulamiyor});
        QCOMPARE(Form().CariEkstre()->Ekstre().RecordCount(), satirlar);
        QVERIFY(Form().CariEkstre()->Izgara()->isEnabled());
    }

    // "PDF Al" only for a virtual-POS collection; its receipt is saved whole and opened.
    void tahsilatVeMakbuz() {
        test::BetikliMesajlar mesajlar;
        QVERIFY(EkstreyiGoster());
        for (const bool sanalPos : {false, true}) {
            bool gorunur = !sanalPos, acildi = false;
            QString dosya;
            test::ModaldeYap([&](QWidget* p) {
                acildi = true;
                auto* pdf = p->findChild<QPushButton*>(QStringLiteral("belgeyaz"));
                gorunur = pdf->isVisible();
                if (gorunur) {
                    pdf->click();
                    QTRY_VERIFY_WITH_TIMEOUT(!static_cast<gecmis::Tayrinti_tahsilat*>(p)->PdfAliniyor(),
                                             10000);
                }
                Kapat(p);
            });
            QVERIFY(EkstredeCiftTikla([&](const TVeriSeti& v, int satir) {
                if (v.Deger(satir, v.AlanNo("TURADI")).toString() != QStringLiteral("Tahsilat"))
                    return false;
                const int sirano =
                    ortam.Istemci().SanalposSiranoVer(v.Deger(satir, v.AlanNo("IDNO")).toInt());
                if ((sirano > 0) != sanalPos)
                    return false;
                dosya = gecmis::MakbuzDosyasiAl(sirano);
                return true;
            }));
            QTRY_VERIFY_WITH_TIMEOUT(acildi && !QApplication::activeModalWidget(), 10000);
            QCOMPARE(gorunur, sanalPos);
            if (!sanalPos)
                continue;
            QCOMPARE(acilanlar, QList<QUrl>{QUrl::fromLocalFile(dosya)});
            QFile f(dosya);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(f.readAll().startsWith("%PDF"));
        }
        QVERIFY(mesajlar.Metinler().isEmpty());
    }

    // A receipt the server does not give: the stale file of that number is gone, nothing opens,
    // and the user is told once.
    void alinamayanMakbuzDosyaBirakmaz() {
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla([](const app::MesajIstegi&) { return true; }, app::mbTamam);
        const int sirano = 987654;
        const QString dosya = gecmis::MakbuzDosyasiAl(sirano);
        {
            QFile eski(dosya);
            QVERIFY(eski.open(QIODevice::WriteOnly));
            eski.write("eski makbuz");
        }
        gecmis::Tayrinti_tahsilat pencere(Form().Oturum());
        pencere.Doldur(nullptr, sirano);
        QVERIFY(!pencere.Belgeyaz()->isHidden());
        pencere.PdfAl();
        QTRY_VERIFY_WITH_TIMEOUT(!pencere.PdfAliniyor(), 10000);
        QVERIFY(!QFile::exists(dosya));
        QVERIFY(acilanlar.isEmpty());
        QCOMPARE(mesajlar.Metinler().size(), 1);
    }

    void tumSiparisler_data() {
        QTest::addColumn<bool>("birStok");
        QTest::newRow("tüm stoklar") << false;
        QTest::newRow("bir stok") << true;
    }
    void tumSiparisler() {
        QFETCH(bool, birStok);
        test::BetikliMesajlar mesajlar;
        const int carino = Form().Oturum().Bilgi().CARINO;
        int stokno = 0;
        if (birStok) {
            auto* hepsi = ortam.Istemci().TumSiparislerVer(carino, 0);
            QVERIFY(hepsi && hepsi->Next());
            stokno = hepsi->GetInt32(hepsi->ColumnIndex("STOK_STOKNO"));
        }
        auto* beklenen = ortam.Istemci().TumSiparislerVer(carino, stokno);
        int satirSayisi = 0;
        while (beklenen->Next())
            ++satirSayisi;
        int gorulen = -1, gorulenStok = -1;
        QString baslik;
        test::ModaldeYap(Kapat);
        gecmis::SiparisHareketleriAc(&Form(), Form().Oturum(), Form().Kurallar(), stokno,
                                     [&](gecmis::Ttumsiparisler& p) {
                                         gorulen = p.Izgara()->VeriSeti()->RecordCount();
                                         gorulenStok = p.Stokno();
                                         baslik = p.windowTitle();
                                     });
        QTRY_VERIFY_WITH_TIMEOUT(gorulen >= 0 && !QApplication::activeModalWidget(), 10000);
        QCOMPARE(baslik, QStringLiteral("Sipariş Hareketleri"));
        QCOMPARE(gorulenStok, stokno);
        QCOMPARE(gorulen, satirSayisi);
        QVERIFY(satirSayisi > 0);
        QVERIFY(mesajlar.Metinler().isEmpty());
    }

    // "Siparişleri Göster" of the stock list: the focused row's item, nothing without a row.
    void stokListesindenSiparisler() {
        test::BetikliMesajlar mesajlar;
        QVERIFY(ortam.Ara(QStringLiteral("filtre")));
        auto* liste = Form().StokListesi();
        QSignalSpy istekler(liste, &katalog::TStokListesi::SiparislerIstendi);
        liste->Izgara()->OdakSatirAta(-1);
        liste->SiparisleriGoster();
        QCOMPARE(istekler.size(), 0);

        const auto& stok = Form().Oturum().Stok();
        QVERIFY(stok.RecordCount() > 0);
        const int stokno = stok.Deger(0, stok.AlanNo("STOK_STOKNO")).toInt();
        QString baslik;
        test::ModaldeYap([&](QWidget* p) {
            baslik = p->windowTitle() + QLatin1Char('/') +
                     QString::number(static_cast<gecmis::Ttumsiparisler*>(p)->Stokno());
            Kapat(p);
        });
        liste->Izgara()->OdakSatirAta(0);
        liste->SiparisleriGoster();
        QTRY_VERIFY_WITH_TIMEOUT(!baslik.isEmpty() && !QApplication::activeModalWidget(), 10000);
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(baslik, QStringLiteral("Sipariş Hareketleri/") + QString::number(stokno));
        QVERIFY(mesajlar.Metinler().isEmpty());
    }

    // At 1024 × 768 the statement and an order's detail show every amount, quantity and date
    // whole, and every footer sum: the grid scrolls sideways instead of cutting them.
    void tutarlarVeTarihlerKesilmez() {
        test::BetikliMesajlar mesajlar;
        const QSize eski = Form().size();
        const auto geri = qScopeGuard([&] { Form().resize(eski); });
        Form().resize(1024, 768);
        QVERIFY(EkstreyiGoster());
        QVERIFY(Form().CariEkstre()->Ekstre().RecordCount() > 0);
        test::AnaPencereOrtami::ResimKaydet(&Form(), QStringLiteral("ekstre_1024.png"));
        QCOMPARE(test::KesikHucreler(*Form().CariEkstre()->Izgara()), QStringList{});

        auto* oncekiler = Form().OncekiSiparisler();
        QVERIFY(SekmeyiGoster(app::TForm1::sonceki, [oncekiler] { return oncekiler->Yukleniyor(); }));
        QCOMPARE(test::KesikHucreler(*oncekiler->Izgara()), QStringList{});
        QStringList ayrintida{QStringLiteral("açılmadı")};
        // As the window sizes itself on a 1024 × 768 screen.
        const auto baglanti = connect(oncekiler, &gecmis::TOncekiSiparisler::AyrintiAcildi, this,
                                      [](QWidget* p) { p->resize(1024 - 100, 768 - 150); });
        const auto ayir = qScopeGuard([&] { disconnect(baglanti); });
        test::ModaldeYap([&](QWidget* p) {
            test::AnaPencereOrtami::ResimKaydet(p, QStringLiteral("siparis_ayrintisi_1024.png"));
            auto* izgara = p->findChild<TIzgara*>();
            ayrintida = izgara ? test::KesikHucreler(*izgara) : QStringList{QStringLiteral("ızgara yok")};
            Kapat(p);
        });
        test::AnaPencereOrtami::CiftTikla(oncekiler->Izgara(), 0, oncekiler->Izgara()->SutunNo("IDNO"));
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && ayrintida != QStringList{"açılmadı"},
                                 10000);
        QCOMPARE(ayrintida, QStringList{});
        QVERIFY(mesajlar.Metinler().isEmpty());
    }

    // The payment page opens with the balance and the firm name whole.
    void sanalPosAdresi() {
        test::BetikliMesajlar mesajlar;
        const auto eskiAd = Form().Oturum().Bilgi().CariAdi;
        Form().Oturum().Bilgi().CariAdi = "A&B OTO #1";
        auto* pos = Form().SanalPos();
        QVERIFY(SekmeyiGoster(app::TForm1::ss, [pos] { return pos->Yukleniyor(); }));
        Form().Oturum().Bilgi().CariAdi = eskiAd;
        QCOMPARE(acilanlar.size(), 1);
        const QUrl adres = acilanlar[0];
        QCOMPARE(adres.toString(QUrl::RemoveQuery),
                 QStringLiteral("https://odeme.example.com.tr/mervilkart.html"));
        const QUrlQuery sorgu(adres);
        QCOMPARE(sorgu.queryItemValue(QStringLiteral("firmasi"), QUrl::FullyDecoded),
                 QStringLiteral("A&B OTO #1"));
        QCOMPARE(sorgu.queryItemValue(QStringLiteral("carino")),
                 QString::number(Form().Oturum().Bilgi().CARINO));
        const auto bakiye =
            QString::fromStdString(ortam.Istemci().CariDurumVer(Form().Oturum().Bilgi().CARINO));
        QCOMPARE(sorgu.queryItemValue(QStringLiteral("bakiye")), bakiye);
        QCOMPARE(pos->findChild<QLabel*>(QStringLiteral("sanalposbilgi"))->text(),
                 QStringLiteral("Ödeme sayfası tarayıcınızda açıldı.\nÖdenecek bakiye: ") +
                     gecmis::BakiyeYazisi(bakiye));
        QCOMPARE(Form().Sekmeler()->currentIndex(), int(app::TForm1::ss));
        QVERIFY(mesajlar.Metinler().isEmpty());
    }

    // No browser could be started: the warning, and the tab stays.
    void tarayiciYoksaUyarir() {
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(gecmis::kGuvenliDegil, app::mbTamam);
        app::AdresAciciAta([](const QUrl&) { return false; });
        auto* pos = Form().SanalPos();
        QVERIFY(SekmeyiGoster(app::TForm1::ss, [pos] { return pos->Yukleniyor(); }));
        app::AdresAciciAta([this](const QUrl& adres) {
            acilanlar << adres;
            return true;
        });
        QCOMPARE(mesajlar.Metinler(), QStringList{gecmis::kGuvenliDegil});
        QCOMPARE(Form().Sekmeler()->currentIndex(), int(app::TForm1::ss));
    }
};

RVZ_TEST_ANA(GecmisPencereTesti)
#include "gecmis_pencere_testi.moc"
