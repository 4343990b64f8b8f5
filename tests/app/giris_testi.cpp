// The login dialog end to end: against the real server with its demo data for the usual way
// in, and against a server whose login lookup answers what a case needs for the other exits.
#include "adres_acici.h"
#include "ayar_dosyasi.h"
#include "baglanti_ac.h"
#include "betikli_mesajlar.h"
#include "dosyaindiru.h"
#include "formistekyeniu.h"
#include "girisformu.h"
#include "gunluk.h"
#include "hatirlanan_sifre.h"
#include "kapali_port.h"
#include "makine_kimligi.h"
#include "modal.h"
#include "sunucu.h"
#include "sunucu_sureci.h"
#include "surec.h"
#include "surum.h"
#include "test_ana.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTcpServer>

#include <optional>

using namespace rvz;
using namespace rvz::app;
using rvz::test::BetikliMesajlar;

namespace {

const QString kHatali = QStringLiteral("Kullanıcı Adı ve Şifre Hatalı Lütfen Tekrar Deneyiniz !");
const QString kKurulamadi = QStringLiteral("Bağlantı Kurulamadı !");

// A server whose login lookup answers a record the test sets (or nothing at all), and whose login
// checks the typed name and password against it, or refuses with the text the test sets.
class SahteGirisSunucusu {
public:
    SahteGirisSunucusu() {
        sunucu::GunlukSessiz(true);
        dagitici_.Kaydet("BuyukGetir", [this](const sunucu::CagriBaglami&, sunucu::Konumlar& k) {
            if (kayit)
                k.Sonuc(Deger::Kayit(KayitJsonMetni(*kayit)));
        });
        dagitici_.Kaydet("GirisYap", [this](const sunucu::CagriBaglami&, sunucu::Konumlar& k) {
            ++girisler;
            if (!ret.empty())
                throw sunucu::IsHatasi(ret);
            if (!kayit || k.Metin(1) != kayit->ADI || k.Metin(2) != sifre || kayit->AKTIF != 1)
                throw sunucu::IsHatasi(kHatali.toStdString());
            k.Ata(3, Deger::String("OTURUM-ANAHTARI"));
            k.Sonuc(Deger::Kayit(KayitJsonMetni(*kayit)));
        });
        sunucu::SunucuAyarlari a;
        a.dinle = "127.0.0.1";
        a.port = 0;
        a.isParcacigi = 2;
        sunucu_ = std::make_unique<sunucu::Sunucu>(a, dagitici_);
        sunucu_->Baslat();
    }
    BaglantiParametreleri Parametreler() const {
        BaglantiParametreleri p;
        p.host = "127.0.0.1";
        p.port = sunucu_->Port();
        p.makineId = BilgisayarIdAl().toStdString();
        p.tls.acik = false;
        return p;
    }
    std::optional<TSonucBilgisi> kayit;
    std::string sifre = "1000"; // the password the login takes
    std::string ret;            // when set, every login is refused with it
    int girisler = 0;

private:
    sunucu::Dagitici dagitici_;
    std::unique_ptr<sunucu::Sunucu> sunucu_;
};

TSonucBilgisi Kayit(const char* adi, int aktif = 1, int tip = 0, int surum = kProgramSurumu) {
    TSonucBilgisi k;
    k.ADI = adi;
    k.AKTIF = aktif;
    k.MusteriTipi = tip;
    k.Version = surum;
    k.Varmi = true;
    k.CariAdi = "GÜVEN OTO";
    return k;
}

} // namespace

class GirisTesti : public QObject {
    Q_OBJECT

    // Every way out of the program is recorded here instead of ending the test.
    QList<int> bitisler_;
    // A login dialog on `parametreler` with the boxes filled in.
    struct Pencere {
        TOturum oturum;
        TBaglanti& bagim = oturum.Baglanti();
        TSonucBilgisi& bilgi = oturum.Bilgi();
        std::unique_ptr<Tgirisform> form;
        explicit Pencere(const BaglantiParametreleri& p) : oturum(p) {
            form = std::make_unique<Tgirisform>(oturum);
            form->show();
        }
        QLineEdit* Adi() const { return form->findChild<QLineEdit*>("adi"); }
        QLineEdit* Sifre() const { return form->findChild<QLineEdit*>("sifre"); }
        QCheckBox* Hatirla() const { return form->findChild<QCheckBox*>("benihatirla"); }
        QPushButton* Giris() const { return form->findChild<QPushButton*>("giris"); }
        void Yaz(const QString& adi, const QString& sifre) {
            Adi()->setText(adi);
            Sifre()->setText(sifre);
        }
    };

    static void AyariSil() { QFile::remove(AyarDosyasi::VarsayilanYol()); }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("RUVIZEZEVUV_HOST", "127.0.0.1"); // the login writes the server host again
        SurecBitiriciAta([this](int kod) { bitisler_.append(kod); });
        BaglantiAcmaParcalariAta({[](std::chrono::milliseconds) {}, {}});
    }
    void init() {
        bitisler_.clear();
        // A remembered password of the case before may still be on its way to the file.
        QTRY_COMPARE(HatirlananSifre::Suruyor(), 0);
        AyariSil();
    }
    void cleanup() { rvz::test::ModallariKapat(); }

    // The usual way in against the real server, and the remembered credentials.
    void demoBayisiGirerVeHatirlanir() {
        test::SunucuSureci sunucu;
        QVERIFY2(sunucu.Baslat(0, {"--demo", "--demo-items", "200"}), qPrintable(sunucu.Hata()));
        QVERIFY2(sunucu.Yonet({"register-machine", "--machine-id", BilgisayarIdAl(), "--user", "BAYI"}),
                 qPrintable(sunucu.Hata()));
        auto p = sunucu.Parametreler();
        p.makineId = BilgisayarIdAl().toStdString();
        BetikliMesajlar mesajlar;
        {
            Pencere g(p);
            QVERIFY(g.Adi()->text().isEmpty());
            QVERIFY(g.Hatirla()->isChecked());
            g.Yaz("BAYI", "1000");
            g.form->Giris();
            QTRY_COMPARE(g.form->result(), int(QDialog::Accepted));
            QCOMPARE(g.bilgi.ADI, std::string("BAYI"));
            QVERIFY(g.bilgi.Varmi);
            QVERIFY(g.bilgi.SIFRE.empty());
            // The session key goes with every later connection of the program.
            QCOMPARE(g.bagim.Parametreler().oturumAnahtari.size(), std::size_t{64});
            QCOMPARE(g.bilgi.Version, kProgramSurumu);
            QCOMPARE(g.bilgi.Disip, std::string("127.0.0.1"));
            QCOMPARE(g.bilgi.BILGISAYARID, BilgisayarIdAl().toStdString());
            QCOMPARE(g.Giris()->text(), QStringLiteral("Giriş!"));
        }
        QVERIFY(mesajlar.Metinler().isEmpty());
        {
            Pencere g(p); // the next start shows what was remembered
            QCOMPARE(g.Adi()->text(), QStringLiteral("BAYI"));
            QTRY_COMPARE(g.Sifre()->text(), QStringLiteral("1000")); // from the secret store or the file
            g.Hatirla()->setChecked(false);
            g.form->Giris();
            QTRY_COMPARE(g.form->result(), int(QDialog::Accepted));
        }
        {
            Pencere g(p); // written all the same, but not filled in
            QVERIFY(g.Adi()->text().isEmpty());
            QVERIFY(g.Sifre()->text().isEmpty());
            QVERIFY(!g.Hatirla()->isChecked());
        }
        AyarDosyasi ayar(AyarDosyasi::VarsayilanYol());
        QVERIFY(ayar.Oku());
        QCOMPARE(ayar.Deger("kullanici", "isim", {}), QStringLiteral("BAYI"));
        QCOMPARE(ayar.Deger("kullanici", "hatırla", {}), QStringLiteral("0"));
        QCOMPARE(QFile::permissions(ayar.Yol()) & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
    }

    void kimlikDenetimi_data() {
        QTest::addColumn<QString>("kayitAdi");
        QTest::addColumn<int>("aktif");
        QTest::addColumn<QString>("yazilanSifre");
        QTest::addColumn<bool>("kaydedilir");
        QTest::newRow("yanlış şifre") << "BAYI" << 1 << "1001" << false;
        QTest::newRow("etkin değil") << "BAYI" << 0 << "1000" << false;
        QTest::newRow("küçük harfli kayıt") << "bayi" << 1 << "1000" << false;
    }
    // A refused login keeps the dialog open with the warning and "Giriş!".
    void kimlikDenetimi() {
        QFETCH(QString, kayitAdi);
        QFETCH(int, aktif);
        QFETCH(QString, yazilanSifre);
        QFETCH(bool, kaydedilir);
        SahteGirisSunucusu sunucu;
        sunucu.kayit = Kayit(kayitAdi.toUtf8().constData(), aktif);
        BetikliMesajlar mesajlar;
        mesajlar.Yanitla(kHatali, mbTamam);
        Pencere g(sunucu.Parametreler());
        g.Adi()->setText("bayi"); // typed in lower case, the box has it in capitals
        QTest::keyClicks(g.Adi(), "x");
        QTest::keyClick(g.Adi(), Qt::Key_Backspace);
        g.Yaz(kayitAdi == "bayi" ? "BAYI" : kayitAdi, yazilanSifre);
        g.form->Giris();
        QTRY_COMPARE(mesajlar.Metinler(), QStringList{kHatali});
        QVERIFY(g.Giris()->isEnabled());
        QCOMPARE(g.Giris()->text(), QStringLiteral("Giriş!"));
        QCOMPARE(g.form->result(), int(QDialog::Rejected));
        QCOMPARE(QFile::exists(AyarDosyasi::VarsayilanYol()), kaydedilir);
        QVERIFY(bitisler_.isEmpty());
    }

    // The server's refusal is the dialog's message, whatever it says: the limit on wrong passwords.
    void cokFazlaDeneme() {
        SahteGirisSunucusu sunucu;
        sunucu.kayit = Kayit("BAYI");
        const QString bekle = QStringLiteral(
            "Çok fazla hatalı giriş denemesi yapıldı; lütfen 15 dakika sonra yeniden deneyin.");
        sunucu.ret = bekle.toStdString();
        BetikliMesajlar mesajlar;
        mesajlar.Yanitla(bekle, mbTamam);
        Pencere g(sunucu.Parametreler());
        g.Yaz("BAYI", "1000");
        g.form->Giris();
        QTRY_COMPARE(mesajlar.Metinler(), QStringList{bekle});
        QTRY_VERIFY(g.Giris()->isEnabled());
        QCOMPARE(g.form->result(), int(QDialog::Rejected));
        QVERIFY(g.bagim.Parametreler().oturumAnahtari.empty());
        QVERIFY(!QFile::exists(AyarDosyasi::VarsayilanYol()));
    }

    void buyukHarfeCevrilir() {
        SahteGirisSunucusu sunucu;
        Pencere g(sunucu.Parametreler());
        QTest::keyClicks(g.Adi(), "bayi");
        QTest::keyClicks(g.Sifre(), "abc1");
        QCOMPARE(g.Adi()->text(), QStringLiteral("BAYI"));
        QCOMPARE(g.Sifre()->text(), QStringLiteral("ABC1"));
        QCOMPARE(g.Sifre()->echoMode(), QLineEdit::Password);
    }

    void bosKutudaEnter_data() {
        QTest::addColumn<QString>("kutu");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("ad") << "adi"
                            << "Lütfen kullanıcı adını giriniz !";
        QTest::newRow("şifre") << "sifre"
                               << "Lütfen kullanıcı şifresini giriniz !";
    }
    void bosKutudaEnter() {
        QFETCH(QString, kutu);
        QFETCH(QString, mesaj);
        SahteGirisSunucusu sunucu;
        BetikliMesajlar mesajlar;
        mesajlar.Yanitla(mesaj, mbTamam);
        Pencere g(sunucu.Parametreler());
        auto* k = g.form->findChild<QLineEdit*>(kutu);
        k->setText("   ");
        QTest::keyClick(k, Qt::Key_Return);
        QCOMPARE(mesajlar.Metinler(), QStringList{mesaj});
        QVERIFY(!g.form->GirisSuruyor());
    }

    // Enter in the password box logs in; a second Enter while it runs starts nothing.
    void ikinciGirisBaslamaz() {
        SahteGirisSunucusu sunucu;
        sunucu.kayit = Kayit("BAYI");
        Pencere g(sunucu.Parametreler());
        g.Yaz("BAYI", "1000");
        QTest::keyClick(g.Adi(), Qt::Key_Return);
        QTest::keyClick(g.Sifre(), Qt::Key_Return);
        QVERIFY(g.form->GirisSuruyor());
        QCOMPARE(g.Giris()->text(), QStringLiteral("Bağlanıyor..."));
        QVERIFY(!g.Giris()->isEnabled());
        QTest::keyClick(g.Sifre(), Qt::Key_Return);
        QTRY_COMPARE(g.form->result(), int(QDialog::Accepted));
    }

    void kayitYokYaDaSunucuYok_data() {
        QTest::addColumn<bool>("sunucuVar");
        QTest::newRow("kayıt gelmedi") << true;
        QTest::newRow("sunucu kapalı") << false;
    }
    void kayitYokYaDaSunucuYok() {
        QFETCH(bool, sunucuVar);
        SahteGirisSunucusu sunucu; // answers no record
        test::KapaliPort kapali;
        auto p = sunucu.Parametreler();
        if (!sunucuVar)
            p.port = kapali.Port();
        BetikliMesajlar mesajlar;
        mesajlar.Yanitla([](const MesajIstegi& i) { return i.tur == mtDuz; }, mbTamam);
        mesajlar.Yanitla(kKurulamadi, mbTamam);
        Pencere g(p);
        g.Yaz("BAYI", "1000");
        g.form->Giris();
        QTRY_VERIFY(mesajlar.Metinler().contains(kKurulamadi));
        // Unreachable: one plain box per attempt, no final connection message, then ours.
        QCOMPARE(mesajlar.Metinler().size(), sunucuVar ? 1 : 12);
        QCOMPARE(mesajlar.Metinler().last(), kKurulamadi);
        QCOMPARE(g.Giris()->text(), QStringLiteral("Giriş!"));
        QTRY_VERIFY(g.Giris()->isEnabled());
    }

    void kayitsizMakine_data() {
        QTest::addColumn<bool>("tarayiciAcildi");
        QTest::newRow("tarayıcı açıldı") << true;
        QTest::newRow("tarayıcı açılamadı") << false;
    }
    // An unknown machine: the request form on this machine's address, then the program ends. The
    // window says the form opened in the browser only when one started; otherwise it offers the
    // address to copy.
    void kayitsizMakine() {
        QFETCH(bool, tarayiciAcildi);
        SahteGirisSunucusu sunucu;
        TSonucBilgisi yok;
        yok.Version = kProgramSurumu;
        sunucu.kayit = yok;
        QList<QUrl> acilan;
        auto onceki = app::AdresAciciAta([&](const QUrl& u) {
            acilan.append(u);
            return tarayiciAcildi;
        });
        QString baslik, aciklama, kopyalanacak;
        rvz::test::ModaldeYap([&](QWidget* w) {
            baslik = w->windowTitle();
            for (const auto* e : w->findChildren<QLabel*>())
                aciklama += e->text();
            if (const auto* adres = w->findChild<QLineEdit*>(QStringLiteral("adres"));
                adres && adres->isVisible())
                kopyalanacak = adres->text();
            w->close();
        });
        Pencere g(sunucu.Parametreler());
        g.Yaz("BAYI", "1000");
        g.form->Giris();
        QTRY_COMPARE(bitisler_, QList<int>{0});
        app::AdresAciciAta(onceki);
        QCOMPARE(baslik, QStringLiteral("Parlavik Otomotiv B2B İstek Formu"));
        QCOMPARE(acilan.size(), 1);
        QVERIFY(acilan[0]
                    .toString(QUrl::PrettyDecoded)
                    .endsWith("/formmailgonder.aspx?carino=0&kullanici= &id=" + BilgisayarIdAl()));
        QVERIFY(!QFile::exists(AyarDosyasi::VarsayilanYol()));
        QCOMPARE(aciklama.contains(QStringLiteral("Form internet tarayıcınızda açıldı.")), tarayiciAcildi);
        QCOMPARE(kopyalanacak, tarayiciAcildi ? QString() : acilan[0].toString());
    }

    void surumYeniyseIndirmeOnce_data() {
        QTest::addColumn<int>("surum");
        QTest::newRow("eski: indirilmez") << kProgramSurumu - 1;
        QTest::newRow("yeni: indirilir") << kProgramSurumu + 1;
    }
    // A newer version on the server opens the setup download before any credential check, even
    // with a wrong password; when it is closed without ending the program, the checks go on. An
    // older one opens nothing: the download host is then a closed port, and a download window
    // would end in a message of its own.
    void surumYeniyseIndirmeOnce() {
        QFETCH(int, surum);
        const bool indirilir = surum > kProgramSurumu;
        SahteGirisSunucusu sunucu;
        sunucu.kayit = Kayit("BAYI", 1, 0, surum);
        QTcpServer sessiz; // accepts the download and never answers, so the window stays open
        QVERIFY(sessiz.listen(QHostAddress::LocalHost));
        test::KapaliPort kapali;
        qputenv("RUVIZEZEVUV_KURULUM_HOST", indirilir
                                                ? "127.0.0.1:" + QByteArray::number(sessiz.serverPort())
                                                : "http://127.0.0.1:" + QByteArray::number(kapali.Port()));
        BetikliMesajlar mesajlar;
        mesajlar.Yanitla(kHatali, mbTamam);
        QString indirmeMesaji;
        if (indirilir)
            rvz::test::ModaldeYap([&](QWidget* w) {
                if (auto* l = w->findChild<QLabel*>("mesaj"))
                    indirmeMesaji = l->text();
                w->close();
            });
        Pencere g(sunucu.Parametreler());
        g.Yaz("BAYI", "yanlis");
        g.form->Giris();
        QTRY_COMPARE(mesajlar.Metinler(), QStringList{kHatali});
        qunsetenv("RUVIZEZEVUV_KURULUM_HOST");
        if (indirilir)
            QVERIFY2(indirmeMesaji.endsWith("Version: " + QString::number(surum) + "-" +
                                            QString::number(kProgramSurumu)),
                     qPrintable(indirmeMesaji));
        QVERIFY(bitisler_.isEmpty());
    }
};

RVZ_TEST_ANA(GirisTesti)
#include "giris_testi.moc"
