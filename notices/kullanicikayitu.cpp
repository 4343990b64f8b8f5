/*
 * Collects a dealer's firm and user data and sends them to the server as a password change
 * request. Ac builds the form and starts CariBilgisiDoldur, which fetches the stored firm record
 * and fills the address, phone and tax boxes when it arrives. The send button runs AlanlariDogrula
 * first and SifreIstegiGonder only if that passes. Both remote calls go through app::UzakIslem
 * with one lambda that makes the call and one that handles the answer, and both use the busy state
 * and a wait lock to keep the form from being used meanwhile.
 */
#include "kullanicikayitu.h"

#include "bekleme_gostergesi.h"
#include "bekleme_kilidi.h"
#include "mesaj.h"
#include "proxim.h"
#include "uzak_islem.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace rvz::notices {

namespace {

// The length limit holds for setText as well as for typing, so a longer value coming from the
// server or the session is cut to it. An object name in ad has to be plain Latin-1.
QLineEdit* Kutu(QWidget* ust, const char* ad, const QString& etiket, int uzunluk = 100) {
    auto* k = new QLineEdit(ust);
    k->setObjectName(QLatin1String(ad));
    k->setAccessibleName(etiket);
    k->setMaxLength(uzunluk);
    return k;
}

QLabel* Baslik(const QString& metin, QWidget* ust) {
    auto* e = new QLabel(metin, ust);
    e->setAlignment(Qt::AlignCenter);
    QFont f = e->font();
    f.setBold(true);
    e->setFont(f);
    return e;
}

} // namespace

// The fetch starts only after the constructor has finished, because its answer writes into the
// boxes and its wait lock uses gosterge_.
std::unique_ptr<Tkullanicikayit> Tkullanicikayit::Ac(QWidget* sahip, const app::TOturum& oturum) {
    auto form = std::make_unique<Tkullanicikayit>(sahip, oturum.Bilgi(), oturum.Baglanti().Parametreler());
    form->CariBilgisiDoldur();
    return form;
}

Tkullanicikayit::Tkullanicikayit(QWidget* sahip, const TSonucBilgisi& bilgi,
                                 const app::BaglantiParametreleri& con)
    : app::TMesgulDiyalog(sahip), con_(con) {
    // Must come before idsi_ and the texts at the end of the constructor, which are read from this
    // copy and not from bilgi.
    Bilgim.Kopyala(bilgi);
    // The machine identifier the program read at start.
    idsi_ = QString::fromStdString(Bilgim.BILGISAYARID);
    setObjectName(QStringLiteral("kullanicikayit"));
    setWindowTitle(QStringLiteral("Şifre Değiştirme İsteği"));

    lblid = new QLabel(QStringLiteral("Bilgisayar ID: ") + idsi_, this);
    lblid->setObjectName(QStringLiteral("lblid"));
    lblid->setTextInteractionFlags(Qt::TextSelectableByMouse);
    firmaadi = Kutu(this, "firmaadi", QStringLiteral("Firma Adı"), 200);
    adres1 = Kutu(this, "adres1", QStringLiteral("Adres"), 200);
    adres2 = Kutu(this, "adres2", QStringLiteral("Adres2"), 200);
    ilce = Kutu(this, "ilce", QStringLiteral("İlçe"));
    sehir = Kutu(this, "sehir", QStringLiteral("Şehir"));
    telefon = Kutu(this, "telefon", QStringLiteral("Telefon"), 40);
    fax = Kutu(this, "fax", QStringLiteral("Fax"), 40);
    vd = Kutu(this, "vd", QStringLiteral("Vergi Dairesi"));
    vn = Kutu(this, "vn", QStringLiteral("Vergi No"), 20);
    yetkili = Kutu(this, "yetkili", QStringLiteral("Yetkili"));
    kullaniciadi = Kutu(this, "kullaniciadi", QStringLiteral("Kullanıcı Adı"));
    sifre = Kutu(this, "sifre", QStringLiteral("Şifre"));
    mail = Kutu(this, "mail", QStringLiteral("Mail"), 200);
    kargoambar = Kutu(this, "kargoambar", QStringLiteral("Kargo Ambar"));

    auto* izgara = new QGridLayout;
    izgara->setHorizontalSpacing(8);
    izgara->setVerticalSpacing(6);
    izgara->setColumnStretch(1, 1);
    izgara->setColumnStretch(2, 1);
    int satir = 0;
    // Adds one labelled row and moves satir on, which it captures by reference together with
    // izgara. A single box spans columns 1 and 2, a pair takes one each. With the headings the
    // rows run from 0 to 12: heading 0, firm data 1 to 7, heading 8, user data 9 to 12.
    const auto ekle = [&](const QString& etiket, QLineEdit* sol, QLineEdit* sag = nullptr) {
        auto* e = new QLabel(etiket, this);
        e->setBuddy(sol);
        izgara->addWidget(e, satir, 0, Qt::AlignRight);
        if (sag) {
            izgara->addWidget(sol, satir, 1);
            izgara->addWidget(sag, satir, 2);
        } else {
            izgara->addWidget(sol, satir, 1, 1, 2);
        }
        ++satir;
    };
    izgara->addWidget(Baslik(QStringLiteral("Firma Bilgileri"), this), satir++, 0, 1, 3);
    ekle(QStringLiteral("Firma Adı:"), firmaadi);
    ekle(QStringLiteral("Adres:"), adres1);
    ekle(QStringLiteral("Adres2:"), adres2);
    ekle(QStringLiteral("İlçe/Şehir:"), ilce, sehir);
    ekle(QStringLiteral("Telefon/Fax:"), telefon, fax);
    ekle(QStringLiteral("Vergi Dairesi / No:"), vd, vn);
    ekle(QStringLiteral("Yetkili:"), yetkili);
    izgara->addWidget(Baslik(QStringLiteral("Kullanıcı Bilgileri"), this), satir++, 0, 1, 3);
    ekle(QStringLiteral("Kullanıcı Adı:"), kullaniciadi);
    ekle(QStringLiteral("Şifre:"), sifre);
    ekle(QStringLiteral("Mail:"), mail);
    ekle(QStringLiteral("Kargo Ambar:"), kargoambar);

    kapat_ =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Kapat"), this);
    kapat_->setObjectName(QStringLiteral("btnkapat"));
    gonder_ = new QPushButton(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Gönder"), this);
    gonder_->setObjectName(QStringLiteral("btngonder"));
    for (auto* t : {kapat_, gonder_}) {
        // Keeps Enter in a text box from pressing one of these buttons, which QDialog would
        // otherwise do with an auto-default button.
        t->setAutoDefault(false);
        t->setMinimumWidth(110);
    }
    gosterge_ = new app::BeklemeGostergesi(this);
    gosterge_->setObjectName(QStringLiteral("gifbekle"));
    gosterge_->hide();
    connect(kapat_, &QPushButton::clicked, this, &Tkullanicikayit::reject);
    connect(gonder_, &QPushButton::clicked, this, [this] {
        if (AlanlariDogrula())
            SifreIstegiGonder();
    });
    auto* tuslar = new QHBoxLayout;
    tuslar->addWidget(gosterge_);
    tuslar->addStretch(1);
    tuslar->addWidget(kapat_);
    tuslar->addWidget(gonder_);

    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(14, 12, 14, 12);
    d->addWidget(lblid);
    d->addLayout(izgara);
    d->addStretch(1);
    d->addLayout(tuslar);
    setMinimumWidth(520);

    kullaniciadi->setText(QString::fromStdString(Bilgim.ADI));
    firmaadi->setText(QString::fromStdString(Bilgim.CariAdi));
}

Tkullanicikayit::~Tkullanicikayit() = default;

// Fills the boxes in two steps: the first lambda asks the server and returns a record by value,
// the second puts it into the widgets. The first one captures only a copy of the identifier and so
// touches neither the form nor its members.
void Tkullanicikayit::CariBilgisiDoldur() {
    MesgulOlsun(true);
    // The answer lambda captures a copy, so the lock outlives this method and lasts until the
    // answer has been handled.
    auto kilit = app::BeklemeKilidi::Kur(this, gosterge_);
    const std::string idsi = idsi_.toStdString();
    app::UzakIslem(
        this, con_, Bilgim, 1,
        [idsi](app::UzakCagri& c) {
            // Returned as it is when the server has no record and the pointer is null. Otherwise
            // the record is copied, so that the answer lambda does not depend on memory belonging
            // to the client.
            TMobilCariBilgisi cari;
            if (const auto* m = c.Istemci().MobilCariBilgisiGetir(0, idsi))
                cari = *m;
            return cari;
        },
        [this, kilit](app::UzakSonuc<TMobilCariBilgisi>& s) {
            // Comes before the early return below, so that the form leaves its busy state on
            // failure too.
            MesgulOlsun(false);
            // Without the server's data the boxes stay empty for the user to fill.
            s.HatayiAl();
            if (!s.Basarili() || s.Deger().CARINO == 0)
                return;
            const auto& m = s.Deger();
            // The string pointers lead into the result s and are valid only inside this lambda.
            // The values replace whatever the boxes hold, even when they are empty. The firm and
            // user names come from the session in the constructor; yetkili, sifre, mail and
            // kargoambar are left to the user.
            const std::pair<QLineEdit*, const std::string*> alanlar[] = {
                {adres1, &m.ADRES1}, {adres2, &m.ADRES2}, {ilce, &m.ILCE},       {sehir, &m.SEHIR},
                {telefon, &m.TEL1},  {fax, &m.FAX1},      {vd, &m.VERGIDAIRESI}, {vn, &m.VERGINO}};
            for (const auto& [kutu, deger] : alanlar)
                kutu->setText(QString::fromStdString(*deger));
        });
}

// Nine of the fourteen boxes are required, listed from top to bottom as on the form, so the first
// message concerns the uppermost gap. Left out, and therefore optional, are adres2, fax, vd, vn
// and kargoambar.
std::vector<std::pair<QLineEdit*, QString>> Tkullanicikayit::ZorunluAlanlar() const {
    return {{firmaadi, QStringLiteral("Firma Adı boş olamaz !")},
            {adres1, QStringLiteral("Adres boş olamaz !")},
            {ilce, QStringLiteral("İlçe Adı boş olamaz !")},
            {sehir, QStringLiteral("Şehir Adı boş olamaz !")},
            {telefon, QStringLiteral("Telefon  boş olamaz !")},
            {yetkili, QStringLiteral("Yetkili  boş olamaz !")},
            {kullaniciadi, QStringLiteral("Kullanıcı  boş olamaz !")},
            {sifre, QStringLiteral("Şifre  boş olamaz !")},
            {mail, QStringLiteral("Mail  boş olamaz !")}};
}

bool Tkullanicikayit::AlanlariDogrula() {
    for (const auto& [kutu, mesaj] : ZorunluAlanlar()) {
        // Trimming serves the test only: three spaces count as empty, but a text that passes is
        // sent with its outer spaces.
        if (!kutu->text().trimmed().isEmpty())
            continue;
        kutu->selectAll();
        kutu->setFocus();
        app::MesajVer(mesaj, app::mtUyari, app::kTamamTusu, app::mbTamam);
        return false;
    }
    return true;
}

void Tkullanicikayit::SifreIstegiGonder() {
    // The busy state is shared with CariBilgisiDoldur, so a request can start neither while the
    // firm data are being fetched nor while an earlier request is running.
    if (Mesgul())
        return;
    MesgulOlsun(true);
    auto kilit = app::BeklemeKilidi::Kur(this, gosterge_);
    std::vector<std::string> d;
    // The order here is the order of the arguments d[0] to d[13] in the call below: firmaadi is
    // d[0], sifre d[11], kargoambar d[13]. A box added or moved here needs the same change there.
    // The texts are read now, so the request carries what AlanlariDogrula has just checked.
    for (auto* k : {firmaadi, adres1, adres2, ilce, sehir, telefon, fax, vd, vn, yetkili, kullaniciadi, sifre,
                    mail, kargoambar})
        d.push_back(k->text().toStdString());
    app::UzakIslem(
        this, con_, Bilgim, 1,
        [idsi = idsi_.toStdString(), d](app::UzakCagri& c) {
            c.Istemci().MailGonserCari(idsi, "Şifre Değiştirme İsteği", d[0], d[1], d[2], d[3], d[4], d[5],
                                       d[6], d[7], d[8], d[9], d[10], d[11], d[12], d[13]);
        },
        [this, kilit](app::UzakSonuc<void>& s) mutable {
            // The busy state ends whether the call succeeded or not, so the user can correct the
            // data and send again.
            MesgulOlsun(false);
            kilit.reset(); // the form is usable again behind the answer
            // A refused connection has been told by BaglantiAc, an error goes to the error report:
            // the confirmation comes only once the server has the request.
            if (s.Basarili())
                app::MesajVer(kIstekGonderildi, app::mtBilgi, app::kTamamTusu, app::mbTamam);
        });
}

} // namespace rvz::notices
