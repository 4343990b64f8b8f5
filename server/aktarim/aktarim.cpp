/*
 * Turns lists of JSON elements into inserted or updated database rows, one transaction for a
 * request. Aktar takes a connection, opens the transaction and calls the writer that
 * AktarimTurleri names for the kind. The writers here walk the list with OgeleriGez, turn an
 * element into columns with SutunlaraCevir and hand these to SatirYaz, which chooses between
 * INSERT and UPDATE. AlanDegeri enforces the field tables' types and limits on the way. A refusal
 * at any depth is an AktarimHatasi carrying the element's place; it leaves Aktar before Onayla is
 * reached. Items and users have further steps, as their rows affect search keys and sessions.
 */
#include "aktarim_ic.h"

#include "arama.h"
#include "degisiklik.h"
#include "ortam.h"
#include "para_kurali.h"
#include "parola.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <unordered_map>

namespace rvz::sunucu {

namespace {

// PostgreSQL's name of an unquoted column.
std::string Kucuk(std::string s) {
    // SatirYaz needs this for pg_get_serial_sequence, which takes its column argument literally
    // and does not fold it as SQL text is folded. The cast to unsigned char is needed because
    // std::tolower is undefined for negative values.
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Ad(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// Converts one JSON value to what its column stores, or throws AktarimHatasi naming the field and
// the element's place. What enAz and enCok mean depends on the type: text lengths, number ranges,
// or nothing for booleans, dates and references. JSON null is accepted for Cari and Satici alone.
// Cari, Stok and Satici ask the database, so the rows they refer to must have been written before,
// in this transaction or an earlier one.
Veri AlanDegeri(DepoBaglantisi& b, const Alan& a, const nlohmann::json& v, std::size_t sira) {
    auto hata = [&](const std::string& neden) { return AktarimHatasi(sira, Ad(a.ad) + ": " + neden); };
    // Both ends of the range are allowed. The finiteness test comes first because a NaN compares
    // false with both limits and would pass them.
    auto sayi = [&]() {
        if (!v.is_number())
            throw hata("sayı olmalı");
        const double d = v.get<double>();
        if (!std::isfinite(d) || d < a.enAz || d > a.enCok)
            throw hata(std::to_string(static_cast<long long>(a.enAz)) + " ile " +
                       std::to_string(static_cast<long long>(a.enCok)) + " arasında olmalı");
        return d;
    };
    switch (a.tur) {
    case AlanTuru::Metin:
    case AlanTuru::Parola: {
        if (!v.is_string())
            throw hata("metin olmalı");
        std::string m;
        try {
            // The IsHatasi is turned into an AktarimHatasi here so that the caller learns which
            // element and field were refused.
            m = TemizMetin(v.get_ref<const std::string&>(), static_cast<std::size_t>(a.enCok), a.ad);
        } catch (const IsHatasi&) {
            throw hata("en çok " + std::to_string(static_cast<long long>(a.enCok)) + " karakter olabilir");
        }
        // Measured on the text TemizMetin gave back, not on what was sent. A lower limit of 0 lets
        // an empty text through; a limit of 1 refuses it as empty.
        if (m.size() < static_cast<std::size_t>(a.enAz))
            throw hata(a.enAz <= 1
                           ? "boş olamaz"
                           : "en az " + std::to_string(static_cast<int>(a.enAz)) + " karakter olmalı");
        // Hashed after the length checks, since the limits are for the password itself and not for
        // its hash. From here on the column map holds the hash alone.
        if (a.tur == AlanTuru::Parola)
            return ParolaOzetle(m);
        return m;
    }
    // A JSON 3.0 is refused because it parses as a floating-point number. The range check goes
    // through double without loss: the largest limit in the field tables, 9e15, is below 2^53, up
    // to which doubles hold whole numbers exactly.
    case AlanTuru::Tam: {
        if (!v.is_number_integer())
            throw hata("tamsayı olmalı");
        return static_cast<std::int64_t>(sayi());
    }
    case AlanTuru::Ondalik:
        return sayi();
    // The tolerance absorbs binary rounding: 0.07 * 100 is not exactly 7 but differs by far less
    // than 1e-6, so it passes. 12.345 gives about 1234.5, half a kuruş from a whole one, and is
    // refused instead of being rounded silently.
    case AlanTuru::Para: {
        const double d = sayi();
        if (std::abs(d * 100 - std::round(d * 100)) > 1e-6)
            throw hata("en çok iki ondalık basamak olmalı (TL ve kuruş)");
        return Kurusa(d);
    }
    case AlanTuru::Mantik:
        if (!v.is_boolean())
            throw hata("true ya da false olmalı");
        return std::int64_t{v.get<bool>() ? 1 : 0};
    // Null gives an empty Veri, which clears the reference. Otherwise the code is replaced by the
    // dealer's number, with 0 read as no such dealer.
    case AlanTuru::Cari: {
        if (v.is_null())
            return Veri{};
        if (!v.is_string())
            throw hata("cari kodu (metin) ya da null olmalı");
        const auto no = b.TekSayi("SELECT CARINO FROM cariler WHERE CARIKOD = ?", {v.get<std::string>()});
        if (no == 0)
            throw hata("böyle bir cari yok: " + v.get<std::string>());
        return no;
    }
    // OleTarihCoz checks both the form and the year range, so the field's own limits are not read.
    // The echoed text is cut at 40 bytes to keep the message short.
    case AlanTuru::Tarih: {
        if (!v.is_string())
            throw hata("tarih metni olmalı: YYYY-AA-GG ya da YYYY-AA-GGTSS:DD:ss");
        const auto ole = OleTarihCoz(v.get<std::string>());
        if (!ole)
            throw hata("geçersiz tarih '" + v.get<std::string>().substr(0, 40) +
                       "': YYYY-AA-GG ya da YYYY-AA-GGTSS:DD:ss, 1900–2200 arası");
        return *ole;
    }
    // Unlike a dealer, an item cannot be null. The condition on the empty KOD keeps an empty code
    // from matching an item that has none.
    case AlanTuru::Stok: {
        if (!v.is_string())
            throw hata("stok kodu (metin) olmalı");
        const auto no =
            b.TekSayi("SELECT STOKNO FROM stoklar WHERE KOD = ? AND KOD <> ''", {v.get<std::string>()});
        if (no == 0)
            throw hata("böyle bir stok yok: " + v.get<std::string>().substr(0, 60));
        return no;
    }
    // The number sent is already the stored value, so the query only confirms that the
    // representative exists.
    case AlanTuru::Satici: {
        if (v.is_null())
            return Veri{};
        if (!v.is_number_integer())
            throw hata("temsilci numarası (tamsayı) ya da null olmalı");
        const auto no = v.get<std::int64_t>();
        if (b.TekSayi("SELECT COUNT(*) FROM saticilar WHERE SATICINO = ?", {no}) == 0)
            throw hata("böyle bir temsilci yok: " + std::to_string(no));
        return no;
    }
    }
    // The switch handles every present AlanTuru. A type added to the enum without a case here ends
    // in this refusal.
    throw hata("bilinmeyen alan türü");
}

// Searches by database column, whereas AlanAdiyla searches by the name on the wire; the two differ
// for some fields, such as CARIKOD and CARINO. A missing column is a mistake in the program and
// not in the data, hence logic_error instead of AktarimHatasi.
const Alan& AlanBul(const std::vector<Alan>& alanlar, std::string_view sutun) {
    for (const auto& a : alanlar)
        if (a.sutun == sutun)
            return a;
    throw std::logic_error("alan yok: " + std::string(sutun));
}

const Alan* AlanAdiyla(const std::vector<Alan>& alanlar, std::string_view ad) {
    for (const auto& a : alanlar)
        if (a.ad == ad)
            return &a;
    return nullptr;
}

// True when the element named the column, even if its value was null.
bool Var(const Sutunlar& s, std::string_view sutun) {
    return s.count(sutun) != 0;
}

// The item's fields its search key is made of, in StokAnahtari's order.
constexpr std::string_view kAnahtarSutunlari[] = {"KOD",         "BARKOD", "OEM1",     "OEM2",
                                                  "OEM3",        "OEM4",   "OEMNO",    "OZELKOD1",
                                                  "URETICIKODU", "ADI",    "DIGERADI", "MARKA"};

// Takes both the string_view array of a new item and the vector read back for an updated one.
// Either must hold twelve texts in the order of kAnahtarSutunlari, or the same item would get
// different keys on insert and on update.
template <class Metinler> std::string AnahtarYap(const Metinler& m) {
    return StokAnahtari({m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11]});
}

// The items of a request that exist already, looked up together: KOD -> STOKNO. Items added by the
// request are added as they are written, so that a code twice in one request is one item.
class KodNolari {
public:
    // 0 means the code is not known, the same meaning SatirYaz gives to `bilinen`.
    std::int64_t Bul(const std::string& kod) const {
        const auto it = nolar_.find(kod);
        return it == nolar_.end() ? 0 : it->second;
    }
    void Ekle(const std::string& kod, std::int64_t no) { nolar_[kod] = no; }

private:
    std::unordered_map<std::string, std::int64_t> nolar_;
};

// Runs before the elements are checked, so it passes over those without a text KOD; the later
// conversion refuses them with their place.
KodNolari StokNolari(DepoBaglantisi& b, const nlohmann::json& ogeler) {
    std::vector<std::string> kodlar;
    for (const auto& o : ogeler)
        if (o.is_object() && o.contains("KOD") && o["KOD"].is_string())
            kodlar.push_back(o["KOD"].get<std::string>());
    KodNolari k;
    constexpr std::size_t kParca = 500;
    // 1,200 codes make three queries, the third with its 200 codes followed by 300 copies of the
    // last one; repeats inside IN change nothing. With no codes the loop does not run, so size() -
    // 1 is never taken of an empty list.
    for (std::size_t i = 0; i < kodlar.size(); i += kParca) {
        std::vector<Veri> p;
        std::string yerler;
        // A fixed statement size, the last piece padded with its own last code.
        for (std::size_t j = 0; j < kParca; ++j) {
            yerler += j == 0 ? "?" : ", ?";
            p.emplace_back(kodlar[std::min(i + j, kodlar.size() - 1)]);
        }
        for (const auto& r :
             b.Sorgula("SELECT KOD, STOKNO FROM stoklar WHERE KOD IN (" + yerler + ") AND KOD <> ''", p)
                 .satirlar)
            k.Ekle(Metin(r[0]), Sayi(r[1]));
    }
    return k;
}

// Items: their search key (ARAMA, what the in-memory search index reads) follows every write of a
// field it is made of (a new item's is written with it; a price or stock update leaves it alone);
// the catalogue's counter moves once per request. The FTS table of the older search is not kept:
// nothing reads it, and it would cost half the import's time.
AktarimSonucu StoklariYaz(DepoBaglantisi& b, const nlohmann::json& ogeler) {
    AktarimSonucu sonuc;
    std::vector<std::int64_t> stoknolar;
    auto varolan = StokNolari(b, ogeler);
    struct Yerine {
        std::size_t sira;
        std::string kod, yerine;
    };
    std::vector<Yerine> yerineler;
    // Taken once, before the first write: the same value is stamped on the rows as DEGISIM and
    // handed to StoklarDegisti at the end.
    const auto tahmin = StokDegisikligiTahmini(b);
    OgeleriGez(ogeler, [&](const nlohmann::json& oge, std::size_t sira) {
        auto s = SutunlaraCevir(b, StokAlanlari(), oge, sira);
        s.emplace("DEGISIM", tahmin);
        s.emplace("DEGISIMPAYI", std::int64_t{kAktarimPayi});
        // Looked up after the two emplace calls, because inserting into a flat_map invalidates its
        // iterators. The code is copied out since the map itself is moved into SatirYaz below.
        const auto kod = s.find("KOD");
        const auto kodu = kod == s.end() ? std::string() : std::get<std::string>(kod->second);
        // Without a KOD this stays empty, and SatirYaz then refuses the element for its missing
        // key. With one, SatirYaz needs no lookup of its own.
        const auto bilinen =
            kod == s.end() ? std::optional<std::int64_t>{} : std::optional(varolan.Bul(kodu));
        if (const auto y = s.find("YERINEKOD"); y != s.end() && !std::get<std::string>(y->second).empty())
            yerineler.push_back({sira, kodu, std::get<std::string>(y->second)});
        // Tells whether a search field was given, not whether its value changed. KOD is left out
        // because it names the row and an update does not write it.
        const bool anahtarDegisti =
            std::any_of(std::begin(kAnahtarSutunlari), std::end(kAnahtarSutunlari),
                        [&](std::string_view sutun) { return sutun != "KOD" && s.count(sutun); });
        const auto yazilan = SatirYaz(
            b, "stoklar", "STOKNO", "KOD", StokAlanlari(), std::move(s), sira,
            [&](Sutunlar& yeni) {
                // The views point into the map's own strings. That holds because AnahtarYap builds
                // the key before emplace can move the elements; fields not given stay empty.
                std::string_view m[std::size(kAnahtarSutunlari)];
                for (std::size_t i = 0; i < std::size(kAnahtarSutunlari); ++i)
                    if (const auto it = yeni.find(kAnahtarSutunlari[i]); it != yeni.end())
                        m[i] = std::get<std::string>(it->second);
                yeni.emplace("ARAMA", AnahtarYap(m));
            },
            bilinen);
        (yazilan.yeni ? sonuc.eklenen : sonuc.guncellenen)++;
        stoknolar.push_back(yazilan.no);
        // A later element with the same code then finds this number and updates the row.
        if (yazilan.yeni)
            varolan.Ekle(kodu, yazilan.no);
        if (yazilan.yeni || !anahtarDegisti)
            return;
        // An update may carry just one of the twelve fields, so the others are read from the
        // stored row. The SELECT must keep the order of kAnahtarSutunlari.
        const auto r = b.Sorgula("SELECT KOD, BARKOD, OEM1, OEM2, OEM3, OEM4, OEMNO, OZELKOD1, URETICIKODU, "
                                 "ADI, DIGERADI, MARKA FROM stoklar WHERE STOKNO = ?",
                                 {yazilan.no});
        std::vector<std::string> m;
        for (const auto& h : r.satirlar.at(0))
            m.push_back(Metin(h));
        b.Calistir("UPDATE stoklar SET ARAMA = ? WHERE STOKNO = ?", {AnahtarYap(m), yazilan.no});
    });
    // The item replacing another may come later in the same request: checked when all are written.
    for (const auto& y : yerineler) {
        if (y.yerine == y.kod)
            throw AktarimHatasi(y.sira, "'YERINEKOD' stokun kendi kodu olamaz");
        // The map knows just the codes of this request, so the database is asked about the rest.
        // If A names B as its replacement and B comes later in the list, B has been added to the
        // map by now.
        if (varolan.Bul(y.yerine) == 0 &&
            b.TekSayi("SELECT COUNT(*) FROM stoklar WHERE KOD = ? AND KOD <> ''", {y.yerine}) == 0)
            throw AktarimHatasi(y.sira, "'YERINEKOD': böyle bir stok yok: " + y.yerine.substr(0, 60));
    }
    // Called once for all the rows. A code sent twice puts its number in the list twice.
    StoklarDegisti(b, stoknolar, tahmin);
    return sonuc;
}

// A kind that is its table's rows and nothing more: dealers, representatives.
AktarimSonucu SatirlariYaz(DepoBaglantisi& b, const nlohmann::json& ogeler, std::string_view tablo,
                           std::string_view noSutunu, std::string_view anahtar,
                           const std::vector<Alan>& alanlar) {
    AktarimSonucu sonuc;
    OgeleriGez(ogeler, [&](const nlohmann::json& oge, std::size_t sira) {
        (SatirYaz(b, tablo, noSutunu, anahtar, alanlar, SutunlaraCevir(b, alanlar, oge, sira), sira).yeni
             ? sonuc.eklenen
             : sonuc.guncellenen)++;
    });
    return sonuc;
}

AktarimSonucu CarileriYaz(DepoBaglantisi& b, const nlohmann::json& ogeler) {
    return SatirlariYaz(b, ogeler, "cariler", "CARINO", "CARIKOD", CariAlanlari());
}

// The number column is also the key here, so SatirYaz stores the number given instead of asking
// the database for a new one.
AktarimSonucu SaticilariYaz(DepoBaglantisi& b, const nlohmann::json& ogeler) {
    return SatirlariYaz(b, ogeler, "saticilar", "SATICINO", "SATICINO", SaticiAlanlari());
}

// Users: a dealer's users need their dealer, a representative his number; a new password or a
// closed account ends the user's sessions.
AktarimSonucu KullanicilariYaz(DepoBaglantisi& b, const nlohmann::json& ogeler) {
    AktarimSonucu sonuc;
    OgeleriGez(ogeler, [&](const nlohmann::json& oge, std::size_t sira) {
        auto s = SutunlaraCevir(b, KullaniciAlanlari(), oge, sira);
        // Noted before the map is moved into SatirYaz.
        const bool yeniParola = Var(s, "SIFRE");
        const auto yazilan =
            SatirYaz(b, "kullanicilar", "SIRANO", "ADI", KullaniciAlanlari(), std::move(s), sira);
        // The rules are checked on the stored row after the write, because an update may send
        // MUSTERITIPI alone and rely on the dealer saved earlier. A refusal here undoes the write
        // with the rest of the transaction.
        const auto r =
            b.Sorgula("SELECT MUSTERITIPI, CARINO, SATICINO, AKTIF FROM kullanicilar WHERE SIRANO = ?",
                      {yazilan.no})
                .satirlar.at(0);
        const auto tip = Sayi(r[0]);
        if ((tip == 0 || tip >= 3) && std::holds_alternative<std::monostate>(r[1]))
            throw AktarimHatasi(sira, "bayi kullanıcısının (MUSTERITIPI 0, 3, 4) 'CARIKOD' alanı gerekli");
        if (tip == 1 && std::holds_alternative<std::monostate>(r[2]))
            throw AktarimHatasi(sira, "satış temsilcisinin (MUSTERITIPI 1) 'SATICINO' alanı gerekli");
        // A new user has no sessions to end. An update to an account that was already closed
        // deletes them too, which is harmless.
        if (!yazilan.yeni && (yeniParola || Sayi(r[3]) != 1))
            b.Calistir("DELETE FROM oturumlar WHERE KULLANICI = ?", {yazilan.no});
        (yazilan.yeni ? sonuc.eklenen : sonuc.guncellenen)++;
    });
    return sonuc;
}

} // namespace

// "YYYY-MM-DD", "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS" (a space for the T too) as an OLE date.
std::optional<double> OleTarihCoz(const std::string& s) {
    // n counts the values read, not the %n positions: 3 for a date, 6 with hours and minutes (the
    // separator is one), 7 with seconds. okunan holds where the last complete part ended:
    // "2024-03-05T14:30" gives 6 and 16. With a trailing "x" it is still 16 against a length of
    // 17, so the text is refused. The widths are upper limits, so "2024-3-5" is read as well.
    int y = 0, a = 0, g = 0, sa = 0, dk = 0, sn = 0;
    char t = 'T';
    int okunan = 0;
    const int n = std::sscanf(s.c_str(), "%4d-%2d-%2d%n%c%2d:%2d%n:%2d%n", &y, &a, &g, &okunan, &t, &sa, &dk,
                              &okunan, &sn, &okunan);
    if ((n != 3 && n != 6 && n != 7) || static_cast<std::size_t>(okunan) != s.size() ||
        (n > 3 && t != 'T' && t != ' '))
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day gun{year{y}, month{static_cast<unsigned>(a)}, day{static_cast<unsigned>(g)}};
    // ok() refuses days the month does not have, such as 30 February. The checks below zero are
    // needed because %2d also reads a minus sign.
    if (!gun.ok() || y < 1900 || y > 2200 || sa > 23 || dk > 59 || sn > 59 || sa < 0 || dk < 0 || sn < 0)
        return std::nullopt;
    return OleTarih(y, a, g, sa, dk, sn);
}

// Places count from 0, as AktarimHatasi reports them. An exception from `oge` ends the walk at
// that element.
void OgeleriGez(const nlohmann::json& ogeler,
                const std::function<void(const nlohmann::json&, std::size_t)>& oge) {
    for (std::size_t i = 0; i < ogeler.size(); ++i)
        oge(ogeler[i], i);
}

// An unknown name is refused, so a misspelt field cannot go unnoticed. The map's keys are views of
// the field table's column names, which must outlive it.
Sutunlar SutunlaraCevir(DepoBaglantisi& b, const std::vector<Alan>& alanlar, const nlohmann::json& oge,
                        std::size_t sira) {
    if (!oge.is_object())
        throw AktarimHatasi(sira, "öğe bir JSON nesnesi olmalı");
    Sutunlar s;
    // The two extra places are for columns a writer adds, as StoklariYaz does with DEGISIM and
    // DEGISIMPAYI.
    s.reserve(oge.size() + 2);
    for (const auto& [ad, deger] : oge.items()) {
        const Alan* alan = AlanAdiyla(alanlar, ad);
        if (!alan)
            throw AktarimHatasi(sira, "bilinmeyen alan " + Ad(ad));
        s[alan->sutun] = AlanDegeri(b, *alan, deger, sira);
    }
    return s;
}

// Table and column names become part of the SQL text, so they must come from the program's own
// constants; values go in as parameters. The caller must already hold the writing transaction.
YazilanSatir SatirYaz(DepoBaglantisi& b, std::string_view tablo, std::string_view noSutunu,
                      std::string_view anahtarSutunu, const std::vector<Alan>& alanlar, Sutunlar s,
                      std::size_t sira, const std::function<void(Sutunlar&)>& yeniyse,
                      std::optional<std::int64_t> bilinen) {
    const auto anahtar = s.find(anahtarSutunu);
    if (anahtar == s.end())
        throw AktarimHatasi(sira, Ad(AlanBul(alanlar, anahtarSutunu).ad) + " alanı gerekli");
    const std::string t(tablo), no(noSutunu), ak(anahtarSutunu);
    YazilanSatir y;
    // A text key is never empty; saying so lets the lookup use a partial index on the non-empty
    // keys (the items' KOD), where it would otherwise read the whole table for every element.
    const bool metin = std::holds_alternative<std::string>(anahtar->second);
    // A given `bilinen` of 0 skips the query too and leads straight to the insert.
    y.no = bilinen ? *bilinen
                   : b.TekSayi("SELECT " + no + " FROM " + t + " WHERE " + ak + " = ?" +
                                   (metin ? " AND " + ak + " <> ''" : ""),
                               {anahtar->second});
    std::vector<Veri> p;
    std::string sql;
    if (y.no == 0) {
        // Checked for new rows alone: an update may send any subset of the fields and leaves the
        // other columns as they are.
        for (const auto& a : alanlar)
            if (a.yeniyeGerekli && !Var(s, a.sutun))
                throw AktarimHatasi(sira, "yeni kayıt için " + Ad(a.ad) + " alanı gerekli");
        if (yeniyse)
            yeniyse(s);
        // A key given by the accounting system as the row's number is the number itself.
        const bool noVerildi = noSutunu == anahtarSutunu;
        // Read before the loop below moves the values out of the map.
        const auto verilenNo = noVerildi ? Sayi(anahtar->second) : 0;
        std::string sutunlar, yerler;
        p.reserve(s.size());
        // Names, marks and values are gathered in one pass, so that the nth mark belongs to the
        // nth column.
        for (auto& [sutun, deger] : s) {
            if (!sutunlar.empty()) {
                sutunlar += ", ";
                yerler += ", ";
            }
            sutunlar += sutun;
            yerler += '?';
            p.push_back(std::move(deger));
        }
        b.Calistir("INSERT INTO " + t + " (" + sutunlar + ") VALUES (" + yerler + ")", p);
        // Must follow the INSERT directly, before another insert on this connection can change the
        // last number.
        y.no = noVerildi ? verilenNo : b.SonEklenenNo();
        // PostgreSQL's identity does not see a number given to it: it goes on past the largest,
        // so that a row added without one does not take a number already in use.
        if (noVerildi && b.Lehcesi() == Lehce::postgresql)
            b.Sorgula("SELECT setval(pg_get_serial_sequence('" + t + "', '" + Kucuk(no) + "'), (SELECT MAX(" +
                      no + ") FROM " + t + "))");
        y.yeni = true;
        return y;
    }
    p.reserve(s.size());
    for (auto& [sutun, deger] : s) {
        if (sutun == anahtarSutunu)
            continue;
        if (!sql.empty())
            sql += ", ";
        sql += sutun;
        sql += " = ?";
        p.push_back(std::move(deger));
    }
    // An element with nothing but its key runs no UPDATE, yet it is answered as an existing row
    // and its caller counts it as updated.
    if (!sql.empty()) {
        p.emplace_back(y.no);
        b.Calistir("UPDATE " + t + " SET " + sql + " WHERE " + no + " = ?", p);
    }
    return y;
}

// References decide the order in which a sender must send the kinds: dealers name representatives,
// users name both, and documents name dealers, invoices items as well. The list lives as long as
// the program, so pointers into it stay valid.
const std::vector<AktarimTuru>& AktarimTurleri() {
    static const std::vector<AktarimTuru> turler = {
        {"items", "catalogue", "KOD", &StokAlanlari(), StoklariYaz},
        {"representatives", "accounts", "SATICINO", &SaticiAlanlari(), SaticilariYaz},
        {"dealers", "accounts", "CARIKOD", &CariAlanlari(), CarileriYaz},
        {"users", "accounts", "ADI", &KullaniciAlanlari(), KullanicilariYaz},
        {"account-movements", "documents", "BELGEKIMLIGI", &HareketAlanlari(), HareketleriYaz},
        {"invoices", "documents", "BELGEKIMLIGI", &FaturaAlanlari(), FaturalariYaz, &FaturaSatirAlanlari()},
        {"collections", "documents", "BELGEKIMLIGI", &TahsilatAlanlari(), TahsilatlariYaz},
        {"pos-payments", "documents", "BELGEKIMLIGI", &PosAlanlari(), PosOdemeleriniYaz},
    };
    return turler;
}

const AktarimTuru* AktarimTuruBul(std::string_view ad) {
    for (const auto& t : AktarimTurleri())
        if (t.ad == ad)
            return &t;
    return nullptr;
}

AktarimSonucu Aktar(Depo& depo, const AktarimTuru& tur, const nlohmann::json& ogeler) {
    if (!ogeler.is_array())
        throw AktarimHatasi(0, "gövde bir JSON dizisi olmalı");
    // Places run from 0 to kEnCokOge - 1, so kEnCokOge is the place of the first element too many.
    // Both checks on the list come before a connection is taken.
    if (ogeler.size() > kEnCokOge)
        throw AktarimHatasi(kEnCokOge, "bir istekte en çok " + std::to_string(kEnCokOge) + " öğe olabilir");
    auto b = depo.Al();
    // Declared after the connection, so it is destroyed first, while the connection is still held.
    // An exception from the writer skips Onayla, and nothing of the request is kept.
    Islem islem(*b);
    const auto sonuc = tur.yaz(*b, ogeler);
    islem.Onayla();
    return sonuc;
}

} // namespace rvz::sunucu
