/*
 * Answers the HTTP requests of the back office. Isle takes a request through fixed stages: split
 * the path, serve static files and the login without a session, find the session by its cookie,
 * check the form key of a POST, then hand a Baglam to the section named by the first path part.
 * Sections read the request and build their answers through Baglam's methods. They refuse by
 * throwing PanelHatasi, which Isle turns into an error page. POSTs handled by a section are
 * audited with their outcome.
 */
#include "panel.h"

#include "aktarim.h"
#include "denetim.h"
#include "gunluk.h"
#include "panel_ic.h"
#include "statik.h"
#include "utf8.h"
#include "yuzde_kodlama.h"

#include <algorithm>

namespace rvz::sunucu {

namespace {

using panel::Baglam;
using panel::HtmlYaniti;
using panel::PanelHatasi;

constexpr std::string_view kCerez = "rvz_yonetim";

// Only our own scripts, styles and pictures; no frames, no forms to elsewhere.
constexpr std::string_view kIcerikPolitikasi =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; connect-src 'self'; "
    "form-action 'self'; frame-ancestors 'none'; base-uri 'none'";

// Appends without looking for earlier copies, so it must run once per answer. Each early return in
// Isle calls it itself; the call at the end covers the rest.
void GuvenlikBasliklari(ApiYaniti& y) {
    y.basliklar.emplace_back("Content-Security-Policy", kIcerikPolitikasi);
    y.basliklar.emplace_back("X-Frame-Options", "DENY");
    y.basliklar.emplace_back("Referrer-Policy", "no-referrer");
}

// Cuts the header at ';' and strips leading spaces: in "a=1; rvz_yonetim=abc" the second piece
// matches and gives "abc". The first match wins; no match gives an empty string.
std::string CerezDegeri(std::string_view baslik, std::string_view ad) {
    for (auto kalan = baslik; !kalan.empty();) {
        const auto nokta = kalan.find(';');
        auto parca = kalan.substr(0, nokta);
        while (!parca.empty() && parca.front() == ' ')
            parca.remove_prefix(1);
        // The '=' must follow the name directly, so "rvz_yonetim2=x" does not match. The size test
        // comes first because it makes the index ad.size() valid.
        if (parca.size() > ad.size() && parca.substr(0, ad.size()) == ad && parca[ad.size()] == '=')
            return std::string(parca.substr(ad.size() + 1));
        if (nokta == std::string_view::npos)
            break;
        kalan = kalan.substr(nokta + 1);
    }
    return {};
}

// Without Max-Age the cookie lasts until the browser ends its session. Deleting sends the same
// name and Path, since a browser replaces a cookie only when these match.
std::string OturumCerezi(std::string_view anahtar, bool sil) {
    return std::string(kCerez) + "=" + std::string(anahtar) +
           "; Path=/yonetim/; Secure; HttpOnly; SameSite=Strict" + (sil ? "; Max-Age=0" : "");
}

// 303 makes the browser fetch the target with GET, so reloading after a POST does not send the
// form again.
ApiYaniti Yonlendirme(const std::string& hedef) {
    ApiYaniti y{303, "", "text/html"};
    y.basliklar.emplace_back("Location", hedef);
    return y;
}

std::string GirisSayfasi(std::string_view mesaj, std::string_view ad) {
    const std::string govde =
        "<form method=\"post\" action=\"/yonetim/giris\" class=\"giris\">"
        "<label for=\"ad\">Kullanıcı adı</label><input id=\"ad\" name=\"ad\" autocomplete=\"username\" "
        "required "
        "autofocus value=\"" +
        H(ad) +
        "\"><label for=\"sifre\">Şifre</label><input id=\"sifre\" name=\"sifre\" type=\"password\" "
        "autocomplete=\"current-password\" required><button type=\"submit\" "
        "id=\"giris\">Giriş</button></form>";
    return SayfaIskeleti("Yönetim girişi", "", mesaj, govde, !mesaj.empty());
}

// A form's body as names and values; 400 for anything but an URL-encoded form of at most
// kEnCokAlan fields (an order of a thousand lines has two thousand) and `enCokBayt` bytes.
constexpr std::size_t kEnCokAlan = 4000;
// Type and size are tested before SorguCoz builds the map. Fields are counted by their separators:
// 3999 '&' mean 4000 fields and pass, 4000 are refused. The type is compared as a prefix, so ";
// charset=utf-8" may follow it. The default limit is 16 MiB.
std::map<std::string, std::string> FormCoz(const ApiIstegi& istek, std::size_t enCokBayt = 16u << 20) {
    if (istek.icerikTuru.rfind("application/x-www-form-urlencoded", 0) != 0)
        throw PanelHatasi{415, "Form application/x-www-form-urlencoded olarak gönderilmeli."};
    if (istek.govde.size() > enCokBayt ||
        static_cast<std::size_t>(std::count(istek.govde.begin(), istek.govde.end(), '&')) >= kEnCokAlan)
        throw PanelHatasi{413, "Form çok büyük."};
    auto f = SorguCoz(istek.govde);
    if (!f)
        throw PanelHatasi{400, "Form okunamadı: geçersiz kodlama."};
    return std::move(*f);
}

// Leaving a section out here only hides its link from operators; Isle checks yoneticiye again
// before it runs the section.
std::string MenuHtml(const Baglam& b, std::string_view bolum) {
    std::string o =
        "<header class=\"ust\"><a class=\"marka\" href=\"/yonetim/\">Parlavik Otomotiv · Yönetim</a>"
        "<nav aria-label=\"Bölümler\"><ul>";
    for (const auto& s : panel::Bolumler()) {
        if (s.yoneticiye && !b.Yonetici())
            continue;
        o += "<li><a href=\"/yonetim/" + std::string(s.ad) + "\" id=\"menu-" + std::string(s.ad) + "\"" +
             (s.ad == bolum ? " aria-current=\"page\"" : "") + ">" + std::string(s.baslik) + "</a></li>";
    }
    o += "</ul></nav><form method=\"post\" action=\"/yonetim/cikis\" class=\"cikis\">" +
         FormAnahtariAlani(b.oturum.formAnahtari) + "<span class=\"kim\">" + H(b.oturum.personel) + " (" +
         (b.Yonetici() ? "yönetici" : "operatör") +
         ")</span><button type=\"submit\" id=\"cikis\">Çıkış</button></form>" + "</header>";
    return o;
}

} // namespace

namespace panel {

ApiYaniti HtmlYaniti(int durum, std::string govde) {
    return {durum, std::move(govde), "text/html"};
}

void Baglam::YoneticiGerekli() const {
    if (!Yonetici())
        throw PanelHatasi{403, "Bu işlem için yönetici yetkisi gerekli."};
}

// The fallback stands in only for an absent name; a name present with an empty value returns that
// empty value.
std::string Baglam::Sorgu(const std::string& ad, std::string yoksa) const {
    const auto it = sorgu.find(ad);
    return it == sorgu.end() ? yoksa : it->second;
}

std::string Baglam::Alan(const std::string& ad, std::string yoksa) const {
    const auto it = form.find(ad);
    return it == form.end() ? yoksa : it->second;
}

std::string Baglam::GerekliAlan(const std::string& ad, std::string_view ne) const {
    auto d = Alan(ad);
    if (d.empty())
        throw PanelHatasi{400, std::string(ne) + " gerekli."};
    return d;
}

// Runs after the action is done or refused, and also inside Isle's catch handlers, where an
// exception would escape Isle. A failure to write is therefore logged and the answer stays as it
// was. The query string is dropped, and Utf8Onar comes after the cuts because substr counts bytes
// and can split a character.
void Baglam::Denetle(std::string_view sonuc, const std::string& ayrinti) const {
    try {
        auto d = ortam.depo.Al();
        rvz::sunucu::Denetle(
            ortam, *d, CagriBaglami{{}, ham.adres, {}, {}},
            {"yonetim", sonuc, oturum.personel,
             Utf8Onar(ham.yontem + " " + ham.hedef.substr(0, ham.hedef.find('?')).substr(0, 200) +
                      (ayrinti.empty() ? "" : ": " + ayrinti.substr(0, 300)))});
    } catch (const std::exception& e) {
        Gunluk(std::string("yönetim denetim kaydı yazılamadı: ") + e.what());
    }
}

// A notice that begins with "Hata: " is shown as an error, so that prefix is part of the contract
// for whoever sets one.
ApiYaniti Baglam::Sayfa(std::string_view bolum, std::string_view baslik, const std::string& govde) const {
    return HtmlYaniti(200, SayfaIskeleti(baslik, MenuHtml(*this, bolum), oturum.bildirim, govde,
                                         oturum.bildirim.rfind("Hata: ", 0) == 0));
}

// The notice is stored under the session key because the page that will show it belongs to the
// next request.
ApiYaniti Baglam::Yonlendir(const std::string& hedef, const std::string& bildirim) const {
    if (!bildirim.empty())
        PanelBildirimi(ortam.depo, anahtar, bildirim);
    return Yonlendirme(hedef);
}

// The single table behind menu, routing and rights: ad is both path part and menu id, the order is
// the menu's, and the first entry is where the bare prefix leads. The bool limits a section to
// administrators. Being static, it outlives the pointer Isle keeps into it.
const std::vector<Bolum>& Bolumler() {
    static const std::vector<Bolum> b = {
        {"kayitlar", "Kayıt istekleri", false, KayitlarSayfasi},
        {"bayiler", "Bayiler ve kullanıcılar", false, BayilerSayfasi},
        {"siparisler", "Siparişler", false, SiparislerSayfasi},
        {"icerik", "İçerik", true, IcerikSayfasi},
        {"posta", "Posta kutusu", false, PostaKutusuSayfasi},
        {"denetim", "Denetim", true, DenetimSayfasi},
    };
    return b;
}

} // namespace panel

ApiYaniti PanelIsleyici::Isle(const ApiIstegi& istek) {
    ApiYaniti y;
    // Empty until a session is found. The catch handlers use it to tell whether they can show the
    // menu and name someone in the audit.
    std::optional<Baglam> b;
    try {
        const auto soru = istek.hedef.find('?');
        const std::string_view yol = std::string_view(istek.hedef).substr(0, soru);
        if (yol.substr(0, kPanelOneki.size()) != kPanelOneki) {
            y = Yonlendirme(std::string(kPanelOneki));
            GuvenlikBasliklari(y);
            return y;
        }
        std::vector<std::string> parcalar;
        // Split first, decode after, so an encoded '/' stays within its part. Empty parts are
        // dropped: "kayitlar//M1/" gives "kayitlar" and "M1".
        for (auto kalan = yol.substr(kPanelOneki.size()); !kalan.empty();) {
            const auto bolu = kalan.find('/');
            auto p = YuzdeCoz(kalan.substr(0, bolu), false);
            if (!p)
                throw PanelHatasi{404, "Böyle bir sayfa yok."};
            if (!p->empty())
                parcalar.push_back(std::move(*p));
            if (bolu == std::string_view::npos)
                break;
            kalan = kalan.substr(bolu + 1);
        }
        // An unreadable query counts as no query, unlike an unreadable form, which is refused.
        auto sorgu = soru == std::string::npos ? std::map<std::string, std::string>{}
                                               : SorguCoz(std::string_view(istek.hedef).substr(soru + 1))
                                                     .value_or(std::map<std::string, std::string>{});
        const bool post = istek.yontem == "POST";
        if (!post && istek.yontem != "GET")
            throw PanelHatasi{405, "Bu adres yalnızca GET ve POST kabul eder."};

        // Comes before the session lookup, so that the login page can load its files too.
        if (!parcalar.empty() && parcalar[0] == "statik") {
            const auto dosya = parcalar.size() == 2 ? StatikDosyaBul(parcalar[1]) : std::nullopt;
            if (!dosya || post)
                throw PanelHatasi{404, "Böyle bir dosya yok."};
            y = {200, std::string(dosya->icerik), std::string(dosya->tur)};
            GuvenlikBasliklari(y);
            return y;
        }

        if (parcalar.size() == 1 && parcalar[0] == "giris") {
            if (!post) {
                y = HtmlYaniti(200, GirisSayfasi("", ""));
            } else {
                const auto f = FormCoz(istek, 4096);
                const auto bul = [&](const char* ad) {
                    const auto it = f.find(ad);
                    return it == f.end() ? std::string() : it->second;
                };
                // One shortened name serves the login, the audit entry and the refilled form, so
                // all three agree.
                const auto ad = Utf8Onar(bul("ad").substr(0, 100));
                const auto giris = PanelGirisYap(ortam_.depo, ad, bul("sifre"), ortam_.saat());
                {
                    auto d = ortam_.depo.Al();
                    Denetle(ortam_, *d, CagriBaglami{{}, istek.adres, {}, {}},
                            {"yonetim-giris",
                             giris.sonuc == GirisSonucu::tamam     ? "basarili"
                             : giris.sonuc == GirisSonucu::kilitli ? "kilitli"
                                                                   : "hatali",
                             ad, ""});
                }
                if (giris.oturum) {
                    y = Yonlendirme(std::string(kPanelOneki));
                    y.basliklar.emplace_back("Set-Cookie", OturumCerezi(giris.oturum->anahtar, false));
                } else {
                    // Any failure but a lock gets the same text, which does not say whether name
                    // or password was wrong.
                    y = HtmlYaniti(giris.sonuc == GirisSonucu::kilitli ? 429 : 401,
                                   GirisSayfasi(giris.sonuc == GirisSonucu::kilitli
                                                    ? "Çok sayıda hatalı giriş: hesap 15 dakika kilitli."
                                                    : "Kullanıcı adı ya da şifre hatalı.",
                                                ad));
                }
            }
            GuvenlikBasliklari(y);
            return y;
        }

        const auto anahtar = CerezDegeri(istek.cerez, kCerez);
        auto oturum = PanelOturumuBul(ortam_.depo, anahtar, ortam_.saat());
        if (!oturum) {
            if (post) {
                y = HtmlYaniti(
                    401, GirisSayfasi("Oturumunuz yok ya da süresi doldu; lütfen yeniden giriş yapın.", ""));
            } else {
                y = Yonlendirme("/yonetim/giris");
            }
            GuvenlikBasliklari(y);
            return y;
        }
        // Built before the form is read, so a refused form is still audited under the user's name.
        // The path parts, query and session are moved from here on; use b's copies.
        b.emplace(
            Baglam{ortam_, istek, std::move(parcalar), std::move(sorgu), {}, std::move(*oturum), anahtar});
        if (post) {
            b->form = FormCoz(istek);
            const auto it = b->form.find("csrf");
            if (it == b->form.end() || !FormAnahtariDogru(b->oturum, it->second))
                throw PanelHatasi{403, "Form anahtarı geçersiz: sayfayı yenileyip yeniden deneyin."};
        }
        // Only a POST logs out; a GET of cikis finds no section and gets 404. The audit entry can
        // follow the closing because b holds its own session object.
        if (b->yol.size() == 1 && b->yol[0] == "cikis" && post) {
            PanelOturumuKapat(ortam_.depo, anahtar);
            b->Denetle("basarili", "çıkış");
            y = Yonlendirme("/yonetim/giris");
            y.basliklar.emplace_back("Set-Cookie", OturumCerezi("", true));
            GuvenlikBasliklari(y);
            return y;
        }
        if (b->yol.empty()) {
            y = Yonlendirme("/yonetim/" + std::string(panel::Bolumler().front().ad));
        } else {
            const panel::Bolum* bolum = nullptr;
            for (const auto& s : panel::Bolumler())
                if (s.ad == b->yol[0])
                    bolum = &s;
            if (!bolum)
                throw PanelHatasi{404, "Böyle bir sayfa yok."};
            if (bolum->yoneticiye)
                b->YoneticiGerekli();
            y = bolum->isle(*b);
            // Reached only when the section returned normally, and after it has set ozet; a throw
            // is audited in the handlers below.
            if (b->Post())
                b->Denetle("basarili", b->ozet);
        }
    } catch (const PanelHatasi& h) {
        if (b && b->Post())
            b->Denetle("reddedildi", std::to_string(h.durum) + " " + h.metin);
        y = HtmlYaniti(h.durum, b ? SayfaIskeleti("Yapılamadı", MenuHtml(*b, ""), h.metin, "", true)
                                  : SayfaIskeleti("Yapılamadı", "", h.metin,
                                                  "<p><a href=\"/yonetim/\">Yönetim</a></p>", true));
    } catch (const AktarimHatasi& e) {
        if (b && b->Post())
            b->Denetle("reddedildi", std::string("422 ") + e.what());
        y = HtmlYaniti(422, SayfaIskeleti("Yapılamadı", b ? MenuHtml(*b, "") : "", e.what(), "", true));
    } catch (const std::exception& e) {
        // The cause goes to the log and the audit entry, while the page shows only the general
        // text.
        Gunluk(std::string("yönetim isteği başarısız (") + istek.yontem + " " +
               istek.hedef.substr(0, istek.hedef.find('?')).substr(0, 200) + "): " + e.what());
        if (b && b->Post())
            b->Denetle("hatali", e.what());
        y = HtmlYaniti(500,
                       SayfaIskeleti("Yapılamadı", b ? MenuHtml(*b, "") : "", kVeritabaniHatasi, "", true));
    }
    GuvenlikBasliklari(y);
    return y;
}

// The lambda keeps references, so api and panel must outlive it. Comparing without the prefix's
// last character also sends the address lacking its final slash to the panel, where Isle redirects
// it to the full prefix.
IstekIsleyici ApiVePanel(ApiIsleyici& api, PanelIsleyici& panel) {
    return [&api, &panel](const ApiIstegi& i) {
        const std::string_view hedef = i.hedef;
        if (hedef.substr(0, kPanelOneki.size() - 1) == kPanelOneki.substr(0, kPanelOneki.size() - 1))
            return panel.Isle(i);
        return api.Isle(i);
    };
}

} // namespace rvz::sunucu
