// The "Sanal Pos" tab: every show asks the server for the dealer's balance and opens the payment
// page of the distributor's web site with it in the user's browser.
#pragma once

#include "oturum.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace rvz::gecmis {

inline const QString kBaglantiHatasi = QStringLiteral("Bağlantı Hatası \r\nLütfen Sonra Tekrar Deneyiniz !");
inline const QString kGuvenliDegil =
    QStringLiteral("Sisteminiz Güvenli Değil\r\nÖdeme Alamıyoruz !\r\nLütfen Windows'u güncelleyiniz");

class TSanalPos : public QWidget {
    Q_OBJECT
public:
    // `stokSekmesineGec` makes the stock list the active tab (no balance, no page).
    TSanalPos(const app::TOturum& oturum, std::function<void()> stokSekmesineGec, QWidget* ust = nullptr);

    void Goster();
    bool Yukleniyor() const { return bekleyen_ > 0; }
    // The page address last opened (empty before the first).
    const QString& SonAdres() const { return sonAdres_; }

signals:
    void Bitti();

private:
    const app::TOturum& oturum_;
    std::function<void()> stokSekmesineGec_;
    QLabel* bilgi_;
    QString sonAdres_;
    int bekleyen_ = 0;
};

} // namespace rvz::gecmis
