/*
 * Lets the user list dealers by search text or order state, look at the focused one and choose it
 * for the session. Every listing and count goes through one background helper, which tracks the
 * calls still out and passes on successful results. Listings are also numbered, so that only the
 * newest one asked for replaces the rows. New rows are bound to the grid, the first visible one
 * gets the focus, and each change of focus refills or hides the information panel. The popup's
 * actions read the focused row without changing the session record; only choosing a dealer writes
 * to it.
 */
#include "seccariu.h"

#include "arama_metni.h"
#include "cari_bilgileri.h"
#include "cari_cagrilari.h"
#include "cari_secimi.h"
#include "cari_sutunlari.h"
#include "durum_tuslari.h"
#include "ekran.h"
#include "izgara.h"
#include "rapor_al.h"
#include "sayi_okuma.h"
#include "tarihsecu.h"
#include "veriseti.h"
#include "verisetiislemleri.h"

#include <QAbstractItemModel>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <optional>
#include <utility>

namespace rvz::sales {

namespace {

constexpr int kKenarBoslugu = 50; // from each edge of the screen's work area

QPushButton* AltTus(const QString& yazi, const char* ad, QWidget* ust) {
    auto* tus = new QPushButton(yazi, ust);
    tus->setObjectName(QString::fromLatin1(ad));
    // Enter belongs to the search box; no button may take it as the dialog's default.
    tus->setAutoDefault(false);
    tus->setDefault(false);
    tus->setMinimumWidth(120);
    return tus;
}

} // namespace

// The middle part must be built before the menu, which attaches itself to the grid's table. The
// state buttons come before the search box they use, which works because their handlers reach it
// only when clicked.
Tseccari::Tseccari(app::TOturum& oturum, QWidget* ust)
    : QDialog(ust), bag(oturum.Baglanti()), bilgim(oturum.Bilgi()), cariler_(std::make_unique<TVeriSeti>()) {
    setObjectName(QStringLiteral("seccari"));
    setWindowTitle(QStringLiteral("Cari Seçimi"));

    auto* duzen = new QVBoxLayout(this);
    duzen->addLayout(TusCubuguYap());
    duzen->addWidget(AramaKutusuYap());
    duzen->addWidget(OrtaYap(), 1);
    duzen->addLayout(AltCubukYap());

    MenuYap();

    // Takes the parent's screen if there is one, otherwise the primary screen. A work area of 1920
    // by 1040 gives a window of 1820 by 940.
    auto* ekran = ust && ust->screen() ? ust->screen() : QGuiApplication::primaryScreen();
    if (ekran)
        setGeometry(ekran->availableGeometry().adjusted(kKenarBoslugu, kKenarBoslugu, -kKenarBoslugu,
                                                        -kKenarBoslugu));
    NEdit1->setFocus();
}

// The grid outlives `cariler_`, since child widgets are deleted after the members, so it has to be
// unbound first.
Tseccari::~Tseccari() {
    izgara_->VeriSetiAyir();
}

QHBoxLayout* Tseccari::TusCubuguYap() {
    auto* tuslar = new QHBoxLayout;
    tuslar->setSpacing(6);
    for (const auto& t : DurumTuslari()) {
        auto* tus = new QToolButton(this);
        tus->setObjectName(QString::fromLatin1(t.ad));
        tus->setToolTip(t.ipucu);
        // Tooltips may span several lines. The breaks are removed and the remaining white space is
        // collapsed, so "Ab \r\nCd" is announced as "Ab Cd".
        tus->setAccessibleName(QString(t.ipucu).replace(QStringLiteral("\r\n"), QString()).simplified());
        tus->setIcon(DurumResmi(t));
        tus->setIconSize(QSize(40, 40));
        tus->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tus->setMinimumSize(76, 72);
        tuslar->addWidget(tus);
        const int n = t.durum;
        connect(tus, &QToolButton::clicked, this, [this, n] {
            // State 0 is no order state: it empties the search box and runs the text search.
            // States 0 and 1 also return the focus to the box for the next search; the others
            // leave it where it is.
            if (n == 0) {
                NEdit1->clear();
                CariListele();
            } else {
                DurumaGoreListele(n);
            }
            if (n <= 1) {
                NEdit1->selectAll();
                NEdit1->setFocus();
            }
        });
    }
    tuslar->addStretch(1);
    // Reads "0" until the counts arrive, as the others read nothing.
    DurumTusu("goruldutus")->setText(QStringLiteral("0"));

    return tuslar;
}

QLineEdit* Tseccari::AramaKutusuYap() {
    NEdit1 = new QLineEdit(this);
    NEdit1->setObjectName(QStringLiteral("NEdit1"));
    NEdit1->setAccessibleName(QStringLiteral("Cari Arama"));
    NEdit1->setPlaceholderText(QStringLiteral("Cari kodu, adı, il ya da ilçe yazıp Enter'a basın"));
    // textEdited is emitted for the user's typing but not for setText(), so the correction below
    // does not call this handler again. The Turkish locale matters: "i" becomes "İ" and "ı"
    // becomes "I".
    connect(NEdit1, &QLineEdit::textEdited, this, [this](const QString& metin) {
        const QString buyuk = QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(metin);
        if (buyuk == metin)
            return;
        // setText() moves the cursor to the end, so its position is put back; otherwise typing in
        // the middle of a word would jump.
        const int imlec = NEdit1->cursorPosition();
        NEdit1->setText(buyuk);
        NEdit1->setCursorPosition(imlec);
    });
    connect(NEdit1, &QLineEdit::returnPressed, this, [this] {
        CariListele();
        NEdit1->selectAll();
        NEdit1->setFocus();
    });

    return NEdit1;
}

QWidget* Tseccari::OrtaYap() {
    izgara_ = new TIzgara(this);
    izgara_->setObjectName(QStringLiteral("cxGrid1"));
    izgara_->SutunlariTanimla(CariSutunlari());
    izgara_->SatirYuksekligi(24);
    izgara_->BaslikYuksekligi(28);
    izgara_->AltBilgiGorunur(true);
    izgara_->VeriSetiBagla(cariler_.get());
    izgara_->IcerigeSigdir(); // captions readable before the first listing
    // The row in the signal is ignored because CariSec works on the focused row.
    connect(izgara_, &TIzgara::CiftTiklandi, this, [this](int) { CariSec(); });
    connect(izgara_->Tablo()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { OdakDegisti(); });
    // A header filter or a sort can take the focused row away without a current-row signal.
    auto* gorunen = izgara_->Tablo()->model();
    connect(gorunen, &QAbstractItemModel::layoutChanged, this, [this] { OdakDegisti(); });
    connect(gorunen, &QAbstractItemModel::modelReset, this, [this] { OdakDegisti(); });
    connect(gorunen, &QAbstractItemModel::rowsRemoved, this, [this] { OdakDegisti(); });

    bilgiler_ = new TCariBilgileri(this);
    bilgiAlani_ = new QScrollArea(this);
    bilgiAlani_->setObjectName(QStringLiteral("bilgialani"));
    bilgiAlani_->setWidget(bilgiler_);
    bilgiAlani_->setWidgetResizable(true);
    bilgiAlani_->setFrameShape(QFrame::NoFrame);
    bilgiAlani_->setMinimumWidth(260);
    bilgiAlani_->hide();

    auto* bolucu = new QSplitter(Qt::Horizontal, this);
    bolucu->setObjectName(QStringLiteral("cxSplitter1"));
    bolucu->addWidget(izgara_);
    bolucu->addWidget(bilgiAlani_);
    bolucu->setStretchFactor(0, 3);
    bolucu->setStretchFactor(1, 1);
    bolucu->setChildrenCollapsible(false);

    return bolucu;
}

QHBoxLayout* Tseccari::AltCubukYap() {
    sec_ = AltTus(QStringLiteral("Seç"), "sec", this);
    vazgec_ = AltTus(QStringLiteral("Vazgeç"), "vazgec", this);
    connect(sec_, &QPushButton::clicked, this, &Tseccari::CariSec);
    connect(vazgec_, &QPushButton::clicked, this, &QDialog::reject);
    auto* alt = new QHBoxLayout;
    alt->addWidget(sec_);
    alt->addStretch(1);
    alt->addWidget(vazgec_);

    return alt;
}

void Tseccari::MenuYap() {
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("PopupMenu1"));
    const auto ekle = [this](const QString& yazi, const char* ad, auto is) {
        auto* secenek = menu_->addAction(yazi);
        secenek->setObjectName(QString::fromLatin1(ad));
        connect(secenek, &QAction::triggered, this, is);
    };
    // The kind travels as an int because RaporGoster takes one; it is cast back there.
    const auto rapor = [this](RaporCinsi cins) {
        return [this, cins] { RaporGoster(static_cast<int>(cins)); };
    };
    ekle(QStringLiteral("Cari Özeti Göster"), "CariOzetiGoster", rapor(RaporCinsi::CariOzeti));
    menu_->addSeparator();
    ekle(QStringLiteral("Bakiyelerini Göster"), "BakiyeleriniGoster", [this] { BakiyeleriniGoster(); });
    menu_->addSeparator();
    ekle(QStringLiteral("Cari Alış Satış Tablosu (Satıcılı)"), "CariAlisSatisTablosu",
         rapor(RaporCinsi::AlisSatisTablosu));
    ekle(QStringLiteral("Cari Toplu Alacak Vadeleri"), "CariTopluAlacakVadeleri",
         rapor(RaporCinsi::TopluAlacakVadeleri));
    auto* tablo = izgara_->Tablo();
    tablo->setContextMenuPolicy(Qt::CustomContextMenu);
    // The table reports the position in its viewport's coordinates, so the viewport does the
    // mapping. Mapping through the table itself would shift the menu by the size of the headers.
    connect(tablo, &QWidget::customContextMenuRequested, this,
            [this, tablo](const QPoint& konum) { menu_->popup(tablo->viewport()->mapToGlobal(konum)); });
}

// CARINO is also 0 when the column is missing or the value is null, not a number or below 1. A row
// holding -3 therefore gives 0 together with its SATICISI, and callers only need to test for a
// number above 0.
std::pair<int, QString> Tseccari::OdakCari() const {
    const int satir = izgara_->OdakSatir();
    const int carino = cariler_->AlanNo("CARINO");
    if (satir < 0 || satir >= cariler_->RecordCount() || carino < 0 || cariler_->BosMu(satir, carino))
        return {0, {}};
    const auto no = app::TamsayiyaCevir(cariler_->SayiDegeri(satir, carino));
    const int satici = cariler_->AlanNo("SATICISI");
    return {no && *no > 0 ? static_cast<int>(*no) : 0,
            satici < 0 ? QString() : cariler_->Deger(satir, satici).toString()};
}

void Tseccari::RaporGoster(int cinsNo) {
    const auto cins = static_cast<RaporCinsi>(cinsNo);
    // Read before the date dialog opens. That dialog runs an event loop in which a new listing can
    // arrive and move the focus, but the report stays with the dealer it was asked for.
    const auto [carino, saticisi] = OdakCari();
    // Reports about every dealer go on without a focused row; the row reports stop before asking
    // for dates.
    if (SatirRaporu(cins) && carino <= 0)
        return;
    Ttarihsec tarihler(this);
    if (!IkiTarihli(cins))
        tarihler.TekTarih();
    if (tarihler.exec() != QDialog::Accepted)
        return;
    // For a report with one date the second value is still passed; it comes from the hidden
    // picker.
    RaporAl(this, bag.Parametreler(), bilgim,
            RaporIstegiYap(cins, carino, saticisi, bilgim, tarihler.Tarih1(), tarihler.Tarih2()));
}

void Tseccari::BakiyeleriniGoster() {
    const auto [carino, saticisi] = OdakCari();
    if (carino <= 0)
        return;
    // The opener is a replaceable callable; while none is set, the menu entry does nothing.
    if (!BakiyeAcicisi())
        return;
    // The dealer number goes into a copy of the record, so looking at balances does not change the
    // session's dealer.
    TSonucBilgisi bilgi;
    bilgi.Kopyala(bilgim);
    bilgi.CARINO = carino;
    BakiyeAcicisi()(this, bag.Parametreler(), bilgi);
}

// Finds buttons by the object names given in TusCubuguYap. Callers use the result directly, so the
// names they pass must match those in DurumTuslari.
QToolButton* Tseccari::DurumTusu(const char* ad) const {
    return findChild<QToolButton*>(QString::fromLatin1(ad));
}

// The counter goes up before the call starts and down when its result arrives, whether it
// succeeded or not. It is lowered before `bitince` runs, so a handler that reads it no longer
// finds its own call counted.
template <class Is, class Bitince> void Tseccari::Arkada(Is is, Bitince bitince) {
    ++bekleyen_;
    app::UzakIslem(this, bag.Parametreler(), bilgim, app::kDuzAcma, std::move(is),
                   [this, bitince = std::move(bitince)](auto& sonuc) {
                       --bekleyen_;
                       if (sonuc.Basarili())
                           bitince(std::move(sonuc.Deger()));
                   });
}

// An empty basket count clears the caption, whereas the order states in TusSonuclari show "0".
void Tseccari::SepetSayisiYaz() {
    Arkada(&SepettekiCariSayisi, [this](int sayi) {
        DurumTusu("sepettus")->setText(sayi < 1 ? QString() : QString::number(sayi));
    });
}

void Tseccari::TusSonuclari() {
    Arkada(&DurumSayilari, [this](const TTusSonuclari& t) {
        const std::pair<const char*, std::int32_t> yazilar[] = {
            {"alinditus", t.Alindi},         {"onaylanditus", t.Onaylandi},
            {"goruldutus", t.Goruldu},       {"parcalihazirlandi", t.ParcaliHazirlandi},
            {"hazirlanditus", t.Hazirlandi}, {"sevktus", t.SevkEdildi},
        };
        for (const auto& [ad, sayi] : yazilar)
            DurumTusu(ad)->setText(QString::number(sayi));
    });
}

void Tseccari::CariListele() {
    // The box is read and converted here, on the window's thread; the background call gets only
    // its own copy of the text.
    const auto aranan = CariAramaMetni(NEdit1->text()).toStdString();
    Listele([aranan](app::UzakCagri& c) { return CarileriAra(c, aranan); });
}

void Tseccari::DurumaGoreListele(int n) {
    Listele([n](app::UzakCagri& c) { return DurumdakiCariler(c, n); });
}

void Tseccari::Listele(std::function<std::unique_ptr<TVeriSeti>(app::UzakCagri&)> is) {
    // With two listings asked for in a row, numbers 1 and 2, an answer to 1 finds sonListe_ at 2
    // and is dropped, even if 2 has failed. The grid then keeps its earlier rows.
    const int no = ++sonListe_;
    Arkada(std::move(is), [this, no](std::unique_ptr<TVeriSeti> yeni) {
        // An older listing that comes back late is not shown over a newer one.
        if (no == sonListe_)
            ListeyiAl(std::move(yeni));
    });
}

void Tseccari::ListeyiAl(std::unique_ptr<TVeriSeti> yeni) {
    SayiBicimiVer(*yeni);
    // The old rows live until the grid has let go of them.
    const auto eski = std::exchange(cariler_, std::move(yeni));
    izgara_->VeriSetiBagla(cariler_.get());
    izgara_->IcerigeSigdir();
    // A filter may hide rows, so the focus goes to the first row that is visible, which need not
    // be row 0.
    const auto satirlar = izgara_->GorunenSatirlar();
    if (!satirlar.empty())
        izgara_->OdakSatirAta(satirlar.front());
    // Called directly as well, because an empty listing gives no row the focus and the panel must
    // still be hidden.
    OdakDegisti();
}

void Tseccari::OdakDegisti() {
    const int satir = izgara_->OdakSatir();
    // The row is checked against the current set before it is read: row 12 does not fit a new
    // listing of 5 rows, so the panel is hidden.
    if (satir < 0 || satir >= cariler_->RecordCount()) {
        bilgiAlani_->hide();
        return;
    }
    bilgiler_->Doldur(*cariler_, satir);
    bilgiAlani_->show();
}

// All checks come before the first write, so a refused row leaves the session record as it was and
// the window open.
void Tseccari::CariSec() {
    const int satir = izgara_->OdakSatir();
    const int carino = cariler_->AlanNo("CARINO");
    if (satir < 0 || satir >= cariler_->RecordCount() || carino < 0 || cariler_->BosMu(satir, carino))
        return;
    const auto no = app::TamsayiyaCevir(cariler_->SayiDegeri(satir, carino));
    if (!no || *no <= 0)
        return;
    // A column missing from the listing gives an empty text, which replaces the former dealer's
    // value instead of leaving it beside the new CARINO.
    const auto metin = [&](const char* alan) {
        const int sutun = cariler_->AlanNo(alan);
        return sutun < 0 ? std::string() : cariler_->Deger(satir, sutun).toString().toStdString();
    };
    // The record is filled before accept(), so whoever ran the dialog finds the new dealer there
    // as soon as exec() returns.
    bilgim.CARINO = *no;
    bilgim.carikod = metin("CARIKOD");
    bilgim.CariAdi = metin("CARIADI");
    accept();
}

} // namespace rvz::sales
