// TLS on the wire: a client that cannot trust the server, or that speaks the other way (TLS to a
// clear-text server, clear text to a TLS server), gets a clear Turkish error and never waits for
// the idle timeout; a trusted server answers, and a second connection resumes the first's session.
#include "proxim.h"
#include "sunucu.h"
#include "tcp_baglanti.h"
#include "temel_yontemler.h"
#include "test_sertifikalari.h"
#include "tls_sunucu.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace rvz::sunucu {
namespace {

using test::TestSertifikalari;

class TlsSunucusu {
public:
    explicit TlsSunucusu(const TestSertifikalari::Cift* sertifika) {
        TemelYontemleriKaydet(dagitici_);
        SunucuAyarlari a;
        a.dinle = "127.0.0.1";
        a.port = 0;
        if (sertifika)
            a.tls = std::make_shared<TlsBaglami>(sertifika->sertifika, sertifika->anahtar);
        sunucu_ = std::make_unique<Sunucu>(a, dagitici_);
        sunucu_->Baslat();
    }
    ~TlsSunucusu() { sunucu_->Durdur(); }
    std::uint16_t Port() const { return sunucu_->Port(); }

private:
    Dagitici dagitici_;
    std::unique_ptr<Sunucu> sunucu_;
};

class Tls : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        klasor_ = std::filesystem::temp_directory_path() / ("rvz-tls-" + std::to_string(::getpid()));
        sertifikalar_ = std::make_unique<TestSertifikalari>(klasor_);
        makam_ = sertifikalar_->Makam("dagitici-makami");
        baskaMakam_ = sertifikalar_->Makam("baska-makam");
        gecerli_ = sertifikalar_->Sunucu("gecerli", makam_, "DNS:localhost,IP:127.0.0.1");
        baskaAd_ = sertifikalar_->Sunucu("baska-ad", makam_, "DNS:b2b.baska.example");
        suresiDolmus_ =
            sertifikalar_->Sunucu("suresi-dolmus", makam_, "DNS:localhost,IP:127.0.0.1", -7200, -3600);
        baskaMakamin_ = sertifikalar_->Sunucu("baska-makamin", baskaMakam_, "DNS:localhost,IP:127.0.0.1");
    }
    static void TearDownTestSuite() {
        sertifikalar_.reset();
        std::filesystem::remove_all(klasor_);
    }

    // A client that trusts the distributor's authority only, with bounds well under the server's
    // idle timeout: a client that waited for it would fail the time check below.
    static BaglantiAyarlari Ayarlar(std::uint16_t port, bool tls = true) {
        BaglantiAyarlari a;
        a.host = "127.0.0.1";
        a.port = port;
        a.makineId = "TLS-DENEME";
        a.tls.acik = tls;
        a.tls.sistemKokleri = false;
        a.tls.ekKok = TestSertifikalari::Metin(makam_.sertifika);
        a.baglanmaSuresi = std::chrono::seconds(5);
        a.okumaSuresi = std::chrono::seconds(5);
        return a;
    }

    // Calls EchoString on a new connection; `surduruldu` tells whether TLS resumed a session.
    static std::string Echo(const BaglantiAyarlari& a, bool* surduruldu = nullptr) {
        TTcpBaglanti b(a);
        b.Ac();
        TServerMethods1Client c(&b);
        auto cevap = c.EchoString("merhaba");
        if (surduruldu)
            *surduruldu = b.TlsSurduruldu();
        return cevap;
    }

public:
    static inline std::filesystem::path klasor_;
    static inline std::unique_ptr<TestSertifikalari> sertifikalar_;
    static inline TestSertifikalari::Cift makam_, baskaMakam_, gecerli_, baskaAd_, suresiDolmus_,
        baskaMakamin_;
};

TEST_F(Tls, GuvenilenSunucuCevaplarVeOturumSurdurulur) {
    TlsSunucusu sunucu(&gecerli_);
    const auto a = Ayarlar(sunucu.Port());
    bool surduruldu = true;
    EXPECT_EQ(Echo(a, &surduruldu), "merhaba");
    EXPECT_FALSE(surduruldu);
    EXPECT_EQ(Echo(a, &surduruldu), "merhaba");
    EXPECT_TRUE(surduruldu) << "ikinci bağlantı ilk oturumu sürdürmeli";
    // By the name as well as by the address.
    auto adla = a;
    adla.host = "localhost";
    EXPECT_EQ(Echo(adla), "merhaba");
}

struct Ret {
    const char* ad;
    const TestSertifikalari::Cift* sunucu; // null: a clear-text server
    bool istemciTls;
    const char* host;
    const char* metin;
};

class TlsReddi : public Tls, public ::testing::WithParamInterface<Ret> {};

TEST_P(TlsReddi, AcikBirHatayla) {
    const auto& r = GetParam();
    TlsSunucusu sunucu(r.sunucu);
    auto a = Ayarlar(sunucu.Port(), r.istemciTls);
    a.host = r.host;
    const auto bas = std::chrono::steady_clock::now();
    try {
        Echo(a);
        FAIL() << "bağlantı kuruldu";
    } catch (const UzakHata& e) {
        EXPECT_NE(std::string(e.what()).find(r.metin), std::string::npos) << e.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - bas, std::chrono::seconds(4)) << "hata beklemeden gelmeli";
}

INSTANTIATE_TEST_SUITE_P(
    Durumlar, TlsReddi,
    ::testing::Values(Ret{"BaskaMakaminSertifikasi", &Tls::baskaMakamin_, true, "127.0.0.1",
                          "sertifika güvenilen bir sertifika makamınca imzalanmamış"},
                      Ret{"BaskaAdaVerilmis", &Tls::baskaAd_, true, "127.0.0.1",
                          "sertifika bu sunucu adına (127.0.0.1) verilmemiş"},
                      Ret{"SuresiDolmus", &Tls::suresiDolmus_, true, "localhost",
                          "sunucunun sertifikasının süresi dolmuş"},
                      Ret{"SifresizIstemciTlsSunucuya", &Tls::gecerli_, false, "127.0.0.1",
                          "Bu sunucu yalnızca şifreli (TLS) bağlantı kabul ediyor"},
                      Ret{"TlsIstemciSifresizSunucuya", nullptr, true, "127.0.0.1",
                          "sunucu şifreli (TLS) bağlantı kabul etmiyor"},
                      Ret{"SifresizUzakSunucuya", &Tls::gecerli_, false, "10.255.255.1",
                          "Şifresiz bağlantı yalnızca bu bilgisayardaki sunucuya kurulabilir"}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

} // namespace
} // namespace rvz::sunucu
