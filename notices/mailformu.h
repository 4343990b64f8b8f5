// Tmailform "Mail Gönder": a subject and a text the server forwards to the distributor together
// with the dealer's registered firm data. The send runs in the background; the dialog cannot be
// left while it runs.
#pragma once

#include "baglanti.h"
#include "baglantiu.h"
#include "mesgul_diyalog.h"
#include "oturum.h"

#include <QString>
#include <QStringList>

#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace rvz::app {
class BeklemeGostergesi;
}

namespace rvz::notices {

inline const QString kMailGonderildi = QStringLiteral("Mail Gönderildi !");
inline const QString kMailHatasi = QStringLiteral("Mail Göndermede Hata\r\nLütfen Tekrar Deneyin !");

// The lines of the text as one comma-separated text: a line holding a comma, a double quote, a
// space or a control character is put in double quotes with its quotes doubled; a text of one
// empty line is two double quotes.
QString MailGovdesi(const QStringList& satirlar);
// The lines of a multi-line box as the text holds them (a last line break makes no empty line).
QStringList Satirlar(const QString& metin);

class Tmailform : public app::TMesgulDiyalog {
    Q_OBJECT
public:
    // The form with its own copies of the session's connection settings and record.
    static std::unique_ptr<Tmailform> Ac(QWidget* sahip, const app::TOturum& oturum);
    Tmailform(QWidget* sahip, const TSonucBilgisi& bilgi, const app::BaglantiParametreleri& con);
    ~Tmailform() override;

    QLineEdit* baslik;
    QPlainTextEdit* konu;
    QPushButton* Gonder() const { return gonder_; }
    QPushButton* Kapat() const { return kapat_; }
    bool Gonderiyor() const { return Mesgul(); }

    // The checks of "Gönder", in order; false after the first that fails has told the user.
    bool MailDogrula();
    void MailGonder();

private:
    app::BaglantiParametreleri con_;
    TSonucBilgisi Bilgim;
    QPushButton* gonder_;
    QPushButton* kapat_;
    app::BeklemeGostergesi* gosterge_;
};

} // namespace rvz::notices
