/*
 * Range-checks doubles before casting them to integers; the QVariant reader goes through the same
 * 32-bit check and turns a refusal into 0.
 */
#include "sayi_okuma.h"

#include <cmath>
#include <limits>

namespace rvz::app {

std::optional<std::int32_t> TamsayiyaCevir(double deger) {
    if (!std::isfinite(deger))
        return std::nullopt;
    const double kesik = std::trunc(deger);
    // Checked after truncation, so 2147483647.9 passes as 2147483647 while 2147483648.0 is
    // refused; both 32-bit limits are exact as doubles.
    if (kesik < std::numeric_limits<std::int32_t>::min() || kesik > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(kesik);
}

std::optional<std::int64_t> Tamsayiya64Cevir(double deger) {
    if (!std::isfinite(deger))
        return std::nullopt;
    const double kesik = std::trunc(deger);
    // 2^63 itself is a double but not an int64; the lower bound -2^63 is both.
    if (kesik < -9223372036854775808.0 || kesik >= 9223372036854775808.0)
        return std::nullopt;
    return static_cast<std::int64_t>(kesik);
}

std::int32_t Tamsayiya(const QVariant& deger) {
    bool tamam = false;
    const double sayi = deger.toDouble(&tamam);
    if (!tamam)
        return 0;
    // The caller cannot tell a real 0 from a refused value.
    return TamsayiyaCevir(sayi).value_or(0);
}

} // namespace rvz::app
