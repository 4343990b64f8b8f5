/*
 * Shows the dealer's orders in a grid and opens the detail of the focused one. Loading goes
 * through SekmeYukleyici with three callbacks: one detaches the grid from the shared data set, one
 * fills the set in the remote call, and one attaches it again. A double click and the context menu
 * both lead to SiparisiIncele, which reads lines and footer in one remote operation and then runs
 * a modal window.
 */
#include "onceki_siparisler.h"

#include "ayrinti_siparisu.h"
#include "bekleme_kilidi.h"
#include "gecmis_ortak.h"
#include "gecmis_sutunlari.h"
#include "izgara.h"
#include "proxim.h"
#include "sayi_okuma.h"
#include "sekme_yukleyici.h"
#include "uzak_islem.h"
#include "veriseti.h"
#include "verisetiislemleri.h"

#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

namespace rvz::gecmis {

namespace {

struct SiparisAyrintisi {
    std::unique_ptr<TVeriSeti> satirlar;
    std::optional<TSiparisDipAyrinti> dip;
};

constexpr int kNotGenisligi = 200;

} // namespace

TOncekiSiparisler::TOncekiSiparisler(app::TOturum& oturum, QWidget* gosterge, QWidget* ust)
    : QWidget(ust), oturum_(oturum), gosterge_(gosterge), oncekiler_(std::make_shared<TVeriSeti>()),
      izgara_(new TIzgara(this)) {
    izgara_->setObjectName(QStringLiteral("oncekigrid"));
    IzgaraHazirla(*izgara_, OncekiSutunlari());
    izgara_->VeriSetiBagla(oncekiler_.get());
    izgara_->Tablo()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(izgara_->Tablo(), &QWidget::customContextMenuRequested, this, &TOncekiSiparisler::MenuGoster);
    connect(izgara_, &TIzgara::CiftTiklandi, this, [this] { SiparisiIncele(); });

    app::SekmeYuklemesi yukleme;
    // The grid lets go of the set before the load changes its rows, and painting stays off until
    // bagla, so no half-filled table is drawn.
    yukleme.ayir = [this] {
        izgara_->setEnabled(false);
        izgara_->VeriSetiAyir();
        izgara_->setUpdatesEnabled(false);
    };
    // Captures the shared pointer and not this: the set stays alive for a load that is still
    // running when the widget is destroyed.
    yukleme.yukle = [veri = oncekiler_](app::UzakCagri& c) {
        // Whatever goes wrong on the way is told as a lost connection.
        try {
            OkuyucuyuDoldur(c.Istemci().OncekiSiparisler(c.Bilgi().CARINO), *veri);
            return false;
        } catch (...) {
            return true;
        }
    };
    yukleme.bagla = [this] {
        izgara_->VeriSetiBagla(oncekiler_.get());
        izgara_->setUpdatesEnabled(true);
        izgara_->setEnabled(true);
        // The fit comes first because the two note columns then get their fixed width; in the
        // other order it could overwrite them.
        izgara_->IcerigeSigdir();
        for (const char* alan : {"VERENINNOTU", "ALANNOTU"})
            izgara_->Baslik()->resizeSection(izgara_->SutunNo(alan), kNotGenisligi);
    };
    yukleyici_ = new app::SekmeYukleyici(oturum_, gosterge_, std::move(yukleme), this);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(izgara_);
}

TOncekiSiparisler::~TOncekiSiparisler() {
    // Members are destroyed before the base class deletes the child widgets, so without this the
    // grid could outlive the set it is bound to.
    izgara_->VeriSetiAyir();
}

void TOncekiSiparisler::Goster() {
    yukleyici_->Yukle();
}

bool TOncekiSiparisler::Yukleniyor() const {
    return yukleyici_->Yukleniyor();
}

void TOncekiSiparisler::SiparisiIncele() {
    if (inceleniyor_ || !izgara_->isEnabled())
        return;
    const int satir = izgara_->OdakSatir();
    const int idnoSutunu = oncekiler_->AlanNo("IDNO");
    if (satir < 0 || satir >= oncekiler_->RecordCount() || idnoSutunu < 0)
        return;
    // The number is taken now and captured by value, so a moved focus or a reload during the call
    // cannot change which order is read.
    const int idno = app::Tamsayiya(oncekiler_->Deger(satir, idnoSutunu));
    inceleniyor_ = true;
    auto kilit = app::BeklemeKilidi::Kur(window(), gosterge_);
    app::UzakIslem(
        this, oturum_, 1,
        [idno](app::UzakCagri& c) {
            SiparisAyrintisi a;
            a.satirlar = OkuyucudanVeriSeti(c.Istemci().SiparisAyrintisi2(c.Bilgi().CARINO, idno));
            // Without its footer the order is still shown, with the footer empty.
            try {
                if (const auto* dip = c.Istemci().SiparisAytintisiDip(0, idno))
                    a.dip = *dip;
            } catch (const std::exception&) {
            }
            return a;
        },
        [this, kilit](app::UzakSonuc<SiparisAyrintisi>& s) mutable {
            // The lock goes first, since exec() below returns only when the window closes. The
            // flag is cleared on failure too, or it would block later inspections.
            kilit.reset();
            inceleniyor_ = false;
            if (!s.Basarili())
                return; // the lines could not be read: no window (an error reaches the report)
            Tayrinti_siparis pencere(window());
            pencere.Doldur(std::move(s.Deger().satirlar), s.Deger().dip ? &*s.Deger().dip : nullptr);
            pencere.SepetHesapla();
            emit AyrintiAcildi(&pencere);
            pencere.exec();
        });
}

void TOncekiSiparisler::MenuGoster(const QPoint& konum) {
    QMenu menu(this);
    auto* incele = menu.addAction(QStringLiteral("Siparişi İncele"));
    menu.addSeparator();
    auto* bakiyeler = menu.addAction(QStringLiteral("Sipariş Bakiyeleriniz"));
    bakiyeler->setEnabled(bakiyelerAcik_);
    menu.addSeparator();
    auto* tumu = menu.addAction(QStringLiteral("Tüm Siparişler"));
    // The position is relative to the table's viewport, hence the mapping from there. Dismissing
    // the menu gives null, which matches none of the actions.
    auto* secilen = menu.exec(izgara_->Tablo()->viewport()->mapToGlobal(konum));
    if (secilen == incele)
        SiparisiIncele();
    else if (secilen == bakiyeler)
        emit BakiyelerIstendi();
    else if (secilen == tumu)
        emit TumSiparislerIstendi();
}

} // namespace rvz::gecmis
