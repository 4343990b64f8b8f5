/*
 * Shows a customer's backorders in a grid, with totals and order details below, and sends
 * deletions, balance changes and price changes to the server. A SekmeYukleyici fills the shared
 * dataset bakiyesepet_ on a worker while the grid is detached and disabled; Yuklendi then attaches
 * it again. Moving to another row requests that order's details, and the newest request wins. Each
 * change copies the focused row, lets the user confirm or enter values, and passes through
 * DegisiklikGonder, which reloads the list. Construction loads nothing: the owner calls
 * BakiyeAlalim.
 */
#include "bakiyesiparisleru.h"

#include "bakiyedegistiru.h"
#include "bekleme_gostergesi.h"
#include "bekleme_kilidi.h"
#include "durumaciklamasi.h"
#include "ekran.h"
#include "excelkaydet.h"
#include "fiyatdegistiru.h"
#include "izgara.h"
#include "kullanici_tipi.h"
#include "mesaj.h"
#include "proxim.h"
#include "sayi_okuma.h"
#include "sayibicimi.h"
#include "sekme_yukleyici.h"
#include "sepet_sutunlari.h"
#include "sepet_toplamlari.h"
#include "uzak_islem.h"
#include "veriseti.h"
#include "verisetiislemleri.h"

#include <QAbstractItemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace rvz::sepet {

namespace {

QLabel* Etiket(const QString& metin, const char* ad, QWidget* ust, Qt::Alignment hiza = Qt::AlignLeft) {
    auto* e = new QLabel(metin, ust);
    e->setObjectName(QLatin1String(ad));
    e->setAlignment(hiza | Qt::AlignVCenter);
    return e;
}

QPlainTextEdit* NotKutusu(const char* ad, QWidget* ust) {
    auto* k = new QPlainTextEdit(ust);
    k->setObjectName(QLatin1String(ad));
    k->setReadOnly(true);
    k->setMaximumHeight(64);
    return k;
}

// Any answer other than mrEvet counts as no. The deletion passes mbHayir as `ilk`, the balance
// change mbEvet.
bool Soru(const QString& metin, app::MesajTusu ilk) {
    return app::MesajVer(metin, app::mtSoru, app::kEvetHayirTuslari, ilk) == app::mrEvet;
}

} // namespace

// The window works on a session of its own, built from the connection parameters and a copy of
// `bilgi`. kurallar_ is settled in the initialiser list because the columns, the margins, the
// lower part and the menu all depend on it. The dataset is a shared_ptr so that a load still
// running can outlive the window.
Tbakiyesiparisler::Tbakiyesiparisler(const app::BaglantiParametreleri& bagim, const TSonucBilgisi& bilgi,
                                     BakiyeYeri yer, QWidget* ust,
                                     std::function<void(const QString&)> basligiYaz)
    : QDialog(ust), oturum_(bagim), kurallar_(BakiyeKurallariVer(yer, bilgi.MusteriTipi)),
      bakiyesepet_(std::make_shared<TVeriSeti>()), izgara_(new TIzgara(this)) {
    setObjectName(QStringLiteral("bakiyesiparisler"));
    setWindowTitle(QStringLiteral("Bakiye Siparişler"));
    oturum_.Bilgi().Kopyala(bilgi);
    // Qt::Widget replaces the dialog's window flags, so that the object can sit in the tab as an
    // ordinary child widget.
    if (kurallar_.gomulu)
        setWindowFlags(Qt::Widget);

    izgara_->setObjectName(QStringLiteral("bakiyegrid"));
    izgara_->SutunlariTanimla(BakiyeSutunlari(kurallar_));
    izgara_->BaslikYuksekligi(40);
    izgara_->SatirYuksekligi(40);
    izgara_->AltBilgiGorunur(true);
    izgara_->RenkleriAyarla(QColor(255, 255, 255), QColor(240, 245, 252), QColor(255, 214, 102));
    izgara_->VeriSetiBagla(bakiyesepet_.get());
    izgara_->installEventFilter(this);
    // A Qt view gets a new selection model whenever setModel is called, so this connection holds
    // for as long as the table keeps its present model.
    connect(izgara_->Tablo()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { OdakDegisti(); });

    // Made before the loader, which is handed this pointer, and before AltBolumYap, which puts it
    // in the button column.
    gosterge_ = new app::BeklemeGostergesi(this);
    gosterge_->setObjectName(QStringLiteral("gifbakiyeler"));
    gosterge_->hide();

    app::SekmeYuklemesi yukleme;
    // Disabling does more than grey the grid out: OdakSatir answers -1 for a disabled grid, which
    // keeps the menu actions and the detail requests away from the dataset while the worker fills
    // it.
    yukleme.ayir = [this] {
        izgara_->setEnabled(false);
        izgara_->VeriSetiAyir();
    };
    // Runs on the worker, so it captures the shared dataset and not `this`. The false at the end
    // means "no error"; a missing reader is raised as an exception instead.
    yukleme.yukle = [veri = bakiyesepet_](app::UzakCagri& c) {
        auto* okuyucu = c.Istemci().BakiyelerVer2(c.Bilgi().CARINO);
        if (!okuyucu)
            throw UzakHata("Sunucu bakiye listesini göndermedi.");
        veri->OkuyucudanDoldur(*okuyucu);
        SayiBicimiVer(*veri);
        return false;
    };
    // The loader calls this when the connection failed too, so the grid does not stay detached and
    // disabled after an error.
    yukleme.bagla = [this] { Yuklendi(); };
    yukleme.baslik = QStringLiteral("Bakiyeler");
    // Asked after `bagla`, for the tab's heading: 12 rows give "12=Bakiyeler", and a dataset that
    // is not open counts as 0.
    yukleme.satirSayisi = [veri = bakiyesepet_] { return veri->Acik() ? veri->RecordCount() : 0; };
    yukleme.basligiYaz = std::move(basligiYaz);
    // The loader is a child of the window, and its completion checks that the loader still exists;
    // that is what makes it possible for ayir and bagla to capture `this`.
    yukleyici_ = new app::SekmeYukleyici(oturum_, gosterge_, std::move(yukleme), this);

    auto* duzen = new QVBoxLayout(this);
    // Embedded, the margins are 0, 0, 0 and 6, so the grid reaches the edges of the tab.
    duzen->setContentsMargins(kurallar_.gomulu ? 0 : 6, kurallar_.gomulu ? 0 : 6, kurallar_.gomulu ? 0 : 6,
                              6);
    duzen->setSpacing(4);
    duzen->addWidget(izgara_, 1);
    auto* aciklama = new TDurumAciklamasi(this);
    aciklama->setObjectName(QStringLiteral("durumaciklamasi"));
    aciklama->setFixedHeight(27);
    aciklama->setVisible(!kurallar_.gomulu); // in the tab the main window's legend is right below
    duzen->addWidget(aciklama);
    duzen->addWidget(AltBolumYap());
    MenuYap();
}

Tbakiyesiparisler::~Tbakiyesiparisler() {
    // The members go before the child widgets do, so the grid could otherwise still point at a
    // dataset that has already been released.
    izgara_->VeriSetiAyir();
}

// Builds the order details, the totals and the buttons from left to right. The labels kept in
// members are filled later by DipBilgileriYaz and BakiyeToplamlariYaz, so this has to run before
// the first load ends.
QWidget* Tbakiyesiparisler::AltBolumYap() {
    auto* alt = new QWidget(this);
    auto* d = new QHBoxLayout(alt);
    d->setContentsMargins(6, 0, 6, 0);

    auto* bilgiler = new QGroupBox(QStringLiteral("Sipariş Bilgileri"), alt);
    bilgiler->setObjectName(QStringLiteral("siparisbilgileri"));
    auto* b = new QGridLayout(bilgiler);
    b->setVerticalSpacing(2);
    _sipdurun = Etiket({}, "_sipdurun", bilgiler);
    _teslimcinsi = Etiket({}, "_teslimcinsi", bilgiler);
    _kargocinsi = Etiket({}, "_kargocinsi", bilgiler);
    _kargo = Etiket({}, "_kargo", bilgiler);
    _veren = Etiket({}, "_veren", bilgiler);
    const std::pair<const char*, QLabel*> ciftler[] = {{"Sipariş Durumu:", _sipdurun},
                                                       {"Teslim Cinsi:", _teslimcinsi},
                                                       {"Kargo Cinsi:", _kargocinsi},
                                                       {"Kargo:", _kargo},
                                                       {"Veren:", _veren}};
    int satir = 0;
    // One row for each pair; `satir` moves on after the second widget, so caption and value share
    // a row.
    for (const auto& [baslik, deger] : ciftler) {
        b->addWidget(Etiket(QString::fromUtf8(baslik), "dipbasligi", bilgiler, Qt::AlignRight), satir, 0);
        b->addWidget(deger, satir++, 1);
    }
    _sizin = NotKutusu("_sizin", bilgiler);
    _bizim = NotKutusu("_bizim", bilgiler);
    b->addWidget(Etiket(QStringLiteral("Mesajınız:"), "sizinbasligi", bilgiler), 0, 2);
    // Spans rows 1 to 4. With its caption in row 0, the note stands exactly beside the five detail
    // rows.
    b->addWidget(_sizin, 1, 2, 4, 1);
    b->addWidget(Etiket(QStringLiteral("Siparişi Alanın Notu:"), "bizimbasligi", bilgiler), 0, 3);
    b->addWidget(_bizim, 1, 3, 4, 1);
    b->setColumnStretch(1, 1);
    b->setColumnStretch(2, 2);
    b->setColumnStretch(3, 2);
    d->addWidget(bilgiler, 1);

    auto* tutar = new QGroupBox(QStringLiteral("Tutar"), alt);
    tutar->setObjectName(QStringLiteral("tutargrubu"));
    auto* t = new QGridLayout(tutar);
    t->setVerticalSpacing(2);
    aratoplaml = Etiket(QStringLiteral("0,00"), "aratoplaml", tutar, Qt::AlignRight);
    indiriml = Etiket(QStringLiteral("0,00"), "indiriml", tutar, Qt::AlignRight);
    nettutarl = Etiket(QStringLiteral("0,00"), "nettutarl", tutar, Qt::AlignRight);
    vergil = Etiket(QStringLiteral("0,00"), "vergil", tutar, Qt::AlignRight);
    geneltoplaml = Etiket(QStringLiteral("00,00"), "geneltoplaml", tutar, Qt::AlignRight);
    const std::pair<const char*, QLabel*> toplamlar[] = {{"Toplam:", aratoplaml},
                                                         {"İndirim Toplam:", indiriml},
                                                         {"Ara Toplam:", nettutarl},
                                                         {"Vergi:", vergil},
                                                         {"Genel Toplam:", geneltoplaml}};
    satir = 0;
    for (const auto& [baslik, deger] : toplamlar) {
        auto* e = Etiket(QString::fromUtf8(baslik), "toplambasligi", tutar, Qt::AlignRight);
        deger->setMinimumWidth(130);
        if (deger == geneltoplaml) {
            QFont f = e->font();
            f.setBold(true);
            e->setFont(f);
            deger->setFont(f);
        }
        t->addWidget(e, satir, 0);
        t->addWidget(deger, satir++, 1);
    }
    d->addWidget(tutar);

    auto* tuslar = new QVBoxLayout;
    auto* excel = new QPushButton(QStringLiteral("Excel Kaydet"), alt);
    excel->setObjectName(QStringLiteral("excelkaydet"));
    excel->setMinimumSize(120, 40);
    excel->setAutoDefault(false); // Enter in the grid saves nothing
    kapat_ = new QPushButton(QStringLiteral("Kapat"), alt);
    kapat_->setObjectName(QStringLiteral("kapat"));
    kapat_->setMinimumSize(120, 40);
    kapat_->setAutoDefault(false);
    kapat_->setVisible(!kurallar_.gomulu);
    tuslar->addWidget(gosterge_, 0, Qt::AlignHCenter);
    tuslar->addStretch(1);
    tuslar->addWidget(excel);
    tuslar->addWidget(kapat_);
    d->addLayout(tuslar);

    connect(kapat_, &QPushButton::clicked, this, &QDialog::reject);
    connect(excel, &QPushButton::clicked, this, [this] {
        // A failed export is told here with its own text; an exception not derived from
        // std::exception travels on to the application's default report.
        try {
            ExcelKaydet(this, izgara_->AktarimTablosu());
        } catch (const std::exception& e) {
            app::MesajVer(QString::fromStdString(e.what()), app::mtHata, app::kTamamTusu, app::mbTamam);
        }
    });
    return alt;
}

void Tbakiyesiparisler::MenuYap() {
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("PopupMenu1"));
    // Binds a menu entry to a method without arguments. The row is not fixed when the menu opens:
    // the method asks OdakSatir when it runs.
    const auto ekle = [this](const QString& yazi, const char* ad, void (Tbakiyesiparisler::*is)()) {
        auto* secenek = menu_->addAction(yazi);
        secenek->setObjectName(QLatin1String(ad));
        connect(secenek, &QAction::triggered, this, is);
        return secenek;
    };
    ekle(QStringLiteral("Bakiyeyi Sil"), "BakiyeyiSil1", &Tbakiyesiparisler::BakiyeyiSil);
    menu_->addSeparator();
    ekle(QStringLiteral("Bakiye Değiştir"), "BakiyeDegistir1", &Tbakiyesiparisler::BakiyeyiDegistir);
    menu_->addSeparator();
    // The entry is created in either case and just hidden, so FiyatiDegistir tests the same rule
    // again.
    ekle(QStringLiteral("Fiyat Değiştir"), "FiyatDegistir1", &Tbakiyesiparisler::FiyatiDegistir)
        ->setVisible(kurallar_.ilkFiyat);
    auto* tablo = izgara_->Tablo();
    tablo->setContextMenuPolicy(Qt::CustomContextMenu);
    // In a scroll area the position of this signal is relative to the viewport. Mapping it through
    // the table itself would shift the menu by the size of the headers.
    connect(tablo, &QWidget::customContextMenuRequested, this,
            [this, tablo](const QPoint& konum) { menu_->popup(tablo->viewport()->mapToGlobal(konum)); });
}

void Tbakiyesiparisler::reject() {
    // Embedded in its tab, Escape does not take the window out of the tab.
    if (!kurallar_.gomulu)
        QDialog::reject();
}

void Tbakiyesiparisler::Goster() {
    auto* ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!ekran)
        return;
    const QRect alan = ekran->geometry();
    // Places the window without showing it. On a 1920 x 1080 screen starting at 0,0 this gives
    // 1820 x 930 at 50,50.
    setGeometry(alan.left() + 50, alan.top() + 50, alan.width() - 100, alan.height() - 150);
}

// Returns before the data is there. A call during a running load is remembered, and however many
// come, one more load follows when the current one ends.
void Tbakiyesiparisler::BakiyeAlalim() {
    yukleyici_->Yukle();
}

bool Tbakiyesiparisler::Yukleniyor() const {
    return yukleyici_->Yukleniyor();
}

// Runs when a load ends. The grid is attached first and enabled next, because OdakSatir finds no
// row in a disabled grid and the details would not be requested.
void Tbakiyesiparisler::Yuklendi() {
    izgara_->VeriSetiBagla(bakiyesepet_.get());
    izgara_->setEnabled(true);
    Sigdir();
    BakiyeToplamlariYaz();
    const auto satirlar = izgara_->GorunenSatirlar();
    if (!satirlar.empty())
        izgara_->OdakSatirAta(satirlar.front());
    // Called directly because the selection model sends no signal if the first row was already the
    // current one. If it did send one, two requests go out and SiparisDipAl keeps the answer to
    // the later. With no rows, nothing is requested.
    OdakDegisti();
}

// The order of the texts is a contract with BakiyeToplamlariYaz, which assigns them to its labels
// by position. The grand total has a pattern of its own with two zeros before the point, like its
// starting text "00,00".
QStringList BakiyeToplamYazilari(const TVeriSeti& bakiyeler) {
    const auto t = BakiyeToplamlariHesapla(bakiyeler);
    return {BicimliSayi(t.tutar, kSayiBicimi), BicimliSayi(t.indirim, kSayiBicimi),
            BicimliSayi(t.net, kSayiBicimi), BicimliSayi(t.vergi, kSayiBicimi),
            BicimliSayi(t.genel, QStringLiteral("#,###,##00.00"))};
}

void Tbakiyesiparisler::BakiyeToplamlariYaz() {
    const auto yazilar = BakiyeToplamYazilari(*bakiyesepet_);
    // Must name the labels in the order BakiyeToplamYazilari returns the texts: amount, discount,
    // net, tax, grand total.
    QLabel* const etiketler[] = {aratoplaml, indiriml, nettutarl, vergil, geneltoplaml};
    for (int i = 0; i < 5; ++i)
        etiketler[i]->setText(yazilar[i]);
    // Rewrites the details from asagi_, which holds the last accepted answer until a newer one
    // comes.
    DipBilgileriYaz();
}

// Gives a row that can be read from the dataset, or -1 while loading, without focus, or when the
// grid's index lies outside the dataset: with 3 rows, index 3 gives -1. Callers test for a
// negative value before touching the dataset.
int Tbakiyesiparisler::OdakSatir() const {
    if (!izgara_->isEnabled()) // the list is being read
        return -1;
    const int satir = izgara_->OdakSatir();
    return satir >= 0 && satir < bakiyesepet_->RecordCount() ? satir : -1;
}

// Does nothing without a usable row or when the dataset has no IDNO field, as before the first
// load; the details shown then stay.
void Tbakiyesiparisler::OdakDegisti() {
    const int satir = OdakSatir();
    const int idno = bakiyesepet_->AlanNo("IDNO");
    if (satir < 0 || idno < 0)
        return;
    SiparisDipAl(app::Tamsayiya(bakiyesepet_->Deger(satir, idno)));
}

// Numbers the requests so that late answers can be told apart. After quick moves over three rows
// sonDip_ is 3; an answer carrying number 2 that arrives last is dropped instead of overwriting
// the details of the third row.
void Tbakiyesiparisler::SiparisDipAl(int idno) {
    const int no = ++sonDip_;
    ++bekleyen_;
    app::UzakIslem(
        this, oturum_, app::kDuzAcma,
        [idno](app::UzakCagri& c) {
            // A null answer is not raised as an error: an empty detail record is returned in its
            // place.
            TSiparisDipAyrinti dip;
            if (const auto* sonuc = c.Istemci().SiparisAytintisiDip(0, idno))
                dip.Kopyala(*sonuc);
            return dip;
        },
        [this, no](app::UzakSonuc<TSiparisDipAyrinti>& s) {
            // Counted down before the early return, so that failed and outdated answers also
            // balance the increment made when the request was sent.
            --bekleyen_;
            // The footer is a help beside the list: without it the last one stays, unannounced.
            s.HatayiAl();
            if (!s.Basarili() || no != sonDip_)
                return;
            asagi_.Kopyala(s.Deger());
            DipBilgileriYaz();
        });
}

// Depends on asagi_ alone, so it can be called at any time; before the first answer it writes the
// values of an empty record.
void Tbakiyesiparisler::DipBilgileriYaz() {
    const auto yaz = [](QLabel* e, const std::string& s) { e->setText(QString::fromStdString(s)); };
    yaz(_sipdurun, asagi_.Durumu);
    yaz(_teslimcinsi, asagi_.TeslimCinsi);
    yaz(_kargocinsi, asagi_.KargoCinsi);
    yaz(_kargo, asagi_.Kargo);
    yaz(_veren, asagi_.Veren);
    _sizin->setPlainText(QString::fromStdString(asagi_.SizinMesaj));
    _bizim->setPlainText(QString::fromStdString(asagi_.BizimMesaj));
}

// The common path of the three changes. `is` makes the remote call and returns the server's
// number, where 1 means done. `basari` may be empty, as for a deletion, and success is then
// silent; `hata` is the text for a refusal or an error.
template <class Is>
void Tbakiyesiparisler::DegisiklikGonder(Is is, const QString& basari, const QString& hata) {
    // The completion captures its own copy, so the wait lasts beyond this method, until the answer
    // is there.
    auto kilit = app::BeklemeKilidi::Kur(this, gosterge_);
    ++bekleyen_;
    app::UzakIslem(this, oturum_, 1, std::move(is),
                   [this, kilit, basari, hata](app::UzakSonuc<std::int32_t>& s) mutable {
                       --bekleyen_;
                       // Let go before the reload and the message boxes, so that neither runs
                       // under the lock; the lambda is mutable for this reset.
                       kilit.reset();
                       if (s.BaglantiYok())
                           return; // nothing reached the server
                       // Reloaded after a refusal or an error as well: once a request has gone
                       // out, the list may no longer match what the server holds.
                       BakiyeAlalim();
                       // A call that went through is not enough: a result other than 1 falls to
                       // the error message below.
                       if (s.Basarili() && s.Deger() == 1) {
                           if (!basari.isEmpty())
                               app::MesajVer(basari, app::mtBilgi, app::kTamamTusu, app::mbTamam);
                           return;
                       }
                       // Read before HatayiAl() is called. The reason goes on a second line under
                       // `hata`; when it is empty, `hata` stands alone.
                       const QString neden = s.HataMetni();
                       s.HatayiAl();
                       app::MesajVer(neden.isEmpty() ? hata : hata + QStringLiteral("\n") + neden,
                                     app::mtHata, app::kTamamTusu, app::mbTamam);
                   });
}

namespace {

// What a change sends of the focused line.
struct Satir {
    // Plain values, so the work given to DegisiklikGonder carries its own copy and does not read
    // the dataset on another thread.
    int stokno = 0, sirano = 0, stokhar = 0;
    double miktar = 0, kalan = 0;
    std::string barkod;
};

// Reads the fields by name from the dataset, so hidden grid columns serve as well. A field that is
// missing gives 0 or an empty text, not an error.
Satir SatirOku(const TVeriSeti& v, int satir) {
    const auto sayi = [&](const char* alan) {
        const int s = v.AlanNo(alan);
        return s < 0 ? 0.0 : v.SayiDegeri(satir, s);
    };
    const auto tam = [&](const char* alan) {
        const int s = v.AlanNo(alan);
        return s < 0 ? 0 : app::Tamsayiya(v.Deger(satir, s));
    };
    const int barkod = v.AlanNo("BARKOD");
    // Filled by position: the order has to follow the members of Satir, and two numbers of the
    // same type swapped would still compile.
    return {tam("STOK_STOKNO"), tam("SIRANO"),
            tam("STOKHAR_NO"),  sayi("MIKTAR"),
            sayi("KALAN"),      barkod < 0 ? std::string() : v.GosterimMetni(satir, barkod).toStdString()};
}

// The text as displayed, for the dialog's labels; empty when the dataset lacks the field.
QString Metin(const TVeriSeti& v, int satir, const char* alan) {
    const int s = v.AlanNo(alan);
    return s < 0 ? QString() : v.GosterimMetni(satir, s);
}

} // namespace

// The row is copied before the question is asked, so what is sent on "yes" is the line that had
// the focus when the user chose the entry.
void Tbakiyesiparisler::BakiyeyiSil() {
    const int satir = OdakSatir();
    if (satir < 0)
        return;
    const Satir s = SatirOku(*bakiyesepet_, satir);
    if (!Soru(QStringLiteral("Sipariş Bakiyesini Silmek İstiyor musunuz ?"), app::mbHayir))
        return;
    DegisiklikGonder(
        [s](app::UzakCagri& c) {
            return c.Istemci().BakiyeDuzenle(app::Devret(c.BilgiKopyasi()), s.stokno, s.sirano, s.stokhar,
                                             s.miktar, s.kalan, s.barkod);
        },
        {}, QStringLiteral("Sipariş bakiyesi silinemedi."));
}

// Two steps come before the request, a question and then the dialog for the quantity; leaving
// either one sends nothing.
void Tbakiyesiparisler::BakiyeyiDegistir() {
    const int satir = OdakSatir();
    if (satir < 0)
        return;
    const Satir s = SatirOku(*bakiyesepet_, satir);
    if (!Soru(QStringLiteral("Sipariş Bakiyesini Değiştirmek İstiyor musunuz ?"), app::mbEvet))
        return;
    const auto& v = *bakiyesepet_;
    const int teslim = v.AlanNo("TESLIMEDILEN");
    BakiyeSatiri bilgi{.barkod = Metin(v, satir, "BARKOD"),
                       .aciklama = Metin(v, satir, "ACIKLAMA"),
                       .finishKod = Metin(v, satir, "FINISHKOD"),
                       .marka = Metin(v, satir, "MARKA"),
                       .model = Metin(v, satir, "MODEL"),
                       .miktar = s.miktar,
                       .teslimEdilen = teslim < 0 ? 0.0 : v.SayiDegeri(satir, teslim),
                       .eldeki = Metin(v, satir, "ELDEKI"),
                       .kalan = s.kalan};
    // Whether the value of "Elimizde:" is visible follows from the customer type: it is hidden for
    // type 0.
    Tbakiyedegistir pencere(bilgi, oturum_.Bilgi().MusteriTipi != 0, this);
    if (pencere.exec() != QDialog::Accepted)
        return;
    const double yeni = pencere.Adet();
    DegisiklikGonder(
        [s, yeni](app::UzakCagri& c) {
            // The chosen quantity fills both number arguments. For a line with MIKTAR 10 and KALAN
            // 4, choosing 3 sends 3 and 3; the old values are not passed on.
            return c.Istemci().BakiyeDegistir(app::Devret(c.BilgiKopyasi()), s.stokno, s.sirano, s.stokhar,
                                              yeni, yeni, s.barkod);
        },
        QStringLiteral("Bakiye Değiştirildi !"), QStringLiteral("Bakiye değiştirilemedi."));
}

// Asks no question first, unlike the other two changes; accepting the price dialog is the
// confirmation. The rule is tested here too, since a hidden menu entry alone does not guard the
// method.
void Tbakiyesiparisler::FiyatiDegistir() {
    const int satir = OdakSatir();
    if (satir < 0 || !kurallar_.ilkFiyat)
        return;
    const Satir s = SatirOku(*bakiyesepet_, satir);
    const auto& v = *bakiyesepet_;
    const auto sayi = [&](const char* alan) {
        const int i = v.AlanNo(alan);
        return i < 0 ? 0.0 : v.SayiDegeri(satir, i);
    };
    // The dialog starts from the line's unit price, its first discount rate and its KDV; a missing
    // field starts as 0.
    Tfiyatdegistir pencere(sayi("BIRIMFIYAT"), sayi("INDIRIMORANI1"), sayi("KDV"), this);
    if (pencere.exec() != QDialog::Accepted)
        return;
    const double fiyat = pencere.Fiyat(), ind = pencere.Oran();
    DegisiklikGonder(
        [s, fiyat, ind](app::UzakCagri& c) {
            // Price and rate come from the dialog, while the quantity is passed on as it was read
            // from the line.
            return c.Istemci().BakiyeFiyatDegistir(app::Devret(c.BilgiKopyasi()), 0, s.sirano, s.stokhar,
                                                   s.miktar, s.miktar, s.barkod, fiyat, ind);
        },
        QStringLiteral("Fiyat Değiştirildi !"), QStringLiteral("Fiyat değiştirilemedi."));
}

// Fits the columns to the width of the whole screen, not of the grid; without a screen the
// window's own width is used.
void Tbakiyesiparisler::Sigdir() {
    SutunlariSigdir(*izgara_, screen() ? screen()->size().width() : width());
}

// Refits the columns when the grid changes size. Resizes during a load are skipped because the
// dataset is detached then; Yuklendi fits the columns once the load is over. The event itself is
// passed on to QDialog.
bool Tbakiyesiparisler::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == izgara_ && olay->type() == QEvent::Resize && izgara_->isEnabled())
        Sigdir();
    return QDialog::eventFilter(nesne, olay);
}

// The load is started before exec() and runs on a worker, so the window opens with the grid
// disabled and fills while the dialog is running. The window lives on the stack and is gone when
// this function returns.
void BakiyeleriGoster(const app::TOturum& oturum, QWidget* ust) {
    Tbakiyesiparisler pencere(oturum.Baglanti().Parametreler(), oturum.Bilgi(), BakiyeYeri::Menu, ust);
    pencere.Goster();
    pencere.BakiyeAlalim();
    pencere.exec();
}

// Same sequence for the customer described by `bilgi`, over a connection made from `ayarlar`;
// EkraniKapla takes the place of Goster for the size.
void CariBakiyeleriniGoster(QWidget* ust, const app::BaglantiParametreleri& ayarlar,
                            const TSonucBilgisi& bilgi) {
    Tbakiyesiparisler pencere(ayarlar, bilgi, BakiyeYeri::CariListesi, ust);
    app::EkraniKapla(&pencere);
    pencere.BakiyeAlalim();
    pencere.exec();
}

} // namespace rvz::sepet
