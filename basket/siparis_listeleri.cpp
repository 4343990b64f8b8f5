/*
 * Shows the dealer's saved order lists in a dialog, sends renames and deletions to the server, and
 * asks for list names. Grid rows and `listeler_` are filled together, row n for element n, and
 * that match is what turns a clicked row into a list number. Each remote operation first disables
 * the controls; its answer enables them again and emits `IslemBitti`, directly or at the end of
 * the reload it starts. A rename or deletion doesn't edit the grid itself: the lists are read
 * again instead.
 */
#include "siparis_listeleri.h"

#include "mesaj.h"
#include "proxim.h"
#include "sayibicimi.h"
#include "uzak_islem.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace rvz::sepet {

namespace {

// One instance for the whole program, created at first use. It starts empty, which selects the
// real dialog.
ListeAdiSorucusu& Sorucu() {
    static ListeAdiSorucusu s;
    return s;
}

constexpr int kEnUzunAd = 60;

// Runs modally on a stack dialog, which deletes its child widgets on return. Blank names are
// stopped twice: the Tamam button is disabled for them, and the result is checked after the dialog
// closes.
std::optional<QString> PenceredeSor(QWidget* ust, const QString& baslik, const QString& onceki) {
    QDialog d(ust);
    d.setWindowTitle(baslik);
    auto* etiket = new QLabel(QStringLiteral("Liste adı:"), &d);
    auto* ad = new QLineEdit(onceki, &d);
    ad->setObjectName(QStringLiteral("listeadi"));
    ad->setAccessibleName(QStringLiteral("Liste adı"));
    // Also cuts a longer `onceki` already in the field.
    ad->setMaxLength(kEnUzunAd);
    ad->setMinimumWidth(320);
    ad->selectAll();
    etiket->setBuddy(ad);
    auto* tuslar = new QDialogButtonBox(&d);
    auto* tamam = tuslar->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    tuslar->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    // `textChanged` reports later edits only, so the state for the initial text is set by hand.
    tamam->setEnabled(!onceki.trimmed().isEmpty());
    QObject::connect(ad, &QLineEdit::textChanged, tamam,
                     [tamam](const QString& m) { tamam->setEnabled(!m.trimmed().isEmpty()); });
    QObject::connect(tuslar, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(tuslar, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    auto* duzen = new QVBoxLayout(&d);
    duzen->addWidget(etiket);
    duzen->addWidget(ad);
    duzen->addWidget(tuslar);
    if (d.exec() != QDialog::Accepted || ad->text().trimmed().isEmpty())
        return std::nullopt;
    // Blanks at the ends are dropped: "  Mart " is returned as "Mart".
    return ad->text().trimmed();
}

// `cSayi` stays last because its value, 3, is the column count. A new column goes before it and
// also needs a header label and a cell in `Yukle`.
enum Sutun { cAd, cSatir, cTarih, cSayi };

} // namespace

// An installed answerer's result is passed on as it is; trimming and the length limit belong to
// the dialog.
std::optional<QString> ListeAdiSor(QWidget* ust, const QString& baslik, const QString& onceki) {
    return Sorucu() ? Sorucu()(baslik, onceki) : PenceredeSor(ust, baslik, onceki);
}

// The caller can restore the earlier state by passing the returned function back in.
ListeAdiSorucusu ListeAdiSorucusuAta(ListeAdiSorucusu sorucu) {
    return std::exchange(Sorucu(), std::move(sorucu));
}

// The session is kept by reference and used by every later call, so it must outlive the dialog.
TSiparisListeleri::TSiparisListeleri(const app::TOturum& oturum, QWidget* ust)
    : QDialog(ust), oturum_(oturum), izgara_(new QTableWidget(this)), bosMetin_(new QLabel(this)),
      ac_(new QPushButton(QStringLiteral("Aç"), this)),
      adlandir_(new QPushButton(QStringLiteral("Yeniden Adlandır"), this)),
      sil_(new QPushButton(QStringLiteral("Sil"), this)) {
    setObjectName(QStringLiteral("siparislisteleri"));
    const auto& b = oturum_.Bilgi();
    setWindowTitle(b.CariAdi.empty()
                       ? QStringLiteral("Sipariş Listelerim")
                       : QStringLiteral("Sipariş Listelerim — %1").arg(QString::fromStdString(b.CariAdi)));
    resize(640, 420);

    izgara_->setObjectName(QStringLiteral("listeler"));
    izgara_->setAccessibleName(QStringLiteral("Sipariş listeleri"));
    izgara_->setColumnCount(cSayi);
    izgara_->setHorizontalHeaderLabels(
        {QStringLiteral("Liste Adı"), QStringLiteral("Satır"), QStringLiteral("Kayıt Tarihi")});
    izgara_->verticalHeader()->hide();
    izgara_->setSelectionBehavior(QAbstractItemView::SelectRows);
    izgara_->setSelectionMode(QAbstractItemView::SingleSelection);
    izgara_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    izgara_->setAlternatingRowColors(true);
    izgara_->setWordWrap(false);
    auto* baslik = izgara_->horizontalHeader();
    // Sets the mode of all columns, so the stretch for the name column has to follow it.
    baslik->setSectionResizeMode(QHeaderView::ResizeToContents);
    baslik->setSectionResizeMode(cAd, QHeaderView::Stretch);
    connect(izgara_, &QTableWidget::cellDoubleClicked, this, [this](int satir, int) { Ac(satir); });
    // Used here only to work out the buttons again for the new current row.
    connect(izgara_, &QTableWidget::currentCellChanged, this, [this] { Mesgul(false); });

    bosMetin_->setObjectName(QStringLiteral("boslistemetni"));
    bosMetin_->setWordWrap(true);
    bosMetin_->setText(QStringLiteral("Kayıtlı sipariş listeniz yok. Sepette satırları seçip \"Listeye "
                                      "Kaydet\" ile sık verdiğiniz siparişleri bir liste olarak "
                                      "saklayabilirsiniz."));
    bosMetin_->hide();

    ac_->setObjectName(QStringLiteral("listeac"));
    ac_->setDefault(true);
    adlandir_->setObjectName(QStringLiteral("listeadlandir"));
    sil_->setObjectName(QStringLiteral("listesil"));
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("kapat"));
    // The lambda drops the signal's `checked` argument. Connected directly, false would convert to
    // row 0 and open the first list instead of the current one.
    connect(ac_, &QPushButton::clicked, this, [this] { Ac(); });
    connect(adlandir_, &QPushButton::clicked, this, [this] { Adlandir(); });
    connect(sil_, &QPushButton::clicked, this, [this] { Sil(); });
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    auto* tuslar = new QHBoxLayout;
    tuslar->addWidget(ac_);
    tuslar->addWidget(adlandir_);
    tuslar->addWidget(sil_);
    tuslar->addStretch(1);
    tuslar->addWidget(kapat);

    auto* d = new QVBoxLayout(this);
    d->addWidget(izgara_, 1);
    d->addWidget(bosMetin_);
    d->addLayout(tuslar);
    Mesgul(false);
    Yukle();
}

// The buttons need an idle window, a current row and at least one list. With two lists and row 1
// current they are enabled; with no current row (-1) they are not. The grid is disabled during an
// operation so that the user can't change the row meanwhile.
void TSiparisListeleri::Mesgul(bool mesgul) {
    const bool secili = !mesgul && izgara_->currentRow() >= 0 && !listeler_.empty();
    for (auto* t : {ac_, adlandir_, sil_})
        t->setEnabled(secili);
    izgara_->setEnabled(!mesgul);
}

// An unsuccessful answer leaves the lists and rows as they were and only enables the controls
// again.
void TSiparisListeleri::Yukle() {
    Mesgul(true);
    app::UzakIslem(
        this, oturum_, 1,
        [](app::UzakCagri& c) { return c.Istemci().SiparisListeleriVer(app::Devret(c.BilgiKopyasi())); },
        [this](app::UzakSonuc<OleVariant>& s) {
            if (s.Basarili()) {
                const auto& t = *s.Deger();
                listeler_.clear();
                // Going through 0 rows drops the old cells and the old current row before the new
                // rows are made.
                izgara_->setRowCount(0);
                izgara_->setRowCount(static_cast<int>(t.satirlar.size()));
                int i = 0;
                for (const auto& r : t.satirlar) {
                    auto& l = listeler_.emplace_back();
                    l.listeno = static_cast<int>(t.Sayisi(r, "LISTENO"));
                    l.ad = QString::fromStdString(t.Metni(r, "ADI"));
                    // `i` is captured by reference, so the cells go to the row of the current pass
                    // and `++i` must come after them. The table takes ownership of each item.
                    auto hucre = [&](Sutun c, const QString& m, Qt::Alignment h) {
                        auto* x = new QTableWidgetItem(m);
                        x->setTextAlignment(h | Qt::AlignVCenter);
                        x->setToolTip(m);
                        izgara_->setItem(i, c, x);
                    };
                    hucre(cAd, l.ad, Qt::AlignLeft);
                    hucre(cSatir, QString::number(static_cast<int>(t.Sayisi(r, "SATIRSAYISI"))),
                          Qt::AlignRight);
                    hucre(cTarih,
                          OleTarihiCoz(t.Sayisi(r, "TARIH")).toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                          Qt::AlignLeft);
                    ++i;
                }
                if (!listeler_.empty())
                    izgara_->setCurrentCell(0, cAd);
                izgara_->setVisible(!listeler_.empty());
                bosMetin_->setVisible(listeler_.empty());
            }
            // Comes after the current cell is set, since the buttons depend on it.
            Mesgul(false);
            emit IslemBitti();
        });
}

// Returns a copy, which stays valid if a reload clears `listeler_` while a caller still holds it.
// With three lists, row 3 gives nothing, as does -1 when there is no current row.
std::optional<TSiparisListeleri::Liste> TSiparisListeleri::Secilen(int satir) const {
    if (satir < 0)
        satir = izgara_->currentRow();
    if (satir < 0 || satir >= static_cast<int>(listeler_.size()))
        return std::nullopt;
    return listeler_[static_cast<std::size_t>(satir)];
}

// The signal goes out before the dialog closes with Accepted; an invalid row does neither.
void TSiparisListeleri::Ac(int satir) {
    if (const auto l = Secilen(satir)) {
        emit ListeAcildi(l->listeno, l->ad);
        accept();
    }
}

void TSiparisListeleri::Adlandir(int satir) {
    const auto l = Secilen(satir);
    if (!l)
        return;
    const auto ad = ListeAdiSor(this, QStringLiteral("Listeyi Yeniden Adlandır"), l->ad);
    // An unchanged name sends nothing. The dialog trims, so adding a blank to the end counts as
    // unchanged.
    if (!ad || *ad == l->ad)
        return;
    Mesgul(true);
    // The request captures copies of the number and the name; only the answer handler uses the
    // window.
    app::UzakIslem(
        this, oturum_, 1,
        [no = l->listeno, yeni = ad->toStdString()](app::UzakCagri& c) {
            return c.Istemci().SiparisListesiAdlandir(app::Devret(c.BilgiKopyasi()), no, yeni);
        },
        [this](app::UzakSonuc<std::int32_t>& s) {
            // Without a connection no reload is tried: the rows stay and the controls come back at
            // once.
            if (s.BaglantiYok()) {
                Mesgul(false);
                emit IslemBitti();
                return;
            }
            s.Raporla(); // a name already taken: the server's reason
            // Runs after a refusal too. The reload enables the controls and emits `IslemBitti`, so
            // the signal comes once, at the very end.
            Yukle();
        });
}

// The list is copied before the question, so the number sent belongs to the name the user
// confirmed. Any answer but Evet ends here with nothing sent.
void TSiparisListeleri::Sil(int satir) {
    const auto l = Secilen(satir);
    if (!l)
        return;
    if (app::MesajVer(QStringLiteral("\"%1\" listesi silinsin mi? Bu işlem geri alınamaz.").arg(l->ad),
                      app::mtSoru, app::kEvetHayirTuslari, app::mbHayir) != app::mrEvet)
        return;
    Mesgul(true);
    app::UzakIslem(
        this, oturum_, 1,
        [no = l->listeno](app::UzakCagri& c) {
            return c.Istemci().SiparisListesiSil(app::Devret(c.BilgiKopyasi()), no);
        },
        [this](app::UzakSonuc<std::int32_t>& s) {
            if (s.BaglantiYok()) {
                Mesgul(false);
                emit IslemBitti();
                return;
            }
            s.Raporla();
            // As after a rename, the reload finishes the operation; it selects the first remaining
            // row or shows the empty text.
            Yukle();
        });
}

} // namespace rvz::sepet
