// "Evrak Ayrıntısı": the lines of an invoice, its header and the totals the server computed.
#pragma once

#include "gecmis_ortak.h"

#include <QDialog>

#include <memory>

class QLabel;

namespace rvz {
class TIzgara;
class TVeriSeti;
} // namespace rvz

namespace rvz::gecmis {

class Tayrinti_fatura : public QDialog {
    Q_OBJECT
public:
    explicit Tayrinti_fatura(QWidget* ust = nullptr);
    ~Tayrinti_fatura() override;

    void Doldur(std::unique_ptr<TVeriSeti> fatura, std::unique_ptr<TVeriSeti> alt);
    // Columns fitted to their content, then BilgileriYaz.
    void EnIyile();
    void BilgileriYaz();

    TIzgara* Izgara() const { return izgara_; }

private:
    std::unique_ptr<TVeriSeti> fatura_;
    std::unique_ptr<TVeriSeti> alt_;
    TIzgara* izgara_;
    QLabel *tarih_, *evrakCinsi_, *temsilci_, *evrakNo_, *vade_;
    ToplamEtiketleri toplamEtiketleri_;
};

} // namespace rvz::gecmis
