// The OpenAPI document: openapi.json as written, compiled in, with the schemas of the kinds the
// import writes made from the same field tables that check them.
#include "aktarim.h"
#include "api_isleyici.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>

namespace rvz::sunucu {

extern const char* const kApiIskeleti; // openapi.json, compiled in

namespace {

// Gives the schema name for an import kind. A kind added to AktarimTurleri() needs an entry here
// too: without one this throws, BelgeYap fails with it, and no document is served at all.
std::string_view SemaAdi(std::string_view tur) {
    static const std::pair<std::string_view, std::string_view> adlar[] = {
        {"items", "Item"},
        {"dealers", "Dealer"},
        {"representatives", "Representative"},
        {"users", "User"},
        {"account-movements", "AccountMovement"},
        {"invoices", "Invoice"},
        {"collections", "Collection"},
        {"pos-payments", "PosPayment"}};
    for (const auto& [ad, sema] : adlar)
        if (ad == tur)
            return sema;
    throw std::logic_error("belgede şeması olmayan tür: " + std::string(tur));
}

// Turns one row of a field table into its schema. The same enAz and enCok are read by kind: for
// text and passwords they bound the length, for whole numbers, decimals and money the value
// itself. The other kinds carry no limits into the document.
nlohmann::json AlanSemasi(const Alan& a) {
    nlohmann::json s{{"description", a.aciklama}};
    switch (a.tur) {
    case AlanTuru::Metin:
    case AlanTuru::Parola:
        s["type"] = "string";
        s["maxLength"] = static_cast<std::int64_t>(a.enCok);
        // A minimum of 0 says nothing about a length, so it is left out.
        if (a.enAz > 0)
            s["minLength"] = static_cast<std::int64_t>(a.enAz);
        if (a.tur == AlanTuru::Parola)
            s["writeOnly"] = true;
        break;
    case AlanTuru::Tam:
        s["type"] = "integer";
        s["format"] = "int64";
        s["minimum"] = static_cast<std::int64_t>(a.enAz);
        s["maximum"] = static_cast<std::int64_t>(a.enCok);
        break;
    case AlanTuru::Ondalik:
        s["type"] = "number";
        s["minimum"] = a.enAz;
        s["maximum"] = a.enCok;
        break;
    case AlanTuru::Para:
        s["type"] = "number";
        s["minimum"] = a.enAz;
        s["maximum"] = a.enCok;
        s["multipleOf"] = 0.01;
        s["description"] = std::string(a.aciklama) + " (kuruş olarak saklanır)";
        break;
    case AlanTuru::Mantik:
        s["type"] = "boolean";
        break;
    case AlanTuru::Cari:
        s["type"] = "string";
        s["nullable"] = true;
        break;
    case AlanTuru::Stok:
        s["type"] = "string";
        break;
    case AlanTuru::Tarih:
        s["type"] = "string";
        // Describes the shape alone: "2024-03-05", "2024-03-05 14:30" and "2024-03-05T14:30:00"
        // match, but so does month 99.
        s["pattern"] = "^[0-9]{4}-[0-9]{2}-[0-9]{2}([T ][0-9]{2}:[0-9]{2}(:[0-9]{2})?)?$";
        break;
    case AlanTuru::Satici:
        s["type"] = "integer";
        s["format"] = "int64";
        s["nullable"] = true;
        break;
    }
    return s;
}

// Builds the object for a document or for one of its lines; with additionalProperties false, a
// field outside the table is invalid.
nlohmann::json NesneSemasi(const std::vector<Alan>& alanlar) {
    nlohmann::json sema{{"type", "object"}, {"additionalProperties", false}};
    for (const auto& a : alanlar)
        sema["properties"][std::string(a.ad)] = AlanSemasi(a);
    return sema;
}

// Parses the skeleton, then overwrites parts of it: first the answers of the content paths, then
// for each import kind its schema and the answers of its PUT. Both sets of answers are the same
// but for the 200, where content reports a single "updated" flag in place of ImportResult.
std::string BelgeYap() {
    auto belge = nlohmann::json::parse(kApiIskeleti);
    auto& bilesenler = belge["components"];
    const auto yazmaYanitlari = nlohmann::json{
        {"200",
         {{"description", "yazıldı"},
          {"content",
           {{"application/json", {{"schema", {{"$ref", "#/components/schemas/ImportResult"}}}}}}}}},
        {"400", {{"$ref", "#/components/responses/Hatali"}}},
        {"401", {{"$ref", "#/components/responses/Anahtarsiz"}}},
        {"403", {{"$ref", "#/components/responses/Kapsamsiz"}}},
        {"413", {{"$ref", "#/components/responses/Buyuk"}}},
        {"422", {{"$ref", "#/components/responses/Gecersiz"}}},
        {"500", {{"$ref", "#/components/responses/Sunucu"}}}};
    // Keeps these two helper entries out of the served document; erasing a key that is absent does
    // nothing.
    bilesenler.erase("x-yazma-yanitlari");
    bilesenler.erase("x-icerik-yanitlari");
    auto icerikYanitlari = yazmaYanitlari;
    icerikYanitlari["200"]["content"]["application/json"]["schema"] = {
        {"type", "object"}, {"properties", {{"updated", {{"type", "boolean"}}}}}};
    // operator[] creates what it does not find, so a name missing from the skeleton would give a
    // path holding nothing but answers, not an error.
    for (auto ad : {"announcements", "advertisements", "banners", "news-line"})
        belge["paths"]["/api/v1/content/" + std::string(ad)]["put"]["responses"] = icerikYanitlari;
    for (const auto& tur : AktarimTurleri()) {
        auto sema = NesneSemasi(*tur.alanlar);
        // The braces make a one-element array, the form "required" must have; a bare string would
        // be invalid.
        sema["required"] = {std::string(tur.anahtar)};
        sema["description"] = "kapsam: " + std::string(tur.kapsam) + "; anahtar alan " +
                              std::string(tur.anahtar) + "; gönderilmeyen alan değerini korur";
        // Null for kinds that have no lines; those get no "lines" property.
        if (tur.satirAlanlari)
            sema["properties"]["lines"] = {
                {"type", "array"},
                {"minItems", 1},
                {"maxItems", kEnCokOge},
                {"description", "satırlar; gönderilince eskilerinin yerini alır, yeni belgede gerekli"},
                {"items", NesneSemasi(*tur.satirAlanlari)}};
        bilesenler["schemas"][std::string(SemaAdi(tur.ad))] = std::move(sema);
        belge["paths"]["/api/v1/" + std::string(tur.ad)]["put"]["responses"] = yazmaYanitlari;
    }
    return belge.dump(2);
}

} // namespace

// Built at the first call and kept; the language makes concurrent first callers wait for one
// build. If BelgeYap throws, nothing is kept and the next call tries again.
const std::string& ApiBelgesi() {
    static const std::string belge = BelgeYap();
    return belge;
}

} // namespace rvz::sunucu
