// The audit table: every login try and every write from outside, with time, machine, address and
// result. `admin audit` lists it.
#pragma once

#include "ortam.h"

#include <string>
#include <string_view>

namespace rvz::sunucu {

struct DenetimKaydi {
    std::string_view olay;  // "giris", "cikis", …
    std::string_view sonuc; // "basarili", "hatali", "kilitli", …
    std::string kullaniciAdi;
    std::string ayrinti;
};

// Writes one row; answers its number.
std::int64_t Denetle(const IsOrtami& o, DepoBaglantisi& b, const CagriBaglami& baglam, const DenetimKaydi& k);

} // namespace rvz::sunucu
