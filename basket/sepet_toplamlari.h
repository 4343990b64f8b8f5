// The totals of the selected basket lines and of the backorders.
#pragma once

#include "satir_toplamlari.h"

namespace rvz {
class TVeriSeti;
}

namespace rvz::sepet {

using SepetToplamlari = app::SatirToplamlari;

// The totals of the lines whose SEC is 1; an unloaded basket totals 0.
SepetToplamlari SepetToplamlariHesapla(const TVeriSeti& sepet);
// The same sums over every backorder line: the tax is the lines' own VERGITUTARI.
SepetToplamlari BakiyeToplamlariHesapla(const TVeriSeti& bakiyeler);

} // namespace rvz::sepet
