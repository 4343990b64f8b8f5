// Tacilisreklam: the opening advertisement, shown once after start-up when the server has
// advertisements. One page at a time with its title and picture; the arrows page through them,
// any other key closes the window, and a click on a picture with an action closes it with OK so
// the main window acts on it.
#pragma once

#include "baglanti.h"
#include "baglantiu.h"
#include "oturum.h"

#include <QDialog>
#include <QImage>
#include <QString>

#include <memory>

class QLabel;
class QPushButton;
class QSlider;

namespace rvz::app {
class BeklemeGostergesi;
}

namespace rvz::notices {

class ReklamResmi;

class Tacilisreklam : public QDialog {
    Q_OBJECT
public:
    static constexpr int kGenislik = 606;
    static constexpr int kYukseklik = 480;

    // Makes the window with its own copies of the connection and the session record, and starts
    // loading the first advertisement.
    static std::unique_ptr<Tacilisreklam> Ac(QWidget* sahip, const app::TOturum& oturum);
    Tacilisreklam(QWidget* sahip, const TSonucBilgisi& bilgi, const app::BaglantiParametreleri& con);
    ~Tacilisreklam() override;

    // Loads and shows the advertisement with this 1-based number. Refused while a load runs.
    void REsimGoster(int numara);
    void Onceki();
    void Sonraki();

    int sirasi = 1;
    int adet = 0;
    // The action of the advertisement shown.
    QString arama;

    bool Yukleniyor() const { return yukleniyor_; }
    QLabel* Baslik() const { return baslik_; }
    QLabel* Konum() const { return konum_; }
    ReklamResmi* Resim() const { return resim_; }
    QPushButton* OncekiTusu() const { return onceki_; }
    QPushButton* SonrakiTusu() const { return sonraki_; }

protected:
    void keyPressEvent(QKeyEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void KonumYaz();
    void ResimTiklandi();

    app::BaglantiParametreleri con_;
    TSonucBilgisi Bilgim;
    bool yukleniyor_ = false;
    QLabel* baslik_;
    ReklamResmi* resim_;
    QPushButton* onceki_;
    QPushButton* sonraki_;
    app::BeklemeGostergesi* gosterge_;
    QLabel* konum_;
    QSlider* yakinlik_;
    QPushButton* kapat_;
};

// The picture of an advertisement: fitted into its place, larger or smaller with the zoom
// control, a hand cursor over it; a click asks for its action.
class ReklamResmi : public QWidget {
    Q_OBJECT
public:
    explicit ReklamResmi(QWidget* ust = nullptr);
    void ResimAta(const QImage& resim);
    const QImage& Resmi() const { return resim_; }
    // Percent of the fitted size; 100 fits the picture into the place.
    void YakinlikAta(int yuzde);

signals:
    void Tiklandi();

protected:
    void paintEvent(QPaintEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;

private:
    QImage resim_;
    int yuzde_ = 100;
};

// After the start-up work: shows the advertisements when `acilisadet` is above 0 and answers the
// action of the one the user clicked (empty when none was).
QString AcilisReklamGoster(QWidget* ana, const app::TOturum& oturum, int acilisadet);

} // namespace rvz::notices
