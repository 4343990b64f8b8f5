// What a person does to a window in a test, and a picture of it to look at afterwards.
#pragma once

#include <QString>

class QWidget;

namespace rvz::test {

// Key presses carrying each letter of `metin` (QTest's key clicks know only ASCII).
void Yaz(QWidget* hedef, const QString& metin);

// Clicks, then double-clicks the cell of a grid (a TIzgara) at the model's row and column.
void CiftTikla(QWidget* izgara, int satir, int sutun);

// Saves a picture of `pencere` next to the test program; returns its path.
QString ResimKaydet(QWidget* pencere, const QString& ad);

} // namespace rvz::test
