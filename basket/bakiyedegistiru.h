// Tbakiyedegistir ("Bakiye Değiştir"): the new open quantity of one backorder line.
#pragma once

#include <QDialog>
#include <QString>

class QSpinBox;

namespace rvz::sepet {

struct BakiyeSatiri {
    QString barkod, aciklama, finishKod, marka, model;
    double miktar = 0;       // "Alınan sipariş:"
    double teslimEdilen = 0; // "Teslim Edilen:"
    QString eldeki;          // "Elimizde:"
    double kalan = 0;        // "Eski bakiye:"
};

class Tbakiyedegistir : public QDialog {
    Q_OBJECT
public:
    // `eldekiGorunur` false hides the value of "Elimizde:".
    Tbakiyedegistir(const BakiyeSatiri& satir, bool eldekiGorunur, QWidget* ust = nullptr);

    // The new balance: 1 up to the line's open balance (and never above 1000).
    int Adet() const;
    QSpinBox* adet() const { return adet_; }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    QSpinBox* adet_;
};

} // namespace rvz::sepet
