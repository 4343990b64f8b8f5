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

namespace {

QLabel* Deger(const char* ad, QWidget* ust, Qt::Alignment hiza = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* e = new QLabel(ust);
    e->setObjectName(QLatin1String(ad));
    e->setTextFormat(Qt::PlainText);
    e->setAlignment(hiza);
    e->setMinimumWidth(130);
    return e;
}

void Satirlar(QGridLayout* d, QWidget* ust, std::initializer_list<std::pair<const char*, QLabel*>> satirlar) {
    int satir = 0;
    for (const auto& [baslik, deger] : satirlar) {
        d->addWidget(new QLabel(QString::fromUtf8(baslik), ust), satir, 0, Qt::AlignRight);
        d->addWidget(deger, satir++, 1);
    }
}

} // namespace

Tayrinti_fatura::Tayrinti_fatura(QWidget* ust) : QDialog(ust), izgara_(new TIzgara(this)) {
    setObjectName(QStringLiteral("ayrinti_fatura"));
    setWindowTitle(QStringLiteral("Evrak Ayrıntısı"));
    izgara_->setObjectName(QStringLiteral("faturagrid"));
    IzgaraHazirla(*izgara_, FaturaSutunlari());

    auto* bilgiler = new QGroupBox(QStringLiteral("Evrak Bilgileri"), this);
    bilgiler->setObjectName(QStringLiteral("evrakbilgileri"));
    tarih_ = Deger("tarih", bilgiler);
    evrakCinsi_ = Deger("evrakcinsi", bilgiler);
    temsilci_ = Deger("temsilci", bilgiler);
    evrakNo_ = Deger("evrakno", bilgiler);
    vade_ = Deger("vade", bilgiler);
    auto* b = new QGridLayout(bilgiler);
    Satirlar(b, bilgiler,
             {{"Tarih:", tarih_},
              {"Evrak Cinsi:", evrakCinsi_},
              {"Temsilci:", temsilci_},
              {"Evrak No:", evrakNo_},
              {"Vade (Gün):", vade_}});
    b->setColumnStretch(1, 1);

    auto* toplamlar = new QGroupBox(this);
    toplamlar->setObjectName(QStringLiteral("toplamlar"));
    const auto sag = Qt::AlignRight | Qt::AlignVCenter;
    toplam_ = Deger("toplaml", toplamlar, sag);
    indirim_ = Deger("indiriml", toplamlar, sag);
    araToplam_ = Deger("aratoplaml", toplamlar, sag);
    vergi_ = Deger("vergil", toplamlar, sag);
    genelToplam_ = Deger("geneltoplaml", toplamlar, sag);
    QFont kalin = genelToplam_->font();
    kalin.setBold(true);
    genelToplam_->setFont(kalin);
    Satirlar(new QGridLayout(toplamlar), toplamlar,
             {{"Toplam:", toplam_},
              {"İndirim Toplam:", indirim_},
              {"Ara Toplam:", araToplam_},
              {"Vergi:", vergi_},
              {"Genel Toplam:", genelToplam_}});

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
    izgara_->VeriSetiAyir();
}

void Tayrinti_fatura::Doldur(std::unique_ptr<TVeriSeti> fatura, std::unique_ptr<TVeriSeti> alt) {
    izgara_->VeriSetiAyir();
    fatura_ = std::move(fatura);
    alt_ = std::move(alt);
    izgara_->VeriSetiBagla(fatura_.get());
}

void Tayrinti_fatura::EnIyile() {
    if (fatura_)
        SayiBicimiVer(*fatura_);
    izgara_->IcerigeSigdir();
    BilgileriYaz();
}

void Tayrinti_fatura::BilgileriYaz() {
    // The server's totals as they are: the client does no arithmetic on an invoice.
    const auto tutar = [this](const char* alan) {
        if (!alt_ || alt_->RecordCount() == 0 || alt_->AlanNo(alan) < 0)
            return QString();
        return BicimliSayi(alt_->SayiDegeri(alt_->RecordCount() - 1, alt_->AlanNo(alan)), kSayiBicimi);
    };
    toplam_->setText(tutar("TOPLAM"));
    indirim_->setText(tutar("TOPLAMINDIRIM"));
    araToplam_->setText(tutar("MATRAH"));
    vergi_->setText(tutar("KDVTUTAR"));
    genelToplam_->setText(tutar("KDVDAHIL"));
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
        resize(alan.width() - 80, alan.height() - 150);
    }
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
}

} // namespace rvz::gecmis
