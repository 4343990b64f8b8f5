/*
 * Turns percent-escaped text into plain text and back. SorguCoz cuts the still escaped text at
 * each '&' and at the first '=' of a pair, then decodes both halves with YuzdeCoz, so an escaped
 * %26 or %3D stays inside its name or value. YuzdeKodla works byte by byte and writes a space as
 * %20, not as '+'.
 */
#include "yuzde_kodlama.h"

#include "utf8.h"

namespace rvz::sunucu {

namespace {

int OnaltiliDeger(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::string> YuzdeCoz(std::string_view s, bool sorgu) {
    std::string o;
    o.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%') {
            // Both digits must lie inside the text: for "%4", i + 2 equals the size and the escape
            // is refused. "%41" gives 4 * 16 + 1 = 65, 'A'.
            if (i + 2 >= s.size() || OnaltiliDeger(s[i + 1]) < 0 || OnaltiliDeger(s[i + 2]) < 0)
                return std::nullopt;
            o += static_cast<char>(OnaltiliDeger(s[i + 1]) * 16 + OnaltiliDeger(s[i + 2]));
            i += 2;
        } else {
            o += sorgu && s[i] == '+' ? ' ' : s[i];
        }
    }
    // Checked on the decoded bytes, because one character may be spread over several escapes.
    if (!Utf8Gecerli(o))
        return std::nullopt;
    return o;
}

std::optional<std::map<std::string, std::string>> SorguCoz(std::string_view s) {
    std::map<std::string, std::string> m;
    for (auto kalan = s; !kalan.empty();) {
        const auto ve = kalan.find('&');
        const auto cift = kalan.substr(0, ve);
        const auto esit = cift.find('=');
        auto ad = YuzdeCoz(cift.substr(0, esit), true);
        auto deger = YuzdeCoz(esit == std::string_view::npos ? "" : cift.substr(esit + 1), true);
        if (!ad || !deger)
            return std::nullopt;
        // Pairs without a name, as between the two '&' of "a=1&&b=2", are dropped once their
        // escapes have been checked.
        if (!ad->empty())
            m[*ad] = std::move(*deger);
        if (ve == std::string_view::npos)
            break;
        kalan = kalan.substr(ve + 1);
    }
    return m;
}

std::string YuzdeKodla(std::string_view s) {
    static constexpr char kHane[] = "0123456789ABCDEF";
    std::string o;
    for (unsigned char c : s) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            o += static_cast<char>(c);
        } else {
            o += '%';
            o += kHane[c >> 4];
            o += kHane[c & 15];
        }
    }
    return o;
}

} // namespace rvz::sunucu
