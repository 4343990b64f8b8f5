// The quick order's resolution, shared by a pasted list and a saved one.
#pragma once

#include "hizli_siparis.h"
#include "ortam.h"

namespace rvz::sunucu {

// Each line's item (or candidates, or the reason it was not found) priced for dealer `carino`: the
// answer of HizliSiparisCoz.
Tablo HizliSatirlariBul(IsCagrisi& c, const std::vector<HizliSatir>& satirlar, std::int64_t carino);

} // namespace rvz::sunucu
