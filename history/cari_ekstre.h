// The "Cari Ekstre" tab: the dealer's statement with the running balance, read again on every
// show; "Hareket İncele" (and a double click) opens the invoice or the collection behind a row.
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

class TCariEkstre : public QWidget {
    Q_OBJECT
public:
    TCariEkstre(app::TOturum& oturum, QWidget* gosterge, QWidget* ust = nullptr);
    ~TCariEkstre() override;

    void Goster(); // EkstreAl
    bool Yukleniyor() const;
    // "Hareket İncele" on the focused row.
    void HareketIncele();
    void FaturaAyrintisiAc(int idno);
    void TahsilatAyrintisiAc(int idno);

    TIzgara* Izgara() const { return izgara_; }
    const TVeriSeti& Ekstre() const { return *ekstre_; }

signals:
    // A document window is about to be shown (tests look at it from here).
    void AyrintiAcildi(QWidget* pencere);

private:
    void MenuGoster(const QPoint& konum);

    app::TOturum& oturum_;
    QWidget* gosterge_;
    std::shared_ptr<TVeriSeti> ekstre_; // EKSTRE; a running load holds it too
    TIzgara* izgara_;
    app::SekmeYukleyici* yukleyici_;
    bool aciliyor_ = false;
};

} // namespace rvz::gecmis
