/*
 * Makes a calendar date field for the report windows and a small dialog that holds two of them. A
 * caller creates the dialog, may reduce it to one date before running it, and reads the dates once
 * it is accepted.
 */
#include "tarihsecu.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rvz::sales {

QDateEdit* TarihKutusu(const char* ad, QWidget* ust) {
    auto* k = new QDateEdit(QDate::currentDate(), ust);
    k->setObjectName(QLatin1String(ad));
    k->setCalendarPopup(true);
    k->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return k;
}

Ttarihsec::Ttarihsec(QWidget* ust) : QDialog(ust, Qt::Tool) {
    setObjectName(QStringLiteral("tarihsec"));
    setWindowTitle(QStringLiteral("Tarih Seç"));
    tarih1_ = TarihKutusu("tarih1", this);
    tarih2_ = TarihKutusu("tarih2", this);
    etiket2_ = new QLabel(QStringLiteral("Tarih 2:"), this);
    auto* form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("Tarih 1:"), this), tarih1_);
    form->addRow(etiket2_, tarih2_);
    auto* sec = new QPushButton(QStringLiteral("Seç"), this);
    sec->setObjectName(QStringLiteral("sec"));
    sec->setDefault(true);
    connect(sec, &QPushButton::clicked, this, &QDialog::accept);
    auto* duzen = new QVBoxLayout(this);
    duzen->addLayout(form);
    duzen->addWidget(sec, 0, Qt::AlignRight);
    if (ust) {
        adjustSize();
        // Subtracting its own centre from the parent window's gives the top left corner: centres
        // at 500 and 149 place it at 351.
        move(ust->window()->geometry().center() - rect().center());
    }
}

// The hidden picker keeps its value, so Tarih2() still returns the day the dialog was created.
void Ttarihsec::TekTarih() {
    etiket2_->hide();
    tarih2_->hide();
    adjustSize();
}

QDate Ttarihsec::Tarih1() const {
    return tarih1_->date();
}

QDate Ttarihsec::Tarih2() const {
    return tarih2_->date();
}

} // namespace rvz::sales
