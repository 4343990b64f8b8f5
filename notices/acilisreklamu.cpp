/*
 * Shows the opening advertisements in a modal dialog, one page at a time. AcilisReklamGoster makes
 * the window through Ac, which starts the first load, and then runs it. REsimGoster fetches the
 * count and one advertisement in a remote call, and its completion fills the title, picture,
 * action and position. Buttons and arrow keys both page through Onceki and Sonraki, which do
 * nothing while yukleniyor_ is set. A click on the picture ends the dialog, and the dialog's
 * result decides whether the action is handed back.
 */
#include "acilisreklamu.h"

#include "bekleme_gostergesi.h"
#include "metin_donusumleri.h"
#include "proxim.h"
#include "uzak_islem.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>

#include <optional>

namespace rvz::notices {

namespace {

// resim stays null when the server sent no picture; such an advertisement is still shown, with its
// title alone.
struct Reklam {
    QString baslik;
    QImage resim;
    QString arama;
};

// The two parts are separate because the count may arrive although the advertisement itself fails.
struct ReklamCevabi {
    std::optional<int> adet;
    std::optional<Reklam> reklam;
};

// Pressing one of these alone is no wish to close: without the test, the Alt of a key combination
// would already end the window.
bool DegistiriciTusMu(int tus) {
    return tus == Qt::Key_Shift || tus == Qt::Key_Control || tus == Qt::Key_Alt || tus == Qt::Key_Meta ||
           tus == Qt::Key_AltGr || tus == Qt::Key_CapsLock || tus == Qt::Key_NumLock;
}

} // namespace

ReklamResmi::ReklamResmi(QWidget* ust) : QWidget(ust) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ReklamResmi::ResimAta(const QImage& resim) {
    resim_ = resim;
    update();
}

void ReklamResmi::YakinlikAta(int yuzde) {
    yuzde_ = yuzde;
    update();
}

void ReklamResmi::paintEvent(QPaintEvent*) {
    if (resim_.isNull())
        return;
    QPainter r(this);
    r.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 1200 by 600 picture in a 600 by 400 place is fitted to 600 by 300; at 50 percent it is
    // drawn 300 by 150, at 200 percent 1200 by 600, with the parts outside the widget clipped.
    QSize boyut = resim_.size().scaled(size(), Qt::KeepAspectRatio) * (yuzde_ / 100.0);
    QRect hedef(QPoint(), boyut);
    hedef.moveCenter(rect().center());
    r.drawImage(hedef, resim_);
}

void ReklamResmi::mouseReleaseEvent(QMouseEvent* olay) {
    // The release must fall inside the picture's place, so dragging out before letting go cancels
    // the click.
    if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()))
        emit Tiklandi();
}

std::unique_ptr<Tacilisreklam> Tacilisreklam::Ac(QWidget* sahip, const app::TOturum& oturum) {
    auto pencere = std::make_unique<Tacilisreklam>(sahip, oturum.Bilgi(), oturum.Baglanti().Parametreler());
    // Number 1 matches the initial value of sirasi, which REsimGoster itself does not change.
    pencere->REsimGoster(1);
    return pencere;
}

Tacilisreklam::Tacilisreklam(QWidget* sahip, const TSonucBilgisi& bilgi,
                             const app::BaglantiParametreleri& con)
    : QDialog(sahip), con_(con) {
    Bilgim.Kopyala(bilgi);
    setObjectName(QStringLiteral("acilisreklam"));
    setWindowTitle(QStringLiteral("Duyuru"));
    setFixedSize(kGenislik, kYukseklik);

    baslik_ = new QLabel(this);
    baslik_->setObjectName(QStringLiteral("lblbaslik"));
    // The title is the distributor's text as typed: shown as it is, never as markup.
    baslik_->setTextFormat(Qt::PlainText);
    baslik_->setAlignment(Qt::AlignCenter);
    baslik_->setWordWrap(true);
    QFont yazi = baslik_->font();
    yazi.setPointSizeF(yazi.pointSizeF() * 1.3);
    yazi.setBold(true);
    baslik_->setFont(yazi);

    resim_ = new ReklamResmi(this);
    resim_->setObjectName(QStringLiteral("resim"));
    resim_->setAccessibleName(QStringLiteral("Reklam"));
    connect(resim_, &ReklamResmi::Tiklandi, this, &Tacilisreklam::ResimTiklandi);

    onceki_ = new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft), QString(), this);
    onceki_->setObjectName(QStringLiteral("btnonceki"));
    onceki_->setAccessibleName(QStringLiteral("Önceki"));
    onceki_->setToolTip(QStringLiteral("Önceki"));
    sonraki_ = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QString(), this);
    sonraki_->setObjectName(QStringLiteral("btnsonraki"));
    sonraki_->setAccessibleName(QStringLiteral("Sonraki"));
    sonraki_->setToolTip(QStringLiteral("Sonraki"));
    for (auto* t : {onceki_, sonraki_})
        t->setFixedWidth(49);
    connect(onceki_, &QPushButton::clicked, this, &Tacilisreklam::Onceki);
    connect(sonraki_, &QPushButton::clicked, this, &Tacilisreklam::Sonraki);
    gosterge_ = new app::BeklemeGostergesi(this);
    gosterge_->setObjectName(QStringLiteral("gifbekle"));
    gosterge_->hide();
    konum_ = new QLabel(this);
    konum_->setObjectName(QStringLiteral("lblsira"));
    konum_->setAlignment(Qt::AlignCenter);
    yakinlik_ = new QSlider(Qt::Horizontal, this);
    yakinlik_->setObjectName(QStringLiteral("yakinlik"));
    yakinlik_->setAccessibleName(QStringLiteral("Yakınlaştır"));
    yakinlik_->setToolTip(QStringLiteral("Yakınlaştır"));
    // The slider's value goes to YakinlikAta as a percentage. Its start at 100 has to agree with
    // the initial yuzde_, because the connection is made only after setValue.
    yakinlik_->setRange(50, 200);
    yakinlik_->setValue(100);
    yakinlik_->setFixedWidth(110);
    connect(yakinlik_, &QSlider::valueChanged, resim_, &ReklamResmi::YakinlikAta);
    kapat_ =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Kapat"), this);
    kapat_->setObjectName(QStringLiteral("btnkapat"));
    kapat_->setFixedWidth(131);
    kapat_->setAutoDefault(false);
    connect(kapat_, &QPushButton::clicked, this, &QDialog::reject);
    // Every key reaches the window: nothing inside takes the focus.
    for (QWidget* w : std::initializer_list<QWidget*>{onceki_, sonraki_, yakinlik_, kapat_}) {
        w->setFocusPolicy(Qt::NoFocus);
        // The filter hands key presses that a child still receives to the window's own handler.
        w->installEventFilter(this);
    }
    for (auto* t : {onceki_, sonraki_})
        t->setAutoDefault(false);

    auto* alt = new QHBoxLayout;
    alt->setSpacing(6);
    alt->addWidget(onceki_);
    alt->addWidget(sonraki_);
    alt->addWidget(gosterge_);
    alt->addStretch(1);
    alt->addWidget(konum_);
    alt->addStretch(1);
    alt->addWidget(yakinlik_);
    alt->addWidget(kapat_);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(8, 10, 8, 8);
    d->setSpacing(10);
    d->addWidget(baslik_);
    d->addWidget(resim_, 1);
    d->addLayout(alt);
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
}

Tacilisreklam::~Tacilisreklam() = default;

void Tacilisreklam::KonumYaz() {
    konum_->setText(QString::number(sirasi) + QStringLiteral(" / ") + QString::number(adet));
}

void Tacilisreklam::REsimGoster(int numara) {
    // All loads share the window's one connection copy: one at a time.
    if (yukleniyor_)
        return;
    yukleniyor_ = true;
    onceki_->setEnabled(false);
    sonraki_->setEnabled(false);
    gosterge_->show();
    app::UzakIslem(
        this, con_, Bilgim, 1,
        [numara](app::UzakCagri& c) {
            ReklamCevabi cevap;
            try {
                auto& istemci = c.Istemci();
                cevap.adet = istemci.AcilisReklamAdet();
                // Numbers are 1-based here and 0-based in the call: page 1 asks for 0.
                const TAcilisEkran* e = istemci.AcilisREklamVer(numara - 1);
                Reklam r{QString::fromStdString(e->Baslik), {}, QString::fromStdString(e->Arama)};
                if (!e->Resim.empty()) {
                    r.resim = QImage::fromData(app::HexCoz(QString::fromStdString(e->Resim)), "JPG");
                    if (r.resim.isNull())
                        return cevap; // not a picture: the window keeps what it shows
                }
                cevap.reklam = std::move(r);
            } catch (const std::exception&) {
                // An advertisement that cannot be had leaves the window as it is.
            }
            return cevap;
        },
        [this](app::UzakSonuc<ReklamCevabi>& s) {
            if (s.Basarili()) {
                auto& cevap = s.Deger();
                // Taken even without an advertisement, so the limit in Sonraki follows the latest
                // count received.
                if (cevap.adet)
                    adet = *cevap.adet;
                if (cevap.reklam) {
                    baslik_->setText(cevap.reklam->baslik);
                    resim_->ResimAta(cevap.reklam->resim);
                    arama = cevap.reklam->arama;
                    KonumYaz();
                }
            }
            // Reset on failure as well; otherwise paging would stay blocked for the life of the
            // window.
            yukleniyor_ = false;
            onceki_->setEnabled(true);
            sonraki_->setEnabled(true);
            gosterge_->hide();
        });
}

void Tacilisreklam::Onceki() {
    // The load test comes before sirasi changes, as REsimGoster would refuse and leave the number
    // ahead of the page.
    if (yukleniyor_ || sirasi == 1)
        return;
    --sirasi;
    REsimGoster(sirasi);
    // The position changes at once, while title and picture follow when the load completes.
    KonumYaz();
}

void Tacilisreklam::Sonraki() {
    // adet is 0 until the first count arrives, so 1 >= 0 keeps this from paging too early.
    if (yukleniyor_ || sirasi >= adet)
        return;
    ++sirasi;
    REsimGoster(sirasi);
    KonumYaz();
}

void Tacilisreklam::ResimTiklandi() {
    // A blank action has nothing to hand back, so the window closes as rejected and
    // AcilisReklamGoster answers an empty string.
    if (arama.trimmed().isEmpty())
        reject();
    else
        accept();
}

// Escape also lands in the last branch, since QDialog's own key handler is not called.
void Tacilisreklam::keyPressEvent(QKeyEvent* olay) {
    if (olay->key() == Qt::Key_Left)
        Onceki();
    else if (olay->key() == Qt::Key_Right)
        Sonraki();
    else if (!DegistiriciTusMu(olay->key()))
        reject();
    olay->accept();
}

bool Tacilisreklam::eventFilter(QObject* nesne, QEvent* olay) {
    if (olay->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(olay));
        // Returning true stops the event there, so an arrow key turns the page and does not move
        // the slider.
        return true;
    }
    return QDialog::eventFilter(nesne, olay);
}

QString AcilisReklamGoster(QWidget* ana, const app::TOturum& oturum, int acilisadet) {
    if (acilisadet <= 0)
        return {};
    auto pencere = Tacilisreklam::Ac(ana, oturum);
    if (pencere->exec() != QDialog::Accepted)
        return {};
    // The text is copied into the result before the window is destroyed.
    return pencere->arama;
}

} // namespace rvz::notices
