// What the stock states 0..5 of an item mean to a dealer.
#pragma once

#include <QString>

namespace rvz {

// 0 "Yok", 1 "Var", 2 "Telefon Açınız", 3 "Yolda", 4 "Özel Sipariş", 5 "Tedarik Sürecinde";
// empty for any other value.
QString DurumAdi(int durum);

} // namespace rvz
