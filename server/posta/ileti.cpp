/*
 * Builds the complete text of one mail from a GidenPosta. IletiOlustur writes the header lines in
 * order, encoding the subject through KodluBaslik and deriving date and Message-ID from the row,
 * then adds the body as wrapped base64 after CrlfSatirlar has evened out its line ends. The
 * functions keep no state between calls, so the same row gives the same bytes at every attempt.
 */
#include "ileti.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace rvz::sunucu {

namespace {

constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Length of the UTF-8 sequence that starts with `b` (1 for a stray continuation byte).
std::size_t KarakterBoyu(unsigned char b) {
    // Judges by the first byte alone: 0xC5, which starts "ş", gives 2, while ASCII gives 1.
    if (b >= 0xF0)
        return 4;
    if (b >= 0xE0)
        return 3;
    if (b >= 0xC0)
        return 2;
    return 1;
}

// Text lines with CRLF ends, whatever ends the lines had.
std::string CrlfSatirlar(std::string_view metin) {
    std::string s;
    s.reserve(metin.size() + metin.size() / 20 + 2);
    for (std::size_t i = 0; i < metin.size(); ++i) {
        const char c = metin[i];
        // A "\r\n" pair is taken as one line end, and a lone "\r" or "\n" counts as one too.
        if (c == '\r') {
            if (i + 1 < metin.size() && metin[i + 1] == '\n')
                ++i;
            s += "\r\n";
        } else if (c == '\n') {
            s += "\r\n";
        } else {
            s += c;
        }
    }
    // The last line is always closed; an empty text becomes a single "\r\n".
    if (s.size() < 2 || s.compare(s.size() - 2, 2, "\r\n") != 0)
        s += "\r\n";
    return s;
}

// Without an "@" the Message-ID still needs a right-hand side, hence "localhost".
std::string AlanAdi(std::string_view adres) {
    const auto at = adres.find('@');
    return at == std::string_view::npos ? std::string("localhost") : std::string(adres.substr(at + 1));
}

} // namespace

bool AdresGecerli(std::string_view adres) {
    const auto at = adres.find('@');
    if (at == std::string_view::npos || at == 0 || at + 1 == adres.size() ||
        adres.find('@', at + 1) != std::string_view::npos || adres.size() > 254)
        return false;
    // The bytes are read as unsigned, so those of UTF-8 letters fall above 0x7F and are refused.
    for (unsigned char c : adres) {
        if (c <= ' ' || c >= 0x7F)
            return false;
        if (std::string_view("\"(),:;<>[\\]").find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    }
    return true;
}

std::string Base64(std::string_view baytlar) {
    std::string s;
    s.reserve((baytlar.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < baytlar.size(); i += 3) {
        // Three bytes form 24 bits, read as four groups of six: "abc" is 0x616263, giving 24, 22,
        // 9, 35 and so "YWJj". Without the unsigned casts, bytes from 0x80 up could be
        // sign-extended and spoil their neighbours.
        const auto n = static_cast<unsigned>(static_cast<unsigned char>(baytlar[i])) << 16 |
                       static_cast<unsigned>(static_cast<unsigned char>(baytlar[i + 1])) << 8 |
                       static_cast<unsigned char>(baytlar[i + 2]);
        for (int k = 18; k >= 0; k -= 6)
            s += kBase64[(n >> k) & 63];
    }
    // One byte left over gives two characters and "==", two give three and "=": "a" becomes
    // "YQ==".
    if (i < baytlar.size()) {
        auto n = static_cast<unsigned>(static_cast<unsigned char>(baytlar[i])) << 16;
        if (i + 1 < baytlar.size())
            n |= static_cast<unsigned>(static_cast<unsigned char>(baytlar[i + 1])) << 8;
        s += kBase64[(n >> 18) & 63];
        s += kBase64[(n >> 12) & 63];
        s += i + 1 < baytlar.size() ? kBase64[(n >> 6) & 63] : '=';
        s += '=';
    }
    return s;
}

std::string KodluBaslik(std::string_view metin) {
    // 30 bytes make 40 base64 characters, so that even the first line ("Subject: " and one
    // word) stays within the 76 characters allowed to a line with encoded words.
    constexpr std::size_t kEnCokBayt = 30;
    std::string temiz;
    for (char c : metin)
        temiz += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    if (temiz.empty())
        return {};
    std::string s;
    std::size_t bas = 0;
    while (bas < temiz.size()) {
        std::size_t son = bas;
        // Takes whole characters while they fit. After 29 ASCII letters a two-byte "ş" would make
        // 31 bytes, so it starts the next word.
        while (son < temiz.size()) {
            const auto boy = KarakterBoyu(static_cast<unsigned char>(temiz[son]));
            if (son + boy - bas > kEnCokBayt)
                break;
            // A sequence cut off at the end of the text must not carry `son` past it.
            son = std::min(son + boy, temiz.size());
        }
        if (son == bas)
            son = std::min(bas + kEnCokBayt, temiz.size());
        // Mail readers drop the folding between neighbouring encoded words, so no space appears in
        // the subject shown.
        if (!s.empty())
            s += "\r\n ";
        s += "=?UTF-8?B?" + Base64(std::string_view(temiz).substr(bas, son - bas)) + "?=";
        bas = son;
    }
    return s;
}

std::string PostaTarihi(std::int64_t unixSaniye) {
    // Fixed English names, as the mail format requires; strftime would follow the locale.
    static const char* gunler[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* aylar[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto t = static_cast<std::time_t>(unixSaniye);
    std::tm u{};
    ::gmtime_r(&t, &u);
    char metin[64];
    std::snprintf(metin, sizeof metin, "%s, %02d %s %04d %02d:%02d:%02d +0000", gunler[u.tm_wday], u.tm_mday,
                  aylar[u.tm_mon], u.tm_year + 1900, u.tm_hour, u.tm_min, u.tm_sec);
    return metin;
}

std::string MesajKimligi(const GidenPosta& p) {
    return "<b2b." + std::to_string(p.sirano) + "." + p.kimlik + "@" + AlanAdi(p.gonderen) + ">";
}

std::string IletiOlustur(const GidenPosta& p) {
    std::string s;
    s += "Date: " + PostaTarihi(p.tarih) + "\r\n";
    s += "From: " + p.gonderen + "\r\n";
    s += "To: " + p.alici + "\r\n";
    if (AdresGecerli(p.yanitla))
        s += "Reply-To: " + p.yanitla + "\r\n";
    s += "Subject: " + KodluBaslik(p.baslik) + "\r\n";
    s += "Message-ID: " + MesajKimligi(p) + "\r\n";
    s += "MIME-Version: 1.0\r\n";
    s += "Content-Type: text/plain; charset=UTF-8\r\n";
    s += "Content-Transfer-Encoding: base64\r\n";
    // The empty line ends the headers.
    s += "\r\n";
    const auto kodlu = Base64(CrlfSatirlar(p.govde));
    // MIME allows at most 76 characters to a line of base64.
    for (std::size_t i = 0; i < kodlu.size(); i += 76)
        s += kodlu.substr(i, 76) + "\r\n";
    return s;
}

} // namespace rvz::sunucu
