// The columns of the basket grid.
#pragma once

#include "izgarasutunu.h"
#include "kullanici_tipi.h"

#include <vector>

namespace rvz {
class TIzgara;
}

namespace rvz::sepet {

inline const QString kSecBasligi = QStringLiteral("Seç");

// The 52 columns in display order, with the user type's rules applied.
std::vector<TIzgaraSutunu> SepetSutunlari(const app::KullaniciTipiKurallari& kurallar);

// The screen-width rule for a grid's columns, then each at least as wide as its content.
void SutunlariSigdir(TIzgara& izgara, int ekranGenisligi);

} // namespace rvz::sepet
