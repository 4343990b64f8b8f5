// The server's configuration file: options it yields and the files it refuses.
#include "yapilandirma.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

using rvz::sunucu::KomutSatiriHazirla;
using rvz::sunucu::YapilandirmaHatasi;
using rvz::sunucu::YapilandirmaOku;

namespace {

std::vector<std::string> Oku(const std::string& metin) {
    std::istringstream girdi(metin);
    return YapilandirmaOku(girdi, "s.conf").metinler;
}

// Returns the refusal's text, or a marker no expected error starts with, so an accepted file fails
// the comparison.
std::string Hata(const std::string& metin) {
    try {
        Oku(metin);
    } catch (const YapilandirmaHatasi& e) {
        return e.what();
    }
    return "(kabul edildi)";
}

} // namespace

TEST(Yapilandirma, SatirlarSeceneklereDonusur) {
    // Spaces and the carriage return around 9091 are dropped. "true" leaves the bare option, while
    // "false" leaves nothing at all. Quotes keep the outer spaces of " a#b ", and a # after a
    // value is part of it: only a line that starts with # or ; is a comment.
    EXPECT_EQ(Oku("# yorum\n; yorum\n\n  port = 9091  \r\nlisten=127.0.0.1\n"
                  "demo = true\nsmtp-starttls = false\nsmtp-password = \" a#b \"\nnot = x # y\n"),
              (std::vector<std::string>{"--port", "9091", "--listen", "127.0.0.1", "--demo",
                                        "--smtp-password", " a#b ", "--not", "x # y"}));
}

TEST(Yapilandirma, HataliDosyaSatirVeNedenleReddedilir) {
    struct Durum {
        const char* ad;
        const char* metin;
        const char* hata;
    };
    const Durum durumlar[] = {
        {"eşittir yok", "port = 1\nport 9090\n", "s.conf:2: '=' yok; 'anahtar = değer' bekleniyor"},
        {"anahtar boş", "= 5\n", "s.conf:1: anahtar boş"},
        {"tireli anahtar", "--port = 5\n", "s.conf:1: geçersiz anahtar '--port'"},
        {"büyük harf", "Port = 5\n", "s.conf:1: geçersiz anahtar 'Port'"},
        {"boşluklu anahtar", "max frame = 5\n", "s.conf:1: geçersiz anahtar 'max frame'"},
        {"değer yok", "\n\ndb =\n", "s.conf:3: 'db' için değer yok"},
        {"iki kez", "port = 1\n# x\nport = 2\n", "s.conf:3: 'port' ikinci kez verilmiş (ilki satır 1)"},
        {"kapanmayan tırnak", "db = \"a.db\n", "s.conf:1: kapanmayan tırnak"},
        {"tek tırnak işareti", "db = \"\n", "s.conf:1: kapanmayan tırnak"},
        {"tırnak içinde tırnak", "db = \"a\"b\"\n", "s.conf:1: tırnak içinde tırnak"},
        {"dosyada config", "config = /etc/x\n", "s.conf:1: 'config' yapılandırma dosyasında kullanılamaz"},
        {"dosyada help", "help = true\n", "s.conf:1: 'help' yapılandırma dosyasında kullanılamaz"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const std::string hata = Hata(d.metin);
        // The message must begin with the expected text, so the file name and line number have to
        // lead it.
        EXPECT_EQ(hata.rfind(d.hata, 0), 0u) << hata;
    }
}

// The file's options come before the command line's; each carries its line for error reports.
TEST(Yapilandirma, KomutSatiriDosyadanSonraGelir) {
    const std::string yol = ::testing::TempDir() + "yapilandirma_test.conf";
    // The unnamed stream closes at the end of this statement, so the file is complete before it is
    // read.
    std::ofstream(yol) << "port = 9091\n\ndb = /var/lib/x.db\n";
    std::vector<std::string> a = {"ruvizezevuv-server", "--port", "7", "--config", yol, "--demo"};
    // These pointers lead into the strings of a, which must stay unchanged until the call returns.
    std::vector<char*> argv;
    for (auto& s : a)
        argv.push_back(s.data());
    const auto s = KomutSatiriHazirla(static_cast<int>(argv.size()), argv.data());
    // --config and its file name are gone, and the file's options stand right after the program
    // name.
    EXPECT_EQ(s.metinler, (std::vector<std::string>{"ruvizezevuv-server", "--port", "9091", "--db",
                                                    "/var/lib/x.db", "--port", "7", "--demo"}));
    EXPECT_EQ(s.Nereden(2), yol + ":1: ");
    EXPECT_EQ(s.Nereden(3), yol + ":3: ");
    EXPECT_EQ(s.Nereden(5), "");
    EXPECT_TRUE(s.DegerVar(1)); // port = 9091
    EXPECT_TRUE(s.DegerVar(3)); // db = /var/lib/x.db
    EXPECT_TRUE(s.DegerVar(5)); // --port 7 on the command line
    // Index 7 is "--demo", the last text, so nothing follows that could be its value.
    EXPECT_FALSE(s.DegerVar(7));
    std::remove(yol.c_str());
}

// A flag that wants a value, written as a switch in the file, takes neither the next line nor
// the command line's first word.
TEST(Yapilandirma, DosyadakiDegersizSecenekKomutSatiriniAlmaz) {
    const std::string yol = ::testing::TempDir() + "yapilandirma_test2.conf";
    std::ofstream(yol) << "db = true\nport = 5\n";
    std::vector<std::string> a = {"ruvizezevuv-server", "--config", yol, "--demo"};
    std::vector<char*> argv;
    for (auto& s : a)
        argv.push_back(s.data());
    const auto s = KomutSatiriHazirla(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(s.metinler, (std::vector<std::string>{"ruvizezevuv-server", "--db", "--port", "5", "--demo"}));
    // "--port" follows "--db" in the list, yet it is not its value: it came from another line of
    // the file. Going by position alone, "--port" would be taken for the database's name.
    EXPECT_FALSE(s.DegerVar(1));
    EXPECT_EQ(s.Nereden(1), yol + ":1: ");
    std::remove(yol.c_str());
}

TEST(Yapilandirma, ConfigYanlisVerilirse) {
    struct Durum {
        std::vector<std::string> argumanlar;
        const char* hata;
    };
    const Durum durumlar[] = {
        {{"s", "--config"}, "--config bir dosya adı bekliyor"},
        {{"s", "--config", "a", "--config", "b"}, "--config bir kez verilebilir"},
        {{"s", "--config", "/yok/boyle.conf"}, "/yok/boyle.conf: açılamadı: No such file or directory"},
    };
    // Copied on purpose: the rows are const, and argv needs pointers to characters that may be
    // written.
    for (auto d : durumlar) {
        std::vector<char*> argv;
        for (auto& s : d.argumanlar)
            argv.push_back(s.data());
        try {
            KomutSatiriHazirla(static_cast<int>(argv.size()), argv.data());
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // rows run.
            ADD_FAILURE() << d.hata;
        } catch (const YapilandirmaHatasi& e) {
            // The whole message is compared here, including the system's own wording for a file
            // that does not exist.
            EXPECT_STREQ(e.what(), d.hata);
        }
    }
}
