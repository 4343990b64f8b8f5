// The grid's table view: typing selects the first row whose value in the focused column
// starts with what was typed (keys typed in quick succession add up).
#pragma once

#include <QElapsedTimer>
#include <QTableView>

#include <vector>

namespace rvz {

class TIzgaraTablosu : public QTableView {
    Q_OBJECT
public:
    explicit TIzgaraTablosu(QWidget* ebeveyn = nullptr);
    void keyboardSearch(const QString& metin) override;
    const QString& Aranan() const { return aranan_; }
    // The width the column's cells ask for.
    int IcerikGenisligi(int sutun) const { return sizeHintForColumn(sutun); }
    // The width the widest of these cells (of any row, shown or not) asks for, measured as
    // IcerikGenisligi measures the rows on screen.
    int HucreGenisligi(const std::vector<QModelIndex>& hucreler) const;

private:
    QString aranan_;
    QElapsedTimer sonTus_;
};

// First row of `model` whose text in `sutun` starts with `metin` (ignoring case the
// Turkish way), or -1.
int BaslayanSatir(const QAbstractItemModel& model, int sutun, const QString& metin);

} // namespace rvz
