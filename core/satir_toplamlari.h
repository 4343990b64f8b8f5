// The totals of order lines, the one rule of the basket, the order detail and the backorders:
// TUTAR, INDIRIMTUTAR and VERGITUTARI (each line's own tax) summed with rounding after every
// addition; net = total − discount, grand total = net + tax.
#pragma once

#include <functional>

namespace rvz {
class TVeriSeti;
}

namespace rvz::app {

struct SatirToplamlari {
    double tutar = 0;   // "Toplam:"
    double indirim = 0; // "İndirim Toplam:"
    double net = 0;     // "Ara Toplam:"
    double vergi = 0;   // "Vergi:"
    double genel = 0;   // "Genel Toplam:"
};

// Adds one line's amounts (its TUTAR, INDIRIMTUTAR and VERGITUTARI), rounding as it goes; `net` and
// `genel` follow.
void SatiriEkle(SatirToplamlari& t, double tutar, double indirim, double vergi);

// Over the rows `dahil` accepts (every row without it); a closed dataset totals 0.
SatirToplamlari SatirToplamlariHesapla(const TVeriSeti& satirlar,
                                       const std::function<bool(int satir)>& dahil = {});

} // namespace rvz::app
