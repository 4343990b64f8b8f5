// Traporform ("Raporlar"): the orders taken and the items sold between two dates, for sales
// staff. "Göster" reads the active tab's report only; the other keeps what it showed.
#pragma once

#include "oturum.h"

#include <QDialog>

#include <memory>

class QDateEdit;
class QPushButton;
class QTabWidget;

namespace rvz {
class TGrupluIzgara;
class TIzgara;
class TVeriSeti;
} // namespace rvz

namespace rvz::app {
class BeklemeGostergesi;
}

namespace rvz::sales {

class Traporform : public QDialog {
    Q_OBJECT
public:
    // Each report runs on its own copy of the session's connection and record.
    explicit Traporform(const app::TOturum& oturum, QWidget* ust = nullptr);
    ~Traporform() override;

    // "Göster": the active tab's report for the two dates.
    void Goster();
    void AlinanSiparisleriGoster();
    void SatilanStoklariGoster();
    bool Yukleniyor() const { return yukleniyor_; }

    TVeriSeti& siparis() { return *siparis_; }
    TVeriSeti& stok() { return *stok_; }
    TGrupluIzgara* SiparisIzgarasi() const { return siparisIzgara_; }
    TIzgara* StokIzgarasi() const { return stokIzgara_; }
    QTabWidget* Sekmeler() const { return sekmeler_; }
    QDateEdit* tarih1() const { return tarih1_; }
    QDateEdit* tarih2() const { return tarih2_; }

private:
    // Runs one report member with the dates; `al` takes the rows on this thread.
    template <class Getir, class Al> void RaporOku(Getir getir, Al al);

    const app::TOturum& oturum_;
    std::unique_ptr<TVeriSeti> siparis_;
    std::unique_ptr<TVeriSeti> stok_;
    bool yukleniyor_ = false;
    QDateEdit* tarih1_;
    QDateEdit* tarih2_;
    QPushButton* goster_;
    app::BeklemeGostergesi* gosterge_;
    QTabWidget* sekmeler_;
    TGrupluIzgara* siparisIzgara_;
    TIzgara* stokIzgara_;
};

// "Raporlar" of the main window: the window shown modally, released when closed.
void RaporlariGoster(const app::TOturum& oturum, QWidget* ust);

} // namespace rvz::sales
