// The tab "Duyurular": one picture per announcement, 405 pixels high, refilled every time the tab
// is shown. A double click on an announcement asks for its action.
#pragma once

#include "oturum.h"

#include <QString>
#include <QWidget>

class QTableWidget;

namespace rvz::app {
class SekmeYukleyici;
}

namespace rvz::notices {

inline constexpr int kDuyuruYuksekligi = 405;
inline constexpr int kDuyuruResimGenisligi = 605;

// What an announcement's action text asks for, compared exactly as it came (not trimmed).
enum class DuyuruEylemi { hicbiri, kampanya, yeni, arama };
DuyuruEylemi DuyuruEylemiBul(const QString& arama);

class TDuyurular : public QWidget {
    Q_OBJECT
public:
    // Columns of the grid: the picture (shown), the title and the action (hidden).
    enum Sutun { sResim, sBaslik, sArama, kSutunSayisi };

    TDuyurular(const app::TOturum& oturum, QWidget* gosterge, QWidget* ust = nullptr);

    // Loads the announcements anew (the tab was shown).
    void Goster();
    bool Yukleniyor() const;
    QTableWidget* Izgara() const { return izgara_; }

signals:
    // A double click on an announcement whose action is not blank.
    void EylemIstendi(const QString& arama);

private:
    void CiftTiklandi();

    QTableWidget* izgara_;
    app::SekmeYukleyici* yukleyici_;
};

} // namespace rvz::notices
