// The notices as a user meets them, against the real server with the demo data: the start-up
// badges and banners, the opening advertisement, the announcements tab, the mail dialog and the
// password change request.
#include "acilis_isleri.h"
#include "acilisreklamu.h"
#include "ana_pencere_ortami.h"
#include "baglanti_ac.h"
#include "balonlar.h"
#include "bekleme_gostergesi.h"
#include "betikli_mesajlar.h"
#include "duyurular.h"
#include "kapali_port.h"
#include "kayanresim.h"
#include "kayanyazi.h"
#include "kullanicikayitu.h"
#include "mailformu.h"
#include "modal.h"
#include "proxim.h"
#include "stoklistesi.h"
#include "test_ana.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace rvz;
using app::TForm1;

namespace {

constexpr int kBekleme = 20000;

bool Bekle(const std::function<bool()>& kosul) {
    return QTest::qWaitFor(kosul, kBekleme);
}

// Answers every message with "Tamam": for the attempts of a refused connection.
bool Hepsi(const app::MesajIstegi&) {
    return true;
}

} // namespace

class BildirimPencereTesti : public QObject {
    Q_OBJECT
    test::AnaPencereOrtami ortam;
    std::unique_ptr<test::KapaliPort> kapali;
    app::BaglantiAcmaParcalari oncekiParcalar;

    TForm1& Form() { return ortam.Form(); }
    QString SekmeYazisi(int i) { return test::Sekmeler(Form())->tabText(i); }
    app::BaglantiParametreleri KapaliBaglanti() {
        auto p = Form().Oturum().Baglanti().Parametreler();
        p.port = kapali->Port();
        return p;
    }
    bool AramaBitti() {
        return Bekle([this] { return test::AramaKutusu(Form())->isEnabled(); });
    }
    void AnaSekmeyeDon() {
        test::Sekmeler(Form())->setCurrentIndex(TForm1::sstoklistesi);
        QVERIFY(AramaBitti());
    }
    QString Giden() {
        QString cikti;
        if (!ortam.Sunucu().Yonet({"outbox"}, &cikti))
            return ortam.Sunucu().Hata();
        return cikti;
    }

private slots:
    void initTestCase() {
        QVERIFY2(ortam.Baslat(), qPrintable(ortam.Hata()));
        kapali = std::make_unique<test::KapaliPort>();
        // The attempts on a refused port follow one another without their pauses.
        oncekiParcalar = app::BaglantiAcmaParcalariAta({[](std::chrono::milliseconds) {}, {}});
    }
    void cleanupTestCase() { app::BaglantiAcmaParcalariAta(oncekiParcalar); }
    void cleanup() { test::ModallariKapat(); }

    void acilisIsleri() {
        auto* okuyucu = ortam.Istemci().BalonGetir(ortam.Oturum());
        QVERIFY(okuyucu->Next());
        const auto beklenen = notices::BalonBasliklari(*okuyucu);
        QCOMPARE(ortam.Istemci().AcilisReklamAdet(), 3);

        QString konum, baslik;
        test::ModaldeYap([&](QWidget* p) {
            auto* reklam = qobject_cast<notices::Tacilisreklam*>(p);
            QVERIFY(reklam);
            QVERIFY(Bekle([reklam] { return !reklam->Yukleniyor(); }));
            konum = reklam->Konum()->text();
            baslik = reklam->Baslik()->text();
            QTest::keyClick(reklam, Qt::Key_Escape);
        });
        Form().AcilisIsleriniBaslat();
        QVERIFY(Bekle([&] { return !Form().AcilisIsleriSuruyor() && !konum.isEmpty(); }));

        QCOMPARE(konum, QStringLiteral("1 / 3"));
        QCOMPARE(baslik, QStringLiteral("Yaz bakım kampanyası"));
        QCOMPARE(Form().acilisadet, 3);
        // The opening advertisement closed with Cancel: no tab changed.
        QCOMPARE(test::Sekmeler(Form())->currentIndex(), int(TForm1::sstoklistesi));
        const int sekmeler[] = {TForm1::ssepet, TForm1::syeniler, TForm1::skampanyali,
                                TForm1::sTabSheetduyuru, TForm1::sTabbakiyeler};
        for (int i = 0; i < notices::kBalonSayisi; ++i)
            QCOMPARE(SekmeYazisi(sekmeler[i]), beklenen[static_cast<std::size_t>(i)]);

        // The demo's banners: an animated header, a 56-pixel strip, a 34-pixel bottom picture.
        QVERIFY(test::Parca<QLabel>(Form(), "baslikbanner")->movie());
        QVERIFY(test::Parca<QLabel>(Form(), "baslikbanner")->movie()->frameCount() > 1);
        QCOMPARE(test::Parca<QLabel>(Form(), "baslikbanner")->maximumHeight(), 100);
        QCOMPARE(test::Parca<QLabel>(Form(), "ustbanner")->maximumHeight(), 56);
        QVERIFY(test::Parca<QLabel>(Form(), "ustbanner")->movie());
        QCOMPARE(test::Parca<QWidget>(Form(), "duyurucubugu")->maximumHeight(), 34 + 40);
        QVERIFY(test::Parca<TKayanResim>(Form(), "altbanner")->isVisible() &&
                test::Parca<TKayanResim>(Form(), "altbanner")->Calisiyor());
        QVERIFY(!test::Parca<TKayanYazi>(Form(), "kayanyazi")->Bos());
        test::ResimKaydet(&Form(), QStringLiteral("bildirim_ana_pencere.png"));
    }

    void acilisIsleriSunucusuz() {
        // The loaders go out together: the refused connection is told once, after its attempts;
        // the window keeps its captions and banners, and no advertisement opens.
        QStringList basliklar;
        for (int i = 0; i < test::Sekmeler(Form())->count(); ++i)
            basliklar << SekmeYazisi(i);
        const int ustYukseklik = test::Parca<QLabel>(Form(), "ustbanner")->maximumHeight();
        auto& ayarlar = Form().Oturum().Baglanti().Parametreler();
        const auto port = ayarlar.port;
        ayarlar.port = kapali->Port();
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(Hepsi, app::mbTamam);
        Form().AcilisIsleriniBaslat();
        const bool bitti = Bekle([&] { return !Form().AcilisIsleriSuruyor(); });
        ayarlar.port = port;
        QVERIFY(bitti);
        QCOMPARE(Form().acilisadet, 0);
        QCOMPARE(mesajlar.Metinler().count(app::kBaglantiKurulamiyor), 1);
        QCOMPARE(mesajlar.Mesajlar().size(), std::size_t(app::kBaglantiDenemeSayisi + 1));
        for (int i = 0; i < test::Sekmeler(Form())->count(); ++i)
            QCOMPARE(SekmeYazisi(i), basliklar[i]);
        QCOMPARE(test::Parca<QLabel>(Form(), "ustbanner")->maximumHeight(), ustYukseklik);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void adimKurallari_data() {
        // per step: '-' ends well, 'H' with an error, 'S' with an error at once, before it returns
        QTest::addColumn<QString>("hatalar");
        QTest::addColumn<QString>("gorunen");    // the steps whose completion showed something
        QTest::addColumn<QString>("bildirilen"); // the error reported after the end
        QTest::newRow("hatasız") << "---"
                                 << "012"
                                 << "";
        QTest::newRow("ortadakinde hata") << "-H-"
                                          << "01"
                                          << "adım 1";
        QTest::newRow("ilkinde ve sonuncuda hata") << "H-H"
                                                   << "0"
                                                   << "adım 0";
        QTest::newRow("ilkinde hemen hata") << "S--"
                                            << ""
                                            << "adım 0";
    }
    // The start-up's steps go out together but keep their rules: completions in the steps' order,
    // a step's error keeps the steps after it from showing anything, the end runs once all the
    // same, and only the first error is reported, after it.
    void adimKurallari() {
        QFETCH(QString, hatalar);
        QFETCH(QString, gorunen);
        QFETCH(QString, bildirilen);
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(Hepsi, app::mbTamam);
        QObject pencere;
        QString goren;
        int sonundaMesaj = -1;
        std::vector<notices::AcilisAdimi> adimlar;
        for (int i = 0; i < hatalar.size(); ++i)
            adimlar.push_back([&goren, i, tur = hatalar[i]](QObject* sahip, notices::AdimBitti bitti) {
                if (tur == QLatin1Char('S')) {
                    bitti(std::make_exception_ptr(UzakHata("adım " + std::to_string(i))));
                    return;
                }
                QTimer::singleShot(0, sahip, [&goren, i, hata = tur == QLatin1Char('H'), bitti] {
                    goren += QString::number(i);
                    bitti(hata ? std::make_exception_ptr(UzakHata("adım " + std::to_string(i))) : nullptr);
                });
            });
        notices::AdimlariBirlikte(&pencere, std::move(adimlar),
                                  [&] { sonundaMesaj = static_cast<int>(mesajlar.Mesajlar().size()); });
        QVERIFY(Bekle([&] { return sonundaMesaj >= 0; }));
        QTest::qWait(20); // whatever would still come
        QCOMPARE(goren, gorunen);
        QCOMPARE(sonundaMesaj, 0);
        QCOMPARE(mesajlar.Metinler(), bildirilen.isEmpty() ? QStringList{} : QStringList{bildirilen});
    }

    // Keys and buttons of the advertisement window: < and > its buttons, L and R the arrow keys,
    // S the space bar, E Escape, N Enter.
    void reklamGezinme_data() {
        QTest::addColumn<QString>("tuslar");
        QTest::addColumn<QString>("konum");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<bool>("acik");
        QTest::newRow("başta önceki tuşu") << "L"
                                           << "1 / 3"
                                           << "Yaz bakım kampanyası" << true;
        QTest::newRow("başta önceki düğmesi") << "<"
                                              << "1 / 3"
                                              << "Yaz bakım kampanyası" << true;
        QTest::newRow("iki kez sonraki") << "RR"
                                         << "3 / 3"
                                         << "Amortisörde sezon fiyatı" << true;
        QTest::newRow("sonda bir daha sonraki") << "RR>"
                                                << "3 / 3"
                                                << "Amortisörde sezon fiyatı" << true;
        QTest::newRow("ileri, geri") << ">>L"
                                     << "2 / 3"
                                     << "Yeni ürünler stokta" << true;
        QTest::newRow("boşluk kapatır") << "S"
                                        << "1 / 3"
                                        << "Yaz bakım kampanyası" << false;
        QTest::newRow("Enter kapatır") << "RN"
                                       << "2 / 3"
                                       << "Yeni ürünler stokta" << false;
        QTest::newRow("Escape kapatır") << "E"
                                        << "1 / 3"
                                        << "Yaz bakım kampanyası" << false;
    }
    void reklamGezinme() {
        QFETCH(QString, tuslar);
        QFETCH(QString, konum);
        QFETCH(QString, baslik);
        QFETCH(bool, acik);
        auto reklam = notices::Tacilisreklam::Ac(&Form(), Form().Oturum());
        int sonuc = -1;
        connect(reklam.get(), &QDialog::finished, this, [&sonuc](int s) { sonuc = s; });
        reklam->show();
        QVERIFY(Bekle([&] { return !reklam->Yukleniyor(); }));
        for (const QChar t : tuslar) {
            switch (t.toLatin1()) {
            case '<':
                QTest::mouseClick(reklam->OncekiTusu(), Qt::LeftButton);
                break;
            case '>':
                QTest::mouseClick(reklam->SonrakiTusu(), Qt::LeftButton);
                break;
            case 'L':
                QTest::keyClick(reklam.get(), Qt::Key_Left);
                break;
            case 'R':
                QTest::keyClick(reklam.get(), Qt::Key_Right);
                break;
            case 'S':
                QTest::keyClick(reklam.get(), Qt::Key_Space);
                break;
            case 'E':
                QTest::keyClick(reklam.get(), Qt::Key_Escape);
                break;
            case 'N':
                QTest::keyClick(reklam.get(), Qt::Key_Return);
                break;
            }
            QVERIFY(Bekle([&] { return !reklam->Yukleniyor(); }));
        }
        QCOMPARE(reklam->Konum()->text(), konum);
        QCOMPARE(reklam->Baslik()->text(), baslik);
        QCOMPARE(reklam->isVisible(), acik);
        QCOMPARE(sonuc, acik ? -1 : int(QDialog::Rejected));
        if (tuslar == QStringLiteral("RR"))
            test::ResimKaydet(reklam.get(), QStringLiteral("bildirim_reklam.png"));
    }

    void reklamYuklenirkenTusBirYuklemeBaslatir() {
        auto reklam = notices::Tacilisreklam::Ac(&Form(), Form().Oturum());
        reklam->show();
        QVERIFY(Bekle([&] { return !reklam->Yukleniyor(); }));
        QTest::keyClick(reklam.get(), Qt::Key_Right);
        QVERIFY(reklam->Yukleniyor());
        QVERIFY(!reklam->SonrakiTusu()->isEnabled() && !reklam->OncekiTusu()->isEnabled());
        QTest::keyClick(reklam.get(), Qt::Key_Right); // while the first load runs: ignored
        QVERIFY(Bekle([&] { return !reklam->Yukleniyor(); }));
        QCOMPARE(reklam->sirasi, 2);
        QCOMPARE(reklam->Konum()->text(), QStringLiteral("2 / 3"));
        QVERIFY(reklam->SonrakiTusu()->isEnabled() && reklam->OncekiTusu()->isEnabled());
    }

    // A click on the picture: the main window goes where the advertisement leads.
    void reklamTiklama_data() {
        QTest::addColumn<int>("ileri");
        QTest::addColumn<int>("sekme");
        QTest::addColumn<QString>("arama");
        QTest::newRow("#KAMPANYA#") << 0 << int(TForm1::skampanyali) << "";
        QTest::newRow("#YENİ#") << 1 << int(TForm1::syeniler) << "";
        QTest::newRow("parça araması") << 2 << int(TForm1::sstoklistesi) << "AMORTİSÖR";
    }
    void reklamTiklama() {
        QFETCH(int, ileri);
        QFETCH(int, sekme);
        QFETCH(QString, arama);
        AnaSekmeyeDon();
        test::AramaKutusu(Form())->clear();
        test::Sekmeler(Form())->setCurrentIndex(TForm1::sonceki);
        test::ModaldeYap([&](QWidget* p) {
            auto* reklam = static_cast<notices::Tacilisreklam*>(p);
            QVERIFY(Bekle([reklam] { return !reklam->Yukleniyor(); }));
            for (int i = 0; i < ileri; ++i) {
                QTest::keyClick(reklam, Qt::Key_Right);
                QVERIFY(Bekle([reklam] { return !reklam->Yukleniyor(); }));
            }
            QCOMPARE(reklam->Resim()->cursor().shape(), Qt::PointingHandCursor);
            QTest::mouseClick(reklam->Resim(), Qt::LeftButton);
        });
        Form().acilisadet = 3;
        Form().AcilisReklamGoster();
        QVERIFY(AramaBitti());
        QCOMPARE(test::Sekmeler(Form())->currentIndex(), sekme);
        if (!arama.isEmpty()) {
            QCOMPARE(test::AramaKutusu(Form())->text(), arama);
            QVERIFY(SekmeYazisi(TForm1::sstoklistesi).endsWith(QStringLiteral("=Stok Listesi")));
        }
    }

    void duyuruSekmesi() {
        const QString baslik = SekmeYazisi(TForm1::sTabSheetduyuru);
        test::Sekmeler(Form())->setCurrentIndex(TForm1::sTabSheetduyuru);
        auto* duyurular = test::Parca<notices::TDuyurular>(Form());
        QVERIFY(duyurular->Yukleniyor());
        QVERIFY(test::Parca<app::BeklemeGostergesi>(Form(), "gifduyuru")->isVisible());
        QVERIFY(Bekle([duyurular] { return !duyurular->Yukleniyor(); }));
        QVERIFY(!test::Parca<app::BeklemeGostergesi>(Form(), "gifduyuru")->isVisible());
        auto* izgara = duyurular->Izgara();
        QVERIFY(izgara->isEnabled());
        QCOMPARE(izgara->rowCount(), 4);
        QCOMPARE(izgara->rowHeight(0), 405);
        QCOMPARE(izgara->columnWidth(notices::TDuyurular::sResim), 605);
        QVERIFY(izgara->isColumnHidden(notices::TDuyurular::sBaslik));
        QVERIFY(izgara->isColumnHidden(notices::TDuyurular::sArama));
        QCOMPARE(izgara->verticalScrollMode(), QAbstractItemView::ScrollPerPixel);
        for (int i = 0; i < 4; ++i)
            QVERIFY(!izgara->item(i, 0)->data(Qt::DecorationRole).value<QImage>().isNull());
        QCOMPARE(izgara->item(2, notices::TDuyurular::sArama)->text(), QStringLiteral("YAĞ FİLTRESİ"));
        // The badge is the start-up count's: loading the tab does not write it.
        QCOMPARE(SekmeYazisi(TForm1::sTabSheetduyuru), baslik);
        test::ResimKaydet(&Form(), QStringLiteral("bildirim_duyurular.png"));
        // Shown again: loaded again, the same rows.
        AnaSekmeyeDon();
        test::Sekmeler(Form())->setCurrentIndex(TForm1::sTabSheetduyuru);
        QVERIFY(Bekle([duyurular] { return !duyurular->Yukleniyor(); }));
        QCOMPARE(izgara->rowCount(), 4);
    }

    void duyuruCiftTiklama_data() {
        QTest::addColumn<int>("satir");
        QTest::addColumn<int>("sekme");
        QTest::addColumn<QString>("arama");
        QTest::newRow("#KAMPANYA#") << 0 << int(TForm1::skampanyali) << "";
        QTest::newRow("#YENİ#") << 1 << int(TForm1::syeniler) << "";
        QTest::newRow("parça araması") << 2 << int(TForm1::sstoklistesi) << "YAĞ FİLTRESİ";
        QTest::newRow("eylemsiz") << 3 << int(TForm1::sTabSheetduyuru) << "";
    }
    void duyuruCiftTiklama() {
        QFETCH(int, satir);
        QFETCH(int, sekme);
        QFETCH(QString, arama);
        AnaSekmeyeDon();
        test::AramaKutusu(Form())->clear();
        test::Sekmeler(Form())->setCurrentIndex(TForm1::sTabSheetduyuru);
        auto* duyurular = test::Parca<notices::TDuyurular>(Form());
        QVERIFY(Bekle([duyurular] { return !duyurular->Yukleniyor(); }));
        auto* izgara = duyurular->Izgara();
        auto* oge = izgara->item(satir, 0);
        izgara->scrollToItem(oge);
        const QPoint nokta = izgara->visualItemRect(oge).center();
        QTest::mouseClick(izgara->viewport(), Qt::LeftButton, {}, nokta);
        QTest::mouseDClick(izgara->viewport(), Qt::LeftButton, {}, nokta);
        QVERIFY(AramaBitti());
        QCOMPARE(test::Sekmeler(Form())->currentIndex(), sekme);
        QCOMPARE(test::AramaKutusu(Form())->text(), arama);
    }

    void mailDogrulama_data() {
        QTest::addColumn<QString>("konu");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("odak");
        QTest::newRow("boşluklu konu") << "   "
                                       << "Merhaba"
                                       << "Lütfen Başlık Giriniz !"
                                       << "baslik";
        QTest::newRow("önce konu bakılır") << ""
                                           << ""
                                           << "Lütfen Başlık Giriniz !"
                                           << "baslik";
        QTest::newRow("boş satırlar") << "Sipariş"
                                      << "  \n\n "
                                      << "Lütfen Konu Giriniz !"
                                      << "konu";
    }
    void mailDogrulama() {
        QFETCH(QString, konu);
        QFETCH(QString, metin);
        QFETCH(QString, mesaj);
        QFETCH(QString, odak);
        auto form = notices::Tmailform::Ac(&Form(), Form().Oturum());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->baslik->setText(konu);
        form->konu->setPlainText(metin);
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(mesaj, app::mbTamam);
        QTest::mouseClick(form->Gonder(), Qt::LeftButton);
        QCOMPARE(mesajlar.Metinler(), QStringList{mesaj});
        QCOMPARE(mesajlar.Mesajlar().front().tur, int(app::mtUyari));
        QCOMPARE(form->focusWidget()->objectName(), odak);
        QVERIFY(!form->Gonderiyor());
    }

    void mailGonderilir() {
        auto form = notices::Tmailform::Ac(&Form(), Form().Oturum());
        form->show();
        form->baslik->setText(QStringLiteral("Fatura sorusu Çığ"));
        form->konu->setPlainText(QStringLiteral("Merhaba\nfaturamız gelmedi"));
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(notices::kMailGonderildi, app::mbTamam);
        QTest::mouseClick(form->Gonder(), Qt::LeftButton);
        QVERIFY(form->Gonderiyor());
        QVERIFY(!form->Gonder()->isEnabled());
        // "Kapat" and Escape do not leave a running send.
        QTest::mouseClick(form->Kapat(), Qt::LeftButton);
        QTest::keyClick(form.get(), Qt::Key_Escape);
        QVERIFY(form->isVisible());
        QVERIFY(Bekle([&] { return !form->Gonderiyor(); }));
        QCOMPARE(mesajlar.Metinler(), QStringList{notices::kMailGonderildi});
        QCOMPARE(mesajlar.Mesajlar().front().tur, int(app::mtBilgi));
        QVERIFY(form->Gonder()->isEnabled());
        QCOMPARE(form->baslik->text(), QStringLiteral("Fatura sorusu Çığ"));
        // Told only once the server holds it.
        const QString giden = Giden();
        QVERIFY2(giden.contains(QStringLiteral("Fatura sorusu Çığ")), qPrintable(giden));
        QVERIFY2(giden.contains(QStringLiteral("Merhaba\nfaturamız gelmedi")), qPrintable(giden));
        // The dealer's login password (the demo dealer's) is not forwarded with an ordinary mail.
        QVERIFY2(!giden.contains(QStringLiteral("1000")), qPrintable(giden));
        test::ResimKaydet(form.get(), QStringLiteral("bildirim_mail.png"));
        QTest::mouseClick(form->Kapat(), Qt::LeftButton);
        QVERIFY(!form->isVisible());
    }

    void mailBaglantiYok() {
        notices::Tmailform form(&Form(), Form().Oturum().Bilgi(), KapaliBaglanti());
        form.show();
        form.baslik->setText(QStringLiteral("Konu"));
        form.konu->setPlainText(QStringLiteral("Metin"));
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(Hepsi, app::mbTamam);
        QTest::mouseClick(form.Gonder(), Qt::LeftButton);
        QVERIFY(Bekle([&] { return !form.Gonderiyor(); }));
        const auto metinler = mesajlar.Metinler();
        QCOMPARE(metinler.size(), app::kBaglantiDenemeSayisi + 2);
        QCOMPARE(metinler.at(metinler.size() - 2), app::kBaglantiKurulamiyor);
        QCOMPARE(metinler.last(), notices::kMailHatasi);
        QCOMPARE(mesajlar.Mesajlar().back().tur, int(app::mtHata));
        QVERIFY(form.Gonder()->isEnabled());
    }

    void istekFormuDolar() {
        auto* cari = ortam.Istemci().MobilCariBilgisiGetir(0, "DEMO-TIP0");
        QVERIFY(!cari->ADRES1.empty() && !cari->TEL1.empty());
        auto form = notices::Tkullanicikayit::Ac(&Form(), Form().Oturum());
        form->show();
        QVERIFY(Bekle([&] { return !form->Calisiyor(); }));
        QVERIFY(form->isEnabled());
        QCOMPARE(form->windowTitle(), QStringLiteral("Şifre Değiştirme İsteği"));
        QCOMPARE(form->lblid->text(), QStringLiteral("Bilgisayar ID: DEMO-TIP0"));
        QCOMPARE(form->kullaniciadi->text(), QString::fromStdString(Form().Oturum().Bilgi().ADI));
        QCOMPARE(form->firmaadi->text(), QString::fromStdString(Form().Oturum().Bilgi().CariAdi));
        const std::pair<QLineEdit*, std::string> dolu[] = {
            {form->adres1, cari->ADRES1},   {form->adres2, cari->ADRES2}, {form->ilce, cari->ILCE},
            {form->sehir, cari->SEHIR},     {form->telefon, cari->TEL1},  {form->fax, cari->FAX1},
            {form->vd, cari->VERGIDAIRESI}, {form->vn, cari->VERGINO}};
        for (const auto& [kutu, deger] : dolu)
            QCOMPARE(kutu->text(), QString::fromStdString(deger));
        for (auto* kutu : {form->yetkili, form->sifre, form->mail, form->kargoambar})
            QVERIFY(kutu->text().isEmpty());
        QCOMPARE(form->sifre->echoMode(), QLineEdit::Normal);
        test::ResimKaydet(form.get(), QStringLiteral("bildirim_sifre_istegi.png"));
    }

    // The box left empty, the message and whether the request goes out.
    void istekDogrulama_data() {
        QTest::addColumn<QString>("bos");
        QTest::addColumn<QString>("mesaj");
        const char* satirlar[][2] = {{"firmaadi", "Firma Adı boş olamaz !"},
                                     {"adres1", "Adres boş olamaz !"},
                                     {"ilce", "İlçe Adı boş olamaz !"},
                                     {"sehir", "Şehir Adı boş olamaz !"},
                                     {"telefon", "Telefon  boş olamaz !"},
                                     {"yetkili", "Yetkili  boş olamaz !"},
                                     {"kullaniciadi", "Kullanıcı  boş olamaz !"},
                                     {"sifre", "Şifre  boş olamaz !"},
                                     {"mail", "Mail  boş olamaz !"}};
        for (const auto& s : satirlar)
            QTest::newRow(s[0]) << s[0] << QString::fromUtf8(s[1]);
        for (const char* istege : {"adres2", "fax", "vd", "vn", "kargoambar"})
            QTest::newRow(istege) << istege << notices::kIstekGonderildi;
    }
    void istekDogrulama() {
        QFETCH(QString, bos);
        QFETCH(QString, mesaj);
        auto form = notices::Tkullanicikayit::Ac(&Form(), Form().Oturum());
        form->show();
        QVERIFY(Bekle([&] { return !form->Calisiyor(); }));
        for (auto* kutu : form->findChildren<QLineEdit*>())
            kutu->setText(kutu == form->findChild<QLineEdit*>(bos)
                              ? QStringLiteral("   ")
                              : QStringLiteral("Değer ") + kutu->objectName());
        const QString yetkili = QStringLiteral("Ayşe Çınar ") + bos;
        if (bos != QStringLiteral("yetkili"))
            form->yetkili->setText(yetkili);
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(mesaj, app::mbTamam);
        QTest::mouseClick(form->Gonder(), Qt::LeftButton);
        QVERIFY(Bekle([&] { return !form->Calisiyor(); }));
        QCOMPARE(mesajlar.Metinler(), QStringList{mesaj});
        const bool gitti = mesaj == notices::kIstekGonderildi;
        QCOMPARE(mesajlar.Mesajlar().front().tur, int(gitti ? app::mtBilgi : app::mtUyari));
        if (!gitti)
            QCOMPARE(form->focusWidget()->objectName(), bos);
        QCOMPARE(Giden().contains(yetkili), gitti);
        QVERIFY(form->isVisible());
    }

    void istekBaglantiYok() {
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(Hepsi, app::mbTamam);
        auto form = notices::Tkullanicikayit::Ac(&Form(), Form().Oturum());
        // Built on a refused port instead: the session's values are there all the same.
        notices::Tkullanicikayit kapaliForm(&Form(), Form().Oturum().Bilgi(), KapaliBaglanti());
        kapaliForm.CariBilgisiDoldur();
        QVERIFY(Bekle([&] { return !kapaliForm.Calisiyor() && !form->Calisiyor(); }));
        QCOMPARE(mesajlar.Metinler().last(), app::kBaglantiKurulamiyor);
        QCOMPARE(kapaliForm.kullaniciadi->text(), QString::fromStdString(Form().Oturum().Bilgi().ADI));
        QCOMPARE(kapaliForm.firmaadi->text(), QString::fromStdString(Form().Oturum().Bilgi().CariAdi));
        QVERIFY(kapaliForm.adres1->text().isEmpty());
        // A send that cannot connect tells only the connection's message.
        for (auto* kutu : kapaliForm.findChildren<QLineEdit*>())
            kutu->setText(QStringLiteral("x"));
        mesajlar.Temizle();
        kapaliForm.SifreIstegiGonder();
        QVERIFY(Bekle([&] { return !kapaliForm.Calisiyor(); }));
        QVERIFY(!mesajlar.Metinler().contains(notices::kIstekGonderildi));
        QCOMPARE(mesajlar.Metinler().last(), app::kBaglantiKurulamiyor);
    }
};

RVZ_TEST_ANA(BildirimPencereTesti)
#include "bildirim_pencere_testi.moc"
