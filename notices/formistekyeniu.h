// Tformistekyeni: a page of the distributor's web site in a window of its own, with "Kapat".
// Where the build has no embedded web engine the page opens in the user's browser and the
// window says so, with the address to click again; when no browser starts, the window shows the
// address to copy.
#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rvz::notices {

class Tformistekyeni : public QDialog {
    Q_OBJECT
public:
    explicit Tformistekyeni(QWidget* ust = nullptr);

    // Shows `adres` (the caller sets the caption).
    void Git(const QUrl& adres);
    const QUrl& Adres() const { return adres_; }

private:
    QWidget* sitem;
    QLabel* aciklama_ = nullptr;
    QLineEdit* adresKutusu_ = nullptr; // the address to copy when no browser started
    QPushButton* kopyala_ = nullptr;
    QUrl adres_;
};

} // namespace rvz::notices
