/*
 * Shows one order line as selectable text and asks for its new balance in a spin box. The
 * constructor copies the values into labels, so the dialog keeps no tie to the row it was opened
 * for. The caller runs exec() and reads Adet() once the dialog has been accepted, either by the
 * button or by Enter in the spin box, which eventFilter handles.
 */
#include "bakiyedegistiru.h"

#include "sayibicimi.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace rvz::sepet {

namespace {

QLabel* Deger(const QString& metin, const char* ad, QWidget* ust) {
    auto* e = new QLabel(metin, ust);
    e->setObjectName(QLatin1String(ad));
    e->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return e;
}

// Quantities as plain numbers: no grouping, no trailing zeros.
QString Duz(double sayi) {
    return BicimliSayi(sayi, {});
}

} // namespace

Tbakiyedegistir::Tbakiyedegistir(const BakiyeSatiri& s, bool eldekiGorunur, QWidget* ust) : QDialog(ust) {
    setObjectName(QStringLiteral("bakiyedegistir"));
    setWindowTitle(QStringLiteral("Bakiye Değiştir"));

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("Barkod:"), Deger(s.barkod, "barkod", this));
    form->addRow(QStringLiteral("Açıklama:"), Deger(s.aciklama, "aciklama", this));
    form->addRow(QStringLiteral("Finish Kod:"), Deger(s.finishKod, "finishkod", this));
    form->addRow(QStringLiteral("Marka:"), Deger(s.marka, "marka", this));
    form->addRow(QStringLiteral("Model:"), Deger(s.model, "model", this));
    form->addRow(QStringLiteral("Alınan sipariş:"), Deger(Duz(s.miktar), "alinansiparis", this));
    form->addRow(QStringLiteral("Teslim Edilen:"), Deger(Duz(s.teslimEdilen), "teslimedilen", this));
    auto* eldeki = Deger(s.eldeki, "elimizde", this);
    eldeki->setVisible(eldekiGorunur);
    form->addRow(QStringLiteral("Elimizde:"), eldeki);
    form->addRow(QStringLiteral("Eski bakiye:"), Deger(Duz(s.kalan), "eskibakiye", this));

    adet_ = new QSpinBox(this);
    adet_->setObjectName(QStringLiteral("adet"));
    adet_->setAccessibleName(QStringLiteral("Yeni bakiye"));
    // The new balance never goes above what is still open.
    const int enFazla = std::clamp(static_cast<int>(std::floor(s.kalan)), 1, 1000);
    // The upper end is the open balance rounded down and held between 1 and 1000: 7.5 gives 1 to
    // 7, 2500 gives 1 to 1000, and 0.4 gives 1 to 1, since the range must not be empty.
    adet_->setRange(1, enFazla);
    adet_->setValue(1);
    adet_->installEventFilter(this);
    form->addRow(QStringLiteral("Yeni bakiye:"), adet_);

    auto* tuslar = new QDialogButtonBox(this);
    auto* degistir = tuslar->addButton(QStringLiteral("Değiştir"), QDialogButtonBox::AcceptRole);
    degistir->setObjectName(QStringLiteral("degistir"));
    auto* vazgec = tuslar->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    connect(tuslar, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(tuslar, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* duzen = new QVBoxLayout(this);
    duzen->addLayout(form);
    duzen->addWidget(tuslar);
    // With the focus here and the text selected, the first digit typed replaces the 1 instead of
    // being added to it.
    adet_->setFocus();
    adet_->selectAll();
}

// Still valid after exec() has returned, because the spin box lives as long as the dialog object.
int Tbakiyedegistir::Adet() const {
    return adet_->value();
}

// Sees the keys of the spin box before the box itself does and turns both Enter keys into an
// acceptance; other events go on to QDialog.
bool Tbakiyedegistir::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == adet_ && olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(olay)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            // Typed text may not have become the value yet, so it is interpreted before the value
            // is checked and the dialog closes.
            adet_->interpretText();
            if (adet_->value() > 0)
                accept();
            // Consumed here, so that the same key press does not also reach the dialog's default
            // button.
            return true;
        }
    }
    return QDialog::eventFilter(nesne, olay);
}

} // namespace rvz::sepet
