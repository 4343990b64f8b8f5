// The notices' own windows alone, on a scripted server: the opening advertisement's keys and
// buttons, the mail dialog and the password change request (what each checks, sends and says,
// also with the server out of reach).
#include "acilisreklamu.h"
#include "baglanti_ac.h"
#include "betikli_mesajlar.h"
#include "kayit.h"
#include "kullanicikayitu.h"
#include "mailformu.h"
#include "mobilstokunit.h"
#include "oturum.h"
#include "pencere_eylemleri.h"
#include "sahte_sunucu.h"
#include "test_ana.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace rvz;

namespace {

// The machine ID that Ortam's server knows; for any other it answers with an empty firm record.
constexpr const char* kMakine = "DEMO-TIP0";
const char* const kReklamlar[] = {"Yaz bakım kampanyası", "Yeni ürünler stokta", "Amortisörde sezon fiyatı"};

// Keeps the event loop running until the condition holds, for up to 10 seconds, so that loads and
// sends can finish meanwhile; false means that the time ran out.
bool Bekle(const std::function<bool()>& kosul) {
    return QTest::qWaitFor(kosul, 10000);
}

// Answers every message with "Tamam": for the attempts of a refused connection.
bool Hepsi(const app::MesajIstegi&) {
    return true;
}

// An advertisement's picture as the server sends it: a JPEG file in hexadecimal text.
std::string ReklamResmi(const char* baslik) {
    QImage resim(590, 372, QImage::Format_RGB32);
    resim.fill(QColor(31, 58, 95));
    QPainter r(&resim);
    r.setPen(Qt::white);
    r.setFont(QFont(QStringLiteral("DejaVu Sans"), 24, QFont::Bold));
    r.drawText(resim.rect(), Qt::AlignCenter, QString::fromUtf8(baslik));
    // The painter has to be finished before the picture is saved. The buffer writes into baytlar,
    // which the last line turns into two hexadecimal digits per byte.
    r.end();
    QByteArray baytlar;
    QBuffer tampon(&baytlar);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "JPG");
    return baytlar.toHex().toUpper().toStdString();
}

// What the server holds of the demo dealer's firm.
TMobilCariBilgisi Firma() {
    TMobilCariBilgisi c;
    c.CARINO = 1;
    c.CARIADI = "DEMO BAYİ OTOMOTİV";
    c.ADRES1 = "Sanayi Sitesi 4. Blok No 12";
    c.ADRES2 = "Kat 1";
    c.ILCE = "Nilüfer";
    c.SEHIR = "Bursa";
    c.TEL1 = "0 (224) 123 45 67";
    c.FAX1 = "0 (224) 123 45 68";
    c.VERGIDAIRESI = "Nilüfer";
    c.VERGINO = "1234567890";
    c.YETKILI = "Ayşe Çınar";
    c.KULLANICIADI = "BAYI";
    // mailGonderilir searches every sent value for this text, so none of the other fields may
    // contain it; 1234567890, for one, does not.
    c.SIFRE = "1000";
    c.MAIL = "bayi@example.com.tr";
    return c;
}

// A scripted server, a session on it and a parent widget for the windows, made anew for each test
// and data row. The session is built from the server's parameters, so sunucu has to stay declared
// before oturum: members are initialised in order of declaration and destroyed in reverse.
struct Ortam {
    test::SahteSunucu sunucu;
    app::TOturum oturum{sunucu.Parametreler()};
    QWidget sahip;

    Ortam() {
        oturum.Bilgi().BILGISAYARID = kMakine;
        // Not the firm's KULLANICIADI, which is BAYI, so that a test can tell the session's name
        // from the one the server holds.
        oturum.Bilgi().ADI = "BAYİ KULLANICISI";
        oturum.Bilgi().CariAdi = "DEMO BAYİ OTOMOTİV";
        sunucu.Yanitla("AcilisReklamAdet", [](const Degerler&) { return Deger::Integer(3); });
        sunucu.Yanitla("AcilisREklamVer", [](const Degerler& g) {
            TAcilisEkran e;
            // The request counts from 0 and the record from 1: argument 2 gives SiraNo 3 and the
            // third entry of kReklamlar. The count of 3 above has to match that array, as the
            // index is not checked here.
            e.SiraNo = static_cast<std::int32_t>(g.at(0).tam) + 1;
            e.Baslik = kReklamlar[g.at(0).tam];
            e.Resim = ReklamResmi(kReklamlar[g.at(0).tam]);
            return Deger::Kayit(KayitJsonMetni(e));
        });
        sunucu.Yanitla("MobilCariBilgisiGetir", [](const Degerler& g) {
            // The second argument is the machine ID. An unknown one gets a record with its default
            // values, not an error.
            return Deger::Kayit(KayitJsonMetni(g.at(1).metin == kMakine ? Firma() : TMobilCariBilgisi{}));
        });
        sunucu.Yanitla("MailGonserCariNormal", [](const Degerler&) { return Deger::Integer(1); });
        sunucu.Yanitla("MailGonserCari", [](const Degerler&) { return Deger::Integer(1); });
    }
    // The values of the calls to `uye`, as text.
    std::vector<std::vector<std::string>> Gidenler(const std::string& uye) const {
        // Each matching call becomes one list, in the order Cagrilar gives them, so the size
        // counts calls. Only the text part of a value is taken; numbers are not converted.
        std::vector<std::vector<std::string>> gidenler;
        for (const auto& c : sunucu.Cagrilar())
            if (c.uye == uye) {
                std::vector<std::string> degerler;
                for (const auto& d : c.girdiler)
                    degerler.push_back(d.metin);
                gidenler.push_back(std::move(degerler));
            }
        return gidenler;
    }
};

} // namespace

class BildirimFormlariTesti : public QObject {
    Q_OBJECT
    app::BaglantiAcmaParcalari oncekiParcalar;

private slots:
    void initTestCase() {
        // The attempts on a server out of reach follow one another without their pauses.
        oncekiParcalar = app::BaglantiAcmaParcalariAta({[](std::chrono::milliseconds) {}, {}});
    }
    void cleanupTestCase() { app::BaglantiAcmaParcalariAta(oncekiParcalar); }

    // Keys and buttons of the advertisement window: < and > its buttons, L and R the arrow keys,
    // S the space bar, E Escape, N Enter.
    void reklamGezinme_data() {
        // sira is the expected position counted from 1, acik whether the window is still visible
        // after the last key.
        QTest::addColumn<QString>("tuslar");
        QTest::addColumn<int>("sira");
        QTest::addColumn<bool>("acik");
        QTest::newRow("başta önceki tuşu") << "L" << 1 << true;
        QTest::newRow("başta önceki düğmesi") << "<" << 1 << true;
        QTest::newRow("iki kez sonraki") << "RR" << 3 << true;
        // The position does not wrap round at either end: a third step forward leaves it at 3, as
        // a step back at the start leaves it at 1.
        QTest::newRow("sonda bir daha sonraki") << "RR>" << 3 << true;
        QTest::newRow("ileri, geri") << ">>L" << 2 << true;
        QTest::newRow("boşluk kapatır") << "S" << 1 << false;
        QTest::newRow("Enter kapatır") << "RN" << 2 << false;
        QTest::newRow("Escape kapatır") << "E" << 1 << false;
    }
    void reklamGezinme() {
        QFETCH(QString, tuslar);
        QFETCH(int, sira);
        QFETCH(bool, acik);
        Ortam o;
        auto reklam = notices::Tacilisreklam::Ac(&o.sahip, o.oturum);
        // Stays -1 until finished is emitted; QDialog::Rejected is 0, so 0 could not stand for a
        // window still open.
        int sonuc = -1;
        connect(reklam.get(), &QDialog::finished, this, [&sonuc](int s) { sonuc = s; });
        reklam->show();
        // Keys pressed during a load are ignored, so each one has to wait for the load before it,
        // the opening one included. For >>L the position goes 1, 2, 3 and back to 2.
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
        QCOMPARE(reklam->Konum()->text(), QStringLiteral("%1 / 3").arg(sira));
        QCOMPARE(reklam->Baslik()->text(), QString::fromUtf8(kReklamlar[sira - 1]));
        QCOMPARE(reklam->isVisible(), acik);
        // Each closing key tried here ends in Rejected, Enter included.
        QCOMPARE(sonuc, acik ? -1 : int(QDialog::Rejected));
        if (tuslar == QStringLiteral("RR"))
            test::ResimKaydet(reklam.get(), QStringLiteral("bildirim_reklam.png"));
    }

    void reklamYuklenirkenTusBirYuklemeBaslatir() {
        Ortam o;
        auto reklam = notices::Tacilisreklam::Ac(&o.sahip, o.oturum);
        reklam->show();
        QVERIFY(Bekle([&] { return !reklam->Yukleniyor(); }));
        QTest::keyClick(reklam.get(), Qt::Key_Right);
        // Checked without waiting in between, so that the second key falls into the running load;
        // a Bekle before it would make both presses count and give position 3.
        QVERIFY(reklam->Yukleniyor());
        QVERIFY(!reklam->SonrakiTusu()->isEnabled() && !reklam->OncekiTusu()->isEnabled());
        QTest::keyClick(reklam.get(), Qt::Key_Right); // while the first load runs: ignored
        QVERIFY(Bekle([&] { return !reklam->Yukleniyor(); }));
        QCOMPARE(reklam->sirasi, 2);
        QCOMPARE(reklam->Konum()->text(), QStringLiteral("2 / 3"));
        QVERIFY(reklam->SonrakiTusu()->isEnabled() && reklam->OncekiTusu()->isEnabled());
        // One load from opening the window and one from the first key press; the ignored press
        // sends nothing.
        QCOMPARE(o.Gidenler("AcilisREklamVer").size(), std::size_t{2});
    }

    void mailDogrulama_data() {
        // The names cross over: the konu column goes into the box baslik and the metin column into
        // the box konu, whose message says Konu as well.
        QTest::addColumn<QString>("konu");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("odak");
        QTest::newRow("boşluklu konu") << "   "
                                       << "Merhaba"
                                       << "Lütfen Başlık Giriniz !"
                                       << "baslik";
        // With both boxes empty only the title's message comes: the checks stop at the first
        // failure.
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
        Ortam o;
        auto form = notices::Tmailform::Ac(&o.sahip, o.oturum);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->baslik->setText(konu);
        form->konu->setPlainText(metin);
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(mesaj, app::mbTamam);
        QTest::mouseClick(form->Gonder(), Qt::LeftButton);
        QCOMPARE(mesajlar.Metinler(), QStringList{mesaj});
        QCOMPARE(mesajlar.Mesajlar().front().tur, int(app::mtUyari));
        // Asked of the form, not of the application, so the answer does not depend on the window
        // being the active one.
        QCOMPARE(form->focusWidget()->objectName(), odak);
        QVERIFY(!form->Gonderiyor());
        // No call of any kind: the check comes before even the firm data is fetched.
        QVERIFY(o.sunucu.Cagrilar().empty());
    }

    // The mail goes with the firm data the server holds, never the login password; "Kapat" and
    // Escape do not leave a running send, and the user is told once the server has it.
    void mailGonderilir() {
        Ortam o;
        auto form = notices::Tmailform::Ac(&o.sahip, o.oturum);
        form->show();
        form->baslik->setText(QStringLiteral("Fatura sorusu Çığ"));
        form->konu->setPlainText(QStringLiteral("Merhaba\nfaturamız gelmedi"));
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(notices::kMailGonderildi, app::mbTamam);
        QTest::mouseClick(form->Gonder(), Qt::LeftButton);
        // From here to the isVisible check there is no wait, so that both attempts to close meet
        // the send while it runs.
        QVERIFY(form->Gonderiyor());
        QVERIFY(!form->Gonder()->isEnabled());
        QTest::mouseClick(form->Kapat(), Qt::LeftButton);
        QTest::keyClick(form.get(), Qt::Key_Escape);
        QVERIFY(form->isVisible());
        QVERIFY(Bekle([&] { return !form->Gonderiyor(); }));
        QCOMPARE(mesajlar.Metinler(), QStringList{notices::kMailGonderildi});
        QCOMPARE(mesajlar.Mesajlar().front().tur, int(app::mtBilgi));
        QVERIFY(form->Gonder()->isEnabled());
        const auto gidenler = o.Gidenler("MailGonserCariNormal");
        QCOMPARE(gidenler.size(), std::size_t{1});
        const auto& g = gidenler[0];
        const auto f = Firma();
        // The positions are those of the call's argument list: machine ID, subject, firm name and
        // address come first, the text is at 16. A changed signature moves them.
        QCOMPARE(g.at(0), std::string(kMakine));
        QCOMPARE(g.at(1), std::string("Fatura sorusu Çığ"));
        QCOMPARE(g.at(2), f.CARIADI);
        QCOMPARE(g.at(3), f.ADRES1);
        QCOMPARE(g.at(13), std::string()); // the password's place
        QVERIFY(QString::fromStdString(g.at(16)).contains(QStringLiteral("faturamız gelmedi")));
        // Every value is searched, not only place 13, and for the password as a substring, so it
        // would be found inside the mail's text too.
        for (const auto& deger : g)
            QVERIFY2(deger.find(f.SIFRE) == std::string::npos, deger.c_str());
        test::ResimKaydet(form.get(), QStringLiteral("bildirim_mail.png"));
        QTest::mouseClick(form->Kapat(), Qt::LeftButton);
        QVERIFY(!form->isVisible());
    }

    // Without the firm data, or without the server, nothing is sent and the user is told.
    void mailGonderilemez_data() {
        QTest::addColumn<bool>("sunucuVar");
        QTest::addColumn<QString>("makine");
        QTest::newRow("kayıtsız makine") << true << "BASKA-MAKINE";
        QTest::newRow("sunucu yok") << false << kMakine;
    }
    void mailGonderilemez() {
        QFETCH(bool, sunucuVar);
        QFETCH(QString, makine);
        Ortam o;
        o.oturum.Bilgi().BILGISAYARID = makine.toStdString();
        // The argument says whether to close: true makes the server unreachable, false leaves it
        // running.
        o.sunucu.Kapat(!sunucuVar);
        auto form = notices::Tmailform::Ac(&o.sahip, o.oturum);
        form->show();
        form->baslik->setText(QStringLiteral("Konu"));
        form->konu->setPlainText(QStringLiteral("Metin"));
        test::BetikliMesajlar mesajlar;
        // The number of messages differs between the two rows, so every one is accepted here and
        // the texts are checked afterwards.
        mesajlar.Yanitla(Hepsi, app::mbTamam);
        QTest::mouseClick(form->Gonder(), Qt::LeftButton);
        QVERIFY(Bekle([&] { return !form->Gonderiyor(); }));
        // Without the server: each attempt's message and the connection's, then the mail's.
        const auto metinler = mesajlar.Metinler();
        // With the server only the mail's error is shown. Without it there are two more messages
        // than attempts: 3 attempts, for example, would give 3 + 1 + 1 = 5.
        QCOMPARE(metinler.size(), sunucuVar ? 1 : app::kBaglantiDenemeSayisi + 2);
        QCOMPARE(metinler.last(), notices::kMailHatasi);
        if (!sunucuVar)
            QCOMPARE(metinler.at(metinler.size() - 2), app::kBaglantiKurulamiyor);
        QCOMPARE(mesajlar.Mesajlar().back().tur, int(app::mtHata));
        QVERIFY(o.Gidenler("MailGonserCariNormal").empty());
        QVERIFY(form->Gonder()->isEnabled());
    }

    // The request opens with the session's names and the firm data the server holds; the
    // person, the password, the mail and the cargo are left to the user.
    void istekFormuDolar() {
        Ortam o;
        auto form = notices::Tkullanicikayit::Ac(&o.sahip, o.oturum);
        form->show();
        QVERIFY(Bekle([&] { return !form->Calisiyor(); }));
        QVERIFY(form->isEnabled());
        QCOMPARE(form->windowTitle(), QStringLiteral("Şifre Değiştirme İsteği"));
        QCOMPARE(form->lblid->text(), QStringLiteral("Bilgisayar ID: DEMO-TIP0"));
        QCOMPARE(form->kullaniciadi->text(), QStringLiteral("BAYİ KULLANICISI"));
        QCOMPARE(form->firmaadi->text(), QStringLiteral("DEMO BAYİ OTOMOTİV"));
        const auto f = Firma();
        const std::pair<QLineEdit*, std::string> dolu[] = {
            {form->adres1, f.ADRES1},   {form->adres2, f.ADRES2}, {form->ilce, f.ILCE},
            {form->sehir, f.SEHIR},     {form->telefon, f.TEL1},  {form->fax, f.FAX1},
            {form->vd, f.VERGIDAIRESI}, {form->vn, f.VERGINO}};
        for (const auto& [kutu, deger] : dolu)
            QCOMPARE(kutu->text(), QString::fromStdString(deger));
        // The server's record does hold a YETKILI, a SIFRE and a MAIL, so the empty boxes show
        // that the form does not take them over.
        for (auto* kutu : {form->yetkili, form->sifre, form->mail, form->kargoambar})
            QVERIFY(kutu->text().isEmpty());
        QCOMPARE(form->sifre->echoMode(), QLineEdit::Normal);
        test::ResimKaydet(form.get(), QStringLiteral("bildirim_sifre_istegi.png"));
    }

    // The box left empty, the message and whether the request goes out.
    void istekDogrulama_data() {
        QTest::addColumn<QString>("bos");
        QTest::addColumn<QString>("mesaj");
        // The first text is the box's object name, used to find the box and to check the focus.
        // The second is compared character by character, double spaces included.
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
        // Boxes that may stay empty: the request goes out all the same, so the expected message is
        // the success text.
        for (const char* istege : {"adres2", "fax", "vd", "vn", "kargoambar"})
            QTest::newRow(istege) << istege << notices::kIstekGonderildi;
    }
    void istekDogrulama() {
        QFETCH(QString, bos);
        QFETCH(QString, mesaj);
        Ortam o;
        auto form = notices::Tkullanicikayit::Ac(&o.sahip, o.oturum);
        form->show();
        QVERIFY(Bekle([&] { return !form->Calisiyor(); }));
        // One box gets three blanks and every other one a value of its own: in the row ilce,
        // adres1 holds "Değer adres1". A complaint can then come only from the blank box, and
        // blanks must count as empty.
        for (auto* kutu : form->findChildren<QLineEdit*>())
            kutu->setText(kutu == form->findChild<QLineEdit*>(bos)
                              ? QStringLiteral("   ")
                              : QStringLiteral("Değer ") + kutu->objectName());
        // The row's name goes into the contact person, for example "Ayşe Çınar fax", and has to
        // arrive as argument 11. The row yetkili is left out, or its blank box would be filled
        // again.
        const QString yetkili = QStringLiteral("Ayşe Çınar ") + bos;
        if (bos != QStringLiteral("yetkili"))
            form->yetkili->setText(yetkili);
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(mesaj, app::mbTamam);
        QTest::mouseClick(form->Gonder(), Qt::LeftButton);
        QVERIFY(Bekle([&] { return !form->Calisiyor(); }));
        QCOMPARE(mesajlar.Metinler(), QStringList{mesaj});
        // The expected message decides the remaining checks: the success text means one call and
        // an information message, any other means no call, a warning and the focus on the blank
        // box.
        const bool gitti = mesaj == notices::kIstekGonderildi;
        QCOMPARE(mesajlar.Mesajlar().front().tur, int(gitti ? app::mtBilgi : app::mtUyari));
        if (!gitti)
            QCOMPARE(form->focusWidget()->objectName(), bos);
        const auto gidenler = o.Gidenler("MailGonserCari");
        QCOMPARE(gidenler.size(), std::size_t(gitti ? 1 : 0));
        if (gitti) {
            QCOMPARE(gidenler[0].at(1), std::string("Şifre Değiştirme İsteği"));
            QCOMPARE(gidenler[0].at(11), yetkili.toStdString());
        }
        // The window stays open after a successful send too.
        QVERIFY(form->isVisible());
    }

    // Without the server the request keeps the session's names and leaves the rest empty; a send
    // that cannot connect tells only the connection's message.
    void istekBaglantiYok() {
        // Set up before the window is made: opening it already starts the load, and with the
        // server closed that brings messages that need an answer.
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla(Hepsi, app::mbTamam);
        Ortam o;
        o.sunucu.Kapat();
        auto form = notices::Tkullanicikayit::Ac(&o.sahip, o.oturum);
        QVERIFY(Bekle([&] { return !form->Calisiyor(); }));
        QCOMPARE(mesajlar.Metinler().last(), app::kBaglantiKurulamiyor);
        QCOMPARE(form->kullaniciadi->text(), QStringLiteral("BAYİ KULLANICISI"));
        QCOMPARE(form->firmaadi->text(), QStringLiteral("DEMO BAYİ OTOMOTİV"));
        QVERIFY(form->adres1->text().isEmpty());
        // Every box is filled, since an empty required one would stop the send before it reached
        // the connection.
        for (auto* kutu : form->findChildren<QLineEdit*>())
            kutu->setText(QStringLiteral("x"));
        // Drops the messages of the opening load, so that the checks below see those of the send
        // alone.
        mesajlar.Temizle();
        form->SifreIstegiGonder();
        QVERIFY(Bekle([&] { return !form->Calisiyor(); }));
        QVERIFY(!mesajlar.Metinler().contains(notices::kIstekGonderildi));
        QCOMPARE(mesajlar.Metinler().last(), app::kBaglantiKurulamiyor);
    }
};

RVZ_TEST_ANA(BildirimFormlariTesti)
#include "bildirim_formlari_testi.moc"
