// Tbakiyesiparisler ("Bakiye Siparişler"): a dealer's backorder lines with their totals, the
// footer of the focused line's order, and the balance and price changes of a line.
//
// The window works on its own session: a copy of the opener's connection settings and session
// record (for the customer selection, with the chosen dealer's CARINO). Every remote call runs in
// the background; a change keeps the window waiting until its answer is in, then the list is
// read again.
#pragma once

#include "baglanti.h"
#include "baglantiu.h"
#include "bakiye_sutunlari.h"
#include "oturum.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace rvz {
class TIzgara;
class TVeriSeti;
} // namespace rvz

namespace rvz::app {
class BeklemeGostergesi;
class SekmeYukleyici;
} // namespace rvz::app

namespace rvz::sepet {

class Tbakiyesiparisler : public QDialog {
    Q_OBJECT
public:
    // `basligiYaz`, when given, gets the tab caption "N=Bakiyeler" after every load.
    Tbakiyesiparisler(const app::BaglantiParametreleri& bagim, const TSonucBilgisi& bilgi, BakiyeYeri yer,
                      QWidget* ust = nullptr, std::function<void(const QString&)> basligiYaz = {});
    ~Tbakiyesiparisler() override;

    // Reads the dealer's backorders (the totals and the focused line's footer follow).
    void BakiyeAlalim();
    // Places the window for modal use: 50 from the left, the screen less 100 wide and 150 high.
    void Goster();

    // The context menu's items, each for the focused line.
    void BakiyeyiSil();
    void BakiyeyiDegistir();
    void FiyatiDegistir();

    bool Yukleniyor() const;
    // Changes and footer reads still out.
    int BekleyenIslem() const { return bekleyen_; }

    const BakiyeKurallari& Kurallar() const { return kurallar_; }
    TVeriSeti& bakiyesepet() { return *bakiyesepet_; }
    const TSiparisDipAyrinti& asagi() const { return asagi_; }
    TIzgara* Izgara() const { return izgara_; }
    QMenu* AcilirMenu() const { return menu_; }
    const TSonucBilgisi& bilgi() const { return oturum_.Bilgi(); }

    void reject() override;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    QWidget* AltBolumYap();
    void MenuYap();
    void Yuklendi();
    void BakiyeToplamlariYaz();
    void OdakDegisti();
    void SiparisDipAl(int idno);
    void DipBilgileriYaz();
    void Sigdir();
    // The focused line's dataset row, -1 when none (or while the list loads).
    int OdakSatir() const;
    // Sends one change; `basari` is said only when the server accepted it. The list is read
    // again in every case the server was reached.
    template <class Is> void DegisiklikGonder(Is is, const QString& basari, const QString& hata);

    app::TOturum oturum_;
    BakiyeKurallari kurallar_;
    // Shared with a load's work, which may outlive a window closed while it runs.
    std::shared_ptr<TVeriSeti> bakiyesepet_;
    TSiparisDipAyrinti asagi_;
    int sonDip_ = 0;
    int bekleyen_ = 0;

    TIzgara* izgara_;
    app::SekmeYukleyici* yukleyici_;
    app::BeklemeGostergesi* gosterge_;
    QMenu* menu_;
    QPushButton* kapat_;
    QLabel *_sipdurun, *_teslimcinsi, *_kargocinsi, *_kargo, *_veren;
    QPlainTextEdit *_sizin, *_bizim;
    QLabel *aratoplaml, *indiriml, *nettutarl, *vergil, *geneltoplaml;
};

// The totals panel's five texts for the backorder lines: "Toplam:" … "Genel Toplam:" (the last
// with at least two digits before the decimal separator).
QStringList BakiyeToplamYazilari(const TVeriSeti& bakiyeler);

// Opens the backorders of the session's dealer modally ("Sipariş Bakiyeleriniz").
void BakiyeleriGoster(const app::TOturum& oturum, QWidget* ust);
// Opens the backorders of the dealer whose CARINO `bilgi` carries, over the whole screen, as the
// customer selection's "Bakiyelerini Göster" shows them.
void CariBakiyeleriniGoster(QWidget* ust, const app::BaglantiParametreleri& ayarlar,
                            const TSonucBilgisi& bilgi);

} // namespace rvz::sepet
