// İçerik: the announcements and the opening advertisements (a picture each, added or taken away),
// the three banners and the news line, written through the API's content code and previewed at the
// sizes the dealers' windows show them.
#include "aktarim.h"
#include "icerik_aktarimi.h"
#include "ortak.h"
#include "panel_ic.h"

#include <nlohmann/json.hpp>
#include <sodium.h>

namespace rvz::sunucu::panel {

namespace {

// Describes one of the two lists. Both are kept in the duyurular table and told apart by the
// REKLAM column, so the same code serves them with only these values differing.
struct Tur {
    std::string_view yol;    // "duyurular", "reklamlar"
    std::string_view icerik; // the API's content name
    std::int64_t reklam;
    std::string_view kimlik; // the prefix of the form's element ids
    std::string_view tekil, cogul;
};
// Sayfa shows the entries by index, 0 and then 1, so their order here is the order on the page.
constexpr Tur kTurler[] = {
    {"duyurular", "announcements", 0, "duyuru", "duyuru", "Duyurular"},
    {"reklamlar", "advertisements", 1, "reklam", "açılış reklamı", "Açılış reklamları"}};

// Returns a pointer into the constant table, valid for the whole run, or nullptr for an unknown
// path; callers use that to tell a list's address from others.
const Tur* TurBul(std::string_view yol) {
    for (const auto& t : kTurler)
        if (t.yol == yol)
            return &t;
    return nullptr;
}

// The length libsodium gives counts the terminating zero: 4 bytes need 9, of which 8 are text. The
// string is made that long for the call and shortened after it.
std::string Base64(const std::string& baytlar) {
    std::string o(sodium_base64_encoded_len(baytlar.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(o.data(), o.size(), reinterpret_cast<const unsigned char*>(baytlar.data()),
                      baytlar.size(), sodium_base64_VARIANT_ORIGINAL);
    o.resize(o.size() - 1); // the terminating zero
    return o;
}

// Decides by the leading bytes alone. Whatever matches none of the three signatures is labelled
// JPEG.
std::string_view ResimTuru(std::string_view b) {
    if (b.rfind("\x89PNG", 0) == 0)
        return "image/png";
    if (b.rfind("GIF8", 0) == 0)
        return "image/gif";
    if (b.rfind("BM", 0) == 0)
        return "image/bmp";
    return "image/jpeg";
}

// The list as the API takes it, pictures as base64.
nlohmann::json Liste(DepoBaglantisi& d, std::int64_t reklam) {
    // Read in SIRA order, the same as in DuyuruBolumu, so that position n on the page is element n
    // - 1 here. Yaz depends on this when it removes an entry.
    auto l = nlohmann::json::array();
    for (const auto& r :
         d.Sorgula("SELECT BASLIK, ARAMA, RESIM FROM duyurular WHERE REKLAM = ? ORDER BY SIRA", {reklam})
             .satirlar) {
        nlohmann::json o{{"BASLIK", Metin(r[0])}, {"ARAMA", Metin(r[1])}};
        // An entry without a picture gets no RESIM key at all, just as a new entry does in Yaz.
        if (!std::holds_alternative<std::monostate>(r[2]))
            o["RESIM"] = Base64(Metin(r[2]));
        l.push_back(std::move(o));
    }
    return l;
}

// The file input has no name, so the browser does not submit it. What the form sends is the hidden
// field, which carries the name; data-alan on the file input tells which field that is.
std::string DosyaAlani(std::string_view kimlik, std::string_view alan, std::string_view etiket,
                       bool gerekli) {
    return "<label for=\"" + std::string(kimlik) + "\">" + std::string(etiket) +
           "<input type=\"file\" id=\"" + std::string(kimlik) +
           "\" accept=\"image/png,image/jpeg,image/gif,image/bmp\" data-alan=\"" + std::string(alan) + "\"" +
           (gerekli ? " required" : "") + "></label><input type=\"hidden\" name=\"" + std::string(alan) +
           "\">";
}

// Draws the form for a new entry and the table of the present ones. The element ids start with the
// list's prefix, which keeps them distinct when both sections stand on one page.
std::string DuyuruBolumu(const Baglam& b, DepoBaglantisi& d, const Tur& t) {
    const std::string k(t.kimlik);
    std::string o = "<h2>" + std::string(t.cogul) + "</h2>";
    o += "<form method=\"post\" class=\"duzen\" id=\"" + k +
         "-ekle\" data-resimli action=\"/yonetim/icerik/" + std::string(t.yol) + "/ekle\">" +
         FormAnahtariAlani(b.oturum.formAnahtari) + "<label for=\"" + k + "-baslik\">Başlık<input id=\"" + k +
         "-baslik\" name=\"BASLIK\" maxlength=\"200\" required></label><label for=\"" + k +
         "-arama\">Tıklanınca (stok araması, #KAMPANYA#, #YENİ# ya da boş)<input id=\"" + k +
         "-arama\" name=\"ARAMA\" maxlength=\"200\"></label>" +
         DosyaAlani(k + "-resim", "RESIM", "Resim (en çok 2 MiB)", false) +
         "<div><button type=\"submit\">Yayınla</button></div></form>";
    // Only asks whether a picture exists, so that the page does not load the picture data; the
    // browser fetches each one through Resim.
    const auto s = d.Sorgula(
        "SELECT SIRANO, BASLIK, ARAMA, RESIM IS NOT NULL FROM duyurular WHERE REKLAM = ? ORDER BY SIRA",
        {t.reklam});
    if (s.Bos())
        return o + "<p>Yayında " + std::string(t.tekil) + " yok.</p>";
    o += "<div class=\"tablo-kap\"><table id=\"" + k +
         "-tablosu\"><thead><tr><th>Sıra</th><th>Başlık</th><th>Tıklanınca</th>"
         "<th>Resim (bayinin gördüğü boyda)</th><th>İşlem</th></tr></thead><tbody>";
    // Two numbers are in use: the picture's address has the row's SIRANO, while the removal form
    // sends this position. The third row posts 3, and Yaz removes index 2.
    std::size_t sira = 0;
    for (const auto& r : s.satirlar) {
        ++sira;
        o += "<tr><td>" + std::to_string(sira) + "</td><td>" + H(Metin(r[1])) + "</td><td>" + H(Metin(r[2])) +
             "</td><td>" +
             (Sayi(r[3]) != 0 ? "<img class=\"onizleme-" + k + "\" alt=\"" + H(Metin(r[1])) +
                                    "\" src=\"/yonetim/icerik/resim/" + std::string(t.yol) + "/" +
                                    std::to_string(Sayi(r[0])) + "\">"
                              : std::string("—")) +
             "</td><td><form method=\"post\" class=\"satir\" action=\"/yonetim/icerik/" + std::string(t.yol) +
             "/sil\" data-onay=\"" + H(Metin(r[1])) + " kaldırılsın mı?\">" +
             FormAnahtariAlani(b.oturum.formAnahtari) + "<input type=\"hidden\" name=\"sira\" value=\"" +
             std::to_string(sira) +
             "\"><button type=\"submit\" class=\"tehlike\" aria-label=\"Kaldır: " + H(Metin(r[1])) +
             "\">Kaldır</button></form></td></tr>";
    }
    return o + "</tbody></table></div>";
}

ApiYaniti Sayfa(Baglam& b) {
    auto d = b.ortam.depo.Al();
    std::string o = DuyuruBolumu(b, *d, kTurler[0]) + DuyuruBolumu(b, *d, kTurler[1]);
    o += "<h2>Bannerlar</h2><form method=\"post\" class=\"duzen\" id=\"banner-formu\" data-resimli "
         "action=\"/yonetim/icerik/bannerlar\">" +
         FormAnahtariAlani(b.oturum.formAnahtari);
    for (int i = 1; i <= 3; ++i) {
        const auto n = std::to_string(i);
        // Looks only for the row, not its value, to choose between the preview and the note that
        // the banner is empty.
        const bool var = d->TekSayi("SELECT COUNT(*) FROM icerik WHERE AD = ?", {"BANNER" + n}) != 0;
        o += "<div class=\"genis\">" +
             DosyaAlani("banner" + n, "BANNER" + n, n + ". banner (boş: değişmez)", false) +
             (var ? "<img class=\"onizleme-banner\" alt=\"" + n +
                        ". banner\" src=\"/yonetim/icerik/resim/banner/" + n + "\">"
                  : "<p>Bu banner boş.</p>") +
             "</div>";
    }
    o += "<div><button type=\"submit\">Bannerları kaydet</button></div></form>";
    // The stored text may hold tags such as bold. Escaped inside the textarea, they appear as
    // typed and come back unchanged when the form is sent.
    const auto kayan = Metin(d->Tek("SELECT DEGER FROM icerik WHERE AD = 'KAYANYAZI'"));
    o += "<h2>Kayan yazı</h2><form method=\"post\" class=\"duzen\" id=\"kayan-yazi-formu\" "
         "action=\"/yonetim/icerik/kayan-yazi\">" +
         FormAnahtariAlani(b.oturum.formAnahtari) +
         "<label class=\"genis\" for=\"kayan-yazi\">Ana penceredeki kayan yazı (&lt;b&gt;, &lt;i&gt;, "
         "&lt;font color&gt; "
         "kullanılabilir)<textarea id=\"kayan-yazi\" name=\"KAYANYAZI\" maxlength=\"2000\">" +
         H(kayan) + "</textarea></label><div><button type=\"submit\">Kaydet</button></div></form>";
    return b.Sayfa("icerik", "İçerik", o);
}

// IcerikSayfasi calls this only with four path segments, so yol[2] and yol[3] exist. An unknown
// kind leaves v empty and meets the same 404 as a missing picture.
ApiYaniti Resim(Baglam& b) {
    auto d = b.ortam.depo.Al();
    Veri v;
    if (b.yol[2] == "banner" && (b.yol[3] == "1" || b.yol[3] == "2" || b.yol[3] == "3")) {
        v = d->Tek("SELECT DEGER FROM icerik WHERE AD = ?", {"BANNER" + b.yol[3]});
    } else if (const auto* t = TurBul(b.yol[2])) {
        // Text that is not a number is looked up as 0. The REKLAM condition keeps an advertisement
        // from being fetched under the announcements' address, and the other way round.
        const auto no = TamSayiCoz(b.yol[3]).value_or(0);
        v = d->Tek("SELECT RESIM FROM duyurular WHERE SIRANO = ? AND REKLAM = ?", {no, t->reklam});
    }
    if (std::holds_alternative<std::monostate>(v))
        throw PanelHatasi{404, "Böyle bir resim yok."};
    auto baytlar = Metin(v);
    // Found before the bytes are moved into the answer. The result points to a literal, not into
    // baytlar, and so outlives the move.
    const auto tur = ResimTuru(baytlar);
    return {200, std::move(baytlar), std::string(tur)};
}

// Handles the POST addresses: the news line, the banners, and adding to or removing from a list. A
// list is changed by reading it whole, altering the copy and handing all of it to IcerikYaz. Each
// branch sets the message shown after the redirect and the summary in b.ozet.
ApiYaniti Yaz(Baglam& b) {
    const auto& y = b.yol;
    std::string mesaj;
    if (y.size() == 2 && y[1] == "kayan-yazi") {
        b.ozet = IcerikYaz(b.ortam.depo, "news-line", {{"KAYANYAZI", b.Alan("KAYANYAZI")}});
        mesaj = "Kayan yazı kaydedildi.";
    } else if (y.size() == 2 && y[1] == "bannerlar") {
        nlohmann::json g = nlohmann::json::object();
        // Only banners with a new picture enter the object; sending just the second gives an
        // object with BANNER2 alone. With none chosen the request ends in a 400.
        for (const char* ad : {"BANNER1", "BANNER2", "BANNER3"})
            if (!b.Alan(ad).empty())
                g[ad] = b.Alan(ad);
        if (g.empty())
            throw PanelHatasi{400, "Değiştirilecek banner için bir resim seçin."};
        b.ozet = IcerikYaz(b.ortam.depo, "banners", g);
        mesaj = "Bannerlar kaydedildi: " + b.ozet + ".";
    } else if (y.size() == 3 && TurBul(y[1]) && (y[2] == "ekle" || y[2] == "sil")) {
        const auto& t = *TurBul(y[1]);
        // The entries not being changed must be read with their pictures too, since the complete
        // list is passed on for writing.
        auto liste = Liste(*b.ortam.depo.Al(), t.reklam);
        if (y[2] == "ekle") {
            nlohmann::json yeni{{"BASLIK", b.GerekliAlan("BASLIK", "Başlık")}, {"ARAMA", b.Alan("ARAMA")}};
            if (!b.Alan("RESIM").empty())
                yeni["RESIM"] = b.Alan("RESIM");
            // The newest comes first, as the dealers' screens show the list in its order.
            liste.insert(liste.begin(), std::move(yeni));
            mesaj = "Yayınlandı: " + b.Alan("BASLIK");
        } else {
            const auto m = b.Alan("sira");
            const auto no = TamSayiCoz(m);
            // With three entries, 1 to 3 are accepted. The test for less than 1 comes before the
            // cast, which would turn a negative number into a huge one.
            if (!no || *no < 1 || static_cast<std::size_t>(*no) > liste.size())
                throw PanelHatasi{404, "Kaldırılacak " + std::string(t.tekil) + " yok (sayfayı yenileyin)."};
            const auto sira = static_cast<std::size_t>(*no);
            // The title is copied out before the entry is erased, as it is needed for the message.
            mesaj = "Kaldırıldı: " + liste[sira - 1]["BASLIK"].get<std::string>();
            liste.erase(liste.begin() + static_cast<std::ptrdiff_t>(sira - 1));
        }
        try {
            b.ozet = IcerikYaz(b.ortam.depo, t.icerik, liste);
        } catch (const AktarimHatasi& e) {
            // Rejected content becomes a 422 page error with the import's own explanation as its
            // text.
            throw PanelHatasi{422, e.what()};
        }
        b.ozet = mesaj + " (" + b.ozet + ")";
    } else {
        throw PanelHatasi{404, "Böyle bir sayfa yok."};
    }
    return b.Yonlendir("/yonetim/icerik", mesaj);
}

} // namespace

// Every POST goes to Yaz, which sorts out the address itself. Otherwise one segment is the page
// and four segments with "resim" second are a picture, such as icerik/resim/banner/2.
ApiYaniti IcerikSayfasi(Baglam& b) {
    if (b.Post())
        return Yaz(b);
    if (b.yol.size() == 1)
        return Sayfa(b);
    if (b.yol.size() == 4 && b.yol[1] == "resim")
        return Resim(b);
    throw PanelHatasi{404, "Böyle bir sayfa yok."};
}

} // namespace rvz::sunucu::panel
