// The back office's pages as HTML: every text that came from data escaped, one frame around every
// page (the menu, the message of the last action), and the small pieces the pages repeat.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rvz::sunucu {

// Escapes & < > " ' so that a text is shown as it is, in an element or in a quoted attribute.
std::string H(std::string_view metin);

// Unix seconds and OLE dates as the distributor reads them: "14.12.2026 10:42" (the server's time zone).
std::string UnixMetni(std::int64_t unixSaniye);
std::string OleMetni(double ole);
// Kuruş as lira: "1.234,56".
std::string ParaMetni(std::int64_t kurus);
// A number with a decimal comma, trailing zeros left out: "2", "2,5".
std::string SayiMetni(double d);

// A form's hidden token field.
std::string FormAnahtariAlani(std::string_view formAnahtari);

// <select name=…> with the given value and text pairs, `secili` selected.
struct SecimOgesi {
    std::string deger, metin;
};
std::string SecimKutusu(std::string_view ad, std::string_view kimlik,
                        const std::vector<SecimOgesi>& secenekler, std::string_view secili);

// A whole page: the head with our own style sheet and script, the menu (`menu`, already HTML),
// the title, the message of the last action and the body (already HTML).
std::string SayfaIskeleti(std::string_view baslik, std::string_view menu, std::string_view bildirim,
                          std::string_view govde, bool hata = false);

} // namespace rvz::sunucu
