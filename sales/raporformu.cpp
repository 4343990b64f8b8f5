/*
 * Shows two reports for a date range in one window, a tab for each, and reads them from the server
 * in the background. The button starts the loader of the active tab. Both loaders pass through one
 * template that takes the dates, runs the remote call, turns its reader into a data set and hands
 * the set back. The loader then swaps the set in, binds the grid to it and widens columns for the
 * footer sums. One busy flag covers both tabs, so a request made while another is out is dropped.
 */
#include "raporformu.h"

#include "bekleme_gostergesi.h"
#include "bekleme_kilidi.h"
#include "ekran.h"
#include "grupluizgara.h"
#include "izgara.h"
#include "proxim.h"
#include "rapor_al.h"
#include "tarihsecu.h"
#include "uzak_islem.h"
#include "veriseti.h"
#include "verisetiislemleri.h"

#include <QDateEdit>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

namespace rvz::sales {

namespace {

std::vector<TIzgaraSutunu> SiparisSutunlari() {
    using O = OzetCinsi;
    // Hidden columns are still defined for the grid. SATICIADI has to stay in the list because the
    // grid is grouped by it.
    const auto gizli = [](const char* alan) { return TIzgaraSutunu{.alan = alan, .gorunur = false}; };
    return {
        gizli("SATICIADI"),
        {.alan = "TARIH", .ozet = O::Adet},
        gizli("IDNO"),
        {.alan = "VERGI", .cins = SutunCinsi::Sayi},
        {.alan = "NETTUTAR", .cins = SutunCinsi::Sayi},
        {.alan = "TUTAR", .cins = SutunCinsi::Sayi, .ozet = O::Toplam},
        gizli("CARINO"),
        gizli("KUR"),
        gizli("KURTL"),
        gizli("VERENIDNO"),
        {.alan = "KARGO"},
        {.alan = "TESLIM"},
        {.alan = "VEREN"},
        {.alan = "CARIKOD"},
        {.alan = "CARIADI"},
        {.alan = "DURUM"},
        {.alan = "KARGOADI"},
    };
}

std::vector<TIzgaraSutunu> StokSutunlari() {
    using O = OzetCinsi;
    const auto toplam = [](const char* alan) {
        return TIzgaraSutunu{.alan = alan, .cins = SutunCinsi::Sayi, .ozet = O::Toplam};
    };
    return {
        {.alan = "BARKOD"}, {.alan = "KOD"},    {.alan = "ADI"},   {.alan = "DEPARTMAN"},
        toplam("MIKTAR"),   toplam("NETTUTAR"), toplam("TLVERGI"), toplam("TUTAR"),
    };
}

// Runs inside the background operation, so the window receives a set that is already filled. A
// null reader becomes an exception and takes the error route, which leaves the old rows on screen
// instead of an empty table.
std::unique_ptr<TVeriSeti> Tabloya(TDBXReader* okuyucu) {
    if (!okuyucu)
        throw UzakHata("Sunucu rapor tablosunu göndermedi.");
    auto veri = std::make_unique<TVeriSeti>();
    veri->OkuyucudanDoldur(*okuyucu);
    SayiBicimiVer(*veri);
    return veri;
}

// A footer sum is as wide as the column that carries it: no total is shown cut.
void AltBilgiyeSigdir(QHeaderView& baslik, int ilkSutun, const std::function<QString(int)>& metin,
                      int sutunSayisi) {
    // Measured in bold, with 24 pixels added to the text. A sum 80 pixels wide widens a 90 pixel
    // column to 104, while a 150 pixel column keeps its width. Columns without footer text are
    // skipped.
    QFont kalin = baslik.font();
    kalin.setBold(true);
    const QFontMetrics olcu(kalin);
    for (int i = 0; i < sutunSayisi; ++i) {
        const QString m = metin(i);
        if (!m.isEmpty())
            baslik.resizeSection(ilkSutun + i,
                                 std::max(baslik.sectionSize(ilkSutun + i), olcu.horizontalAdvance(m) + 24));
    }
}

} // namespace

// Both data sets start empty rather than null, so the grids can be bound and the accessors can
// return references before the first report is read.
Traporform::Traporform(const app::TOturum& oturum, QWidget* ust)
    : QDialog(ust), oturum_(oturum), siparis_(std::make_unique<TVeriSeti>()),
      stok_(std::make_unique<TVeriSeti>()) {
    setObjectName(QStringLiteral("raporform"));
    setWindowTitle(QStringLiteral("Raporlar"));

    auto* cubuk = new QHBoxLayout;
    tarih1_ = TarihKutusu("tarih1", this);
    tarih2_ = TarihKutusu("tarih2", this);
    goster_ = new QPushButton(QStringLiteral("Göster"), this);
    goster_->setObjectName(QStringLiteral("goster"));
    goster_->setMinimumWidth(120);
    gosterge_ = new app::BeklemeGostergesi(this);
    gosterge_->setObjectName(QStringLiteral("gifrapor"));
    gosterge_->hide();
    cubuk->addWidget(new QLabel(QStringLiteral("Tarihler"), this));
    cubuk->addWidget(tarih1_);
    cubuk->addWidget(tarih2_);
    cubuk->addWidget(goster_);
    cubuk->addWidget(gosterge_);
    cubuk->addStretch(1);
    connect(goster_, &QPushButton::clicked, this, &Traporform::Goster);

    siparisIzgara_ = new TGrupluIzgara(this);
    siparisIzgara_->setObjectName(QStringLiteral("siparisgrid"));
    siparisIzgara_->SutunlariTanimla(SiparisSutunlari(), "SATICIADI");
    siparisIzgara_->VeriSetiBagla(siparis_.get());
    stokIzgara_ = new TIzgara(this);
    stokIzgara_->setObjectName(QStringLiteral("stokgrid"));
    stokIzgara_->SutunlariTanimla(StokSutunlari());
    stokIzgara_->SatirYuksekligi(24);
    stokIzgara_->AltBilgiGorunur(true);
    stokIzgara_->VeriSetiBagla(stok_.get());

    sekmeler_ = new QTabWidget(this);
    sekmeler_->setObjectName(QStringLiteral("raporsekmeleri"));
    sekmeler_->addTab(siparisIzgara_, QStringLiteral("Alınan Siparişler"));
    sekmeler_->addTab(stokIzgara_, QStringLiteral("Satılan Stoklar"));

    auto* duzen = new QVBoxLayout(this);
    duzen->addLayout(cubuk);
    duzen->addWidget(sekmeler_, 1);
}

// The grids are child widgets, deleted by the base class after this class's members are gone. They
// must let go of the data sets here, while the sets still exist.
Traporform::~Traporform() {
    siparisIzgara_->VeriSetiAyir();
    stokIzgara_->VeriSetiAyir();
}

// Index 0 is the orders tab because the constructor adds it first; changing the order of the tabs
// means changing this test.
void Traporform::Goster() {
    if (sekmeler_->currentIndex() == 0)
        AlinanSiparisleriGoster();
    else
        SatilanStoklariGoster();
}

// `getir` runs in the background with its own call object and must not touch the window; `al` runs
// only after success and may change the widgets.
template <class Getir, class Al> void Traporform::RaporOku(Getir getir, Al al) {
    if (yukleniyor_)
        return;
    yukleniyor_ = true;
    goster_->setEnabled(false);
    gosterge_->show();
    // The pickers are read here, before the background work starts, and only the numbers are
    // captured. A date edited while the report is out does not affect it. 1 January 2024 is sent
    // as 45292.
    const double t1 = OleTarihi(tarih1_->date()), t2 = OleTarihi(tarih2_->date());
    app::UzakIslem(
        this, oturum_, 0, [getir, t1, t2](app::UzakCagri& c) { return Tabloya(getir(c, t1, t2)); },
        [this, al](app::UzakSonuc<std::unique_ptr<TVeriSeti>>& s) {
            // The busy state is cleared before the result is checked, so a failed report also
            // gives the button back.
            yukleniyor_ = false;
            goster_->setEnabled(true);
            gosterge_->hide();
            if (s.Basarili())
                al(std::move(s.Deger()));
        });
}

void Traporform::AlinanSiparisleriGoster() {
    RaporOku(
        [](app::UzakCagri& c, double t1, double t2) {
            return c.Istemci().RaporAlinanSiparisler(app::Devret(c.BilgiKopyasi()), t1, t2);
        },
        [this](std::unique_ptr<TVeriSeti> yeni) {
            // `eski` keeps the former rows alive until the end of this function, after the grid
            // has been bound to the new ones.
            const auto eski = std::exchange(siparis_, std::move(yeni));
            siparisIzgara_->VeriSetiBagla(siparis_.get());
            siparisIzgara_->IcerigeSigdir();
            // Footer text 0 belongs to header section 1 in this tree, hence the offset; the flat
            // stock grid below starts at 0.
            AltBilgiyeSigdir(
                *siparisIzgara_->Agac()->header(), 1,
                [this](int i) { return siparisIzgara_->AltBilgiMetni(i); },
                static_cast<int>(SiparisSutunlari().size()));
            // One line per representative with its footer first.
            siparisIzgara_->HepsiniDaralt();
        });
}

void Traporform::SatilanStoklariGoster() {
    RaporOku(
        [](app::UzakCagri& c, double t1, double t2) {
            return c.Istemci().RaporEnCokSatilanStoklar(app::Devret(c.BilgiKopyasi()), t1, t2);
        },
        [this](std::unique_ptr<TVeriSeti> yeni) {
            yeni->First();
            const auto eski = std::exchange(stok_, std::move(yeni));
            stokIzgara_->VeriSetiBagla(stok_.get());
            stokIzgara_->IcerigeSigdir();
            AltBilgiyeSigdir(
                *stokIzgara_->Baslik(), 0, [this](int i) { return stokIzgara_->AltBilgiMetni(i); },
                static_cast<int>(stokIzgara_->Sutunlar().size()));
        });
}

// The window is a local object and exec() blocks until it closes, so the session it refers to
// needs to live only as long as this call.
void RaporlariGoster(const app::TOturum& oturum, QWidget* ust) {
    Traporform pencere(oturum, ust);
    app::EkraniKapla(&pencere);
    pencere.exec();
}

} // namespace rvz::sales
