// TONAYSIP, "Sipariş Onay": who orders for which dealer and how much, the delivery type, the
// cargo type and firm and a note; "Evet" accepts only a complete choice.
#pragma once

#include "baglantiu.h"
#include "oturum.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;

namespace rvz::app {
class UzakCagri;
}

namespace rvz::sepet {

class TONAYSIP : public QDialog {
    Q_OBJECT
public:
    // `Ac`: the main window, the session, the overdue warning and the general total as shown.
    // The delivery and cargo types load in the background.
    TONAYSIP(QWidget* AOwner, const app::TOturum& oturum, const QString& mesaj, const QString& _toplam);

    // The choices, set when "Evet" passes its checks.
    int td = 0;
    int kt = 0;
    int KN = 0;
    QString Aciklama() const;

    // Fills the firm list for a cargo type (also what a click on a cargo type does), in the
    // background.
    void KargoFirmalariniGetir(int kargoTuru);
    // Lists still loading.
    int BekleyenCagri() const { return bekleyen_; }
    void Evet();

private:
    void TeslimVeKargoTurleriniGetir();
    void FirmaDegisti();
    QGroupBox* RadyoGrubu(const char* baslik, const char* ad, QButtonGroup*& grup, QVBoxLayout*& duzen);

    const app::TOturum& oturum_;
    TSonucBilgisi sbilgi_;
    int bekleyen_ = 0;
    int sonKargoSorusu_ = 0;
    QString toplam_;
    QButtonGroup* teslim_ = nullptr;
    QVBoxLayout* teslimDuzeni_ = nullptr;
    QButtonGroup* kargoTurleri_ = nullptr;
    QVBoxLayout* kargoTurDuzeni_ = nullptr;
    QComboBox* kargocombo_;
    QLabel* uyarikargo_;
    QPlainTextEdit* aciklamagir_;
    struct Firma {
        QString adi;
        int sirano = 0;
        QString uyari;
    };
    std::vector<Firma> kargo_;
};

// The work of sending the order: SiparisKaydet for the session's dealer; true when the server
// reports the order saved.
bool SiparisiKaydet(app::UzakCagri& c, int kargoFirmasi, int kargoTuru, const QString& aciklama, int teslim);

} // namespace rvz::sepet
