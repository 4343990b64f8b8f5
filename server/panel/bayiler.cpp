// Bayiler ve kullanıcılar: dealers found by code or name; a dealer's discounts, representative and
// state, its users (a new password shown once, closed or opened) and its machines (unbound).
// Changes go through the import's code, as the accounting system's do.
#include "aktarim.h"
#include "kayit_istekleri.h"
#include "ortak.h"
#include "panel_ic.h"

#include <nlohmann/json.hpp>

namespace rvz::sunucu::panel {

namespace {

// Indexed by MUSTERITIPI, 0 to 4; types 3 and 4 share one label. BayiSayfasi checks the range
// before indexing and shows a question mark for other values, so a new type needs an entry here
// and a wider check there.
constexpr const char* kKullaniciTipleri[] = {"Bayi", "Satış temsilcisi", "Yetkili satış personeli",
                                             "Bayi alt kullanıcısı", "Bayi alt kullanıcısı"};

// Turns the path segment after "bayiler" into a dealer number. Text that is not a number, zero and
// negative numbers all end in the same 404, so the handlers behind it get a positive number.
std::int64_t CariNo(const std::string& s) {
    const auto d = TamSayiCoz(s);
    if (!d || *d <= 0)
        throw PanelHatasi{404, "Böyle bir bayi yok: " + s};
    return *d;
}

// Works in two steps on one connection: BayileriBul picks the dealer numbers that match, then a
// single query reads the columns to show for just those numbers.
ApiYaniti Liste(Baglam& b) {
    const auto ara = b.Sorgu("ara");
    std::string o = "<form method=\"get\" class=\"suzgec\" action=\"/yonetim/bayiler\" "
                    "role=\"search\"><label for=\"ara\">"
                    "Bayi kodu ya da adı<input id=\"ara\" name=\"ara\" value=\"" +
                    H(ara) + "\"></label><button type=\"submit\">Ara</button></form>";
    auto d = b.ortam.depo.Al();
    auto nolar = BayileriBul(*d, ara);
    // Cut before the query is built, so the statement has at most 200 placeholders and the table
    // at most 200 rows.
    if (nolar.size() > 200)
        nolar.resize(200);
    // Starting from NULL keeps the SQL valid when nothing matched: IN (NULL) is true for no row.
    // Two matches give "NULL, ?, ?", with the numbers bound in the same order.
    std::string yerler = "NULL";
    for (std::size_t i = 0; i < nolar.size(); ++i)
        yerler += ", ?";
    // The LEFT JOIN keeps dealers that have no representative, with an empty name in place of
    // NULL. The rows below are read by position: 5 to 8 are the discounts, 9 the state, 10 the
    // number of users.
    const auto s = d->Sorgula(
        "SELECT c.CARINO, c.CARIKOD, c.CARIADI, c.IL, COALESCE(s.ADI, ''), c.ISK1, c.ISK2, c.ISK3, c.ISK4, "
        "c.DURUM, "
        "(SELECT COUNT(*) FROM kullanicilar k WHERE k.CARINO = c.CARINO) "
        "FROM cariler c LEFT JOIN saticilar s ON s.SATICINO = c.SATICINO "
        "WHERE c.CARINO IN (" +
            yerler + ") ORDER BY c.CARIKOD",
        std::vector<Veri>(nolar.begin(), nolar.end()));
    if (s.Bos())
        return b.Sayfa("bayiler", "Bayiler ve kullanıcılar",
                       o + "<p id=\"bayi-yok\">Aramaya uyan bayi yok.</p>");
    o += "<div class=\"tablo-kap\"><table "
         "id=\"bayi-tablosu\"><thead><tr><th>Kod</th><th>Ad</th><th>İl</th><th>Temsilci</th>"
         "<th class=\"sayi\">İskontolar (%)</th><th "
         "class=\"sayi\">Kullanıcı</th><th>Durum</th></tr></thead><tbody>";
    for (const auto& r : s.satirlar) {
        std::string isk;
        // Discounts of 10, 5, 0 and 0 come out as "10 + 5 + 0 + 0"; the separator is left out
        // before column 5, the first.
        for (int i = 5; i <= 8; ++i)
            isk += (i > 5 ? " + " : "") + SayiMetni(Ondalik(r[static_cast<std::size_t>(i)]));
        o += "<tr data-carikod=\"" + H(Metin(r[1])) + "\"><td><a class=\"bayi-ac\" href=\"/yonetim/bayiler/" +
             std::to_string(Sayi(r[0])) + "\">" + H(Metin(r[1])) + "</a></td><td>" + H(Metin(r[2])) +
             "</td><td>" + H(Metin(r[3])) + "</td><td>" + H(Metin(r[4])) + "</td><td class=\"sayi\">" + isk +
             "</td><td class=\"sayi\">" + std::to_string(Sayi(r[10])) + "</td><td>" +
             (Sayi(r[9]) != 0 ? "etkin" : "kapalı") + "</td></tr>";
    }
    o += "</tbody></table></div>";
    if (s.satirlar.size() == 200)
        o += "<p class=\"ipucu\">İlk 200 bayi gösteriliyor; aramayı daraltın.</p>";
    return b.Sayfa("bayiler", "Bayiler ve kullanıcılar", o);
}

// Builds a form that is one button, carrying the session's form token. A non-empty onay is added
// as the data-onay attribute, otherwise the attribute is absent. The class text goes in unescaped,
// so pass only fixed strings for sinif.
std::string PostForm(const Baglam& b, const std::string& hedef, const std::string& dugme,
                     std::string_view sinif, std::string_view onay = {}) {
    return "<form method=\"post\" class=\"satir\" action=\"" + H(hedef) + "\"" +
           (onay.empty() ? "" : " data-onay=\"" + H(onay) + "\"") + ">" +
           FormAnahtariAlani(b.oturum.formAnahtari) + "<button type=\"submit\" class=\"" +
           std::string(sinif) + "\">" + H(dugme) + "</button></form>";
}

// Draws the dealer's form, users and machines over one connection. ekGovde is put at the top as it
// is, so whoever passes it must have escaped the data in it; KullaniciYaz uses it to show a new
// password.
ApiYaniti BayiSayfasi(Baglam& b, std::int64_t carino, const std::string& ekGovde = {}) {
    auto d = b.ortam.depo.Al();
    const auto s = d->Sorgula(
        "SELECT CARIKOD, CARIADI, IL, SATICINO, ISK1, ISK2, ISK3, ISK4, DURUM, YETKILI, GSM, EMAIL "
        "FROM cariler WHERE CARINO = ?",
        {carino});
    if (s.Bos())
        throw PanelHatasi{404, "Böyle bir bayi yok: " + std::to_string(carino)};
    const auto& c = s.satirlar[0];
    const auto yol = "/yonetim/bayiler/" + std::to_string(carino);
    const bool yonetici = b.Yonetici();
    // This only changes how the page looks for those who are not administrators. The permission
    // itself is enforced by YoneticiGerekli at the start of each writing handler.
    const std::string kapali = yonetici ? "" : " disabled";
    std::string o = ekGovde;
    o += "<p>" + H(Metin(c[1])) + " · " + H(Metin(c[2])) +
         (Metin(c[9]).empty() ? "" : " · " + H(Metin(c[9]))) +
         (Metin(c[11]).empty() ? "" : " · " + H(Metin(c[11]))) + "</p>";
    o += "<form method=\"post\" class=\"duzen\" id=\"bayi-formu\" action=\"" + yol + "\">" +
         FormAnahtariAlani(b.oturum.formAnahtari);
    // Column 3 + i holds the discount: ISK1 is column 4 and ISK4 column 7. The field names ISK1 to
    // ISK4 are the ones BayiYaz reads back.
    for (int i = 1; i <= 4; ++i)
        o += "<label for=\"isk" + std::to_string(i) + "\">" + std::to_string(i) +
             ". iskonto (%)<input id=\"isk" + std::to_string(i) + "\" name=\"ISK" + std::to_string(i) +
             "\" inputmode=\"decimal\" value=\"" + SayiMetni(Ondalik(c[static_cast<std::size_t>(3 + i)])) +
             "\"" + kapali + "></label>";
    // The first choice has an empty value, which BayiYaz takes as "no representative" and writes
    // as null.
    std::vector<SecimOgesi> saticilar{{"", "(yok)"}};
    for (const auto& r : d->Sorgula("SELECT SATICINO, ADI FROM saticilar ORDER BY ADI").satirlar)
        saticilar.push_back({std::to_string(Sayi(r[0])), Metin(r[1])});
    // A NULL representative becomes the empty string and so selects the "(yok)" choice; converting
    // it as a number would lose the difference.
    const auto satici =
        std::holds_alternative<std::monostate>(c[3]) ? std::string() : std::to_string(Sayi(c[3]));
    o += "<label for=\"satici\">Temsilci" + SecimKutusu("SATICINO", "satici", saticilar, satici) + "</label>";
    // A browser sends nothing for an unticked box. BayiYaz therefore reads any value other than
    // "1" as closed.
    o += "<label class=\"onay\" for=\"durum\"><span>Etkin</span><input type=\"checkbox\" id=\"durum\" "
         "name=\"DURUM\" "
         "value=\"1\"" +
         std::string(Sayi(c[8]) != 0 ? " checked" : "") + kapali + "></label>";
    if (yonetici)
        o += "<div><button type=\"submit\" id=\"bayi-kaydet\">Kaydet</button></div>";
    o += "</form>";
    if (!yonetici)
        o += "<p class=\"ipucu\">Değişiklikler yönetici yetkisi ister.</p>";

    o += "<h2>Kullanıcılar</h2>";
    const auto k = d->Sorgula(
        "SELECT ADI, MUSTERITIPI, AKTIF, MAIL FROM kullanicilar WHERE CARINO = ? ORDER BY ADI", {carino});
    if (k.Bos()) {
        o += "<p>Bu bayinin kullanıcısı yok.</p>";
    } else {
        o += "<div class=\"tablo-kap\"><table "
             "id=\"kullanici-tablosu\"><thead><tr><th>Ad</th><th>Tip</th><th>Posta</th>"
             "<th>Durum</th>" +
             std::string(yonetici ? "<th>İşlem</th>" : "") + "</tr></thead><tbody>";
        for (const auto& r : k.satirlar) {
            const auto ad = Metin(r[0]);
            const auto tip = Sayi(r[1]);
            const bool aktif = Sayi(r[2]) != 0;
            o += "<tr data-kullanici=\"" + H(ad) + "\"><td>" + H(ad) + "</td><td>" +
                 (tip >= 0 && tip <= 4 ? kKullaniciTipleri[tip] : "?") + "</td><td>" + H(Metin(r[3])) +
                 "</td><td>" + (aktif ? "etkin" : "kapalı") + "</td>";
            if (yonetici) {
                // The name is percent-encoded because it becomes a path segment: BayilerSayfasi
                // expects it as the fourth of five, followed by the action.
                const auto kyol = yol + "/kullanici/" + YuzdeKodlaYol(ad);
                // The second button's label is the opposite of the present state. The form does
                // not send the wanted state; KullaniciYaz works it out from the database.
                o += "<td><div class=\"satir\">" +
                     PostForm(b, kyol + "/sifre", "Şifre sıfırla", "ikincil sifre-sifirla") +
                     PostForm(b, kyol + "/aktiflik", aktif ? "Kapat" : "Aç", "ikincil aktiflik") +
                     "</div></td>";
            }
            o += "</tr>";
        }
        o += "</tbody></table></div>";
    }

    o += "<h2>Makineler</h2>";
    // A machine belongs to a dealer only through its user, hence the join; MakineKaldir uses the
    // same one to check ownership.
    const auto m = d->Sorgula(
        "SELECT m.BILGISAYARID, k.ADI, m.KAYITTARIHI FROM makineler m "
        "JOIN kullanicilar k ON k.SIRANO = m.KULLANICI WHERE k.CARINO = ? ORDER BY k.ADI, m.BILGISAYARID",
        {carino});
    if (m.Bos()) {
        o += "<p>Bu bayinin kayıtlı makinesi yok.</p>";
    } else {
        o += "<div class=\"tablo-kap\"><table "
             "id=\"makine-tablosu\"><thead><tr><th>Makine</th><th>Kullanıcı</th>"
             "<th>Kayıt</th>" +
             std::string(yonetici ? "<th>İşlem</th>" : "") + "</tr></thead><tbody>";
        for (const auto& r : m.satirlar) {
            const auto makine = Metin(r[0]);
            o += "<tr data-makine=\"" + H(makine) + "\"><td><code>" + H(makine) + "</code></td><td>" +
                 H(Metin(r[1])) + "</td><td>" + OleMetni(Ondalik(r[2])) + "</td>";
            // Of the buttons on this page only this one passes a confirmation text, since the
            // machine has to register again after it.
            if (yonetici)
                o += "<td>" +
                     PostForm(b, yol + "/makine/" + YuzdeKodlaYol(makine) + "/kaldir", "Bağı kaldır",
                              "tehlike bag-kaldir",
                              "Makinenin kullanıcıyla bağı kaldırılsın mı? Bir sonraki girişi yeniden kayıt "
                              "ister.") +
                     "</td>";
            o += "</tr>";
        }
        o += "</tbody></table></div>";
    }
    return b.Sayfa("bayiler", Metin(c[0]) + " — " + Metin(c[1]), o);
}

// A discount typed with a decimal comma or point.
double Oran(const Baglam& b, const std::string& alan, int sira) {
    // A missing field and an emptied box both count as 0. Other text that cannot be read becomes a
    // 422 naming the discount by its place, counted from 1.
    const auto m = b.Alan(alan, "0");
    try {
        return OndalikCoz(m.empty() ? "0" : m);
    } catch (const std::exception&) {
        throw PanelHatasi{422, std::to_string(sira) + ". iskonto bir sayı olmalı: " + m};
    }
}

// Collects the form into one dealer record and hands it to the import. All fields are parsed
// before Aktar is called, so a bad discount or representative number stops the request with
// nothing written.
ApiYaniti BayiYaz(Baglam& b, std::int64_t carino) {
    b.YoneticiGerekli();
    // The import record is identified by CARIKOD, not by the number in the address, so the code is
    // looked up first. The handle from Al() lasts only for this statement and is gone before Aktar
    // is given the store.
    const auto kod = Metin(b.ortam.depo.Al()->Tek("SELECT CARIKOD FROM cariler WHERE CARINO = ?", {carino}));
    if (kod.empty())
        throw PanelHatasi{404, "Böyle bir bayi yok: " + std::to_string(carino)};
    nlohmann::json bayi{{"CARIKOD", kod}, {"DURUM", b.Alan("DURUM") == "1" ? 1 : 0}};
    for (int i = 1; i <= 4; ++i)
        bayi["ISK" + std::to_string(i)] = Oran(b, "ISK" + std::to_string(i), i);
    const auto satici = b.Alan("SATICINO");
    if (satici.empty()) {
        // An explicit null is sent instead of leaving the key out, so that the choice "(yok)" is
        // part of the record.
        bayi["SATICINO"] = nullptr;
    } else {
        const auto no = TamSayiCoz(satici);
        if (!no)
            throw PanelHatasi{422, "Temsilci numarası geçersiz: " + satici};
        bayi["SATICINO"] = *no;
    }
    // The import takes a list, so the single dealer is wrapped in an array. The result of
    // AktarimTuruBul is dereferenced unchecked: the name must be one it knows.
    Aktar(b.ortam.depo, *AktarimTuruBul("dealers"), nlohmann::json::array({bayi}));
    // The summary lists every written field except the code. The JSON object keeps its keys
    // sorted, so it reads like "B01: DURUM 1 ISK1 10.0 ... SATICINO yok".
    b.ozet = kod + ":";
    for (const auto& [ad, deger] : bayi.items())
        if (ad != "CARIKOD")
            b.ozet += " " + ad + " " + (deger.is_null() ? std::string("yok") : deger.dump());
    return b.Yonlendir("/yonetim/bayiler/" + std::to_string(carino), kod + " kaydedildi.");
}

// ne is the last segment of the path and picks the action: "aktiflik" flips the user's state,
// "sifre" sets a new password, anything else is a 404.
ApiYaniti KullaniciYaz(Baglam& b, std::int64_t carino, const std::string& ad, const std::string& ne) {
    b.YoneticiGerekli();
    // Asking for the name and the dealer together means that a user of another dealer is not found
    // under this dealer's address.
    const auto s = b.ortam.depo.Al()->Sorgula("SELECT AKTIF FROM kullanicilar WHERE ADI = ? AND CARINO = ?",
                                              {ad, carino});
    if (s.Bos())
        throw PanelHatasi{404, "Bu bayinin böyle bir kullanıcısı yok: " + ad};
    const auto& tur = *AktarimTuruBul("users");
    if (ne == "aktiflik") {
        // The new state is the opposite of the stored one: AKTIF 1 gives false, and the user is
        // closed.
        const bool aktif = Sayi(s.satirlar[0][0]) == 0;
        // The braces matter: the outer pair lists the array's elements, the next one is the
        // record, the inner ones its key and value pairs.
        Aktar(b.ortam.depo, tur, nlohmann::json::array({{{"ADI", ad}, {"AKTIF", aktif}}}));
        b.ozet = ad + (aktif ? " açıldı" : " kapatıldı");
        return b.Yonlendir("/yonetim/bayiler/" + std::to_string(carino),
                           "Kullanıcı " + ad + (aktif ? " açıldı." : " kapatıldı."));
    }
    if (ne != "sifre")
        throw PanelHatasi{404, "Böyle bir sayfa yok."};
    // The clear password lives in this local variable, goes to the import and into the page below,
    // and is left out of the summary.
    const auto parola = TekSeferlikParola();
    Aktar(b.ortam.depo, tur, nlohmann::json::array({{{"ADI", ad}, {"SIFRE", parola}}}));
    b.ozet = ad + " şifresi sıfırlandı";
    // Shown on this answer only, never stored in clear nor left for a later page.
    b.oturum.bildirim = "Kullanıcı " + ad + " için yeni şifre oluşturuldu; açık oturumları kapandı.";
    // The page is answered directly, where the other changes redirect, because a following request
    // would no longer have the password. The box is passed as HTML, so the name and password are
    // escaped here.
    return BayiSayfasi(b, carino,
                       "<div class=\"kutu\"><p>" + H(ad) +
                           " kullanıcısının yeni şifresi (yalnızca bu kez gösterilir, bayiye iletin):</p>"
                           "<p class=\"tek-sefer\" id=\"tek-seferlik-sifre\">" +
                           H(parola) + "</p></div>");
}

// The order inside the condition counts: MakineBaginiKaldir is reached only once the machine is
// known to belong to a user of this dealer. If it then returns false, the answer is the same 404.
ApiYaniti MakineKaldir(Baglam& b, std::int64_t carino, const std::string& makine) {
    b.YoneticiGerekli();
    if (b.ortam.depo.Al()->TekSayi(
            "SELECT COUNT(*) FROM makineler m JOIN kullanicilar k ON k.SIRANO = m.KULLANICI "
            "WHERE m.BILGISAYARID = ? AND k.CARINO = ?",
            {makine, carino}) == 0 ||
        !MakineBaginiKaldir(b.ortam.depo, makine))
        throw PanelHatasi{404, "Bu bayinin böyle bir makinesi yok: " + makine};
    b.ozet = makine + " bağı kaldırıldı";
    return b.Yonlendir("/yonetim/bayiler/" + std::to_string(carino),
                       "Makine " + makine + " bağı kaldırıldı.");
}

} // namespace

// Chooses the handler by path length and method. One segment is the list (GET only), two are a
// dealer's page or its saving, and five are an action on a user or machine (POST only).
ApiYaniti BayilerSayfasi(Baglam& b) {
    const auto& y = b.yol;
    if (y.size() == 1 && !b.Post())
        return Liste(b);
    if (y.size() < 2)
        throw PanelHatasi{404, "Böyle bir sayfa yok."};
    const auto carino = CariNo(y[1]);
    if (y.size() == 2)
        return b.Post() ? BayiYaz(b, carino) : BayiSayfasi(b, carino);
    // Past this check y[2] to y[4] exist. For example bayiler/7/kullanici/ali/sifre resets the
    // password of "ali" at dealer 7.
    if (!b.Post() || y.size() != 5)
        throw PanelHatasi{404, "Böyle bir sayfa yok."};
    if (y[2] == "kullanici")
        return KullaniciYaz(b, carino, y[3], y[4]);
    if (y[2] == "makine" && y[4] == "kaldir")
        return MakineKaldir(b, carino, y[3]);
    throw PanelHatasi{404, "Böyle bir sayfa yok."};
}

} // namespace rvz::sunucu::panel
