/*
 * Turns values into the text and HTML fragments that pages are put together from. H is the base:
 * the fragment builders pass plain texts through it, while the menu and body given to
 * SayfaIskeleti are already HTML and go in unchanged. The formatters for dates, money and numbers
 * return plain text. The functions share no state and can be called in any order.
 */
#include "html.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace rvz::sunucu {

std::string H(std::string_view metin) {
    std::string o;
    o.reserve(metin.size());
    // A single pass over the input, so the ampersands it writes itself are not escaped again.
    // Bytes other than the five cases are copied, which leaves UTF-8 text whole.
    for (char c : metin) {
        switch (c) {
        case '&':
            o += "&amp;";
            break;
        case '<':
            o += "&lt;";
            break;
        case '>':
            o += "&gt;";
            break;
        case '"':
            o += "&quot;";
            break;
        case '\'':
            o += "&#39;";
            break;
        default:
            o += c;
        }
    }
    return o;
}

std::string UnixMetni(std::int64_t unixSaniye) {
    // Zero and negative times count as "no time" and give an empty text.
    if (unixSaniye <= 0)
        return "";
    const auto t = static_cast<std::time_t>(unixSaniye);
    std::tm y{};
    ::localtime_r(&t, &y);
    char m[32];
    std::strftime(m, sizeof m, "%d.%m.%Y %H:%M", &y);
    return m;
}

std::string OleMetni(double ole) {
    if (ole <= 0)
        return "";
    // Days since 1899-12-30 in local time: the calendar of the whole days, the fraction the time.
    const auto gun = static_cast<std::int64_t>(std::floor(ole));
    // The fraction is rounded to whole minutes: 2.5 is day 2 and minute 720, shown as 01.01.1900
    // 12:00.
    auto dakika = static_cast<std::int64_t>(std::llround((ole - static_cast<double>(gun)) * 24 * 60));
    std::tm y{};
    y.tm_year = 1899 - 1900;
    y.tm_mon = 11;
    // The day of the month may run far past 31; timegm carries it into months and years. Noon
    // keeps the time away from the edges of the day.
    y.tm_mday = 30 + static_cast<int>(gun);
    y.tm_hour = 12;
    ::timegm(&y); // normalises the day count into a calendar date
    // Rounding can reach a full day: 2.9999 gives 1440 minutes. It is held at 23:59, as the date
    // is already fixed.
    if (dakika >= 24 * 60)
        dakika = 24 * 60 - 1;
    char m[64];
    std::snprintf(m, sizeof m, "%02d.%02d.%04d %02d:%02d", y.tm_mday, y.tm_mon + 1, y.tm_year + 1900,
                  static_cast<int>(dakika / 60), static_cast<int>(dakika % 60));
    return m;
}

std::string ParaMetni(std::int64_t kurus) {
    const bool eksi = kurus < 0;
    // Negating as unsigned also works for the smallest 64-bit value, which has no positive
    // counterpart.
    const auto mutlak = eksi ? -static_cast<std::uint64_t>(kurus) : static_cast<std::uint64_t>(kurus);
    auto lira = std::to_string(mutlak / 100);
    // Goes from the right so earlier positions stay valid: 1234567 gets a dot at 4, then at 1,
    // giving 1.234.567.
    for (int i = static_cast<int>(lira.size()) - 3; i > 0; i -= 3)
        lira.insert(static_cast<std::size_t>(i), ".");
    char k[4];
    std::snprintf(k, sizeof k, "%02u", static_cast<unsigned>(mutlak % 100));
    return (eksi ? "-" : "") + lira + "," + k;
}

std::string SayiMetni(double d) {
    // The shortest text that reads back as the same number: a value written into a form and sent
    // back unchanged stays what it was.
    char m[64];
    const auto [son, hata] = std::to_chars(m, m + sizeof m, d);
    std::string s(m, hata == std::errc{} ? son : m);
    for (auto& c : s)
        if (c == '.')
            c = ',';
    // Negative zero would otherwise show a minus sign.
    return s == "-0" ? "0" : s;
}

std::string FormAnahtariAlani(std::string_view formAnahtari) {
    return "<input type=\"hidden\" name=\"csrf\" value=\"" + H(formAnahtari) + "\">";
}

std::string SecimKutusu(std::string_view ad, std::string_view kimlik,
                        const std::vector<SecimOgesi>& secenekler, std::string_view secili) {
    std::string o = "<select name=\"" + H(ad) + "\" id=\"" + H(kimlik) + "\">";
    for (const auto& s : secenekler)
        o += "<option value=\"" + H(s.deger) + "\"" + (s.deger == secili ? " selected" : "") + ">" +
             H(s.metin) + "</option>";
    return o + "</select>";
}

std::string SayfaIskeleti(std::string_view baslik, std::string_view menu, std::string_view bildirim,
                          std::string_view govde, bool hata) {
    std::string o = "<!DOCTYPE html>\n<html lang=\"tr\"><head><meta charset=\"utf-8\">"
                    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                    "<title>" +
                    H(baslik) +
                    " — Parlavik Otomotiv Yönetim</title>"
                    "<link rel=\"stylesheet\" href=\"/yonetim/statik/panel.css\">"
                    "<script src=\"/yonetim/statik/panel.js\" defer></script></head><body>";
    o += menu;
    o += "<main id=\"icerik\"><h1>" + H(baslik) + "</h1>";
    if (!bildirim.empty())
        o += std::string("<p class=\"bildirim") + (hata ? " hata" : "") + "\" role=\"" +
             (hata ? "alert" : "status") + "\" id=\"bildirim\">" + H(bildirim) + "</p>";
    o += govde;
    o += "</main></body></html>\n";
    return o;
}

} // namespace rvz::sunucu
