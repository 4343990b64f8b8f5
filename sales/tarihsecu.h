// Ttarihsec ("Tarih Seç"): one or two dates for a report, chosen with "Seç".
#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;

namespace rvz::sales {

// A date field with a calendar, "dd.MM.yyyy", set to today.
QDateEdit* TarihKutusu(const char* ad, QWidget* ust);

class Ttarihsec : public QDialog {
    Q_OBJECT
public:
    explicit Ttarihsec(QWidget* ust = nullptr);

    // A report that needs one date: the second label and picker hidden.
    void TekTarih();

    QDate Tarih1() const;
    QDate Tarih2() const;

private:
    QLabel* etiket2_;
    QDateEdit* tarih1_;
    QDateEdit* tarih2_;
};

} // namespace rvz::sales
