/*
 * Defines how single values and tables are held in memory, with names for their kinds and makers
 * for typed values. A value carries its kind in tur, and each maker fills only the field for that
 * kind: tam for whole numbers and booleans, ondalik for doubles, metin for text, bytes and JSON,
 * and a shared pointer for tables. Code reading a value therefore checks tur first, as TDBXValue
 * does.
 */
#include "deger.h"

#include <chrono>

namespace rvz {

// These names appear in the type mismatch messages of TDBXValue. Without a default label compilers
// can warn about a kind left out; the question mark answers a number outside the enum.
std::string_view DegerTuruAdi(DegerTuru tur) {
    switch (tur) {
    case DegerTuru::Null:
        return "null";
    case DegerTuru::Integer:
        return "Integer";
    case DegerTuru::Int64:
        return "Int64";
    case DegerTuru::Double:
        return "Double";
    case DegerTuru::Boolean:
        return "Boolean";
    case DegerTuru::String:
        return "string";
    case DegerTuru::VeriPaketi:
        return "OleVariant";
    case DegerTuru::TabloOkuyucu:
        return "TDBXReader";
    case DegerTuru::Akis:
        return "TStream";
    case DegerTuru::JsonDizi:
        return "TJSONArray";
    case DegerTuru::Kayit:
        return "record";
    case DegerTuru::Callback:
        return "TDBXCallback";
    }
    return "?";
}

std::string_view SutunTuruAdi(SutunTuru tur) {
    switch (tur) {
    case SutunTuru::Integer:
        return "integer";
    case SutunTuru::Int64:
        return "int64";
    case SutunTuru::Double:
        return "double";
    case SutunTuru::Currency:
        return "currency";
    case SutunTuru::Bcd:
        return "decimal";
    case SutunTuru::Boolean:
        return "boolean";
    case SutunTuru::Date:
        return "date";
    case SutunTuru::DateTime:
        return "datetime";
    case SutunTuru::WideText:
        return "widetext";
    case SutunTuru::AnsiText:
        return "ansitext";
    case SutunTuru::Bytes:
        return "bytes";
    }
    return "?";
}

// Takes the raw number, so a byte can be tested before it is turned into a SutunTuru. A kind
// numbered above 11 is refused until this bound is raised.
bool SutunTuruGecerli(std::uint8_t tur) {
    return tur >= 1 && tur <= 11;
}

// Eleven column types share three ways of holding a cell. Booleans are whole numbers and dates are
// doubles, which is why GetBoolean reads an int64 and GetDouble also accepts date columns.
HucreBicimi HucreBicimiVer(SutunTuru tur) {
    switch (tur) {
    case SutunTuru::Integer:
    case SutunTuru::Int64:
    case SutunTuru::Boolean:
        return HucreBicimi::Tamsayi;
    case SutunTuru::Double:
    case SutunTuru::Currency:
    case SutunTuru::Bcd:
    case SutunTuru::Date:
    case SutunTuru::DateTime:
        return HucreBicimi::Ondalik;
    case SutunTuru::WideText:
    case SutunTuru::AnsiText:
    case SutunTuru::Bytes:
        return HucreBicimi::Metin;
    }
    return HucreBicimi::Metin;
}

// The match is exact, including case, and the first of several equal names wins.
int Tablo::SutunNo(std::string_view ad) const {
    for (std::size_t i = 0; i < sutunlar.size(); ++i)
        if (sutunlar[i].ad == ad)
            return static_cast<int>(i);
    return -1;
}

// The row must belong to this table, since its length is not checked. An unknown column, a null or
// a number gives an empty text; numbers are not formatted.
std::string Tablo::Metni(const std::vector<Hucre>& r, std::string_view ad) const {
    const int i = SutunNo(ad);
    const auto* m = i < 0 ? nullptr : std::get_if<std::string>(&r[static_cast<std::size_t>(i)]);
    return m ? *m : std::string();
}

// Integer cells are converted to double, which is exact up to 2^53. An unknown column, a null or a
// text gives 0.
double Tablo::Sayisi(const std::vector<Hucre>& r, std::string_view ad) const {
    const int i = SutunNo(ad);
    if (i < 0)
        return 0;
    const auto& h = r[static_cast<std::size_t>(i)];
    if (const auto* d = std::get_if<double>(&h))
        return *d;
    if (const auto* n = std::get_if<std::int64_t>(&h))
        return static_cast<double>(*n);
    return 0;
}

// The reference holds only until the next column is added, because the vector may move its
// elements. Rows already present get no cell for the new column.
Sutun& Tablo::SutunEkle(std::string ad, SutunTuru tur) {
    sutunlar.push_back({std::move(ad), tur});
    return sutunlar.back();
}

Deger Deger::Integer(std::int32_t v) {
    Deger d;
    d.tur = DegerTuru::Integer;
    d.tam = v;
    return d;
}
Deger Deger::Int64(std::int64_t v) {
    Deger d;
    d.tur = DegerTuru::Int64;
    d.tam = v;
    return d;
}
Deger Deger::Double(double v) {
    Deger d;
    d.tur = DegerTuru::Double;
    d.ondalik = v;
    return d;
}
Deger Deger::Boolean(bool v) {
    Deger d;
    d.tur = DegerTuru::Boolean;
    d.tam = v ? 1 : 0;
    return d;
}
Deger Deger::String(std::string v) {
    Deger d;
    d.tur = DegerTuru::String;
    d.metin = std::move(v);
    return d;
}
Deger Deger::Paket(Tablo t) {
    Deger d;
    d.tur = DegerTuru::VeriPaketi;
    // Copies of the value share this one table, which is const so that no holder changes it for
    // another.
    d.tablo = std::make_shared<const Tablo>(std::move(t));
    return d;
}
// Has the same kind as Paket, but keeps bytes in kodluTablo and leaves tablo null, so the kind
// alone does not tell which of the two is filled.
Deger Deger::KodluPaket(std::string tabloBaytlari) {
    Deger d;
    d.tur = DegerTuru::VeriPaketi;
    d.kodluTablo = std::make_shared<const std::string>(std::move(tabloBaytlari));
    return d;
}
Deger Deger::Okuyucu(Tablo t) {
    Deger d;
    d.tur = DegerTuru::TabloOkuyucu;
    d.tablo = std::make_shared<const Tablo>(std::move(t));
    return d;
}
Deger Deger::Akis(std::string baytlar) {
    Deger d;
    d.tur = DegerTuru::Akis;
    d.metin = std::move(baytlar);
    return d;
}
Deger Deger::Json(std::string metin) {
    Deger d;
    d.tur = DegerTuru::JsonDizi;
    d.metin = std::move(metin);
    return d;
}
Deger Deger::Kayit(std::string json) {
    Deger d;
    d.tur = DegerTuru::Kayit;
    d.metin = std::move(json);
    return d;
}

// Counts days from 30 December 1899 and adds the time as a fraction of a day: 1 January 1900 at
// 12:00 is 2 + 43200 / 86400 = 2.5. A day past the month's end runs on into the next month.
double OleTarih(int yil, int ay, int gun, int saat, int dakika, int saniye) {
    using namespace std::chrono;
    const auto gunler =
        sys_days{year{yil} / month{static_cast<unsigned>(ay)} / day{static_cast<unsigned>(gun)}};
    const auto taban = sys_days{year{1899} / December / day{30}};
    return static_cast<double>((gunler - taban).count()) + (saat * 3600 + dakika * 60 + saniye) / 86400.0;
}

} // namespace rvz
