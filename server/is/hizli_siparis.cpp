/*
 * Turns pasted text into one HizliSatir per usable line, without touching the database.
 * HizliSatirlariCoz cleans and trims a line, Ayir picks the separator and divides it through Bol,
 * and MiktarOku reads the quantity. A line that cannot be read is still returned with its reason
 * in `hata`, so one bad line does not lose the rest; only a list that is too long throws. The
 * helpers pass views into the cleaned line, which must outlive them.
 */
#include "hizli_siparis.h"

#include "ortam.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace rvz::sunucu {

namespace {

std::string_view Kirp(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '"'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '"'))
        s.remove_suffix(1);
    return s;
}

// The pieces point into `s`. Empty pieces at the end are dropped but the first one stays, so
// callers may read p[0] unchecked: "A;5;;" gives "A" and "5", and ";" gives one empty piece.
std::vector<std::string_view> Bol(std::string_view s, char ayrac) {
    std::vector<std::string_view> p;
    for (std::size_t bas = 0;;) {
        const auto son = s.find(ayrac, bas);
        p.push_back(Kirp(s.substr(bas, son == std::string_view::npos ? son : son - bas)));
        if (son == std::string_view::npos)
            break;
        bas = son + 1;
    }
    while (p.size() > 1 && p.back().empty())
        p.pop_back();
    return p;
}

bool Rakamlar(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "3", "2,5", "2.5": digits with at most one decimal separator; nothing else.
std::optional<double> MiktarOku(std::string_view s) {
    std::string m(s);
    std::replace(m.begin(), m.end(), ',', '.');
    if (m.empty() || m.front() == '.' || m.back() == '.' || std::count(m.begin(), m.end(), '.') > 1 ||
        !std::all_of(m.begin(), m.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }))
        return std::nullopt;
    double d = 0;
    // from_chars ignores the locale and expects a point, hence the replaced comma. It may stop
    // early or overflow, so both the error and the end position are checked.
    const auto [son, hata] = std::from_chars(m.data(), m.data() + m.size(), d);
    if (hata != std::errc{} || son != m.data() + m.size())
        return std::nullopt;
    return d;
}

// The number and the quantity's text of a line.
std::pair<std::string, std::string_view> Ayir(std::string_view satir, std::string& butunu) {
    for (char ayrac : {'\t', ';'})
        if (satir.find(ayrac) != std::string_view::npos) {
            const auto p = Bol(satir, ayrac);
            return {std::string(p[0]), p.size() > 1 ? p[1] : std::string_view()};
        }
    if (satir.find(',') != std::string_view::npos) {
        // The pieces are views into `satir`, so the two halves of a decimal quantity can be
        // rejoined with the comma between them.
        const auto p = Bol(satir, ',');
        // "KOD,2,5": the quantity 2,5 with a decimal comma.
        if (p.size() == 3 && Rakamlar(p[1]) && Rakamlar(p[2]))
            return {std::string(p[0]),
                    std::string_view(p[1].data(), p[2].data() + p[2].size() - p[1].data())};
        return {std::string(p[0]), p.size() > 1 ? p[1] : std::string_view()};
    }
    // Spaces: the last word is the quantity when it is a number and there is more than one word;
    // the whole line may still be a part number with spaces in it.
    const auto bosluk = satir.find_last_of(' ');
    // "AB 12" gives the number "AB", the quantity "12" and `butunu` "AB 12"; the caller can then
    // look up both readings.
    if (bosluk != std::string_view::npos && MiktarOku(satir.substr(bosluk + 1))) {
        butunu = std::string(satir);
        return {std::string(Kirp(satir.substr(0, bosluk))), satir.substr(bosluk + 1)};
    }
    return {std::string(satir), std::string_view()};
}

} // namespace

std::vector<HizliSatir> HizliSatirlariCoz(std::string_view metin) {
    std::vector<HizliSatir> satirlar;
    int sira = 0;
    for (std::size_t bas = 0; bas <= metin.size();) {
        auto son = metin.find('\n', bas);
        if (son == std::string_view::npos)
            son = metin.size();
        const auto ham = metin.substr(bas, son - bas);
        bas = son + 1;
        // Empty lines and headers are counted too, so the number matches the line in the pasted
        // text.
        ++sira;
        std::string temiz;
        // The carriage return of a Windows line end becomes a blank here and is then trimmed away.
        for (char c : ham)
            temiz += static_cast<unsigned char>(c) < 0x20 && c != '\t' ? ' ' : c;
        const auto satir = Kirp(temiz);
        if (satir.empty())
            continue;
        if (satirlar.size() == kEnCokHizliSatir)
            throw IsHatasi("Bir listede en çok " + std::to_string(kEnCokHizliSatir) +
                           " satır olabilir; listeyi bölerek ekleyiniz.");
        HizliSatir h;
        h.sira = sira;
        h.yazilan = std::string(satir.substr(0, 200));
        const auto [numara, miktar] = Ayir(satir, h.butunu);
        h.numara = numara;
        if (!miktar.empty()) {
            const auto m = MiktarOku(miktar);
            if (!m) {
                // Nothing has been kept yet, so several heading lines in a row are skipped, not
                // just the first.
                if (satirlar.empty() && h.butunu.empty())
                    continue; // a header: "Parça No;Adet"
                h.hata = "Miktar okunamadı: '" + std::string(miktar.substr(0, 20)) + "'.";
            } else {
                h.miktar = *m;
                try {
                    // Caught here so that a refused quantity marks its own line instead of ending
                    // the whole list.
                    MiktarDenetle(h.miktar);
                } catch (const IsHatasi& e) {
                    h.hata = e.what();
                }
            }
        }
        // Reached by a line such as ";5". An earlier error about the quantity is kept.
        if (h.hata.empty() && Kirp(h.numara).empty())
            h.hata = "Parça numarası yok.";
        satirlar.push_back(std::move(h));
    }
    return satirlar;
}

} // namespace rvz::sunucu
