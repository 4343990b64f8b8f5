/*
 * Turns a pasted, typed or saved list of part numbers and quantities into basket lines. Text from
 * the box, the clipboard or a file goes through ListeyiBul, and a saved list through
 * KayitliListeyiAc; both end in Coz, which asks the server and stores the answer in satirlar_. The
 * grid is drawn from that vector, row i showing element i, and its combo boxes and spin boxes
 * write the chosen candidate and the quantity back into it. ToplamlariYaz then recounts the lines,
 * and SepeteEkle sends those that are ready. Mesgul locks the grid and the main buttons while a
 * call is out.
 */
#include "hizli_siparis.h"

#include "mesaj.h"
#include "proxim.h"
#include "satir_toplamlari.h"
#include "satir_tutari.h"
#include "sayibicimi.h"
#include "simgeler.h"
#include "uzak_islem.h"
#include "xlsx_okuma.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace rvz::sepet {

namespace {

// The order must match the header labels set in the constructor; cSayi stays last because it
// serves as the column count.
enum Sutun {
    cSatir,
    cYazilan,
    cSonuc,
    cKod,
    cAdi,
    cMarka,
    cDurum,
    cFiyat,
    cNetFiyat,
    cMiktar,
    cTutar,
    cSayi
};

const QColor kKirmizi(176, 0, 32), kSari(255, 244, 206), kMavi(0, 84, 166);

QString Para(double d) {
    return BicimliSayi(d, kSayiBicimi);
}

// A quantity as a list line carries it: a decimal comma, no needless zeros.
QString MiktarMetni(double m) {
    // Twelve significant digits keep ordinary quantities out of exponent form: 2.50 becomes "2,5"
    // and 100000 stays "100000".
    return QString::number(m, 'g', 12).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString Metin(const Tablo& t, const std::vector<Hucre>& r, std::string_view ad) {
    return QString::fromStdString(t.Metni(r, ad));
}

// A line ready for the basket: an item chosen and found.
bool Hazir(const HizliSatiri& s) {
    return s.durum != HizliSatiri::bulunamadi && s.Secilen();
}

// Computed here from the list price, the four discounts and the VAT rate, so a changed quantity
// needs no server call; the candidate's netFiyat is only displayed. A line with no chosen
// candidate gives zero amounts.
app::SatirTutari Tutari(const HizliSatiri& s) {
    const auto* a = s.Secilen();
    return a ? app::SatirTutariHesapla(s.miktar, a->fiyat, a->ind, a->kdv) : app::SatirTutari{};
}

// The text of a file of lines: UTF-8, or else the Windows code page Turkish spreadsheets save in.
QString DosyaMetni(const QByteArray& b) {
    // hasError() tells something only after the bytes have been decoded, so the UTF-8 attempt runs
    // first and is dropped if it met an invalid sequence. The named code page may be unavailable
    // in a given Qt build, hence the isValid() test and Latin-1 as the last resort.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString s = utf8(b);
    if (!utf8.hasError())
        return s;
    QStringDecoder turkce("windows-1254");
    if (turkce.isValid())
        return turkce(b);
    return QString::fromLatin1(b);
}

// A sheet's rows as lines of the list: its cells apart by tabs, as a spreadsheet copies them.
QString SatirlarMetni(const std::vector<std::vector<std::string>>& satirlar) {
    QStringList metin;
    for (const auto& r : satirlar) {
        QStringList hucreler;
        for (const auto& h : r)
            hucreler << QString::fromStdString(h).trimmed();
        // Only trailing empty cells go; inner ones stay so that later cells keep their column. The
        // cells "A", "", "5", "" become A, two tabs, 5. A wholly empty row still yields an empty
        // line, which keeps the line numbering in step with the sheet.
        while (!hucreler.isEmpty() && hucreler.back().isEmpty())
            hucreler.removeLast();
        metin << hucreler.join(QLatin1Char('\t'));
    }
    return metin.join(QLatin1Char('\n'));
}

} // namespace

// The answer has one row per candidate, so rows sharing a SATIR number are folded into one line,
// in order of first appearance. Rows numbered 1, 2, 2, 3 give three lines, the second with two
// candidates if it was found. The line's own fields are taken from its first row.
std::vector<HizliSatiri> HizliSatirlari(const Tablo& t) {
    std::vector<HizliSatiri> satirlar;
    std::map<int, std::size_t> yer;
    for (const auto& r : t.satirlar) {
        const int sira = static_cast<int>(t.Sayisi(r, "SATIR"));
        // The map keeps an index rather than a pointer, because emplace_back may move the vector's
        // elements. try_emplace stores the index the new line is about to get, so the line must be
        // appended right after it.
        auto [it, yeni] = yer.try_emplace(sira, satirlar.size());
        if (yeni) {
            auto& s = satirlar.emplace_back();
            s.sira = sira;
            s.yazilan = Metin(t, r, "YAZILAN");
            s.neden = Metin(t, r, "NEDEN");
            s.miktar = t.Sayisi(r, "MIKTAR");
            // The number is cast straight to the enum, so the enum's values must keep the server's
            // numbering.
            s.durum = static_cast<HizliSatiri::Durum>(static_cast<int>(t.Sayisi(r, "SATIRDURUMU")));
        }
        auto& s = satirlar[it->second];
        // A line that was not found stays in the list, to be shown with its reason, but gets no
        // candidate.
        if (s.durum == HizliSatiri::bulunamadi)
            continue;
        HizliAday a;
        a.stokno = static_cast<std::int64_t>(t.Sayisi(r, "STOK_STOKNO"));
        a.kod = Metin(t, r, "KOD");
        a.adi = Metin(t, r, "ADI");
        a.marka = Metin(t, r, "MARKA");
        a.yerine = Metin(t, r, "YERINE");
        a.durum = static_cast<int>(t.Sayisi(r, "DURUM"));
        a.fiyat = t.Sayisi(r, "FIYAT");
        a.netFiyat = t.Sayisi(r, "NETFIYAT");
        a.kdv = t.Sayisi(r, "KDV");
        a.ind = {t.Sayisi(r, "IND1"), t.Sayisi(r, "IND2"), t.Sayisi(r, "IND3"), t.Sayisi(r, "IND4")};
        s.adaylar.push_back(std::move(a));
    }
    // A found or superseded line starts with its first candidate; an ambiguous one waits.
    for (auto& s : satirlar)
        if (s.durum == HizliSatiri::bulundu || s.durum == HizliSatiri::yerineGecti)
            s.secilen = 0;
    return satirlar;
}

THizliSiparis::THizliSiparis(const app::TOturum& oturum, QWidget* ust)
    : QDialog(ust), oturum_(oturum), liste_(new QPlainTextEdit(this)), izgara_(new QTableWidget(this)),
      ozet_(new QLabel(this)), toplamlar_(new QLabel(this)),
      bul_(new QPushButton(QStringLiteral("Listeyi Bul"), this)),
      sepeteEkle_(new QPushButton(QStringLiteral("Sepete Ekle"), this)) {
    setObjectName(QStringLiteral("hizlisiparis"));
    const auto& b = oturum_.Bilgi();
    setWindowTitle(b.CariAdi.empty()
                       ? QStringLiteral("Hızlı Sipariş")
                       : QStringLiteral("Hızlı Sipariş — %1").arg(QString::fromStdString(b.CariAdi)));
    // As large as the main window allows: every column and the totals in view.
    const auto alan = ust ? ust->size() : QSize(1280, 800);
    // A parent of 1280 by 800, also the assumed size when there is none, gives the full 1200 by
    // 720; one 1024 wide gives 984.
    resize(std::min(1200, alan.width() - 40), std::min(720, alan.height() - 60));

    auto* aciklama = new QLabel(
        QStringLiteral(
            "Her satıra bir parça: parça numarası (stok kodu, OEM no, barkod ya da üretici kodu) ve "
            "miktar; aralarında sekme, noktalı virgül, virgül ya da boşluk olabilir. Miktar "
            "yazılmazsa 1 sayılır. Bir Excel sayfasından kopyalayıp yapıştırabilirsiniz."),
        this);
    aciklama->setWordWrap(true);
    liste_->setObjectName(QStringLiteral("liste"));
    liste_->setAccessibleName(QStringLiteral("Liste"));
    liste_->setPlaceholderText(QStringLiteral("Örnek:\nPRV-100001\t2\n04465-0K090;4\n8691000007919 1"));
    liste_->setFixedHeight(110);
    // The Tab key leaves the box instead of typing a tab; tabs inside pasted text are still kept.
    liste_->setTabChangesFocus(true);
    // A pasted line's number and quantity apart as in the spreadsheet, not run together.
    liste_->setTabStopDistance(liste_->fontMetrics().horizontalAdvance(QStringLiteral("PRV-100000-00000")));
    auto* yapistir = new QPushButton(QStringLiteral("Panodan Yapıştır"), this);
    yapistir->setObjectName(QStringLiteral("yapistir"));
    auto* dosya = new QPushButton(QStringLiteral("Dosya Aç..."), this);
    dosya->setObjectName(QStringLiteral("dosyaac"));
    bul_->setObjectName(QStringLiteral("listeyibul"));
    connect(yapistir, &QPushButton::clicked, this, &THizliSiparis::Yapistir);
    connect(dosya, &QPushButton::clicked, this, &THizliSiparis::DosyaAc);
    connect(bul_, &QPushButton::clicked, this, [this] { ListeyiBul(liste_->toPlainText()); });
    auto* tuslar = new QVBoxLayout;
    tuslar->addWidget(yapistir);
    tuslar->addWidget(dosya);
    tuslar->addWidget(bul_);
    tuslar->addStretch();
    auto* ust_ = new QHBoxLayout;
    ust_->addWidget(liste_, 1);
    ust_->addLayout(tuslar);

    izgara_->setObjectName(QStringLiteral("hizliizgara"));
    izgara_->setColumnCount(cSayi);
    izgara_->setHorizontalHeaderLabels(
        {QStringLiteral("Satır"), QStringLiteral("Yazılan"), QStringLiteral("Sonuç"),
         QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı"), QStringLiteral("Marka"),
         QStringLiteral("Durum"), QStringLiteral("Fiyat"), QStringLiteral("Net Fiyat"),
         QStringLiteral("Miktar"), QStringLiteral("Tutar")});
    izgara_->verticalHeader()->hide();
    izgara_->setSelectionBehavior(QAbstractItemView::SelectRows);
    izgara_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    izgara_->setAlternatingRowColors(true);
    // The amounts and the quantity as wide as they need; the texts in fixed widths (their whole
    // text in the tooltip), the item's name taking what is left.
    auto* baslik = izgara_->horizontalHeader();
    baslik->setSectionResizeMode(QHeaderView::ResizeToContents);
    baslik->setSectionResizeMode(cAdi, QHeaderView::Stretch);
    // Relies on the resize above having been done: a window of 1100 or more gets the wide columns,
    // while one of 984 gets the narrow ones.
    const bool genis = width() >= 1100;
    for (auto [sutun, genislik] : {std::pair{cYazilan, genis ? 130 : 100},
                                   {cSonuc, genis ? 140 : 100},
                                   {cKod, genis ? 165 : 118},
                                   {cMarka, genis ? 95 : 88},
                                   {cMiktar, genis ? 100 : 84}}) {
        baslik->setSectionResizeMode(sutun, QHeaderView::Interactive);
        izgara_->setColumnWidth(sutun, genislik);
    }
    izgara_->setWordWrap(false);
    izgara_->setTextElideMode(Qt::ElideRight);

    ozet_->setObjectName(QStringLiteral("hizliozet"));
    toplamlar_->setObjectName(QStringLiteral("hizlitoplamlar"));
    toplamlar_->setWordWrap(true);
    toplamlar_->setTextFormat(Qt::RichText);
    sepeteEkle_->setObjectName(QStringLiteral("sepeteekle"));
    sepeteEkle_->setEnabled(false);
    sepeteEkle_->setDefault(true);
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("kapat"));
    connect(sepeteEkle_, &QPushButton::clicked, this, &THizliSiparis::SepeteEkle);
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    auto* alt = new QHBoxLayout;
    alt->addWidget(ozet_, 1);
    alt->addWidget(sepeteEkle_);
    alt->addWidget(kapat);

    auto* d = new QVBoxLayout(this);
    d->addWidget(aciklama);
    d->addLayout(ust_);
    d->addWidget(izgara_, 1);
    d->addWidget(toplamlar_);
    d->addLayout(alt);
    // With no lines yet this writes zero totals and leaves the summary blank. It reads bul_ and
    // writes to both labels and the basket button, so those must exist before it is called.
    ToplamlariYaz();
    liste_->setFocus(); // Ctrl+V at once
}

void THizliSiparis::Yapistir() {
    const auto metin = QApplication::clipboard()->text();
    if (metin.trimmed().isEmpty()) {
        app::MesajVer(QStringLiteral("Panoda yapıştırılacak bir liste yok."), app::mtBilgi, app::kTamamTusu,
                      app::mbTamam);
        return;
    }
    liste_->setPlainText(metin);
    ListeyiBul(metin);
}

void THizliSiparis::DosyaAc() {
    const auto yol =
        QFileDialog::getOpenFileName(this, QStringLiteral("Liste Dosyası Aç"), QString(),
                                     QStringLiteral("Liste dosyaları (*.xlsx *.csv *.txt);;Excel (*.xlsx);;"
                                                    "CSV ya da metin (*.csv *.txt)"));
    // An empty path means the file dialog was cancelled.
    if (!yol.isEmpty())
        DosyayiOku(yol);
}

void THizliSiparis::DosyayiOku(const QString& yol) {
    QFile f(yol);
    // The size is checked before anything is read, so a huge file is never loaded into memory. A
    // file of exactly 4 MB is still accepted.
    if (!f.open(QIODevice::ReadOnly) || f.size() > 4 * 1024 * 1024) {
        app::MesajVer(QStringLiteral("Dosya okunamadı (en çok 4 MB bir Excel (.xlsx), CSV ya da metin "
                                     "dosyası olmalı)."),
                      app::mtHata, app::kTamamTusu, app::mbTamam);
        return;
    }
    QString metin;
    if (yol.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) {
        // The workbook reader takes the path rather than this open file, so the handle is released
        // first.
        f.close();
        // A reading error ends in a message, and the box and the lines found earlier stay as they
        // were.
        try {
            metin = SatirlarMetni(XlsxSatirlari(yol.toStdString()));
        } catch (const std::exception& e) {
            app::MesajVer(QStringLiteral("Excel dosyası okunamadı: %1").arg(QString::fromStdString(e.what())),
                          app::mtHata, app::kTamamTusu, app::mbTamam);
            return;
        }
    } else {
        metin = DosyaMetni(f.readAll());
    }
    liste_->setPlainText(metin);
    ListeyiBul(metin);
}

void THizliSiparis::Mesgul(bool mesgul) {
    // bul_ doubles as the busy flag: ToplamlariYaz enables the basket button only while bul_ is
    // enabled. It must therefore be switched before that call, which on release decides whether
    // any line is ready.
    bul_->setEnabled(!mesgul);
    izgara_->setEnabled(!mesgul);
    if (mesgul)
        sepeteEkle_->setEnabled(false);
    else
        ToplamlariYaz();
}

void THizliSiparis::ListeyiBul(const QString& metin) {
    if (metin.trimmed().isEmpty()) {
        app::MesajVer(QStringLiteral("Liste boş: parça numaralarını yazınız ya da yapıştırınız."),
                      app::mtUyari, app::kTamamTusu, app::mbTamam);
        return;
    }
    // The lambda owns its copy of the text, so editing the box while the call is out does not
    // affect the request.
    Coz([liste = metin.toStdString()](app::UzakCagri& c) {
        return c.Istemci().HizliSiparisCoz(app::Devret(c.BilgiKopyasi()), liste);
    });
}

void THizliSiparis::KayitliListeyiAc(int listeno, const QString& ad) {
    setWindowTitle(QStringLiteral("Hızlı Sipariş — %1").arg(ad));
    // Set before the call because the answer's handler uses the name to tell a saved list from one
    // the user entered.
    listeAdi_ = ad;
    Coz([listeno](app::UzakCagri& c) {
        return c.Istemci().SiparisListesiCoz(app::Devret(c.BilgiKopyasi()), listeno);
    });
}

// Common path of both searches; `is` is the remote call that differs between them. On success the
// previous lines are replaced as a whole, with any choices and quantities made in them. On failure
// they are kept and drawn again.
void THizliSiparis::Coz(std::function<OleVariant(app::UzakCagri&)> is) {
    Mesgul(true);
    ozet_->setText(QStringLiteral("Liste aranıyor..."));
    app::UzakIslem(this, oturum_, 1, std::move(is), [this](app::UzakSonuc<OleVariant>& s) {
        if (s.Basarili()) {
            satirlar_ = HizliSatirlari(*s.Deger());
            // A saved list opened: its lines in the box, to change and find again.
            if (!listeAdi_.isEmpty() && liste_->toPlainText().isEmpty()) {
                // Done only when the box is empty, so text already in it is not overwritten. The
                // lines are written in the form the box accepts, number, tab, quantity, and need
                // no new search because they have just been resolved.
                QStringList metin;
                for (const auto& r : satirlar_)
                    metin << QStringLiteral("%1\t%2").arg(r.yazilan, MiktarMetni(r.miktar));
                liste_->setPlainText(metin.join(QLatin1Char('\n')));
            }
        }
        // The grid is drawn while still locked, so the basket button stays off until Mesgul(false)
        // evaluates it. IslemBitti comes last and is sent on failure too.
        Goster();
        Mesgul(false);
        emit IslemBitti();
    });
}

void THizliSiparis::Goster() {
    // Going through zero rows discards the old items and cell widgets, so no combo box or spin box
    // of the previous list can write into the new one by its row number.
    izgara_->setRowCount(0);
    izgara_->setRowCount(static_cast<int>(satirlar_.size()));
    for (int i = 0; i < static_cast<int>(satirlar_.size()); ++i)
        SatiriGoster(i);
    ToplamlariYaz();
}

// Draws one whole row from its line, at first and again after a candidate is picked. The widgets
// made here capture i, so satirlar_ must not be reordered or shortened without a full Goster.
void THizliSiparis::SatiriGoster(int i) {
    auto& s = satirlar_[static_cast<std::size_t>(i)];
    const auto* a = s.Secilen();
    auto hucre = [&](Sutun c, const QString& metin, Qt::Alignment hiza = Qt::AlignLeft | Qt::AlignVCenter) {
        auto* h = new QTableWidgetItem(metin);
        h->setTextAlignment(hiza);
        h->setToolTip(metin);
        if (s.durum == HizliSatiri::bulunamadi)
            h->setForeground(kKirmizi);
        else if (!a)
            h->setBackground(kSari);
        // The table takes ownership of the item and deletes the one it replaces, so a row can be
        // redrawn without clearing it first.
        izgara_->setItem(i, c, h);
        return h;
    };
    const auto sag = Qt::AlignRight | Qt::AlignVCenter;
    hucre(cSatir, QString::number(s.sira), sag);
    hucre(cYazilan, QString(s.yazilan).replace(QLatin1Char('\t'), QStringLiteral("   ")));
    QString sonuc;
    switch (s.durum) {
    case HizliSatiri::bulundu:
        sonuc = QStringLiteral("Bulundu");
        break;
    case HizliSatiri::belirsiz:
        sonuc = a ? QStringLiteral("Seçildi") : QStringLiteral("Seçiniz (%1)").arg(s.adaylar.size());
        break;
    case HizliSatiri::yerineGecti:
        // For a superseded number the first candidate is the replacement and the last is the old
        // item, so any index other than 0 means the user went back to the old number.
        sonuc = s.secilen == 0 ? QStringLiteral("Yerine geçti") : QStringLiteral("Eski numara");
        break;
    case HizliSatiri::bulunamadi:
        sonuc = s.neden.isEmpty() ? QStringLiteral("Bulunamadı") : s.neden;
        break;
    }
    auto* sonucHucresi = hucre(cSonuc, sonuc);
    if (s.durum == HizliSatiri::belirsiz)
        sonucHucresi->setToolTip(QStringLiteral("Bu numaraya %1 stok uyuyor; Stok Kodu'ndan birini seçiniz.")
                                     .arg(s.adaylar.size()));
    if (s.durum == HizliSatiri::yerineGecti) {
        sonucHucresi->setForeground(kMavi);
        sonucHucresi->setToolTip(QStringLiteral("%1 numaralı stoğun yerine %2 geldi.")
                                     .arg(s.adaylar.back().kod, s.adaylar.front().kod));
    }
    hucre(cAdi, a ? a->adi : QString());
    hucre(cMarka, a ? a->marka : QString());
    auto* durum = hucre(cDurum, QString(), Qt::AlignCenter);
    if (a)
        durum->setData(Qt::DecorationRole, DurumSimgesi(a->durum));
    hucre(cFiyat, a ? Para(a->fiyat) : QString(), sag);
    hucre(cNetFiyat, a ? Para(a->netFiyat) : QString(), sag);
    hucre(cTutar, a ? Para(Tutari(s).netTutar) : QString(), sag);

    // The code: a choice when there are several candidates.
    izgara_->removeCellWidget(i, cKod);
    if (s.adaylar.size() > 1) {
        auto* secim = new QComboBox(izgara_);
        secim->setObjectName(QStringLiteral("aday%1").arg(i));
        secim->setAccessibleName(QStringLiteral("Stok seçimi, satır %1").arg(s.sira));
        // An ambiguous line has a prompt as entry 0, which shifts its candidates by one: candidate
        // 1 sits at index 2. Choosing the prompt again stores -1, which takes the choice back. A
        // superseded line has no prompt, so its indexes match directly.
        const bool bos = s.durum == HizliSatiri::belirsiz;
        if (bos)
            secim->addItem(QStringLiteral("Seçiniz..."));
        for (std::size_t k = 0; k < s.adaylar.size(); ++k) {
            const auto& d = s.adaylar[k];
            // The replacing item by its code alone: the result column says it replaced the other.
            QString ek = s.durum == HizliSatiri::yerineGecti
                             ? (k == 0 ? QString() : QStringLiteral(" (eski)"))
                             : QStringLiteral(" — %1 %2").arg(d.marka, d.adi);
            secim->addItem(d.kod + ek);
        }
        secim->setCurrentIndex(s.secilen + (bos ? 1 : 0));
        // The cell shows the code; the list opened from it shows each candidate whole.
        secim->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        secim->setMinimumContentsLength(10);
        secim->view()->setMinimumWidth(secim->view()->sizeHintForColumn(0) + 24);
        // Connected only after the entries and the current index are set; otherwise filling the
        // combo box would itself trigger a redraw, which builds another combo box.
        connect(secim, &QComboBox::currentIndexChanged, this, [this, i, bos](int k) {
            satirlar_[static_cast<std::size_t>(i)].secilen = k - (bos ? 1 : 0);
            // The whole row depends on the candidate, so it is rebuilt, this combo box included.
            // Qt deletes a removed cell widget later rather than at once, which lets the widget's
            // own signal handler do this. The quantity survives because it is read back from the
            // line.
            SatiriGoster(i);
            ToplamlariYaz();
        });
        // An empty item lies under the widget so that no code from an earlier drawing shows
        // through and the cell still gets the row's colour.
        hucre(cKod, QString());
        izgara_->setCellWidget(i, cKod, secim);
    } else {
        hucre(cKod, a ? a->kod : QString());
    }

    // The quantity: editable on a line that can go into the basket.
    izgara_->removeCellWidget(i, cMiktar);
    if (s.durum != HizliSatiri::bulunamadi) {
        auto* miktar = new QDoubleSpinBox(izgara_);
        miktar->setObjectName(QStringLiteral("miktar%1").arg(i));
        miktar->setAccessibleName(QStringLiteral("Miktar, satır %1").arg(s.sira));
        miktar->setRange(0.01, 100000);
        miktar->setDecimals(2);
        miktar->setValue(s.miktar);
        miktar->setAlignment(Qt::AlignRight);
        // Only the amount cell is updated here. Redrawing the row would replace the spin box the
        // user is typing in and lose the focus. The amount item exists because it was created
        // earlier in the same drawing.
        connect(miktar, &QDoubleSpinBox::valueChanged, this, [this, i](double m) {
            satirlar_[static_cast<std::size_t>(i)].miktar = m;
            izgara_->item(i, cTutar)->setText(
                satirlar_[static_cast<std::size_t>(i)].Secilen()
                    ? Para(Tutari(satirlar_[static_cast<std::size_t>(i)]).netTutar)
                    : QString());
            ToplamlariYaz();
        });
        hucre(cMiktar, QString());
        izgara_->setCellWidget(i, cMiktar, miktar);
    } else {
        hucre(cMiktar, QString(), sag);
    }
}

// Sorts each line into one of three groups and sums the ready ones only. With five lines, two not
// found and one still ambiguous, the summary reads 2 ready, 1 waiting, 2 not found, and the totals
// cover two lines.
void THizliSiparis::ToplamlariYaz() {
    app::SatirToplamlari t;
    int hazir = 0, bekleyen = 0, bulunamayan = 0;
    for (const auto& s : satirlar_) {
        if (s.durum == HizliSatiri::bulunamadi) {
            ++bulunamayan;
        } else if (!Hazir(s)) {
            ++bekleyen;
        } else {
            ++hazir;
            const auto tutar = Tutari(s);
            app::SatiriEkle(t, tutar.tutar, tutar.indirim, tutar.vergi);
        }
    }
    if (!satirlar_.empty())
        ozet_->setText(QStringLiteral("%1 satır: %2 hazır, %3 seçim bekliyor, %4 bulunamadı.")
                           .arg(satirlar_.size())
                           .arg(hazir)
                           .arg(bekleyen)
                           .arg(bulunamayan));
    toplamlar_->setText(
        QStringLiteral("Toplam: <b>%1</b> &nbsp; İndirim Toplam: <b>%2</b> &nbsp; Ara Toplam: "
                       "<b>%3</b> &nbsp; Vergi: <b>%4</b> &nbsp; Genel Toplam: <b>%5 TL</b>")
            .arg(Para(t.tutar), Para(t.indirim), Para(t.net), Para(t.vergi), Para(t.genel)));
    // Without the second condition, a recount during a call would enable the button again and
    // allow the list to be sent twice.
    sepeteEkle_->setEnabled(hazir > 0 && bul_->isEnabled());
}

// Sends only the stock number and quantity of each ready line; the prices and totals shown in the
// window are not part of the request.
void THizliSiparis::SepeteEkle() {
    QJsonArray satirlar;
    int eksik = 0;
    for (const auto& s : satirlar_) {
        if (!Hazir(s)) {
            ++eksik;
            continue;
        }
        // The cast picks the qint64 constructor of QJsonValue; where std::int64_t is a different
        // type, such as long on 64-bit Linux, the call would be ambiguous without it.
        satirlar.append(QJsonObject{{QStringLiteral("STOKNO"), static_cast<qint64>(s.Secilen()->stokno)},
                                    {QStringLiteral("MIKTAR"), s.miktar}});
    }
    if (satirlar.isEmpty())
        return;
    // Asked only when lines would be left out. With five lines, two of them not ready, the
    // question names 2 skipped and 3 to add; any answer but yes sends nothing and leaves the
    // window as it was.
    if (eksik > 0 &&
        app::MesajVer(
            QStringLiteral("%1 satır eklenmeyecek (stoğu seçilmedi ya da bulunamadı). Hazır %2 satır "
                           "sepete eklensin mi?")
                .arg(eksik)
                .arg(satirlar.size()),
            app::mtSoru, app::kEvetHayirTuslari, app::mbEvet) != app::mrEvet)
        return;
    Mesgul(true);
    const auto json = QJsonDocument(satirlar).toJson(QJsonDocument::Compact).toStdString();
    // The work owns copies of the JSON text and the dealer's number, so it does not read the
    // window's fields while it runs. Its result is the number of lines added.
    app::UzakIslem(
        this, oturum_, 1,
        [json, carino = oturum_.Bilgi().CARINO](app::UzakCagri& c) {
            return c.Istemci().SepeteTopluEkle(app::Devret(c.BilgiKopyasi()), carino, json);
        },
        [this](app::UzakSonuc<std::int32_t>& s) {
            // The lock is lifted and IslemBitti sent whatever the outcome. After a failure the
            // window stays open with its lines and choices, so the user can send them again.
            Mesgul(false);
            emit IslemBitti();
            if (!s.Basarili())
                return;
            // Sent before the message so that listeners are told without waiting for the user to
            // dismiss it; the window closes only after that.
            emit SepeteEklendi(s.Deger());
            app::MesajVer(QStringLiteral("%1 satır sepete eklendi.").arg(s.Deger()), app::mtBilgi,
                          app::kTamamTusu, app::mbTamam);
            accept();
        });
}

} // namespace rvz::sepet
