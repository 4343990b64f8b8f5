// Records an attacker sends as a call's session record: thousands of keys, or arrays nested
// deeper than any real record.
#pragma once

#include <cstddef>
#include <string>

namespace rvz::test {

// A session record whose "fields" hold `adet` keys of no field ("k0", "k1" …).
inline std::string CokAnahtarliKayit(int adet) {
    std::string s = R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":{)";
    for (int i = 0; i < adet; ++i)
        s += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
    return s + "}}";
}

// `derinlik` arrays, each inside the last.
inline std::string IcIceKayit(std::size_t derinlik) {
    return std::string(derinlik, '[') + std::string(derinlik, ']');
}

} // namespace rvz::test
