/*
 * Shows the entries of one collection or payment in a grid and downloads the PDF receipt when the
 * document has a sequence number. Doldur takes over the dataset and the number, EnIyile then fits
 * the columns, and PdfAl starts a remote read whose result callback writes the file and opens it.
 * The grid works on a dataset it does not own, so it is detached before that dataset is replaced
 * or destroyed.
 */
#include "ayrinti_tahsilatu.h"

#include "adres_acici.h"
#include "akis.h"
#include "bekleme_kilidi.h"
#include "gecmis_hesaplari.h"
#include "gecmis_ortak.h"
#include "gecmis_sutunlari.h"
#include "izgara.h"
#include "klasorler.h"
#include "mesaj.h"
#include "proxim.h"
#include "uzak_islem.h"
#include "veriseti.h"
#include "verisetiislemleri.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace rvz::gecmis {

// The name depends on the number alone: 42 gives "sanalposodeme42.pdf" on each call, so a repeated
// download meets the file of the earlier one. Without a documents folder the home folder is used.
QString MakbuzDosyasiAl(int sirano) {
    QString klasor = app::BelgelerKlasoruAl();
    if (klasor.isEmpty())
        klasor = QDir::homePath();
    QDir().mkpath(klasor);
    return QDir(klasor).filePath(QStringLiteral("sanalposodeme") + QString::number(sirano) +
                                 QStringLiteral(".pdf"));
}

Tayrinti_tahsilat::Tayrinti_tahsilat(const app::TOturum& oturum, QWidget* ust)
    : QDialog(ust), oturum_(oturum), izgara_(new TIzgara(this)) {
    setObjectName(QStringLiteral("ayrinti_tahsilat"));
    setWindowTitle(QStringLiteral("Evrak Ayrıntı"));
    izgara_->setObjectName(QStringLiteral("tahsilatgrid"));
    IzgaraHazirla(*izgara_, TahsilatSutunlari());
    belgeyaz_ = Dugme(QStringLiteral("PDF Al"), "belgeyaz", this);
    // Stays hidden until Doldur brings a number above zero, so a window that was never filled
    // offers no receipt.
    belgeyaz_->hide();
    connect(belgeyaz_, &QPushButton::clicked, this, &Tayrinti_tahsilat::PdfAl);

    auto* cubuk = AltCubukYap(*this, *izgara_);
    cubuk->insertWidget(0, belgeyaz_);
    auto* duzen = new QVBoxLayout(this);
    duzen->addWidget(izgara_, 1);
    duzen->addLayout(cubuk);
    resize(900, 360);
}

Tayrinti_tahsilat::~Tayrinti_tahsilat() {
    // Members are destroyed before the child widgets, so tah_ would be gone while the grid still
    // pointed at it.
    izgara_->VeriSetiAyir();
}

void Tayrinti_tahsilat::Doldur(std::unique_ptr<TVeriSeti> tah, int sirano) {
    // Must come before the move: assigning tah_ deletes the previous dataset.
    izgara_->VeriSetiAyir();
    tah_ = std::move(tah);
    sirano_ = sirano;
    izgara_->VeriSetiBagla(tah_.get());
    belgeyaz_->setVisible(sirano_ > 0);
}

void Tayrinti_tahsilat::EnIyile() {
    if (tah_)
        SayiBicimiVer(*tah_);
    // A document has a row or two: every entry whole.
    izgara_->IcerigeSigdir();
}

void Tayrinti_tahsilat::PdfAl() {
    // The flag also turns away a second click while a download is running; the result callback
    // clears it on success and on failure.
    if (sirano_ <= 0 || aliniyor_)
        return;
    const QString dosya = MakbuzDosyasiAl(sirano_);
    // An old receipt of this number must never be opened for a failed download.
    if (QFile::exists(dosya) && !QFile::remove(dosya)) {
        app::MesajVer(QStringLiteral("Eski makbuz dosyası silinemedi:\r\n") + QDir::toNativeSeparators(dosya),
                      app::mtHata, app::kTamamTusu, app::mbTamam);
        return;
    }
    aliniyor_ = true;
    auto kilit = app::BeklemeKilidi::Kur(this);
    app::UzakIslem(
        this, oturum_, app::kDuzAcma,
        [sirano = sirano_](app::UzakCagri& c) {
            std::int64_t boy = 0;
            auto* akis = c.Istemci().SAnalPosPdfVer(sirano, boy);
            return AkisOku(akis, boy);
        },
        [this, kilit, dosya](app::UzakSonuc<std::optional<std::string>>& s) mutable {
            // The wait lock is released first, so that neither the message box nor the opened
            // receipt appears under it.
            kilit.reset();
            aliniyor_ = false;
            if (!s.Basarili())
                return; // the error's own text reaches the report
            bool yazildi = false;
            if (const auto& baytlar = s.Deger()) {
                // QSaveFile writes to a temporary file and renames it in commit(), so a short or
                // failed write leaves nothing under the receipt's name. An empty result skips this
                // block and ends in the same warning.
                QSaveFile f(dosya);
                yazildi = f.open(QIODevice::WriteOnly) &&
                          f.write(baytlar->data(), static_cast<qint64>(baytlar->size())) ==
                              static_cast<qint64>(baytlar->size()) &&
                          f.commit();
            }
            if (!yazildi) {
                app::MesajVer(QStringLiteral("Makbuz alınamadı. Lütfen tekrar deneyiniz !"), app::mtUyari,
                              app::kTamamTusu, app::mbTamam);
                return;
            }
            app::AdresAc(QUrl::fromLocalFile(dosya));
        });
}

} // namespace rvz::gecmis
