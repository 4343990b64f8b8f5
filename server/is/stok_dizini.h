// The catalogue in memory for the stock search: every item's folded key, a trigram index of the
// keys, and the item's row already in its wire form but for the cells that depend on the dealer.
// The database stays the truth: each search first compares the catalogue's change counter
// (server/depo/degisiklik.h) with the copy's, and reads the items written since, whichever
// process wrote them. Plain SQL through DepoBaglantisi, so every backend serves it.
#pragma once

#include "depo.h"
#include "para.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rvz::sunucu {

class StokDizini {
public:
    StokDizini();
    ~StokDizini();
    StokDizini(const StokDizini&) = delete;
    StokDizini& operator=(const StokDizini&) = delete;

    // The STOKNOs of the items matching `terim` (AramaTerimiCoz), most relevant first: an exact
    // code, barcode or OEM number, then codes starting with the term, then the rest by STOKNO;
    // at most `sinir`.
    std::vector<std::int64_t> Bul(DepoBaglantisi& b, std::string_view terim, std::size_t sinir);

    // For each part number (folded as AramaAnahtari folds it): the items whose code, barcode, an
    // OEM number, special code 1 or maker's code is that number (`tam`), the code's match first;
    // when there is none, the items whose code starts with it. At most `sinir` for each; a number
    // of fewer than three letters and digits matches nothing.
    struct NumaraEslesmesi {
        std::int64_t stokno;
        bool tam;
    };
    std::vector<std::vector<NumaraEslesmesi>>
    NumaralaraGore(DepoBaglantisi& b, const std::vector<std::string>& numaralar, std::size_t sinir);

    // The same items as a table in wire form, with StokTablosu's columns priced for `ind`
    // (for Deger::KodluPaket). While another thread reads the whole catalogue for the first time
    // (a server that has just started on a large one), answered as AraVeritabanindan answers.
    std::string Ara(DepoBaglantisi& b, std::string_view terim, const Indirimler& ind, std::size_t sinir);

    // Ara's answer from the database instead of the copy: the items whose stored key (ARAMA)
    // holds every word, in one pass over the table, only the first `sinir` of them read whole.
    // Slower than the copy and keeps nothing, so that the first searches after a start need not
    // wait for the whole catalogue. An item that replaced a found one is added only when it is
    // among those first ones too.
    std::string AraVeritabanindan(DepoBaglantisi& b, std::string_view terim, const Indirimler& ind,
                                  std::size_t sinir);

    // Reads the catalogue now, so that the first search after a start does not wait for it.
    void Hazirla(DepoBaglantisi& b) { Guncel(b); }
    // Whether a thread is reading the first copy (searches meanwhile go to the database).
    bool IlkKopyaOkunuyor() const;

    // What the copy in memory holds and costs (brought up to date first): the items, the bytes of
    // their folded keys and of their rows in wire form, and every byte the copy keeps allocated.
    struct Olcu {
        std::size_t kalem = 0, anahtarBayti = 0, satirBayti = 0, toplamBayt = 0;
    };
    Olcu Boyut(DepoBaglantisi& b);

    struct Gorunum;

private:
    std::shared_ptr<const Gorunum> Guncel(DepoBaglantisi& b);

    struct Ic;
    std::unique_ptr<Ic> ic_;
};

} // namespace rvz::sunucu
