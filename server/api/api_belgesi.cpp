// The OpenAPI document: openapi.json as written, compiled in, with the schemas of the kinds the
// import writes made from the same field tables that check them.
#include "aktarim.h"
#include "api_isleyici.h"

#include <nlohmann/json.hpp>

namespace rvz::sunucu {

extern const char* const kApiIskeleti; // openapi.json, compiled in

namespace {

std::string_view SemaAdi(std::string_view tur) {
    if (tur == "items")
        return "Item";
    if (tur == "dealers")
        return "Dealer";
    if (tur == "representatives")
        return "Representative";
    return "User";
}

nlohmann::json AlanSemasi(const Alan& a) {
    nlohmann::json s{{"description", a.aciklama}};
    switch (a.tur) {
    case AlanTuru::Metin:
    case AlanTuru::Parola:
        s["type"] = "string";
        s["maxLength"] = static_cast<std::int64_t>(a.enCok);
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
    case AlanTuru::Satici:
        s["type"] = "integer";
        s["format"] = "int64";
        s["nullable"] = true;
        break;
    }
    return s;
}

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
    bilesenler.erase("x-yazma-yanitlari");
    for (const auto& tur : AktarimTurleri()) {
        nlohmann::json sema{{"type", "object"},
                            {"additionalProperties", false},
                            {"required", {std::string(tur.anahtar)}},
                            {"description", "kapsam: " + std::string(tur.kapsam) + "; anahtar alan " +
                                                std::string(tur.anahtar) +
                                                "; gönderilmeyen alan değerini korur"}};
        for (const auto& a : *tur.alanlar)
            sema["properties"][std::string(a.ad)] = AlanSemasi(a);
        bilesenler["schemas"][std::string(SemaAdi(tur.ad))] = std::move(sema);
        belge["paths"]["/api/v1/" + std::string(tur.ad)]["put"]["responses"] = yazmaYanitlari;
    }
    return belge.dump(2);
}

} // namespace

const std::string& ApiBelgesi() {
    static const std::string belge = BelgeYap();
    return belge;
}

} // namespace rvz::sunucu
