// The login on the server: what a machine learns before the check, the password check and the
// session it opens, the limit on wrong passwords with its audit, the callers without a valid
// session, and the passwords an older database kept in clear.
#include "is_ortam.h"
#include "parola.h"
#include "saldiri_kayitlari.h"

#include <fstream>
#include <functional>

#include <sys/resource.h>

namespace rvz::sunucu::test {
namespace {

const std::string kHatali = "Kullanıcı Adı ve Şifre Hatalı Lütfen Tekrar Deneyiniz !";

std::int64_t Say(const std::string& sql, Parametreler p = {}) {
    return DemoSunucu::Ornek().Depom().Al()->TekSayi(sql, p);
}

// A connection of `makine` with the given session key (none by default).
TTcpBaglanti Baglanti(const std::string& makine, const std::string& anahtar = {}) {
    auto a = rvz::test::YerelAyarlar(DemoSunucu::Ornek().Port(), makine);
    a.oturumAnahtari = anahtar;
    return TTcpBaglanti(a);
}

struct GirisCevabi {
    std::optional<TSonucBilgisi> kayit;
    std::string anahtar;
    std::string hata;
};

GirisCevabi Giris(const std::string& makine, const std::string& ad, const std::string& sifre,
                  const std::string& cagridakiMakine = {}) {
    auto b = Baglanti(makine);
    b.Ac();
    TServerMethods1Client c(&b);
    GirisCevabi g;
    try {
        if (const auto* k =
                c.GirisYap(cagridakiMakine.empty() ? makine : cagridakiMakine, ad, sifre, g.anahtar))
            g.kayit = *k;
    } catch (const UzakHata& e) {
        g.hata = e.what();
    }
    return g;
}

// A user of its own and its machine, so that the tries of one test do not lock another's.
void KullaniciEkle(const std::string& ad, const std::string& sifre, const std::string& makine,
                   int aktif = 1) {
    auto b = DemoSunucu::Ornek().Depom().Al();
    b->Calistir("INSERT INTO kullanicilar (ADI, SIFRE, AKTIF, MUSTERITIPI, CARINO) VALUES (?, ?, ?, 0, 1)",
                {ad, ParolaOzetle(sifre), std::int64_t{aktif}});
    b->Calistir("INSERT INTO makineler (BILGISAYARID, KULLANICI) VALUES (?, ?)", {makine, b->SonEklenenNo()});
}

struct KayitDurumu {
    const char* makine;
    int tip;
    const char* adi;
    const char* temsilci; // the dealer's representative; sales staff's own staff record
};

class GirisKaydi : public ::testing::TestWithParam<KayitDurumu> {};

TEST_P(GirisKaydi, SifreSunucudaDenetleninceKayitVeOturumGelir) {
    const auto& d = GetParam();
    const auto* k = rvz::test::DemoKullaniciBul(d.makine);
    ASSERT_NE(k, nullptr);

    // Before the check the machine learns only that it is registered, the version, and whether
    // the account is active.
    auto b = Baglanti(d.makine);
    b.Ac();
    TServerMethods1Client c(&b);
    const auto* on = c.BuyukGetir(d.makine);
    ASSERT_NE(on, nullptr);
    EXPECT_TRUE(on->Varmi);
    EXPECT_EQ(on->Version, 13);
    EXPECT_EQ(on->AKTIF, 1);
    EXPECT_EQ(on->ADI, "");
    EXPECT_EQ(on->SIFRE, "");
    EXPECT_EQ(on->CARINO, 0);

    const auto g = Giris(d.makine, k->ad, k->sifre);
    ASSERT_TRUE(g.kayit) << g.hata;
    EXPECT_EQ(g.anahtar.size(), 64u);
    EXPECT_EQ(g.kayit->ADI, d.adi);
    EXPECT_EQ(g.kayit->MusteriTipi, d.tip);
    EXPECT_EQ(g.kayit->SIFRE, "");
    EXPECT_EQ(g.kayit->Version, 13);
    // The main window's header: "Temsilci: <name> Telefonu: <phone> email: <mail>".
    EXPECT_EQ(g.kayit->SaticiAdi, d.temsilci);
    EXPECT_FALSE(g.kayit->SaticiTelefon.empty());
    EXPECT_FALSE(g.kayit->SaticiMail.empty());
    // The database keeps only the key's digest.
    EXPECT_EQ(Say("SELECT COUNT(*) FROM oturumlar WHERE OZET = ?", {g.anahtar}), 0);
    EXPECT_EQ(Say("SELECT COUNT(*) FROM oturumlar WHERE OZET = ?", {AnahtarOzeti(g.anahtar)}), 1);
}

INSTANTIATE_TEST_SUITE_P(Makineler, GirisKaydi,
                         ::testing::Values(KayitDurumu{"DEMO-TIP0", 0, "BAYI", "AHMET YILMAZ"},
                                           KayitDurumu{"DEMO-TIP1", 1, "SATICI", "AHMET YILMAZ"},
                                           KayitDurumu{"DEMO-TIP2", 2, "MUDUR", "SELİN AKTAŞ"},
                                           KayitDurumu{"DEMO-TIP3", 3, "BAYI3", "ELİF KAYA"},
                                           KayitDurumu{"DEMO-TIP4", 4, "BAYI4", "MURAT ÖZTÜRK"}));

TEST(Giris, KayitsizMakineHicbirSeyOgrenmez) {
    auto b = Baglanti("KAYITSIZ-MAKINE");
    b.Ac();
    TServerMethods1Client c(&b);
    EXPECT_FALSE(c.BuyukGetir("KAYITSIZ-MAKINE")->Varmi);
    // Nor of another machine.
    EXPECT_FALSE(c.BuyukGetir("DEMO-TIP0")->Varmi);
    EXPECT_EQ(Giris("KAYITSIZ-MAKINE", "BAYI", "1000").hata,
              "Bu bilgisayar kayıtlı değil; önce kayıt isteği gönderin.");
}

// Sales staff without a staff record of their own still fill the header: their user name and mail.
TEST(Giris, KaydiOlmayanPersonelKendiAdiniVeMailiniAlir) {
    {
        auto b = DemoSunucu::Ornek().Depom().Al();
        b->Calistir("INSERT INTO kullanicilar (ADI, SIFRE, MUSTERITIPI, MAIL) VALUES ('YARDIMCI', ?, 2, "
                    "'yardimci@parlavik-demo.com.tr')",
                    {ParolaOzetle("1009")});
        b->Calistir("INSERT INTO makineler (BILGISAYARID, KULLANICI) VALUES ('TEST-YARDIMCI', ?)",
                    {b->SonEklenenNo()});
    }
    const auto g = Giris("TEST-YARDIMCI", "YARDIMCI", "1009");
    ASSERT_TRUE(g.kayit) << g.hata;
    EXPECT_EQ(g.kayit->SaticiAdi, "YARDIMCI");
    EXPECT_EQ(g.kayit->SaticiTelefon, "");
    EXPECT_EQ(g.kayit->SaticiMail, "yardimci@parlavik-demo.com.tr");
}

struct Deneme {
    const char* ad;
    const char* kullanici;
    const char* sifre;
    const char* cagridakiMakine; // empty: the hello's
    const char* sonuc;           // the audit's result
};

class GirisReddi : public ::testing::TestWithParam<Deneme> {};

TEST_P(GirisReddi, AyniMetinleVeDenetimde) {
    const auto& d = GetParam();
    static int sira = 0;
    const auto makine = "RET-MAKINE-" + std::to_string(++sira);
    const auto ad = "RET" + std::to_string(sira);
    KullaniciEkle(ad, "2468", makine, std::string(d.ad) == "PasifHesap" ? 0 : 1);
    const auto kullanici = std::string(d.kullanici).empty() ? ad : std::string(d.kullanici);
    const auto g = Giris(makine, kullanici, d.sifre, d.cagridakiMakine);
    EXPECT_FALSE(g.kayit);
    EXPECT_EQ(g.hata, kHatali);
    EXPECT_EQ(Say("SELECT COUNT(*) FROM oturumlar WHERE BILGISAYARID = ?", {makine}), 0);
    EXPECT_EQ(
        Say("SELECT COUNT(*) FROM denetim WHERE OLAY = 'giris' AND BILGISAYARID = ? AND KULLANICIADI = ? "
            "AND SONUC = ? AND ADRES = '127.0.0.1'",
            {makine, kullanici, std::string(d.sonuc)}),
        1);
}

INSTANTIATE_TEST_SUITE_P(Durumlar, GirisReddi,
                         ::testing::Values(Deneme{"YanlisSifre", "", "1357", "", "hatali"},
                                           Deneme{"YanlisKullaniciAdi", "BASKASI", "2468", "", "hatali"},
                                           Deneme{"BosSifre", "", "", "", "hatali"},
                                           Deneme{"PasifHesap", "", "2468", "", "pasif"},
                                           Deneme{"CagridaBaskaMakine", "", "2468", "DEMO-TIP0", "hatali"}),
                         [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// The server's clock held at a time for one test, and let go after it.
struct SabitSaat {
    explicit SabitSaat(std::int64_t zaman) { Ata(zaman); }
    void Ata(std::int64_t zaman) { DemoSunucu::sabitSaat = zaman; }
    ~SabitSaat() { DemoSunucu::sabitSaat = 0; }
};

TEST(Giris, BesHataliDenemedenSonraBekletirVeSureBitinceAcar) {
    KullaniciEkle("KILITLI", "4321", "KILIT-MAKINE");
    // Two days back, so that nothing of this test's tries is left for the real time.
    const std::int64_t bas = UnixSaniye() - 2 * 86400;
    SabitSaat saat(bas);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Giris("KILIT-MAKINE", "KILITLI", "0000").hata, kHatali);
    // The sixth, right or wrong, is not checked.
    const auto kilitli = Giris("KILIT-MAKINE", "KILITLI", "4321");
    EXPECT_FALSE(kilitli.kayit);
    EXPECT_EQ(kilitli.hata,
              "Çok fazla hatalı giriş denemesi yapıldı; lütfen 15 dakika sonra yeniden deneyin.");
    saat.Ata(bas + 14 * 60);
    EXPECT_NE(Giris("KILIT-MAKINE", "KILITLI", "4321").hata.find("lütfen 1 dakika sonra"), std::string::npos);
    // The same user name from another machine is held as well.
    KullaniciEkle("KILITSIZ", "4321", "KILIT-MAKINE-2");
    EXPECT_NE(Giris("KILIT-MAKINE-2", "KILITLI", "4321").hata.find("Çok fazla hatalı"), std::string::npos);
    saat.Ata(bas + 15 * 60);
    const auto acik = Giris("KILIT-MAKINE", "KILITLI", "4321");
    EXPECT_TRUE(acik.kayit) << acik.hata;

    const auto sonuclar = DemoSunucu::Ornek().Depom().Al()->Sorgula(
        "SELECT SONUC FROM denetim WHERE OLAY = 'giris' AND BILGISAYARID = 'KILIT-MAKINE' ORDER BY SIRANO");
    std::vector<std::string> s;
    for (const auto& r : sonuclar.satirlar)
        s.push_back(Metin(r[0]));
    EXPECT_EQ(s, (std::vector<std::string>{"hatali", "hatali", "hatali", "hatali", "hatali", "kilitli",
                                           "kilitli", "basarili"}));
}

// Callers whose hello carries no valid session for their machine: each refused with the same text,
// and nothing they asked for is done.
struct Yabanci {
    const char* ad;
    const char* makine;
    // Makes the key to send (and anything around it); answers it.
    std::function<std::string()> anahtar;
};

std::string Oturum(const char* makine) {
    const auto* k = rvz::test::DemoKullaniciBul(makine);
    if (k)
        return Giris(makine, k->ad, k->sifre).anahtar;
    const auto g = Giris(makine, std::string("YBN-") + makine, "1111");
    return g.anahtar;
}

class YabanciArayan : public ::testing::TestWithParam<Yabanci> {};

TEST_P(YabanciArayan, OturumMetniyleReddedilirVeHicbirSeyDegismez) {
    const auto& y = GetParam();
    const auto anahtar = y.anahtar();
    const auto sepet = Say("SELECT COUNT(*) FROM sepet");
    const auto oturumlar = Say("SELECT COUNT(*) FROM oturumlar");
    auto b = Baglanti(y.makine, anahtar);
    b.Ac();
    TServerMethods1Client c(&b);
    auto* bilgi = new TSonucBilgisi;
    bilgi->CARINO = 1;
    try {
        c.SepetEkle2(bilgi, 1, 1, "", "", 1, 20, 10, 0, 0, 0, 0, 0, 0);
        FAIL() << "sepete eklendi";
    } catch (const UzakHata& e) {
        EXPECT_EQ(std::string(e.what()), kOturumAcilmamis);
    }
    try {
        c.CariDurumVer(1);
        FAIL() << "cevap verildi";
    } catch (const UzakHata& e) {
        EXPECT_EQ(std::string(e.what()), kOturumAcilmamis);
    }
    EXPECT_EQ(Say("SELECT COUNT(*) FROM sepet"), sepet);
    EXPECT_LE(Say("SELECT COUNT(*) FROM oturumlar"), oturumlar);
}

INSTANTIATE_TEST_SUITE_P(
    Durumlar, YabanciArayan,
    ::testing::Values(
        Yabanci{"AnahtarYok", "DEMO-TIP0", [] { return std::string(); }},
        Yabanci{"UydurmaAnahtar", "DEMO-TIP0", [] { return std::string(64, 'a'); }},
        Yabanci{"BaskaMakineninAnahtari", "DEMO-TIP0", [] { return Oturum("DEMO-TIP3"); }},
        Yabanci{"CikistanSonra", "DEMO-TIP0",
                [] {
                    const auto anahtar = Oturum("DEMO-TIP0");
                    auto b = Baglanti("DEMO-TIP0", anahtar);
                    b.Ac();
                    TServerMethods1Client c(&b);
                    c.CikisGonder(new TSonucBilgisi);
                    return anahtar;
                }},
        Yabanci{"BostaKalipSuresiDolunca", "YBN-BOSTA",
                [] {
                    KullaniciEkle("YBN-YBN-BOSTA", "1111", "YBN-BOSTA");
                    SabitSaat saat(UnixSaniye() - 13 * 3600); // the session's last call, 13 hours ago
                    return Oturum("YBN-BOSTA");
                }},
        Yabanci{"KullanicisiPasifOlunca", "YBN-PASIF",
                [] {
                    KullaniciEkle("YBN-YBN-PASIF", "1111", "YBN-PASIF");
                    const auto anahtar = Oturum("YBN-PASIF");
                    DemoSunucu::Ornek().Depom().Al()->Calistir(
                        "UPDATE kullanicilar SET AKTIF = 0 WHERE ADI = 'YBN-YBN-PASIF'");
                    return anahtar;
                }},
        Yabanci{
            "MakinesiBaskasinaVerilince", "YBN-DEVIR",
            [] {
                KullaniciEkle("YBN-YBN-DEVIR", "1111", "YBN-DEVIR");
                const auto anahtar = Oturum("YBN-DEVIR");
                DemoSunucu::Ornek().Depom().Al()->Calistir(
                    "UPDATE makineler SET KULLANICI = (SELECT SIRANO FROM kullanicilar WHERE ADI = 'BAYI3') "
                    "WHERE BILGISAYARID = 'YBN-DEVIR'");
                return anahtar;
            }}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// The connection the login went over goes on as the session's after a hello with its key, so the
// start-up's calls need no connection of their own; a hello with a key that is not the session's
// leaves it without one. Calls sent together are answered in order, a refusal among them alone.
TEST(Giris, GirisBaglantisiSelamlaOturumaGecerVeBirlikteGidenlerSirayla) {
    const auto* k = rvz::test::DemoKullaniciBul("DEMO-TIP0");
    ASSERT_NE(k, nullptr);
    auto b = Baglanti("DEMO-TIP0");
    b.Ac();
    TServerMethods1Client c(&b);
    std::string anahtar;
    ASSERT_NE(c.GirisYap("DEMO-TIP0", k->ad, k->sifre, anahtar), nullptr);
    const Cagri durum{"TServerMethods1.CariDurumVer", {Deger::Integer(1), {}}};
    const Cagri yanki{"TServerMethods1.EchoString", {Deger::String("bir"), {}}};
    const auto oturumla = [&](const std::string& a) {
        b.OturumaGec(a);
        return b.BirlikteYurut({yanki, durum, yanki});
    };
    struct Durum {
        const char* ad;
        std::string anahtar;
        bool durumVerildi;
    };
    for (const auto& d :
         {Durum{"girişin anahtarı", anahtar, true}, Durum{"uydurma anahtar", std::string(64, 'b'), false},
          Durum{"yeniden girişin anahtarı", anahtar, true}}) {
        const auto cevaplar = oturumla(d.anahtar);
        ASSERT_EQ(cevaplar.size(), 3u) << d.ad;
        for (std::size_t i : {0u, 2u}) {
            EXPECT_FALSE(cevaplar[i].hata) << d.ad;
            EXPECT_EQ(cevaplar[i].degerler.back().metin, "bir") << d.ad;
        }
        EXPECT_EQ(cevaplar[1].hata, !d.durumVerildi) << d.ad;
        if (!d.durumVerildi) {
            EXPECT_EQ(cevaplar[1].hataMetni, kOturumAcilmamis) << d.ad;
        }
    }
    EXPECT_TRUE(b.Acik());
}

// Hostile records cost a caller without a session nothing: the refusal comes before any value is
// read. A logged-in caller's record is read with bounded work: too long or too deep is refused,
// unknown fields are dropped. A record past the call limit is refused from the frame's length.
struct KayitSaldirisi {
    const char* ad;
    std::function<std::string()> kayit; // the record's JSON text
    const char* oturumlu;               // what the logged-in caller reads (empty: an answer)
    const char* herkes = nullptr;       // what every caller reads, when the frame itself is refused
};

std::string OturumKaydi() {
    return KayitJsonMetni(*std::unique_ptr<TSonucBilgisi>(Istemci::Oturum(1)));
}

// The session record with `adet` keys its class does not know, before its own.
std::string BilinmeyenAnahtarli(int adet) {
    auto metin = OturumKaydi();
    std::string ek;
    for (int i = 0; i < adet; ++i)
        ek += "\"k" + std::to_string(i) + "\":[0],";
    const std::string alanlar = "\"fields\":{";
    metin.insert(metin.find(alanlar) + alanlar.size(), ek);
    return metin;
}

// The process's peak resident size in KiB and its CPU time in milliseconds, from the kernel.
struct Kaynak {
    long tepeKib = 0;
    long cpuMs = 0;
    static Kaynak Simdi() {
        Kaynak k;
        std::ifstream durum("/proc/self/status");
        for (std::string satir; std::getline(durum, satir);)
            if (satir.rfind("VmHWM:", 0) == 0)
                k.tepeKib = std::stol(satir.substr(6));
        rusage r{};
        ::getrusage(RUSAGE_SELF, &r);
        k.cpuMs = (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000L +
                  (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000L;
        return k;
    }
};

class KayitSaldirilari : public ::testing::TestWithParam<KayitSaldirisi> {};

TEST_P(KayitSaldirilari, OturumsuzaRetOturumluyaSinir) {
    const auto& k = GetParam();
    const auto* uye = UyeBul("StokAraGetir");
    const Degerler girdi{Deger::String("fren"), Deger::Kayit(k.kayit()), Deger()};
    struct Arayan {
        const char* makine;
        bool oturum;
        const char* anahtar = ""; // a session key of its own making, when not logged in
    };
    const auto once = Kaynak::Simdi();
    for (const auto& a :
         {Arayan{"KAYITSIZ-SALDIRGAN", false}, Arayan{"KAYITSIZ-SALDIRGAN", false, "uydurma"},
          Arayan{"DEMO-TIP0", false}, Arayan{"DEMO-TIP0", false, "uydurma"}, Arayan{"DEMO-TIP0", true}}) {
        SCOPED_TRACE(std::string(a.makine) + (a.oturum ? " oturumlu" : " oturumsuz ") + a.anahtar);
        auto ayarlar = a.oturum ? Istemci::Ayarlar(a.makine)
                                : rvz::test::YerelAyarlar(DemoSunucu::Ornek().Port(), a.makine);
        if (!a.oturum)
            ayarlar.oturumAnahtari = a.anahtar;
        TTcpBaglanti b(ayarlar);
        b.Ac();
        std::string hata;
        try {
            b.Yurut(*uye, girdi);
        } catch (const std::exception& e) {
            hata = e.what();
        }
        if (k.herkes)
            EXPECT_NE(hata.find(k.herkes), std::string::npos) << hata;
        else if (!a.oturum)
            EXPECT_EQ(hata, kOturumAcilmamis);
        else if (*k.oturumlu == '\0')
            EXPECT_EQ(hata, "");
        else
            EXPECT_NE(hata.find(k.oturumlu), std::string::npos) << hata;
    }
    // The server runs in this process: what the three callers cost it stays small. (Before the
    // bounds, one record of 100,000 keys took 12 s of CPU and a deep one hundreds of megabytes.)
    const auto sonra = Kaynak::Simdi();
    EXPECT_LT(sonra.cpuMs - once.cpuMs, 3000);
    EXPECT_LT(sonra.tepeKib - once.tepeKib, 64 * 1024);
}

INSTANTIATE_TEST_SUITE_P(
    Kayitlar, KayitSaldirilari,
    ::testing::Values(KayitSaldirisi{"Saglam", OturumKaydi, ""},
                      KayitSaldirisi{"BozukJson",
                                     [] { return std::string(R"({"type":"baglantiu.TSonucBilgisi",)"); },
                                     "kaydı okunamadı: kayıt geçerli bir JSON değil"},
                      KayitSaldirisi{"BinBilinmeyenAlan", [] { return BilinmeyenAnahtarli(1000); }, ""},
                      KayitSaldirisi{"OnBesBinAnahtar", [] { return rvz::test::CokAnahtarliKayit(15000); },
                                     "kaydı okunamadı: kayıt çok büyük"},
                      KayitSaldirisi{"BesBinDerinlik", [] { return rvz::test::IcIceKayit(5000); },
                                     "kaydı okunamadı: kayıt çok derin"},
                      KayitSaldirisi{"OnBinDerinlik", [] { return rvz::test::IcIceKayit(10000); },
                                     "kaydı okunamadı: kayıt çok büyük"},
                      KayitSaldirisi{"YuzBinAnahtar", [] { return rvz::test::CokAnahtarliKayit(100000); }, "",
                                     "çerçeve çok büyük"}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// A database of the schema before sessions kept every password in clear: opened again, it keeps
// only hashes, and the same passwords log in.
TEST(Sema, DuzSifrelerOzetlenirVeAyniSifreylerGirilir) {
    std::unique_ptr<GeciciPgVeritabani> pg;
    const auto dosya =
        std::filesystem::temp_directory_path() / ("rvz-goc-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(dosya);
    std::string adres = dosya.string();
    if (DemoSunucu::Postgresql()) {
        pg = std::make_unique<GeciciPgVeritabani>();
        adres = pg->Adres();
    }
    {
        auto depo = DepoAc(adres);
        auto b = depo->Al();
        // The step that hashes passwords is the fifth; the steps after it go too.
        const std::int64_t onceki = 4;
        b->Calistir("INSERT INTO kullanicilar (ADI, SIFRE, MUSTERITIPI) VALUES ('ESKI1', '1000', 2), "
                    "('ESKI2', 'ÇĞ 7', 2)");
        b->Calistir("INSERT INTO makineler (BILGISAYARID, KULLANICI) SELECT 'ESKI-' || ADI, SIRANO FROM "
                    "kullanicilar");
        // Back to the schema before this step: its tables gone, its version number one less.
        for (const char* sql : {"DROP INDEX stoklar_degisim",
                                "ALTER TABLE stoklar DROP COLUMN DEGISIMPAYI",
                                "CREATE INDEX stoklar_degisim ON stoklar(DEGISIM)",
                                "DROP TABLE stok_degisiklikleri",
                                "INSERT INTO degisiklikler (TUR, SAYAC) VALUES ('stoklar', 1)",
                                "DROP TABLE personel_oturumlari",
                                "DROP TABLE personel",
                                "DROP TABLE siparis_listesi_satirlari",
                                "DROP TABLE siparis_listeleri",
                                "DROP INDEX stoklar_muadil",
                                "ALTER TABLE stoklar DROP COLUMN MUADILGRUBU",
                                "ALTER TABLE stoklar DROP COLUMN YERINEKOD",
                                "DROP TABLE api_anahtarlari",
                                "DROP TABLE kayit_istekleri",
                                "DROP INDEX siparisler_aktarim",
                                "DROP INDEX siparisler_aktarilmamis",
                                "ALTER TABLE siparisler DROP COLUMN AKTARIMNO",
                                "ALTER TABLE siparisler DROP COLUMN ALINDI",
                                "ALTER TABLE stoklar DROP COLUMN PASIF",
                                "DELETE FROM degisiklikler WHERE TUR = 'siparis_aktarimi'",
                                "DROP INDEX cari_hareketler_belge",
                                "ALTER TABLE cari_hareketler DROP COLUMN BELGEKIMLIGI"})
            b->Calistir(sql);
        b->Calistir("DROP TABLE oturumlar");
        b->Calistir("DROP TABLE denetim");
        if (DemoSunucu::Postgresql())
            b->Calistir("UPDATE sema_surumu SET SURUM = ?", {onceki});
        else
            b->Calistir("PRAGMA user_version = " + std::to_string(onceki));
    }
    auto depo = DepoAc(adres);
    auto b = depo->Al();
    EXPECT_EQ(b->TekSayi("SELECT COUNT(*) FROM kullanicilar WHERE SIFRE NOT LIKE '$argon2id$%'"), 0);
    EXPECT_TRUE(ParolaDogrula(Metin(b->Tek("SELECT SIFRE FROM kullanicilar WHERE ADI = 'ESKI1'")), "1000"));
    EXPECT_TRUE(ParolaDogrula(Metin(b->Tek("SELECT SIFRE FROM kullanicilar WHERE ADI = 'ESKI2'")), "ÇĞ 7"));
    EXPECT_FALSE(ParolaDogrula(Metin(b->Tek("SELECT SIFRE FROM kullanicilar WHERE ADI = 'ESKI2'")), "1000"));

    // The login through the server's own handler.
    IsOrtami o{*depo, {}};
    Dagitici d;
    IsYontemleriniKaydet(d, o);
    const auto cevap = d.Yanitla(
        {"ESKI-ESKI1", "127.0.0.1", {}, {}},
        Cagri{"TServerMethods1.GirisYap",
              {Deger::String("ESKI-ESKI1"), Deger::String("ESKI1"), Deger::String("1000"), {}, {}}});
    const auto c = CevapCoz(std::string_view(cevap).substr(kCerceveBasligi));
    EXPECT_FALSE(c.hata) << c.hataMetni;
    b.reset();
    depo.reset();
    std::filesystem::remove(dosya);
}

} // namespace
} // namespace rvz::sunucu::test
