// Inside the import: the field tables and the writer every kind shares.
#pragma once

#include "aktarim.h"

#include <nlohmann/json.hpp>

#include <boost/container/flat_map.hpp>

#include <optional>

namespace rvz::sunucu {

const std::vector<Alan>& StokAlanlari();
const std::vector<Alan>& CariAlanlari();
const std::vector<Alan>& SaticiAlanlari();
const std::vector<Alan>& KullaniciAlanlari();
const std::vector<Alan>& HareketAlanlari();
const std::vector<Alan>& FaturaAlanlari();
const std::vector<Alan>& FaturaSatirAlanlari();
const std::vector<Alan>& TahsilatAlanlari();
const std::vector<Alan>& PosAlanlari();

// The documents' writers (belgeler.cpp).
AktarimSonucu HareketleriYaz(DepoBaglantisi& b, const nlohmann::json& ogeler);
AktarimSonucu FaturalariYaz(DepoBaglantisi& b, const nlohmann::json& ogeler);
AktarimSonucu TahsilatlariYaz(DepoBaglantisi& b, const nlohmann::json& ogeler);
AktarimSonucu PosOdemeleriniYaz(DepoBaglantisi& b, const nlohmann::json& ogeler);

// "YYYY-MM-DD", "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS" as an OLE date; nothing when it is not one.
std::optional<double> OleTarihCoz(const std::string& s);

// The columns an element sets, checked and converted from its JSON (the key field too).
// A flat map: an element sets a few dozen columns at most, and a node per column costs more than
// moving them.
using Sutunlar = boost::container::flat_map<std::string_view, Veri>;
Sutunlar SutunlaraCevir(DepoBaglantisi& b, const std::vector<Alan>& alanlar, const nlohmann::json& oge,
                        std::size_t sira);

// Updates the row of `tablo` whose `anahtarSutunu` is the element's key with the columns given, or
// inserts it when there is none (then the fields a new row needs must be there). Answers the row's
// number (`noSutunu`) and whether it was new.
struct YazilanSatir {
    std::int64_t no = 0;
    bool yeni = false;
};
// `yeniyse` may add columns to a new row before it is inserted. `bilinen`, when given, is the row's
// number already looked up (0: there is none).
YazilanSatir SatirYaz(DepoBaglantisi& b, std::string_view tablo, std::string_view noSutunu,
                      std::string_view anahtarSutunu, const std::vector<Alan>& alanlar, Sutunlar s,
                      std::size_t sira, const std::function<void(Sutunlar&)>& yeniyse = {},
                      std::optional<std::int64_t> bilinen = std::nullopt);

// The list's elements one by one, each with its place.
void OgeleriGez(const nlohmann::json& ogeler,
                const std::function<void(const nlohmann::json&, std::size_t)>& oge);

} // namespace rvz::sunucu
