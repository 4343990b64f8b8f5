// CSV files for `admin import`: a header row of field names, ';' or ',' between fields, double
// quotes around a field that holds one.
#include "aktarim_ic.h"

#include "utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <istream>

namespace rvz::sunucu {

std::vector<std::string> CsvSatiri(const std::string& satir, char ayrac) {
    std::vector<std::string> alanlar(1);
    bool tirnak = false;
    for (std::size_t i = 0; i < satir.size(); ++i) {
        const char c = satir[i];
        if (tirnak) {
            if (c == '"' && i + 1 < satir.size() && satir[i + 1] == '"')
                alanlar.back() += satir[++i];
            else if (c == '"')
                tirnak = false;
            else
                alanlar.back() += c;
        } else if (c == '"') {
            tirnak = true;
        } else if (c == ayrac) {
            alanlar.emplace_back();
        } else if (c != '\r') {
            alanlar.back() += c;
        }
    }
    return alanlar;
}

double OndalikCoz(std::string s) {
    std::replace(s.begin(), s.end(), ',', '.');
    double d = 0;
    const auto [son, hata] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (hata != std::errc{} || son != s.data() + s.size())
        throw std::invalid_argument("sayı değil: '" + s + "'");
    return d;
}

std::string OleIso(double ole) {
    const auto saniye = static_cast<std::time_t>(std::llround((ole - 25569.0) * 86400.0));
    std::tm t{};
    ::gmtime_r(&saniye, &t);
    char metin[24];
    std::strftime(metin, sizeof metin, "%Y-%m-%dT%H:%M:%S", &t);
    return metin;
}

namespace {

// A cell as the JSON value its field takes; an empty number is 0, an empty reference null.
nlohmann::json CsvHucresi(const Alan& a, const std::string& v) {
    // A spreadsheet saved in the Windows code page: say so instead of storing broken letters.
    if (!Utf8Gecerli(v))
        throw std::invalid_argument("metin UTF-8 değil; dosyayı \"CSV UTF-8\" olarak kaydedin");
    switch (a.tur) {
    case AlanTuru::Metin:
    case AlanTuru::Parola:
        return v;
    case AlanTuru::Tam: {
        const double d = v.empty() ? 0 : OndalikCoz(v);
        if (d != static_cast<double>(static_cast<std::int64_t>(d)))
            return d; // refused by the field's check as "tamsayı olmalı"
        return static_cast<std::int64_t>(d);
    }
    case AlanTuru::Ondalik:
    case AlanTuru::Para:
        return v.empty() ? 0.0 : OndalikCoz(v);
    case AlanTuru::Mantik: {
        if (v.empty() || v == "0" || v == "false" || v == "hayır" || v == "H")
            return false;
        if (v == "1" || v == "true" || v == "evet" || v == "E")
            return true;
        throw std::invalid_argument("evet/hayır (1/0) olmalı: '" + v + "'");
    }
    case AlanTuru::Cari:
        return v.empty() ? nlohmann::json() : nlohmann::json(v);
    case AlanTuru::Stok:
        return v;
    case AlanTuru::Tarih: {
        // A spreadsheet's date cell is its day number (days since 1899-12-30, the fraction the time).
        if (!v.empty() && v.find_first_not_of("0123456789.") == std::string::npos) {
            return OleIso(OndalikCoz(v));
        }
        // A Turkish spreadsheet's day.month.year, with or without the time after it.
        int g = 0, ay = 0, y = 0, okunan = 0;
        if (std::sscanf(v.c_str(), "%2d.%2d.%4d%n", &g, &ay, &y, &okunan) == 3) {
            char iso[16];
            std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", y, ay, g);
            return std::string(iso) +
                   (static_cast<std::size_t>(okunan) < v.size() ? "T" + v.substr(okunan + 1) : "");
        }
        return v;
    }
    case AlanTuru::Satici:
        return v.empty() ? nlohmann::json() : nlohmann::json(static_cast<std::int64_t>(OndalikCoz(v)));
    }
    return v;
}

} // namespace

nlohmann::json CsvOgeleri(const AktarimTuru& tur, std::istream& csv, std::vector<std::string>* yokSayilan,
                          std::vector<std::size_t>* satirNolari) {
    std::string satir;
    if (!std::getline(csv, satir))
        throw AktarimHatasi(0, "CSV dosyası boş");
    if (satir.rfind("\xEF\xBB\xBF", 0) == 0) // a spreadsheet's byte order mark
        satir.erase(0, 3);
    const char ayrac = satir.find(';') != std::string::npos ? ';' : ',';
    std::vector<std::vector<std::string>> satirlar{CsvSatiri(satir, ayrac)};
    // Blank lines stay as empty rows, so that a row's place is its line's number.
    while (std::getline(csv, satir))
        satirlar.push_back(satir.find_first_not_of(" \r") == std::string::npos ? std::vector<std::string>{}
                                                                               : CsvSatiri(satir, ayrac));
    return TabloOgeleri(tur, satirlar, yokSayilan, satirNolari);
}

nlohmann::json TabloOgeleri(const AktarimTuru& tur, const std::vector<std::vector<std::string>>& tablo,
                            std::vector<std::string>* yokSayilan, std::vector<std::size_t>* satirNolari) {
    if (tablo.empty())
        throw AktarimHatasi(0, "dosya boş");
    const auto& basliklar = tablo[0];
    // Each column's field: the element's, or its lines' (a kind with lines has a row per line).
    struct Sutun {
        const Alan* alan = nullptr;
        bool satir = false;
    };
    std::vector<Sutun> sutunlar;
    for (const auto& b : basliklar) {
        Sutun s;
        for (const auto& a : *tur.alanlar)
            if (a.ad == b)
                s.alan = &a;
        if (!s.alan && tur.satirAlanlari)
            for (const auto& a : *tur.satirAlanlari)
                if (a.ad == b)
                    s = {&a, true};
        if (!s.alan && yokSayilan)
            yokSayilan->push_back(b);
        sutunlar.push_back(s);
    }
    auto ogeler = nlohmann::json::array();
    for (std::size_t t = 1; t < tablo.size(); ++t) {
        const auto& hucreler = tablo[t];
        if (std::all_of(hucreler.begin(), hucreler.end(), [](const std::string& h) { return h.empty(); }))
            continue;
        auto oge = nlohmann::json::object();
        auto satirOgesi = nlohmann::json::object();
        for (std::size_t i = 0; i < sutunlar.size() && i < hucreler.size(); ++i) {
            const auto* a = sutunlar[i].alan;
            if (!a)
                continue;
            try {
                (sutunlar[i].satir ? satirOgesi : oge)[std::string(a->ad)] = CsvHucresi(*a, hucreler[i]);
            } catch (const std::invalid_argument& e) {
                throw std::runtime_error(std::to_string(t + 1) + ". satır: '" + std::string(a->ad) +
                                         "': " + e.what());
            }
        }
        if (!tur.satirAlanlari) {
            ogeler.push_back(std::move(oge));
            if (satirNolari)
                satirNolari->push_back(t + 1);
            continue;
        }
        // The next line of the element above, or a new element.
        const auto anahtar = std::string(tur.anahtar);
        if (ogeler.empty() || !oge.contains(anahtar) || !ogeler.back().contains(anahtar) ||
            ogeler.back()[anahtar] != oge[anahtar]) {
            oge["lines"] = nlohmann::json::array();
            ogeler.push_back(std::move(oge));
            if (satirNolari)
                satirNolari->push_back(t + 1);
        }
        ogeler.back()["lines"].push_back(std::move(satirOgesi));
    }
    return ogeler;
}

} // namespace rvz::sunucu
