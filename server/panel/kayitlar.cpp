// Kayıt istekleri: the machines that asked to be registered, approved for a user (an existing one,
// or a new user of a dealer) or refused, through the same code as the API's registrations.
#include "aktarim.h"
#include "kayit_istekleri.h"
#include "ortak.h"
#include "panel_ic.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace rvz::sunucu::panel {

namespace {

// Paired by index: kDurumBasliklari[i] is the link text for the query value kDurumlar[i]. Liste
// walks both with a fixed bound of 3 and reads the value back through KayitDurumuCoz, so a new
// state has to be added in all of these places.
constexpr std::string_view kDurumlar[] = {"pending", "approved", "rejected"};
constexpr std::string_view kDurumBasliklari[] = {"Bekleyen", "Onaylanan", "Reddedilen"};

// The last mail form the machine sent (the registration request's details), if any.
std::string FormAyrintisi(DepoBaglantisi& d, const std::string& makine) {
    const auto s = d.Sorgula(
        "SELECT BASLIK, GOVDE FROM posta_kutusu WHERE BILGISAYARID = ? ORDER BY SIRANO DESC LIMIT 1",
        {makine});
    if (s.Bos())
        return "";
    // Subject and body are text sent by the machine, so both go through H before they enter the
    // markup; pre keeps the body's line breaks.
    return "<details><summary>" + H(Metin(s.satirlar[0][0])) + "</summary><pre>" +
           H(Metin(s.satirlar[0][1])) + "</pre></details>";
}

ApiYaniti Liste(Baglam& b) {
    const auto durumAdi = b.Sorgu("durum", "pending");
    const auto durum = KayitDurumuCoz(durumAdi);
    if (!durum)
        throw PanelHatasi{400, "Durum bekleyen, onaylanan ya da reddedilen olmalı."};
    // Plain auto copies the array, so the loop below does not depend on how long the object it was
    // taken from lives.
    const auto liste = KayitIstekleri(b.ortam.depo, *durum)["registrations"];
    std::string o = "<p class=\"satir\">";
    for (std::size_t i = 0; i < 3; ++i)
        o += std::string(i ? " · " : "") + "<a href=\"/yonetim/kayitlar?durum=" + std::string(kDurumlar[i]) +
             "\"" + (kDurumlar[i] == durumAdi ? " aria-current=\"page\"" : "") + ">" +
             std::string(kDurumBasliklari[i]) + "</a>";
    o += "</p>";
    if (liste.empty()) {
        o += "<p id=\"kayit-yok\">Bu durumda kayıt isteği yok.</p>";
        return b.Sayfa("kayitlar", "Kayıt istekleri", o);
    }
    // One connection serves the whole table: each row runs FormAyrintisi's query on it, and an
    // approved row one more for its user.
    auto d = b.ortam.depo.Al();
    // Suggestions for the user field of each row, which names this list by its id. They stop at
    // 5000 active names, but the field takes typed names as well; KayitOnayla reports a name that
    // does not exist.
    o += "<datalist id=\"kullanicilar\">";
    for (const auto& r :
         d->Sorgula("SELECT ADI FROM kullanicilar WHERE AKTIF = 1 ORDER BY ADI LIMIT 5000").satirlar)
        o += "<option value=\"" + H(Metin(r[0])) + "\">";
    o += "</datalist><div class=\"tablo-kap\"><table "
         "id=\"kayit-tablosu\"><thead><tr><th>Makine</th><th>Yazılan kullanıcı</th>"
         "<th>Kaynak</th><th>İlk</th><th>Son</th><th>Form</th>";
    o += *durum == KayitDurumu::onaylandi ? "<th>Bağlı kullanıcı</th>" : "<th>İşlem</th>";
    o += "</tr></thead><tbody>";
    for (const auto& r : liste) {
        // operator[] on const JSON needs the key to be there, so each row must carry the five
        // fields read in this loop; get<std::string> throws on another type, null included.
        const auto makine = r["BILGISAYARID"].get<std::string>();
        const auto m = H(makine);
        o += "<tr data-makine=\"" + m + "\"><td><code>" + m + "</code></td><td>" +
             H(r["KULLANICIADI"].get<std::string>()) + "</td><td>" + H(r["KAYNAK"].get<std::string>()) +
             "</td><td>" + UnixMetni(r["ILK"].get<std::int64_t>()) + "</td><td>" +
             UnixMetni(r["SON"].get<std::int64_t>()) + "</td><td>" + FormAyrintisi(*d, makine) + "</td>";
        if (*durum == KayitDurumu::onaylandi) {
            // The user the machine is tied to in makineler, which can differ from the name written
            // in the request.
            o += "<td>" +
                 H(Metin(d->Tek("SELECT k.ADI FROM makineler m JOIN kullanicilar k ON k.SIRANO = m.KULLANICI "
                                "WHERE m.BILGISAYARID = ?",
                                {makine}))) +
                 "</td>";
        } else {
            // Pending and refused rows both get the forms. The machine must stay one path part:
            // Isle splits at '/' before it decodes, so a '/' in the id has to travel encoded for
            // KayitlarSayfasi to find three parts.
            const auto yol = "/yonetim/kayitlar/" + YuzdeKodlaYol(makine);
            o += "<td><form method=\"post\" class=\"onayla\" action=\"" + yol + "/onayla\">" +
                 FormAnahtariAlani(b.oturum.formAnahtari) + "<label for=\"k-" + m +
                 "\">Kullanıcı<input id=\"k-" + m + "\" name=\"kullanici\" list=\"kullanicilar\" value=\"" +
                 H(r["KULLANICIADI"].get<std::string>()) + "\" required></label><label for=\"c-" + m +
                 "\">Yeni kullanıcı: bayi kodu<input id=\"c-" + m +
                 "\" name=\"carikod\" class=\"orta\" aria-describedby=\"c-ipucu\"></label><button "
                 "type=\"submit\" "
                 "aria-label=\"Onayla: " +
                 m + "\">Onayla</button></form><form method=\"post\" class=\"satir\" action=\"" + yol +
                 "/reddet\" data-onay=\"Makine " + m +
                 " reddedilsin mi? Reddedilen makine yeniden kayıt isteyemez.\">" +
                 FormAnahtariAlani(b.oturum.formAnahtari) +
                 "<button type=\"submit\" class=\"tehlike\" aria-label=\"Reddet: " + m +
                 "\">Reddet</button></form></td>";
        }
        o += "</tr>";
    }
    o += "</tbody></table></div>";
    if (*durum != KayitDurumu::onaylandi)
        o += "<p class=\"ipucu\" id=\"c-ipucu\">Makine yazılan kullanıcıya bağlanır. Bayi kodu verilirse o "
             "bayinin "
             "bu adla yeni bir kullanıcısı açılır ve şifresi bir kez gösterilir.</p>";
    return b.Sayfa("kayitlar", "Kayıt istekleri", o);
}

} // namespace

// Isle calls this with the session and, on a POST, the form key already checked. A GET of the
// section alone lists; a POST needs three parts, as in kayitlar/M1/onayla; other shapes get 404.
ApiYaniti KayitlarSayfasi(Baglam& b) {
    if (!b.Post() && b.yol.size() == 1)
        return Liste(b);
    if (!b.Post() || b.yol.size() != 3)
        throw PanelHatasi{404, "Böyle bir sayfa yok."};
    const auto& makine = b.yol[1];
    if (b.yol[2] == "reddet") {
        if (KayitReddet(b.ortam.depo, makine) == KayitSonucu::istekYok)
            throw PanelHatasi{404, "Bu makinenin kayıt isteği yok: " + makine};
        b.ozet = makine + " reddedildi";
        return b.Yonlendir("/yonetim/kayitlar", "Makine " + makine + " reddedildi.");
    }
    if (b.yol[2] != "onayla")
        throw PanelHatasi{404, "Böyle bir sayfa yok."};
    // GerekliAlan has thrown on an empty name, which front() and back() below rely on.
    const auto kullanici = b.GerekliAlan("kullanici", "Bağlanacak kullanıcının adı");
    const auto carikod = b.Alan("carikod");
    // A name as it is stored: no control characters, no spaces around it (the import would clean
    // them away and then write to another user than the one named here).
    if (kullanici.size() > 40 || kullanici.front() == ' ' || kullanici.back() == ' ' ||
        std::any_of(kullanici.begin(), kullanici.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        throw PanelHatasi{422, "Kullanıcı adı en çok 40 karakter olmalı; denetim karakteri ve baştaki ya da "
                               "sondaki boşluk olamaz."};
    // Checked ahead of the steps that create a user: without it a wrong machine would be noticed
    // only in KayitOnayla, with the new user already written.
    if (b.ortam.depo.Al()->TekSayi("SELECT COUNT(*) FROM kayit_istekleri WHERE BILGISAYARID = ?", {makine}) ==
        0)
        throw PanelHatasi{404, "Bu makinenin kayıt isteği yok: " + makine};
    // A repeated approval (a page reloaded after it): the first answer stands; a new user's password
    // was shown on that answer alone.
    if (const auto bagli = Metin(b.ortam.depo.Al()->Tek(
            "SELECT k.ADI FROM kayit_istekleri r JOIN makineler m ON m.BILGISAYARID = r.BILGISAYARID "
            "JOIN kullanicilar k ON k.SIRANO = m.KULLANICI WHERE r.BILGISAYARID = ? AND r.DURUM = 1",
            {makine}));
        !bagli.empty())
        throw PanelHatasi{409, "Makine " + makine + " zaten onaylandı (kullanıcı " + bagli +
                                   "). Yeni kullanıcının şifresi yalnızca ilk yanıtta gösterilir; gerekirse "
                                   "Bayiler ve kullanıcılar sayfasından sıfırlayın."};
    // Stays empty when an existing user is named; the choice of answer at the end depends on it.
    std::string parola;
    if (!carikod.empty()) {
        if (b.ortam.depo.Al()->TekSayi("SELECT COUNT(*) FROM kullanicilar WHERE ADI = ?", {kullanici}) != 0)
            throw PanelHatasi{422, "Bu adla bir kullanıcı zaten var: " + kullanici +
                                       " (var olan kullanıcıya bağlamak için bayi kodunu boş bırakın)."};
        parola = TekSeferlikParola();
        // The user is imported before KayitOnayla, which answers kullaniciYok for a name it cannot
        // find. An AktarimHatasi thrown here skips the approval and becomes a 422 page in Isle.
        Aktar(b.ortam.depo, *AktarimTuruBul("users"),
              nlohmann::json::array(
                  {{{"ADI", kullanici}, {"SIFRE", parola}, {"MUSTERITIPI", 0}, {"CARIKOD", carikod}}}));
    }
    const auto sonuc = KayitOnayla(b.ortam.depo, makine, kullanici, Simdi());
    if (sonuc == KayitSonucu::istekYok)
        throw PanelHatasi{404, "Bu makinenin kayıt isteği yok: " + makine};
    if (sonuc == KayitSonucu::kullaniciYok)
        throw PanelHatasi{422, "Böyle bir kullanıcı yok: " + kullanici};
    // For machine M1 and a new user ali of dealer B7 the audit entry reads "M1 -> ali (yeni
    // kullanıcı, bayi B7)"; the password stays out of it.
    b.ozet = makine + " -> " + kullanici + (carikod.empty() ? "" : " (yeni kullanıcı, bayi " + carikod + ")");
    if (parola.empty())
        return b.Yonlendir("/yonetim/kayitlar", "Makine " + makine + ", " + kullanici + " için onaylandı.");
    // The new user's password is shown this once, on this page, and kept nowhere in clear.
    b.oturum.bildirim = "Makine " + makine + ", yeni kullanıcı " + kullanici + " için onaylandı.";
    // Answered directly, not through Yonlendir: a notice that outlives a redirect is handed to the
    // store by PanelBildirimi, and the password must not go there. The notice set above lives only
    // in this request's session object.
    return b.Sayfa(
        "kayitlar", "Kayıt istekleri",
        "<p>Yeni kullanıcının şifresi (yalnızca bu kez gösterilir, bayiye iletin):</p><p class=\"tek-sefer\" "
        "id=\"tek-seferlik-sifre\">" +
            H(parola) + "</p><p><a href=\"/yonetim/kayitlar\">Kayıt isteklerine dön</a></p>");
}

} // namespace rvz::sunucu::panel
