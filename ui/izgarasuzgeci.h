// The grid's filter and sort layer: one value per column chosen from the header's filter
// button; rows match when every filtered column shows exactly that value.
#pragma once

#include <QMap>
#include <QSortFilterProxyModel>

#include <vector>

namespace rvz {

class TIzgaraSuzgeci : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit TIzgaraSuzgeci(QObject* ebeveyn = nullptr);

    void SuzgecAyarla(int sutun, const QString& deger);
    void SuzgecKaldir(int sutun);
    void SuzgeciTemizle();
    bool SuzgecVar(int sutun) const { return degerler_.contains(sutun); }
    bool SuzgecVar() const { return !degerler_.isEmpty(); }
    // Text a cell is filtered by: the display text, or the raw value for icon cells.
    static QString HucreMetni(const QModelIndex& kaynak);

    void setSourceModel(QAbstractItemModel* kaynak) override;

signals:
    void SuzgecDegisti();

protected:
    bool filterAcceptsRow(int satir, const QModelIndex& ebeveyn) const override;
    bool lessThan(const QModelIndex& sol, const QModelIndex& sag) const override;

private:
    // The place of every source row in the sorted column, worked out once per sort: each value
    // is read once and texts get a collation key, instead of both cells being read and
    // collated on every one of the sort's comparisons.
    void SiralariKur(int sutun) const;
    // The same straight from the dataset behind the grid's model; false when there is none.
    bool VeriSetindenSiralariKur(int sutun) const;

    QMap<int, QString> degerler_;
    mutable int siraSutunu_ = -1;
    mutable std::vector<int> siralar_; // by source row
};

} // namespace rvz
