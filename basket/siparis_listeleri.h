// "Sipariş Listelerim": the dealer's saved order lists (a name, its line count, the day it was
// saved), each opened in the quick order, renamed or deleted; and the name asked when the basket's
// selected lines are saved as a list.
#pragma once

#include "oturum.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace rvz::sepet {

// Asks a list's name under `baslik`, `onceki` filled in; nothing when the user gave up.
std::optional<QString> ListeAdiSor(QWidget* ust, const QString& baslik, const QString& onceki);
// Who answers ListeAdiSor: the real dialog unless a test put a scripted answer in its place
// (empty: the real dialog again). Returns the one it replaces.
using ListeAdiSorucusu = std::function<std::optional<QString>(const QString& baslik, const QString& onceki)>;
ListeAdiSorucusu ListeAdiSorucusuAta(ListeAdiSorucusu sorucu);

class TSiparisListeleri : public QDialog {
    Q_OBJECT
public:
    explicit TSiparisListeleri(const app::TOturum& oturum, QWidget* ust = nullptr);

    // Reads the lists again.
    void Yukle();
    // The list on the grid's row `satir` (-1: the current row).
    void Ac(int satir = -1);
    void Adlandir(int satir = -1);
    void Sil(int satir = -1);

signals:
    // The user chose to open a list: the quick order shows it.
    void ListeAcildi(int listeno, const QString& ad);
    // A remote operation of the window ended (for tests).
    void IslemBitti();

private:
    struct Liste {
        int listeno = 0;
        QString ad;
    };
    std::optional<Liste> Secilen(int satir) const;
    void Mesgul(bool mesgul);

    const app::TOturum& oturum_;
    std::vector<Liste> listeler_;
    QTableWidget* izgara_;
    QLabel* bosMetin_;
    QPushButton* ac_;
    QPushButton* adlandir_;
    QPushButton* sil_;
};

} // namespace rvz::sepet
