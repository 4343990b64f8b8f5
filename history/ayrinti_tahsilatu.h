// "Evrak Ayrıntı": the entries of a collection or payment; "PDF Al" saves and opens the receipt
// of a virtual-POS payment.
#pragma once

#include "oturum.h"

#include <QDialog>

#include <memory>

class QPushButton;

namespace rvz {
class TIzgara;
class TVeriSeti;
} // namespace rvz

namespace rvz::gecmis {

// The receipt's file: "sanalposodeme<N>.pdf" in the user's documents folder.
QString MakbuzDosyasiAl(int sirano);

class Tayrinti_tahsilat : public QDialog {
    Q_OBJECT
public:
    Tayrinti_tahsilat(const app::TOturum& oturum, QWidget* ust = nullptr);
    ~Tayrinti_tahsilat() override;

    // The entries (may be null: an empty grid) and the virtual-POS sequence number (0: none).
    void Doldur(std::unique_ptr<TVeriSeti> tah, int sirano);
    void EnIyile();
    // "PDF Al": the stale file goes first; the receipt is written only when whole, then opened.
    void PdfAl();
    bool PdfAliniyor() const { return aliniyor_; }

    TIzgara* Izgara() const { return izgara_; }
    QPushButton* Belgeyaz() const { return belgeyaz_; }

private:
    const app::TOturum& oturum_;
    std::unique_ptr<TVeriSeti> tah_;
    int sirano_ = 0;
    TIzgara* izgara_;
    QPushButton* belgeyaz_;
    bool aliniyor_ = false;
};

} // namespace rvz::gecmis
