#include "stokayarinti.h"

#include "akis.h"
#include "mesaj.h"
#include "proxim.h"
#include "satir_tutari.h"
#include "sayibicimi.h"
#include "simgeler.h"
#include "stok_durumu.h"
#include "uzak_islem.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace rvz::katalog {

namespace {

QString Tutar(double deger) {
    return BicimliSayi(deger, kSayiBicimi);
}

// Until the item's own picture arrives: a grey frame with a camera-less note.
QPixmap VarsayilanResim() {
    QPixmap p(320, 220);
    p.fill(QColor(245, 245, 245));
    QPainter r(&p);
    r.setPen(QColor(180, 180, 180));
    r.drawRect(p.rect().adjusted(0, 0, -1, -1));
    r.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("Resim yok"));
    return p;
}

// Beyond the basket's limit, so a larger quantity is typed in full and refused with a message
// rather than cut while typing.
constexpr int kYazilabilirAdet = 999'999'999;

// The quantity as typed: every run of digits stands, also an empty field or 0, so no correction
// replaces it when the focus leaves; the confirmation judges it.
class AdetKutusu : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString& metin, int&) const override {
        static const QRegularExpression rakamlar(QStringLiteral("^\\d{0,9}$"));
        return rakamlar.match(metin).hasMatch() ? QValidator::Acceptable : QValidator::Invalid;
    }
    int valueFromText(const QString& metin) const override { return metin.toInt(); }
    void fixup(QString&) const override {}
};

QLabel* Etiket(const QString& metin, QWidget* ust, const char* ad = nullptr) {
    auto* e = new QLabel(metin, ust);
    if (ad)
        e->setObjectName(QLatin1String(ad));
    return e;
}

} // namespace

Tstokayarinti::Tstokayarinti(const app::TOturum& oturum, QWidget* ust) : QDialog(ust), oturum_(oturum) {
    setObjectName(QStringLiteral("stokayarinti"));
    setWindowTitle(QStringLiteral("Sepete Ekle"));

    auto* baslik = new QGridLayout;
    barkod_ = Etiket({}, this, "barkod");
    adi_ = Etiket({}, this, "adi");
    finishkod_ = Etiket({}, this, "finishkod");
    marka_ = Etiket({}, this, "marka");
    model_ = Etiket({}, this, "model");
    const std::pair<const char*, QLabel*> basliklar[] = {{"Barkod:", barkod_},
                                                         {"Açıklama:", adi_},
                                                         {"Finish Kod:", finishkod_},
                                                         {"Marka:", marka_},
                                                         {"Model:", model_}};
    int satir = 0;
    for (const auto& [metin, deger] : basliklar) {
        baslik->addWidget(Etiket(QString::fromUtf8(metin), this), satir, 0, Qt::AlignRight);
        deger->setWordWrap(true);
        QFont f = deger->font();
        f.setBold(true);
        deger->setFont(f);
        baslik->addWidget(deger, satir++, 1);
    }
    baslik->setColumnStretch(1, 1);

    resim_ = Etiket({}, this, "resim");
    resim_->setAlignment(Qt::AlignCenter);
    resim_->setMinimumSize(320, 220);
    resim_->setPixmap(VarsayilanResim());

    adet_ = new AdetKutusu(this);
    adet_->setObjectName(QStringLiteral("adet"));
    adet_->setAccessibleName(QStringLiteral("Adet"));
    adet_->setRange(0, kYazilabilirAdet);
    adet_->setValue(1);
    adet_->installEventFilter(this);
    birimfiyat_ = TutarAlani("birimfiyat");
    birimfiyat_->installEventFilter(this);
    indtutar_ = TutarAlani("indtutar");
    kdvdahiltutar_ = TutarAlani("kdvdahiltutar");
    geneltutar_ = TutarAlani("geneltutar");
    fiyatBasligi_ = Etiket(QStringLiteral("Fiyat:"), this, "fiyatbasligi");
    indirimoran_ = Etiket(QStringLiteral("İndirim:"), this, "indirimoran");

    auto* alt = new QGridLayout;
    const std::pair<QLabel*, QWidget*> satirlar[] = {
        {Etiket(QStringLiteral("Adet:"), this), adet_},
        {fiyatBasligi_, birimfiyat_},
        {indirimoran_, indtutar_},
        {Etiket(QStringLiteral("KDV Dahil:"), this), kdvdahiltutar_},
        {Etiket(QStringLiteral("Tutar:"), this), geneltutar_}};
    satir = 0;
    for (const auto& [etiket, alan] : satirlar) {
        alt->addWidget(etiket, satir, 0, Qt::AlignRight);
        alt->addWidget(alan, satir++, 1);
    }
    auto* ekle = new QPushButton(QStringLiteral("Sipariş ekle"), this);
    ekle->setObjectName(QStringLiteral("siparisekle"));
    ekle->setDefault(true);
    auto* vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    auto* tuslar = new QVBoxLayout;
    tuslar->addWidget(ekle);
    tuslar->addWidget(vazgec);
    tuslar->addStretch();
    auto* altSatir = new QHBoxLayout;
    altSatir->addLayout(alt, 1);
    altSatir->addLayout(tuslar);

    // The item's equivalents, when it has any: another maker's part that fits.
    muadilBolumu_ = new QWidget(this);
    muadilBolumu_->setObjectName(QStringLiteral("muadilbolumu"));
    auto* muadilDuzeni = new QVBoxLayout(muadilBolumu_);
    muadilDuzeni->setContentsMargins(0, 0, 0, 0);
    auto* muadilBasligi = Etiket(QStringLiteral("Muadiller"), muadilBolumu_, "muadilbasligi");
    QFont kalin = muadilBasligi->font();
    kalin.setBold(true);
    muadilBasligi->setFont(kalin);
    muadiller_ = new QTableWidget(muadilBolumu_);
    muadiller_->setObjectName(QStringLiteral("muadiller"));
    muadiller_->setColumnCount(7);
    muadiller_->setHorizontalHeaderLabels({QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı"),
                                           QStringLiteral("Marka"), QStringLiteral("Durum"),
                                           QStringLiteral("Fiyat"), QStringLiteral("Net Fiyat"), QString()});
    muadiller_->verticalHeader()->hide();
    muadiller_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    muadiller_->setSelectionBehavior(QAbstractItemView::SelectRows);
    muadiller_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    muadiller_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    muadiller_->setMinimumHeight(120);
    muadilDuzeni->addWidget(muadilBasligi);
    muadilDuzeni->addWidget(muadiller_);
    muadilBolumu_->hide();

    duzen_ = new QVBoxLayout(this);
    duzen_->addLayout(baslik);
    duzen_->addWidget(resim_, 1);
    duzen_->addWidget(muadilBolumu_);
    duzen_->addLayout(altSatir);
    resize(620, 560);

    connect(ekle, &QPushButton::clicked, this, &QDialog::accept);
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(adet_, &QSpinBox::valueChanged, this, &Tstokayarinti::TutarHesapla);
    for (auto* alan : {birimfiyat_, indtutar_, kdvdahiltutar_, geneltutar_})
        alan->installEventFilter(this);
    adet_->setFocus();
}

QLineEdit* Tstokayarinti::TutarAlani(const char* ad) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(ad));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

void Tstokayarinti::Doldur(const KartBilgisi& b) {
    StokResmiYukle(b.stokno);
    MuadilleriYukle(b.stokno, b.durum == 0);
    barkod_->setText(b.barkod);
    adi_->setText(b.adi);
    finishkod_->setText(b.finishkod);
    marka_->setText(b.marka);
    model_->setText(b.model);
    const QSignalBlocker dur(adet_);
    adet_->setValue(b.adet);
    birimFiyatDegeri_ = b.birimFiyat;
    const std::pair<QLineEdit*, double> tutarlar[] = {
        {birimfiyat_, b.birimFiyat}, {indtutar_, b.netFiyat}, {kdvdahiltutar_, b.kdvDahil}};
    for (const auto& [alan, deger] : tutarlar) {
        alan->setProperty("deger", deger);
        alan->setText(Tutar(deger));
    }
    fiyatBasligi_->setText(b.kampanya ? QStringLiteral("Kampanyalı Fiyat:") : QStringLiteral("Fiyat:"));
    indirimoran_->setText(b.indirimBasligi);
    // The total follows the quantity, when the card opens and after every change.
    netFiyat_ = b.netFiyat;
    kdv_ = b.kdv;
    TutarHesapla();
}

void Tstokayarinti::StokResmiYukle(int stokno) {
    resimYukleniyor_ = true;
    app::UzakIslem(
        this, oturum_, 1,
        [stokno](app::UzakCagri& c) {
            std::int64_t boy = 0;
            TStream* akis = c.Istemci().ResimVer5(stokno, boy);
            return AkisOku(akis, boy);
        },
        [this](app::UzakSonuc<std::optional<std::string>>& s) {
            resimYukleniyor_ = false;
            if (s.BaglantiYok())
                return;
            QString hata;
            if (!s.Basarili())
                hata = s.HataMetni();
            else if (const auto& baytlar = s.Deger()) {
                QImage resim;
                if (resim.loadFromData(reinterpret_cast<const uchar*>(baytlar->data()),
                                       static_cast<int>(baytlar->size()), "JPEG")) {
                    resim_->setPixmap(QPixmap::fromImage(
                        resim.scaled(resim_->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
                    resimYuklendi_ = true;
                } else {
                    hata = QStringLiteral("Resim çözülemedi");
                }
            }
            s.HatayiAl();
            if (!hata.isEmpty())
                app::MesajVer(QStringLiteral("Hata: ") + hata, app::mtDuz, app::kTamamTusu, app::mbTamam);
        });
}

void Tstokayarinti::MuadilleriYukle(int stokno, bool stokYok) {
    muadillerYukleniyor_ = true;
    // An item out of stock shows its equivalents first.
    duzen_->removeWidget(muadilBolumu_);
    duzen_->insertWidget(stokYok ? 1 : 2, muadilBolumu_);
    app::UzakIslem(
        this, oturum_, 1,
        [stokno](app::UzakCagri& c) {
            return c.Istemci().MuadilleriVer(app::Devret(c.BilgiKopyasi()), stokno);
        },
        [this](app::UzakSonuc<OleVariant>& s) {
            muadillerYukleniyor_ = false;
            // Equivalents are a help: without them the card works as ever.
            s.HatayiAl();
            if (!s.Basarili() || !s.Deger() || s.Deger()->satirlar.empty())
                return;
            const auto& t = *s.Deger();
            auto metin = [&](const std::vector<Hucre>& r, std::string_view ad) {
                return QString::fromStdString(t.Metni(r, ad));
            };
            auto sayi = [&](const std::vector<Hucre>& r, std::string_view ad) { return t.Sayisi(r, ad); };
            muadiller_->setRowCount(static_cast<int>(t.satirlar.size()));
            for (int i = 0; i < static_cast<int>(t.satirlar.size()); ++i) {
                const auto& r = t.satirlar[static_cast<std::size_t>(i)];
                const auto sag = Qt::AlignRight | Qt::AlignVCenter;
                const std::pair<QString, Qt::Alignment> hucreler[] = {
                    {metin(r, "KOD"), Qt::AlignLeft | Qt::AlignVCenter},
                    {metin(r, "ADI"), Qt::AlignLeft | Qt::AlignVCenter},
                    {metin(r, "MARKA"), Qt::AlignLeft | Qt::AlignVCenter},
                    {QString(), Qt::AlignCenter},
                    {Tutar(sayi(r, "FIYAT")), sag},
                    {Tutar(sayi(r, "NETFIYAT")), sag}};
                for (int c = 0; c < 6; ++c) {
                    auto* h = new QTableWidgetItem(hucreler[c].first);
                    h->setTextAlignment(hucreler[c].second);
                    muadiller_->setItem(i, c, h);
                }
                muadiller_->item(i, 3)->setData(Qt::DecorationRole,
                                                DurumSimgesi(static_cast<int>(sayi(r, "DURUM"))));
                muadiller_->item(i, 3)->setToolTip(DurumAdi(static_cast<int>(sayi(r, "DURUM"))));
                auto* ekle = new QPushButton(QStringLiteral("Ekle"), muadiller_);
                ekle->setObjectName(QStringLiteral("muadilekle%1").arg(i));
                ekle->setAccessibleName(QStringLiteral("%1 sepete ekle").arg(metin(r, "KOD")));
                ekle->setAutoDefault(false);
                const int muadil = static_cast<int>(sayi(r, "STOK_STOKNO"));
                connect(ekle, &QPushButton::clicked, this, [this, muadil] {
                    if (!AdetGecerli())
                        return;
                    secilenMuadil_ = muadil;
                    done(kMuadilEkle);
                });
                muadiller_->setCellWidget(i, 6, ekle);
            }
            // As many rows as there are, five at most before it scrolls; room for the names.
            const int satirlar = std::min(muadiller_->rowCount(), 5);
            muadiller_->setMinimumHeight(0);
            muadiller_->setFixedHeight(muadiller_->horizontalHeader()->height() +
                                       satirlar * muadiller_->verticalHeader()->defaultSectionSize() +
                                       2 * muadiller_->frameWidth());
            muadilBolumu_->show();
            resize(std::max(width(), 720), height());
        });
}

std::optional<int> Tstokayarinti::Adet() const {
    bool tamam = false;
    const int adet = adet_->text().trimmed().toInt(&tamam);
    if (!tamam)
        return std::nullopt;
    return adet;
}

void Tstokayarinti::TutarHesapla() {
    geneltutar_->setText(Tutar(app::SatirTutariHesapla(Adet().value_or(1), netFiyat_, {}, kdv_).genel));
}

void Tstokayarinti::accept() {
    if (AdetGecerli())
        QDialog::accept();
}

bool Tstokayarinti::AdetGecerli() {
    // One check for Enter, "Sipariş ekle" and an equivalent's "Ekle": nothing is sent for a
    // quantity the basket does not take.
    const auto adet = Adet();
    QString uyari;
    if (!adet || *adet < 1)
        uyari = QStringLiteral("Lütfen geçerli bir adet giriniz !");
    else if (*adet > kEnBuyukAdet)
        uyari = QStringLiteral("Bir satırda en fazla %1 adet sipariş verilebilir !")
                    .arg(QLocale().toString(kEnBuyukAdet));
    if (!uyari.isEmpty()) {
        app::MesajVer(uyari, app::mtUyari, app::kTamamTusu, app::mbTamam);
        adet_->selectAll();
        adet_->setFocus();
        return false;
    }
    return true;
}

bool Tstokayarinti::eventFilter(QObject* nesne, QEvent* olay) {
    if (olay->type() == QEvent::KeyPress) {
        const auto tus = static_cast<QKeyEvent*>(olay)->key();
        const bool enter = tus == Qt::Key_Return || tus == Qt::Key_Enter;
        if (enter && nesne == adet_) {
            accept();
            return true;
        }
        if (enter && nesne == birimfiyat_)
            return true;
    }
    return QDialog::eventFilter(nesne, olay);
}

void Tstokayarinti::showEvent(QShowEvent* olay) {
    QDialog::showEvent(olay);
    adet_->selectAll();
    adet_->setFocus();
}

} // namespace rvz::katalog
