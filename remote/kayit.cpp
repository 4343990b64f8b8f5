/*
 * Writes records as JSON objects and reads them back. Writing numbers the objects from one counter
 * that is passed down through nested records. Reading takes the class from "type", creates a
 * default record by that name and lets it fill its own fields. Both text readers end in
 * KayitNesnedenCoz; GirdiKaydiCoz first applies limits on size, depth and keys to what a client
 * sent. The AlanOku overloads convert one field each, and a value that does not fit ends in a
 * KayitHatasi.
 */
#include "kayit.h"

#include "baglantiu.h"
#include "mobilstokunit.h"

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

namespace rvz {

Json KayitJson(const TKayit& kayit, int& id) {
    Json j = Json::object();
    j["type"] = kayit.SinifAdi();
    // The number is taken before the fields are written, so an outer record comes before the ones
    // inside it: 1 for the record, 2 for its first nested object.
    j["id"] = id++;
    j["fields"] = kayit.AlanlarYaz(id);
    return j;
}

// dump() throws on text that is not valid UTF-8, so string fields must already be UTF-8.
std::string KayitJsonMetni(const TKayit& kayit) {
    int id = 1;
    return KayitJson(kayit, id).dump();
}

// A record class can be read only if it has a row here; a new one must be added, or its JSON is
// refused as unknown. The caller owns the new record.
std::unique_ptr<TKayit> KayitOlustur(std::string_view sinifAdi) {
    using Yapici = std::pair<std::string_view, std::function<std::unique_ptr<TKayit>()>>;
    static const Yapici yapicilar[] = {
        {TSonucBilgisi::kSinif, [] { return std::make_unique<TSonucBilgisi>(); }},
        {TSiparisDipAyrinti::kSinif, [] { return std::make_unique<TSiparisDipAyrinti>(); }},
        {TTusSonuclari::kSinif, [] { return std::make_unique<TTusSonuclari>(); }},
        {TMobilStok::kSinif, [] { return std::make_unique<TMobilStok>(); }},
        {TMobilStoklar::kSinif, [] { return std::make_unique<TMobilStoklar>(); }},
        {TMobilSepet::kSinif, [] { return std::make_unique<TMobilSepet>(); }},
        {TMobilSepetler::kSinif, [] { return std::make_unique<TMobilSepetler>(); }},
        {TMobilCariBilgisi::kSinif, [] { return std::make_unique<TMobilCariBilgisi>(); }},
        {TAcilisEkran::kSinif, [] { return std::make_unique<TAcilisEkran>(); }},
        {TAcilisEkranlar::kSinif, [] { return std::make_unique<TAcilisEkranlar>(); }},
        {TAcilisEkranlariki::kSinif, [] { return std::make_unique<TAcilisEkranlariki>(); }},
    };
    for (const auto& [ad, yap] : yapicilar)
        if (ad == sinifAdi)
            return yap();
    return nullptr;
}

std::unique_ptr<TKayit> KayitNesnedenCoz(const Json& nesne, std::string_view beklenenSinif) {
    if (!nesne.is_object())
        throw KayitHatasi("kayıt bir JSON nesnesi değil");
    auto tur = nesne.find("type");
    if (tur == nesne.end() || !tur->is_string())
        throw KayitHatasi("kaydın \"type\" üyesi yok");
    const auto& sinif = tur->get_ref<const std::string&>();
    // An empty `beklenenSinif` lets through any class that KayitOlustur knows.
    if (!beklenenSinif.empty() && sinif != beklenenSinif)
        throw KayitHatasi("beklenen kayıt " + std::string(beklenenSinif) + ", gelen " + sinif);
    auto kayit = KayitOlustur(sinif);
    if (!kayit)
        throw KayitHatasi("bilinmeyen kayıt sınıfı " + sinif);
    // A record without "fields" is accepted and keeps its defaults. If a field is refused midway,
    // the half-filled record is freed and the caller gets only the exception.
    auto alanlar = nesne.find("fields");
    if (alanlar != nesne.end())
        kayit->AlanlarOku(*alanlar);
    return kayit;
}

std::unique_ptr<TKayit> KayitCoz(std::string_view json, std::string_view beklenenSinif) {
    // The last argument turns off the parser's own exceptions; bad JSON comes back as a discarded
    // value and is reported as KayitHatasi like other refusals.
    Json nesne = Json::parse(json.begin(), json.end(), nullptr, false);
    if (nesne.is_discarded())
        throw KayitHatasi("kayıt geçerli bir JSON değil");
    return KayitNesnedenCoz(nesne, beklenenSinif);
}

std::unique_ptr<TKayit> GirdiKaydiCoz(std::string_view json, std::string_view sinif) {
    if (json.size() > kEnBuyukGirdiKaydi)
        throw KayitHatasi("kayıt çok büyük (" + std::to_string(json.size()) + " bayt, en çok " +
                          std::to_string(kEnBuyukGirdiKaydi) + ")");
    // This default record only answers AlaniVar during parsing; the one returned is created
    // separately.
    const auto bos = KayitOlustur(sinif);
    if (!bos)
        throw KayitHatasi("bilinmeyen kayıt sınıfı " + std::string(sinif));
    // Depth 1 holds the record's own members, depth 2 those of "fields" (and of any other object
    // member, which is refused afterwards all the same).
    const auto suzgec = [&bos](int derinlik, Json::parse_event_t olay, Json& deger) {
        // Throwing from the callback ends the parse at once, so the rest of an overly deep text is
        // not read.
        if (derinlik > kEnBuyukGirdiDerinligi)
            throw KayitHatasi("kayıt çok derin (en çok " + std::to_string(kEnBuyukGirdiDerinligi) +
                              " düzey)");
        // Only keys are filtered. Returning false for a key drops its value too.
        if (olay != Json::parse_event_t::key)
            return true;
        const auto& ad = deger.get_ref<const std::string&>();
        if (derinlik == 1)
            return ad == "type" || ad == "id" || ad == "fields";
        // Keys below depth 2 are kept without a name check; only the depth limit applies to them.
        return derinlik != 2 || bos->AlaniVar(ad);
    };
    Json nesne = Json::parse(json.begin(), json.end(), suzgec, false);
    if (nesne.is_discarded())
        throw KayitHatasi("kayıt geçerli bir JSON değil");
    return KayitNesnedenCoz(nesne, sinif);
}

namespace ayrinti {

namespace {
[[noreturn]] void TurHatasi(const char* ad, const char* beklenen) {
    throw KayitHatasi(std::string(ad) + " alanı " + beklenen + " olmalı");
}
} // namespace

// Needed before the field lookups: find() on a non-object finds nothing, so a wrong "fields" would
// pass silently as a record of defaults.
void FieldsNesnesiMi(const Json& j) {
    if (!j.is_object())
        throw KayitHatasi("kaydın \"fields\" üyesi bir nesne olmalı");
}

void AlanOku(const Json& j, const char* ad, std::string& hedef) {
    if (!j.is_string())
        TurHatasi(ad, "metin");
    hedef = j.get<std::string>();
}

// A whole number is accepted even when written as a float, so 5 and 5.0 both give 5.
void AlanOku(const Json& j, const char* ad, std::int32_t& hedef) {
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        // The range is tested in 64 bits before narrowing: 2147483647 is stored, 2147483648 is
        // refused.
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            TurHatasi(ad, "32 bitlik bir tamsayı");
        hedef = static_cast<std::int32_t>(v);
        return;
    }
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            TurHatasi(ad, "32 bitlik bir tamsayı");
        hedef = static_cast<std::int32_t>(v);
        return;
    }
    if (j.is_number_float()) {
        const double v = j.get<double>();
        // 3.5 fails the trunc comparison. The limits must be tested before the cast, because
        // converting an out-of-range double is undefined.
        if (v != std::trunc(v) || v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
            TurHatasi(ad, "32 bitlik bir tamsayı");
        hedef = static_cast<std::int32_t>(v);
        return;
    }
    TurHatasi(ad, "tamsayı");
}

// Integers are accepted too, but beyond 2^53 they may be rounded.
void AlanOku(const Json& j, const char* ad, double& hedef) {
    if (!j.is_number())
        TurHatasi(ad, "sayı");
    hedef = j.get<double>();
}

// The numbers 0 and 1 are not taken as booleans.
void AlanOku(const Json& j, const char* ad, bool& hedef) {
    if (!j.is_boolean())
        TurHatasi(ad, "true ya da false");
    hedef = j.get<bool>();
}

} // namespace ayrinti

} // namespace rvz
