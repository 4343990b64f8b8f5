// The basket line operations: what is read from a row on the user-interface thread, and the
// work of the remote operations that send it (run by UzakIslem on a worker).
#pragma once

#include "baglantiu.h"

#include <string>
#include <vector>

namespace rvz {
class TVeriSeti;
}

namespace rvz::app {
class UzakCagri;
}

namespace rvz::sepet {

// What SepetEkle2 sends of an item list's row: the row's own prices and rates.
struct EklenecekSatir {
    std::int32_t stokno = 0;
    std::string barkod, adi;
    std::int32_t kdv = 0;
    double fiyat = 0;
    double ind[4] = {};
    std::int32_t k = 0;
};
EklenecekSatir EklenecekSatirOku(const TVeriSeti& liste);

// SepetEkle2 for the session's dealer; the server's answer (1 when added).
int SepeteSatirEkle(app::UzakCagri& c, const EklenecekSatir& satir, int miktar);

// What SepetGuncelle2 sends of a basket line: its SIRANO, its discounts unchanged.
struct DegisecekSatir {
    std::int32_t sirano = 0;
    std::string barkod, stokadi;
    std::int32_t kdv = 0;
    double ind[4] = {};
};
DegisecekSatir DegisecekSatirOku(const TVeriSeti& sepet);

// SepetGuncelle2 for the line with the new quantity and unit price.
void SepetSatiriGuncelle(app::UzakCagri& c, const DegisecekSatir& satir, int miktar, double birimFiyat);

// SepetSecimGuncelle for each line, one after the other on one connection. An error stops at the
// line it happened on.
struct SecimDegisikligi {
    std::int32_t sirano = 0;
    std::int32_t secim = 0;
};
void SecimleriGonder(app::UzakCagri& c, const std::vector<SecimDegisikligi>& degisiklikler);

} // namespace rvz::sepet
