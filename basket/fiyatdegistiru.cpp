/*
 * Lets the user enter a new unit price and discount rate for one line and shows at once what they
 * come to. Any change in either spin box runs the member NetFiyatHesapla, which hands both values
 * and the fixed VAT rate to the free function of the same name and rewrites the two result labels.
 * Nothing is stored or sent from here: the caller runs the dialog and, once it is accepted, reads
 * the entries through Fiyat() and Oran().
 */
#include "fiyatdegistiru.h"

#include "satir_tutari.h"
#include "sayibicimi.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace rvz::sepet {

namespace {

const QString kFiyatBicimi = QStringLiteral("#,###,##00.00");

QDoubleSpinBox* Tutar(const char* ad, double enFazla, QWidget* ust) {
    auto* k = new QDoubleSpinBox(ust);
    k->setObjectName(QLatin1String(ad));
    k->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    k->setGroupSeparatorShown(true);
    k->setDecimals(2);
    k->setRange(0, enFazla);
    k->setSuffix(QStringLiteral(" TL"));
    k->setAlignment(Qt::AlignRight);
    k->setMinimumWidth(160);
    return k;
}

QLabel* Sonuc(const char* ad, QWidget* ust) {
    auto* e = new QLabel(ust);
    e->setObjectName(QLatin1String(ad));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = e->font();
    f.setBold(true);
    e->setFont(f);
    return e;
}

} // namespace

// Uses the general line calculation with a quantity of 1, the rate as the first of its four
// discounts and the other three at 0. A price of 100 with a rate of 10 and VAT of 20 gives 90 net
// and 108 with tax.
NetFiyat NetFiyatHesapla(double fiyat, double oran, double kdv) {
    const auto t = app::SatirTutariHesapla(1, fiyat, {oran > 0 ? oran : 0, 0, 0, 0}, kdv);
    return {t.netBirim, t.kdvDahilBirim};
}

Tfiyatdegistir::Tfiyatdegistir(double fiyat, double oran, double kdv, QWidget* ust)
    : QDialog(ust), kdv_(kdv) {
    setObjectName(QStringLiteral("fiyatdegistir"));
    setWindowTitle(QStringLiteral("Fiyat Değiştir"));
    _fiyat = Tutar("_fiyat", 10'000'000, this);
    _iskonto = Tutar("_iskonto", 100, this);
    // The boxes hold two decimals within their range, so Fiyat() and Oran() can return a rounded
    // or clamped form of what was passed in, even if the user changes nothing.
    _fiyat->setValue(fiyat);
    _iskonto->setValue(oran);
    LBLNET = Sonuc("LBLNET", this);
    LABELKDV = Sonuc("LABELKDV", this);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("Fiyat:"), _fiyat);
    form->addRow(QStringLiteral("İndirim Oranı %:"), _iskonto);
    form->addRow(QStringLiteral("Net Fiyat:"), LBLNET);
    form->addRow(QStringLiteral("KDV Dahil Fiyat:"), LABELKDV);

    auto* tuslar = new QDialogButtonBox(this);
    tuslar->addButton(QStringLiteral("Değiştir"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("degistir"));
    tuslar->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("vazgec"));
    connect(tuslar, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(tuslar, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* duzen = new QVBoxLayout(this);
    duzen->addLayout(form);
    duzen->addWidget(tuslar);

    // Every change of the two fields, typed or stepped, and the opening values.
    connect(_fiyat, &QDoubleSpinBox::valueChanged, this, &Tfiyatdegistir::NetFiyatHesapla);
    connect(_iskonto, &QDoubleSpinBox::valueChanged, this, &Tfiyatdegistir::NetFiyatHesapla);
    // The opening values were set before the signals were connected, so the labels need this first
    // call.
    NetFiyatHesapla();
    _fiyat->setFocus();
    _fiyat->selectAll();
}

double Tfiyatdegistir::Fiyat() const {
    return _fiyat->value();
}

double Tfiyatdegistir::Oran() const {
    return _iskonto->value();
}

void Tfiyatdegistir::NetFiyatHesapla() {
    // The sepet:: qualifier is required: inside the class the member's name hides the free
    // function.
    const auto n = sepet::NetFiyatHesapla(_fiyat->value(), _iskonto->value(), kdv_);
    LBLNET->setText(BicimliSayi(n.net, kFiyatBicimi));
    LABELKDV->setText(BicimliSayi(n.kdvDahil, kFiyatBicimi));
}

} // namespace rvz::sepet
