/*
 * Runs a stock search on a worker and shows the result in a grid bound to the session's dataset.
 * Ara locks the search box, detaches the grid and starts the call, StokListesiGetir fills the
 * dataset on the worker, and AramaBitti binds the grid again and reports a failure. The disabled
 * search box doubles as the busy flag, which keeps Temizle and the column layout off the dataset
 * and the grid until the search has ended. Menu choices and double clicks leave the widget as
 * signals.
 */
#include "stoklistesi.h"

#include "baglanti_ac.h"
#include "izgara.h"
#include "izgaramodeli.h"
#include "mesaj.h"
#include "proxim.h"
#include "sayi_okuma.h"
#include "stok_sutunlari.h"
#include "sutunorani.h"
#include "uzak_islem.h"
#include "veriseti.h"
#include "verisetiislemleri.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

namespace rvz::katalog {

namespace {

constexpr int kFiyatBilgisiGenisligi = 150;

// Runs on a worker: the search, the result into `stok`. True when the answer is not a stock list.
bool StokListesiGetir(app::UzakCagri& c, const std::string& kod, TVeriSeti& stok) {
    // DisableControls and EnableControls must stay paired. The catch block restores the controls
    // and rethrows, so a failed call still reaches the result handler in Ara as an error.
    stok.DisableControls();
    try {
        stok.PaketAta(c.Istemci().StokAraGetir(kod, app::Devret(c.BilgiKopyasi())));
    } catch (...) {
        stok.EnableControls();
        throw;
    }
    // A packet without the IND1 column is not a stock list. True then travels back as the call's
    // value, and Ara treats it like a failed call.
    const bool basarisiz = stok.AlanNo("IND1") < 0;
    if (!basarisiz)
        SayiBicimiVer(stok);
    stok.EnableControls();
    return basarisiz;
}

} // namespace

// The grid is bound through b_.oturum right here, so the session must be set before construction.
// The search box and the busy indicator are also used without a check, while the two callbacks may
// be left empty.
TStokListesi::TStokListesi(StokListesiBaglami baglam, QWidget* ust)
    : QWidget(ust), b_(std::move(baglam)), stokgrid_(new TIzgara(this)), sinirNotu_(new QLabel(this)) {
    stokgrid_->setObjectName(QStringLiteral("stokgrid"));
    stokgrid_->SutunlariTanimla(StokSutunlari({}));
    stokgrid_->RenkleriAyarla(QColor(255, 255, 255), QColor(240, 245, 252), QColor(255, 214, 102));
    stokgrid_->VeriSetiBagla(&Stok());
    stokgrid_->Tablo()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(stokgrid_->Tablo(), &QWidget::customContextMenuRequested, this, &TStokListesi::MenuGoster);
    connect(stokgrid_, &TIzgara::CiftTiklandi, this, &TStokListesi::KartIstendi);
    // A list cut at the server's limit must not look complete: the note follows what the grid shows.
    sinirNotu_->setObjectName(QStringLiteral("aramasiniri"));
    sinirNotu_->setText(QStringLiteral("Aramanıza uyan stokların yalnızca ilk %1 tanesi gösteriliyor. "
                                       "Aradığınız stok listede yoksa lütfen aramanızı daraltın.")
                            .arg(QLocale().toString(kEnCokStokSatiri)));
    sinirNotu_->setStyleSheet(QStringLiteral("QLabel { background: #fff4ce; color: #7a4b00; "
                                             "border-top: 1px solid #e0c36a; padding: 4px 8px; }"));
    sinirNotu_->setWordWrap(true);
    sinirNotu_->hide();
    // With the model's own signals, Ara, AramaBitti and Temizle need not call the check
    // themselves: a reset, an insert or a removal of rows triggers it.
    auto* model = stokgrid_->Model();
    connect(model, &QAbstractItemModel::modelReset, this, &TStokListesi::SinirNotunuGoster);
    connect(model, &QAbstractItemModel::rowsInserted, this, &TStokListesi::SinirNotunuGoster);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TStokListesi::SinirNotunuGoster);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(stokgrid_);
    duzen->addWidget(sinirNotu_);
}

void TStokListesi::SinirNotunuGoster() {
    // 2999 rows keep the note hidden, 3000 show it. A search with exactly 3000 matches shows it
    // too, as the row count alone cannot tell that from a cut list.
    sinirNotu_->setVisible(stokgrid_->Model()->rowCount() >= kEnCokStokSatiri);
}

// New column definitions need the layout pass again. During a search that call returns at once,
// and AramaBitti makes up for it.
void TStokListesi::KurallariUygula(const app::KullaniciTipiKurallari& kurallar) {
    stokgrid_->SutunlariTanimla(StokSutunlari(kurallar));
    StokSutunlariniAyarla(window()->width());
}

// Code elsewhere that disables the search box would make Temizle and the column layout return
// without doing anything.
bool TStokListesi::AramaSuruyor() const {
    return !b_.araedit->isEnabled();
}

void TStokListesi::Ara() {
    if (b_.sekmeyiAc)
        b_.sekmeyiAc();
    // The length is taken after trimming: "ab  " counts as 2 and is refused, "abc" passes.
    if (b_.araedit->text().trimmed().size() < 3) {
        app::MesajVer(QStringLiteral("Lütfen en az 3 harf giriniz !"), app::mtUyari, app::kTamamTusu,
                      app::mbTamam);
        return;
    }
    // From here until AramaBitti the dataset belongs to the worker. The grid is detached and not
    // repainted, so it does not read rows while they are being replaced. AramaBitti undoes these
    // steps and therefore has to run after success and failure alike.
    b_.araedit->setEnabled(false);
    b_.gosterge->show();
    stokgrid_->setUpdatesEnabled(false);
    stokgrid_->VeriSetiAyir();
    stokgrid_->SuzgeciTemizle();

    // The worker gets the text as typed; the operation copies the session.
    const std::string kod = b_.araedit->text().toStdString();
    // The address is taken on this thread and captured by both lambdas, so the dataset has to live
    // until the search has ended.
    TVeriSeti* stok = &Stok();
    app::UzakIslem(
        this, *b_.oturum, 0, [kod, stok](app::UzakCagri& c) { return StokListesiGetir(c, kod, *stok); },
        [this, stok](app::UzakSonuc<bool>& s) {
            // A failed search shows the connection message, whatever the reason.
            s.HatayiAl();
            // Deger is read only when the call succeeded. With 57 rows the caption becomes
            // "57=Stok Listesi".
            const bool basarisiz = !s.Basarili() || s.Deger();
            if (!basarisiz && b_.basligiYaz)
                b_.basligiYaz(QString::number(stok->RecordCount()) + QLatin1Char('=') + kStokListesi);
            AramaBitti(basarisiz);
        });
}

void TStokListesi::AramaBitti(bool basarisiz) {
    // Must come first: StokSutunlariniAyarla below returns early while the box is disabled, and a
    // disabled box cannot take the focus.
    b_.araedit->setEnabled(true);
    // Emptied before the grid is bound, so a failed search does not show rows of an earlier or
    // unusable answer.
    if (basarisiz)
        Stok().Bosalt();
    stokgrid_->VeriSetiBagla(&Stok());
    stokgrid_->setUpdatesEnabled(true);
    StokSutunlariniAyarla(window()->width());
    b_.araedit->selectAll();
    b_.araedit->setFocus();
    b_.gosterge->hide();
    if (basarisiz) {
        app::MesajVer(app::kBaglantiKurulamiyor, app::mtHata, app::kTamamTusu, app::mbTamam);
        if (b_.basligiYaz)
            b_.basligiYaz(kStokListesi);
    }
}

// During a search nothing is touched. Otherwise the caption is reset only when there were rows to
// drop, while the filter and the search box are cleared in either case.
void TStokListesi::Temizle() {
    if (AramaSuruyor())
        return;
    if (Stok().Acik() && Stok().RecordCount() > 0) {
        Stok().Bosalt();
        if (b_.basligiYaz)
            b_.basligiYaz(kStokListesi);
    }
    if (b_.sekmeyiAc)
        b_.sekmeyiAc();
    stokgrid_->SuzgeciTemizle();
    b_.araedit->clear();
    b_.araedit->selectAll();
    b_.araedit->setFocus();
}

void TStokListesi::StokSutunlariniAyarla(int pencereGenisligi) {
    if (AramaSuruyor())
        return;
    // The comparison is strict: 1152 gives the narrow layout with rows 100 high and the combined
    // price column, 1153 the wide one with rows 40 high and separate price columns.
    const bool genis = pencereGenisligi > kDarPencereSiniri;
    stokgrid_->setUpdatesEnabled(false);
    const auto& sutunlar = stokgrid_->Sutunlar();
    // A price column the user type may not see stays hidden (the campaign price of type 4).
    for (const char* alan : {"KDVDAHIL", "NETFIYAT", "KAMPFIYAT", "LISTEFIYAT1"}) {
        // The number indexes the column list directly, so StokSutunlari has to define these four
        // fields for every user type and mark a withheld one through `sunulan` instead of leaving
        // it out.
        const int no = stokgrid_->SutunNo(alan);
        stokgrid_->SutunGorunur(no, genis && sutunlar[static_cast<std::size_t>(no)].sunulan);
    }
    // "Yerine" only while the list holds an item that another replaced.
    stokgrid_->DoluysaGoster("YERINE");
    int fiyatBilgisi = -1;
    for (std::size_t i = 0; i < sutunlar.size(); ++i)
        if (sutunlar[i].baslik == kFiyatBilgisi)
            fiyatBilgisi = static_cast<int>(i);
    stokgrid_->SatirYuksekligi(genis ? 40 : 100);
    // The narrow layout's price information column has a fixed width; the others share the rest,
    // so it is not pushed out of sight.
    stokgrid_->SutunGorunur(fiyatBilgisi, false);
    // In a narrow grid 1000 pixels wide, the columns visible now are scaled to 850, and the other
    // 150 go to the price information column once it is shown again.
    SutunlariOranla(*stokgrid_, genis ? stokgrid_->width() : stokgrid_->width() - kFiyatBilgisiGenisligi);
    stokgrid_->SutunGorunur(fiyatBilgisi, !genis);
    if (!genis) {
        // Set after SutunlariOranla, whose scaling would otherwise replace these widths.
        for (const char* alan : {"OEM1", "OEM2", "OEM3"})
            stokgrid_->Baslik()->resizeSection(stokgrid_->SutunNo(alan), 80);
        stokgrid_->Baslik()->resizeSection(fiyatBilgisi, kFiyatBilgisiGenisligi);
    }
    stokgrid_->setUpdatesEnabled(true);
}

void TStokListesi::resizeEvent(QResizeEvent* olay) {
    QWidget::resizeEvent(olay);
    // The top-level window's width picks the layout; the grid's own width only decides how much
    // room the columns share.
    StokSutunlariniAyarla(window()->width());
}

void TStokListesi::SiparisleriGoster() {
    const int satir = stokgrid_->OdakSatir();
    const int sutun = Stok().AlanNo("STOK_STOKNO");
    // No focused row, a row past the end of the dataset or a missing STOK_STOKNO column ends the
    // request without a signal.
    if (satir < 0 || satir >= Stok().RecordCount() || sutun < 0)
        return;
    emit SiparislerIstendi(app::Tamsayiya(Stok().Deger(satir, sutun)));
}

void TStokListesi::MenuGoster(const QPoint& konum) {
    QMenu menu(this);
    auto* ekle = menu.addAction(QStringLiteral("Sepete Ekle"));
    menu.addSeparator();
    auto* bakiyeler = menu.addAction(QStringLiteral("Sipariş Bakiyeleriniz"));
    menu.addSeparator();
    auto* siparisler = menu.addAction(QStringLiteral("Siparişleri Göster"));
    // Read before the menu opens, because exec runs its own event loop and the focus could move
    // meanwhile. A dismissed menu returns null, which matches none of the branches below.
    const int satir = stokgrid_->OdakSatir();
    auto* secilen = menu.exec(stokgrid_->Tablo()->viewport()->mapToGlobal(konum));
    if (secilen == ekle && satir >= 0)
        emit KartIstendi(satir);
    else if (secilen == siparisler)
        SiparisleriGoster();
    else if (secilen == bakiyeler)
        emit BakiyelerIstendi();
}

} // namespace rvz::katalog
