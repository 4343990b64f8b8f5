/*
 * Builds the main window and wires its tabs together. The constructor stacks the header, banner,
 * search bar, tab area, legend and news bar, then fills the nine pages through SekmeyeKoy. Control
 * runs through one tab-change handler, which looks up in sekmeIsleri_ what the tab being left and
 * the tab being shown have to do. The tabs share the session oturum_, its datasets, the search box
 * and the card opener kartAcici_. Build order matters: pages and wait indicators must exist before
 * the tab windows that receive them, and the stock list and previous orders before the steps that
 * connect to them.
 */
#include "Unit1.h"

#include "ana_pencere_parcalari.h"
#include "arama_harfleri.h"
#include "bakiyesiparisleru.h"
#include "bekleme_gostergesi.h"
#include "cari_ekstre.h"
#include "cari_secimi.h"
#include "durumaciklamasi.h"
#include "duyurular.h"
#include "izgara.h"
#include "kart_acici.h"
#include "mesaj.h"
#include "onceki_siparisler.h"
#include "sanal_pos.h"
#include "sekme_yukleyici.h"
#include "sepet_sekmesi.h"
#include "stoklistesi.h"
#include "surec.h"
#include "tumsiparisleru.h"
#include "urun_listesi_sekmesi.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace rvz::app {

namespace {

// One row per tab, in the order of TForm1::Sekme: its page's name, title, icon, and the name of
// its wait indicator in the search bar (none for tabs whose window shows its own).
struct SekmeTanimi {
    const char* ad;
    // Holds UTF-8 and is read with QString::fromUtf8, since titles contain letters such as "Ö" and
    // "ı". The names ad and gosterge are read as Latin-1, so they must stay plain ASCII.
    const char* baslik;
    QStyle::StandardPixmap simge;
    const char* gosterge;
};

// The position of a row is the page's index in sayfalar_, gostergeler_, sekmeIsleri_ and the tab
// widget. Row 7, for example, is sTabbakiyeler, and its nullptr leaves gostergeler_[7] null.
constexpr SekmeTanimi kSekmeler[] = {
    {"sstoklistesi", "Stok Listesi", QStyle::SP_FileDialogContentsView, "gifstokara"},
    {"ssepet", "Sepet", QStyle::SP_DialogSaveButton, "gifsepet"},
    {"sonceki", "Önceki Siparişler", QStyle::SP_FileDialogDetailedView, "gifoncekiler"},
    {"sccariekstre", "Cari Ekstre", QStyle::SP_FileDialogListView, "gifekstre"},
    {"syeniler", "Yeni Stoklar", QStyle::SP_FileDialogNewFolder, "gifyeniler"},
    {"skampanyali", "Kampanyalı Stoklar", QStyle::SP_DialogYesButton, "gifkampanyali"},
    {"sTabSheetduyuru", "Duyurular", QStyle::SP_MessageBoxInformation, "gifduyuru"},
    {"sTabbakiyeler", "Bakiyeler", QStyle::SP_BrowserReload, nullptr},
    {"ss", "Sanal Pos", QStyle::SP_DriveNetIcon, nullptr},
};
// Catches a row added or removed on one side only. It compares counts, so two swapped rows would
// still compile and give pages the wrong title and icon.
static_assert(std::size(kSekmeler) == TForm1::kSekmeSayisi);

} // namespace

// Member pointers such as araedit and sekmeler_ have no initial value, so each step below may use
// only what an earlier step has assigned.
TForm1::TForm1() {
    setObjectName(QStringLiteral("Form1"));
    // The application title and the caption; every message dialog uses a 15-point font.
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(QStringLiteral("Parlavik Otomotiv B2B"));
    setWindowTitle(QStringLiteral("Parlavik Otomotiv B2B Programı"));
    AnaPencereAta(this);
    OturumuHazirla();
    // The customer selection opens the basket's backorders window through the shell.
    sales::BakiyeAciciAta(&sepet::CariBakiyeleriniGoster);

    auto* merkez = new QWidget(this);
    merkez->setObjectName(QStringLiteral("merkez"));
    auto* duzen = new QVBoxLayout(merkez);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(BaslikYap());
    ustBanner_ = new QLabel(merkez);
    ustBanner_->setObjectName(QStringLiteral("ustbanner"));
    ustBanner_->setFixedHeight(0); // no height until a banner is loaded
    ustBanner_->setAlignment(Qt::AlignCenter);
    duzen->addWidget(ustBanner_);
    // Comes before the tab windows are made, because this call creates araedit and the wait
    // indicators that SiparisYolunuKur and the later steps hand out.
    duzen->addWidget(AramaCubuguYap());
    SekmeleriYap();
    duzen->addWidget(sekmeler_, 1);
    auto* aciklama = new TDurumAciklamasi(merkez);
    aciklama->setObjectName(QStringLiteral("durumaciklamasi"));
    aciklama->setFixedHeight(27);
    duzen->addWidget(aciklama);
    duzen->addWidget(DuyuruCubuguYap());
    setCentralWidget(merkez);
    // Needs menuTusu_ from BaslikYap, and the connection parameters in oturum_ for the web site
    // entry.
    MenuYap();
    // First of the tab steps: it creates stokListesi_, to which GecmisiKur and BakiyeleriKur
    // connect signals.
    SiparisYolunuKur();
    UrunListeleriniKur();
    GecmisiKur();
    BakiyeleriKur();
    DuyurulariKur();
    // Comes after the tabs and the menu are built, because the user-type rules act on parts of
    // them, such as the "Raporlar" entry made in MenuYap. GirisYap applies the rules again for the
    // user who logs in.
    KullaniciTipiUygula(-1);
    araedit->setFocus();
}

// Members are destroyed after this body and child widgets later still. So kartAcici_, which was
// given a reference to the basket tab, goes while that tab still exists.
TForm1::~TForm1() {
    // Empty handlers replace the earlier ones first, so that neither the end of the session nor
    // the end of the process calls into a window being taken down.
    OturumBittiIsleyicisiAta({});
    SurecBitmedenAta({});
    // The grids outlive the datasets (children go after the members): they let go first.
    stokListesi_->Izgara()->VeriSetiAyir();
    sepetSekmesi_->Izgara()->VeriSetiAyir();
    yeniler_->Izgara()->VeriSetiAyir();
    kampanyalilar_->Izgara()->VeriSetiAyir();
}

// Creates the search controls but connects only the dealer button. The search and clear buttons
// need stokListesi_, which does not exist yet, so SiparisYolunuKur connects them.
QWidget* TForm1::AramaCubuguYap() {
    auto* cubuk = new QWidget(this);
    cubuk->setObjectName(QStringLiteral("aramacubugu"));
    cubuk->setFixedHeight(35);
    araedit = new QLineEdit(cubuk);
    araedit->setObjectName(QStringLiteral("araedit"));
    araedit->setAccessibleName(QStringLiteral("Ara"));
    araedit->setPlaceholderText(QStringLiteral("Parça no, OEM no, barkod ya da parça adı"));
    araedit->setMinimumWidth(360);
    ara_ = new QPushButton(QStringLiteral("Ara"), cubuk);
    ara_->setObjectName(QStringLiteral("ara"));
    temizle_ = new QPushButton(QStringLiteral("Temizle"), cubuk);
    temizle_->setObjectName(QStringLiteral("temizle"));
    baskaCari_ = new QPushButton(QStringLiteral("Başka Cari Seç"), cubuk);
    baskaCari_->setObjectName(QStringLiteral("baskacarisec"));
    connect(baskaCari_, &QPushButton::clicked, this, &TForm1::CariDegistir);

    auto* d = new QHBoxLayout(cubuk);
    d->setContentsMargins(10, 3, 10, 3);
    d->setSpacing(6);
    d->addWidget(araedit);
    d->addWidget(ara_);
    d->addWidget(temizle_);
    d->addWidget(baskaCari_);
    d->addStretch();
    for (std::size_t i = 0; i < std::size(kSekmeler); ++i) {
        if (!kSekmeler[i].gosterge)
            continue;
        // Stored under the tab's index so that the tab's window can be handed its own indicator.
        // It starts hidden; tabs without a name in the table keep the null pointer from the
        // array's initialisation.
        gostergeler_[i] = new BeklemeGostergesi(cubuk);
        gostergeler_[i]->setObjectName(QLatin1String(kSekmeler[i].gosterge));
        gostergeler_[i]->hide();
        d->addWidget(gostergeler_[i]);
    }
    return cubuk;
}

// Makes the empty pages only; their windows come later through SekmeyeKoy. A page's index is its
// place in kSekmeler, because addTab appends in loop order.
void TForm1::SekmeleriYap() {
    sekmeler_ = new SekmeAlani(this);
    sekmeler_->setObjectName(QStringLiteral("sekmeler"));
    sekmeler_->setDocumentMode(true);
    sekmeler_->setIconSize(QSize(20, 20));
    for (std::size_t i = 0; i < std::size(kSekmeler); ++i) {
        const auto& t = kSekmeler[i];
        auto* sayfa = new QWidget(sekmeler_);
        sayfa->setObjectName(QLatin1String(t.ad));
        sayfalar_[i] = sayfa;
        sekmeler_->addTab(sayfa, style()->standardIcon(t.simge), QString::fromUtf8(t.baslik));
    }
    // Selected before the handler is connected, so no show action runs during construction. The
    // result agrees with acikSekme_, which also starts at sstoklistesi.
    sekmeler_->setCurrentIndex(sstoklistesi);
    // Going from "Bakiyeler" (7) to "Sepet" (1) runs birakilinca of 7, sets acikSekme_ to 1, then
    // runs gosterilince of 1. Qt sends currentChanged only when the index really changes, so
    // selecting the open tab again refreshes nothing. An index of -1 means no current tab: the old
    // one is still left, but nothing is shown.
    connect(sekmeler_, &QTabWidget::currentChanged, this, [this](int i) {
        if (acikSekme_ >= 0 && acikSekme_ != i &&
            sekmeIsleri_[static_cast<std::size_t>(acikSekme_)].birakilinca)
            sekmeIsleri_[static_cast<std::size_t>(acikSekme_)].birakilinca();
        acikSekme_ = i;
        if (i >= 0 && sekmeIsleri_[static_cast<std::size_t>(i)].gosterilince)
            sekmeIsleri_[static_cast<std::size_t>(i)].gosterilince();
    });
}

// Call once for each page, since a widget takes only one layout. With a null icerik the page still
// gets its empty layout, which BakiyeleriKur relies on later. An empty gosterilince means nothing
// happens on show; birakilinca is left untouched.
void TForm1::SekmeyeKoy(Sekme s, QWidget* icerik, std::function<void()> gosterilince) {
    auto* d = new QVBoxLayout(sayfalar_[s]);
    d->setContentsMargins(0, 0, 0, 0);
    if (icerik)
        d->addWidget(icerik);
    sekmeIsleri_[s].gosterilince = std::move(gosterilince);
}

// The returned function keeps this window and the tab index, so a tab's window can change its own
// title without knowing the tab widget. It must not be called after the window is gone.
std::function<void(const QString&)> TForm1::BaslikYazici(Sekme s) {
    return [this, s](const QString& baslik) { sekmeler_->setTabText(s, baslik); };
}

// The order is fixed by dependencies: kartAcici_ takes a reference to the basket tab, so it is
// made after it. The signal handlers look up kartAcici_ only when they run.
void TForm1::SiparisYolunuKur() {
    katalog::StokListesiBaglami stokBaglami{.oturum = &oturum_,
                                            .araedit = araedit,
                                            .gosterge = gostergeler_[sstoklistesi],
                                            .sekmeyiAc = [this] { sekmeler_->setCurrentIndex(sstoklistesi); },
                                            .basligiYaz = BaslikYazici(sstoklistesi)};
    stokListesi_ = new katalog::TStokListesi(std::move(stokBaglami), sayfalar_[sstoklistesi]);
    SekmeyeKoy(sstoklistesi, stokListesi_, {});
    sepet::SepetSekmesiBaglami sepetBaglami{.oturum = &oturum_,
                                            .araedit = araedit,
                                            .gosterge = gostergeler_[ssepet],
                                            .basligiYaz = BaslikYazici(ssepet)};
    sepetSekmesi_ = new sepet::TSepetSekmesi(std::move(sepetBaglami), sayfalar_[ssepet]);
    SekmeyeKoy(ssepet, sepetSekmesi_, [this] { sepetSekmesi_->Goster(); });
    kartAcici_ = std::make_unique<sepet::TKartAcici>(this, oturum_, *sepetSekmesi_, gostergeler_[ssepet]);

    katalog::AramaKutusunuHazirla(araedit);
    // A disabled line edit sends no returnPressed, so this path needs no check of its own. The
    // button stays clickable while the box is disabled, hence the isEnabled test in its handler.
    connect(araedit, &QLineEdit::returnPressed, stokListesi_, &katalog::TStokListesi::Ara);
    connect(ara_, &QPushButton::clicked, this, [this] {
        if (araedit->isEnabled())
            stokListesi_->Ara();
    });
    connect(temizle_, &QPushButton::clicked, stokListesi_, &katalog::TStokListesi::Temizle);
    connect(stokListesi_, &katalog::TStokListesi::KartIstendi, this, [this](int satir) {
        kartAcici_->ListedenKartAc(oturum_.Stok(), satir, sepet::KartKaynagi::Stok);
    });
    connect(sepetSekmesi_, &sepet::TSepetSekmesi::SatirDegistirIstendi, this,
            [this](int sirano) { kartAcici_->SepettenKartAc(sirano); });
}

// The two product tabs differ only in dataset, title, fetch function and card source, so one local
// function builds both.
void TForm1::UrunListeleriniKur() {
    const auto kur = [this](Sekme s, TVeriSeti& veri, const char* baslik,
                            std::function<OleVariant(TServerMethods1Client&, const TSonucBilgisi&)> getir,
                            sepet::KartKaynagi kaynak) {
        katalog::UrunListesiBaglami b{.oturum = &oturum_,
                                      .veri = &veri,
                                      .gosterge = gostergeler_[s],
                                      .baslik = QString::fromUtf8(baslik),
                                      .getir = std::move(getir),
                                      .basligiYaz = BaslikYazici(s)};
        auto* sekme = new katalog::TUrunListesiSekmesi(std::move(b), {}, sayfalar_[s]);
        SekmeyeKoy(s, sekme, [sekme] { sekme->Goster(); });
        // Captures veri by reference, which stays valid after this function returns because the
        // dataset belongs to oturum_. The row number refers to that dataset, so both must go to
        // the card opener together.
        connect(sekme, &katalog::TUrunListesiSekmesi::KartIstendi, this,
                [this, &veri, kaynak](int satir) { kartAcici_->ListedenKartAc(veri, satir, kaynak); });
        return sekme;
    };
    yeniler_ = kur(syeniler, oturum_.Yeniler(), "Yeni Stoklar", &katalog::YenileriGetir,
                   sepet::KartKaynagi::Yeniler);
    kampanyalilar_ = kur(skampanyali, oturum_.Kampanyalilar(), "Kampanyalı", &katalog::KampanyalilariGetir,
                         sepet::KartKaynagi::Kampanya);
}

// Only oncekiler_ is kept as a member, because BakiyeleriKur connects to it afterwards. The
// statement and payment windows are reached through the pointers captured in their show actions,
// and their pages own them.
void TForm1::GecmisiKur() {
    oncekiler_ = new gecmis::TOncekiSiparisler(oturum_, gostergeler_[sonceki], sayfalar_[sonceki]);
    SekmeyeKoy(sonceki, oncekiler_, [this] { oncekiler_->Goster(); });
    auto* ekstre = new gecmis::TCariEkstre(oturum_, gostergeler_[sccariekstre], sayfalar_[sccariekstre]);
    SekmeyeKoy(sccariekstre, ekstre, [ekstre] { ekstre->Goster(); });
    auto* pos = new gecmis::TSanalPos(
        oturum_, [this] { sekmeler_->setCurrentIndex(sstoklistesi); }, sayfalar_[ss]);
    SekmeyeKoy(ss, pos, [pos] { pos->Goster(); });
    // Passes 0 to ask for the movements of all items, while the stock list's signal below passes
    // its own item number to the same method.
    connect(oncekiler_, &gecmis::TOncekiSiparisler::TumSiparislerIstendi, this,
            [this] { SiparisHareketleriAc(0); });
    connect(stokListesi_, &katalog::TStokListesi::SiparislerIstendi, this, &TForm1::SiparisHareketleriAc);
}

void TForm1::SiparisHareketleriAc(int stokno) {
    gecmis::SiparisHareketleriAc(this, oturum_, kurallar_, stokno);
}

void TForm1::BakiyeleriKur() {
    // The window is made on show, for the list as it is now, and released when another tab is
    // shown. The badge says what the list holds, as the basket's does.
    SekmeyeKoy(sTabbakiyeler, nullptr, [this] {
        if (bakiyeler_)
            return;
        // The connection parameters and session record are read at this moment, so a window made
        // after a change of dealer works with the new one.
        bakiyeler_ = new sepet::Tbakiyesiparisler(oturum_.Baglanti().Parametreler(), oturum_.Bilgi(),
                                                  sepet::BakiyeYeri::Sekme, sayfalar_[sTabbakiyeler],
                                                  BaslikYazici(sTabbakiyeler));
        // The layout is the empty one SekmeyeKoy made for this page. The window joins it before
        // BakiyeAlalim starts loading.
        sayfalar_[sTabbakiyeler]->layout()->addWidget(bakiyeler_);
        bakiyeler_->BakiyeAlalim();
    });
    // Deleting clears the QPointer, so the next show finds it null and makes a new window. If no
    // window exists, deleting null does nothing.
    sekmeIsleri_[sTabbakiyeler].birakilinca = [this] { delete bakiyeler_.data(); };
    // "Sipariş Bakiyeleriniz" of the stock list and of the previous orders.
    const auto bakiyeleriGoster = [this] { sepet::BakiyeleriGoster(oturum_, this); };
    connect(stokListesi_, &katalog::TStokListesi::BakiyelerIstendi, this, bakiyeleriGoster);
    oncekiler_->BakiyelerAcik(true);
    connect(oncekiler_, &gecmis::TOncekiSiparisler::BakiyelerIstendi, this, bakiyeleriGoster);
}

void TForm1::DuyurulariKur() {
    auto* sayfa = sayfalar_[sTabSheetduyuru];
    duyurular_ = new notices::TDuyurular(oturum_, gostergeler_[sTabSheetduyuru], sayfa);
    SekmeyeKoy(sTabSheetduyuru, duyurular_, [this] { duyurular_->Goster(); });
    // Leads to the same method as a click on the opening advertisement, so both kinds of notice
    // act alike.
    connect(duyurular_, &notices::TDuyurular::EylemIstendi, this, &TForm1::DuyuruEyleminiYap);
}

} // namespace rvz::app
