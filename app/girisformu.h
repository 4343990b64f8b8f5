// Tgirisform: the login. Asks the server what it needs before the check (is this machine
// registered, which program version), has the server check the typed user name and password,
// keeps the session key it answers with the connection settings, remembers the user, and sends
// the user on: into the program, to the customer selection (sales representatives), to the setup
// download (outdated program) or to the web request form (unknown machine).
#pragma once

#include "baglanti.h"
#include "baglantiu.h"
#include "oturum.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rvz::app {

class BeklemeGostergesi;

class Tgirisform : public QDialog {
    Q_OBJECT
public:
    // `yeniden`: a login again after the session ended; a representative keeps the chosen dealer.
    // Logs in on the session's connection and fills its record.
    explicit Tgirisform(TOturum& oturum, bool yeniden = false);

    // The customer selection of a sales representative; answers whether a dealer was chosen.
    // The window that offers it installs itself here.
    using CariSecici = std::function<bool(TOturum&)>;
    static CariSecici CariSeciciAta(CariSecici secici);

    // The web request form's address for this machine.
    static QString IstekAdresi(const QString& idsi);
    // The machine's external address; always the loopback address.
    static QString DisIpAl();

    void AyarOku();
    void AyarKaydet();
    // Starts the login as the "Giriş" button does; ignored while one runs.
    void Giris();
    bool GirisSuruyor() const { return suruyor_; }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void paintEvent(QPaintEvent* olay) override;

private:
    // The settings the login goes out with: the configured server, no session yet.
    static BaglantiParametreleri GirisAyarlari(BaglantiParametreleri p);
    void Devamet(const QString& adres);
    // The session record the server registered for this machine, with this machine's own fields.
    void GirisBilgisiYaz(const TSonucBilgisi& kayit);
    // What the server answered: the record before the check, then the login's record and session
    // key, or its refusal.
    struct GirisSonucu {
        TSonucBilgisi on;
        std::optional<TSonucBilgisi> kayit;
        std::string anahtar;
        QString ret;
    };
    void Tamamla(const GirisSonucu* sonuc); // null: the server could not be asked
    void Tekrar();                          // back to idle after a message
    void YeniSurumIndir();
    void IstekFormuAc(const QString& adres);
    bool CariSecimiAc();
    void Vazgec();

    TOturum& oturum_;
    TBaglanti& bagim;
    TSonucBilgisi& Bilgim;
    QString idsi;
    QString disIp_;
    bool suruyor_ = false;
    bool yeniden_ = false;

    QLineEdit* adi;
    QLineEdit* sifre;
    QCheckBox* benihatirla;
    QPushButton* giris_;
    QPushButton* vazgec_;
    BeklemeGostergesi* bekle_;
};

} // namespace rvz::app
