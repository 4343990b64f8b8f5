#include "izgarasuzgeci.h"

#include "izgaramodeli.h"
#include "veriseti.h"

#include <QCollator>
#include <QDateTime>

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>

namespace rvz {

TIzgaraSuzgeci::TIzgaraSuzgeci(QObject* ebeveyn) : QSortFilterProxyModel(ebeveyn) {
    setSortRole(TIzgaraModeli::HamDegerRolu);
    setSortLocaleAware(true);
}

void TIzgaraSuzgeci::SuzgecAyarla(int sutun, const QString& deger) {
    degerler_[sutun] = deger;
    invalidateFilter();
    emit SuzgecDegisti();
}

void TIzgaraSuzgeci::SuzgecKaldir(int sutun) {
    if (degerler_.remove(sutun) > 0) {
        invalidateFilter();
        emit SuzgecDegisti();
    }
}

void TIzgaraSuzgeci::SuzgeciTemizle() {
    if (degerler_.isEmpty())
        return;
    degerler_.clear();
    invalidateFilter();
    emit SuzgecDegisti();
}

QString TIzgaraSuzgeci::HucreMetni(const QModelIndex& kaynak) {
    const auto metin = kaynak.data(Qt::DisplayRole);
    return metin.isValid() ? metin.toString() : kaynak.data(TIzgaraModeli::HamDegerRolu).toString();
}

bool TIzgaraSuzgeci::filterAcceptsRow(int satir, const QModelIndex& ebeveyn) const {
    for (auto it = degerler_.cbegin(); it != degerler_.cend(); ++it)
        if (HucreMetni(sourceModel()->index(satir, it.key(), ebeveyn)) != it.value())
            return false;
    return true;
}

void TIzgaraSuzgeci::setSourceModel(QAbstractItemModel* kaynak) {
    // Connected before the base class connects its own: any change of the rows drops the
    // places before the base class sorts again.
    if (kaynak) {
        auto birak = [this] { siraSutunu_ = -1; };
        connect(kaynak, &QAbstractItemModel::modelAboutToBeReset, this, birak);
        connect(kaynak, &QAbstractItemModel::dataChanged, this, birak);
        connect(kaynak, &QAbstractItemModel::rowsInserted, this, birak);
        connect(kaynak, &QAbstractItemModel::rowsRemoved, this, birak);
        connect(kaynak, &QAbstractItemModel::rowsMoved, this, birak);
        connect(kaynak, &QAbstractItemModel::layoutChanged, this, birak);
        connect(kaynak, &QAbstractItemModel::columnsInserted, this, birak);
        connect(kaynak, &QAbstractItemModel::columnsRemoved, this, birak);
    }
    siraSutunu_ = -1;
    QSortFilterProxyModel::setSourceModel(kaynak);
}

namespace {

// The order of two raw values: nulls first, texts by the collation, others by value.
bool Once(const QVariant& a, const QVariant& b) {
    if (!a.isValid() || !b.isValid())
        return !a.isValid() && b.isValid();
    const auto sira = QVariant::compare(a, b);
    return sira == QPartialOrdering::Less;
}

} // namespace

bool TIzgaraSuzgeci::VeriSetindenSiralariKur(int sutun) const {
    const auto* model = qobject_cast<const TIzgaraModeli*>(sourceModel());
    const TVeriSeti* veri = model ? model->VeriSeti() : nullptr;
    const int alan = model ? model->AlanNo(sutun) : -1;
    if (!veri || alan < 0 || veri->AlanTuru(alan) == SutunTuru::Bytes)
        return false;
    const int n = veri->RecordCount();
    siralar_.assign(static_cast<std::size_t>(n), 0); // nulls first, at place 0
    if (HucreBicimiVer(veri->AlanTuru(alan)) == HucreBicimi::Metin) {
        // Each distinct text gets one collation key; rows share the place of their text.
        std::unordered_map<std::string_view, int> farkli;
        std::vector<std::string_view> metinler;
        std::vector<int> metinNo(static_cast<std::size_t>(n), -1);
        for (int r = 0; r < n; ++r) {
            if (veri->BosMu(r, alan))
                continue;
            const auto m = veri->HamMetin(r, alan);
            const auto [it, yeni] = farkli.try_emplace(m, static_cast<int>(metinler.size()));
            if (yeni)
                metinler.push_back(m);
            metinNo[static_cast<std::size_t>(r)] = it->second;
        }
        QCollator harmanlayici;
        std::vector<QCollatorSortKey> anahtarlar;
        anahtarlar.reserve(metinler.size());
        for (auto m : metinler)
            anahtarlar.push_back(
                harmanlayici.sortKey(QString::fromUtf8(m.data(), static_cast<qsizetype>(m.size()))));
        std::vector<int> sira(metinler.size());
        std::iota(sira.begin(), sira.end(), 0);
        std::sort(sira.begin(), sira.end(), [&](int a, int b) {
            return anahtarlar[static_cast<std::size_t>(a)].compare(anahtarlar[static_cast<std::size_t>(b)]) <
                   0;
        });
        std::vector<int> yerler(metinler.size());
        int yer = 1;
        for (std::size_t i = 0; i < sira.size(); ++i) {
            if (i > 0 && anahtarlar[static_cast<std::size_t>(sira[i - 1])].compare(
                             anahtarlar[static_cast<std::size_t>(sira[i])]) != 0)
                ++yer;
            yerler[static_cast<std::size_t>(sira[i])] = yer;
        }
        for (std::size_t r = 0; r < metinNo.size(); ++r)
            if (metinNo[r] >= 0)
                siralar_[r] = yerler[static_cast<std::size_t>(metinNo[r])];
    } else {
        std::vector<int> sira;
        sira.reserve(static_cast<std::size_t>(n));
        for (int r = 0; r < n; ++r)
            if (!veri->BosMu(r, alan))
                sira.push_back(r);
        std::vector<double> sayilar(static_cast<std::size_t>(n));
        for (int r : sira)
            sayilar[static_cast<std::size_t>(r)] = veri->SayiDegeri(r, alan);
        std::stable_sort(sira.begin(), sira.end(), [&](int a, int b) {
            return sayilar[static_cast<std::size_t>(a)] < sayilar[static_cast<std::size_t>(b)];
        });
        int yer = 1;
        for (std::size_t i = 0; i < sira.size(); ++i) {
            const auto r = static_cast<std::size_t>(sira[i]);
            if (i > 0 && sayilar[static_cast<std::size_t>(sira[i - 1])] != sayilar[r])
                ++yer;
            siralar_[r] = yer;
        }
    }
    siraSutunu_ = sutun;
    return true;
}

void TIzgaraSuzgeci::SiralariKur(int sutun) const {
    if (VeriSetindenSiralariKur(sutun))
        return;
    const int n = sourceModel()->rowCount();
    std::vector<QVariant> degerler(static_cast<std::size_t>(n));
    bool hepsiMetin = true;
    for (int r = 0; r < n; ++r) {
        auto& d = degerler[static_cast<std::size_t>(r)];
        d = sourceModel()->index(r, sutun).data(sortRole());
        hepsiMetin = hepsiMetin && (!d.isValid() || d.typeId() == QMetaType::QString);
    }
    // The same collation as QString::localeAwareCompare, as keys made once per row.
    QCollator harmanlayici;
    std::vector<QCollatorSortKey> anahtarlar;
    if (hepsiMetin) {
        anahtarlar.reserve(static_cast<std::size_t>(n));
        for (const auto& d : degerler)
            anahtarlar.push_back(harmanlayici.sortKey(d.isValid() ? d.toString() : QString()));
    }
    // Below zero when row a comes before row b.
    auto karsilastir = [&](std::size_t a, std::size_t b) {
        const auto& da = degerler[a];
        const auto& db = degerler[b];
        if (!da.isValid() || !db.isValid())
            return int(da.isValid()) - int(db.isValid());
        if (hepsiMetin)
            return anahtarlar[a].compare(anahtarlar[b]);
        return Once(da, db) ? -1 : Once(db, da) ? 1 : 0;
    };
    std::vector<int> sira(static_cast<std::size_t>(n));
    std::iota(sira.begin(), sira.end(), 0);
    std::stable_sort(sira.begin(), sira.end(), [&](int a, int b) {
        return karsilastir(static_cast<std::size_t>(a), static_cast<std::size_t>(b)) < 0;
    });
    // Equal values share a place, so that the sort keeps their order as the base class would.
    siralar_.assign(static_cast<std::size_t>(n), 0);
    int yer = 0;
    for (std::size_t i = 0; i < sira.size(); ++i) {
        const auto r = static_cast<std::size_t>(sira[i]);
        if (i > 0 && karsilastir(static_cast<std::size_t>(sira[i - 1]), r) != 0)
            ++yer;
        siralar_[r] = yer;
    }
    siraSutunu_ = sutun;
}

bool TIzgaraSuzgeci::lessThan(const QModelIndex& sol, const QModelIndex& sag) const {
    if (siraSutunu_ != sol.column() || siralar_.size() != static_cast<std::size_t>(sourceModel()->rowCount()))
        SiralariKur(sol.column());
    return siralar_[static_cast<std::size_t>(sol.row())] < siralar_[static_cast<std::size_t>(sag.row())];
}

} // namespace rvz
