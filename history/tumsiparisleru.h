// "Sipariş Hareketleri": the dealer's order lines across all orders, for every item (stock
// number 0) or for one item.
#pragma once

#include "kullanici_tipi.h"
#include "oturum.h"

#include <QDialog>

#include <memory>

namespace rvz {
class TIzgara;
class TVeriSeti;
} // namespace rvz

namespace rvz::gecmis {

class Ttumsiparisler : public QDialog {
    Q_OBJECT
public:
    Ttumsiparisler(const app::KullaniciTipiKurallari& kurallar, int stokno, QWidget* ust = nullptr);
    ~Ttumsiparisler() override;

    void Doldur(std::unique_ptr<TVeriSeti> bakiyesepet);
    // 50 pixels from the screen's left and top, its width less 100 and its height less 150.
    void Goster();

    int Stokno() const { return stokno_; }
    TIzgara* Izgara() const { return izgara_; }

private:
    int stokno_;
    std::unique_ptr<TVeriSeti> bakiyesepet_;
    TIzgara* izgara_;
};

// SiparisHareketleriAc: reads the lines in the background (the main window waits, its event loop
// running), then shows the window modally. A failed read shows the error's text and no window.
// `acildi` runs just before the window is shown.
void SiparisHareketleriAc(QWidget* ana, const app::TOturum& oturum,
                          const app::KullaniciTipiKurallari& kurallar, int stokno,
                          std::function<void(Ttumsiparisler&)> acildi = {});

} // namespace rvz::gecmis
