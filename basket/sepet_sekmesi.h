// The "Sepet" tab: the basket grid over the main window's `sepet`, the selection, the
// deletions, the totals of the selected lines, the overdue warning and "Gönder".
#pragma once

#include "kullanici_tipi.h"
#include "oturum.h"
#include "sepet_islemleri.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rvz {
class TIzgara;
class TVeriSeti;
} // namespace rvz

namespace rvz::app {
class SekmeYukleyici;
}

namespace rvz::sepet {

struct SepetSekmesiBaglami {
    app::TOturum* oturum = nullptr; // its `Sepet` is the tab's dataset
    QLineEdit* araedit = nullptr;   // focused again after a selection change
    QWidget* gosterge = nullptr;    // visible while the basket loads
    std::function<void(const QString&)> basligiYaz;
};

class TSepetSekmesi : public QWidget {
    Q_OBJECT
public:
    TSepetSekmesi(SepetSekmesiBaglami baglam, QWidget* ust = nullptr);

    void KurallariUygula(const app::KullaniciTipiKurallari& kurallar);

    // Showing the tab: the overdue warning and the basket, both in the background.
    void Goster();
    bool Yukleniyor() const;
    // Reads the basket again through the tab's load (its caption "N=Sepet" and the totals are
    // written when it arrives). While a load runs, one more is asked for after it.
    void SepetiGetir();
    // Runs `devam` once the basket has been read: at once when it is and no load runs; otherwise
    // after the running load, or after one started for it.
    void SepetHazirOlunca(std::function<void()> devam);
    // Operations of the tab still out (selection changes, deletions, the order).
    int BekleyenIslem() const { return bekleyen_; }

    void SepetToplamlariYaz();
    void SecimleriAyarla(int secim); // "Hepsini Seç" (1), "Seçimleri Kaldır" (0)
    void SatirSil();
    void HepsiniSil();
    void Gonder();
    // "Listeye Kaydet": the selected lines saved under a name the user gives.
    void ListeyeKaydet();
    // Asks the server whether the dealer is overdue; the answer replaces the warning, and a
    // lost connection leaves it as it was. Every load of the basket asks again.
    void CariBakiyeUyariBak();

    TIzgara* Izgara() const { return sepetgrid_; }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

signals:
    // A line to open in change mode, by its SIRANO.
    void SatirDegistirIstendi(int sirano);

private:
    QWidget* AltBolumYap();
    void CiftTiklama(int satir);
    void SatirDegistir();
    bool OdakSatiraGit();
    void MenuGoster(const QPoint& konum);
    void YuklemeBitti();
    void Yuklendi();
    // Sends the selection changes on one connection; only an accepted change is shown.
    void SecimleriGonder(std::vector<SecimDegisikligi> degisiklikler);
    // Sends a deletion; the basket is read again afterwards and `bilgi` tells of the success.
    void SilmeGonder(std::function<void(app::UzakCagri&)> sil, const QString& bilgi);
    TVeriSeti& Sepet() const { return b_.oturum->Sepet(); }
    // The screen-width rule for the columns, then each at least as wide as its content.
    void Sigdir();

    SepetSekmesiBaglami b_;
    TIzgara* sepetgrid_;
    app::SekmeYukleyici* yukleyici_;
    QPushButton* hepsiniSec_ = nullptr;
    QPushButton* secimleriKaldir_ = nullptr;
    QPushButton* listeyeKaydet_ = nullptr;
    QLabel* lbluyarbakiye_ = nullptr;
    std::vector<std::function<void()>> hazirOlunca_;
    int bekleyen_ = 0;
    int uyariSorusu_ = 0; // the latest warning question; older answers are dropped
    QLabel *aratoplaml_ = nullptr, *indiriml_ = nullptr, *nettutarl_ = nullptr, *vergil_ = nullptr,
           *geneltoplaml_ = nullptr;
};

} // namespace rvz::sepet
