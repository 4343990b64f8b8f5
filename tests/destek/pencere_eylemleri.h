// What a person does to a window in a test, and a picture of it to look at afterwards.
#pragma once

#include <QObject>
#include <QString>

class QLineEdit;
class QTabWidget;
class QWidget;

namespace rvz::test {

// Key presses carrying each letter of `metin` (QTest's key clicks know only ASCII).
void Yaz(QWidget* hedef, const QString& metin);

// Clicks, then double-clicks the cell of a grid (a TIzgara) at the model's row and column.
void CiftTikla(QWidget* izgara, int satir, int sutun);

// Saves a picture of `pencere` next to the test program; returns its path.
QString ResimKaydet(QWidget* pencere, const QString& ad);

// The part of a window a test reaches for: the child of `kok` with the object name `ad`, or the
// only child of type T when no name is given. A window without it ends the test program with
// the part's name, rather than a crash further on.
template <class T> T* Parca(const QObject& kok, const char* ad = nullptr) {
    T* parca = ad ? kok.findChild<T*>(QLatin1String(ad)) : kok.findChild<T*>();
    if (!parca)
        qFatal("Pencerede bulunamadı: %s %s", T::staticMetaObject.className(), ad ? ad : "");
    return parca;
}

// The main window's tabs and its search box.
QTabWidget* Sekmeler(const QObject& anaPencere);
QLineEdit* AramaKutusu(const QObject& anaPencere);

} // namespace rvz::test
