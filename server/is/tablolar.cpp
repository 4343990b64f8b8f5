/*
 * Assigns each result column a kind from its name and brings cells to that kind, so a query's rows
 * become a typed table. The names sit in one constant map, which SutunTuruVer searches; Tabloya
 * asks it for each column, lets the caller's own list override the answer, then converts the rows
 * cell by cell. Yaz puts later writes through the same conversion, using the kind stored in the
 * table, so an override given to Tabloya still holds there. OndalikAl and Yaz find their cell by
 * the column's position, so the row passed must be laid out like the table.
 */
#include "tablolar.h"

#include <stdexcept>
#include <unordered_map>

namespace rvz::sunucu {

namespace {

// The keys are views of string literals, which live as long as the program, so the map owns no
// text. A name built at run time must not be added as a key: its view would dangle.
const std::unordered_map<std::string_view, SutunTuru>& Turler() {
    using S = SutunTuru;
    // Filled on the first call; C++ makes other threads wait for that initialisation. The map is
    // const afterwards, so concurrent lookups need no lock.
    static const std::unordered_map<std::string_view, SutunTuru> m = [] {
        std::unordered_map<std::string_view, SutunTuru> t;
        for (auto ad : {"CARINO",
                        "STOK_STOKNO",
                        "STOKNO",
                        "SIRANO",
                        "SIPARISNO",
                        "DURUM",
                        "Y",
                        "K",
                        "RESIM",
                        "BARKOD_BARKODNO",
                        "SEC",
                        "IDNO",
                        "AKTAR",
                        "VERENIDNO",
                        "TESLIMID",
                        "KARGOID",
                        "VERENSIRANO",
                        "STOKHAR_NO",
                        "SATICINO",
                        "VADE",
                        "VADEKONTROLGUN",
                        "VADEKONTROLAY",
                        "SEPET",
                        "ALINDI",
                        "ONAYLANDI",
                        "GORULDU",
                        "HAZIRLANDI",
                        "PARCALIHAZIRLANDI",
                        "SEVKEDILDI",
                        "Ref",
                        "STOKHAR_CARINO",
                        "SUBE_NO",
                        "IRSALIYETIPINO",
                        "SIPARISTIPI",
                        "BELGENO",
                        "SATIR",
                        "SATIRDURUMU",
                        "ADAY",
                        "LISTENO",
                        "SATIRSAYISI"})
            t[ad] = S::Integer;
        // Assignment through operator[] lets a repeated name simply overwrite its entry; a name
        // placed in two of the lists would take the kind of the later one.
        for (auto ad : {"KDV",
                        "KALAN",
                        "ALINANSIPARIS",
                        "VERILENSIPARIS",
                        "LISTEFIYAT1",
                        "KAMPFIYAT",
                        "FIYAT",
                        "ESKIFIYAT",
                        "IND1",
                        "IND2",
                        "IND3",
                        "IND4",
                        "INDIRIM",
                        "NETFIYAT",
                        "KDVDAHIL",
                        "MIKTAR",
                        "BIRIMFIYAT",
                        "TUTAR",
                        "INDIRIMORANI1",
                        "INDIRIMORANI2",
                        "INDIRIMORANI3",
                        "INDIRIMORANI4",
                        "INDIRIMTUTAR",
                        "NETBIRIMFIYAT",
                        "VERGITUTARI",
                        "NETTUTAR",
                        "KURTL",
                        "VERGI",
                        "TESLIMEDILEN",
                        "ILKFIYAT",
                        "ELDEKI",
                        "TLBAKIYE",
                        "BORC",
                        "ALACAK",
                        "BAKIYE",
                        "MATRAH",
                        "TOPLAMINDIRIM",
                        "KDVTUTAR",
                        "TOPLAM",
                        "Tutar",
                        "KurTL",
                        "Döviz Tutar",
                        "STOKHAR_MIKTAR",
                        "STOKHAR_TLBIRIMFIYATI",
                        "STOKHAR_TLTUTAR",
                        "STOKHAR_TLVERGI",
                        "STOKHAR_INDIRIM1",
                        "STOKHAR_INDIRIM2",
                        "STOKHAR_INDIRIM3",
                        "STOKHAR_INDIRIM4",
                        "STOKHAR_INDIRIM5",
                        "STOKHAR_INDIRIM6",
                        "STOKHAR_INDIRIM7",
                        "STOKHAR_INDIRIM8",
                        "STOKHAR_TOPLAMINDIRIM",
                        "STOKHAR_TOPLAMMASRAF",
                        "STOKHAR_NETTLBIRIMFIYATI",
                        "STOKHAR_NETTLTUTAR",
                        "STOKHAR_DOVIZBIRIMFIYATI",
                        "STOKHAR_DOVIZVERGI",
                        "STOKHAR_DOVIZTUTAR",
                        "STOKHAR_MASRAF1",
                        "STOKHAR_MASRAF2",
                        "STOKHAR_DOVIZTOPLAMINDIRIM",
                        "STOKHAR_DOVIZTOPLAMMASRAF",
                        "STOKHAR_NETDOVIZBIRIMFIYATI",
                        "STOKHAR_NETDOVIZTUTAR",
                        "STOKHAR_KURTL",
                        "TLVERGI",
                        "INDIRIM",
                        "GECIKEN"})
            t[ad] = S::Double;
        // Case counts in the lookup: "Vade" is a DateTime here, while "VADE" is an Integer above.
        for (auto ad : {"TARIH", "VERILISTARIHI", "STOKHAR_HAREKETTARIHI", "STOKHAR_VADE",
                        "STOKHAR_IRSTARIHI", "SIPARISTARIHI", "Tarih", "Vade"})
            t[ad] = S::DateTime;
        return t;
    }();
    return m;
}

// The kind decides the cell's storage form through HucreBicimiVer, so several kinds may share one
// conversion.
Hucre Donustur(const Hucre& h, SutunTuru tur) {
    // An empty cell stays empty whatever the column's kind, so a missing number is not turned into
    // a value.
    if (std::holds_alternative<std::monostate>(h))
        return h;
    switch (HucreBicimiVer(tur)) {
    case HucreBicimi::Tamsayi:
        return Sayi(h);
    case HucreBicimi::Ondalik:
        return Ondalik(h);
    case HucreBicimi::Metin:
        return Metin(h);
    }
    // Reached only for a form outside the three cases; the cell then passes unchanged.
    return h;
}

} // namespace

// An unlisted name is no error: it falls back to WideText. A new numeric or date column therefore
// travels as text until it is listed in Turler or given in `ozel`.
SutunTuru SutunTuruVer(std::string_view ad) {
    auto it = Turler().find(ad);
    return it == Turler().end() ? SutunTuru::WideText : it->second;
}

// Columns come first because each cell's conversion reads the kind stored at its own index; a
// query without rows still yields its typed columns. No row may hold more cells than `adlar` has
// names.
Tablo Tabloya(const SorguSonucu& s, OzelTurler ozel) {
    Tablo t;
    for (const auto& ad : s.adlar) {
        // The shared kind is only the default. The scan of `ozel` does not stop at a match, so of
        // two pairs with the same name the last wins.
        auto tur = SutunTuruVer(ad);
        for (const auto& [o, ot] : ozel)
            if (o == ad)
                tur = ot;
        t.SutunEkle(ad, tur);
    }
    t.satirlar.reserve(s.satirlar.size());
    for (const auto& r : s.satirlar) {
        std::vector<Hucre> satir;
        satir.reserve(r.size());
        for (std::size_t i = 0; i < r.size(); ++i)
            satir.push_back(Donustur(r[i], t.sutunlar[i].tur));
        t.satirlar.push_back(std::move(satir));
    }
    return t;
}

// Works on a row that SutunEkle is still extending, as long as `ad` is an older column: the new
// column is already in the table, but its cell is not yet in the row.
double OndalikAl(const Tablo& t, const std::vector<Hucre>& r, std::string_view ad) {
    const int i = t.SutunNo(ad);
    // A missing column is a programming error, so it throws instead of letting a negative index
    // wrap to a huge one in the cast below.
    if (i < 0)
        throw std::logic_error("sütun yok: " + std::string(ad));
    return Ondalik(r[static_cast<std::size_t>(i)]);
}

// Changes only `r`; the table is consulted for the position and kind. An empty `h` clears the
// cell.
void Yaz(Tablo& t, std::vector<Hucre>& r, std::string_view ad, Hucre h) {
    const int i = t.SutunNo(ad);
    if (i < 0)
        throw std::logic_error("sütun yok: " + std::string(ad));
    r[static_cast<std::size_t>(i)] = Donustur(h, t.sutunlar[static_cast<std::size_t>(i)].tur);
}

} // namespace rvz::sunucu
