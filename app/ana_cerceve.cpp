// The main window's frame: the header (logo, user, dealer, representative, banner, menu button)
// and the news bar under the tabs.
#include "Unit1.h"

#include "ana_pencere_parcalari.h"
#include "bannerlar.h"
#include "kayanresim.h"
#include "kayanyazi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace rvz::app {

namespace {

QLabel* Yazi(const QString& metin, const char* ad, QWidget* ust) {
    auto* e = new QLabel(metin, ust);
    e->setObjectName(QLatin1String(ad));
    return e;
}

} // namespace

QWidget* TForm1::BaslikYap() {
    auto* baslik = new QWidget(this);
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setFixedHeight(100);
    auto* logo = new QLabel(baslik);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setPixmap(Logo());

    for (auto [deger, ad] : {std::pair{&kullaniciDegeri_, "kullanici"}, std::pair{&firmaDegeri_, "firma"},
                             std::pair{&temsilciDegeri_, "temsilci"}}) {
        *deger = new KisalanYazi(baslik);
        (*deger)->setObjectName(QLatin1String(ad));
    }
    auto* etiketler = new QGridLayout;
    etiketler->setHorizontalSpacing(6);
    etiketler->setVerticalSpacing(4);
    const std::pair<const char*, QLabel*> satirlar[] = {
        {"Kullanıcı: ", kullaniciDegeri_}, {"Firma: ", firmaDegeri_}, {"Temsilci: ", temsilciDegeri_}};
    int i = 0;
    for (const auto& [metin, deger] : satirlar) {
        auto* e = Yazi(QString::fromUtf8(metin), "baslikEtiketi", baslik);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        etiketler->addWidget(e, i, 0);
        etiketler->addWidget(deger, i++, 1);
    }
    etiketler->setColumnStretch(1, 1);

    baslikBanner_ = new notices::TBaslikBanneri(baslik);
    baslikBanner_->setObjectName(QStringLiteral("baslikbanner"));
    baslikBanner_->setFixedHeight(notices::kBaslikBanneriYuksekligi);
    // The banner gives its room to the header values on a narrow screen; a set minimum, so a
    // loaded picture cannot widen the window either (resizeEvent sets how far it gives way).
    baslikBanner_->setMinimumWidth(1);
    baslikBanner_->setMaximumWidth(notices::kBaslikBanneriGenisligi);
    baslikBanner_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    baslikBanner_->setPixmap(notices::VarsayilanBaslikBanneri());

    menuTusu_ = new QToolButton(baslik);
    menuTusu_->setObjectName(QStringLiteral("menutusu"));
    menuTusu_->setText(QStringLiteral("Menü"));
    menuTusu_->setPopupMode(QToolButton::MenuButtonPopup);
    menuTusu_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    menuTusu_->setMinimumSize(96, 40);
    connect(menuTusu_, &QToolButton::clicked, menuTusu_, &QToolButton::showMenu);

    auto* d = new QHBoxLayout(baslik);
    d->setContentsMargins(12, 0, 12, 0);
    d->setSpacing(16);
    d->addWidget(logo);
    d->addLayout(etiketler);
    d->addWidget(baslikBanner_, 1);
    d->addWidget(menuTusu_, 0, Qt::AlignVCenter);
    return baslik;
}

QWidget* TForm1::DuyuruCubuguYap() {
    // The bottom banner scrolls above the news line; the bar grows by its height.
    auto* cubuk = new QWidget(this);
    cubuk->setObjectName(QStringLiteral("duyurucubugu"));
    cubuk->setFixedHeight(notices::kHaberSatiriYuksekligi);
    auto* d = new QVBoxLayout(cubuk);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    altBanner_ = new TKayanResim(cubuk);
    altBanner_->setObjectName(QStringLiteral("altbanner"));
    altBanner_->setFixedHeight(0); // no height until a banner is loaded
    altBanner_->hide();
    d->addWidget(altBanner_);
    kayanYazi_ = new TKayanYazi(cubuk);
    kayanYazi_->setObjectName(QStringLiteral("kayanyazi"));
    kayanYazi_->setFixedHeight(notices::kHaberSatiriYuksekligi);
    d->addWidget(kayanYazi_);
    duyuruCubugu_ = cubuk;
    return cubuk;
}

void TForm1::resizeEvent(QResizeEvent* olay) {
    QMainWindow::resizeEvent(olay);
    // A wide window gives the header banner its whole place; a narrower one shares the room with
    // the header values, which then shorten.
    baslikBanner_->setMinimumWidth(std::clamp(width() - 800, 1, notices::kBaslikBanneriGenisligi));
}

} // namespace rvz::app
