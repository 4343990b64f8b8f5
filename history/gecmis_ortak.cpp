/*
 * Builds the parts the history windows have in common: filling datasets from server tables, grid
 * looks and widths, captioned value labels, the totals panel and the bottom bar. Widgets made here
 * get a parent that deletes them, so callers keep plain pointers. Reading a table reports failure
 * by exception, while the export button turns exceptions into a message box.
 */
#include "gecmis_ortak.h"

#include "excelkaydet.h"
#include "izgara.h"
#include "mesaj.h"
#include "proxim.h"
#include "sutunorani.h"
#include "veriseti.h"
#include "verisetiislemleri.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace rvz::gecmis {

void OkuyucuyuDoldur(TDBXReader* okuyucu, TVeriSeti& veri) {
    // Thrown before the controls are disabled, so the dataset is left as it was.
    if (!okuyucu)
        throw UzakHata("Sunucu tablo göndermedi.");
    veri.DisableControls();
    try {
        veri.OkuyucudanDoldur(*okuyucu);
        SayiBicimiVer(veri);
    } catch (...) {
        // DisableControls has to be paired on the failure path too, or the dataset would stay
        // silent towards its controls; the error then goes on to the caller.
        veri.EnableControls();
        throw;
    }
    veri.EnableControls();
}

std::unique_ptr<TVeriSeti> OkuyucudanVeriSeti(TDBXReader* okuyucu) {
    auto veri = std::make_unique<TVeriSeti>();
    OkuyucuyuDoldur(okuyucu, *veri);
    return veri;
}

void IzgaraHazirla(TIzgara& izgara, std::vector<TIzgaraSutunu> sutunlar) {
    izgara.SutunlariTanimla(std::move(sutunlar));
    izgara.RenkleriAyarla(QColor(255, 255, 255), QColor(240, 245, 252), QColor(255, 214, 102));
    izgara.BaslikYuksekligi(40);
    izgara.SatirYuksekligi(40);
    izgara.AltBilgiGorunur(true);
}

void OranliSigdir(TIzgara& izgara) {
    // The order matters: the proportional widths come first and are then widened where the content
    // needs more room. The reverse would let the proportions cut amounts short again.
    SutunlariOranla(izgara, izgara.width());
    IcerigeGenislet(izgara);
}

QLabel* DegerEtiketi(const char* ad, QWidget* ust, Qt::Alignment hiza) {
    auto* e = new QLabel(ust);
    e->setObjectName(QLatin1String(ad));
    e->setTextFormat(Qt::PlainText);
    e->setAlignment(hiza);
    return e;
}

void EtiketSatirlari(QGridLayout& duzen, QWidget* ust,
                     std::initializer_list<std::pair<const char*, QLabel*>> satirlar) {
    int satir = 0;
    for (const auto& [baslik, deger] : satirlar) {
        duzen.addWidget(new QLabel(QString::fromUtf8(baslik), ust), satir, 0, Qt::AlignRight);
        // The row number advances here, after the caption has used it, so caption and value share
        // a row.
        duzen.addWidget(deger, satir++, 1);
    }
}

QGroupBox* ToplamPaneliYap(QWidget* ust, ToplamEtiketleri& e) {
    auto* panel = new QGroupBox(ust);
    panel->setObjectName(QStringLiteral("toplamlar"));
    const auto sag = Qt::AlignRight | Qt::AlignVCenter;
    // Fills the caller's struct in the member order of ToplamEtiketleri; the labels belong to the
    // panel, and the pointers are valid as long as it lives.
    e = {DegerEtiketi("toplaml", panel, sag), DegerEtiketi("indiriml", panel, sag),
         DegerEtiketi("aratoplaml", panel, sag), DegerEtiketi("vergil", panel, sag),
         DegerEtiketi("geneltoplaml", panel, sag)};
    for (auto* deger : {e.toplam, e.indirim, e.araToplam, e.vergi, e.genelToplam})
        deger->setMinimumWidth(130);
    // font() gives a copy or a const reference, so the bold version has to be set back on the
    // label.
    QFont kalin = e.genelToplam->font();
    kalin.setBold(true);
    e.genelToplam->setFont(kalin);
    auto* d = new QGridLayout(panel);
    EtiketSatirlari(*d, panel,
                    {{"Toplam:", e.toplam},
                     {"İndirim Toplam:", e.indirim},
                     {"Ara Toplam:", e.araToplam},
                     {"Vergi:", e.vergi},
                     {"Genel Toplam:", e.genelToplam}});
    return panel;
}

QPushButton* Dugme(const QString& metin, const char* ad, QWidget* ust) {
    auto* d = new QPushButton(metin, ust);
    d->setObjectName(QLatin1String(ad));
    d->setMinimumSize(120, 36);
    return d;
}

QHBoxLayout* AltCubukYap(QDialog& pencere, TIzgara& izgara) {
    auto* cubuk = new QHBoxLayout;
    // The stretch pushes both buttons to the right; a caller that inserts a widget at index 0 gets
    // it at the far left. The bar has no parent yet and must be added to the window's layout.
    cubuk->addStretch(1);
    auto* excel = Dugme(QStringLiteral("Excel Kaydet"), "excelkaydet", &pencere);
    auto* kapat = Dugme(QStringLiteral("Kapat"), "kapat", &pencere);
    cubuk->addWidget(excel);
    cubuk->addWidget(kapat);
    QObject::connect(kapat, &QPushButton::clicked, &pencere, &QDialog::reject);
    // The window is the context object, so the connection ends with it. The grid is captured by
    // reference and must live as long as the window.
    QObject::connect(excel, &QPushButton::clicked, &pencere, [&pencere, &izgara] {
        try {
            // Qt does not support exceptions leaving a slot, so a failed export has to be caught
            // here.
            ExcelKaydet(&pencere, izgara.AktarimTablosu());
        } catch (const std::exception& e) {
            app::MesajVer(QString::fromStdString(e.what()), app::mtHata, app::kTamamTusu, app::mbTamam);
        }
    });
    return cubuk;
}

} // namespace rvz::gecmis
