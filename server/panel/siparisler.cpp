// Siparişler: the orders with filters (dealer, representative, state, dates), a new one shown
// without a reload, the list as .xlsx, and an order's state and its lines' delivered and cancelled
// quantities written through the API's code.
#include "aktarim.h"
#include "ortak.h"
#include "panel_ic.h"
#include "para.h"
#include "siparis_aktarimi.h"
#include "xlsx_yazma.h"
#include "yuzde_kodlama.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <ctime>

namespace rvz::sunucu::panel {

namespace {

// The index is the value of DURUM, 0 to 5, in the database, the filter and the order's form, so
// the order of the names must not change. The last, 5, is the one the "acik" filter leaves out.
constexpr const char* kDurumlar[] = {"Alındı",     "Onaylandı",  "Görüldü", "Parçalı Hazırlandı",
                                     "Hazırlandı", "Sevk Edildi"};
// Applied in Siparisler, so the page, the table alone and the .xlsx share the limit.
constexpr std::size_t kEnCokSatir = 500;

// Text that is no number, zero and negatives get the same 404 as an order that does not exist.
std::int64_t SiparisNo(const std::string& s) {
    const auto d = TamSayiCoz(s);
    if (!d || *d <= 0)
        throw PanelHatasi{404, "Böyle bir sipariş yok: " + s};
    return *d;
}

// "YYYY-MM-DD" (a date input's value) as the OLE date of that day's start; nothing when empty.
std::optional<double> GunBasi(const std::string& s, std::string_view ne) {
    if (s.empty())
        return std::nullopt;
    const auto g = GunCoz(s);
    if (!g)
        throw PanelHatasi{400, std::string(ne) + " tarihi YYYY-AA-GG olmalı: " + s};
    // timegm reads the date as UTC, so no time zone or summer time shifts the day. 25569 is the
    // OLE date of 1970-01-01: 2024-01-01 is 19723 days after it and gives 45292. The fields are
    // given by position, including the two after tm_isdst, so they depend on the platform's order
    // of std::tm.
    std::tm utc{0, 0, 0, g->gun, g->ay - 1, g->yil - 1900, 0, 0, 0, 0, nullptr};
    return static_cast<double>(::timegm(&utc)) / 86400.0 + 25569.0;
}

// The five texts are kept as they were typed, to fill the form again and to build the download
// link. The conditions in sql name the aliases o (siparisler) and c (cariler), so a query that
// appends them must use both, and must bind p in the same order.
struct Suzgec {
    std::string cari, satici, durum, baslangic, bitis;
    std::string sql; // the WHERE clause's conditions after "WHERE 1 = 1"
    std::vector<Veri> p;
    // Builds the filter's query string again with the names SuzgecOku reads, so the .xlsx link
    // carries the same filter as the list on the page.
    std::string Sorgu() const {
        return "cari=" + YuzdeKodla(cari) + "&satici=" + YuzdeKodla(satici) + "&durum=" + YuzdeKodla(durum) +
               "&baslangic=" + YuzdeKodla(baslangic) + "&bitis=" + YuzdeKodla(bitis);
    }
};

Suzgec SuzgecOku(const Baglam& b) {
    Suzgec s{
        b.Sorgu("cari"), b.Sorgu("satici"), b.Sorgu("durum"), b.Sorgu("baslangic"), b.Sorgu("bitis"), "", {}};
    if (!s.cari.empty()) {
        const auto nolar = BayileriBul(*b.ortam.depo.Al(), s.cari);
        // Each matching dealer becomes a bound value of its own in the query, so a search text
        // that fits too many is refused before the query is built.
        if (nolar.size() > 5000)
            throw PanelHatasi{400, "Bayi süzgecine " + std::to_string(nolar.size()) +
                                       " bayi uyuyor; daha uzun bir kod ya da ad yazın."};
        // NULL equals nothing, so it adds no order but keeps the list valid when no dealer
        // matched: IN (NULL) then finds no orders, instead of the filter being dropped. Two
        // dealers give IN (NULL, ?, ?).
        s.sql += " AND o.CARINO IN (NULL";
        for (const auto no : nolar) {
            s.sql += ", ?";
            // Names the integer alternative outright, so the value's own type does not decide how
            // it is bound.
            s.p.emplace_back(std::in_place_type<std::int64_t>, no);
        }
        s.sql += ")";
    }
    // Reads a whole number from 0 to enCok; anything else is a 400 that names the field and
    // repeats the text.
    const auto sayi = [](const std::string& m, std::int64_t enCok, std::string_view ne) {
        const auto d = TamSayiCoz(m);
        if (!d || *d < 0 || *d > enCok)
            throw PanelHatasi{400, std::string(ne) + " geçersiz: " + m};
        return *d;
    };
    if (!s.satici.empty()) {
        s.sql += " AND c.SATICINO = ?";
        s.p.push_back(sayi(s.satici, INT32_MAX, "Temsilci"));
    }
    // Open means states 0 to 4, everything before dispatch. Any other text must be a single
    // state's number.
    if (s.durum == "acik") {
        s.sql += " AND o.DURUM < 5";
    } else if (!s.durum.empty()) {
        s.sql += " AND o.DURUM = ?";
        s.p.push_back(sayi(s.durum, 5, "Durum"));
    }
    if (const auto bas = GunBasi(s.baslangic, "Başlangıç")) {
        s.sql += " AND o.TARIH >= ?";
        s.p.push_back(*bas);
    }
    if (const auto bit = GunBasi(s.bitis, "Bitiş")) {
        s.sql += " AND o.TARIH < ?";
        // One OLE day later and exclusive, so the end date counts whole: 2024-01-01 gives a bound
        // of 45293, and an order at 18:00 that day, 45292.75, is still in.
        s.p.push_back(*bit + 1);
    }
    return s;
}

// The quantities, the line count and the total start at zero and are summed from the order's lines
// in Siparisler.
struct SiparisSatiri {
    std::int64_t idno;
    std::string carikod, cariadi, temsilci, veren, not_;
    double tarih;
    std::int64_t durum, satirSayisi;
    double miktar, teslim, iptal;
    Kurus toplam; // with VAT, by the money rule line by line
};

std::vector<SiparisSatiri> Siparisler(DepoBaglantisi& d, const Suzgec& s) {
    std::vector<SiparisSatiri> l;
    // A copy, because the limit is added to it while the filter itself stays usable for
    // SonSiparis.
    auto p = s.p;
    p.push_back(static_cast<std::int64_t>(kEnCokSatir));
    // The representative and the user are joined with LEFT JOIN, so an order without one of them
    // stays in the list with an empty name. The limit's question mark comes last, after those of
    // the filter.
    for (const auto& r : d.Sorgula("SELECT o.IDNO, c.CARIKOD, c.CARIADI, COALESCE(st.ADI, ''), "
                                   "COALESCE(u.ADI, ''), o.VERENINNOTU, "
                                   "o.TARIH, o.DURUM FROM siparisler o JOIN cariler c ON c.CARINO = o.CARINO "
                                   "LEFT JOIN saticilar st ON st.SATICINO = c.SATICINO LEFT JOIN "
                                   "kullanicilar u ON u.SIRANO = o.VERENSIRANO "
                                   "WHERE 1 = 1" +
                                       s.sql + " ORDER BY o.IDNO DESC LIMIT ?",
                                   p)
                             .satirlar)
        l.push_back({Sayi(r[0]), Metin(r[1]), Metin(r[2]), Metin(r[3]), Metin(r[4]), Metin(r[5]),
                     Ondalik(r[6]), Sayi(r[7]), 0, 0, 0, 0, 0});
    // The lines are read in a second step, one query per order, so the limit above counts orders
    // and not lines and also bounds the number of these queries.
    for (auto& o : l)
        for (const auto& r :
             d.Sorgula("SELECT MIKTAR, BIRIMFIYAT, IND1, IND2, IND3, IND4, KDV, TESLIMEDILEN, IPTALEDILEN "
                       "FROM siparis_satirlari WHERE SIPARISNO = ?",
                       {o.idno})
                 .satirlar) {
            ++o.satirSayisi;
            o.miktar += Ondalik(r[0]);
            o.teslim += Ondalik(r[7]);
            o.iptal += Ondalik(r[8]);
            // The amount is worked out from the line's quantity, unit price, four discounts and
            // VAT rate by the same SatirHesapla as on the order's own page, so an order's total is
            // the sum of the amounts shown there.
            const auto t =
                SatirHesapla(Ondalik(r[0]), Sayi(r[1]),
                             {Ondalik(r[2]), Ondalik(r[3]), Ondalik(r[4]), Ondalik(r[5])}, Ondalik(r[6]));
            o.toplam += t.netTutar + t.vergi;
        }
    return l;
}

// Returns the head and body without the table element, so that Liste can wrap it in the whole page
// and the "tablo" path can send it alone.
std::string Tablo(const std::vector<SiparisSatiri>& l) {
    std::string o =
        "<thead><tr><th class=\"sayi\">No</th><th>Tarih</th><th>Bayi</th><th>Temsilci</th><th>Veren</th>"
        "<th>Durum</th><th class=\"sayi\">Satır</th><th class=\"sayi\">Kalan miktar</th>"
        "<th class=\"sayi\">Tutar (KDV dahil, TL)</th></tr></thead><tbody>";
    for (const auto& s : l) {
        // A state outside 0 to 5 is shown as a question mark, since it would index past kDurumlar.
        // The remaining quantity is what was ordered less what was delivered and cancelled: 10, 4
        // and 1 leave 5.
        o += "<tr data-idno=\"" + std::to_string(s.idno) +
             "\"><td class=\"sayi\"><a class=\"siparis-ac\" href=\"/yonetim/siparisler/" +
             std::to_string(s.idno) + "\">" + std::to_string(s.idno) + "</a></td><td class=\"tarih\">" +
             OleMetni(s.tarih) + "</td><td>" + H(s.carikod) + " — " + H(s.cariadi) + "</td><td>" +
             H(s.temsilci) + "</td><td>" + H(s.veren) + "</td><td>" +
             (s.durum >= 0 && s.durum <= 5 ? kDurumlar[s.durum] : "?") + "</td><td class=\"sayi\">" +
             std::to_string(s.satirSayisi) + "</td><td class=\"sayi\">" +
             SayiMetni(s.miktar - s.teslim - s.iptal) + "</td><td class=\"sayi\">" + ParaMetni(s.toplam) +
             "</td></tr>";
    }
    // The cell spans the nine columns of the head; the two must change together.
    if (l.empty())
        o += "<tr><td colspan=\"9\">Süzgece uyan sipariş yok.</td></tr>";
    return o + "</tbody>";
}

// The highest order number under the same filter as the list. Liste writes it into the table's
// data-son and the "son" path answers with it, so comparing the two shows whether a newer matching
// order has come.
std::int64_t SonSiparis(DepoBaglantisi& d, const Suzgec& s) {
    const auto r = d.Sorgula(
        "SELECT MAX(o.IDNO) FROM siparisler o JOIN cariler c ON c.CARINO = o.CARINO WHERE 1 = 1" + s.sql,
        s.p);
    return r.Bos() ? 0 : Sayi(r.satirlar[0][0]);
}

ApiYaniti Liste(Baglam& b) {
    // Read before this page takes its connection, because a dealer filter takes one of its own for
    // the search.
    const auto s = SuzgecOku(b);
    auto d = b.ortam.depo.Al();
    std::vector<SecimOgesi> saticilar{{"", "(hepsi)"}};
    for (const auto& r : d->Sorgula("SELECT SATICINO, ADI FROM saticilar ORDER BY ADI").satirlar)
        saticilar.push_back({std::to_string(Sayi(r[0])), Metin(r[1])});
    // The option values are the ones SuzgecOku accepts: empty for no filter, "acik", or a state's
    // number.
    std::vector<SecimOgesi> durumlar{{"", "(hepsi)"}, {"acik", "Açık (sevk edilmemiş)"}};
    for (int i = 0; i < 6; ++i)
        durumlar.push_back({std::to_string(i), kDurumlar[i]});
    // A GET form, so the filter stands in the address and survives a reload. The typed texts go
    // through H, and so does the download link's query string, because it stands inside an
    // attribute.
    std::string o =
        "<form method=\"get\" class=\"suzgec\" action=\"/yonetim/siparisler\" role=\"search\">"
        "<label for=\"cari\">Bayi (kod ya da ad)<input id=\"cari\" name=\"cari\" value=\"" +
        H(s.cari) + "\"></label><label for=\"satici\">Temsilci" +
        SecimKutusu("satici", "satici", saticilar, s.satici) + "</label><label for=\"durum\">Durum" +
        SecimKutusu("durum", "durum", durumlar, s.durum) +
        "</label><label for=\"baslangic\">Başlangıç<input type=\"date\" id=\"baslangic\" name=\"baslangic\" "
        "value=\"" +
        H(s.baslangic) +
        "\"></label><label for=\"bitis\">Bitiş<input type=\"date\" id=\"bitis\" name=\"bitis\" value=\"" +
        H(s.bitis) +
        "\"></label><button type=\"submit\" id=\"suz\">Süz</button>"
        "<a id=\"xlsx-indir\" href=\"/yonetim/siparisler/liste.xlsx?" +
        H(s.Sorgu()) + "\">Excel (.xlsx) olarak indir</a></form>";
    // Empty at first; as a polite live region, text put here later is read out by a screen reader
    // without moving the focus.
    o += "<p id=\"yeni-siparis\" role=\"status\" aria-live=\"polite\"></p>";
    o += "<div class=\"tablo-kap\"><table id=\"siparis-tablosu\" data-son=\"" +
         std::to_string(SonSiparis(*d, s)) + "\">" + Tablo(Siparisler(*d, s)) +
         "</table></div><p class=\"ipucu\">En yeni " + std::to_string(kEnCokSatir) +
         " sipariş gösterilir; liste yeni siparişleri kendiliğinden gösterir.</p>";
    return b.Sayfa("siparisler", "Siparişler", o);
}

ApiYaniti Excel(Baglam& b) {
    const auto s = SuzgecOku(b);
    std::vector<std::vector<XlsxHucre>> satirlar{
        {std::string("No"), std::string("Tarih"), std::string("Bayi kodu"), std::string("Bayi"),
         std::string("Temsilci"), std::string("Veren"), std::string("Durum"), std::string("Satır"),
         std::string("Kalan miktar"), std::string("Tutar (KDV dahil, TL)"), std::string("Not")}};
    // Order number, line count, remaining quantity and total go in as numbers so that a
    // spreadsheet can calculate with them; the date goes in as text. The cells must keep the order
    // of the heading row above.
    for (const auto& o : Siparisler(*b.ortam.depo.Al(), s))
        satirlar.push_back({static_cast<double>(o.idno), OleMetni(o.tarih), o.carikod, o.cariadi, o.temsilci,
                            o.veren, std::string(o.durum >= 0 && o.durum <= 5 ? kDurumlar[o.durum] : "?"),
                            static_cast<double>(o.satirSayisi), o.miktar - o.teslim - o.iptal,
                            Liraya(o.toplam), o.not_});
    ApiYaniti y{200, XlsxYaz(satirlar, "Siparişler"),
                "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"};
    y.basliklar.emplace_back("Content-Disposition", "attachment; filename=\"siparisler.xlsx\"");
    return y;
}

ApiYaniti SiparisSayfasi(Baglam& b, std::int64_t idno, std::string_view hata = {}) {
    auto d = b.ortam.depo.Al();
    const auto s = d->Sorgula(
        "SELECT o.IDNO, c.CARIKOD, c.CARIADI, o.TARIH, o.DURUM, o.VERENINNOTU, COALESCE(u.ADI, ''), "
        "o.ALINDI FROM siparisler o JOIN cariler c ON c.CARINO = o.CARINO "
        "LEFT JOIN kullanicilar u ON u.SIRANO = o.VERENSIRANO WHERE o.IDNO = ?",
        {idno});
    if (s.Bos())
        throw PanelHatasi{404, "Böyle bir sipariş yok: " + std::to_string(idno)};
    const auto& r = s.satirlar[0];
    // The name of who gave the order is left out when empty, while ALINDI always yields one of its
    // two texts.
    std::string o = "<p>" + H(Metin(r[1])) + " — " + H(Metin(r[2])) + " · " + OleMetni(Ondalik(r[3])) +
                    (Metin(r[6]).empty() ? "" : " · veren " + H(Metin(r[6]))) +
                    (Sayi(r[7]) != 0 ? " · muhasebe aldı" : " · muhasebe henüz almadı") + "</p>";
    if (!Metin(r[5]).empty())
        o += "<p>Not: " + H(Metin(r[5])) + "</p>";
    if (!hata.empty())
        o += "<p class=\"bildirim hata\" role=\"alert\">" + H(hata) + "</p>";
    // Only the six real states are offered here; "acik" is a filter and cannot be stored.
    std::vector<SecimOgesi> durumlar;
    for (int i = 0; i < 6; ++i)
        durumlar.push_back({std::to_string(i), kDurumlar[i]});
    // The form carries the session's token, which is checked before a POST reaches this section.
    o += "<form method=\"post\" id=\"siparis-formu\" action=\"/yonetim/siparisler/" + std::to_string(idno) +
         "\">" + FormAnahtariAlani(b.oturum.formAnahtari);
    o += "<div class=\"tablo-kap\"><table id=\"satir-tablosu\"><thead><tr><th>Kod</th><th>Ad</th><th "
         "class=\"sayi\">Miktar</th>"
         "<th class=\"sayi\">Birim fiyat</th><th>İskonto</th><th class=\"sayi\">Tutar (KDV dahil)</th>"
         "<th class=\"sayi\">Teslim edilen</th><th class=\"sayi\">İptal edilen</th><th "
         "class=\"sayi\">Kalan</th></tr></thead><tbody>";
    for (const auto& l :
         d->Sorgula("SELECT l.SIRANO, s.KOD, s.ADI, l.MIKTAR, l.BIRIMFIYAT, l.IND1, l.IND2, l.IND3, l.IND4, "
                    "l.KDV, l.TESLIMEDILEN, l.IPTALEDILEN FROM siparis_satirlari l "
                    "JOIN stoklar s ON s.STOKNO = l.STOKNO WHERE l.SIPARISNO = ? ORDER BY l.SIRANO",
                    {idno})
             .satirlar) {
        const auto no = std::to_string(Sayi(l[0]));
        const Indirimler ind{Ondalik(l[5]), Ondalik(l[6]), Ondalik(l[7]), Ondalik(l[8])};
        const auto t = SatirHesapla(Ondalik(l[3]), Sayi(l[4]), ind, Ondalik(l[9]));
        const auto kod = H(Metin(l[1]));
        o += "<tr data-sirano=\"" + no + "\"><td>" + kod + "</td><td>" + H(Metin(l[2])) +
             "</td><td class=\"sayi\">" + SayiMetni(Ondalik(l[3])) + "</td><td class=\"sayi\">" +
             ParaMetni(Sayi(l[4])) + "</td><td>" + H(IndirimYazisi(ind)) + "</td><td class=\"sayi\">" +
             ParaMetni(t.netTutar + t.vergi) + "</td><td class=\"sayi\"><input name=\"teslim-" + no +
             "\" inputmode=\"decimal\" class=\"kisa\" value=\"" + SayiMetni(Ondalik(l[10])) +
             "\" aria-label=\"" + kod + " teslim edilen\"></td><td class=\"sayi\"><input name=\"iptal-" + no +
             "\" inputmode=\"decimal\" class=\"kisa\" value=\"" + SayiMetni(Ondalik(l[11])) +
             "\" aria-label=\"" + kod + " iptal edilen\"></td><td class=\"sayi\">" +
             SayiMetni(Ondalik(l[3]) - Ondalik(l[10]) - Ondalik(l[11])) + "</td></tr>";
    }
    o += "</tbody></table></div><p class=\"satir\"><label for=\"siparis-durum\">Durum </label>" +
         SecimKutusu("DURUM", "siparis-durum", durumlar, std::to_string(Sayi(r[4]))) +
         " <button type=\"submit\" id=\"siparis-kaydet\">Kaydet</button></p></form>"
         "<p><a href=\"/yonetim/siparisler\">Siparişlere dön</a></p>";
    return b.Sayfa("siparisler", "Sipariş " + std::to_string(idno), o);
}

// Turns the form into the JSON body that SiparisGuncelle takes, with DURUM and a list of lines,
// and lets that code do the writing.
ApiYaniti SiparisYaz(Baglam& b, std::int64_t idno) {
    nlohmann::json govde{{"lines", nlohmann::json::array()}};
    const auto dm = b.GerekliAlan("DURUM", "Durum");
    const auto durumNo = TamSayiCoz(dm);
    // Besides refusing a bad state, this keeps the index into kDurumlar within its six names when
    // the audit text is made.
    if (!durumNo || *durumNo < 0 || *durumNo > 5)
        throw PanelHatasi{422, "Durum 0 ile 5 arasında olmalı: " + dm};
    const auto durum = *durumNo;
    govde["DURUM"] = durum;
    // An emptied field counts as 0, so clearing it sets the quantity to zero and does not keep the
    // old one. Text that cannot be read becomes a 422 naming the product code and the field.
    const auto miktar = [&](const std::string& m, const std::string& ne) {
        try {
            return OndalikCoz(m.empty() ? "0" : m);
        } catch (const std::exception&) {
            throw PanelHatasi{422, ne + " bir sayı olmalı: " + m};
        }
    };
    // The lines come from the database and not from the form's field names, so a field that names
    // a line of another order is ignored.
    for (const auto& r :
         b.ortam.depo.Al()
             ->Sorgula("SELECT l.SIRANO, s.KOD FROM siparis_satirlari l "
                       "JOIN stoklar s ON s.STOKNO = l.STOKNO WHERE l.SIPARISNO = ? ORDER BY l.SIRANO",
                       {idno})
             .satirlar) {
        const auto no = std::to_string(Sayi(r[0]));
        // A line with neither field is left out of the body. If just one came, the line is sent
        // and the absent one counts as 0: teslim-41 alone with 3 gives delivered 3 and cancelled
        // 0.
        if (!b.form.count("teslim-" + no) && !b.form.count("iptal-" + no))
            continue;
        govde["lines"].push_back(
            {{"SIRANO", Sayi(r[0])},
             {"TESLIMEDILEN", miktar(b.Alan("teslim-" + no), Metin(r[1]) + " teslim edilen")},
             {"IPTALEDILEN", miktar(b.Alan("iptal-" + no), Metin(r[1]) + " iptal edilen")}});
    }
    // What the API's code refuses becomes a 422 page with its own message. The 404 raised inside
    // the block passes through, as PanelHatasi is a different type.
    try {
        if (!SiparisGuncelle(b.ortam.depo, idno, govde))
            throw PanelHatasi{404, "Böyle bir sipariş yok: " + std::to_string(idno)};
    } catch (const AktarimHatasi& e) {
        throw PanelHatasi{422, e.what()};
    }
    // Made only once the write has succeeded, from the values that were sent, so the audit row
    // names the new state and each line's quantities.
    b.ozet = "durum " + std::string(kDurumlar[durum]);
    for (const auto& l : govde["lines"])
        b.ozet += "; satır " + l["SIRANO"].dump() + ": teslim " + SayiMetni(l["TESLIMEDILEN"].get<double>()) +
                  ", iptal " + SayiMetni(l["IPTALEDILEN"].get<double>());
    return b.Yonlendir("/yonetim/siparisler/" + std::to_string(idno),
                       "Sipariş " + std::to_string(idno) + " kaydedildi.");
}

} // namespace

ApiYaniti SiparislerSayfasi(Baglam& b) {
    const auto& y = b.yol;
    // A POST to the list itself has one segment too and so falls through to the 404 below.
    if (y.size() == 1 && !b.Post())
        return Liste(b);
    if (y.size() != 2)
        throw PanelHatasi{404, "Böyle bir sayfa yok."};
    if (!b.Post()) {
        // The fixed names are compared before SiparisNo, which would answer 404 to them as text
        // that is no order number.
        if (y[1] == "son") {
            const auto s = SuzgecOku(b);
            return {200, nlohmann::json{{"son", SonSiparis(*b.ortam.depo.Al(), s)}}.dump()};
        }
        if (y[1] == "tablo") {
            const auto s = SuzgecOku(b);
            return HtmlYaniti(200, Tablo(Siparisler(*b.ortam.depo.Al(), s)));
        }
        if (y[1] == "liste.xlsx")
            return Excel(b);
        return SiparisSayfasi(b, SiparisNo(y[1]));
    }
    // A POST has no fixed names: its second segment must be an order's number.
    return SiparisYaz(b, SiparisNo(y[1]));
}

} // namespace rvz::sunucu::panel
