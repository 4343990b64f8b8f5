// Posta kutusu and Denetim: the outbox with each mail's delivery state (a requested password never
// shown), and the audit table with filters.
#include "ortak.h"
#include "panel_ic.h"

#include <ctime>

namespace rvz::sunucu::panel {

namespace {

// Bound as the LIMIT of both pages' queries, so each shows at most its newest 300 rows.
constexpr std::size_t kEnCokSatir = 300;

// "YYYY-MM-DD" as the Unix second of that day's start in the server's time zone; nothing when empty.
std::optional<std::int64_t> GunBasi(const std::string& s, std::string_view ne) {
    if (s.empty())
        return std::nullopt;
    const auto g = GunCoz(s);
    if (!g)
        throw PanelHatasi{400, std::string(ne) + " tarihi YYYY-AA-GG olmalı: " + s};
    // std::tm counts years from 1900 and months from 0, so 2024-03-05 becomes 124, 2 and 5. With
    // tm_isdst at -1, mktime itself works out whether summer time applies on that day.
    std::tm t{};
    t.tm_year = g->yil - 1900;
    t.tm_mon = g->ay - 1;
    t.tm_mday = g->gun;
    t.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&t));
}

// The one kimlik serves as the label's target, the id and the field name, so it must equal the
// name the page reads with Sorgu. Only deger goes through H; the other arguments are written as
// they are and should be literals.
std::string Girdi(std::string_view kimlik, std::string_view etiket, const std::string& deger,
                  std::string_view tur = "text") {
    return "<label for=\"" + std::string(kimlik) + "\">" + std::string(etiket) + "<input type=\"" +
           std::string(tur) + "\" id=\"" + std::string(kimlik) + "\" name=\"" + std::string(kimlik) +
           "\" value=\"" + H(deger) + "\"></label>";
}

// The audit's codes as the staff read them; a code not named here is shown as it is.
std::string Okunur(std::string_view kod) {
    static constexpr std::pair<std::string_view, std::string_view> kAdlar[] = {
        {"giris", "Giriş"},
        {"cikis", "Çıkış"},
        {"yonetim", "Yönetim"},
        {"yonetim-giris", "Yönetim girişi"},
        {"api", "API"},
        {"basarili", "Başarılı"},
        {"hatali", "Hatalı"},
        {"kilitli", "Kilitli"},
        {"kayitsiz", "Kayıtsız makine"},
        {"pasif", "Kapalı kullanıcı"},
        {"reddedildi", "Reddedildi"}};
    // The codes stay as they are in the database and in the filters' values; only the text shown
    // is replaced.
    for (const auto& [k, ad] : kAdlar)
        if (k == kod)
            return std::string(ad);
    return std::string(kod);
}

} // namespace

ApiYaniti PostaKutusuSayfasi(Baglam& b) {
    // The outbox can only be read here: a POST, or a path with more segments after the section's
    // name, gets 404.
    if (b.Post() || b.yol.size() != 1)
        throw PanelHatasi{404, "Böyle bir sayfa yok."};
    const auto durum = b.Sorgu("durum");
    // The condition is chosen from fixed texts and durum is only compared, so nothing from the
    // request enters the SQL. A value outside the two states is refused with 400 instead of
    // showing the whole list.
    std::string kosul;
    if (durum == "bekliyor")
        kosul = " WHERE DURUM = 0";
    else if (durum == "gonderildi")
        kosul = " WHERE DURUM = 1";
    else if (!durum.empty())
        throw PanelHatasi{400, "Durum bekliyor ya da gonderildi olmalı."};
    std::string o =
        "<form method=\"get\" class=\"suzgec\" action=\"/yonetim/posta\"><label for=\"durum\">Durum" +
        SecimKutusu("durum", "durum",
                    {{"", "(hepsi)"}, {"bekliyor", "Bekleyen"}, {"gonderildi", "Gönderilen"}}, durum) +
        "</label><button type=\"submit\">Süz</button></form>";
    auto d = b.ortam.depo.Al();
    // The password a user asked to be mailed stays in its column; only whether there is one is read.
    const auto s = d->Sorgula(
        "SELECT SIRANO, TARIH, TUR, BILGISAYARID, KIME, YANITLA, BASLIK, GOVDE, DURUM, DENEME, "
        "SONRAKIDENEME, GONDERILDI, SONHATA, CASE WHEN SIFRE <> '' THEN 1 ELSE 0 END FROM posta_kutusu" +
            kosul + " ORDER BY SIRANO DESC LIMIT ?",
        {static_cast<std::int64_t>(kEnCokSatir)});
    if (s.Bos())
        return b.Sayfa("posta", "Posta kutusu", o + "<p id=\"posta-yok\">Posta kutusu boş.</p>");
    o += "<div class=\"tablo-kap\"><table id=\"posta-tablosu\"><thead><tr><th "
         "class=\"sayi\">No</th><th>Tarih</th><th>Tür</th>"
         "<th>Makine</th><th>Kime / yanıt</th><th>Konu</th><th>Durum</th></tr></thead><tbody>";
    for (const auto& r : s.satirlar) {
        // The delivery state comes from DURUM (r[8]) and the failed tries in DENEME (r[9]). DURUM
        // 0 with DENEME 2 reads as waiting after the second failed try, with the time of the next
        // one and the last error; with DENEME 0 it is plainly waiting.
        std::string dm;
        if (Sayi(r[8]) == 1)
            dm = "<span class=\"durum-1\">Gönderildi " + UnixMetni(Sayi(r[11])) + "</span>";
        else if (Sayi(r[9]) == 0)
            dm = "<span class=\"durum-0\">Bekliyor</span>";
        else
            dm = "<span class=\"durum-2\">Bekliyor (" + std::to_string(Sayi(r[9])) +
                 ". deneme başarısız; sonraki " + UnixMetni(Sayi(r[10])) + ")</span><br><small>" +
                 H(Metin(r[12])) + "</small>";
        // The cells follow the SELECT's column order by index, so a column added in its middle
        // shifts them. TARIH is an OLE date and goes through OleMetni, unlike the Unix seconds of
        // the delivery times.
        o += "<tr><td class=\"sayi\">" + std::to_string(Sayi(r[0])) + "</td><td class=\"tarih\">" +
             OleMetni(Ondalik(r[1])) + "</td><td>" + H(Metin(r[2])) + "</td><td><code>" + H(Metin(r[3])) +
             "</code></td><td>" + H(Metin(r[4])) + (Metin(r[5]).empty() ? "" : "<br>" + H(Metin(r[5]))) +
             "</td><td><details><summary>" + H(Metin(r[6])) + "</summary><pre>" + H(Metin(r[7])) + "</pre>" +
             (Sayi(r[13]) != 0 ? "<p class=\"ipucu\">(istenen şifre iletide; burada gösterilmez)</p>" : "") +
             "</details></td><td>" + dm + "</td></tr>";
    }
    return b.Sayfa("posta", "Posta kutusu", o + "</tbody></table></div>");
}

ApiYaniti DenetimSayfasi(Baglam& b) {
    if (b.Post() || b.yol.size() != 1)
        throw PanelHatasi{404, "Böyle bir sayfa yok."};
    const auto olay = b.Sorgu("olay"), kullanici = b.Sorgu("kullanici"), sonuc = b.Sorgu("sonuc"),
               baslangic = b.Sorgu("baslangic"), bitis = b.Sorgu("bitis");
    std::string kosul;
    std::vector<Veri> p;
    // Adds the condition and its value together, because the question marks are filled by
    // position: the order of kosul must stay the order of p. An empty field adds neither, so it
    // does not filter.
    const auto ekle = [&](const std::string& deger, const char* sql) {
        if (!deger.empty()) {
            kosul += sql;
            p.push_back(deger);
        }
    };
    ekle(olay, " AND OLAY = ?");
    ekle(kullanici, " AND KULLANICIADI = ?");
    ekle(sonuc, " AND SONUC = ?");
    if (const auto bas = GunBasi(baslangic, "Başlangıç")) {
        kosul += " AND ZAMAN >= ?";
        p.push_back(*bas);
    }
    if (const auto bit = GunBasi(bitis, "Bitiş")) {
        // The end date itself is included, as the bound is its start plus 86400 seconds and is
        // exclusive. The same date in both fields therefore gives the 86400 seconds from that
        // day's start.
        kosul += " AND ZAMAN < ?";
        p.push_back(*bit + 86400);
    }
    // Goes in after all the filters' values, since LIMIT holds the last question mark of the
    // query.
    p.push_back(static_cast<std::int64_t>(kEnCokSatir));
    auto d = b.ortam.depo.Al();
    // The choices come from the whole table, not from the filtered rows, so choosing one filter
    // does not take away the other choices. Each option sends the raw code and shows its readable
    // name.
    std::vector<SecimOgesi> olaylar{{"", "(hepsi)"}};
    for (const auto& r : d->Sorgula("SELECT DISTINCT OLAY FROM denetim ORDER BY OLAY").satirlar)
        olaylar.push_back({Metin(r[0]), Okunur(Metin(r[0]))});
    std::vector<SecimOgesi> sonuclar{{"", "(hepsi)"}};
    for (const auto& r : d->Sorgula("SELECT DISTINCT SONUC FROM denetim ORDER BY SONUC").satirlar)
        sonuclar.push_back({Metin(r[0]), Okunur(Metin(r[0]))});
    std::string o =
        "<form method=\"get\" class=\"suzgec\" action=\"/yonetim/denetim\"><label for=\"olay\">Olay" +
        SecimKutusu("olay", "olay", olaylar, olay) + "</label>" + Girdi("kullanici", "Kullanıcı", kullanici) +
        "<label for=\"sonuc\">Sonuç" + SecimKutusu("sonuc", "sonuc", sonuclar, sonuc) + "</label>" +
        Girdi("baslangic", "Başlangıç", baslangic, "date") + Girdi("bitis", "Bitiş", bitis, "date") +
        "<button type=\"submit\">Süz</button></form>";
    // The condition 1 = 1 lets each filter begin with AND and keeps the query valid when there is
    // none.
    const auto s = d->Sorgula(
        "SELECT SIRANO, ZAMAN, OLAY, SONUC, KULLANICIADI, BILGISAYARID, ADRES, AYRINTI FROM denetim "
        "WHERE 1 = 1" +
            kosul + " ORDER BY SIRANO DESC LIMIT ?",
        p);
    if (s.Bos())
        return b.Sayfa("denetim", "Denetim", o + "<p id=\"denetim-yok\">Süzgece uyan kayıt yok.</p>");
    o += "<div class=\"tablo-kap\"><table id=\"denetim-tablosu\"><thead><tr><th "
         "class=\"sayi\">No</th><th>Zaman</th><th>Olay</th>"
         "<th>Sonuç</th><th>Kullanıcı</th><th>Makine</th><th>Adres</th><th>Ayrıntı</th></tr></thead><tbody>";
    // Okunur returns an unknown code as it stands in the database, so its result goes through H
    // like the other texts.
    for (const auto& r : s.satirlar)
        o += "<tr><td class=\"sayi\">" + std::to_string(Sayi(r[0])) + "</td><td class=\"tarih\">" +
             UnixMetni(Sayi(r[1])) + "</td><td>" + H(Okunur(Metin(r[2]))) + "</td><td>" +
             H(Okunur(Metin(r[3]))) + "</td><td>" + H(Metin(r[4])) + "</td><td><code>" + H(Metin(r[5])) +
             "</code></td><td>" + H(Metin(r[6])) + "</td><td>" + H(Metin(r[7])) + "</td></tr>";
    return b.Sayfa("denetim", "Denetim",
                   o + "</tbody></table></div><p class=\"ipucu\">En yeni " + std::to_string(kEnCokSatir) +
                       " kayıt gösterilir.</p>");
}

} // namespace rvz::sunucu::panel
