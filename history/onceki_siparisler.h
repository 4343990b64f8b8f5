// The "Önceki Siparişler" tab: the dealer's orders, read again on every show; "Siparişi İncele"
// (and a double click) opens the order's detail.
#pragma once

#include "oturum.h"

#include <QWidget>

#include <memory>

namespace rvz {
class TIzgara;
class TVeriSeti;
} // namespace rvz

namespace rvz::app {
class SekmeYukleyici;
}

namespace rvz::gecmis {

class TOncekiSiparisler : public QWidget {
    Q_OBJECT
public:
    // `gosterge` shows while the list loads and while an order's detail is read.
    TOncekiSiparisler(app::TOturum& oturum, QWidget* gosterge, QWidget* ust = nullptr);
    ~TOncekiSiparisler() override;

    void Goster(); // OncekiSiparisleriAl
    bool Yukleniyor() const;
    // "Siparişi İncele": the focused order in "Sipariş Ayrıntısı"; nothing without one.
    void SiparisiIncele();
    // Whether "Sipariş Bakiyeleriniz" leads anywhere yet.
    void BakiyelerAcik(bool acik) { bakiyelerAcik_ = acik; }

    TIzgara* Izgara() const { return izgara_; }
    const TVeriSeti& Oncekiler() const { return *oncekiler_; }

signals:
    void BakiyelerIstendi();     // "Sipariş Bakiyeleriniz"
    void TumSiparislerIstendi(); // "Tüm Siparişler"
    // The detail window is about to be shown (tests look at it from here).
    void AyrintiAcildi(QWidget* pencere);

private:
    void MenuGoster(const QPoint& konum);

    app::TOturum& oturum_;
    QWidget* gosterge_;
    std::shared_ptr<TVeriSeti> oncekiler_; // ONCEKILER; a running load holds it too
    TIzgara* izgara_;
    app::SekmeYukleyici* yukleyici_;
    bool bakiyelerAcik_ = false;
    bool inceleniyor_ = false;
};

} // namespace rvz::gecmis
