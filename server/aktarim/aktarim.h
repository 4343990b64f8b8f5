// What the distributor's accounting system sends: items, dealers, representatives and users,
// each a list of JSON objects keyed by the accounting system's own key. The integration API and
// `admin import` write through the same code: every element checked, then all of them written
// in one transaction, or none when one is refused.
#pragma once

#include "depo.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rvz::sunucu {

// A refused element: its place in the list (from 0) and why, in Turkish.
class AktarimHatasi : public std::runtime_error {
public:
    AktarimHatasi(std::size_t sira, const std::string& neden) : std::runtime_error(neden), sira_(sira) {}
    std::size_t Sira() const { return sira_; }

private:
    std::size_t sira_;
};

// A request names at most this many elements.
inline constexpr std::size_t kEnCokOge = 10000;

enum class AlanTuru {
    Metin,   // text
    Tam,     // whole number
    Ondalik, // number
    Para,    // lira with at most two decimals on the wire, kuruş in the database
    Mantik,  // true / false, 1 / 0 in the database
    Cari,    // a dealer's CARIKOD, CARINO in the database
    Satici,  // a representative's SATICINO that must exist, or null
    Parola,  // a password, kept as its Argon2id hash
    Tarih,   // "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM[:SS]", the distributor's local time; an OLE date inside
    Stok,    // an item's KOD, its STOKNO in the database
};

struct Alan {
    std::string_view ad; // the name on the wire and in a CSV header
    AlanTuru tur;
    std::string_view sutun;     // the database column
    double enAz = 0, enCok = 0; // numbers' range; texts' longest length in characters (enCok)
    bool yeniyeGerekli = false; // a new row needs it
    std::string_view aciklama;  // the meaning, in the API's document
};

struct AktarimSonucu {
    std::int64_t eklenen = 0, guncellenen = 0;
};

// One kind of data: its name in the API's path and in `admin import KIND`, the key scope that may
// write it, the key field and the fields.
struct AktarimTuru {
    std::string_view ad;
    std::string_view kapsam;
    std::string_view anahtar; // the field that names the row
    const std::vector<Alan>* alanlar;
    // Checks and writes the elements inside the caller's writing transaction.
    AktarimSonucu (*yaz)(DepoBaglantisi& b, const nlohmann::json& ogeler);
    // The fields of an element's lines ("lines": an invoice's), or null for a kind without lines.
    // A CSV file has a row per line, the element's fields repeated on each.
    const std::vector<Alan>* satirAlanlari = nullptr;
};

const std::vector<AktarimTuru>& AktarimTurleri();
const AktarimTuru* AktarimTuruBul(std::string_view ad);

// Checks the list (an array of at most kEnCokOge objects) and writes it in one transaction.
AktarimSonucu Aktar(Depo& depo, const AktarimTuru& tur, const nlohmann::json& ogeler);

// A CSV file's rows (the first names the columns) as the kind's elements: each cell converted to
// its field's type, so that the file goes through the same checks as the API's JSON. A refused
// cell raises std::runtime_error naming its line. Columns that name no field are left out and
// listed in `yokSayilan`; `satirNolari` gets each element's first line (the header is line 1).
nlohmann::json CsvOgeleri(const AktarimTuru& tur, std::istream& csv,
                          std::vector<std::string>* yokSayilan = nullptr,
                          std::vector<std::size_t>* satirNolari = nullptr);

// A table's rows (the first names the columns, as a CSV file's or a spreadsheet's) as the kind's
// elements, as CsvOgeleri makes them.
nlohmann::json TabloOgeleri(const AktarimTuru& tur, const std::vector<std::vector<std::string>>& tablo,
                            std::vector<std::string>* yokSayilan = nullptr,
                            std::vector<std::size_t>* satirNolari = nullptr);

// A number as a spreadsheet or a person writes it, the decimal mark '.' or ','; raises
// std::invalid_argument (Turkish) for anything else.
double OndalikCoz(std::string s);

// An OLE date (days since 1899-12-30 in local time, the fraction the time of day) as
// "YYYY-MM-DDTHH:MM:SS", without a zone.
std::string OleIso(double ole);

// One line of a CSV file split at `ayrac`.
std::vector<std::string> CsvSatiri(const std::string& satir, char ayrac);

} // namespace rvz::sunucu
