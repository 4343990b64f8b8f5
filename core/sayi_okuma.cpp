#include "sayi_okuma.h"

#include <cmath>
#include <limits>

namespace rvz::app {

std::optional<std::int32_t> TamsayiyaCevir(double deger) {
    if (!std::isfinite(deger))
        return std::nullopt;
    const double kesik = std::trunc(deger);
    if (kesik < std::numeric_limits<std::int32_t>::min() || kesik > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(kesik);
}

std::int32_t Tamsayiya(const QVariant& deger) {
    bool tamam = false;
    const double sayi = deger.toDouble(&tamam);
    if (!tamam)
        return 0;
    return TamsayiyaCevir(sayi).value_or(0);
}

} // namespace rvz::app
