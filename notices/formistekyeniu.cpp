/*
 * Shows a web address in a dialog with a close button, in one of two ways chosen when the program
 * is built. With RVZ_WEBENGINE the page loads inside the window. Otherwise the constructor builds
 * a label, a hidden address box and a hidden copy button, and Git hands the address to
 * app::AdresAc and lets its result decide which text and widgets appear. Both variants keep their
 * content in sitem, so the layout code below is shared.
 */
#include "formistekyeniu.h"

#include "adres_acici.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <utility>

#if defined(RVZ_WEBENGINE)
#include <QWebEngineView>
#endif

namespace rvz::notices {

Tformistekyeni::Tformistekyeni(QWidget* ust) : QDialog(ust) {
    setObjectName(QStringLiteral("formistekyeni"));
    resize(900, 650);
#if defined(RVZ_WEBENGINE)
    sitem = new QWebEngineView(this);
#else
    sitem = new QWidget(this);
    aciklama_ = new QLabel(sitem);
    aciklama_->setAlignment(Qt::AlignCenter);
    aciklama_->setWordWrap(true);
    // With external links off, a click on the link emits linkActivated instead of being opened by
    // Qt. The lambda below then sends it through app::AdresAc, the same way Git opens the address.
    aciklama_->setOpenExternalLinks(false);
    aciklama_->setTextInteractionFlags(Qt::TextBrowserInteraction);
    connect(aciklama_, &QLabel::linkActivated, this, [](const QString& bag) { app::AdresAc(QUrl(bag)); });
    adresKutusu_ = new QLineEdit(sitem);
    adresKutusu_->setObjectName(QStringLiteral("adres"));
    adresKutusu_->setAccessibleName(QStringLiteral("Formun adresi"));
    adresKutusu_->setReadOnly(true);
    adresKutusu_->hide();
    kopyala_ = new QPushButton(QStringLiteral("Adresi Kopyala"), sitem);
    kopyala_->setObjectName(QStringLiteral("kopyala"));
    kopyala_->hide();
    connect(kopyala_, &QPushButton::clicked, this, [this] {
        QGuiApplication::clipboard()->setText(adresKutusu_->text());
        adresKutusu_->selectAll();
        adresKutusu_->setFocus();
    });
    auto* icDuzen = new QVBoxLayout(sitem);
    icDuzen->addWidget(aciklama_);
    auto* adresSatiri = new QHBoxLayout;
    adresSatiri->addWidget(adresKutusu_, 1);
    adresSatiri->addWidget(kopyala_);
    icDuzen->addLayout(adresSatiri);
    // Replaces the 900 x 650 set above, since without a page the window holds only a few lines of
    // text.
    resize(560, 260);
#endif
    sitem->setObjectName(QStringLiteral("sitem"));

    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("kapat"));
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    auto* alt = new QHBoxLayout;
    alt->addWidget(kapat);
    alt->addStretch();

    auto* duzen = new QVBoxLayout(this);
    duzen->addWidget(sitem, 1);
    duzen->addLayout(alt);
    // Runs after the last resize, because the offset is half of the current size: at 560 x 260 the
    // top left corner lands 279 pixels left of and 129 above the centre of the free screen area.
    if (auto* ekran = screen())
        move(ekran->availableGeometry().center() - rect().center());
}

void Tformistekyeni::Git(const QUrl& adres) {
    adres_ = adres;
#if defined(RVZ_WEBENGINE)
    static_cast<QWebEngineView*>(sitem)->load(adres);
#else
    if (app::AdresAc(adres)) {
        // Escaped because the label reads its text as HTML: an & or a quote in the address would
        // otherwise break the href. The single arg call fills both places marked %1.
        const QString metin = adres.toString().toHtmlEscaped();
        aciklama_->setText(QStringLiteral("<p>Form internet tarayıcınızda açıldı.</p>"
                                          "<p>Açılmadıysa bu adrese tıklayın:<br><a href=\"%1\">%1</a></p>")
                               .arg(metin));
        return;
    }
    // No browser could be started: the address to copy into one.
    aciklama_->setText(QStringLiteral("<p>İnternet tarayıcısı açılamadı.</p>"
                                      "<p>Formu doldurmak için aşağıdaki adresi kopyalayıp bir internet "
                                      "tarayıcısının adres satırına yapıştırın:</p>"));
    const QString metin = adres.toString();
    adresKutusu_->setText(metin);
    // All of it selected, read from its beginning.
    adresKutusu_->setSelection(static_cast<int>(metin.size()), -static_cast<int>(metin.size()));
    adresKutusu_->show();
    kopyala_->show();
    adresKutusu_->setFocus();
#endif
}

} // namespace rvz::notices
