/*
 * Joins a dataset model, a filtering and sorting proxy, a table view with its header, and a footer
 * into one widget. Cells pass from model_ through suzgec_ to tablo_, so row numbers taken from the
 * view are mapped back to dataset rows before callers get them. A change in the proxy recomputes
 * the footer over the rows shown, and new footer texts lead to a new fit of the column widths. The
 * fit works on katilanlar_, which is rebuilt after column visibility is settled.
 */
#include "izgara.h"

#include "altbilgi.h"
#include "hucrecizici.h"
#include "izgarabasligi.h"
#include "izgaramodeli.h"
#include "izgarasuzgeci.h"
#include "izgaratablosu.h"
#include "ozet.h"
#include "sutunorani.h"
#include "veriseti.h"

#include <QCollator>
#include <QEvent>
#include <QLocale>
#include <QMenu>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace rvz {

namespace {
// More distinct values than this make the filter menu unusable; the first ones are offered.
constexpr int kEnCokSuzgecDegeri = 500;
// Field names up to this many letters stay whole in the header.
constexpr std::size_t kBolunmezAlanAdi = 8;
} // namespace

// The header takes tablo_ as a constructor argument, so tablo_ has to stay declared before baslik_
// in the class.
TIzgara::TIzgara(QWidget* ebeveyn)
    : QWidget(ebeveyn), model_(new TIzgaraModeli(this)), suzgec_(new TIzgaraSuzgeci(this)),
      tablo_(new TIzgaraTablosu(this)), baslik_(new TIzgaraBasligi(tablo_)) {
    suzgec_->setSourceModel(model_);
    tablo_->setHorizontalHeader(baslik_);
    tablo_->setModel(suzgec_);
    tablo_->setItemDelegate(new THucreCizici(*model_, tablo_));
    tablo_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo_->setSelectionMode(QAbstractItemView::SingleSelection);
    tablo_->setAlternatingRowColors(true);
    tablo_->setWordWrap(true);
    // Enabling sorting sorts at once by the header's current section, so the reset to column -1
    // has to come after it.
    tablo_->setSortingEnabled(true);
    tablo_->sortByColumn(-1, Qt::AscendingOrder); // server order until the user sorts
    tablo_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    tablo_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row indicator: narrow, but wide enough for the row numbers it shows.
    tablo_->verticalHeader()->setMinimumWidth(14);
    baslik_->setSectionsMovable(true);
    baslik_->setContextMenuPolicy(Qt::CustomContextMenu);
    baslik_->SuzgecDurumuSorgusu([this](int sutun) { return suzgec_->SuzgecVar(sutun); });
    // The viewport is watched rather than the grid, because a scroll bar can narrow it while the
    // grid keeps its size.
    tablo_->viewport()->installEventFilter(this);

    alt_ = new TAltBilgi(baslik_, this);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(tablo_, 1);
    duzen->addWidget(alt_);

    BaslikYuksekligi(40);
    SatirYuksekligi(40);

    connect(baslik_, &TIzgaraBasligi::SuzgecIstendi, this, &TIzgara::SuzgecMenusuGoster);
    connect(baslik_, &QWidget::customContextMenuRequested, this, [this](const QPoint& konum) {
        auto* menu = SutunSeciciOlustur(this);
        // The menu's parent is the grid, so without this attribute each right click would leave
        // one more menu alive until the grid goes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(baslik_->mapToGlobal(konum));
    });
    // The footer lies outside the table's scroll area and has to be repainted when the columns
    // move sideways.
    connect(tablo_->horizontalScrollBar(), &QScrollBar::valueChanged, alt_, qOverload<>(&QWidget::update));
    connect(tablo_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid())
            emit CiftTiklandi(suzgec_->mapToSource(i).row());
    });
    // Filtering shows up as inserted or removed rows and sorting as a layout change; either way
    // the footer is computed again.
    const auto ozetler = [this] { AltBilgiyiGuncelle(); };
    connect(suzgec_, &QAbstractItemModel::modelReset, this, ozetler);
    connect(suzgec_, &QAbstractItemModel::rowsInserted, this, ozetler);
    connect(suzgec_, &QAbstractItemModel::rowsRemoved, this, ozetler);
    connect(suzgec_, &QAbstractItemModel::layoutChanged, this, ozetler);
    connect(suzgec_, &QAbstractItemModel::dataChanged, this, ozetler);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { GorunurlukleriUygula(); });
    connect(suzgec_, &TIzgaraSuzgeci::SuzgecDegisti, baslik_->viewport(), qOverload<>(&QWidget::update));
}

// kendi_ is a member and is destroyed before the QWidget base deletes the child model_, so the two
// have to be parted here.
TIzgara::~TIzgara() {
    // The model stops listening to the dataset before the dataset may go.
    model_->VeriSetiAyir();
}

// The order matters: visibility comes from the new declarations, the sharing columns are read from
// that visibility, and the final fit uses both.
void TIzgara::SutunlariTanimla(std::vector<TIzgaraSutunu> sutunlar) {
    model_->SutunlariTanimla(std::move(sutunlar));
    GorunurlukleriUygula();
    KatilanlariBelirle();
    SigdirmayiUygula();
}

void TIzgara::GorunurlukleriUygula() {
    for (int i = 0; i < model_->columnCount(); ++i)
        tablo_->setColumnHidden(i, !model_->Sutunlar()[static_cast<std::size_t>(i)].gorunur);
    AltBilgiyiGuncelle();
}

const std::vector<TIzgaraSutunu>& TIzgara::Sutunlar() const {
    return model_->Sutunlar();
}
int TIzgara::SutunNo(std::string_view alan) const {
    return model_->SutunNo(alan);
}

void TIzgara::VeriSetiBagla(TVeriSeti* veri) {
    model_->VeriSetiBagla(veri);
}
TVeriSeti* TIzgara::VeriSeti() const {
    return model_->VeriSeti();
}

// The dataset is created on first use and stays owned by the grid. If another dataset was bound in
// the meantime, this call binds the grid's own one again, with the rows it already held.
TVeriSeti& TIzgara::KendiSatirlari() {
    if (!kendi_)
        kendi_ = std::make_unique<TVeriSeti>();
    if (model_->VeriSeti() != kendi_.get())
        model_->VeriSetiBagla(kendi_.get());
    return *kendi_;
}

void TIzgara::BaslikYuksekligi(int piksel) {
    baslik_->setFixedHeight(piksel);
}

void TIzgara::SatirYuksekligi(int piksel) {
    // The minimum must not exceed the wanted height: 16 lowers it to 16, while 40 leaves it at 20.
    tablo_->verticalHeader()->setMinimumSectionSize(std::min(piksel, 20));
    tablo_->verticalHeader()->setDefaultSectionSize(piksel);
}

int TIzgara::SatirYuksekligi() const {
    return tablo_->verticalHeader()->defaultSectionSize();
}

void TIzgara::RenkleriAyarla(const QColor& cift, const QColor& tek, const QColor& secili) {
    QPalette p = tablo_->palette();
    // Counting rows from 0, even ones are painted with Base and odd ones with AlternateBase.
    p.setColor(QPalette::Base, cift);
    p.setColor(QPalette::AlternateBase, tek);
    p.setColor(QPalette::Highlight, secili);
    p.setColor(QPalette::Inactive, QPalette::Highlight, secili);
    // Lightness runs from 0 to 255; a selection colour of 200 gets black text, one of 140 or less
    // gets white.
    p.setColor(QPalette::HighlightedText, secili.lightness() > 140 ? Qt::black : Qt::white);
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::HighlightedText));
    tablo_->setPalette(p);
}

void TIzgara::BasliklarGorunur(bool gorunur) {
    baslik_->setVisible(gorunur);
}

void TIzgara::SiralamaAcik(bool acik) {
    tablo_->setSortingEnabled(acik);
    // Disabling sorting alone would leave the rows in the last sorted order.
    if (!acik)
        suzgec_->sort(-1);
}

void TIzgara::SuzgecDugmeleriAcik(bool acik) {
    baslik_->SuzgecDugmeleriAcik(acik);
}
void TIzgara::AltBilgiGorunur(bool gorunur) {
    alt_->setVisible(gorunur);
}

void TIzgara::SutunGorunur(int sutun, bool gorunur) {
    // The choice is kept in the declaration as well as in the view, because GorunurlukleriUygula
    // restores visibility from there after a model reset.
    model_->Sutun(sutun).gorunur = gorunur;
    tablo_->setColumnHidden(sutun, !gorunur);
    alt_->update();
}

void TIzgara::DoluysaGoster(std::string_view alan) {
    const int sutun = SutunNo(alan);
    if (sutun < 0)
        return;
    const auto* v = VeriSeti();
    // Without an open dataset or a matching field the number is -1, the loop does not run and the
    // column is hidden.
    const int no = v && v->Acik() ? v->AlanNo(alan) : -1;
    bool dolu = false;
    // Stops at the first value with text. A zero counts as a value, since its text is "0".
    for (int i = 0; no >= 0 && i < v->RecordCount() && !dolu; ++i)
        dolu = !v->Deger(i, no).toString().isEmpty();
    SutunGorunur(sutun, dolu);
}

bool TIzgara::SutunGorunurMu(int sutun) const {
    return !tablo_->isColumnHidden(sutun);
}

QMenu* TIzgara::SutunSeciciOlustur(QWidget* ebeveyn) {
    auto* menu = new QMenu(QStringLiteral("Sütun Seçici"), ebeveyn);
    menu->setObjectName(QStringLiteral("sutunsecici"));
    for (int i = 0; i < model_->columnCount(); ++i) {
        const auto& s = model_->Sutunlar()[static_cast<std::size_t>(i)];
        if (!s.sunulan)
            continue;
        auto* secenek = menu->addAction(model_->headerData(i, Qt::Horizontal).toString());
        secenek->setObjectName(QString::fromStdString(s.alan));
        secenek->setCheckable(true);
        // Set before the signal is connected, so filling the menu does not count as a user's
        // choice.
        secenek->setChecked(SutunGorunurMu(i));
        connect(secenek, &QAction::toggled, this, [this, i](bool acik) {
            SutunGorunur(i, acik);
            // A column shown from the menu joins the sharing columns once. One that is hidden
            // again stays in the list and is skipped by the fit until it returns.
            if (acik && std::find(katilanlar_.begin(), katilanlar_.end(), i) == katilanlar_.end())
                katilanlar_.push_back(i);
            SigdirmayiUygula();
        });
    }
    return menu;
}

void TIzgara::Sigdir(TSigdirma sigdirma) {
    sigdirma_ = sigdirma;
    KatilanlariBelirle();
    SigdirmayiUygula();
}

// Takes the columns visible at this moment; SutunGorunur does not change the list later.
void TIzgara::KatilanlariBelirle() {
    katilanlar_.clear();
    for (int i = 0; i < model_->columnCount(); ++i)
        if (!tablo_->isColumnHidden(i))
            katilanlar_.push_back(i);
}

// The result is the largest of up to four widths: caption, visible content, widest numeric cell
// and footer summary.
int TIzgara::EnDarGenislik(int sutun, bool icerik) const {
    // A column without a caption of its own shows its field name; a long one (ALINANSIPARIS)
    // may break, a short one (KALAN) reads badly broken.
    const auto& s = model_->Sutunlar()[static_cast<std::size_t>(sutun)];
    const bool bolunur = s.baslik.isEmpty() && s.alan.size() > kBolunmezAlanAdi;
    // isHidden is true only for a header hidden on purpose, so the caption still counts before the
    // window is first shown.
    const int baslik = baslik_->isHidden() ? 0 : baslik_->EnDarGenislik(sutun, bolunur);
    int enAz = baslik;
    // With `icerik`, what the rows on screen show.
    if (icerik)
        enAz = std::max(enAz, tablo_->IcerikGenisligi(sutun));
    // An amount, a quantity or a date is never cut: its widest cell in any row, whatever the rule.
    if (model_->SayisalMi(sutun)) {
        std::vector<QModelIndex> hucreler;
        // The cells come from the model and not from the proxy, so rows left out by the filter
        // count too and filtering does not narrow the column.
        for (int satir : model_->EnGenisSatirlar(sutun))
            hucreler.push_back(model_->index(satir, sutun));
        enAz = std::max(enAz, tablo_->HucreGenisligi(hucreler));
    }
    // Nor the footer's summary (drawn 6 pixels in from each side).
    const QString ozet = alt_->isHidden() ? QString() : alt_->Metin(sutun);
    // The 14 pixels cover both 6 pixel insets and leave 2 spare: a text 60 wide needs 74.
    if (!ozet.isEmpty())
        enAz = std::max(enAz, alt_->fontMetrics().horizontalAdvance(ozet) + 14);
    return enAz;
}

// Does nothing until Sigdir has set a rule. Resizing sections can trigger viewport events that
// call this again, and sigdiriyor_ makes such a nested call return at once.
void TIzgara::SigdirmayiUygula() {
    if (!sigdirma_ || sigdiriyor_)
        return;
    sigdiriyor_ = true;
    std::vector<int> sutunlar;
    std::vector<TSutunPayi> paylar;
    for (int i : katilanlar_) {
        // The list can still hold numbers from earlier declarations, because GorunurlukleriUygula
        // leads here before SutunlariTanimla rebuilds it.
        if (i >= model_->columnCount() || tablo_->isColumnHidden(i))
            continue;
        const auto& s = model_->Sutunlar()[static_cast<std::size_t>(i)];
        sutunlar.push_back(i);
        paylar.push_back(
            {.agirlik = s.agirlik, .enAz = EnDarGenislik(i, sigdirma_->icerik || s.icerikKadar)});
    }
    // Remembered so that eventFilter can tell a new width from a repeated one. With a viewport of
    // 600 and `ayrilan` 100, the columns share 500.
    sigdirilanGenislik_ = tablo_->viewport()->width();
    const auto genislikler = Paylastir(paylar, sigdirilanGenislik_ - sigdirma_->ayrilan);
    for (std::size_t k = 0; k < sutunlar.size(); ++k)
        baslik_->resizeSection(sutunlar[k], genislikler[k]);
    sigdiriyor_ = false;
}

// A change of height alone needs no new fit. The event is passed on in either case, so the table
// still handles its own resize.
bool TIzgara::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == tablo_->viewport() && olay->type() == QEvent::Resize &&
        tablo_->viewport()->width() != sigdirilanGenislik_)
        SigdirmayiUygula();
    return QWidget::eventFilter(nesne, olay);
}

void TIzgara::SuzgecAyarla(int sutun, const QString& deger) {
    suzgec_->SuzgecAyarla(sutun, deger);
}
void TIzgara::SuzgeciTemizle() {
    suzgec_->SuzgeciTemizle();
}

QStringList TIzgara::SuzgecDegerleri(int sutun) const {
    QSet<QString> gorulen;
    QStringList degerler;
    // Reads the model and not the proxy, so values hidden by the current filter can still be
    // chosen. The limit counts distinct texts, not rows, and is reached in dataset order before
    // the sorting below.
    for (int i = 0; i < model_->rowCount() && degerler.size() < kEnCokSuzgecDegeri; ++i) {
        const auto metin = TIzgaraSuzgeci::HucreMetni(model_->index(i, sutun));
        if (!gorulen.contains(metin)) {
            gorulen.insert(metin);
            degerler.append(metin);
        }
    }
    QCollator siralama(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Sorts "9" before "10", in Turkish letter order.
    siralama.setNumericMode(true);
    std::sort(degerler.begin(), degerler.end(), siralama);
    return degerler;
}

void TIzgara::SuzgecMenusuGoster(int sutun, const QPoint& konum) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("suzgecmenusu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu->addAction(QStringLiteral("(Tümü)")), &QAction::triggered, this,
            [this, sutun] { suzgec_->SuzgecKaldir(sutun); });
    menu->addSeparator();
    for (const auto& deger : SuzgecDegerleri(sutun)) {
        // "(Boş)" is just the label of an empty text; the action hands on the value itself.
        auto* secenek = menu->addAction(deger.isEmpty() ? QStringLiteral("(Boş)") : deger);
        connect(secenek, &QAction::triggered, this, [this, sutun, deger] { SuzgecAyarla(sutun, deger); });
    }
    menu->popup(konum);
}

// Walks the proxy from top to bottom, so both the filter and the current sort order show in the
// result.
std::vector<int> TIzgara::GorunenSatirlar() const {
    std::vector<int> satirlar;
    satirlar.reserve(static_cast<std::size_t>(suzgec_->rowCount()));
    for (int i = 0; i < suzgec_->rowCount(); ++i)
        satirlar.push_back(suzgec_->mapToSource(suzgec_->index(i, 0)).row());
    return satirlar;
}

void TIzgara::AltBilgiyiGuncelle() {
    QMap<int, QString> metinler;
    const auto* veri = model_->VeriSeti();
    const auto satirlar = veri ? GorunenSatirlar() : std::vector<int>{};
    for (int i = 0; i < model_->columnCount(); ++i) {
        const auto cins = model_->Sutunlar()[static_cast<std::size_t>(i)].ozet;
        // A column without a summary gets no entry at all; one with a summary gets an empty text
        // while no dataset is bound.
        if (cins != OzetCinsi::Yok)
            metinler[i] = veri ? OzetMetni(*veri, model_->AlanNo(i), cins, satirlar) : QString();
    }
    // The texts are stored before the fit, since EnDarGenislik measures them.
    alt_->MetinleriAta(std::move(metinler));
    // New rows and sums may be wider than the columns fitted to the old ones.
    SigdirmayiUygula();
}

QString TIzgara::AltBilgiMetni(int sutun) const {
    return alt_->Metin(sutun);
}

int TIzgara::OdakSatir() const {
    const auto i = tablo_->currentIndex();
    return i.isValid() ? suzgec_->mapToSource(i).row() : -1;
}

void TIzgara::OdakSatirAta(int veriSatiri) {
    // A row the filter leaves out has no index in the proxy, and the current row then stays as it
    // is.
    const auto i = suzgec_->mapFromSource(model_->index(veriSatiri, 0));
    if (i.isValid())
        tablo_->setCurrentIndex(i);
}

TAktarimTablosu TIzgara::AktarimTablosu() const {
    TAktarimTablosu t;
    std::vector<int> sutunlar;
    // Goes by position on screen, so columns the user has dragged are exported in the order seen.
    // Captions, decimal flags and cells all follow this one list and stay aligned.
    for (int gorsel = 0; gorsel < baslik_->count(); ++gorsel) {
        const int i = baslik_->logicalIndex(gorsel);
        if (tablo_->isColumnHidden(i))
            continue;
        sutunlar.push_back(i);
        t.basliklar << model_->headerData(i, Qt::Horizontal).toString();
        t.ikiOndalik.push_back(model_->IkiOndalikli(i));
    }
    for (int satir : GorunenSatirlar()) {
        std::vector<QVariant> hucreler;
        for (int i : sutunlar)
            hucreler.push_back(model_->AktarimDegeri(satir, i));
        t.satirlar.push_back(std::move(hucreler));
        t.vurgulu.push_back(false);
    }
    return t;
}

QTableView* TIzgara::Tablo() const {
    return tablo_;
}
QHeaderView* TIzgara::Baslik() const {
    return baslik_;
}

} // namespace rvz
