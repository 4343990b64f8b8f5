/*
 * Takes the user from typed credentials to an accepted or rejected dialog. Giris fetches the
 * external address in the background and passes it to Devamet, which questions the server on a
 * worker; Tamamla then decides what follows. The session's connection settings and record are held
 * by reference, so what is written there outlives the dialog. suruyor_ stays set along the whole
 * chain, and only Tekrar clears it, after an outcome that lets the user try again.
 */
#include "girisformu.h"

#include "ayar_dosyasi.h"
#include "baglanti_ac.h"
#include "baglanti_havuzu.h"
#include "bekleme_gostergesi.h"
#include "beklesinu.h"
#include "dosyaindiru.h"
#include "formistekyeniu.h"
#include "hatirlanan_sifre.h"
#include "makine_kimligi.h"
#include "mesaj.h"
#include "proxim.h"
#include "sunucu_adresi.h"
#include "surec.h"
#include "surum.h"
#include "uzak_islem.h"

#include "dbx.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <optional>
#include <utility>

namespace rvz::app {

namespace {

const int kSurum = kProgramSurumu;
const QString kBolum = QStringLiteral("kullanici");

Tgirisform::CariSecici secici_; // empty: no customer selection in this build

// Letters typed into the boxes become capitals.
class BuyukHarf : public QObject {
public:
    using QObject::QObject;
    // Listens to textEdited, which fires for the user's typing but not for setText. So the setText
    // below does not call this lambda again, and text filled in by AyarOku keeps its case.
    static void Bagla(QLineEdit* kutu) {
        QObject::connect(kutu, &QLineEdit::textEdited, kutu, [kutu](const QString& metin) {
            // QString::toUpper ignores the locale, so a typed "i" becomes "I" and not the Turkish
            // "İ".
            const QString buyuk = metin.toUpper();
            if (buyuk == metin)
                return;
            // setText moves the cursor to the end. With "b" typed between "A" and "C" the cursor
            // stands at 2; without restoring it the next letter would land after "C".
            const int imlec = kutu->cursorPosition();
            kutu->setText(buyuk);
            kutu->setCursorPosition(imlec);
        });
    }
};

QLabel* Etiket(const QString& metin, QWidget* ust) {
    auto* e = new QLabel(metin, ust);
    e->setObjectName(QStringLiteral("girisEtiketi"));
    return e;
}

} // namespace

// Hands back the selector installed before, so a caller can put it back later.
Tgirisform::CariSecici Tgirisform::CariSeciciAta(CariSecici secici) {
    return std::exchange(secici_, std::move(secici));
}

QString Tgirisform::DisIpAl() {
    return QStringLiteral("127.0.0.1");
}

QString Tgirisform::IstekAdresi(const QString& idsi) {
    return QStringLiteral("http://") + QString::fromStdString(SunucuAdresiAl().host) +
           QStringLiteral("/formmailgonder.aspx?carino=0&kullanici= &id=") + idsi;
}

// The session must outlive the dialog, because bagim and Bilgim are references into it.
Tgirisform::Tgirisform(TOturum& oturum, bool yeniden)
    : QDialog(nullptr), oturum_(oturum), bagim(oturum.Baglanti()), Bilgim(oturum.Bilgi()),
      idsi(BilgisayarIdAl()), yeniden_(yeniden) {
    setObjectName(QStringLiteral("girisform"));
    setWindowTitle(QStringLiteral("Giriş"));
    setFixedSize(368, 550);

    auto* iletisim = new QLabel(QStringLiteral("Parlavik Otomotiv Yedek Parça San. ve Tic. A.Ş.\n"
                                               "Tel: 0 (216) 555 40 40  ·  b2b@parlavik.com.tr\n"
                                               "Hafta içi 08:30 – 18:00"),
                                this);
    iletisim->setObjectName(QStringLiteral("iletisim"));
    iletisim->setAlignment(Qt::AlignCenter);

    adi = new QLineEdit(this);
    adi->setObjectName(QStringLiteral("adi"));
    adi->setAccessibleName(QStringLiteral("Kullanıcı Adı"));
    sifre = new QLineEdit(this);
    sifre->setObjectName(QStringLiteral("sifre"));
    sifre->setAccessibleName(QStringLiteral("Şifre"));
    sifre->setEchoMode(QLineEdit::Password);
    sifre->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    BuyukHarf::Bagla(adi);
    BuyukHarf::Bagla(sifre);
    adi->installEventFilter(this);
    sifre->installEventFilter(this);

    benihatirla = new QCheckBox(QStringLiteral("Beni hatırla"), this);
    benihatirla->setObjectName(QStringLiteral("benihatirla"));
    benihatirla->setChecked(true);

    giris_ = new QPushButton(QStringLiteral("Giriş"), this);
    giris_->setObjectName(QStringLiteral("giris"));
    // A QDialog makes its push buttons auto-default, so Enter on the check box would press one of
    // them. With this off, Enter acts only through eventFilter, or on a button as Qt's style
    // defines it.
    giris_->setAutoDefault(false);
    vazgec_ = new QPushButton(QStringLiteral("Vazgeç"), this);
    vazgec_->setObjectName(QStringLiteral("vazgec"));
    vazgec_->setAutoDefault(false);
    connect(giris_, &QPushButton::clicked, this, &Tgirisform::Giris);
    connect(vazgec_, &QPushButton::clicked, this, &Tgirisform::Vazgec);

    bekle_ = new BeklemeGostergesi(this);
    bekle_->setObjectName(QStringLiteral("bekle"));
    bekle_->hide();

    auto* baslik = new QLabel(QStringLiteral("Parlavik Otomotiv\nB2B"), this);
    baslik->setObjectName(QStringLiteral("girisBasligi"));
    baslik->setAlignment(Qt::AlignCenter);

    auto* kutular = new QGridLayout;
    kutular->setVerticalSpacing(6);
    kutular->addWidget(Etiket(QStringLiteral(" Kullanıcı Adı:"), this), 0, 0);
    kutular->addWidget(adi, 1, 0);
    kutular->addWidget(Etiket(QStringLiteral(" Şifre:"), this), 2, 0);
    kutular->addWidget(sifre, 3, 0);
    kutular->addWidget(benihatirla, 4, 0);
    auto* tuslar = new QHBoxLayout;
    tuslar->addWidget(bekle_);
    tuslar->addStretch();
    tuslar->addWidget(vazgec_);
    tuslar->addWidget(giris_);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(34, 40, 34, 22);
    duzen->addWidget(baslik);
    duzen->addStretch(2);
    duzen->addLayout(kutular);
    duzen->addSpacing(12);
    duzen->addLayout(tuslar);
    duzen->addStretch(3);
    duzen->addWidget(iletisim);
    // The contact lines may use the whole width, not only the column of the boxes.
    iletisim->setContentsMargins(-20, 0, -20, 0);

    // Centres the dialog in the part of the screen free of panels. On a free area of 1920 by 1080
    // at 0,0 the centres are (959, 539) and (183, 274), so the dialog goes to (776, 265).
    if (auto* ekran = screen())
        move(ekran->availableGeometry().center() - rect().center());
    adi->setFocus();
    AyarOku();
    // While the user types, the connection the login will use is opened and its TLS handshake
    // done.
    BaglantiHavuzu::Hazirla(GirisAyarlari(bagim.Parametreler()));
}

// Works on a copy, so the session's settings change only where the result is assigned back, as
// Devamet does. The constructor prepares its connection with the same function, so both start from
// the same host and an empty key. The port and the machine identifier pass through unchanged.
BaglantiParametreleri Tgirisform::GirisAyarlari(BaglantiParametreleri p) {
    p.host = SunucuAdresiAl().host;
    p.oturumAnahtari.clear();
    return p;
}

void Tgirisform::paintEvent(QPaintEvent*) {
    // The distributor's artwork: a dark blue field with a lighter band behind the boxes.
    QPainter p(this);
    QLinearGradient zemin(0, 0, 0, height());
    zemin.setColorAt(0, QColor(24, 46, 82));
    zemin.setColorAt(0.55, QColor(38, 74, 128));
    zemin.setColorAt(1, QColor(20, 36, 64));
    p.fillRect(rect(), zemin);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 255, 255, 235));
    p.setPen(Qt::NoPen);
    // In the fixed 368 by 550 window this covers x 20 to 348 and y 150 to 400. Nothing ties it to
    // the layout, so a change to the margins or the stretches means checking that the boxes still
    // lie on it.
    p.drawRoundedRect(QRectF(20, 150, width() - 40, 250), 10, 10);
    p.setBrush(QColor(229, 57, 53));
    p.drawRect(QRectF(0, 128, width(), 4));
}

// A missing or unreadable file leaves the constructor's state: empty boxes and a ticked check box.
// A file without the "hatırla" entry also counts as ticked, since only "0" clears it.
void Tgirisform::AyarOku() {
    AyarDosyasi ayar(AyarDosyasi::VarsayilanYol());
    if (!QFile::exists(ayar.Yol()) || !ayar.Oku())
        return;
    benihatirla->setChecked(ayar.Deger(kBolum, QStringLiteral("hatırla"), QStringLiteral("1")) !=
                            QLatin1String("0"));
    if (benihatirla->isChecked()) {
        adi->setText(ayar.Deger(kBolum, QStringLiteral("isim"), {}));
        // The password comes from the secret store a moment later; what the user typed meanwhile
        // stays.
        HatirlananSifre::Oku(sifre, [kutu = sifre](const QString& s) {
            // The plain pointer is enough here: the box is also passed as the owner, and
            // HatirlananSifre::Oku drops the callback once its owner is gone.
            if (kutu->text().isEmpty())
                kutu->setText(s);
        });
    }
}

void Tgirisform::AyarKaydet() {
    AyarDosyasi ayar(AyarDosyasi::VarsayilanYol());
    // The result is ignored on purpose of the flow: at a first login there may be no file to read,
    // and the values are still set and saved.
    ayar.Oku();
    ayar.Ata(kBolum, QStringLiteral("isim"), adi->text());
    ayar.Ata(kBolum, QStringLiteral("hatırla"),
             benihatirla->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    ayar.Kaydet();
    // Comes after Kaydet because Yaz opens the same settings file through an object of its own, at
    // once when the password is empty. Saving this object later could write its older entries
    // back.
    HatirlananSifre::Yaz(sifre->text());
}

// Handles Enter in the two boxes and leaves other events to QDialog. Returning true consumes the
// key, so neither the box nor the dialog acts on it a second time.
bool Tgirisform::eventFilter(QObject* nesne, QEvent* olay) {
    if (olay->type() != QEvent::KeyPress || (nesne != adi && nesne != sifre))
        return QDialog::eventFilter(nesne, olay);
    const auto tus = static_cast<QKeyEvent*>(olay)->key();
    // Key_Return is the main key, Key_Enter the one on the number pad.
    if (tus != Qt::Key_Return && tus != Qt::Key_Enter)
        return QDialog::eventFilter(nesne, olay);
    auto* kutu = static_cast<QLineEdit*>(nesne);
    // A box holding only spaces counts as empty.
    if (kutu->text().trimmed().isEmpty()) {
        QApplication::beep();
        MesajVer(kutu == adi ? QStringLiteral("Lütfen kullanıcı adını giriniz !")
                             : QStringLiteral("Lütfen kullanıcı şifresini giriniz !"),
                 mtUyari, kTamamTusu, mbTamam);
        kutu->selectAll();
        kutu->setFocus();
        return true;
    }
    // Enter in the name box only moves on to the password; Enter in the password box starts the
    // login.
    if (kutu == adi) {
        sifre->selectAll();
        sifre->setFocus();
    } else {
        Giris();
    }
    return true;
}

void Tgirisform::Giris() {
    // One login at a time: a second would write the session record alongside the first.
    if (suruyor_)
        return;
    // The disabled button alone would not stop a second login, since Enter in the password box
    // also calls Giris.
    suruyor_ = true;
    giris_->setText(QStringLiteral("Bağlanıyor..."));
    giris_->setEnabled(false);
    bekle_->show();
    // Shared by the background call, which writes it, and the continuation, which reads it, so it
    // stays alive even when the dialog closes in between.
    auto adres = std::make_shared<QString>();
    QPointer<Tgirisform> pencere(this);
    ArkaPlanCagrisi([adres] { *adres = DisIpAl(); })->Await([pencere, adres] {
        if (!pencere) // closed meanwhile
            return;
        // Only the caption and the indicator change here. The button stays disabled and suruyor_
        // stays set, because the login itself is just starting.
        pencere->giris_->setText(QStringLiteral("Giriş!"));
        pencere->bekle_->hide();
        pencere->Devamet(*adres);
    });
}

void Tgirisform::Devamet(const QString& adres) {
    // Kept outside the record as well, because GirisBilgisiYaz copies the server's record over
    // Bilgim and then puts this value back.
    disIp_ = adres;
    Bilgim.Disip = adres.toStdString();
    bagim.Parametreler() = GirisAyarlari(bagim.Parametreler());
    // The work reads only its copies and answers what it found, so a dialog closed meanwhile is
    // never touched from the worker. What the dialog needs before the check comes first; a
    // registered machine then logs in on the same connection, and the server checks the password.
    UzakIslem(
        this, bagim.Parametreler(), Bilgim, 0,
        [kimlik = idsi.toStdString(), ad = adi->text().toStdString(),
         parola = sifre->text().toStdString()](UzakCagri& c) -> std::optional<GirisSonucu> {
            const auto* on = c.Istemci().BuyukGetir(kimlik);
            if (!on)
                return std::nullopt;
            GirisSonucu g;
            g.on = *on;
            // An unknown machine never gets as far as the password check. kayit is empty here too,
            // which is why Tamamla tests Varmi before it.
            if (!on->Varmi)
                return g;
            try {
                std::string anahtar;
                if (const auto* kayit = c.Istemci().GirisYap(kimlik, ad, parola, anahtar)) {
                    g.kayit = *kayit;
                    // The connection goes on as the session's: the start-up's calls find it.
                    c.Baglanti().OturumaGec(anahtar);
                    // Moved only after OturumaGec has used it; the other way round the connection
                    // could be given an emptied key.
                    g.anahtar = std::move(anahtar);
                }
            } catch (const UzakHata& e) {
                // A refusal comes on a connection that stays open; a broken one is no answer.
                if (!c.Baglanti().Acik())
                    throw;
                // The server's own words, which Tamamla shows in place of its general message. An
                // empty text falls back to that message.
                g.ret = QString::fromStdString(e.what());
            }
            return g;
        },
        [this](UzakSonuc<std::optional<GirisSonucu>>& s) {
            // An error counts as a machine the server could not answer for.
            s.HatayiAl();
            if (!s.Basarili() || !s.Deger().has_value()) {
                Tamamla(nullptr);
                return;
            }
            // Points into the result, which is enough because Tamamla does all its work, modal
            // dialogs included, before it returns.
            Tamamla(&*s.Deger());
        });
}

void Tgirisform::GirisBilgisiYaz(const TSonucBilgisi& kayit) {
    // Goes first so that this machine's own values, written below, are the ones that remain
    // whatever the server's record brought.
    Bilgim.Kopyala(kayit);
    Bilgim.BilgiSayarAdi = BilgisayarAdiAl().toStdString();
    Bilgim.BilgisayarKullanici = WindowsKullaniciAl().toStdString();
    Bilgim.Icip = YerelIpAl().toStdString();
    Bilgim.BILGISAYARID = idsi.toStdString();
    Bilgim.Disip = disIp_.toStdString();
}

// Selects the name so that typing replaces it; the password box keeps its text for the next
// attempt.
void Tgirisform::Tekrar() {
    suruyor_ = false;
    giris_->setEnabled(true);
    adi->selectAll();
    adi->setFocus();
}

// The order of the checks matters: no answer, newer version, unknown machine, refused login, and
// only then success. The version comes early so that a machine or user about to be turned away is
// still offered the new setup.
void Tgirisform::Tamamla(const GirisSonucu* sonuc) {
    bekle_->hide();
    if (!sonuc) {
        MesajVer(QStringLiteral("Bağlantı Kurulamadı !"), mtHata, kTamamTusu, mbTamam);
        Tekrar();
        return;
    }
    // Only a newer version is downloaded: a server that names an older one (or a forged answer)
    // never leads back to an older setup.
    if (sonuc->on.Version > kSurum) {
        // Stored before the call because YeniSurumIndir takes the number from Bilgim. Closing the
        // download dialog does not end the login: the checks below go on.
        Bilgim.Version = sonuc->on.Version;
        YeniSurumIndir();
    }
    if (!sonuc->on.Varmi) {
        // A machine the server does not know: the request form, then the program ends.
        IstekFormuAc(IstekAdresi(idsi));
        SurecBitir(0);
        // Makes exec() return something other than Accepted, so TForm1 does not go on as if logged
        // in.
        reject();
        return;
    }
    if (!sonuc->kayit) {
        MesajVer(sonuc->ret.isEmpty()
                     ? QStringLiteral("Kullanıcı Adı ve Şifre Hatalı Lütfen Tekrar Deneyiniz !")
                     : sonuc->ret,
                 mtUyari, kTamamTusu, mbTamam);
        Tekrar();
        return;
    }
    // A login again within the program keeps the dealer a representative works for.
    const TSonucBilgisi onceki = Bilgim;
    // Overwrites Bilgim, so the copy in onceki has to be taken before this line.
    GirisBilgisiYaz(*sonuc->kayit);
    // Devamet emptied this key for the login; from here on the session's settings carry the new
    // one.
    bagim.Parametreler().oturumAnahtari = sonuc->anahtar;
    AyarKaydet();
    // These two types work for a dealer. If a representative with CARINO 57 logs in again, 57 is
    // put back with its code and name and no selection opens. At a first login, or with CARINO
    // still 0, the selection opens, and giving it up ends the login.
    if (Bilgim.MusteriTipi == 1 || Bilgim.MusteriTipi == 2) {
        if (yeniden_ && onceki.CARINO != 0) {
            Bilgim.CARINO = onceki.CARINO;
            Bilgim.carikod = onceki.carikod;
            Bilgim.CariAdi = onceki.CariAdi;
        } else if (!CariSecimiAc()) {
            SurecBitir(0);
            reject();
            return;
        }
    }
    accept();
}

void Tgirisform::YeniSurumIndir() {
    notices::Tdosyaindir indir(this, Bilgim.Version);
    indir.exec();
}

void Tgirisform::IstekFormuAc(const QString& adres) {
    notices::Tformistekyeni form(this);
    form.setWindowTitle(QStringLiteral("Parlavik Otomotiv B2B İstek Formu"));
    // The address from IstekAdresi contains a raw space after "kullanici="; TolerantMode accepts
    // it and encodes it as %20.
    form.Git(QUrl(adres, QUrl::TolerantMode));
    form.exec();
}

bool Tgirisform::CariSecimiAc() {
    // The selector gets the whole session so it can enter the chosen dealer there. Calling an
    // empty std::function would throw, hence the test.
    if (secici_)
        return secici_(oturum_);
    MesajVer(QStringLiteral("Satış temsilcisi girişi için cari seçimi bu sürümde henüz yok.\r\n"
                            "Lütfen bayi kullanıcısıyla giriş yapın."),
             mtBilgi, kTamamTusu, mbTamam);
    return false;
}

// Stays available while a login runs, as only the login button is disabled then.
void Tgirisform::Vazgec() {
    SurecBitir(0);
    reject();
}

} // namespace rvz::app
