// The columns of the backorders grid and what the place the window opens from changes.
#pragma once

#include "izgarasutunu.h"

#include <vector>

namespace rvz::sepet {

// Where the backorders window is opened.
enum class BakiyeYeri {
    Sekme,       // embedded in the main window's tab "Bakiyeler"
    Menu,        // modal, from "Sipariş Bakiyeleriniz"
    CariListesi, // modal and maximised, from the customer selection's "Bakiyelerini Göster"
};

struct BakiyeKurallari {
    bool ilkFiyat = false;         // "İlk Fiyat" and the item "Fiyat Değiştir"
    bool eldeki = false;           // "Eldeki"
    bool siparisSutunlari = false; // ALINANSIPARIS and VERILENSIPARIS
    bool durum = true;             // "Durum"
    bool gomulu = false;           // without border, "Kapat" hidden
};

BakiyeKurallari BakiyeKurallariVer(BakiyeYeri yer, int musteriTipi);

// The 59 columns in display order; shown columns are offered in the column chooser, hidden
// ones are not.
std::vector<TIzgaraSutunu> BakiyeSutunlari(const BakiyeKurallari& kurallar);

} // namespace rvz::sepet
