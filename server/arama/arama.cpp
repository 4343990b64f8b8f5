/*
 * Folds codes, names and typed terms to one plain form and ranks items by it. AramaAnahtari does
 * the folding for both sides: StokAnahtari builds an item's key with it, AramaTerimiCoz the words
 * of a term, so the two can be compared byte by byte. A change to the folding therefore makes keys
 * built earlier disagree with new terms. EsitAlan and Yakinlik read the finished key and expect a
 * term that is already folded.
 */
#include "arama.h"

#include <cstdint>

namespace rvz::sunucu {

namespace {

// The ASCII letter a Turkish (or other common Latin) letter folds to, or 0 to drop it.
char Katla(std::uint32_t c) {
    switch (c) {
    case 0xC7:
    case 0xE7:
        return 'C'; // Ç ç
    case 0x11E:
    case 0x11F:
        return 'G'; // Ğ ğ
    case 0x130:
    case 0x131:
        return 'I'; // İ ı
    case 0xD6:
    case 0xF6:
        return 'O'; // Ö ö
    case 0x15E:
    case 0x15F:
        return 'S'; // Ş ş
    case 0xDC:
    case 0xFC:
        return 'U'; // Ü ü
    case 0xC2:
    case 0xE2:
        return 'A'; // Â â
    case 0xCE:
    case 0xEE:
        return 'I'; // Î î
    case 0xDB:
    case 0xFB:
        return 'U'; // Û û
    default:
        return 0;
    }
}

} // namespace

std::string AramaAnahtari(std::string_view metin) {
    std::string a;
    a.reserve(metin.size());
    for (std::size_t i = 0; i < metin.size();) {
        const auto b = static_cast<unsigned char>(metin[i]);
        if (b < 0x80) {
            ++i;
            if (b >= 'a' && b <= 'z')
                a += static_cast<char>(b - 'a' + 'A');
            else if ((b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9'))
                a += static_cast<char>(b);
            continue;
        }
        // Decode one UTF-8 sequence; broken bytes are skipped.
        int uzunluk = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
        // Keeps the payload bits of the lead byte; each following byte adds six more. Ş is C5 9E:
        // 5 shifted left by 6, with 0x1E added, gives 0x15E, which Katla turns into S.
        std::uint32_t c = uzunluk == 2 ? (b & 0x1Fu) : uzunluk == 3 ? (b & 0x0Fu) : (b & 0x07u);
        bool gecerli = uzunluk > 1 && i + static_cast<std::size_t>(uzunluk) <= metin.size();
        for (int k = 1; gecerli && k < uzunluk; ++k) {
            const auto d = static_cast<unsigned char>(metin[i + static_cast<std::size_t>(k)]);
            if ((d & 0xC0) != 0x80)
                gecerli = false;
            c = (c << 6) | (d & 0x3Fu);
        }
        // A broken sequence moves on by one byte only, so that a good character right after it is
        // still read.
        i += gecerli ? static_cast<std::size_t>(uzunluk) : 1;
        if (gecerli)
            if (char k = Katla(c))
                a += k;
    }
    return a;
}

std::string StokAnahtari(std::initializer_list<std::string_view> alanlar) {
    std::string a;
    for (auto alan : alanlar) {
        if (!a.empty())
            a += '|';
        a += AramaAnahtari(alan);
    }
    return a;
}

AramaTerimi AramaTerimiCoz(std::string_view terim) {
    AramaTerimi t;
    std::size_t i = 0;
    while (i < terim.size()) {
        while (i < terim.size() && (terim[i] == ' ' || terim[i] == '\t'))
            ++i;
        const auto bas = i;
        while (i < terim.size() && terim[i] != ' ' && terim[i] != '\t')
            ++i;
        auto sozcuk = AramaAnahtari(terim.substr(bas, i - bas));
        if (sozcuk.empty())
            continue;
        // Equals the folding of the whole term, since the blanks between words fold to nothing.
        t.butun += sozcuk;
        t.sozcukler.push_back(std::move(sozcuk));
    }
    return t;
}

// Compares whole fields, never parts: in "A1|B2|C3" the term B2 gives 1 and B gives -1. The bound
// on bas is inclusive so that an empty last field is still compared; after the last field bas is
// one past the size and ends the loop.
int EsitAlan(std::string_view anahtar, std::string_view butun, int alanlar) {
    std::size_t bas = 0;
    for (int alan = 0; alan < alanlar && bas <= anahtar.size(); ++alan) {
        auto son = anahtar.find('|', bas);
        if (son == std::string_view::npos)
            son = anahtar.size();
        if (anahtar.substr(bas, son - bas) == butun)
            return alan;
        bas = son + 1;
    }
    return -1;
}

int Yakinlik(std::string_view anahtar, std::string_view butun) {
    // KOD, BARKOD, OEM1–OEM4 and OEMNO are the first seven fields of the key.
    if (EsitAlan(anahtar, butun, 7) >= 0)
        return 0;
    // With the code PRV100011 the term PRV100 gives 1, while 100011, found only inside the code,
    // gives 2.
    const auto kod = anahtar.substr(0, anahtar.find('|'));
    return kod.starts_with(butun) ? 1 : 2;
}

} // namespace rvz::sunucu
