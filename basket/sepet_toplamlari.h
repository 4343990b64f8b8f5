// The totals of the selected basket lines.
#pragma once

#include "satir_toplamlari.h"

namespace rvz {
class TVeriSeti;
}

namespace rvz::sepet {

using SepetToplamlari = app::SatirToplamlari;

// The totals of the lines whose SEC is 1; an unloaded basket totals 0.
SepetToplamlari SepetToplamlariHesapla(const TVeriSeti& sepet);

} // namespace rvz::sepet
