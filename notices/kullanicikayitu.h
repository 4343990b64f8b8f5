// Tkullanicikayit "Şifre Değiştirme İsteği": the dealer's firm and user data, partly filled from
// the server, completed by the user and sent to the distributor as a password change request.
#pragma once

#include "baglanti.h"
#include "baglantiu.h"
#include "mesgul_diyalog.h"
#include "oturum.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rvz::app {
class BeklemeGostergesi;
}

namespace rvz::notices {

inline const QString kIstekGonderildi = QStringLiteral("İsteğiniz Gönderildi!");

class Tkullanicikayit : public app::TMesgulDiyalog {
    Q_OBJECT
public:
    // Makes the form with its own copies of the connection and the session record and starts
    // filling the firm data from the server (the form waits for them, disabled).
    static std::unique_ptr<Tkullanicikayit> Ac(QWidget* sahip, const app::TOturum& oturum);
    Tkullanicikayit(QWidget* sahip, const TSonucBilgisi& bilgi, const app::BaglantiParametreleri& con);
    ~Tkullanicikayit() override;

    void CariBilgisiDoldur();
    // The checks of "Gönder", in order; false after the first empty box has been pointed out.
    bool AlanlariDogrula();
    void SifreIstegiGonder();
    bool Calisiyor() const { return Mesgul(); }

    QLabel* lblid;
    QLineEdit *firmaadi, *adres1, *adres2, *ilce, *sehir, *telefon, *fax, *vd, *vn, *yetkili;
    QLineEdit *kullaniciadi, *sifre, *mail, *kargoambar;
    QPushButton* Gonder() const { return gonder_; }
    QPushButton* Kapat() const { return kapat_; }

    // The required boxes in the order they are checked, with their messages.
    std::vector<std::pair<QLineEdit*, QString>> ZorunluAlanlar() const;

private:
    app::BaglantiParametreleri con_;
    TSonucBilgisi Bilgim;
    QString idsi_;
    QPushButton* gonder_;
    QPushButton* kapat_;
    app::BeklemeGostergesi* gosterge_;
};

} // namespace rvz::notices
