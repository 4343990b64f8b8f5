/*
 * Builds the invoice dialog and fills it from two datasets it owns: one feeds the line grid and
 * the header labels, the other the totals. Doldur takes the datasets over and binds the grid but
 * writes no labels; EnIyile, called afterwards, sets the number patterns, fits the columns and has
 * BilgileriYaz fill the labels and place the window. The grid only borrows its dataset, so it is
 * detached whenever that dataset is about to go.
 */
#include "ayrinti_faturau.h"

#include "gecmis_ortak.h"
#include "gecmis_sutunlari.h"
#include "izgara.h"
#include "sayibicimi.h"
#include "veriseti.h"
#include "verisetiislemleri.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace rvz::gecmis {

Tayrinti_fatura::Tayrinti_fatura(QWidget* ust) : QDialog(ust), izgara_(new TIzgara(this)) {
    setObjectName(QStringLiteral("ayrinti_fatura"));
    setWindowTitle(QStringLiteral("Evrak Ayrıntısı"));
    izgara_->setObjectName(QStringLiteral("faturagrid"));
    IzgaraHazirla(*izgara_, FaturaSutunlari());

    auto* bilgiler = new QGroupBox(QStringLiteral("Evrak Bilgileri"), this);
    bilgiler->setObjectName(QStringLiteral("evrakbilgileri"));
    tarih_ = DegerEtiketi("tarih", bilgiler);
    evrakCinsi_ = DegerEtiketi("evrakcinsi", bilgiler);
    temsilci_ = DegerEtiketi("temsilci", bilgiler);
    evrakNo_ = DegerEtiketi("evrakno", bilgiler);
    vade_ = DegerEtiketi("vade", bilgiler);
    auto* b = new QGridLayout(bilgiler);
    EtiketSatirlari(*b, bilgiler,
                    {{"Tarih:", tarih_},
                     {"Evrak Cinsi:", evrakCinsi_},
                     {"Temsilci:", temsilci_},
                     {"Evrak No:", evrakNo_},
                     {"Vade (Gün):", vade_}});
    b->setColumnStretch(1, 1);

    auto* toplamlar = ToplamPaneliYap(this, toplamEtiketleri_);

    auto* alt = new QHBoxLayout;
    alt->addWidget(bilgiler, 2);
    alt->addStretch(1);
    alt->addWidget(toplamlar, 1);
    auto* duzen = new QVBoxLayout(this);
    duzen->addWidget(izgara_, 1);
    duzen->addLayout(alt);
    duzen->addLayout(AltCubukYap(*this, *izgara_));
}

Tayrinti_fatura::~Tayrinti_fatura() {
    // The owned datasets are destroyed before the base class deletes the child grid, so the grid
    // must let go first.
    izgara_->VeriSetiAyir();
}

void Tayrinti_fatura::Doldur(std::unique_ptr<TVeriSeti> fatura, std::unique_ptr<TVeriSeti> alt) {
    // Detach before the assignment below, which frees the dataset the grid was bound to.
    izgara_->VeriSetiAyir();
    fatura_ = std::move(fatura);
    alt_ = std::move(alt);
    izgara_->VeriSetiBagla(fatura_.get());
}

void Tayrinti_fatura::EnIyile() {
    // Patterns come before the fitting, so the widths are worked out with the final number format
    // in place.
    if (fatura_)
        SayiBicimiVer(*fatura_);
    izgara_->IcerigeSigdir();
    BilgileriYaz();
}

void Tayrinti_fatura::BilgileriYaz() {
    // The server's totals as they are: the client does no arithmetic on an invoice.
    const auto tutar = [this](const char* alan) {
        // A missing dataset, one without rows or an absent column leaves the label blank instead
        // of throwing.
        if (!alt_ || alt_->RecordCount() == 0 || alt_->AlanNo(alan) < 0)
            return QString();
        // The last row of `alt_` supplies the totals.
        return BicimliSayi(alt_->SayiDegeri(alt_->RecordCount() - 1, alt_->AlanNo(alan)), kSayiBicimi);
    };
    const auto& e = toplamEtiketleri_;
    e.toplam->setText(tutar("TOPLAM"));
    e.indirim->setText(tutar("TOPLAMINDIRIM"));
    e.araToplam->setText(tutar("MATRAH"));
    e.vergi->setText(tutar("KDVTUTAR"));
    e.genelToplam->setText(tutar("KDVDAHIL"));
    // The header from the last line.
    const auto bilgi = [this](const char* alan) {
        if (!fatura_ || fatura_->RecordCount() == 0 || fatura_->AlanNo(alan) < 0)
            return QString();
        return fatura_->GosterimMetni(fatura_->RecordCount() - 1, fatura_->AlanNo(alan));
    };
    tarih_->setText(bilgi("STOKHAR_HAREKETTARIHI"));
    evrakCinsi_->setText(bilgi("STOKHAR_HAREKETTIPI2"));
    temsilci_->setText(bilgi("SATICIADI"));
    evrakNo_->setText(bilgi("EVRAKNO"));
    vade_->setText(bilgi("STOKHAR_VADE"));
    if (const auto* ekran = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QSize alan = ekran->availableSize();
        // Sized from the usable screen area: 1920 x 1040 gives 1840 x 890.
        resize(alan.width() - 80, alan.height() - 150);
    }
    // Centred on the parent's top-level window. This follows the resize because rect() must
    // already have the new size.
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
}

} // namespace rvz::gecmis
