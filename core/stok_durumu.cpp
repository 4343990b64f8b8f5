/*
 * Maps an item's stock state to its Turkish label; a new state needs its own case here, or it
 * displays as blank text.
 */
#include "stok_durumu.h"

namespace rvz {

QString DurumAdi(int durum) {
    switch (durum) {
    case 0:
        return QStringLiteral("Yok");
    case 1:
        return QStringLiteral("Var");
    case 2:
        return QStringLiteral("Telefon Açınız");
    case 3:
        return QStringLiteral("Yolda");
    case 4:
        return QStringLiteral("Özel Sipariş");
    case 5:
        return QStringLiteral("Tedarik Sürecinde");
    default:
        return {};
    }
}

} // namespace rvz
