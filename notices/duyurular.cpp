/*
 * Shows the announcements as a column of pictures and turns a double click on one into a request
 * for the window around it. The constructor builds the grid and gives `SekmeYukleyici` three
 * callbacks: one locks the grid, one fetches and decodes, one fills and unlocks it. `Goster`
 * starts a load. Fetched rows travel between the last two callbacks in a shared optional. The
 * search text of a row waits in a hidden column until `CiftTiklandi` reads it.
 */
#include "duyurular.h"

#include "metin_donusumleri.h"
#include "proxim.h"
#include "sekme_yukleyici.h"

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include <memory>
#include <optional>
#include <vector>

namespace rvz::notices {

namespace {

// Holds a `QImage` and not a `QPixmap`, because it is filled outside the user-interface thread.
// `resim` stays null when there is no picture or it does not decode.
struct Duyuru {
    QImage resim;
    QString baslik;
    QString arama;
};

// The picture fills its cell as far as it can without growing or losing its proportions.
class ResimCizici : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base class is not called, so no background, text or selection is drawn; a null picture
    // leaves the cell blank.
    void paint(QPainter* ressam, const QStyleOptionViewItem& secenek, const QModelIndex& i) const override {
        const auto resim = i.data(Qt::DecorationRole).value<QImage>();
        if (resim.isNull())
            return;
        // Two pixels are left free above and below, which puts a gap of four between pictures in
        // neighbouring rows.
        const QRect alan = secenek.rect.adjusted(0, 2, 0, -2);
        QSize boyut = resim.size();
        // Scaling happens only when a side is too long: in a 400x196 area an 800x200 picture
        // becomes 400x100, while a 100x50 one keeps its size.
        if (boyut.width() > alan.width() || boyut.height() > alan.height())
            boyut.scale(alan.size(), Qt::KeepAspectRatio);
        QRect hedef(QPoint(), boyut);
        hedef.moveCenter(alan.center());
        ressam->save();
        ressam->setRenderHint(QPainter::SmoothPixmapTransform);
        ressam->drawImage(hedef, resim);
        ressam->restore();
    }
};

} // namespace

// Only the test for blank text trims. The two markers must match exactly, so "#YENİ#" with a space
// before it counts as an ordinary search.
DuyuruEylemi DuyuruEylemiBul(const QString& arama) {
    if (arama.trimmed().isEmpty())
        return DuyuruEylemi::hicbiri;
    if (arama == QStringLiteral("#KAMPANYA#"))
        return DuyuruEylemi::kampanya;
    if (arama == QStringLiteral("#YENİ#"))
        return DuyuruEylemi::yeni;
    return DuyuruEylemi::arama;
}

TDuyurular::TDuyurular(const app::TOturum& oturum, QWidget* gosterge, QWidget* ust) : QWidget(ust) {
    izgara_ = new QTableWidget(0, kSutunSayisi, this);
    izgara_->setObjectName(QStringLiteral("duyurular"));
    izgara_->setAccessibleName(QStringLiteral("Duyurular"));
    izgara_->horizontalHeader()->hide();
    izgara_->verticalHeader()->hide();
    izgara_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    izgara_->verticalHeader()->setDefaultSectionSize(kDuyuruYuksekligi);
    izgara_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    izgara_->setColumnWidth(sResim, kDuyuruResimGenisligi);
    // Hidden columns still keep their items, which is how `CiftTiklandi` can find the search text
    // of a row.
    izgara_->setColumnHidden(sBaslik, true);
    izgara_->setColumnHidden(sArama, true);
    izgara_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    izgara_->setSelectionMode(QAbstractItemView::SingleSelection);
    izgara_->setSelectionBehavior(QAbstractItemView::SelectRows);
    izgara_->setSortingEnabled(false);
    izgara_->setShowGrid(false);
    izgara_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    izgara_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    izgara_->verticalScrollBar()->setSingleStep(20);
    // The grid is given as parent because setting a delegate does not transfer its ownership.
    izgara_->setItemDelegateForColumn(sResim, new ResimCizici(izgara_));
    // No focus rectangle, no selection colour: the pictures are shown as they are.
    izgara_->setStyleSheet(QStringLiteral("QTableWidget::item:selected { background: transparent; }"
                                          "QTableWidget::item:focus { border: none; outline: none; }"));
    connect(izgara_, &QTableWidget::cellDoubleClicked, this, &TDuyurular::CiftTiklandi);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(izgara_);

    // The worker decodes the pictures; the completion puts them into the grid.
    auto gelen = std::make_shared<std::optional<std::vector<Duyuru>>>();
    app::SekmeYuklemesi yukleme;
    // While locked, the grid takes no double clicks and does not repaint half-filled rows. `bagla`
    // has to undo both settings.
    yukleme.ayir = [this] {
        izgara_->setEnabled(false);
        izgara_->setUpdatesEnabled(false);
    };
    yukleme.yukle = [gelen](app::UzakCagri& c) {
        // Collected locally and moved to `gelen` only when complete, so an exception halfway
        // leaves `gelen` empty and no partial list is shown.
        std::vector<Duyuru> duyurular;
        for (const auto& e : c.Istemci().AcilisEkranlarVer2()->Ekranlar) {
            Duyuru duyuru{{}, QString::fromStdString(e.Baslik), QString::fromStdString(e.Arama)};
            // An announcement without a picture still gets its row: the cell is blank, but the
            // tool tip and the double click work.
            if (!e.Resim.empty())
                duyuru.resim = QImage::fromData(app::HexCoz(QString::fromStdString(e.Resim)));
            duyurular.push_back(std::move(duyuru));
        }
        *gelen = std::move(duyurular);
        return false;
    };
    yukleme.bagla = [this, gelen] {
        // With nothing fetched, the rows of an earlier load stay as they were.
        if (*gelen) {
            // Old rows go first, otherwise a second load would append the same announcements
            // again.
            izgara_->setRowCount(0);
            for (const auto& duyuru : **gelen) {
                const int satir = izgara_->rowCount();
                izgara_->insertRow(satir);
                auto* resim = new QTableWidgetItem;
                resim->setData(Qt::DecorationRole, duyuru.resim);
                // A tool tip is read as markup when it looks like some: the title is shown as typed.
                resim->setToolTip(Qt::convertFromPlainText(duyuru.baslik));
                izgara_->setItem(satir, sResim, resim);
                izgara_->setItem(satir, sBaslik, new QTableWidgetItem(duyuru.baslik));
                izgara_->setItem(satir, sArama, new QTableWidgetItem(duyuru.arama));
            }
            // Emptied after use, so a later load that brings nothing cannot show this list again,
            // and the decoded images are not held here any longer.
            gelen->reset();
        }
        // Stands outside the condition so that the grid is unlocked with or without new rows.
        izgara_->setUpdatesEnabled(true);
        izgara_->setEnabled(true);
    };
    yukleyici_ = new app::SekmeYukleyici(oturum, gosterge, std::move(yukleme), this);
}

void TDuyurular::Goster() {
    yukleyici_->Yukle();
}

bool TDuyurular::Yukleniyor() const {
    return yukleyici_->Yukleniyor();
}

void TDuyurular::CiftTiklandi() {
    // The slot takes no cell from the signal and relies on the double click having made its row
    // current; -1 means there is no current row.
    const int satir = izgara_->currentRow();
    if (satir < 0)
        return;
    const auto* oge = izgara_->item(satir, sArama);
    const QString arama = oge ? oge->text() : QString();
    // The text is sent unchanged, so for a marker the receiver gets "#KAMPANYA#" itself and not
    // the action found here.
    if (DuyuruEylemiBul(arama) != DuyuruEylemi::hicbiri)
        emit EylemIstendi(arama);
}

} // namespace rvz::notices
