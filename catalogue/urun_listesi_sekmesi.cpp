/*
 * Shows a list that a caller-supplied function fetches, loading it anew at each Goster. The
 * constructor gives SekmeYukleyici the steps of a load: detach and disable the grid, fill the
 * dataset on a worker, then bind and enable the grid again. The grid's enabled state tells double
 * clicks and resizing whether a load is under way.
 */
#include "urun_listesi_sekmesi.h"

#include "izgara.h"
#include "proxim.h"
#include "sekme_yukleyici.h"
#include "sutunorani.h"
#include "veriseti.h"
#include "verisetiislemleri.h"

#include <QScreen>
#include <QVBoxLayout>

namespace rvz::katalog {

OleVariant YenileriGetir(TServerMethods1Client& istemci, const TSonucBilgisi& oturum) {
    return istemci.YenilerVer2(oturum.CARINO);
}

OleVariant KampanyalilariGetir(TServerMethods1Client& istemci, const TSonucBilgisi& oturum) {
    return istemci.KampanyaliVer2(oturum.CARINO, oturum.MusteriTipi);
}

TUrunListesiSekmesi::TUrunListesiSekmesi(UrunListesiBaglami baglam, std::vector<TIzgaraSutunu> sutunlar,
                                         QWidget* ust)
    : QWidget(ust), b_(std::move(baglam)), izgara_(new TIzgara(this)) {
    izgara_->SutunlariTanimla(std::move(sutunlar));
    izgara_->RenkleriAyarla(QColor(255, 255, 255), QColor(240, 245, 252), QColor(255, 214, 102));
    izgara_->VeriSetiBagla(b_.veri);
    // While a load replaces the rows, a row number would not reliably name an item, so a double
    // click is dropped then.
    connect(izgara_, &TIzgara::CiftTiklandi, this, [this](int satir) {
        if (izgara_->isEnabled())
            emit KartIstendi(satir);
    });

    app::SekmeYuklemesi yukleme;
    // A local copy lets the worker's lambda capture the dataset pointer and the fetch function
    // without touching the widget.
    TVeriSeti* veri = b_.veri;
    yukleme.ayir = [this] {
        izgara_->setEnabled(false);
        izgara_->VeriSetiAyir();
        izgara_->setUpdatesEnabled(false);
    };
    yukleme.yukle = [veri, getir = b_.getir](app::UzakCagri& c) {
        veri->DisableControls();
        try {
            veri->PaketAta(getir(c.Istemci(), c.Bilgi()));
            SayiBicimiVer(*veri);
        } catch (...) {
            veri->EnableControls();
            throw;
        }
        veri->EnableControls();
        // Unlike the stock search, the answer's columns are not examined here; a failure leaves
        // this step only as an exception.
        return false;
    };
    yukleme.bagla = [this] {
        izgara_->VeriSetiBagla(b_.veri);
        izgara_->setUpdatesEnabled(true);
        izgara_->setEnabled(true);
        // The screen's width is used even when the window is smaller; the widget's own width
        // serves only when no screen is known.
        SutunlariEkranaGoreSigdir(*izgara_, screen() ? screen()->size().width() : width());
    };
    yukleme.baslik = b_.baslik;
    yukleme.satirSayisi = [veri] { return veri->RecordCount(); };
    yukleme.basligiYaz = b_.basligiYaz;
    yukleyici_ = new app::SekmeYukleyici(*b_.oturum, b_.gosterge, std::move(yukleme), this);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(izgara_);
}

// The new columns are not fitted here; the next resize or the end of the next load does that.
void TUrunListesiSekmesi::SutunlariAta(std::vector<TIzgaraSutunu> sutunlar) {
    izgara_->SutunlariTanimla(std::move(sutunlar));
}

void TUrunListesiSekmesi::Goster() {
    yukleyici_->Yukle();
}

bool TUrunListesiSekmesi::Yukleniyor() const {
    return yukleyici_->Yukleniyor();
}

void TUrunListesiSekmesi::resizeEvent(QResizeEvent* olay) {
    QWidget::resizeEvent(olay);
    if (izgara_->isEnabled())
        SutunlariEkranaGoreSigdir(*izgara_, screen() ? screen()->size().width() : width());
}

} // namespace rvz::katalog
