// The search key of stock items: codes and names folded so that case, Turkish letters
// and the spaces, dots, dashes (any punctuation) inside part numbers do not matter.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace rvz::sunucu {

// Upper-case ASCII letters and digits only: "Fren Balatası Ön" -> "FRENBALATASION",
// "04465-0K 090" -> "044650K090".
std::string AramaAnahtari(std::string_view metin);

// The key of one item: the keys of its codes and names joined by "|", so that no match
// spans two fields.
std::string StokAnahtari(std::initializer_list<std::string_view> alanlar);

// A term as users type it: its words folded, in their order, those that fold to nothing left
// out ("ön balata" -> ON, BALATA), and the whole term folded (ONBALATA). An item matches when
// each word is part of its key; a part number typed with or without its spaces, dots and
// dashes matches either way.
struct AramaTerimi {
    std::vector<std::string> sozcukler;
    std::string butun;
    bool Bos() const { return sozcukler.empty(); }
};
AramaTerimi AramaTerimiCoz(std::string_view terim);

// Which of the key's first `alanlar` fields (StokAnahtari's order) is `butun`, or -1.
int EsitAlan(std::string_view anahtar, std::string_view butun, int alanlar);

// How close an item is to the whole folded term, by its key (StokAnahtari's field order):
// 0 the term is its code, barcode or an OEM number; 1 its code starts with the term; 2 else.
int Yakinlik(std::string_view anahtar, std::string_view butun);

} // namespace rvz::sunucu
