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

QLabel* Deger(const char* ad, QWidget* ust, Qt::Alignment hiza = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* e = new QLabel(ust);
    e->setObjectName(QLatin1String(ad));
    e->setTextFormat(Qt::PlainText); // an ampersand is shown as it is
    e->setAlignment(hiza);
    return e;
}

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
    durumu_ = Deger("durumu", bilgiler);
    teslimCinsi_ = Deger("teslimcinsi", bilgiler);
    kargoCinsi_ = Deger("kargocinsi", bilgiler);
    kargo_ = Deger("kargo", bilgiler);
    veren_ = Deger("veren", bilgiler);
    const std::pair<const char*, QLabel*> bilgiSatirlari[] = {{"Sipariş Durumu:", durumu_},
                                                              {"Teslim Cinsi:", teslimCinsi_},
                                                              {"Kargo Cinsi:", kargoCinsi_},
                                                              {"Kargo:", kargo_},
                                                              {"Veren:", veren_}};
    int satir = 0;
    for (const auto& [baslik, deger] : bilgiSatirlari) {
        b->addWidget(new QLabel(QString::fromUtf8(baslik), bilgiler), satir, 0, Qt::AlignRight);
        b->addWidget(deger, satir++, 1);
    }
    b->setColumnStretch(1, 1);

    auto* mesajGrubu = new QGroupBox(QStringLiteral("Mesajınız:"), this);
    sizinMesaj_ = Not("sizinmesaj", mesajGrubu);
    (new QVBoxLayout(mesajGrubu))->addWidget(sizinMesaj_);
    auto* notGrubu = new QGroupBox(QStringLiteral("Siparişi Alanın Notu:"), this);
    bizimMesaj_ = Not("bizimmesaj", notGrubu);
    (new QVBoxLayout(notGrubu))->addWidget(bizimMesaj_);

    auto* toplamlar = new QGroupBox(this);
    toplamlar->setObjectName(QStringLiteral("toplamlar"));
    auto* t = new QGridLayout(toplamlar);
    const auto sag = Qt::AlignRight | Qt::AlignVCenter;
    toplam_ = Deger("toplaml", toplamlar, sag);
    indirim_ = Deger("indiriml", toplamlar, sag);
    araToplam_ = Deger("aratoplaml", toplamlar, sag);
    vergi_ = Deger("vergil", toplamlar, sag);
    genelToplam_ = Deger("geneltoplaml", toplamlar, sag);
    const std::pair<const char*, QLabel*> toplamSatirlari[] = {{"Toplam:", toplam_},
                                                               {"İndirim Toplam:", indirim_},
                                                               {"Ara Toplam:", araToplam_},
                                                               {"Vergi:", vergi_},
                                                               {"Genel Toplam:", genelToplam_}};
    satir = 0;
    for (const auto& [baslik, deger] : toplamSatirlari) {
        auto* e = new QLabel(QString::fromUtf8(baslik), toplamlar);
        deger->setMinimumWidth(130);
        if (deger == genelToplam_) {
            QFont f = e->font();
            f.setBold(true);
            e->setFont(f);
            deger->setFont(f);
        }
        t->addWidget(e, satir, 0, Qt::AlignRight);
        t->addWidget(deger, satir++, 1);
    }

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
    izgara_->VeriSetiAyir();
}

void Tayrinti_siparis::Doldur(std::unique_ptr<TVeriSeti> sepet, const TSiparisDipAyrinti* dip) {
    izgara_->VeriSetiAyir();
    sepet_ = std::move(sepet);
    if (sepet_)
        SayiBicimiVer(*sepet_);
    izgara_->VeriSetiBagla(sepet_.get());
    asagi = dip ? *dip : TSiparisDipAyrinti{};
}

void Tayrinti_siparis::SepetHesapla() {
    toplamlar_ = sepet_ ? SiparisHesapla(*sepet_) : SiparisToplamlari{};
    toplam_->setText(BicimliSayi(toplamlar_.tutar, kSayiBicimi));
    indirim_->setText(BicimliSayi(toplamlar_.indirim, kSayiBicimi));
    araToplam_->setText(BicimliSayi(toplamlar_.net, kSayiBicimi));
    vergi_->setText(BicimliSayi(toplamlar_.vergi, kSayiBicimi));
    genelToplam_->setText(GenelToplamYazisi(toplamlar_.genel));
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
    bizimMesaj_->setPlainText(AlanNotuYazisi(q(asagi.BizimMesaj), q(asagi.SaticiNotu)));
    if (const auto* ekran = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QSize alan = ekran->availableSize();
        resize(alan.width() - 100, alan.height() - 150);
    }
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
}

void Tayrinti_siparis::resizeEvent(QResizeEvent* olay) {
    QDialog::resizeEvent(olay);
    OranliSigdir(*izgara_);
}

} // namespace rvz::gecmis
