/*
 * Maps a user type to flags that start out false, so a case lists only what it turns on.
 */
#include "kullanici_tipi.h"

namespace rvz::app {

KullaniciTipiKurallari KurallariVer(int musteriTipi) {
    KullaniciTipiKurallari k;
    switch (musteriTipi) {
    case 1:
    case 2:
        k.baskaCariSec = true;
        k.raporlar = true;
        k.satisSutunlari = true;
        k.birimFiyatYazar = true;
        // These two flags are all that separates type 2 from type 1.
        k.ilkFiyat = musteriTipi == 2;
        k.fiyatDegistir = musteriTipi == 2;
        break;
    case 3:
        k.sepetDurumGizli = true;
        break;
    case 4:
        k.kampanyaGizli = true;
        break;
    default:
        break;
    }
    return k;
}

} // namespace rvz::app
