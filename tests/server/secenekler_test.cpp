// The server's option table: what each option sets, what it refuses and where it says so, and the
// document that lists them.
#include "sunucu_secenekleri.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace rvz::sunucu {
namespace {

// Lays the texts out as a real start does: the program name, then the file's options, then the
// command line's. Only the file's texts carry a source, which is what puts "s.conf:3: " before an
// error; the others get an empty one.
Secenekler Komut(const std::vector<const char*>& argumanlar, const char* dosya = nullptr) {
    Secenekler s;
    s.Ekle("ruvizezevuv-server", {});
    if (dosya) {
        std::istringstream girdi(dosya);
        const auto d = YapilandirmaOku(girdi, "s.conf");
        // The two lists run in parallel: kaynaklar[i] tells where metinler[i] was written.
        for (std::size_t i = 0; i < d.metinler.size(); ++i)
            s.Ekle(d.metinler[i], d.kaynaklar[i]);
    }
    for (const char* a : argumanlar)
        s.Ekle(a, {});
    return s;
}

TEST(Secenekler, HerSecenekKendiAyariniVerir) {
    using namespace std::chrono;
    struct Durum {
        std::vector<const char*> argumanlar;
        std::function<bool(const ProgramAyarlari&)> dogru;
    };
    // Each row is a command line and a check on the settings read from it. The last row gives no
    // arguments and so pins the defaults, among them port 9090 and TLS not switched off.
    const std::vector<Durum> durumlar = {
        {{"--port", "9091", "--listen", "127.0.0.1"},
         [](auto& a) { return a.sunucu.port == 9091 && a.sunucu.dinle == "127.0.0.1"; }},
        {{"--db", "postgres:dbname=x"}, [](auto& a) { return a.db == "postgres:dbname=x"; }},
        {{"--plain", "--demo", "--demo-items", "300"},
         [](auto& a) { return a.sifresiz && a.demo && a.demoAyarlari.stokSayisi == 300; }},
        {{"--session-idle-hours", "3", "--login-lockout-minutes", "2"},
         [](auto& a) { return a.is.oturumSuresi == hours(3) && a.is.kilitSuresi == minutes(2); }},
        {{"--idle-timeout", "5", "--max-frame", "4096"},
         [](auto& a) { return a.sunucu.bosSure == seconds(5) && a.sunucu.enBuyukCerceve == 4096u; }},
        {{"--smtp-starttls", "yes", "--smtp-user", "b2b", "--smtp-port", "587"},
         [](auto& a) { return a.smtp.starttls && a.smtp.kullanici == "b2b" && a.smtp.port == 587; }},
        {{}, [](auto& a) { return a.db == "ruvizezevuv.db" && a.sunucu.port == 9090 && !a.sifresiz; }},
    };
    for (std::size_t i = 0; i < durumlar.size(); ++i) {
        const auto a = SecenekleriOku(Komut(durumlar[i].argumanlar));
        ASSERT_TRUE(a);
        // A failed check cannot show which setting was wrong, so the row's index is printed.
        EXPECT_TRUE(durumlar[i].dogru(*a)) << "durum " << i;
    }
    // With --help there are no settings to return, even though the --port before it is valid.
    EXPECT_FALSE(SecenekleriOku(Komut({"--port", "1", "--help"})));
}

TEST(Secenekler, YanlisDegerNeredenGeldigiyleReddedilir) {
    struct Durum {
        std::vector<const char*> argumanlar;
        const char* dosya;
        const char* hata;
    };
    const std::vector<Durum> durumlar = {
        {{"--port", "x"}, nullptr, "--port: geçersiz sayı 'x'"},
        {{"--port", "70000"}, nullptr, "--port: geçersiz sayı '70000'"},
        {{"--threads"}, nullptr, "--threads bir değer bekliyor"},
        {{"--bilinmeyen"}, nullptr, "Bilinmeyen seçenek: --bilinmeyen"},
        {{"--config", "a.conf"}, nullptr, "Bilinmeyen seçenek: --config"},
        {{"--smtp-starttls", "belki"}, nullptr, "--smtp-starttls: yes ya da no olmalı"},
        {{}, "port = 1\n\nmax-connections = çok\n", "s.conf:3: --max-connections: geçersiz sayı 'çok'"},
        {{"--demo-items", "5"}, "demo-items = true\n", "s.conf:1: --demo-items bir değer bekliyor"},
    };
    for (const auto& d : durumlar) {
        // Stays in place when nothing is thrown, so a wrongly accepted row fails the search below
        // and the output says why.
        std::string hata = "(kabul edildi)";
        try {
            SecenekleriOku(Komut(d.argumanlar, d.dosya));
        } catch (const SecenekHatasi& e) {
            // Two types are caught because Komut reads the file before SecenekleriOku sees any
            // option, and the file reader has an exception of its own.
            hata = e.what();
        } catch (const YapilandirmaHatasi& e) {
            hata = e.what();
        }
        EXPECT_NE(hata.find(d.hata), std::string::npos) << hata;
    }
}

// Each option here is readable by itself, so SecenekleriOku must succeed; the combination is
// judged afterwards by AyarHatasi, which returns its complaint as text.
TEST(Secenekler, BirlikteGitmeyenAyarlarBaslamaz) {
    struct Durum {
        std::vector<const char*> argumanlar;
        const char* hata; // empty: sound
    };
    const std::vector<Durum> durumlar = {
        {{"--listen", "127.0.0.1", "--plain"}, ""},
        {{"--listen", "0.0.0.0", "--plain"}, "--plain yalnızca bir geri döngü adresinde"},
        {{"--listen", "0.0.0.0"}, "TLS sertifikası verilmedi"},
        {{"--listen", "127.0.0.1", "--plain", "--tls-cert", "a.pem"},
         "--plain ile --tls-cert birlikte verilemez"},
        {{"--listen", "::1", "--plain", "--max-connections", "0"}, "en az 1 olmalı"},
        {{"--listen", "::1", "--plain", "--max-frame", "100"}, "--max-frame en az 1024"},
        {{"--listen", "127.0.0.1", "--plain", "--smtp-host", "posta.test", "--smtp-from", "a@b.test",
          "--smtp-to", "c@d.test", "--smtp-user", "u"},
         "--smtp-starttls yes gerekli"},
    };
    for (const auto& d : durumlar) {
        const auto a = SecenekleriOku(Komut(d.argumanlar));
        ASSERT_TRUE(a);
        const auto hata = AyarHatasi(*a);
        // Searching for an empty text succeeds in any message, so a sound row needs the exact
        // comparison instead.
        if (*d.hata)
            EXPECT_NE(hata.find(d.hata), std::string::npos) << hata;
        else
            EXPECT_EQ(hata, "");
    }
}

// Every option of the table is in the help and in the server's document.
TEST(Secenekler, YardimVeBelgeHepsiniAnlatir) {
    std::ostringstream yardim;
    KullanimYaz(yardim);
    std::ifstream f(RVZ_SUNUCU_BELGESI);
    ASSERT_TRUE(f) << RVZ_SUNUCU_BELGESI;
    const std::string belge((std::istreambuf_iterator<char>(f)), {});
    for (const auto& s : SunucuSecenekleri()) {
        const auto ad = "--" + std::string(s.ad);
        // The line break and two spaces tie the match to the start of a help line. The space or
        // value name after the option keeps a longer one from standing in for it: "--demo " is not
        // found in "--demo-items".
        EXPECT_NE(yardim.str().find("\n  " + ad + (s.degerAdi.empty() ? " " : " " + std::string(s.degerAdi))),
                  std::string::npos)
            << ad;
        if (s.ad != "help") {
            // The backtick is not closed in the search, so the document may write the value's name
            // inside the same quotes.
            EXPECT_NE(belge.find("`" + ad), std::string::npos) << ad << " docs/server.md'de yok";
        }
    }
}

} // namespace
} // namespace rvz::sunucu
