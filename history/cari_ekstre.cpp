/*
 * Loads the dealer's statement into a dataset shared with the grid and opens the document behind a
 * row. Goster starts the loader, which runs three steps: detach the grid, fill the dataset
 * remotely, then compute the balance and attach the grid again. HareketIncele picks invoice or
 * collection from the row's type, reads the document remotely and shows it in a modal window.
 * aciliyor_ keeps a second document from being requested while one is being read, and a disabled
 * grid marks a load in progress.
 */
#include "cari_ekstre.h"

#include "ayrinti_faturau.h"
#include "ayrinti_tahsilatu.h"
#include "bekleme_kilidi.h"
#include "gecmis_hesaplari.h"
#include "gecmis_ortak.h"
#include "gecmis_sutunlari.h"
#include "izgara.h"
#include "proxim.h"
#include "sayi_okuma.h"
#include "sekme_yukleyici.h"
#include "uzak_islem.h"
#include "veriseti.h"
#include "verisetiislemleri.h"

#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

namespace rvz::gecmis {

namespace {

// Carries both tables of an invoice from the remote call to the result callback as one value, so
// the window gets both or neither.
struct FaturaBelgesi {
    std::unique_ptr<TVeriSeti> satirlar, alt;
};

// The entries and the virtual-POS number of one document; a number of 0 leaves "PDF Al" hidden.
struct TahsilatBelgesi {
    std::unique_ptr<TVeriSeti> tah;
    int sirano = 0;
};

} // namespace

TCariEkstre::TCariEkstre(app::TOturum& oturum, QWidget* gosterge, QWidget* ust)
    : QWidget(ust), oturum_(oturum), gosterge_(gosterge), ekstre_(std::make_shared<TVeriSeti>()),
      izgara_(new TIzgara(this)) {
    izgara_->setObjectName(QStringLiteral("ekstregrid"));
    IzgaraHazirla(*izgara_, EkstreSutunlari());
    // The balance reads top to bottom in the server's order.
    izgara_->SiralamaAcik(false);
    izgara_->VeriSetiBagla(ekstre_.get());
    izgara_->Tablo()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(izgara_->Tablo(), &QWidget::customContextMenuRequested, this, &TCariEkstre::MenuGoster);
    connect(izgara_, &TIzgara::CiftTiklandi, this, [this] { HareketIncele(); });

    app::SekmeYuklemesi yukleme;
    // The grid has to let go of the dataset before yukle refills it. Disabling it also makes
    // HareketIncele return at once, so no row is read from a half-filled table.
    yukleme.ayir = [this] {
        izgara_->setEnabled(false);
        izgara_->VeriSetiAyir();
        izgara_->setUpdatesEnabled(false);
    };
    // The lambda holds its own shared_ptr instead of reaching through this, so the dataset stays
    // alive even if the tab is closed during the read. The returned bool is true when the read
    // failed.
    yukleme.yukle = [veri = ekstre_](app::UzakCagri& c) {
        // Whatever goes wrong on the way is told as a lost connection.
        try {
            OkuyucuyuDoldur(c.Istemci().CariEkstreVer(c.Bilgi().CARINO), *veri);
            return false;
        } catch (...) {
            return true;
        }
    };
    // The balance is written while no grid is attached, so the row-by-row edits cause no
    // repainting. Painting comes back after the dataset is bound, and the widths are set last
    // because they depend on what the cells show.
    yukleme.bagla = [this] {
        BakiyeHesapla(*ekstre_);
        SayiBicimiVer(*ekstre_);
        izgara_->VeriSetiBagla(ekstre_.get());
        izgara_->setUpdatesEnabled(true);
        izgara_->setEnabled(true);
        OranliSigdir(*izgara_);
    };
    yukleyici_ = new app::SekmeYukleyici(oturum_, gosterge_, std::move(yukleme), this);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(izgara_);
}

TCariEkstre::~TCariEkstre() {
    // Unbinds the grid while ekstre_ is still held; the grid is a child widget and outlives the
    // members.
    izgara_->VeriSetiAyir();
}

void TCariEkstre::Goster() {
    yukleyici_->Yukle();
}

bool TCariEkstre::Yukleniyor() const {
    return yukleyici_->Yukleniyor();
}

void TCariEkstre::HareketIncele() {
    if (aciliyor_ || !izgara_->isEnabled())
        return;
    // The focused row is used directly as a record index, which fits because sorting is off. An
    // empty statement, no focus or a missing TURADI or IDNO field ends here quietly.
    const int satir = izgara_->OdakSatir();
    const int tur = ekstre_->AlanNo("TURADI"), idnoSutunu = ekstre_->AlanNo("IDNO");
    if (satir < 0 || satir >= ekstre_->RecordCount() || tur < 0 || idnoSutunu < 0)
        return;
    const int idno = app::Tamsayiya(ekstre_->Deger(satir, idnoSutunu));
    switch (EvrakTuru(ekstre_->Deger(satir, tur).toString())) {
    case Evrak::fatura:
        FaturaAyrintisiAc(idno);
        break;
    case Evrak::tahsilat:
        TahsilatAyrintisiAc(idno);
        break;
    // Rows of other types have no document to open, so the request is dropped without a message.
    case Evrak::yok:
        break;
    }
}

void TCariEkstre::FaturaAyrintisiAc(int idno) {
    aciliyor_ = true;
    auto kilit = app::BeklemeKilidi::Kur(window(), gosterge_);
    app::UzakIslem(
        this, oturum_, 1,
        [idno](app::UzakCagri& c) {
            FaturaBelgesi b;
            // A missing table throws in OkuyucudanVeriSeti, so a failure in either read fails the
            // whole job and no window with half an invoice opens.
            b.satirlar = OkuyucudanVeriSeti(c.Istemci().FaturaGetir(c.Bilgi().CARINO, idno));
            b.alt = OkuyucudanVeriSeti(c.Istemci().FaturaAltGetir(idno));
            return b;
        },
        [this, kilit](app::UzakSonuc<FaturaBelgesi>& s) mutable {
            // The lock and the flag are released before exec(), which blocks until the window is
            // closed; otherwise the wait state would last as long as the window.
            kilit.reset();
            aciliyor_ = false;
            if (!s.Basarili())
                return; // lines or totals missing: no window
            Tayrinti_fatura pencere(window());
            pencere.Doldur(std::move(s.Deger().satirlar), std::move(s.Deger().alt));
            pencere.EnIyile();
            // Emitted before exec() because the window lives on the stack: the pointer is valid
            // until this callback ends.
            emit AyrintiAcildi(&pencere);
            pencere.exec();
        });
}

void TCariEkstre::TahsilatAyrintisiAc(int idno) {
    aciliyor_ = true;
    auto kilit = app::BeklemeKilidi::Kur(window(), gosterge_);
    app::UzakIslem(
        this, oturum_, 1,
        [idno](app::UzakCagri& c) {
            TahsilatBelgesi b;
            b.tah = OkuyucudanVeriSeti(c.Istemci().Tahsilat(idno));
            // The number is read in the same job as the entries, so the window opens knowing
            // whether a receipt can be offered.
            b.sirano = c.Istemci().SanalposSiranoVer(idno);
            return b;
        },
        [this, kilit](app::UzakSonuc<TahsilatBelgesi>& s) mutable {
            kilit.reset();
            aciliyor_ = false;
            // A document that could not be read opens empty, without "PDF Al".
            s.Raporla();
            Tayrinti_tahsilat pencere(oturum_, window());
            // When Doldur is skipped, the window keeps its initial number 0 and a null dataset,
            // which EnIyile accepts.
            if (s.Basarili())
                pencere.Doldur(std::move(s.Deger().tah), s.Deger().sirano);
            pencere.EnIyile();
            emit AyrintiAcildi(&pencere);
            pencere.exec();
        });
}

void TCariEkstre::MenuGoster(const QPoint& konum) {
    QMenu menu(this);
    auto* incele = menu.addAction(QStringLiteral("Hareket İncele"));
    // exec() returns null when the menu is dismissed, which differs from incele, so nothing opens.
    // The position is mapped from the viewport, the area whose coordinates a table view reports.
    if (menu.exec(izgara_->Tablo()->viewport()->mapToGlobal(konum)) == incele)
        HareketIncele();
}

} // namespace rvz::gecmis
