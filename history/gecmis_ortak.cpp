#include "gecmis_ortak.h"

#include "excelkaydet.h"
#include "izgara.h"
#include "mesaj.h"
#include "sutunorani.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>

namespace rvz::gecmis {

void IzgaraHazirla(TIzgara& izgara, std::vector<TIzgaraSutunu> sutunlar) {
    izgara.SutunlariTanimla(std::move(sutunlar));
    izgara.RenkleriAyarla(QColor(255, 255, 255), QColor(240, 245, 252), QColor(255, 214, 102));
    izgara.BaslikYuksekligi(40);
    izgara.SatirYuksekligi(40);
    izgara.AltBilgiGorunur(true);
}

void OranliSigdir(TIzgara& izgara) {
    SutunlariOranla(izgara, izgara.width());
    auto* tablo = izgara.Tablo();
    for (int i = 0; i < static_cast<int>(izgara.Sutunlar().size()); ++i)
        if (!tablo->isColumnHidden(i)) {
            const int oranli = tablo->columnWidth(i);
            tablo->resizeColumnToContents(i);
            tablo->setColumnWidth(i, std::max(oranli, tablo->columnWidth(i)));
        }
}

QPushButton* Dugme(const QString& metin, const char* ad, QWidget* ust) {
    auto* d = new QPushButton(metin, ust);
    d->setObjectName(QLatin1String(ad));
    d->setMinimumSize(120, 36);
    return d;
}

QHBoxLayout* AltCubukYap(QDialog& pencere, TIzgara& izgara) {
    auto* cubuk = new QHBoxLayout;
    cubuk->addStretch(1);
    auto* excel = Dugme(QStringLiteral("Excel Kaydet"), "excelkaydet", &pencere);
    auto* kapat = Dugme(QStringLiteral("Kapat"), "kapat", &pencere);
    cubuk->addWidget(excel);
    cubuk->addWidget(kapat);
    QObject::connect(kapat, &QPushButton::clicked, &pencere, &QDialog::reject);
    QObject::connect(excel, &QPushButton::clicked, &pencere, [&pencere, &izgara] {
        try {
            ExcelKaydet(&pencere, izgara.AktarimTablosu());
        } catch (const std::exception& e) {
            app::MesajVer(QString::fromStdString(e.what()), app::mtHata, app::kTamamTusu, app::mbTamam);
        }
    });
    return cubuk;
}

} // namespace rvz::gecmis
