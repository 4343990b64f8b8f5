// "Sipariş Ayrıntısı": the lines of one order, its footer information and its totals.
#pragma once

#include "baglantiu.h"
#include "gecmis_hesaplari.h"
#include "gecmis_ortak.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPlainTextEdit;

namespace rvz {
class TIzgara;
class TVeriSeti;
} // namespace rvz

namespace rvz::gecmis {

class Tayrinti_siparis : public QDialog {
    Q_OBJECT
public:
    explicit Tayrinti_siparis(QWidget* ust = nullptr);
    ~Tayrinti_siparis() override;

    // The lines (the window keeps them) and the footer record (copied; null leaves it empty).
    void Doldur(std::unique_ptr<TVeriSeti> sepet, const TSiparisDipAyrinti* dip);
    // The totals of the lines, then DipYaz.
    void SepetHesapla();
    void DipYaz();

    const SiparisToplamlari& Toplamlar() const { return toplamlar_; }
    TIzgara* Izgara() const { return izgara_; }

protected:
    void resizeEvent(QResizeEvent* olay) override;

private:
    std::unique_ptr<TVeriSeti> sepet_;
    TSiparisDipAyrinti asagi;
    SiparisToplamlari toplamlar_;
    TIzgara* izgara_;
    QLabel *durumu_, *teslimCinsi_, *kargoCinsi_, *kargo_, *veren_;
    QPlainTextEdit *sizinMesaj_, *bizimMesaj_;
    ToplamEtiketleri toplamEtiketleri_;
};

} // namespace rvz::gecmis
