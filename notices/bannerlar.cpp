/*
 * Fetches one banner per call and puts it into its place in the main window. `BannerAl` asks the
 * server for the length and the stream, turns them into a `BannerCevabi`, and hands a successful
 * answer to `BannerGoster`, which empties, keeps or replaces what the place shows. The header and
 * the strip take GIFs through `GifOynat`, the bottom picture takes a BMP. A built-in header
 * picture is drawn here too, and `TBaslikBanneri` scales whatever it holds while painting.
 */
#include "bannerlar.h"

#include "akis.h"
#include "kayanresim.h"
#include "proxim.h"
#include "uzak_islem.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImageReader>
#include <QLabel>
#include <QLinearGradient>
#include <QMovie>
#include <QPainter>

namespace rvz::notices {

namespace {

// The first picture of `baytlar` when they are a file of exactly this format (no guessing).
QImage Oku(const QByteArray& baytlar, const char* bicim) {
    QBuffer okunan;
    // The data has to be set before opening, since an open `QBuffer` ignores `setData`.
    okunan.setData(baytlar);
    okunan.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&okunan, bicim);
    okuyucu.setAutoDetectImageFormat(false);
    return okuyucu.read();
}

// An animated GIF playing in `yer`, replacing what it showed. False when the bytes are no GIF.
bool GifOynat(QLabel* yer, const QByteArray& baytlar, QSize* boyut) {
    // One frame is decoded ahead of the animation: bytes that are no GIF then leave the old film
    // playing, and the frame gives the size before the new film has started.
    const QImage ilk = Oku(baytlar, "gif");
    if (ilk.isNull())
        return false;
    if (boyut)
        *boyut = ilk.size();
    // The label owns the film and the film owns its buffer, so the bytes stay available while it
    // plays and go away with it.
    auto* film = new QMovie(yer);
    auto* tampon = new QBuffer(film);
    tampon->setData(baytlar);
    tampon->open(QIODevice::ReadOnly);
    film->setDevice(tampon);
    film->setFormat("gif");
    // `QLabel` does not own its movie. Without this, each replaced film would stay in memory as a
    // child of the label until the label itself goes.
    if (auto* eski = yer->movie())
        eski->deleteLater();
    yer->setMovie(film);
    film->start();
    return true;
}

void UstuBosalt(QLabel* ust) {
    if (auto* eski = ust->movie())
        eski->deleteLater();
    ust->setMovie(nullptr);
    ust->clear();
    // The strip is flattened, not hidden, so a later GIF only has to set the height again.
    ust->setFixedHeight(0);
}

void AltiBosalt(const BannerYerleri& y) {
    y.alt->Durdur();
    y.alt->ResimAta({});
    y.alt->setFixedHeight(0);
    y.alt->hide();
    // The bar falls back to the news line alone: 100 pixels with a 60-pixel picture become 40.
    y.altCubuk->setFixedHeight(kHaberSatiriYuksekligi);
}

} // namespace

void BannerGoster(const BannerYerleri& y, BannerTuru tur, const BannerCevabi& cevap) {
    // The length is tested before the bytes, so a length of 0 means "no banner" whatever `baytlar`
    // holds. The header matches neither branch and keeps its picture.
    if (cevap.boy == 0) {
        if (tur == BannerTuru::ust)
            UstuBosalt(y.ust);
        else if (tur == BannerTuru::alt)
            AltiBosalt(y);
        return;
    }
    if (!cevap.baytlar)
        return;
    const QByteArray& baytlar = *cevap.baytlar;
    switch (tur) {
    case BannerTuru::baslik:
        // No size is requested because the header's place does not follow its picture.
        GifOynat(y.baslik, baytlar, nullptr);
        break;
    case BannerTuru::ust: {
        QSize boyut;
        if (GifOynat(y.ust, baytlar, &boyut))
            y.ust->setFixedHeight(boyut.height());
        break;
    }
    case BannerTuru::alt: {
        // The limit itself is still refused: 10 bytes stop here, 11 go on to the decoder.
        if (baytlar.size() <= kAltBannerEnAzBayt)
            return;
        const QPixmap resim = QPixmap::fromImage(Oku(baytlar, "bmp"));
        if (resim.isNull())
            return;
        y.alt->ResimAta(resim);
        y.alt->setFixedHeight(resim.height());
        y.alt->show();
        y.alt->Baslat();
        // The bar must grow together with the picture, or the news line would lose its room: a
        // 60-pixel picture gives 60 + 40 = 100.
        y.altCubuk->setFixedHeight(resim.height() + kHaberSatiriYuksekligi);
        break;
    }
    }
}

namespace {

// `metin` on one line of `alan` in the largest pixel size up to `boy` that shows it whole.
void SigdirarakYaz(QPainter& r, QFont f, int boy, const QRect& alan, const QString& metin) {
    f.setPixelSize(boy);
    // Shrinks by one pixel at a time and stops at 8, so a very long text is drawn at 8 even if it
    // is still too wide.
    while (f.pixelSize() > 8 && QFontMetrics(f).horizontalAdvance(metin) > alan.width())
        f.setPixelSize(f.pixelSize() - 1);
    r.setFont(f);
    r.drawText(alan, Qt::AlignLeft | Qt::AlignVCenter, metin);
}

} // namespace

QPixmap VarsayilanBaslikBanneri() {
    QPixmap p(kBaslikBanneriGenisligi, kBaslikBanneriYuksekligi);
    QPainter r(&p);
    r.setRenderHint(QPainter::Antialiasing);
    QLinearGradient zemin(0, 0, p.width(), 0);
    zemin.setColorAt(0, QColor(33, 47, 61));
    zemin.setColorAt(1, QColor(52, 73, 94));
    // The gradient has to cover the whole pixmap first, because a new `QPixmap` starts with
    // undefined contents.
    r.fillRect(p.rect(), zemin);
    r.fillRect(QRect(0, p.height() - 6, p.width(), 6), QColor(229, 57, 53));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    r.setPen(Qt::white);
    SigdirarakYaz(r, f, 22, QRect(16, 14, p.width() - 32, 36),
                  QStringLiteral("Orijinal ve eşdeğer yedek parça"));
    f.setBold(false);
    r.setPen(QColor(236, 240, 241));
    SigdirarakYaz(r, f, 15, QRect(16, 52, p.width() - 32, 28),
                  QStringLiteral("Aynı gün kargo · Bayilere özel fiyatlar"));
    return p;
}

TBaslikBanneri::TBaslikBanneri(QWidget* ust) : QLabel(ust) {}

void TBaslikBanneri::paintEvent(QPaintEvent*) {
    const QPixmap resim = movie() ? movie()->currentPixmap() : pixmap();
    if (resim.isNull())
        return;
    const QRect alan = contentsRect();
    // A 409x100 picture in a 300x100 place becomes 300x73 and is centred vertically; in a larger
    // place it grows the same way.
    QRect hedef(QPoint(), resim.size().scaled(alan.size(), Qt::KeepAspectRatio));
    hedef.moveCenter(alan.center());
    QPainter r(this);
    r.setRenderHint(QPainter::SmoothPixmapTransform);
    r.drawPixmap(hedef, resim);
}

void BannerAl(QObject* sahip, const app::TOturum& oturum, BannerTuru tur, BannerYerleri yerler,
              std::function<void()> bitti) {
    app::UzakIslem(
        sahip, oturum, 1,
        [tur](app::UzakCagri& c) {
            BannerCevabi cevap;
            auto& istemci = c.Istemci();
            // Each of these calls also fills `cevap.boy`, which `AkisOku` needs next, so the
            // stream must be requested first.
            TStream* akis = tur == BannerTuru::baslik ? istemci.BannerResimVer(cevap.boy)
                            : tur == BannerTuru::ust  ? istemci.BannerResimVer2(cevap.boy)
                                                      : istemci.BannerResimVer3(cevap.boy);
            if (auto baytlar = AkisOku(akis, cevap.boy))
                cevap.baytlar = QByteArray(baytlar->data(), static_cast<qsizetype>(baytlar->size()));
            return cevap;
        },
        [yerler, tur, bitti = std::move(bitti)](app::UzakSonuc<BannerCevabi>& s) {
            s.HatayiAl(); // a banner that cannot be had leaves its place as it is
            if (s.Basarili())
                BannerGoster(yerler, tur, s.Deger());
            bitti();
        });
}

} // namespace rvz::notices
