// The back office through its request handler (no browser, no HTTP): staff logins and sessions
// against the server's clock, every change written through the import's code and into the audit,
// a one-time password kept nowhere, a machine unbound and asking again; on SQLite and PostgreSQL.
#include "demo_girisi.h"
#include "is_ortam.h"
#include "kayit_istekleri.h"
#include "panel.h"
#include "parola.h"
#include "personel.h"
#include "xlsx_okuma.h"
#include "xlsx_yazma.h"
#include "yuzde_kodlama.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

namespace rvz::sunucu::test {
namespace {

// Hands requests straight to the panel's handler and reads status, headers and body of the
// answers. GirisYap yields the session's cookie, FormAnahtari reads the form token from a page of
// that session, and the changes are posted with both, so they are called in that order. The panel,
// the demo database and the clock override are shared by the tests, which is why they use machine
// names of their own, compare audit counts before and after, and put the demo password back. The
// last test writes a workbook and reads it again.
Depo& Depom() {
    return DemoSunucu::Ornek().Depom();
}

// Built on first use and kept until the program ends, so all requests reach the same handler.
PanelIsleyici& Panel() {
    static PanelIsleyici p(DemoSunucu::Ornek().Ortami());
    return p;
}

// Fixes the server's clock for the length of a scope. The destructor clears the override even when
// an ASSERT leaves the test early; otherwise later tests would run at a frozen time.
struct SabitSaat {
    explicit SabitSaat(std::int64_t t) { DemoSunucu::sabitSaat = t; }
    void Ata(std::int64_t t) { DemoSunucu::sabitSaat = t; }
    ~SabitSaat() { DemoSunucu::sabitSaat = 0; }
};

// The static initialiser runs once per program, so each test can call this first, alone or after
// others, without adding the same staff twice.
void PersonelVar() {
    static const bool eklendi = [] {
        PersonelEkle(Depom(), "YONETICI", PersonelRolu::yonetici, "yonetim-sifresi-1", UnixSaniye());
        PersonelEkle(Depom(), "OPERATOR", PersonelRolu::operatorPersoneli, "operator-sifresi-1",
                     UnixSaniye());
        return true;
    }();
    (void)eklendi;
}

// Names and values are encoded separately before being joined, so a separator inside a value
// cannot split the form: a = "1&2" and b = "3" become a=1%262&b=3.
std::string Form(std::initializer_list<std::pair<std::string, std::string>> alanlar) {
    std::string s;
    for (const auto& [ad, deger] : alanlar)
        s += (s.empty() ? "" : "&") + YuzdeKodla(ad) + "=" + YuzdeKodla(deger);
    return s;
}

ApiYaniti Iste(const std::string& yontem, const std::string& hedef, const std::string& cerez = {},
               const std::string& govde = {}) {
    // An empty key sends no cookie at all, which is how a request from someone not logged in
    // looks.
    return Panel().Isle({yontem, hedef, "", govde, "127.0.0.1:7", cerez.empty() ? "" : "rvz_yonetim=" + cerez,
                         "application/x-www-form-urlencoded"});
}

// Returns the first header whose name matches exactly, upper and lower case included. The empty
// result for an absent one lets GirisYap treat it as a refused login.
std::string Baslik(const ApiYaniti& y, const std::string& ad) {
    for (const auto& [a, d] : y.basliklar)
        if (a == ad)
            return d;
    return {};
}

// Logs in; answers the cookie's key, or empty when refused.
std::string GirisYap(const std::string& ad, const std::string& sifre) {
    const auto y = Iste("POST", "/yonetim/giris", {}, Form({{"ad", ad}, {"sifre", sifre}}));
    // Asks for 64 hex digits up to the semicolon, so an empty or shortened cookie value counts as
    // refused.
    const std::regex cerez("rvz_yonetim=([0-9a-f]{64});");
    std::smatch m;
    // Kept in a variable because the match holds iterators into the searched string; a temporary
    // would be gone before m[1] is read.
    const auto c = Baslik(y, "Set-Cookie");
    return std::regex_search(c, m, cerez) ? m[1].str() : std::string();
}

// Reads the token out of a page of the same session. It is empty when that page has no such field,
// as after the session has ended, and the request itself counts as use of the session.
std::string FormAnahtari(const std::string& cerez) {
    const auto y = Iste("GET", "/yonetim/kayitlar", cerez);
    std::smatch m;
    return std::regex_search(y.govde, m, std::regex("name=\"csrf\" value=\"([0-9a-f]{64})\""))
               ? m[1].str()
               : std::string();
}

TEST(PanelOturumu, KilitVeSurelerSunucununSaatineGore) {
    PersonelVar();
    const std::int64_t t0 = 1'900'000'000;
    SabitSaat saat(t0);
    // Four wrong passwords, then the right one: in.
    for (int i = 0; i < kPersonelHataSiniri - 1; ++i)
        EXPECT_EQ(GirisYap("OPERATOR", "yanlis"), "");
    EXPECT_NE(GirisYap("OPERATOR", "operator-sifresi-1"), "");
    // Five wrong in a row lock the account: the right password is refused (429) for 15 minutes.
    for (int i = 0; i < kPersonelHataSiniri; ++i)
        EXPECT_EQ(GirisYap("OPERATOR", "yanlis"), "");
    // Sent directly instead of through GirisYap, which would hide the status and make a lock look
    // like a wrong password.
    EXPECT_EQ(
        Iste("POST", "/yonetim/giris", {}, Form({{"ad", "OPERATOR"}, {"sifre", "operator-sifresi-1"}})).durum,
        429);
    // One second before the lock ends, the right password is still refused. That attempt must not
    // prolong the lock, or the login two seconds later would fail.
    saat.Ata(t0 + kPersonelKilidi - 1);
    EXPECT_EQ(GirisYap("OPERATOR", "operator-sifresi-1"), "");
    saat.Ata(t0 + kPersonelKilidi + 1);
    const auto cerez = GirisYap("OPERATOR", "operator-sifresi-1");
    ASSERT_NE(cerez, "");

    // A session lives while it is used: idle for the limit's length it is still there, one second
    // more after the last request and it is gone; and never longer than the absolute limit.
    struct Adim {
        std::int64_t sonra; // seconds after the login
        int durum;          // of GET /yonetim/siparisler
    };
    // The moment of the login just made; the steps below count from it.
    const std::int64_t giris = t0 + kPersonelKilidi + 1;
    // Each request restarts the idle time. The second comes exactly one limit after the first and
    // still gets 200; the third comes one limit and one second after the second and is redirected
    // with 303.
    for (const Adim a : std::initializer_list<Adim>{
             {kPanelOturumuBosta, 200}, {2 * kPanelOturumuBosta, 200}, {3 * kPanelOturumuBosta + 1, 303}}) {
        saat.Ata(giris + a.sonra);
        EXPECT_EQ(Iste("GET", "/yonetim/siparisler", cerez).durum, a.durum) << a.sonra;
    }
    const auto uzun = GirisYap("YONETICI", "yonetim-sifresi-1");
    // The loop left the clock at its last step, so this is the moment at which the manager logged
    // in above.
    const std::int64_t basladi = giris + 3 * kPanelOturumuBosta + 1;
    // The steps are 60 seconds shorter than the idle limit, so idleness cannot end this session
    // and just the absolute limit remains to be tested.
    for (std::int64_t t = basladi; t < basladi + kPanelOturumuEnUzun; t += kPanelOturumuBosta - 60) {
        saat.Ata(t);
        ASSERT_EQ(Iste("GET", "/yonetim/kayitlar", uzun).durum, 200) << t - basladi;
    }
    // The last request is less than one idle limit old at this point, so the redirect can come
    // only from the absolute limit.
    saat.Ata(basladi + kPanelOturumuEnUzun + 1);
    EXPECT_EQ(Iste("GET", "/yonetim/kayitlar", uzun).durum, 303);
    // The logins are in the audit with their results.
    EXPECT_GE(Depom().Al()->TekSayi("SELECT COUNT(*) FROM denetim WHERE OLAY = 'yonetim-giris' AND "
                                    "KULLANICIADI = 'OPERATOR' AND SONUC = 'kilitli'"),
              2);
}

// Every change a manager makes: through the import's code (its effect in the tables), a 303 back to
// its page, and one audit row naming the staff member; the same request from an operator where
// managers only may act is refused, audited and changes nothing.
TEST(PanelYazmalari, HerDegisiklikDenetlenirOperatoreYoneticininIsiKapali) {
    PersonelVar();
    const auto yonetici = GirisYap("YONETICI", "yonetim-sifresi-1");
    const auto operatr = GirisYap("OPERATOR", "operator-sifresi-1");
    ASSERT_FALSE(yonetici.empty());
    ASSERT_FALSE(operatr.empty());
    auto d = Depom().Al();
    const auto bayi =
        d->TekSayi("SELECT CARINO FROM cariler WHERE CARIKOD = (SELECT c.CARIKOD FROM kullanicilar k "
                   "JOIN cariler c ON c.CARINO = k.CARINO WHERE k.ADI = 'BAYI')");
    const auto siparis = d->TekSayi("SELECT MAX(IDNO) FROM siparisler");
    const auto satir = d->TekSayi("SELECT MIN(SIRANO) FROM siparis_satirlari WHERE SIPARISNO = ?", {siparis});
    // The approval below needs a pending request. The conflict clause lets the insert pass when
    // the machine already has one.
    d->Calistir("INSERT INTO kayit_istekleri (BILGISAYARID, ILK, SON, KAYNAK, KULLANICIADI) VALUES "
                "('PANEL-MAKINE', 1, 1, 'giris', 'BAYI') ON CONFLICT (BILGISAYARID) DO NOTHING");
    const std::string png =
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";
    // One change to post, with a probe that reads its effect from the tables.
    struct Durum {
        std::string hedef;
        std::string form; // without the token
        // True adds an attempt by the operator, which must be refused, before the manager's.
        bool yoneticiye;
        // Must be false after the operator's refused attempt and true after the manager's.
        std::function<bool(DepoBaglantisi&)> oldu;
    };
    const auto b = std::to_string(bayi);
    const std::vector<Durum> durumlar = {
        {"/yonetim/kayitlar/PANEL-MAKINE/onayla", Form({{"kullanici", "BAYI"}}), false,
         [](DepoBaglantisi& x) {
             return x.TekSayi(
                        "SELECT COUNT(*) FROM makineler m JOIN kullanicilar k ON k.SIRANO = m.KULLANICI "
                        "WHERE m.BILGISAYARID = 'PANEL-MAKINE' AND k.ADI = 'BAYI'") == 1;
         }},
        {"/yonetim/bayiler/" + b,
         Form({{"ISK1", "12,5"},
               {"ISK2", "3"},
               {"ISK3", "0"},
               {"ISK4", ""},
               {"SATICINO", ""},
               {"DURUM", "1"}}),
         true,
         [bayi](DepoBaglantisi& x) {
             // The form sends ISK1 as 12,5 with a decimal comma, and the table must hold the
             // number 12.5.
             return x.TekOndalik("SELECT ISK1 FROM cariler WHERE CARINO = ?", {bayi}) == 12.5 &&
                    x.TekOndalik("SELECT ISK2 FROM cariler WHERE CARINO = ?", {bayi}) == 3;
         }},
        {"/yonetim/siparisler/" + std::to_string(siparis),
         Form({{"DURUM", "3"},
               {"teslim-" + std::to_string(satir), "1"},
               {"iptal-" + std::to_string(satir), "0"}}),
         false,
         [siparis, satir](DepoBaglantisi& x) {
             // Looks at the order and at its line, so saving just one of the two fails.
             return x.TekSayi("SELECT DURUM FROM siparisler WHERE IDNO = ?", {siparis}) == 3 &&
                    x.TekOndalik("SELECT TESLIMEDILEN FROM siparis_satirlari WHERE SIRANO = ?", {satir}) == 1;
         }},
        {"/yonetim/icerik/duyurular/ekle",
         Form({{"BASLIK", "Panelden kampanya"}, {"ARAMA", "#KAMPANYA#"}, {"RESIM", png}}), true,
         [](DepoBaglantisi& x) {
             // The title is used by this row alone, so a count of exactly 1 also catches a double
             // insert.
             return x.TekSayi("SELECT COUNT(*) FROM duyurular WHERE REKLAM = 0 AND SIRA = 1 AND "
                              "BASLIK = 'Panelden kampanya' AND RESIM IS NOT NULL") == 1;
         }},
        {"/yonetim/icerik/kayan-yazi", Form({{"KAYANYAZI", "Panelden <b>kayan</b> yazı"}}), true,
         [](DepoBaglantisi& x) {
             // The markup has to be stored as it was typed, neither stripped nor escaped.
             return Metin(x.Tek("SELECT DEGER FROM icerik WHERE AD = 'KAYANYAZI'")) ==
                    "Panelden <b>kayan</b> yazı";
         }},
    };
    // Counts audit rows by person and result. Callers compare against an earlier count, since
    // logins and other tests may have left rows in the same table.
    const auto denetim = [&](const std::string& kim, const std::string& sonuc) {
        return d->TekSayi(
            "SELECT COUNT(*) FROM denetim WHERE OLAY = 'yonetim' AND KULLANICIADI = ? AND SONUC = ?",
            {kim, sonuc});
    };
    for (const auto& x : durumlar) {
        SCOPED_TRACE(x.hedef);
        if (x.yoneticiye) {
            // The operator goes first, while the change is still undone; after the manager's
            // request the probe would be true whatever the refusal did.
            const auto once = denetim("OPERATOR", "reddedildi");
            // The token comes from the operator's own session, so the 403 is about the role and
            // not about a missing or foreign token.
            const auto y = Iste("POST", x.hedef, operatr, x.form + "&csrf=" + FormAnahtari(operatr));
            EXPECT_EQ(y.durum, 403);
            EXPECT_NE(y.govde.find("yönetici yetkisi"), std::string::npos);
            EXPECT_FALSE(x.oldu(*d));
            EXPECT_EQ(denetim("OPERATOR", "reddedildi"), once + 1);
        }
        const auto once = denetim("YONETICI", "basarili");
        const auto y = Iste("POST", x.hedef, yonetici, x.form + "&csrf=" + FormAnahtari(yonetici));
        EXPECT_EQ(y.durum, 303) << y.govde;
        EXPECT_TRUE(x.oldu(*d));
        EXPECT_EQ(denetim("YONETICI", "basarili"), once + 1);
    }
}

// A new password is shown once in the answer, never kept in clear: not in the session's message,
// not in the audit.
TEST(PanelYazmalari, TekSeferlikSifreYalnizcaYanittaGorunur) {
    PersonelVar();
    const auto yonetici = GirisYap("YONETICI", "yonetim-sifresi-1");
    auto d = Depom().Al();
    const auto bayi = d->TekSayi("SELECT CARINO FROM kullanicilar WHERE ADI = 'BAYI'");
    const auto y = Iste("POST", "/yonetim/bayiler/" + std::to_string(bayi) + "/kullanici/BAYI/sifre",
                        yonetici, "csrf=" + FormAnahtari(yonetici));
    // This change answers with a page and not with the usual 303, because a redirect would force
    // the password to be kept somewhere until the next request.
    ASSERT_EQ(y.durum, 200) << y.govde;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(y.govde, m, std::regex("id=\"tek-seferlik-sifre\">([A-Za-z0-9]{10})<")));
    const auto sifre = m[1].str();
    // The password is made of letters and digits, so it adds no wildcard to the LIKE pattern.
    EXPECT_EQ(d->TekSayi("SELECT COUNT(*) FROM denetim WHERE AYRINTI LIKE ?", {"%" + sifre + "%"}), 0);
    EXPECT_EQ(
        d->TekSayi("SELECT COUNT(*) FROM personel_oturumlari WHERE BILDIRIM LIKE ?", {"%" + sifre + "%"}), 0);
    // Opening the dealer's page afterwards must not bring the password back.
    EXPECT_EQ(Iste("GET", "/yonetim/bayiler/" + std::to_string(bayi), yonetici).govde.find(sifre),
              std::string::npos);
    // The demo password is back for the other tests of this program.
    d->Calistir("UPDATE kullanicilar SET SIFRE = ? WHERE ADI = 'BAYI'", {ParolaOzetle("1000")});
}

// An approval sent again (a page reloaded after it) changes nothing and says why; the new user's
// password is not shown a second time.
TEST(PanelYazmalari, TekrarlananOnayHicbirSeyDegistirmez) {
    PersonelVar();
    const auto yonetici = GirisYap("YONETICI", "yonetim-sifresi-1");
    Depom().Al()->Calistir(
        "INSERT INTO kayit_istekleri (BILGISAYARID, ILK, SON, KAYNAK, KULLANICIADI) VALUES "
        "('IKI-KEZ', 1, 1, 'giris', 'IKIKEZ') ON CONFLICT (BILGISAYARID) DO NOTHING");
    // IKIKEZ is no user yet, so the approval has to create one and needs a dealer code to attach
    // it to; any existing dealer would do.
    const auto carikod = Metin(Depom().Al()->Tek("SELECT MIN(CARIKOD) FROM cariler"));
    const auto form = Form({{"kullanici", "IKIKEZ"}, {"carikod", carikod}});
    const auto ilk =
        Iste("POST", "/yonetim/kayitlar/IKI-KEZ/onayla", yonetici, form + "&csrf=" + FormAnahtari(yonetici));
    // A new user's password is shown in this very answer, hence 200, whereas approving a machine
    // for the existing user BAYI redirects with 303.
    ASSERT_EQ(ilk.durum, 200) << ilk.govde;
    EXPECT_NE(ilk.govde.find("tek-seferlik-sifre"), std::string::npos);
    const auto ikinci =
        Iste("POST", "/yonetim/kayitlar/IKI-KEZ/onayla", yonetici, form + "&csrf=" + FormAnahtari(yonetici));
    // The second approval conflicts with the first, and its message names the user the machine was
    // given to.
    EXPECT_EQ(ikinci.durum, 409);
    EXPECT_NE(ikinci.govde.find("zaten onaylandı (kullanıcı IKIKEZ)"), std::string::npos) << ikinci.govde;
    EXPECT_EQ(ikinci.govde.find("tek-seferlik-sifre"), std::string::npos);
    EXPECT_EQ(Depom().Al()->TekSayi("SELECT COUNT(*) FROM kullanicilar WHERE ADI = 'IKIKEZ'"), 1);
    // A name the import would clean into another user's: refused before anything is written.
    const auto oncekiTip = Depom().Al()->TekSayi("SELECT MUSTERITIPI FROM kullanicilar WHERE ADI = 'SATICI'");
    Depom().Al()->Calistir(
        "INSERT INTO kayit_istekleri (BILGISAYARID, ILK, SON, KAYNAK, KULLANICIADI) VALUES "
        "('KIRLI-AD', 1, 1, 'giris', 'X') ON CONFLICT (BILGISAYARID) DO NOTHING");
    // The control character makes the name differ from SATICI when compared as it stands, but
    // cleaning would drop it and the approval would then write over that user.
    const auto kirli =
        Iste("POST", "/yonetim/kayitlar/KIRLI-AD/onayla", yonetici,
             Form({{"kullanici", "SATICI\x01"}, {"carikod", carikod}}) + "&csrf=" + FormAnahtari(yonetici));
    EXPECT_EQ(kirli.durum, 422);
    EXPECT_EQ(Depom().Al()->TekSayi("SELECT MUSTERITIPI FROM kullanicilar WHERE ADI = 'SATICI'"), oncekiTip);
}

// An unbound machine's next login asks to be registered again, and shows among the pending ones.
TEST(PanelYazmalari, BagiKaldirilanMakineYenidenKayitIster) {
    auto d = Depom().Al();
    d->Calistir("INSERT INTO kayit_istekleri (BILGISAYARID, ILK, SON, KAYNAK, KULLANICIADI) VALUES "
                "('BAG-MAKINE', 1, 1, 'giris', 'BAYI') ON CONFLICT (BILGISAYARID) DO NOTHING");
    // Approved through the function itself instead of the page; BAYI already exists, so no dealer
    // code is needed.
    ASSERT_EQ(KayitOnayla(Depom(), "BAG-MAKINE", "BAYI", Simdi()), KayitSonucu::tamam);
    EXPECT_TRUE(MakineBaginiKaldir(Depom(), "BAG-MAKINE"));
    // The binding is gone after the first call, so the second finds nothing to remove and says so.
    EXPECT_FALSE(MakineBaginiKaldir(Depom(), "BAG-MAKINE"));
    EXPECT_EQ(d->TekSayi("SELECT COUNT(*) FROM makineler WHERE BILGISAYARID = 'BAG-MAKINE'"), 0);
    // Goes through the server's port, because the machine's login belongs to the client protocol
    // and not to the panel.
    auto ayarlar = rvz::test::YerelAyarlar(DemoSunucu::Ornek().Port(), "BAG-MAKINE");
    // User name and password are right, so the missing binding is what refuses the login.
    EXPECT_THROW(rvz::test::GirisYapVeAnahtarAl(ayarlar, "BAYI", "1000"), std::exception);
    // The -1 stands for "no such row", so a request that is absent is not mistaken for a pending
    // one, whose state is 0.
    EXPECT_EQ(d->TekSayi("SELECT DURUM FROM kayit_istekleri WHERE BILGISAYARID = 'BAG-MAKINE'", {}, -1), 0);
}

TEST(XlsxYazma, OkuyucununOkuduguHucreler) {
    // The texts cover what a cell can trip over: markup characters and quotes that need escaping,
    // Turkish letters in UTF-8, and U+0001, U+FFFF and U+FFFE, which XML 1.0 does not allow. Those
    // last are dropped and the text around them stays.
    const std::vector<std::vector<XlsxHucre>> satirlar = {
        {std::string("No"), std::string("Bayi & Şube <A>"), std::string("Tutar")},
        {42.0, std::string("ÇAĞRI OTO \"İĞNE\""), 1234.56},
        {-0.5, std::string("kontrol\x01karakteri"), std::string("")},
        {2.5, std::string("XML'in almadığı \xEF\xBF\xBF\xEF\xBF\xBE karakter"), std::string("")},
    };
    // The process number keeps test programs running at the same time from writing to the same
    // file.
    const auto dosya =
        std::filesystem::temp_directory_path() / ("rvz-xlsx-" + std::to_string(::getpid()) + ".xlsx");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is read. The sheet title holds a colon and brackets, which spreadsheet programs do
    // not accept in sheet names.
    std::ofstream(dosya, std::ios::binary) << XlsxYaz(satirlar, "Siparişler: [Aralık]");
    const auto okunan = XlsxSatirlari(dosya.string());
    std::filesystem::remove(dosya);
    // The reader gives text for numbers too: 42.0 comes back as "42" and 1234.56 as "1234.56".
    const std::vector<std::vector<std::string>> beklenen = {{"No", "Bayi & Şube <A>", "Tutar"},
                                                            {"42", "ÇAĞRI OTO \"İĞNE\"", "1234.56"},
                                                            {"-0.5", "kontrolkarakteri"},
                                                            {"2.5", "XML'in almadığı  karakter"}};
    // Must stop the test on a mismatch, since the loop indexes the rows read by the expected
    // count.
    ASSERT_EQ(okunan.size(), beklenen.size());
    for (std::size_t i = 0; i < beklenen.size(); ++i) {
        // Works on a copy without its trailing empty cells, so it does not matter whether the
        // reader reports them: "-0.5", a text and an empty cell compare equal to the two expected
        // ones.
        auto satir = okunan[i];
        while (!satir.empty() && satir.back().empty())
            satir.pop_back();
        EXPECT_EQ(satir, beklenen[i]) << i;
    }
}

} // namespace
} // namespace rvz::sunucu::test
