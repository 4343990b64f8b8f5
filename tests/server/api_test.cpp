// The integration API as the distributor's accounting system uses it: requests straight to the
// request handler, the dealer's side through the real protocol, on SQLite and on PostgreSQL.
#include "aktarim.h"
#include "api_anahtari.h"
#include "api_isleyici.h"
#include "degisiklik.h"
#include "demo_girisi.h"
#include "is_ortam.h"
#include "mobilstokunit.h"
#include "parola.h"
#include "yonetim.h"

#include <nlohmann/json.hpp>
#include <unistd.h>
#include <zip.h>

#include <filesystem>

#include <optional>
#include <set>
#include <sstream>

namespace rvz::sunucu::test {
namespace {

using nlohmann::json;

// Sends requests to the API's handler within the process, without a socket, and checks their
// effect through the database, the admin commands and a dealer's client. Cagir makes one request,
// with a key of six scopes unless told otherwise, and Koy is its PUT with a JSON body. Parmakizi
// and DenetimSayisi are read before and after a request to show that a refusal left the business
// figures alone and was audited. The tests share one database and leave rows in it, so a new test
// needs codes and names of its own.
Depo& Depom() {
    return DemoSunucu::Ornek().Depom();
}

// Keys made once per test program (each test program has its own database).
const std::string& Anahtar(const std::string& ad, std::vector<std::string> kapsamlar) {
    // Keys are remembered by name alone: the scopes count only in the first call for a name, and a
    // later call with other scopes gets the first key back. References into a std::map stay valid
    // as entries are added, so the returned one may be kept.
    static std::map<std::string, std::string> anahtarlar;
    auto& a = anahtarlar[ad];
    // operator[] has just made an empty entry if the name is new, so empty means that no key has
    // been made yet.
    if (a.empty())
        a = ApiAnahtariEkle(Depom(), ad, kapsamlar, UnixSaniye());
    return a;
}
// The name "muhasebe" must not be passed to Anahtar with fewer scopes before this runs, or the
// tests that rely on this key would be answered 403.
const std::string& TamAnahtar() {
    return Anahtar("muhasebe", {"catalogue", "accounts", "documents", "content", "orders", "registrations"});
}

// Built at the first request and then shared by the tests, so what the handler remembers from one
// request, such as a checked key, is still there for the next.
ApiIsleyici& Isleyici() {
    static ApiIsleyici i(DemoSunucu::Ornek().Ortami());
    return i;
}

// The status and the parsed body of an answer.
struct Yanit {
    int durum;
    json govde;
};

// The default key is looked up at each call that leaves it out. std::nullopt sends an empty
// authorization value, which is how a request without a key is made; any string is sent after
// "Bearer ", even a malformed one.
Yanit Cagir(const std::string& yontem, const std::string& hedef, const std::string& govde = {},
            std::optional<std::string> anahtar = TamAnahtar()) {
    const auto y =
        Isleyici().Isle({yontem, hedef, anahtar ? "Bearer " + *anahtar : "", govde, "127.0.0.1:5"});
    // Parsing throws if the body is not JSON, so a test fails on such an answer even when it looks
    // only at the status.
    return {y.durum, json::parse(y.govde)};
}
// Take care with braces as the body: pairs that each begin with a string become a JSON object, so
// {{"BANNER2", png}} is an object. The endpoints that take a list are given json::array.
Yanit Koy(const std::string& hedef, const json& govde) {
    return Cagir("PUT", hedef, govde.dump());
}

// Every business table's figures in one text: equal before and after means nothing changed.
std::string Parmakizi() {
    auto b = Depom().Al();
    std::string s;
    for (const char* sql :
         {"SELECT COUNT(*), SUM(LISTEFIYAT), SUM(KALAN), SUM(PASIF), SUM(LENGTH(ADI)) FROM stoklar",
          "SELECT COUNT(*), SUM(ISK1), SUM(LENGTH(CARIADI)) FROM cariler", "SELECT COUNT(*) FROM saticilar",
          "SELECT COUNT(*), SUM(AKTIF), SUM(LENGTH(SIFRE)) FROM kullanicilar",
          "SELECT COUNT(*) FROM makineler",
          "SELECT COUNT(*), SUM(TESLIMEDILEN), SUM(IPTALEDILEN) FROM siparis_satirlari",
          "SELECT SUM(DURUM), SUM(ALINDI) FROM siparisler",
          "SELECT COUNT(*), SUM(DURUM) FROM kayit_istekleri",
          "SELECT COUNT(*), SUM(BORC), SUM(ALACAK) FROM cari_hareketler",
          "SELECT COUNT(*) FROM fatura_satirlari", "SELECT COUNT(*) FROM sanalpos",
          "SELECT COUNT(*), SUM(LENGTH(BASLIK)) FROM duyurular",
          "SELECT COUNT(*), SUM(LENGTH(DEGER)) FROM icerik"}) {
        // Each statement is an aggregate without GROUP BY and so gives exactly one row, even on an
        // empty table; at(0) relies on that.
        const auto sonuc = b->Sorgula(sql);
        for (const auto& h : sonuc.satirlar.at(0))
            s += std::visit(
                     [](const auto& v) -> std::string {
                         using T = std::decay_t<decltype(v)>;
                         // SUM over no rows is NULL, which arrives as monostate and needs a text
                         // of its own.
                         if constexpr (std::is_same_v<T, std::monostate>)
                             return "null";
                         else if constexpr (std::is_same_v<T, std::string>)
                             return v;
                         else
                             return std::to_string(v);
                     },
                     h) +
                 "|";
    }
    // The bar after each figure keeps neighbours apart: 1 and 23 give "1|23|", while 12 and 3 give
    // "12|3|".
    return s;
}

// Counts only the rows the API wrote, so that other kinds of event in the same table do not shift
// the number.
std::int64_t DenetimSayisi() {
    return Depom().Al()->TekSayi("SELECT COUNT(*) FROM denetim WHERE OLAY = 'api'");
}

// Builds the text by hand for n items with codes from TOPLU-0 to TOPLU-(n-1). Each has a code and
// a name, so a list that is too long is refused for its length and not for an item in it.
std::string OgeleriYaz(std::size_t n) {
    std::string s = "[";
    for (std::size_t i = 0; i < n; ++i)
        s += (i ? "," : "") + std::string(R"({"KOD":"TOPLU-)") + std::to_string(i) + R"(","ADI":"Toplu"})";
    return s + "]";
}

// Each row of the table is one request with a single thing wrong with it. The loop checks its
// status, a part of its error text, the position it blames, and that the figures of the business
// tables stay the same.
TEST(ApiIstekleri, KotuIsteklerAcikDurumVeTurkceHataVerirHicbirSeyDegistirmez) {
    // The key in use once (its Argon2id check remembered), as an accounting system's would be.
    ASSERT_EQ(Cagir("GET", "/api/v1/orders?limit=1").durum, 200);
    // The key's text is copied before the key is revoked. Anahtar would go on returning the same
    // revoked key for this name, so "eski" is of no use to another test.
    const auto iptal = Anahtar("eski", {"catalogue"});
    ASSERT_TRUE(ApiAnahtariIptal(Depom(), "eski", UnixSaniye()));
    // A valid key with one scope: it passes the key check and is then refused with 403 outside the
    // catalogue, where a bad key gets 401.
    const auto katalog = Anahtar("yalniz-katalog", {"catalogue"});
    std::string yanlisGizli = TamAnahtar();
    // Only the last character changes, and always to a different one: '0' becomes '1', anything
    // else becomes '0'. The key keeps its form and its beginning, so the refusal comes from the
    // secret and not from the format.
    yanlisGizli.back() = yanlisGizli.back() == '0' ? '1' : '0';
    auto b = Depom().Al();
    // Taken from the lines and not from the orders, so the order chosen surely has a line to
    // update.
    const auto siparis = b->TekSayi("SELECT MIN(SIPARISNO) FROM siparis_satirlari");
    const auto satir = b->TekSayi("SELECT MIN(SIRANO) FROM siparis_satirlari WHERE SIPARISNO = ?", {siparis});
    // A line that exists but belongs to another order, so the refusal shows that ownership is
    // checked and not merely existence.
    const auto baskaSatir =
        b->TekSayi("SELECT MIN(SIRANO) FROM siparis_satirlari WHERE SIPARISNO <> ?", {siparis});
    // The order number found in the lines serves as the id in the path.
    const auto sip = "/api/v1/orders/" + std::to_string(siparis);
    const auto carikod = Metin(b->Tek("SELECT CARIKOD FROM cariler ORDER BY CARINO LIMIT 1"));
    b.reset();

    // metin is looked for anywhere in the error text. sira is the position in the list, counted
    // from zero, that the answer must blame; left out, the position is not checked.
    struct Durum {
        const char* ad;
        std::string yontem, hedef, govde;
        std::optional<std::string> anahtar;
        int durum;
        std::string metin;
        std::optional<std::size_t> sira = std::nullopt;
    };
    // A body that would be accepted with a good key, so the rows that use it can be refused only
    // for the key.
    const std::string iyi = R"([{"KOD":"YENI-1","ADI":"Yeni"}])";
    // The "index" of an answer counts from zero: with 10,001 items the first one too many is
    // 10000. The "1. satır" in an invoice's text counts its lines from one. Where a good item
    // comes before a bad one, as IYI-1 before ADSIZ, the row also shows that the good one is not
    // written on its own.
    const Durum durumlar[] = {
        {"anahtar yok", "PUT", "/api/v1/items", iyi, std::nullopt, 401, "anahtarı gerekli"},
        {"biçimsiz anahtar", "PUT", "/api/v1/items", iyi, std::string("abc"), 401, "geçersiz"},
        {"gizli kısmı yanlış", "PUT", "/api/v1/items", iyi, yanlisGizli, 401, "geçersiz"},
        {"iptal edilmiş anahtar", "PUT", "/api/v1/items", iyi, iptal, 401, "iptal"},
        {"kapsamı olmayan anahtar", "PUT", "/api/v1/dealers", R"([{"CARIKOD":"X","CARIADI":"X"}])", katalog,
         403, "'accounts' kapsamı yok"},
        {"kapsamı olmayan anahtar, siparişler", "GET", "/api/v1/orders", "", katalog, 403, "'orders'"},
        {"bozuk JSON", "PUT", "/api/v1/items", R"([{"KOD": )", TamAnahtar(), 400, "geçerli bir JSON değil"},
        {"dizi değil", "PUT", "/api/v1/items", R"({"KOD":"A"})", TamAnahtar(), 422, "JSON dizisi", 0},
        {"yanlış tür", "PUT", "/api/v1/items", R"([{"KOD":"A","LISTEFIYAT":"on"}])", TamAnahtar(), 422,
         "'LISTEFIYAT': sayı olmalı", 0},
        {"aralık dışı", "PUT", "/api/v1/items", R"([{"KOD":"A","ADI":"A","KDV":101}])", TamAnahtar(), 422,
         "'KDV': 0 ile 100 arasında", 0},
        {"üç ondalıklı fiyat", "PUT", "/api/v1/items", R"([{"KOD":"A","ADI":"A","LISTEFIYAT":1.005}])",
         TamAnahtar(), 422, "iki ondalık", 0},
        {"bilinmeyen alan", "PUT", "/api/v1/items", R"([{"KOD":"A","ADI":"A","FIYAT":1}])", TamAnahtar(), 422,
         "bilinmeyen alan 'FIYAT'", 0},
        {"yeni stok adsız; ilki geçerli olsa da yazılmaz", "PUT", "/api/v1/items",
         R"([{"KOD":"IYI-1","ADI":"İyi"},{"KOD":"ADSIZ"}])", TamAnahtar(), 422, "'ADI' alanı gerekli", 1},
        {"anahtar alan yok", "PUT", "/api/v1/items", R"([{"ADI":"Kodsuz"}])", TamAnahtar(), 422,
         "'KOD' alanı gerekli", 0},
        {"yerine geçen stok yok", "PUT", "/api/v1/items",
         R"([{"KOD":"IYI-1","ADI":"İyi"},{"KOD":"ESKI-1","ADI":"Eski","YERINEKOD":"YOK-1"}])", TamAnahtar(),
         422, "'YERINEKOD': böyle bir stok yok", 1},
        {"kendi yerine geçen stok", "PUT", "/api/v1/items",
         R"([{"KOD":"ESKI-1","ADI":"Eski","YERINEKOD":"ESKI-1"}])", TamAnahtar(), 422, "kendi kodu", 0},
        {"10.001 öğe", "PUT", "/api/v1/items", OgeleriYaz(10001), TamAnahtar(), 422, "en çok 10000", 10000},
        {"olmayan temsilci", "PUT", "/api/v1/dealers", R"([{"CARIKOD":"Y","CARIADI":"Y","SATICINO":99999}])",
         TamAnahtar(), 422, "böyle bir temsilci yok", 0},
        {"carisiz bayi kullanıcısı", "PUT", "/api/v1/users",
         R"([{"ADI":"YENIK","SIFRE":"abcd1234","MUSTERITIPI":0}])", TamAnahtar(), 422,
         "'CARIKOD' alanı gerekli", 0},
        {"olmayan cari", "PUT", "/api/v1/users",
         R"([{"ADI":"YENIK","SIFRE":"abcd1234","MUSTERITIPI":0,"CARIKOD":"YOK.1"}])", TamAnahtar(), 422,
         "böyle bir cari yok", 0},
        {"faturada olmayan stok", "PUT", "/api/v1/invoices",
         json::array({{{"BELGEKIMLIGI", "F-X"},
                       {"CARIKOD", carikod},
                       {"TARIH", "2026-12-01"},
                       {"EVRAK", "X"},
                       {"TOPLAM", 1},
                       {"lines", {{{"KOD", "YOK-KOD"}, {"MIKTAR", 1}, {"BIRIMFIYAT", 1}, {"KDV", 20}}}}}})
             .dump(),
         TamAnahtar(), 422, "1. satır: 'KOD': böyle bir stok yok", 0},
        {"satırsız yeni fatura", "PUT", "/api/v1/invoices",
         json::array({{{"BELGEKIMLIGI", "F-Y"},
                       {"CARIKOD", carikod},
                       {"TARIH", "2026-12-01"},
                       {"EVRAK", "Y"},
                       {"TOPLAM", 1}}})
             .dump(),
         TamAnahtar(), 422, "'lines'", 0},
        {"geçersiz tarih", "PUT", "/api/v1/collections",
         json::array({{{"BELGEKIMLIGI", "T-X"},
                       {"CARIKOD", carikod},
                       {"TARIH", "2026-02-30"},
                       {"EVRAK", "X"},
                       {"TUTAR", 5}}})
             .dump(),
         TamAnahtar(), 422, "geçersiz tarih", 0},
        {"maskelenmemiş kart", "PUT", "/api/v1/pos-payments",
         json::array({{{"BELGEKIMLIGI", "P-X"},
                       {"CARIKOD", carikod},
                       {"TARIH", "2026-12-01"},
                       {"EVRAK", "X"},
                       {"TUTAR", 5},
                       {"KARTNO", "5400 3612 3456 7890"},
                       {"ONAYKODU", "1"}}})
             .dump(),
         TamAnahtar(), 422, "maskelenmiş olmalı", 0},
        {"kapsamı olmayan anahtar, belgeler", "PUT", "/api/v1/collections", "[]", katalog, 403,
         "'documents'"},
        {"resim olmayan resim", "PUT", "/api/v1/content/banners", R"({"BANNER1":"PGh0bWw+"})", TamAnahtar(),
         422, "JPEG, PNG, GIF ya da BMP"},
        {"başlıksız duyuru", "PUT", "/api/v1/content/announcements", R"([{"BASLIK":"A"},{"ARAMA":"X"}])",
         TamAnahtar(), 422, "'BASLIK' alanı gerekli", 1},
        {"bilinmeyen içerik alanı", "PUT", "/api/v1/content/news-line", R"({"METIN":"x"})", TamAnahtar(), 422,
         "bilinmeyen alan 'METIN'"},
        {"içerikte yanlış yöntem", "POST", "/api/v1/content/banners", "{}", TamAnahtar(), 405,
         "yalnızca PUT"},
        {"bilinmeyen adres", "GET", "/api/v1/invoices-x", "", TamAnahtar(), 404, "Böyle bir adres yok"},
        {"yanlış yöntem", "GET", "/api/v1/items", "", TamAnahtar(), 405, "yalnızca PUT"},
        {"yanlış yöntem, sipariş", "DELETE", sip, "", TamAnahtar(), 405, "DELETE kabul etmez"},
        {"olmayan sipariş", "POST", "/api/v1/orders/99999999/ack", "", TamAnahtar(), 404,
         "Sipariş bulunamadı"},
        {"sayı olmayan sipariş", "PUT", "/api/v1/orders/abc", "{}", TamAnahtar(), 404, "Sipariş bulunamadı"},
        {"teslim+iptal miktarı aşar", "PUT", sip,
         json{{"lines", {{{"SIRANO", satir}, {"TESLIMEDILEN", 1e6}}}}}.dump(), TamAnahtar(), 422,
         "sipariş miktarını", 0},
        {"başka siparişin satırı", "PUT", sip,
         json{{"DURUM", 1}, {"lines", {{{"SIRANO", baskaSatir}, {"TESLIMEDILEN", 0}}}}}.dump(), TamAnahtar(),
         422, "numaralı satırı yok", 0},
        {"durum aralık dışı", "PUT", sip, R"({"DURUM":6})", TamAnahtar(), 422, "'DURUM' 0 ile 5"},
        {"limit sıfır", "GET", "/api/v1/orders?limit=0", "", TamAnahtar(), 400, "'limit' 1 ile 1000"},
        {"after sayı değil", "GET", "/api/v1/orders?after=x", "", TamAnahtar(), 400, "'after'"},
        {"bilinmeyen kayıt durumu", "GET", "/api/v1/registrations?state=all", "", TamAnahtar(), 400,
         "'state'"},
        {"olmayan kayıt isteği", "POST", "/api/v1/registrations/YOK-MAKINE/reject", "", TamAnahtar(), 404,
         "kayıt isteği yok"},
        {"bozuk yüzde kodu", "POST", "/api/v1/registrations/%G1/reject", "", TamAnahtar(), 404, "adres yok"},
        {"UTF-8 olmayan makine", "POST", "/api/v1/registrations/%FF%FE/reject", "", TamAnahtar(), 404,
         "adres yok"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Taken anew for each row, so a request that does write is reported under its own name and
        // does not fail the rows after it.
        const auto once = Parmakizi();
        const auto denetim = DenetimSayisi();
        const auto y = Cagir(d.yontem, d.hedef, d.govde, d.anahtar);
        EXPECT_EQ(y.durum, d.durum);
        // Ends the whole test when there is no error text, because the next line reads it.
        ASSERT_TRUE(y.govde.contains("error"));
        EXPECT_NE(y.govde["error"].get<std::string>().find(d.metin), std::string::npos) << y.govde.dump();
        if (d.sira) {
            // The default of -1 makes a missing index fail, even where the expected position is 0.
            EXPECT_EQ(y.govde.value("index", -1), static_cast<int>(*d.sira));
        }
        EXPECT_EQ(Parmakizi(), once);
        // A refused write, and any refused key, is in the audit.
        if (d.yontem != "GET" || d.durum == 401) {
            // Exactly one row for each refusal. A GET refused for something other than its key,
            // such as a bad limit or a missing scope, is not checked here.
            EXPECT_EQ(DenetimSayisi(), denetim + 1);
        }
    }
}

// A stock item's row as the dealer `carino` gets it from the search.
std::optional<std::vector<Hucre>> AramadaBul(Istemci& i, const std::string& terim, int carino,
                                             const std::string& kod, std::shared_ptr<const Tablo>* tablo) {
    *tablo = i->StokAraGetir(terim, Istemci::Oturum(carino));
    const int k = (*tablo)->SutunNo("KOD");
    for (const auto& r : (*tablo)->satirlar)
        if (std::get<std::string>(r[k]) == kod)
            return r;
    // No row with this code. The test of the passive item relies on this being a plain result and
    // not a failure.
    return std::nullopt;
}

// The steps build on each other and cannot be reordered: the dealer names representative 901, the
// user names the dealer, the login needs the user, and the documents and the order need the dealer
// and the new item.
TEST(ApiIstekleri, MuhasebeGunluVerisiniYuklerSiparisleriBirKezAlirTeslimatiBayiGorur) {
    // The day's data: a representative, a dealer of his, a user of the dealer; a new item, a price
    // change and an item taken out of the lists.
    auto y = Koy("/api/v1/representatives", json::array({{{"SATICINO", 901}, {"ADI", "Entegre Temsilci"}}}));
    ASSERT_EQ(y.durum, 200) << y.govde.dump();
    y = Koy("/api/v1/dealers",
            json::array({{{"CARIKOD", "API.001"}, {"CARIADI", "API OTO"}, {"SATICINO", 901}, {"ISK1", 10}}}));
    ASSERT_EQ(y.durum, 200) << y.govde.dump();
    // API.001 must not be in the database before this test, or it would be counted as updated.
    EXPECT_EQ(y.govde["inserted"], 1);
    y = Koy("/api/v1/users",
            json::array(
                {{{"ADI", "APIBAYI"}, {"SIFRE", "gizli123"}, {"MUSTERITIPI", 0}, {"CARIKOD", "API.001"}}}));
    ASSERT_EQ(y.durum, 200) << y.govde.dump();
    auto b = Depom().Al();
    const auto eskiKod = Metin(b->Tek("SELECT KOD FROM stoklar WHERE KAMPANYA = 0 ORDER BY STOKNO LIMIT 1"));
    // The same query one row further on, so the item to be hidden is never the one whose price
    // changes.
    const auto gizliKod =
        Metin(b->Tek("SELECT KOD FROM stoklar WHERE KAMPANYA = 0 ORDER BY STOKNO LIMIT 1 OFFSET 1"));
    // The API knows a dealer by code, the dealer's protocol by number; this number is what the
    // calls through the client take.
    const auto carino = static_cast<int>(b->TekSayi("SELECT CARINO FROM cariler WHERE CARIKOD = 'API.001'"));
    b.reset();
    // The search's copy of the catalogue is made before the items change, so that the change is
    // laid over it.
    Istemci i("DEMO-TIP2"); // staff see every dealer's prices
    std::shared_ptr<const Tablo> t;
    // The item must be found now, otherwise its absence after the change would prove nothing.
    ASSERT_TRUE(AramadaBul(i, gizliKod, carino, gizliKod, &t));
    // The item superseded comes before the one that replaces it.
    y = Koy("/api/v1/items", json::array({{{"KOD", "API-YAG-0"},
                                           {"ADI", "ESKİ YAĞ FİLTRESİ"},
                                           {"YERINEKOD", "API-YAG-1"},
                                           {"MUADILGRUBU", "YAG-FILTRE-9"}},
                                          {{"KOD", "API-YAG-1"},
                                           {"ADI", "ENTEGRE YAĞ FİLTRESİ"},
                                           {"LISTEFIYAT", 100.00},
                                           {"KALAN", 5},
                                           {"KDV", 20}},
                                          {{"KOD", eskiKod}, {"LISTEFIYAT", 77.70}},
                                          {{"KOD", gizliKod}, {"passive", true}}}));
    ASSERT_EQ(y.durum, 200) << y.govde.dump();
    // API-YAG-0 and API-YAG-1 are new; the next two counted as updated are eskiKod and gizliKod,
    // which are sent without a name because they exist already.
    EXPECT_EQ(y.govde["inserted"], 2);
    EXPECT_EQ(y.govde["updated"], 2);
    // API-YAG-0 names a replacement that comes after it in the same list, so codes cannot be
    // looked up in the database one item at a time as they arrive.
    EXPECT_EQ(Metin(Depom().Al()->Tek("SELECT YERINEKOD FROM stoklar WHERE KOD = 'API-YAG-0'")), "API-YAG-1");

    // The dealer's machine is unknown: its login asks to be registered, the accounting system
    // approves it, and the next login goes through.
    auto ayarlar = rvz::test::YerelAyarlar(DemoSunucu::Ornek().Port(), "API-MAKINE");
    // The name and password are right and only the machine is unknown. This refused login is also
    // what leaves the pending request looked for below.
    EXPECT_THROW(rvz::test::GirisYapVeAnahtarAl(ayarlar, "APIBAYI", "gizli123"), std::exception);
    y = Cagir("GET", "/api/v1/registrations?state=pending");
    ASSERT_EQ(y.durum, 200);
    // The list may hold requests from other machines, so the one wanted is searched for and the
    // number of requests is not checked.
    bool istedi = false;
    for (const auto& r : y.govde["registrations"])
        istedi |= r["BILGISAYARID"] == "API-MAKINE" && r["KULLANICIADI"] == "APIBAYI";
    EXPECT_TRUE(istedi) << y.govde.dump();
    y = Cagir("POST", "/api/v1/registrations/API-MAKINE/approve", R"({"KULLANICIADI":"APIBAYI"})");
    ASSERT_EQ(y.durum, 200) << y.govde.dump();
    // Throws if the login is still refused, which fails the test at this point.
    rvz::test::GirisYapVeAnahtarAl(ayarlar, "APIBAYI", "gizli123");
    TTcpBaglanti baglanti(ayarlar);
    baglanti.Ac();
    TServerMethods1Client dealer(&baglanti);

    // What the dealer then finds: the new item at its price less his discount, the new price, and
    // not the passive item.
    auto yeni = AramadaBul(i, "entegre yağ", carino, "API-YAG-1", &t);
    ASSERT_TRUE(yeni);
    EXPECT_DOUBLE_EQ(std::get<double>((*yeni)[t->SutunNo("FIYAT")]), 100.0);
    // The dealer was sent with ISK1 10, so 100.00 less 10 percent is 90.00, while FIYAT above
    // stays at the list price.
    EXPECT_DOUBLE_EQ(std::get<double>((*yeni)[t->SutunNo("NETFIYAT")]), 90.0);
    auto eski = AramadaBul(i, eskiKod, carino, eskiKod, &t);
    ASSERT_TRUE(eski);
    EXPECT_DOUBLE_EQ(std::get<double>((*eski)[t->SutunNo("LISTEFIYAT1")]), 77.7);
    // Found before the change and not after it, so the passive mark has reached the search's copy
    // of the catalogue.
    EXPECT_FALSE(AramadaBul(i, gizliKod, carino, gizliKod, &t));

    // The dealer's documents: an invoice with its line, a collection, a card payment; the invoice
    // sent twice changes nothing the second time.
    const json fatura = {
        {"BELGEKIMLIGI", "FAT-1"},
        {"CARIKOD", "API.001"},
        {"TARIH", "2026-12-01"},
        {"EVRAK", "A-0001"},
        {"TOPLAM", 120.00},
        {"lines", {{{"KOD", "API-YAG-1"}, {"MIKTAR", 1}, {"BIRIMFIYAT", 100.00}, {"KDV", 20}}}}};
    // The figures agree: 1 x 100.00 plus 20 percent KDV is the TOPLAM of 120.00. The resend below
    // carries the same BELGEKIMLIGI and is therefore counted as an update.
    ASSERT_EQ(Koy("/api/v1/invoices", json::array({fatura})).govde["inserted"], 1);
    y = Koy("/api/v1/invoices", json::array({fatura}));
    EXPECT_EQ(y.govde["inserted"], 0);
    EXPECT_EQ(y.govde["updated"], 1);
    y = Koy("/api/v1/collections", json::array({{{"BELGEKIMLIGI", "TAH-1"},
                                                 {"CARIKOD", "API.001"},
                                                 {"TARIH", "2026-12-05"},
                                                 {"EVRAK", "M-1"},
                                                 {"TUTAR", 50.00},
                                                 {"CINS", "Havale"}}}));
    ASSERT_EQ(y.durum, 200) << y.govde.dump();
    y = Koy("/api/v1/pos-payments", json::array({{{"BELGEKIMLIGI", "POS-1"},
                                                  {"CARIKOD", "API.001"},
                                                  {"TARIH", "2026-12-06T14:30"},
                                                  {"EVRAK", "P-1"},
                                                  {"TUTAR", 20.00},
                                                  {"KARTNO", "5400 36** **** 1234"},
                                                  {"ONAYKODU", "123456"},
                                                  {"TAKSIT", 3}}}));
    ASSERT_EQ(y.durum, 200) << y.govde.dump();
    // Sent last but dated before the others, so that the statement below can show its order comes
    // from the dates and not from the order of arrival.
    y = Koy("/api/v1/account-movements", json::array({{{"BELGEKIMLIGI", "DEV-1"},
                                                       {"CARIKOD", "API.001"},
                                                       {"TARIH", "2026-01-01"},
                                                       {"TURADI", "Devir"},
                                                       {"EVRAK", "D-1"},
                                                       {"BORC", 10.00}}}));
    ASSERT_EQ(y.durum, 200) << y.govde.dump();
    {
        auto* ekstre = dealer.CariEkstreVer(carino);
        std::vector<std::string> evraklar;
        double bakiye = 0;
        std::int32_t faturaNo = 0, posNo = 0;
        while (ekstre->Next()) {
            const auto evrak = ekstre->GetWideString(ekstre->ColumnIndex("EVRAK"));
            const auto idno = ekstre->GetInt32(ekstre->ColumnIndex("IDNO"));
            evraklar.push_back(evrak);
            // Debit less credit: 10 + 120 for the opening balance and the invoice, less 50 and 20
            // for the two payments, leaves 60.
            bakiye += ekstre->GetDouble(ekstre->ColumnIndex("BORC")) -
                      ekstre->GetDouble(ekstre->ColumnIndex("ALACAK"));
            // The number the server gave each document is picked out by its document text, since
            // the invoice and receipt calls below need it.
            if (evrak == "A-0001")
                faturaNo = idno;
            if (evrak == "P-1")
                posNo = idno;
        }
        // A-0001 appears once although it was sent twice, and D-1 comes first by its date.
        EXPECT_EQ(evraklar, (std::vector<std::string>{"D-1", "A-0001", "M-1", "P-1"}));
        EXPECT_NEAR(bakiye, 10 + 120 - 50 - 20, 1e-9);
        auto* satirlar = dealer.FaturaGetir(carino, faturaNo);
        ASSERT_TRUE(satirlar->Next());
        // The invoice line was sent with a code only, so this name was filled in from the item.
        EXPECT_EQ(satirlar->GetWideString(satirlar->ColumnIndex("STOKADI")), "ENTEGRE YAĞ FİLTRESİ");
        // One line only: sending the invoice again did not add its line a second time.
        EXPECT_FALSE(satirlar->Next());
        std::int64_t boy = 0;
        // Two steps: the movement's number is turned into the card payment's own number, and the
        // receipt is asked for by that. The call also fills boy, so the buffer can be sized only
        // afterwards.
        auto* makbuz = dealer.SAnalPosPdfVer(dealer.SanalposSiranoVer(posNo), boy);
        std::string pdf(static_cast<std::size_t>(boy), '\0');
        makbuz->Read(pdf.data(), boy);
        // Only the opening mark of a PDF is checked, not what the receipt says.
        EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    }

    // Every order before is taken; then the dealer orders.
    std::int64_t imlec = 0;
    // Moves the cursor past the orders already there, page by page, without acknowledging them.
    // "next" is the cursor for the following page and an empty page ends the loop, so whatever
    // comes after imlec from here on is new.
    for (;;) {
        y = Cagir("GET", "/api/v1/orders?limit=1000&after=" + std::to_string(imlec));
        ASSERT_EQ(y.durum, 200);
        if (y.govde["orders"].empty())
            break;
        imlec = y.govde["next"];
    }
    b = Depom().Al();
    const auto stokno = static_cast<int>(b->TekSayi("SELECT STOKNO FROM stoklar WHERE KOD = 'API-YAG-1'"));
    b.reset();
    // Five pieces at KDV 20 go into the basket of this session. The order is then made with the
    // same session and dealer number, so this has to come first.
    ASSERT_EQ(dealer.SepetEkle2(Istemci::Oturum(carino), carino, stokno, "", "", 5, 20, 0, 0, 0, 0, 0, 0, 0),
              1);
    ASSERT_TRUE(dealer.SiparisKaydet(Istemci::Oturum(carino), carino, 1, 1, "API denemesi", 0, 1));

    // Listed after the last cursor until acknowledged, then no more.
    y = Cagir("GET", "/api/v1/orders?after=" + std::to_string(imlec));
    // Exactly one, because the loop above left the cursor after the last earlier order.
    ASSERT_EQ(y.govde["orders"].size(), 1u) << y.govde.dump();
    // A copy, not a reference: y is assigned again below, and the order's numbers are still needed
    // then.
    const auto siparis = y.govde["orders"][0];
    EXPECT_EQ(siparis["CARIKOD"], "API.001");
    EXPECT_EQ(siparis["VERENINNOTU"], "API denemesi");
    EXPECT_EQ(siparis["acknowledged"], false);
    ASSERT_EQ(siparis["lines"].size(), 1u);
    EXPECT_EQ(siparis["lines"][0]["KOD"], "API-YAG-1");
    EXPECT_EQ(siparis["lines"][0]["MIKTAR"], 5.0);
    // The unit price is the list price; the dealer's 10 percent discount is not taken off here.
    EXPECT_EQ(siparis["lines"][0]["BIRIMFIYAT"], 100.0);
    // Reading an order does not take it: the same cursor lists it again.
    EXPECT_EQ(Cagir("GET", "/api/v1/orders?after=" + std::to_string(imlec)).govde["orders"].size(), 1u);
    // An order has two numbers: IDNO goes into the path, cursor into "after". They are not to be
    // swapped.
    const auto id = std::to_string(siparis["IDNO"].get<std::int64_t>());
    // The second acknowledgement must succeed too, so that an accounting system that lost the
    // first answer can simply repeat it.
    for (int tekrar = 0; tekrar < 2; ++tekrar)
        EXPECT_EQ(Cagir("POST", "/api/v1/orders/" + id + "/ack").durum, 200);
    const auto sonImlec = siparis["cursor"].get<std::int64_t>();
    // "after" leaves out the cursor it names, so the order's own cursor no longer lists it.
    EXPECT_TRUE(Cagir("GET", "/api/v1/orders?after=" + std::to_string(sonImlec)).govde["orders"].empty());
    // From the older cursor the order is still listed, now marked as acknowledged. What is listed
    // depends on the cursor sent.
    EXPECT_EQ(
        Cagir("GET", "/api/v1/orders?after=" + std::to_string(imlec)).govde["orders"][0]["acknowledged"],
        true);

    // Delivered in part, one cancelled: the dealer's backorder shows the rest.
    y = Koy(
        "/api/v1/orders/" + id,
        {{"DURUM", 3},
         {"lines", {{{"SIRANO", siparis["lines"][0]["SIRANO"]}, {"TESLIMEDILEN", 2}, {"IPTALEDILEN", 1}}}}});
    ASSERT_EQ(y.durum, 200) << y.govde.dump();
    auto* bakiye = dealer.BakiyelerVer(carino); // the client keeps what it answers
    ASSERT_TRUE(bakiye->Next());
    // Of 5 ordered, 2 are delivered and 1 is cancelled, which leaves 5 - 2 - 1 = 2.
    EXPECT_DOUBLE_EQ(bakiye->GetDouble(bakiye->ColumnIndex("KALAN")), 2.0);
    EXPECT_DOUBLE_EQ(bakiye->GetDouble(bakiye->ColumnIndex("TESLIMEDILEN")), 2.0);
    EXPECT_FALSE(bakiye->Next());
    // The state sent with the delivery is read back through the listing.
    EXPECT_EQ(Cagir("GET", "/api/v1/orders?after=" + std::to_string(imlec)).govde["orders"][0]["DURUM"], 3);
}

// `admin import KIND FILE`: the API's checks on a spreadsheet's CSV; a refused row names its line
// and leaves everything as it was.
TEST(YonetimAktarimi, CsvApininDenetimleriyleTekIslemdeYazilir) {
    // tur is the kind of data, as it would be given on the command line. hata is a part of the
    // message expected.
    struct Durum {
        const char* ad;
        const char* tur;
        std::string csv;
        std::string hata; // empty: written
    };
    const Durum durumlar[] = {
        {"noktalı virgül, virgüllü ondalık, BOM, bilinmeyen sütun", "items",
         "\xEF\xBB\xBFKOD;ADI;LISTEFIYAT;KALAN;RAF\nCSV-1;\"CSV; BİR\";12,50;3;A1\nCSV-2;CSV İKİ;7;0;B2\n",
         ""},
        {"yalnız fiyat: adı korunur", "items", "KOD,LISTEFIYAT\nCSV-1,13.75\n", ""},
        {"üçüncü satır hatalı", "items", "KOD;ADI;KDV\nCSV-3;Üç;20\nCSV-4;Dört;120\n", "3. satır: 'KDV'"},
        {"sayı değil", "items", "KOD;ADI;KALAN\nCSV-5;Beş;çok\n", "2. satır: 'KALAN': sayı değil"},
        {"kullanıcı şifresi özetlenir", "users", "ADI;SIFRE;MUSTERITIPI;CARIKOD\nCSVK;sifre-123;2;\n", ""},
        {"Windows kod sayfasında kaydedilmiş", "items", "KOD;ADI\nCSV-6;YA\xD0 F\xDDLTRES\xDD\n",
         "2. satır: 'ADI': metin UTF-8 değil"},
        {"bilinmeyen tür", "invoices-x", "A\n1\n", "bilinmeyen tür"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const auto once = Parmakizi();
        std::istringstream csv(d.csv);
        std::ostringstream ilerleme;
        if (d.hata.empty()) {
            EXPECT_NO_THROW(CsvAktar(Depom(), d.tur, csv, ilerleme));
            // A case that is meant to write has no use for the fingerprint comparison below.
            continue;
        }
        try {
            CsvAktar(Depom(), d.tur, csv, ilerleme);
            // Reached only if the import did not throw; without it a file wrongly accepted could
            // pass unnoticed.
            ADD_FAILURE() << "kabul edildi";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(d.hata), std::string::npos) << e.what();
        }
        // In the case with the bad third line, CSV-3 on the line before is good and must not be
        // written either.
        EXPECT_EQ(Parmakizi(), once);
    }
    auto b = Depom().Al();
    const auto r =
        b->Sorgula("SELECT ADI, LISTEFIYAT, KALAN FROM stoklar WHERE KOD = 'CSV-1'").satirlar.at(0);
    // The quotes kept the semicolon inside the name, and the import that sent only a price left
    // the name alone.
    EXPECT_EQ(Metin(r[0]), "CSV; BİR");
    // Prices are stored in hundredths: the second case's 13.75 becomes 1375, in place of the 1250
    // from the first case's "12,50".
    EXPECT_EQ(Sayi(r[1]), 1375);
    EXPECT_DOUBLE_EQ(Ondalik(r[2]), 3);
    // The stored value is checked as a digest of the password, so a password written as it came
    // would fail.
    EXPECT_TRUE(
        ParolaDogrula(Metin(b->Tek("SELECT SIFRE FROM kullanicilar WHERE ADI = 'CSVK'")), "sifre-123"));
}

// The dealer's screens from the distributor's content: announcements in their order with their
// pictures, the advertisements, a banner, the news line.
TEST(ApiIstekleri, IcerikBayininEkranlarinaGelir) {
    // A 1×1 PNG.
    const std::string png =
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";
    // The second announcement has neither a search term nor a picture; both are optional and only
    // the title is required.
    auto y = Koy("/api/v1/content/announcements",
                 json::array({{{"BASLIK", "Kış kampanyası"}, {"ARAMA", "#KAMPANYA#"}, {"RESIM", png}},
                              {{"BASLIK", "Depo sayımı: 31 Aralık kapalıyız"}}}));
    ASSERT_EQ(y.durum, 200) << y.govde.dump();
    ASSERT_EQ(
        Koy("/api/v1/content/advertisements", json::array({{{"BASLIK", "Akü haftası"}, {"ARAMA", "AKÜ"}}}))
            .durum,
        200);
    // Only the second banner is sent, and it is the second one that is read back below.
    ASSERT_EQ(Koy("/api/v1/content/banners", {{"BANNER2", png}}).durum, 200);
    ASSERT_EQ(
        Koy("/api/v1/content/news-line", {{"KAYANYAZI", "<b>Yılbaşı</b> siparişleri 30 Aralık'a dek"}}).durum,
        200);

    Istemci i("DEMO-TIP0");
    auto* ekranlar = i->AcilisEkranlarVer2(); // the client keeps what it answers
    // Exactly the two announcements sent here, so no other test may leave announcements of its own
    // in this database.
    ASSERT_EQ(ekranlar->Ekranlar.size(), 2u);
    EXPECT_EQ(ekranlar->Ekranlar[0].Baslik, "Kış kampanyası");
    EXPECT_EQ(ekranlar->Ekranlar[0].Arama, "#KAMPANYA#");
    // The API takes the picture in base64 and the dealer's client gets it as hexadecimal text:
    // 89504E47 is the first four bytes of a PNG file.
    EXPECT_EQ(ekranlar->Ekranlar[0].Resim.substr(0, 8), "89504E47");
    // An announcement without a picture arrives with an empty text.
    EXPECT_TRUE(ekranlar->Ekranlar[1].Resim.empty());
    EXPECT_EQ(i->AcilisReklamAdet(), 1);
    std::int64_t boy = 0;
    i->BannerResimVer2(boy);
    // The 96 base64 characters, two of them padding, stand for 96 / 4 * 3 - 2 = 70 bytes, so the
    // banner arrives at its decoded size.
    EXPECT_EQ(boy, 70);
    // The markup comes through exactly as it was sent.
    EXPECT_EQ(i->KayanYaziGetir(), "<b>Yılbaşı</b> siparişleri 30 Aralık'a dek");
}

// A workbook as a spreadsheet program writes it: shared strings, the first sheet through the
// workbook's relations.
std::string XlsxYaz(const std::string& ad, const std::vector<std::string>& ortak,
                    const std::string& satirlar) {
    // The caller's name and the process id make the file name, so two workbooks of one test need
    // different names. The caller also removes the file.
    const auto dosya =
        (std::filesystem::temp_directory_path() / (ad + std::to_string(::getpid()) + ".xlsx")).string();
    zipFile z = zipOpen64(dosya.c_str(), APPEND_STATUS_CREATE);
    // Writes one file of the archive from start to end. Each entry has to be closed before the
    // next is opened.
    auto koy = [&](const char* yol, const std::string& icerik) {
        zipOpenNewFileInZip64(z, yol, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0);
        zipWriteInFileInZip(z, icerik.data(), static_cast<unsigned>(icerik.size()));
        zipCloseFileInZip(z);
    };
    // The sheet is named through rId7 and lies in veri.xml, so a reader that assumes the usual
    // sheet1.xml finds nothing.
    koy("xl/workbook.xml",
        R"(<workbook xmlns:r="r"><sheets><sheet name="Sayfa1" sheetId="1" r:id="rId7"/></sheets></workbook>)");
    koy("xl/_rels/workbook.xml.rels",
        R"(<Relationships><Relationship Id="rId7" Target="worksheets/veri.xml"/></Relationships>)");
    std::string sst = "<sst>";
    // A text's position in ortak is the number by which cells refer to it. The texts go into the
    // XML as they are, so they must not hold characters such as an ampersand.
    for (const auto& m : ortak)
        sst += "<si><t>" + m + "</t></si>";
    koy("xl/sharedStrings.xml", sst + "</sst>");
    koy("xl/worksheets/veri.xml", "<worksheet><sheetData>" + satirlar + "</sheetData></worksheet>");
    // Writes the archive's directory; until then the file cannot be read as a zip.
    zipClose(z, nullptr);
    return dosya;
}

// A cell marked t="s" holds a position in the list of shared texts. Here 0 to 8 are the headings,
// 9 is X-1, 10 the dealer's code, 11 F-100 and 12 the item's code. The third row gives X-1 as an
// inline text and leaves out columns B to E, so its cells have to be placed by their references
// and not by counting.
TEST(YonetimAktarimi, XlsxCalismaKitabiSatirlariylaFaturaOlur) {
    auto b = Depom().Al();
    const auto kod = Metin(b->Tek("SELECT KOD FROM stoklar ORDER BY STOKNO LIMIT 1"));
    const auto carikod = Metin(b->Tek("SELECT CARIKOD FROM cariler ORDER BY CARINO LIMIT 1"));
    b.reset();
    // Two rows of one invoice (its fields repeated), the date as the spreadsheet's day number
    // (46000 = 2025-12-09), a cell left out in the second row.
    const auto fatura = XlsxYaz(
        "fatura",
        {"BELGEKIMLIGI", "CARIKOD", "TARIH", "EVRAK", "TOPLAM", "KOD", "MIKTAR", "BIRIMFIYAT", "KDV", "X-1",
         carikod, "F-100", kod},
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c>)"
        R"(<c r="D1" t="s"><v>3</v></c><c r="E1" t="s"><v>4</v></c><c r="F1" t="s"><v>5</v></c>)"
        R"(<c r="G1" t="s"><v>6</v></c><c r="H1" t="s"><v>7</v></c><c r="I1" t="s"><v>8</v></c></row>)"
        R"(<row r="2"><c r="A2" t="s"><v>9</v></c><c r="B2" t="s"><v>10</v></c><c r="C2"><v>46000</v></c>)"
        R"(<c r="D2" t="s"><v>11</v></c><c r="E2"><v>36</v></c><c r="F2" t="s"><v>12</v></c>)"
        R"(<c r="G2"><v>2</v></c><c r="H2"><v>10.5</v></c><c r="I2"><v>20</v></c></row>)"
        R"(<row r="3"><c r="A3" t="inlineStr"><is><t>X-1</t></is></c><c r="F3" t="s"><v>12</v></c>)"
        R"(<c r="G3"><v>1</v></c><c r="H3"><v>9</v></c><c r="I3"><v>20</v></c></row>)");
    std::ostringstream ilerleme;
    // An ASSERT, because the queries below need the invoice to be there.
    ASSERT_NO_THROW(DosyaAktar(Depom(), "invoices", fatura, ilerleme));
    b = Depom().Al();
    const auto idno = b->TekSayi("SELECT IDNO FROM cari_hareketler WHERE BELGEKIMLIGI = 'X-1'");
    // One line for each of the two rows, under a single invoice, because both rows carry the same
    // BELGEKIMLIGI.
    EXPECT_EQ(b->TekSayi("SELECT COUNT(*) FROM fatura_satirlari WHERE FATURA = ?", {idno}), 2);
    // The total of 36 is stored in hundredths. It agrees with the lines: 2 x 10.5 + 1 x 9 = 30,
    // and 20 percent KDV makes 36.
    EXPECT_EQ(Sayi(b->Tek("SELECT BORC FROM cari_hareketler WHERE IDNO = ?", {idno})), 3600);
    // The day number comes back from the database as it stood in the cell; the tolerance is for a
    // date stored as a floating-point number.
    EXPECT_NEAR(Ondalik(b->Tek("SELECT TARIH FROM cari_hareketler WHERE IDNO = ?", {idno})), 46000, 1e-6);
    b.reset();

    // A bad row of a workbook names its row; nothing is written.
    const auto stok =
        XlsxYaz("stok", {"KOD", "ADI", "KDV", "XL-1", "Bir", "XL-2", "İki"},
                R"(<row r="1"><c t="s"><v>0</v></c><c t="s"><v>1</v></c><c t="s"><v>2</v></c></row>)"
                R"(<row r="2"><c t="s"><v>3</v></c><c t="s"><v>4</v></c><c><v>20</v></c></row>)"
                R"(<row r="4"><c t="s"><v>5</v></c><c t="s"><v>6</v></c><c><v>200</v></c></row>)");
    const auto once = Parmakizi();
    try {
        DosyaAktar(Depom(), "items", stok, ilerleme);
        ADD_FAILURE() << "kabul edildi";
    } catch (const std::exception& e) {
        // The bad row is the third in the sheet but is numbered 4, row 3 being left out. The
        // message must give the number the user sees in the spreadsheet.
        EXPECT_NE(std::string(e.what()).find("4. satır: 'KDV'"), std::string::npos) << e.what();
    }
    // XL-1 in the good row before it must not have been written.
    EXPECT_EQ(Parmakizi(), once);
    // A file that cannot be opened is reported by an exception and not taken for an empty
    // workbook.
    EXPECT_THROW(DosyaAktar(Depom(), "items", "/dev/null.xlsx", ilerleme), std::runtime_error);
    std::filesystem::remove(fatura);
    std::filesystem::remove(stok);
}

// The admin commands around the API: a key shown once and never listed, revoked for good; the
// orders written out as the API lists them.
TEST(YonetimAktarimi, AnahtarKomutlariVeSiparisDokumu) {
    // Runs one admin command, expects it to succeed, and returns only its output; progress
    // messages go to a stream of their own and do not mix with the JSON or CSV read below.
    const auto komut = [](std::vector<std::string> a) {
        std::ostringstream cikti, ilerleme;
        EXPECT_EQ(YonetimKomutu(Depom(), a, cikti, ilerleme), 0);
        return cikti.str();
    };
    const auto eklendi = komut({"api-key", "add", "--name", "yonetim-deneme", "--scope", "orders,catalogue"});
    // The key stands alone on the first line of the output.
    const auto anahtar = eklendi.substr(0, eklendi.find('\n'));
    EXPECT_EQ(anahtar.rfind("rvz_", 0), 0u);
    auto liste = komut({"api-key", "list"});
    EXPECT_NE(liste.find("yonetim-deneme  [orders catalogue]"), std::string::npos) << liste;
    // Searched for without its "rvz_" prefix, so that a list showing the rest of the key would be
    // caught too.
    EXPECT_EQ(liste.find(anahtar.substr(4)), std::string::npos) << "anahtar listede görünmemeli";
    EXPECT_EQ(Cagir("GET", "/api/v1/orders?limit=1", "", anahtar).durum, 200);
    komut({"api-key", "revoke", "--name", "yonetim-deneme"});
    EXPECT_NE(komut({"api-key", "list"}).find("İPTAL"), std::string::npos);
    // The handler accepted this same key just before, so a revocation has to hold even against a
    // check it remembers.
    EXPECT_EQ(Cagir("GET", "/api/v1/orders?limit=1", "", anahtar).durum, 401);
    std::ostringstream c, i;
    // An unknown scope throws, so this call cannot go through komut, which expects a return value
    // of 0.
    EXPECT_THROW(YonetimKomutu(Depom(), {"api-key", "add", "--name", "x", "--scope", "her-sey"}, c, i),
                 std::runtime_error);

    // The cursor 0 starts from the first order.
    const auto dokum = json::parse(komut({"export-orders", "--after", "0"}));
    const auto satirSayisi = Depom().Al()->TekSayi("SELECT COUNT(*) FROM siparis_satirlari");
    std::size_t satirlar = 0;
    for (const auto& o : dokum["orders"])
        satirlar += o["lines"].size();
    // The export holds as many lines as the table does, so none of them is dropped or repeated on
    // balance.
    EXPECT_EQ(static_cast<std::int64_t>(satirlar), satirSayisi);
    const auto csv = komut({"export-orders", "--format", "csv"});
    // rfind from position 0 tests how the text begins; further columns may follow these.
    EXPECT_EQ(csv.rfind("cursor;IDNO;CARIKOD;TARIH;DURUM;VERENINNOTU;SIRANO;KOD;MIKTAR", 0), 0u);
    // One row for each order line and one for the heading: 7 lines would give 8 line ends. This
    // holds while no field contains a line break.
    EXPECT_EQ(static_cast<std::int64_t>(std::count(csv.begin(), csv.end(), '\n')), satirSayisi + 1);
}

// Items stamped as they are written with the counter value their request expects: when another
// writer took that value meanwhile, they are stamped again with the value they got, so that a
// copy of the catalogue that has seen the other writer's value still reads them.
TEST(ApiIstekleri, TahminEdilenDegisimBaskasiAldiysaYenidenDamgalanir) {
    auto b = Depom().Al();
    Islem islem(*b);
    // The estimate has to be read before the counter is raised below, since the test is about that
    // value being taken in between.
    const auto tahmin = StokDegisikligiTahmini(*b);
    const auto no = b->TekSayi("SELECT MIN(STOKNO) FROM stoklar");
    // The item is written with the estimate as its stamp, as an import does that hopes to save a
    // second write.
    b->Calistir("UPDATE stoklar SET DEGISIM = ? WHERE STOKNO = ?", {tahmin, no});
    b->Calistir("UPDATE stok_degisiklikleri SET SAYAC = SAYAC + 1 WHERE PAY = 0"); // another writer's bump
    // Gets the items and the estimate they were stamped with, so it can tell whether the stamp
    // still holds.
    StoklarDegisti(*b, {no}, tahmin);
    const auto sayac = StokDegisiklikSayaclari(*b)[kAktarimPayi];
    // With numbers: if the counter stands at 41, the estimate is 42. The other writer takes 42,
    // this one gets 43, and the item's stamp must move from 42 to 43.
    EXPECT_EQ(sayac, tahmin + 1);
    EXPECT_EQ(b->TekSayi("SELECT DEGISIM FROM stoklar WHERE STOKNO = ?", {no}), sayac);
}

// Every path and method of the document answers as it says, with a key and a sensible request.
TEST(ApiBelgesi, HerYolBelgedekiGibiCalisir) {
    // The requests are made from the document itself, so a path added to it is tried without a
    // change here, unless it needs a new placeholder or a body of its own.
    const auto belge = json::parse(ApiBelgesi());
    ASSERT_EQ(belge["openapi"], "3.0.3");
    auto b = Depom().Al();
    const auto siparis = b->TekSayi("SELECT MIN(IDNO) FROM siparisler");
    // Two requests, because one is approved and the other rejected; a single one could already be
    // settled when the second path is tried.
    b->Calistir(
        "INSERT INTO kayit_istekleri (BILGISAYARID, ILK, SON, KAYNAK) VALUES ('BELGE-1', 1, 1, 'giris'), "
        "('BELGE-2', 1, 1, 'giris')");
    b.reset();
    std::set<std::string> yollar;
    for (const auto& [yol, yontemler] : belge["paths"].items())
        for (const auto& [yontem, _] : yontemler.items()) {
            // A copy to fill in; the path as the document writes it is still needed for the set of
            // paths below.
            std::string hedef = yol, govde;
            // Does nothing when the placeholder is not in the path, so both can be tried on every
            // path.
            const auto yerine = [&](const std::string& ad, const std::string& deger) {
                if (const auto p = hedef.find(ad); p != std::string::npos)
                    hedef.replace(p, ad.size(), deger);
            };
            yerine("{id}", std::to_string(siparis));
            yerine("{machine}", hedef.ends_with("approve") ? "BELGE-1" : "BELGE-2");
            // The smallest body each PUT accepts. An order, the banners and the news line take an
            // object, the rest a list, and an empty list is valid.
            if (yontem == "put")
                govde = hedef.find("/orders/") != std::string::npos ? R"({"DURUM":1})"
                        : hedef.ends_with("banners")                ? "{}"
                        : hedef.ends_with("news-line")              ? R"({"KAYANYAZI":"x"})"
                                                                    : "[]";
            if (hedef.ends_with("approve"))
                govde = R"({"KULLANICIADI":"BAYI"})";
            std::string buyuk = yontem;
            // The document writes methods in lower case and the handler is given capitals. The
            // cast to unsigned char is needed because toupper is undefined for negative values.
            for (auto& c : buyuk)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // No query parameters are added, so each path has to work with its defaults.
            const auto y = Cagir(buyuk, hedef, govde);
            EXPECT_EQ(y.durum, 200) << buyuk << " " << hedef << ": " << y.govde.dump();
            EXPECT_TRUE(yontemler[yontem]["responses"].contains("200")) << yol;
            // Stored with its placeholders, in the form the check of the import kinds below
            // compares with.
            yollar.insert(buyuk + " " + yol);
        }
    // The kinds the import knows are all in the document.
    for (const auto& tur : AktarimTurleri())
        EXPECT_TRUE(yollar.count("PUT /api/v1/" + std::string(tur.ad))) << tur.ad;
}

} // namespace
} // namespace rvz::sunucu::test
