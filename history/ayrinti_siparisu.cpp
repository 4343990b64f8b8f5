/*
 * Builds the order dialog: a grid of basket lines, header labels, two note boxes and a totals
 * panel. Doldur takes over the basket and copies the footer details but leaves labels and notes
 * untouched; SepetHesapla must follow, and it computes the totals from the basket and calls DipYaz
 * for the details, the notes and the window's place. Unlike the invoice dialog, the totals are
 * worked out here from the lines instead of being read from a dataset.
 */
#include "ayrinti_siparisu.h"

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
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace rvz::gecmis {

namespace {

// The box belongs to its Qt parent, so nobody deletes it by hand.
QPlainTextEdit* Not(const char* ad, QWidget* ust) {
    auto* m = new QPlainTextEdit(ust);
    m->setObjectName(QLatin1String(ad));
    m->setMinimumHeight(70);
    return m;
}

} // namespace

Tayrinti_siparis::Tayrinti_siparis(QWidget* ust) : QDialog(ust), izgara_(new TIzgara(this)) {
    setObjectName(QStringLiteral("ayrinti_siparis"));
    setWindowTitle(QStringLiteral("Sipariş Ayrıntısı"));
    izgara_->setObjectName(QStringLiteral("sepetgrid"));
    IzgaraHazirla(*izgara_, SiparisSatirSutunlari());

    auto* bilgiler = new QGroupBox(QStringLiteral("Sipariş Bilgileri"), this);
    bilgiler->setObjectName(QStringLiteral("siparisbilgileri"));
    auto* b = new QGridLayout(bilgiler);
    durumu_ = DegerEtiketi("durumu", bilgiler);
    teslimCinsi_ = DegerEtiketi("teslimcinsi", bilgiler);
    kargoCinsi_ = DegerEtiketi("kargocinsi", bilgiler);
    kargo_ = DegerEtiketi("kargo", bilgiler);
    veren_ = DegerEtiketi("veren", bilgiler);
    EtiketSatirlari(*b, bilgiler,
                    {{"Sipariş Durumu:", durumu_},
                     {"Teslim Cinsi:", teslimCinsi_},
                     {"Kargo Cinsi:", kargoCinsi_},
                     {"Kargo:", kargo_},
                     {"Veren:", veren_}});
    b->setColumnStretch(1, 1);

    auto* mesajGrubu = new QGroupBox(QStringLiteral("Mesajınız:"), this);
    sizinMesaj_ = Not("sizinmesaj", mesajGrubu);
    (new QVBoxLayout(mesajGrubu))->addWidget(sizinMesaj_);
    auto* notGrubu = new QGroupBox(QStringLiteral("Siparişi Alanın Notu:"), this);
    bizimMesaj_ = Not("bizimmesaj", notGrubu);
    (new QVBoxLayout(notGrubu))->addWidget(bizimMesaj_);

    auto* toplamlar = ToplamPaneliYap(this, toplamEtiketleri_);

    auto* alt = new QHBoxLayout;
    alt->addWidget(bilgiler, 2);
    alt->addWidget(mesajGrubu, 2);
    alt->addWidget(notGrubu, 2);
    alt->addWidget(toplamlar, 1);

    auto* duzen = new QVBoxLayout(this);
    duzen->addWidget(izgara_, 1);
    duzen->addLayout(alt);
    duzen->addLayout(AltCubukYap(*this, *izgara_));
}

Tayrinti_siparis::~Tayrinti_siparis() {
    // `sepet_` is destroyed before the base class deletes the child grid, so the binding has to
    // end here.
    izgara_->VeriSetiAyir();
}

void Tayrinti_siparis::Doldur(std::unique_ptr<TVeriSeti> sepet, const TSiparisDipAyrinti* dip) {
    // Detach first: the assignment below frees the previous basket while the grid would still
    // point to it.
    izgara_->VeriSetiAyir();
    sepet_ = std::move(sepet);
    if (sepet_)
        SayiBicimiVer(*sepet_);
    // Bound after the patterns are set, so the grid starts with the final number format; with no
    // basket it is handed a null pointer.
    izgara_->VeriSetiBagla(sepet_.get());
    // The details are copied, so the caller's object need not outlive this call. A null pointer
    // resets them, and nothing from the previous order remains.
    asagi = dip ? *dip : TSiparisDipAyrinti{};
}

void Tayrinti_siparis::SepetHesapla() {
    // Without a basket the totals fall back to a default SiparisToplamlari.
    toplamlar_ = sepet_ ? SiparisHesapla(*sepet_) : SiparisToplamlari{};
    const auto& e = toplamEtiketleri_;
    e.toplam->setText(BicimliSayi(toplamlar_.tutar, kSayiBicimi));
    e.indirim->setText(BicimliSayi(toplamlar_.indirim, kSayiBicimi));
    e.araToplam->setText(BicimliSayi(toplamlar_.net, kSayiBicimi));
    e.vergi->setText(BicimliSayi(toplamlar_.vergi, kSayiBicimi));
    // The grand total has its own formatter, while the four figures above share the plain number
    // pattern.
    e.genelToplam->setText(GenelToplamYazisi(toplamlar_.genel));
    DipYaz();
}

void Tayrinti_siparis::DipYaz() {
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    durumu_->setText(q(asagi.Durumu));
    teslimCinsi_->setText(q(asagi.TeslimCinsi));
    kargoCinsi_->setText(q(asagi.KargoCinsi));
    kargo_->setText(q(asagi.Kargo));
    veren_->setText(q(asagi.Veren));
    sizinMesaj_->setPlainText(q(asagi.SizinMesaj));
    // Two source texts, BizimMesaj and SaticiNotu, share this one box; AlanNotuYazisi combines
    // them.
    bizimMesaj_->setPlainText(AlanNotuYazisi(q(asagi.BizimMesaj), q(asagi.SaticiNotu)));
    if (const auto* ekran = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QSize alan = ekran->availableSize();
        // A usable area of 1920 x 1040 gives 1820 x 890. The resize comes before the move below,
        // which centres by the new size.
        resize(alan.width() - 100, alan.height() - 150);
    }
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
}

void Tayrinti_siparis::resizeEvent(QResizeEvent* olay) {
    // The base class handles the event first, then the columns are refitted; the resize in DipYaz
    // passes through here too.
    QDialog::resizeEvent(olay);
    OranliSigdir(*izgara_);
}

} // namespace rvz::gecmis
