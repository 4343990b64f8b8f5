// The server program itself with a relay on its command line: a mail stored while the relay
// is down survives a kill and goes once the relay is up; new mails go at once; a restart
// sends nothing twice.
#include "cocuk_surec.h"
#include "demo_girisi.h"
#include "kapali_port.h"
#include "proxim.h"
#include "smtp_alici.h"
#include "tcp_baglanti.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>

namespace rvz::sunucu::test {
namespace {

// Runs the server program as a child process. With --port 0 the system picks the port, so the only
// way to learn it is the program's first output line.
class SunucuProgrami {
public:
    SunucuProgrami(const std::string& db, std::uint16_t smtpPort)
        : surec_({RVZ_SUNUCU_PROGRAMI, "--demo", "--demo-items", "20", "--db", db, "--listen", "127.0.0.1",
                  "--plain", "--port", "0", "--smtp-host", "127.0.0.1", "--smtp-port",
                  std::to_string(smtpPort), "--smtp-from", "b2b@parlavik.test", "--smtp-to",
                  "siparis@parlavik.test"}) {
        const auto satir = surec_.IlkSatir(); // "dinleniyor 127.0.0.1:PORT"
        if (satir.rfind("dinleniyor ", 0) == 0)
            port_ = static_cast<std::uint16_t>(std::stoi(satir.substr(satir.rfind(':') + 1)));
    }
    std::uint16_t Port() const { return port_; }
    // Logs in and opens a new connection for each mail, so it needs the port the constructor read.
    void Mail(const std::string& baslik) {
        auto a = rvz::test::YerelAyarlar(port_, "DEMO-TIP0");
        rvz::test::DemoGirisiYap(a);
        TTcpBaglanti b(a);
        b.Ac();
        TServerMethods1Client c(&b);
        const std::string e;
        c.MailGonserCariNormal("DEMO-TIP0", baslik, e, e, e, e, e, e, e, e, e, e, e, e, e, e, "Merhaba");
    }
    void Bitir(int sinyal) { surec_.Bitir(sinyal); }

private:
    CocukSurec surec_;
    std::uint16_t port_ = 0;
};

TEST(SunucuProgrami, PostaOldurulenSunucudaKaybolmazAktariciAcilincaBirKezGider) {
    const auto db =
        std::filesystem::temp_directory_path() / ("rvz-posta-sureci-" + std::to_string(::getpid()));
    std::filesystem::remove_all(db);
    std::filesystem::create_directories(db);
    const auto dosya = (db / "veri.db").string();
    rvz::test::KapaliPort kapali;
    {
        SunucuProgrami s(dosya, kapali.Port());
        ASSERT_NE(s.Port(), 0);
        s.Mail("Aktarıcı kapalıyken");
        // SIGKILL cannot be caught, so the process gets no chance to save or send anything on its
        // way out.
        s.Bitir(SIGKILL);
    }
    // The port number must be let go before the receiver can listen on it; Port() is still read
    // afterwards.
    kapali.Birak();
    SmtpAlici alici(kapali.Port());
    ASSERT_NE(alici.Port(), 0);
    {
        SunucuProgrami s(dosya, alici.Port());
        // Nothing has been sent to this second process yet, so the first message can only come
        // from the database file.
        ASSERT_TRUE(alici.Bekle(1));
        s.Mail("Aktarıcı açıkken");
        ASSERT_TRUE(alici.Bekle(2));
    }
    {
        SunucuProgrami s(dosya, alici.Port());
        s.Mail("Yeniden başlatınca");
        ASSERT_TRUE(alici.Bekle(3));
    }
    std::vector<std::string> konular;
    for (const auto& i : alici.Iletiler())
        konular.push_back(i["subject"]);
    // Bekle is satisfied by more messages than asked for; comparing the whole list also catches a
    // repeated one and a wrong order.
    EXPECT_EQ(konular,
              (std::vector<std::string>{"Aktarıcı kapalıyken", "Aktarıcı açıkken", "Yeniden başlatınca"}));
    std::filesystem::remove_all(db);
}

} // namespace
} // namespace rvz::sunucu::test
