/*
 * Shows the basket, its totals and the dealer's overdue warning, and sends the user's changes to
 * the server. A load takes the grid off the shared dataset, fills the dataset in the background
 * and then binds it again in YuklemeBitti. Changes to selections, deletions and orders run through
 * UzakIslem and touch the dataset only when the answer arrives, either by patching it or by
 * loading again. bekleyen_ counts these operations, and ListeyeKaydet refuses to run while one is
 * pending. The wait lock is held by the answer function and released there before any message
 * appears.
 */
#include "sepet_sekmesi.h"

#include "bekleme_kilidi.h"
#include "excelkaydet.h"
#include "izgara.h"
#include "mesaj.h"
#include "onaysip.h"
#include "proxim.h"
#include "sayi_okuma.h"
#include "sayibicimi.h"
#include "sekme_yukleyici.h"
#include "sepet_islemleri.h"
#include "sepet_sutunlari.h"
#include "sepet_toplamlari.h"
#include "sepet_yukle.h"
#include "siparis_listeleri.h"
#include "sutunorani.h"
#include "uzak_islem.h"
#include "veriseti.h"
#include "verisetiislemleri.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace rvz::sepet {

namespace {

const QString kSepet = QStringLiteral("Sepet");

QLabel* DegerEtiketi(const char* ad, QWidget* ust) {
    auto* e = new QLabel(QStringLiteral("0,00"), ust);
    e->setObjectName(QLatin1String(ad));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setMinimumWidth(130);
    return e;
}

// Only mrEvet counts as consent; any other result is taken as a no.
bool Soru(const QString& metin) {
    return app::MesajVer(metin, app::mtSoru, app::kEvetHayirTuslari, app::mbHayir) == app::mrEvet;
}

void Bilgi(const QString& metin) {
    app::MesajVer(metin, app::mtBilgi, app::kTamamTusu, app::mbTamam);
}

} // namespace

TSepetSekmesi::TSepetSekmesi(SepetSekmesiBaglami baglam, QWidget* ust)
    : QWidget(ust), b_(std::move(baglam)), sepetgrid_(new TIzgara(this)) {
    sepetgrid_->setObjectName(QStringLiteral("sepetgrid"));
    // Columns for default rules, until KurallariUygula defines them again for the user's type.
    sepetgrid_->SutunlariTanimla(SepetSutunlari({}));
    sepetgrid_->RenkleriAyarla(QColor(255, 255, 255), QColor(240, 245, 252), QColor(255, 214, 102));
    sepetgrid_->VeriSetiBagla(&Sepet());
    sepetgrid_->Tablo()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sepetgrid_->Tablo(), &QWidget::customContextMenuRequested, this, &TSepetSekmesi::MenuGoster);
    connect(sepetgrid_, &TIzgara::CiftTiklandi, this, &TSepetSekmesi::CiftTiklama);
    // Lets eventFilter see the grid's resize events and fit the columns to the new width.
    sepetgrid_->installEventFilter(this);

    app::SekmeYuklemesi yukleme;
    yukleme.uyar = 1;
    // Runs before a load and is undone step by step in YuklemeBitti. A control disabled here has
    // to be enabled there too, or it stays dead after the first load.
    yukleme.ayir = [this] {
        // The warning stays while the dealer is overdue: the answer of each load's question
        // replaces it.
        CariBakiyeUyariBak();
        sepetgrid_->setEnabled(false);
        hepsiniSec_->setEnabled(false);
        secimleriKaldir_->setEnabled(false);
        listeyeKaydet_->setEnabled(false);
        // The load rewrites the dataset in the background, so the grid must neither react to its
        // changes nor read from it until it is bound again.
        Sepet().DisableControls();
        sepetgrid_->VeriSetiAyir();
        sepetgrid_->setUpdatesEnabled(false);
    };
    // The background function captures only the dataset pointer, not the tab, so it has no way to
    // reach a widget.
    TVeriSeti* sepet = &Sepet();
    yukleme.yukle = [sepet](app::UzakCagri& c) {
        SepetVerisiniDoldur(c, *sepet);
        return false;
    };
    yukleme.bagla = [this] { YuklemeBitti(); };
    yukleme.baslik = kSepet;
    // A dataset that is not open counts as 0 rows.
    yukleme.satirSayisi = [sepet] { return sepet->Acik() ? sepet->RecordCount() : 0; };
    yukleme.basligiYaz = b_.basligiYaz;
    // The loader's functions use buttons and labels that AltBolumYap creates further down, so no
    // load may start before the constructor has finished.
    yukleyici_ = new app::SekmeYukleyici(*b_.oturum, b_.gosterge, std::move(yukleme), this);
    connect(yukleyici_, &app::SekmeYukleyici::Yuklendi, this, &TSepetSekmesi::Yuklendi);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(4);
    duzen->addWidget(sepetgrid_, 1);
    duzen->addWidget(AltBolumYap());
}

QWidget* TSepetSekmesi::AltBolumYap() {
    auto* alt = new QWidget(this);
    auto* d = new QVBoxLayout(alt);
    d->setContentsMargins(6, 0, 6, 6);

    auto* secimCubugu = new QHBoxLayout;
    hepsiniSec_ = new QPushButton(QStringLiteral("Hepsini Seç"), alt);
    hepsiniSec_->setObjectName(QStringLiteral("hepsinisec"));
    secimleriKaldir_ = new QPushButton(QStringLiteral("Seçimleri Kaldır"), alt);
    secimleriKaldir_->setObjectName(QStringLiteral("secimlerikaldir"));
    listeyeKaydet_ = new QPushButton(QStringLiteral("Listeye Kaydet"), alt);
    listeyeKaydet_->setObjectName(QStringLiteral("listeyekaydet"));
    listeyeKaydet_->setToolTip(
        QStringLiteral("Seçili satırları bir sipariş listesi olarak saklar (Sipariş Listelerim)."));
    lbluyarbakiye_ = new QLabel(alt);
    lbluyarbakiye_->setObjectName(QStringLiteral("lbluyarbakiye"));
    QFont uyari(QStringLiteral("Tahoma"));
    uyari.setPixelSize(16);
    uyari.setBold(true);
    lbluyarbakiye_->setFont(uyari);
    lbluyarbakiye_->setStyleSheet(QStringLiteral("color: red;"));
    lbluyarbakiye_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lbluyarbakiye_->setWordWrap(true);
    secimCubugu->addWidget(hepsiniSec_);
    secimCubugu->addWidget(secimleriKaldir_);
    secimCubugu->addWidget(listeyeKaydet_);
    secimCubugu->addWidget(lbluyarbakiye_, 1);
    d->addLayout(secimCubugu);

    auto* mesaj = new QGroupBox(QStringLiteral("Mesaj"), alt);
    mesaj->setObjectName(QStringLiteral("mesajgrubu"));
    auto* m = new QHBoxLayout(mesaj);
    auto* toplamlar = new QGridLayout;
    toplamlar->setVerticalSpacing(2);
    aratoplaml_ = DegerEtiketi("aratoplaml", mesaj);
    indiriml_ = DegerEtiketi("indiriml", mesaj);
    nettutarl_ = DegerEtiketi("nettutarl", mesaj);
    vergil_ = DegerEtiketi("vergil", mesaj);
    geneltoplaml_ = DegerEtiketi("geneltoplaml", mesaj);
    // The captions and value labels are paired in display order, and the pair's position gives the
    // grid row.
    const std::pair<const char*, QLabel*> satirlar[] = {{"Toplam:", aratoplaml_},
                                                        {"İndirim Toplam:", indiriml_},
                                                        {"Ara Toplam:", nettutarl_},
                                                        {"Vergi:", vergil_},
                                                        {"Genel Toplam:", geneltoplaml_}};
    int satir = 0;
    for (const auto& [baslik, deger] : satirlar) {
        auto* e = new QLabel(QString::fromUtf8(baslik), mesaj);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (deger == geneltoplaml_) {
            QFont f = e->font();
            f.setBold(true);
            e->setFont(f);
            deger->setFont(f);
        }
        toplamlar->addWidget(e, satir, 0);
        // satir is increased only here, after the caption was placed, so both labels land in the
        // same row.
        toplamlar->addWidget(deger, satir++, 1);
    }
    m->addLayout(toplamlar);
    m->addStretch(1);
    auto* gonder = new QPushButton(QStringLiteral("Gönder"), mesaj);
    gonder->setObjectName(QStringLiteral("gonder"));
    gonder->setMinimumSize(120, 48);
    auto* excel = new QPushButton(QStringLiteral("Excel Kaydet"), mesaj);
    excel->setObjectName(QStringLiteral("excelkaydet"));
    excel->setMinimumSize(120, 48);
    m->addWidget(gonder, 0, Qt::AlignBottom);
    m->addWidget(excel, 0, Qt::AlignBottom);
    d->addWidget(mesaj);

    connect(hepsiniSec_, &QPushButton::clicked, this, [this] { SecimleriAyarla(1); });
    connect(secimleriKaldir_, &QPushButton::clicked, this, [this] { SecimleriAyarla(0); });
    connect(listeyeKaydet_, &QPushButton::clicked, this, &TSepetSekmesi::ListeyeKaydet);
    connect(gonder, &QPushButton::clicked, this, &TSepetSekmesi::Gonder);
    connect(excel, &QPushButton::clicked, this, [this] {
        // An exception must not leave a slot and pass through Qt's event loop, so a failed export
        // ends in a message here.
        try {
            ExcelKaydet(this, sepetgrid_->AktarimTablosu());
        } catch (const std::exception& e) {
            app::MesajVer(QString::fromStdString(e.what()), app::mtHata, app::kTamamTusu, app::mbTamam);
        }
    });
    return alt;
}

void TSepetSekmesi::KurallariUygula(const app::KullaniciTipiKurallari& kurallar) {
    sepetgrid_->SutunlariTanimla(SepetSutunlari(kurallar));
}

bool TSepetSekmesi::Yukleniyor() const {
    return yukleyici_->Yukleniyor();
}

// Runs `devam` at once when the basket is open and no load is running. Otherwise it is queued: a
// running load will pick it up, and if there is none, one is started. Callers must therefore cope
// with both an immediate and a later call.
void TSepetSekmesi::SepetHazirOlunca(std::function<void()> devam) {
    if (!Yukleniyor() && Sepet().Acik()) {
        devam();
        return;
    }
    hazirOlunca_.push_back(std::move(devam));
    if (!Yukleniyor())
        SepetiGetir();
}

void TSepetSekmesi::Yuklendi() {
    if (Yukleniyor())
        return; // one more load follows
    // exchange empties the queue before the first function runs. One that calls SepetHazirOlunca
    // again appends to the new, empty queue and not to the list being walked here.
    for (auto& devam : std::exchange(hazirOlunca_, {}))
        devam();
}

void TSepetSekmesi::Goster() {
    yukleyici_->Yukle();
}

// Completes a load on the user-interface side. Painting is switched on only after the dataset is
// bound again, so the grid is not drawn halfway; the columns are fitted last, when the new rows
// are there to measure.
void TSepetSekmesi::YuklemeBitti() {
    SepetToplamlariYaz();
    Sepet().EnableControls();
    sepetgrid_->setEnabled(true);
    sepetgrid_->VeriSetiBagla(&Sepet());
    sepetgrid_->setUpdatesEnabled(true);
    hepsiniSec_->setEnabled(true);
    secimleriKaldir_->setEnabled(true);
    listeyeKaydet_->setEnabled(true);
    Sigdir();
}

void TSepetSekmesi::Sigdir() {
    // "Yerine" only while a line's item has been replaced since it was added.
    sepetgrid_->DoluysaGoster("YERINE");
    // Without a screen the tab's own width serves as the measure.
    SutunlariSigdir(*sepetgrid_, screen() ? screen()->size().width() : width());
}

void TSepetSekmesi::SepetiGetir() {
    yukleyici_->Yukle();
}

// Asks the server for the overdue text and puts it beside the selection buttons. Gonder passes
// this label's text on to the confirmation dialog.
void TSepetSekmesi::CariBakiyeUyariBak() {
    const int soru = ++uyariSorusu_;
    app::UzakIslem(
        this, *b_.oturum, 0,
        [](app::UzakCagri& c) { return c.Istemci().CariVadeGunGecmismiBul(c.Bilgi().CARINO); },
        [this, soru](app::UzakSonuc<std::string>& s) {
            // With no connection the earlier warning stays as it was; on any other error it is
            // cleared below.
            if (s.BaglantiYok())
                return;
            // Without an answer there is nothing to warn of.
            s.HatayiAl();
            // Two quick loads ask two questions. If the second has raised uyariSorusu_ to 2, the
            // answer to question 1 is dropped, so an old text cannot replace a newer one.
            if (soru != uyariSorusu_)
                return;
            lbluyarbakiye_->setText(s.Basarili() ? QString::fromStdString(s.Deger()) : QString());
        });
}

void TSepetSekmesi::SepetToplamlariYaz() {
    // Works from the local dataset, without a server call, so it has to run again after each
    // change to the rows.
    const auto t = SepetToplamlariHesapla(Sepet());
    const std::pair<QLabel*, double> degerler[] = {{aratoplaml_, t.tutar},
                                                   {indiriml_, t.indirim},
                                                   {nettutarl_, t.net},
                                                   {vergil_, t.vergi},
                                                   {geneltoplaml_, t.genel}};
    for (const auto& [etiket, deger] : degerler)
        etiket->setText(BicimliSayi(deger, kSayiBicimi));
}

// Sets the same selection value on all lines. Rows are read by index, which leaves the current
// record alone, and lines that already have the value are sent as well. An empty basket gives an
// empty list, which SecimleriGonder ignores.
void TSepetSekmesi::SecimleriAyarla(int secim) {
    // The buttons are disabled while the tab's load rewrites the dataset.
    if (Yukleniyor() || !Sepet().Acik())
        return;
    std::vector<SecimDegisikligi> degisiklikler;
    auto& sepet = Sepet();
    const int sirano = sepet.AlanNo("SIRANO");
    if (sirano < 0)
        return;
    for (int satir = 0; satir < sepet.RecordCount(); ++satir)
        degisiklikler.push_back({app::Tamsayiya(sepet.Deger(satir, sirano)), secim});
    SecimleriGonder(std::move(degisiklikler));
}

// Sends the changes first and ticks the lines in the dataset only once the server has accepted
// them, so the grid does not show a selection that was refused.
void TSepetSekmesi::SecimleriGonder(std::vector<SecimDegisikligi> degisiklikler) {
    if (degisiklikler.empty())
        return;
    auto kilit = app::BeklemeKilidi::Kur(this, b_.gosterge);
    ++bekleyen_;
    // The list is captured by value in both functions: one sends it, and the other needs it again
    // afterwards to patch the dataset.
    app::UzakIslem(
        this, *b_.oturum, 1, [degisiklikler](app::UzakCagri& c) { sepet::SecimleriGonder(c, degisiklikler); },
        [this, degisiklikler, kilit](app::UzakSonuc<void>& s) mutable {
            --bekleyen_;
            // Released before anything below can open a message or start a load with the lock
            // still in place.
            kilit.reset();
            if (s.BaglantiYok())
                return; // nothing reached the server: the ticks still say what it holds
            if (!s.Basarili()) {
                // Some lines may have changed before the error: the server's basket is the truth.
                s.Raporla();
                SepetiGetir();
                return;
            }
            auto& sepet = Sepet();
            for (const auto& d : degisiklikler)
                if (sepet.Locate("SIRANO", d.sirano)) {
                    sepet.Edit();
                    sepet.AlanYaz("SEC", d.secim);
                    sepet.Post();
                }
            SepetToplamlariYaz();
            // Puts the cursor back into this box with its text selected, so the next entry
            // overwrites it. The box is optional and is left alone while disabled.
            if (b_.araedit && b_.araedit->isEnabled()) {
                b_.araedit->selectAll();
                b_.araedit->setFocus();
            }
        });
}

// Moves the dataset's current record to the row focused in the grid and returns false when there
// is none. Callers need this first because FieldByName reads the current record, which need not be
// the focused row.
bool TSepetSekmesi::OdakSatiraGit() {
    const int satir = sepetgrid_->OdakSatir();
    if (satir < 0 || !DoluMu(Sepet()))
        return false;
    const QVariant sirano = Sepet().Deger(satir, Sepet().AlanNo("SIRANO"));
    return Sepet().Locate("SIRANO", sirano);
}

// A double click on the SEC column flips that line's selection; on another column it asks for the
// line to be edited.
void TSepetSekmesi::CiftTiklama(int) {
    if (!sepetgrid_->isEnabled() || !OdakSatiraGit())
        return;
    const int sutun = sepetgrid_->Tablo()->currentIndex().column();
    if (sutun != sepetgrid_->SutunNo("SEC")) {
        emit SatirDegistirIstendi(app::Tamsayiya(Sepet().FieldByName("SIRANO")));
        return;
    }
    // 0 becomes 1, and any other value becomes 0.
    const int yeni = app::Tamsayiya(Sepet().FieldByName("SEC")) == 0 ? 1 : 0;
    SecimleriGonder({{app::Tamsayiya(Sepet().FieldByName("SIRANO")), yeni}});
}

void TSepetSekmesi::SatirDegistir() {
    if (sepetgrid_->isEnabled() && OdakSatiraGit())
        emit SatirDegistirIstendi(app::Tamsayiya(Sepet().FieldByName("SIRANO")));
}

void TSepetSekmesi::SatirSil() {
    if (!sepetgrid_->isEnabled() || !OdakSatiraGit())
        return;
    if (!Soru(QStringLiteral("Satırı silmek istiyor musunuz ")))
        return;
    // The key and the note are copied out now, so the background function does not have to read
    // the dataset.
    const int sirano = app::Tamsayiya(Sepet().FieldByName("SIRANO"));
    // A line with BARKOD "123" and STOKADI "Filtre" gives the note "123-Filtre".
    const std::string not_ =
        (Sepet().AlanMetni("BARKOD") + QLatin1Char('-') + Sepet().AlanMetni("STOKADI")).toStdString();
    SilmeGonder(
        [sirano, not_](app::UzakCagri& c) {
            c.Istemci().SepetSatirSil(app::Devret(c.BilgiKopyasi()), sirano, not_);
        },
        QStringLiteral("Satır silindi !"));
}

void TSepetSekmesi::HepsiniSil() {
    // Needs no focused row, only a filled basket that is not being loaded.
    if (!DoluMu(Sepet()) || Yukleniyor())
        return;
    if (!Soru(QStringLiteral("Tüm Sepeti Silmek İstiyor musunuz ")))
        return;
    SilmeGonder([](app::UzakCagri& c) { c.Istemci().SepetHepsiniSil(app::Devret(c.BilgiKopyasi())); },
                QStringLiteral("Sepet Silindi !"));
}

// Common path of both deletions; `sil` is the remote call and `bilgi` the message for success.
void TSepetSekmesi::SilmeGonder(std::function<void(app::UzakCagri&)> sil, const QString& bilgi) {
    auto kilit = app::BeklemeKilidi::Kur(this, b_.gosterge);
    ++bekleyen_;
    app::UzakIslem(this, *b_.oturum, 1, std::move(sil),
                   [this, kilit, bilgi](app::UzakSonuc<void>& s) mutable {
                       --bekleyen_;
                       kilit.reset();
                       if (s.BaglantiYok())
                           return;
                       // The basket is loaded again even after an error, because the server's
                       // state is then uncertain; only a missing connection skips it. The load
                       // starts before the message, so it does not wait for the user to close it.
                       SepetiGetir();
                       if (s.Basarili())
                           Bilgi(bilgi);
                   });
}

// Sends the order for the selected lines in three steps: check that something is selected, let
// TONAYSIP collect the choices, then save remotely. Cancelling the dialog leaves everything
// unchanged.
void TSepetSekmesi::Gonder() {
    if (Yukleniyor() || !SeciliSatirVarMi(Sepet())) {
        app::MesajVer(QStringLiteral("Gönderilecek Parça Yok "), app::mtUyari, app::kTamamTusu, app::mbTamam);
        return;
    }
    TONAYSIP onay(this, *b_.oturum, lbluyarbakiye_->text(), geneltoplaml_->text());
    if (onay.exec() != QDialog::Accepted)
        return;
    // Copied out because the dialog is a local object and is gone by the time the remote call
    // runs.
    const int firma = onay.KN, kargo = onay.kt, teslim = onay.td;
    const QString aciklama = onay.Aciklama();
    auto kilit = app::BeklemeKilidi::Kur(this, b_.gosterge);
    ++bekleyen_;
    app::UzakIslem(
        this, *b_.oturum, 1,
        [=](app::UzakCagri& c) { return SiparisiKaydet(c, firma, kargo, aciklama, teslim); },
        [this, kilit](app::UzakSonuc<bool>& s) mutable {
            --bekleyen_;
            kilit.reset();
            // There are three outcomes. A true answer reports success and loads the basket again;
            // an error with a text shows that text; what is left, such as a plain false from the
            // server, gets the general message. In the last two the basket is not loaded again.
            if (s.Basarili() && s.Deger()) {
                Bilgi(QStringLiteral("Siparişiniz Gönderildi !"));
                SepetiGetir();
            } else if (!s.HataMetni().isEmpty()) {
                s.Raporla(); // the server's reason
            } else {
                app::MesajVer(QStringLiteral("Sipariş Göndermede Hata"), app::mtHata, app::kTamamTusu,
                              app::mbTamam);
            }
        });
}

void TSepetSekmesi::ListeyeKaydet() {
    if (Yukleniyor() || !SeciliSatirVarMi(Sepet())) {
        app::MesajVer(QStringLiteral("Listeye kaydetmek için sepette satır seçiniz."), app::mtUyari,
                      app::kTamamTusu, app::mbTamam);
        return;
    }
    // The server saves the lines selected on its side: a selection change still on its way waits.
    if (bekleyen_ > 0) {
        app::MesajVer(QStringLiteral("Sepetteki değişiklikler kaydediliyor; birazdan yeniden deneyiniz."),
                      app::mtBilgi, app::kTamamTusu, app::mbTamam);
        return;
    }
    // No value means that no name was given, and nothing is sent.
    const auto ad = ListeAdiSor(this, QStringLiteral("Listeye Kaydet"), QString());
    if (!ad)
        return;
    ++bekleyen_;
    app::UzakIslem(
        this, *b_.oturum, 1,
        [adi = ad->toStdString()](app::UzakCagri& c) {
            return c.Istemci().SiparisListesiKaydet(app::Devret(c.BilgiKopyasi()), adi);
        },
        [this, ad = *ad](app::UzakSonuc<std::int32_t>& s) {
            --bekleyen_;
            if (s.Basarili())
                Bilgi(QStringLiteral("Seçili satırlar \"%1\" listesine kaydedildi. Sipariş Listelerim'den "
                                     "açabilirsiniz.")
                          .arg(ad));
        });
}

bool TSepetSekmesi::eventFilter(QObject* nesne, QEvent* olay) {
    // While a load has the grid disabled, resizing is ignored; YuklemeBitti fits the columns at
    // the end anyway. The event is still passed on, so the grid handles its own resize.
    if (nesne == sepetgrid_ && olay->type() == QEvent::Resize && sepetgrid_->isEnabled())
        Sigdir();
    return QWidget::eventFilter(nesne, olay);
}

void TSepetSekmesi::MenuGoster(const QPoint& konum) {
    QMenu menu(this);
    auto* degistir = menu.addAction(QStringLiteral("Satır Değiştir"));
    menu.addSeparator();
    auto* sil = menu.addAction(QStringLiteral("Satır Sil"));
    menu.addSeparator();
    auto* hepsi = menu.addAction(QStringLiteral("Hepsini Sil"));
    // `konum` is relative to the table's viewport, hence the mapping from there. Closing the menu
    // without a choice returns null, which matches none of the actions.
    auto* secilen = menu.exec(sepetgrid_->Tablo()->viewport()->mapToGlobal(konum));
    if (secilen == degistir)
        SatirDegistir();
    else if (secilen == sil)
        SatirSil();
    else if (secilen == hepsi)
        HepsiniSil();
}

} // namespace rvz::sepet
