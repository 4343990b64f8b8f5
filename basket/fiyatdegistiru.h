// Tfiyatdegistir ("Fiyat Değiştir"): a backorder line's new unit price and first discount rate,
// with the net and the tax-inclusive price they give.
#pragma once

#include <QDialog>

class QDoubleSpinBox;
class QLabel;

namespace rvz::sepet {

struct NetFiyat {
    double net = 0;
    double kdvDahil = 0;
};

// Net = price less `oran` percent (a rate of 0 or below leaves the price); tax-inclusive = net
// with the line's VAT rate `kdv`; each discount and the VAT an amount rounded to the kuruş, as
// the server takes them.
NetFiyat NetFiyatHesapla(double fiyat, double oran, double kdv);

class Tfiyatdegistir : public QDialog {
    Q_OBJECT
public:
    // Starts at the line's price and rate; `kdv` is the line's VAT rate.
    Tfiyatdegistir(double fiyat, double oran, double kdv, QWidget* ust = nullptr);

    double Fiyat() const;
    double Oran() const;
    // Recomputes "Net Fiyat:" and "KDV Dahil Fiyat:".
    void NetFiyatHesapla();

private:
    double kdv_;
    QDoubleSpinBox* _fiyat;
    QDoubleSpinBox* _iskonto;
    QLabel* LBLNET;
    QLabel* LABELKDV;
};

} // namespace rvz::sepet
