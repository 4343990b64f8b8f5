// Whole numbers read from received values. A double that is not a number, infinite or beyond the
// range of the target cannot be cast (that is undefined behaviour); these say so instead.
#pragma once

#include <QVariant>

#include <cstdint>
#include <optional>

namespace rvz::app {

// `deger` truncated towards zero when it lies within the 32-bit range; nothing otherwise.
std::optional<std::int32_t> TamsayiyaCevir(double deger);

// The same for the 64-bit range.
std::optional<std::int64_t> Tamsayiya64Cevir(double deger);

// A dataset field's value as a 32-bit integer: integers as they are when in range, numbers
// truncated, texts read as numbers; 0 for anything else (empty, not a number, out of range).
std::int32_t Tamsayiya(const QVariant& deger);

} // namespace rvz::app
