/*
 * Walks text one UTF-8 sequence at a time, with Utf8Uzunluk deciding what is well formed.
 * Utf8Gecerli stops at the first bad sequence, while Utf8Onar and Gorunur substitute it and carry
 * on one byte later.
 */
#include "utf8.h"

#include <cstdint>
#include <cstring>

namespace rvz {

namespace {
constexpr std::string_view kYerineKonan = "\xEF\xBF\xBD"; // U+FFFD

// Plain char may be signed, which would make bytes from 0x80 up negative in the comparisons.
unsigned char Bayt(char c) {
    return static_cast<unsigned char>(c);
}

// Length of the well-formed UTF-8 sequence starting at s[i] (RFC 3629: no overlong forms,
// no surrogates, nothing above U+10FFFF), or 0 when there is none.
std::size_t Utf8Uzunluk(std::string_view s, std::size_t i) {
    // The caller guarantees i < s.size().
    const auto b = Bayt(s[i]);
    if (b < 0x80)
        return 1;
    std::size_t n = 0;
    // Narrowed for four lead bytes: E0 80 would be an overlong form, ED A0 a surrogate, F0 80
    // overlong, and F4 90 above U+10FFFF.
    unsigned char alt = 0x80, ust = 0xBF; // bounds of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0)
            alt = 0xA0;
        else if (b == 0xED)
            ust = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0)
            alt = 0x90;
        else if (b == 0xF4)
            ust = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; this also keeps the reads below in
    // range.
    if (s.size() - i < n)
        return 0;
    if (Bayt(s[i + 1]) < alt || Bayt(s[i + 1]) > ust)
        return 0;
    for (std::size_t k = 2; k < n; ++k)
        if ((Bayt(s[i + k]) & 0xC0) != 0x80)
            return 0;
    return n;
}

} // namespace

bool Utf8Gecerli(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        // Most text is ASCII: eight bytes at a time while none has its high bit set.
        if (s.size() - i >= 8) {
            std::uint64_t sekiz;
            // memcpy allows any alignment, and the mask is the same in every byte, so byte order
            // does not matter.
            std::memcpy(&sekiz, s.data() + i, 8);
            if ((sekiz & 0x8080808080808080u) == 0) {
                i += 8;
                continue;
            }
        }
        const auto n = Utf8Uzunluk(s, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::string Utf8Onar(std::string_view s) {
    if (Utf8Gecerli(s))
        return std::string(s);
    std::string sonuc;
    sonuc.reserve(s.size() + 16);
    for (std::size_t i = 0; i < s.size();) {
        const auto n = Utf8Uzunluk(s, i);
        if (n == 0) {
            sonuc.append(kYerineKonan);
            // Only one byte is skipped: E2 82 41 becomes two U+FFFD and then "A", so the valid
            // letter survives.
            ++i;
            continue;
        }
        sonuc.append(s.substr(i, n));
        i += n;
    }
    return sonuc;
}

std::string Gorunur(std::string_view s, std::size_t enCok) {
    std::string sonuc;
    for (std::size_t i = 0; i < s.size();) {
        auto n = Utf8Uzunluk(s, i);
        std::string_view parca;
        if (n == 0) {
            parca = kYerineKonan;
            n = 1;
        } else if (n == 1 && (Bayt(s[i]) < 0x20 || Bayt(s[i]) == 0x7F)) {
            parca = "?";
        } else if (n == 2 && Bayt(s[i]) == 0xC2 && Bayt(s[i + 1]) < 0xA0) { // C1 controls
            parca = "?";
        } else {
            parca = s.substr(i, n);
        }
        // Checked before appending, so no letter is split. The mark comes on top of enCok: a limit
        // of 80 can give 83 bytes.
        if (sonuc.size() + parca.size() > enCok) {
            sonuc.append("…");
            break;
        }
        sonuc.append(parca);
        i += n;
    }
    return sonuc;
}

} // namespace rvz
