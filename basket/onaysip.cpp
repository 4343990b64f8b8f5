/*
 * Runs the confirmation dialog that comes before an order is sent. The constructor builds the form
 * and starts the loading of delivery and cargo types; a click on a cargo type then fetches that
 * type's firms, and choosing a firm shows its warning. Remote work runs in UzakIslem's first
 * function, which returns plain values, and the second one puts them into the widgets. "Evet"
 * copies the choices into the public fields and closes the dialog, so they hold a result only
 * after acceptance. SiparisiKaydet is separate: the caller runs it with those values.
 */
#include "onaysip.h"

#include "mesaj.h"
#include "proxim.h"
#include "sayi_okuma.h"
#include "uzak_islem.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rvz::sepet {

namespace {

// The reader has a different getter for each text kind, so the column type picks the one to call.
std::string Metin(const TDBXReader& okuyucu, int sutun) {
    return okuyucu.ColumnType(sutun) == SutunTuru::AnsiText ? okuyucu.GetAnsiString(sutun)
                                                            : okuyucu.GetWideString(sutun);
}

// An id column, whatever integer or text kind the server gives it.
int Tamsayi(const TDBXReader& okuyucu, int sutun) {
    switch (okuyucu.ColumnType(sutun)) {
    case SutunTuru::Integer:
        return okuyucu.GetInt32(sutun);
    case SutunTuru::Int64:
        // A value that TamsayiyaCevir cannot turn into an int becomes 0.
        return app::TamsayiyaCevir(static_cast<double>(okuyucu.GetInt64(sutun))).value_or(0);
    default:
        // Text such as " 12 " gives 12; text that is not a number gives 0, because toInt returns 0
        // on failure.
        return QString::fromStdString(Metin(okuyucu, sutun)).trimmed().toInt();
    }
}

void Uyari(const QString& metin) {
    app::MesajVer(metin, app::mtUyari, app::kTamamTusu, app::mbTamam);
}

// The rows of a type list: id in the first column, name in the second. A missing list has none.
std::vector<std::pair<int, QString>> Secenekler(TDBXReader* okuyucu) {
    std::vector<std::pair<int, QString>> satirlar;
    while (okuyucu && okuyucu->Next())
        satirlar.emplace_back(Tamsayi(*okuyucu, 0), QString::fromStdString(Metin(*okuyucu, 1)));
    return satirlar;
}

// One radio button per row.
void Doldur(const std::vector<std::pair<int, QString>>& satirlar, QButtonGroup* grup, QVBoxLayout* duzen,
            QWidget* ust) {
    // buttons() returns a list of its own, so removing from the group inside the loop does not
    // disturb the iteration. Deleting a button also takes it out of its layout.
    for (auto* dugme : grup->buttons()) {
        grup->removeButton(dugme);
        delete dugme;
    }
    for (const auto& [id, ad] : satirlar) {
        auto* dugme = new QRadioButton(ad, ust);
        // The row's id becomes the button's id, so checkedId() later yields the server's id
        // directly, without a lookup table.
        grup->addButton(dugme, id);
        duzen->addWidget(dugme);
    }
}

QFont SabitAralikli(bool kalin) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setBold(kalin);
    f.setPointSize(11);
    return f;
}

} // namespace

TONAYSIP::TONAYSIP(QWidget* AOwner, const app::TOturum& oturum, const QString& mesaj, const QString& _toplam)
    : QDialog(AOwner), oturum_(oturum), sbilgi_(oturum.Bilgi()), toplam_(_toplam) {
    setObjectName(QStringLiteral("ONAYSIP"));
    setWindowTitle(QStringLiteral("Sipariş Onay"));

    auto* gruplar = new QHBoxLayout;
    gruplar->addWidget(RadyoGrubu("Teslim Durumu", "teslimdurumu", teslim_, teslimDuzeni_), 1);
    gruplar->addWidget(RadyoGrubu("Kargo Türleri", "kargoturleri", kargoTurleri_, kargoTurDuzeni_), 1);

    auto* kargo = new QGroupBox(QStringLiteral("Kargo"), this);
    auto* kd = new QVBoxLayout(kargo);
    kargocombo_ = new QComboBox(kargo);
    kargocombo_->setObjectName(QStringLiteral("kargocombo"));
    kargocombo_->setAccessibleName(QStringLiteral("Kargo"));
    kargocombo_->setMinimumWidth(180);
    uyarikargo_ = new QLabel(kargo);
    uyarikargo_->setObjectName(QStringLiteral("uyarikargo"));
    uyarikargo_->setWordWrap(true);
    uyarikargo_->setStyleSheet(QStringLiteral("color: #b00000;"));
    kd->addWidget(kargocombo_);
    kd->addWidget(uyarikargo_, 1);
    gruplar->addWidget(kargo, 1);

    auto* mesajGrubu = new QGroupBox(QStringLiteral("Mesaj"), this);
    auto* md = new QVBoxLayout(mesajGrubu);
    aciklamagir_ = new QPlainTextEdit(mesajGrubu);
    aciklamagir_->setObjectName(QStringLiteral("aciklamagir"));
    aciklamagir_->setAccessibleName(QStringLiteral("Mesaj"));
    md->addWidget(aciklamagir_);
    gruplar->addWidget(mesajGrubu, 1);

    auto* Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(SabitAralikli(true));
    // The padding before the colons lines the three values up only because the label uses a
    // fixed-width font.
    Label2->setText(QStringLiteral("Kullanıcı: ") + QString::fromStdString(sbilgi_.ADI) + QLatin1Char('\n') +
                    QStringLiteral("Cari     : ") + QString::fromStdString(sbilgi_.CariAdi) +
                    QLatin1Char('\n') + QStringLiteral("Tutar    : ") + toplam_);
    auto* Label3 = new QLabel(mesaj, this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(SabitAralikli(true));
    Label3->setStyleSheet(QStringLiteral("color: red;"));
    Label3->setWordWrap(true);
    auto* Label1 =
        new QLabel(QStringLiteral("Yukarıda bilgileri verilen siparişi onaylıyor musunuz ?"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont buyuk = Label1->font();
    buyuk.setPointSize(14);
    buyuk.setBold(true);
    Label1->setFont(buyuk);
    Label1->setAlignment(Qt::AlignCenter);

    auto* evet = new QPushButton(QStringLiteral("Evet"), this);
    evet->setObjectName(QStringLiteral("evet"));
    auto* hayir = new QPushButton(QStringLiteral("Hayır"), this);
    hayir->setObjectName(QStringLiteral("hayir"));
    for (auto* t : {evet, hayir})
        t->setMinimumSize(120, 40);
    auto* tuslar = new QHBoxLayout;
    tuslar->addWidget(evet);
    tuslar->addStretch();
    tuslar->addWidget(hayir);

    auto* duzen = new QVBoxLayout(this);
    duzen->addLayout(gruplar, 1);
    duzen->addWidget(Label2);
    duzen->addWidget(Label3);
    duzen->addWidget(Label1);
    duzen->addLayout(tuslar);
    resize(860, 460);

    connect(evet, &QPushButton::clicked, this, &TONAYSIP::Evet);
    connect(hayir, &QPushButton::clicked, this, &QDialog::reject);
    // idClicked comes from a user's click and not from setChecked. The old firm's warning is
    // cleared at once, since the new firm list arrives later.
    connect(kargoTurleri_, &QButtonGroup::idClicked, this, [this](int id) {
        uyarikargo_->clear();
        KargoFirmalariniGetir(id);
    });
    // activated fires only for a choice made by the user; code that sets the index itself must
    // call FirmaDegisti.
    connect(kargocombo_, &QComboBox::activated, this, &TONAYSIP::FirmaDegisti);

    // Comes last because the answer fills the button groups and layouts created above.
    TeslimVeKargoTurleriniGetir();
}

// Hands the new group and the layout for its buttons back through the reference parameters. The
// buttons come later, from Doldur; the stretch behind the inner layout keeps them together at the
// top of the box.
QGroupBox* TONAYSIP::RadyoGrubu(const char* baslik, const char* ad, QButtonGroup*& grup,
                                QVBoxLayout*& duzen) {
    auto* kutu = new QGroupBox(QString::fromUtf8(baslik), this);
    kutu->setObjectName(QLatin1String(ad));
    grup = new QButtonGroup(kutu);
    grup->setObjectName(QLatin1String(ad));
    auto* dis = new QVBoxLayout(kutu);
    duzen = new QVBoxLayout;
    dis->addLayout(duzen);
    dis->addStretch();
    return kutu;
}

QString TONAYSIP::Aciklama() const {
    return aciklamagir_->toPlainText();
}

void TONAYSIP::TeslimVeKargoTurleriniGetir() {
    using Listeler = std::pair<std::vector<std::pair<int, QString>>, std::vector<std::pair<int, QString>>>;
    // Counted up before the call and down as the first step of the answer, ahead of any early
    // return, so a failed load does not leave BekleyenCagri above zero.
    ++bekleyen_;
    app::UzakIslem(
        this, oturum_, 1,
        [](app::UzakCagri& c) {
            // The delivery rows are read to the end before KargoVer is called.
            auto teslimler = Secenekler(c.Istemci().TeslimVer());
            return Listeler{std::move(teslimler), Secenekler(c.Istemci().KargoVer())};
        },
        [this](app::UzakSonuc<Listeler>& s) {
            --bekleyen_;
            if (!s.Basarili())
                return;
            Doldur(s.Deger().first, teslim_, teslimDuzeni_, this);
            const auto teslimler = teslim_->buttons();
            // Preselects the second delivery type, or the only one there is: with three rows
            // min(1, 2) gives index 1, with one row min(1, 0) gives index 0. The cargo types get
            // no preselection, so the firm list stays empty until one is clicked.
            if (!teslimler.isEmpty())
                teslimler.at(std::min<qsizetype>(1, teslimler.size() - 1))->setChecked(true);
            Doldur(s.Deger().second, kargoTurleri_, kargoTurDuzeni_, this);
        });
}

void TONAYSIP::KargoFirmalariniGetir(int kargoTuru) {
    // Only the answer for the cargo type chosen last is shown.
    const int no = ++sonKargoSorusu_;
    ++bekleyen_;
    app::UzakIslem(
        this, oturum_, 1,
        [kargoTuru](app::UzakCagri& c) {
            std::vector<Firma> firmalar;
            auto* okuyucu = c.Istemci().KargolarVer(kargoTuru);
            // No reader counts as an empty firm list, not as an error.
            if (!okuyucu)
                return firmalar;
            const int adi = okuyucu->ColumnIndex("ADI");
            const int sirano = okuyucu->ColumnIndex("SIRANO");
            const int uyari = okuyucu->ColumnIndex("UYARI");
            // ADI and SIRANO are required, since a firm is shown by the one and ordered by the
            // other. UYARI may be missing, and the warnings are then empty.
            if (adi < 0 || sirano < 0)
                throw UzakHata("Sunucunun gönderdiği kargo listesi okunamadı.");
            while (okuyucu->Next())
                firmalar.push_back({QString::fromStdString(Metin(*okuyucu, adi)), Tamsayi(*okuyucu, sirano),
                                    uyari < 0 ? QString() : QString::fromStdString(Metin(*okuyucu, uyari))});
            return firmalar;
        },
        [this, no](app::UzakSonuc<std::vector<Firma>>& s) {
            --bekleyen_;
            // If type A is asked as number 1 and type B as number 2 before A's answer arrives,
            // answer 1 no longer equals sonKargoSorusu_ and is dropped, whichever comes first.
            if (!s.Basarili() || no != sonKargoSorusu_)
                return;
            kargo_ = std::move(s.Deger());
            kargocombo_->clear();
            // The blank entry at index 0 stands for "no firm chosen"; Evet accepts only an index
            // above 0.
            kargocombo_->addItem(QStringLiteral(" "));
            for (const auto& f : kargo_)
                kargocombo_->addItem(f.adi);
            // A count of 2 is the blank entry plus a single firm, which is then chosen for the
            // user. setCurrentIndex does not emit activated, so the warning has to be brought up
            // by hand.
            if (kargocombo_->count() == 2) {
                kargocombo_->setCurrentIndex(1);
                FirmaDegisti();
            }
        });
}

// Finds the firm by its shown name, because the combo box entries carry no id. The blank entry
// matches no firm and clears the warning.
void TONAYSIP::FirmaDegisti() {
    const QString ad = kargocombo_->currentText();
    for (const auto& f : kargo_)
        if (f.adi == ad) {
            uyarikargo_->setText(f.uyari);
            return;
        }
    uyarikargo_->clear();
}

// Checks delivery type, cargo type and firm in that order and stops at the first one missing,
// leaving the dialog open and the public fields unchanged.
void TONAYSIP::Evet() {
    if (!teslim_->checkedButton()) {
        Uyari(QStringLiteral("Lütfen Teslim Durumu Seçiniz !"));
        return;
    }
    if (!kargoTurleri_->checkedButton()) {
        Uyari(QStringLiteral("Lütfen Kargo Türünü Seçiniz !"));
        return;
    }
    if (kargocombo_->currentIndex() > 0) {
        for (const auto& f : kargo_)
            if (f.adi == kargocombo_->currentText()) {
                KN = f.sirano;
                break;
            }
        // The fields are set before accept(), because the caller reads them once exec() has
        // returned.
        td = teslim_->checkedId();
        kt = kargoTurleri_->checkedId();
        accept();
        return;
    }
    Uyari(QStringLiteral("Lütfen Kargo  Seçiniz !"));
    kargocombo_->setFocus();
}

// Firm, cargo type and delivery type are all plain ints, so a swapped argument would still
// compile. The order here also differs from the remote call, which takes delivery, cargo type,
// note and, at the very end, the firm.
bool SiparisiKaydet(app::UzakCagri& c, int kargoFirmasi, int kargoTuru, const QString& aciklama, int teslim) {
    const auto& sbilgi = c.Bilgi();
    return c.Istemci().SiparisKaydet(app::Devret(c.BilgiKopyasi()), sbilgi.CARINO, teslim, kargoTuru,
                                     aciklama.toStdString(), sbilgi.Sirano, kargoFirmasi);
}

} // namespace rvz::sepet
