// The icons of the item grids, drawn once and kept: stock state, picture flag, new and
// campaign flags, the superseded mark. The legend bar uses the same stock-state icons.
#pragma once

#include <QPixmap>
#include <QString>

namespace rvz {

constexpr int kSimgeBoyu = 20;

// DURUM 0..5; any other value gives a null pixmap.
QPixmap DurumSimgesi(int durum);

QPixmap ResimVarSimgesi();
QPixmap YeniSimgesi(bool yeni);
QPixmap KampanyaSimgesi(bool kampanyali);
// An item another has replaced: two arrows, one each way, on amber.
QPixmap YerineSimgesi();

} // namespace rvz
