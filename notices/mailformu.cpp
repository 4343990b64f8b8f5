/*
 * Lets the user write a mail to the distributor and sends it together with the firm data the
 * server holds. The send button runs MailDogrula and then MailGonder, which flattens the text with
 * Satirlar and MailGovdesi into one comma-separated string. The remote call first looks up the
 * firm by the computer's identifier and sends the mail only if it finds one. The answer ends the
 * busy state and shows either the confirmation or one general error message.
 */
#include "mailformu.h"

#include "bekleme_gostergesi.h"
#include "mesaj.h"
#include "proxim.h"
#include "uzak_islem.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace rvz::notices {

namespace {

// True for a space, a tab or any other character up to the space, and for a comma or a double
// quote: those would blur the borders between entries. An empty line gives false and is written as
// nothing between two commas.
bool TirnakIster(const QString& satir) {
    for (const QChar h : satir)
        if (h <= QLatin1Char(' ') || h == QLatin1Char(',') || h == QLatin1Char('"'))
            return true;
    return false;
}

} // namespace

// A newline at the very end closes the last line and does not open another: "a\nb\n" gives a and
// b, while "a\n\n" gives a and one empty line. An empty text gives a single empty line, which
// MailGovdesi treats specially.
QStringList Satirlar(const QString& metin) {
    QStringList satirlar = metin.split(QLatin1Char('\n'));
    if (satirlar.size() > 1 && satirlar.last().isEmpty())
        satirlar.removeLast();
    return satirlar;
}

// Joins the lines with commas, quoting those that need it and doubling the quotes inside them. The
// lines Merhaba and 2 adet "A" become Merhaba,"2 adet ""A""".
QString MailGovdesi(const QStringList& satirlar) {
    // One empty line is written as a quoted empty entry, because joining it would give an empty
    // string, the same as for no lines at all.
    if (satirlar.size() == 1 && satirlar.first().isEmpty())
        return QStringLiteral("\"\"");
    QStringList parcalar;
    for (const QString& satir : satirlar) {
        if (TirnakIster(satir)) {
            QString ic = satir;
            ic.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            parcalar << QLatin1Char('"') + ic + QLatin1Char('"');
        } else {
            parcalar << satir;
        }
    }
    return parcalar.join(QLatin1Char(','));
}

std::unique_ptr<Tmailform> Tmailform::Ac(QWidget* sahip, const app::TOturum& oturum) {
    return std::make_unique<Tmailform>(sahip, oturum.Bilgi(), oturum.Baglanti().Parametreler());
}

Tmailform::Tmailform(QWidget* sahip, const TSonucBilgisi& bilgi, const app::BaglantiParametreleri& con)
    : app::TMesgulDiyalog(sahip), con_(con) {
    Bilgim.Kopyala(bilgi);
    setObjectName(QStringLiteral("mailform"));
    setWindowTitle(QStringLiteral("Mail Gönder"));
    resize(560, 420);

    baslik = new QLineEdit(this);
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setAccessibleName(QStringLiteral("Konu"));
    baslik->setMaxLength(200);
    konu = new QPlainTextEdit(this);
    konu->setObjectName(QStringLiteral("konu"));
    konu->setAccessibleName(QStringLiteral("Mail"));
    // Without wrapping, each line on the screen is one entry of the body that MailGovdesi builds.
    konu->setLineWrapMode(QPlainTextEdit::NoWrap);
    konu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    konu->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next widget instead of putting a tab character into the mail.
    konu->setTabChangesFocus(true);

    gonder_ = new QPushButton(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Gönder"), this);
    gonder_->setObjectName(QStringLiteral("btngonder"));
    gonder_->setAutoDefault(false);
    kapat_ =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Kapat"), this);
    kapat_->setObjectName(QStringLiteral("btnkapat"));
    kapat_->setAutoDefault(false);
    for (auto* t : {gonder_, kapat_})
        t->setMinimumWidth(110);
    gosterge_ = new app::BeklemeGostergesi(this);
    gosterge_->setObjectName(QStringLiteral("gifgonder"));
    gosterge_->hide();
    connect(gonder_, &QPushButton::clicked, this, [this] {
        if (MailDogrula())
            MailGonder();
    });
    connect(kapat_, &QPushButton::clicked, this, &Tmailform::reject);

    auto* alanlar = new QGridLayout;
    auto* konuEtiketi = new QLabel(QStringLiteral("Konu:"), this);
    konuEtiketi->setBuddy(baslik);
    auto* mailEtiketi = new QLabel(QStringLiteral("Mail:"), this);
    mailEtiketi->setBuddy(konu);
    alanlar->addWidget(konuEtiketi, 0, 0);
    alanlar->addWidget(baslik, 0, 1);
    alanlar->addWidget(mailEtiketi, 1, 0, Qt::AlignTop);
    alanlar->addWidget(konu, 1, 1);
    alanlar->setRowStretch(1, 1);
    auto* tuslar = new QHBoxLayout;
    tuslar->addWidget(gonder_);
    tuslar->addWidget(gosterge_);
    tuslar->addStretch(1);
    tuslar->addWidget(kapat_);
    auto* d = new QVBoxLayout(this);
    d->addLayout(alanlar, 1);
    d->addLayout(tuslar);
    baslik->setFocus();
}

Tmailform::~Tmailform() = default;

// Checks the subject before the text and stops at the first one that is blank, spaces and newlines
// included, with the focus already in that box when the message appears.
bool Tmailform::MailDogrula() {
    if (baslik->text().trimmed().isEmpty()) {
        baslik->selectAll();
        baslik->setFocus();
        app::MesajVer(QStringLiteral("Lütfen Başlık Giriniz !"), app::mtUyari, app::kTamamTusu, app::mbTamam);
        return false;
    }
    if (konu->toPlainText().trimmed().isEmpty()) {
        konu->selectAll();
        konu->setFocus();
        app::MesajVer(QStringLiteral("Lütfen Konu Giriniz !"), app::mtUyari, app::kTamamTusu, app::mbTamam);
        return false;
    }
    return true;
}

// Sends without checking the boxes itself; the button's handler calls MailDogrula first. A call
// while another is running does nothing.
void Tmailform::MailGonder() {
    if (Mesgul())
        return;
    MesgulOlsun(true);
    gonder_->setEnabled(false);
    gosterge_->show();
    // The three strings are made here and captured by value, so the remote lambda needs no access
    // to the widgets or to Bilgim.
    const std::string idsi = Bilgim.BILGISAYARID;
    const std::string konuBasligi = baslik->text().toStdString();
    const std::string govde = MailGovdesi(Satirlar(konu->toPlainText())).toStdString();
    app::UzakIslem(
        this, con_, Bilgim, 1,
        [idsi, konuBasligi, govde](app::UzakCagri& c) {
            auto& istemci = c.Istemci();
            // No record and a record with CARINO 0 are treated alike: the throw leaves the lambda
            // before the mail call is reached.
            const TMobilCariBilgisi* cari = istemci.MobilCariBilgisiGetir(0, idsi);
            // The mail carries the firm data the server holds; without them it is not sent.
            if (!cari || cari->CARINO == 0)
                throw UzakHata("Bu bilgisayar için kayıtlı firma bilgisi bulunamadı.");
            // The login password stays out of the mail: a mailbox is no place for it.
            istemci.MailGonserCariNormal(idsi, konuBasligi, cari->CARIADI, cari->ADRES1, cari->ADRES2,
                                         cari->ILCE, cari->SEHIR, cari->TEL1, cari->FAX1, cari->VERGIDAIRESI,
                                         cari->VERGINO, cari->YETKILI, cari->KULLANICIADI, "", cari->MAIL, "",
                                         govde);
        },
        [this](app::UzakSonuc<void>& s) {
            // Takes the error out of the result, since every failure is answered below with the
            // same text, kMailHatasi.
            s.HatayiAl();
            MesgulOlsun(false);
            gosterge_->hide();
            if (s.Basarili())
                app::MesajVer(kMailGonderildi, app::mtBilgi, app::kTamamTusu, app::mbTamam);
            else
                app::MesajVer(kMailHatasi, app::mtHata, app::kTamamTusu, app::mbTamam);
            // Comes after the message, so the button stays disabled until MesajVer has returned,
            // on success and on failure.
            gonder_->setEnabled(true);
        });
}

} // namespace rvz::notices
