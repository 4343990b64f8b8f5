// The server core over real loopback connections: every value kind through the whole
// protocol, and hostile or broken input that must not hurt the server or its other clients.
#include "akis.h"
#include "demo_girisi.h"
#include "dongu.h"
#include "gunluk.h"
#include "proxim.h"
#include "sunucu.h"
#include "tcp_baglanti.h"
#include "temel_yontemler.h"

#include "her_turden_tablo.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace rvz;
using namespace rvz::sunucu;
using namespace std::chrono_literals;

namespace {

using test::HerTurdenTablo;

// Calls that reached the business's SiparisKaydet.
std::atomic<int> kaydedilenSiparis{0};

// A test double of the business: one member of every result kind.
Dagitici TestDagiticisi() {
    Dagitici d;
    TemelYontemleriKaydet(d);
    d.Kaydet("SepetVer2", [](const CagriBaglami&, Konumlar& k) { k.Sonuc(Deger::Paket(HerTurdenTablo())); });
    d.Kaydet("TeslimVer", [](const CagriBaglami&, Konumlar& k) {
        Tablo t;
        t.SutunEkle("ID", SutunTuru::Integer);
        t.SutunEkle("ADI", SutunTuru::AnsiText);
        t.satirlar.push_back({std::int64_t{1}, std::string("ADRESE TESLİM")});
        k.Sonuc(Deger::Okuyucu(std::move(t)));
    });
    d.Kaydet("SAnalPosPdfVer", [](const CagriBaglami&, Konumlar& k) {
        std::string pdf(static_cast<std::size_t>(k.Int(0)), 'p');
        k.Ata(1, Deger::Int64(static_cast<std::int64_t>(pdf.size())));
        k.Sonuc(Deger::Akis(std::move(pdf)));
    });
    d.Kaydet("CarileriVer",
             [](const CagriBaglami&, Konumlar& k) { k.Sonuc(Deger::Json(R"([{"CARINO":1}])")); });
    d.Kaydet("BuyukGetir", [](const CagriBaglami& b, Konumlar& k) {
        TSonucBilgisi s;
        s.BILGISAYARID = k.Metin(0);
        s.ADI = b.makineId;
        s.Varmi = true;
        s.Version = 13;
        k.Sonuc(Deger::Kayit(KayitJsonMetni(s)));
    });
    d.Kaydet("KurlariAl", [](const CagriBaglami&, Konumlar& k) {
        k.Ata(0, Deger::Double(32.5));
        k.Ata(1, Deger::Double(35.25));
        k.Sonuc(Deger::Integer(1));
    });
    d.Kaydet("SiparisKaydet", [](const CagriBaglami&, Konumlar& k) {
        ++kaydedilenSiparis;
        auto bb = KayitCoz(k.KayitMetni(0), TSonucBilgisi::kSinif);
        const auto& s = static_cast<const TSonucBilgisi&>(*bb);
        k.Sonuc(Deger::Boolean(s.CARINO == k.Int(1) && k.Metin(4) == "not"));
    });
    d.Kaydet("MobilStokaraAdimli", [](const CagriBaglami&, Konumlar& k) {
        TMobilStoklar l;
        l.Items.push_back(std::make_unique<TMobilStok>());
        l.Items.back()->Adi = k.Metin(0);
        k.Ata(6, Deger::Boolean(true));
        k.Ata(7, Deger::Integer(1));
        k.Sonuc(Deger::Kayit(KayitJsonMetni(l)));
    });
    d.Kaydet("SepetSecimGuncelle", [](const CagriBaglami&, Konumlar&) {});
    d.Kaydet("SepetSayisi", [](const CagriBaglami&, Konumlar& k) { k.Sonuc(Deger::String("yanlış tür")); });
    d.Kaydet("KayanYaziGetir",
             [](const CagriBaglami&, Konumlar&) { throw IsHatasi("Haber satırı okunamadı"); });
    // Something no handler is to throw: the connection must catch it, not the process die.
    d.Kaydet("DepartmanlariGetir", [](const CagriBaglami&, Konumlar&) { throw 42; });
    return d;
}

class SunucuCekirdegi : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GunlukSessiz(true); }

    void SetUp() override { Baslat({}); }

    void Baslat(SunucuAyarlari a) {
        sunucu_.reset();
        a.dinle = "127.0.0.1";
        a.port = 0;
        if (a.isParcacigi == 0)
            a.isParcacigi = 4;
        sunucu_ = std::make_unique<Sunucu>(a, dagitici_);
        sunucu_->Baslat();
    }

    std::unique_ptr<TTcpBaglanti> Baglanti(std::string makine = "TEST-MAKINE") {
        auto a = rvz::test::YerelAyarlar(sunucu_->Port(), std::move(makine));
        a.okumaSuresi = 10s;
        auto b = std::make_unique<TTcpBaglanti>(a);
        b->Ac();
        return b;
    }

    // KurlariAl on `b`, held by the server once inside it until TutulanCagriyiBirak. Returns when
    // the server is inside it; the future tells whether the call got its answer (1, 1.5, 2.5).
    std::future<bool> TutulanCagri(TTcpBaglanti& b) {
        dagitici_.Kaydet("KurlariAl", [this](const CagriBaglami&, Konumlar& k) {
            girdi_.set_value();
            birakildi_.wait();
            k.Ata(0, Deger::Double(1.5));
            k.Ata(1, Deger::Double(2.5));
            k.Sonuc(Deger::Integer(1));
        });
        auto cagri = std::async(std::launch::async, [&b] {
            TServerMethods1Client c(&b);
            double usd = 0, eur = 0;
            const auto r = c.KurlariAl(usd, eur);
            return r == 1 && usd == 1.5 && eur == 2.5;
        });
        girdi_.get_future().wait();
        return cagri;
    }
    void TutulanCagriyiBirak() {
        if (!birakti_)
            birak_.set_value();
        birakti_ = true;
    }
    // A test that failed midway still lets the held call end, so that the server can stop.
    void TearDown() override { TutulanCagriyiBirak(); }

    // The server still answers a normal client.
    void HalaCalisiyor() {
        auto b = Baglanti();
        TServerMethods1Client c(b.get());
        EXPECT_EQ(c.EchoString("merhaba"), "merhaba");
    }

    Dagitici dagitici_ = TestDagiticisi();
    std::unique_ptr<Sunucu> sunucu_;
    std::promise<void> girdi_, birak_;
    std::shared_future<void> birakildi_ = birak_.get_future().share();
    bool birakti_ = false;
};

TEST_F(SunucuCekirdegi, EveryValueKindCrossesTheRealProtocol) {
    auto b = Baglanti("DEMO-TIP0");
    TServerMethods1Client c(b.get());

    EXPECT_EQ(c.ReverseString("Çağrı"), "ırğaÇ");

    auto paket = c.SepetVer2(1);
    ASSERT_TRUE(paket);
    EXPECT_EQ(*paket, HerTurdenTablo());

    auto* okuyucu = c.TeslimVer();
    ASSERT_TRUE(okuyucu->Next());
    EXPECT_EQ(okuyucu->GetInt32(0), 1);
    EXPECT_EQ(okuyucu->GetAnsiString(1), "ADRESE TESLİM");

    std::int64_t boy = 0;
    auto* akis = c.SAnalPosPdfVer(1500, boy);
    EXPECT_EQ(boy, 1500);
    auto baytlar = AkisOku(akis, boy);
    ASSERT_TRUE(baytlar);
    EXPECT_EQ(baytlar->size(), 1500u);

    auto* json = c.CarileriVer();
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(json->Deger()[0]["CARINO"], 1);

    auto* kayit = c.BuyukGetir("ABC123");
    ASSERT_NE(kayit, nullptr);
    EXPECT_EQ(kayit->BILGISAYARID, "ABC123");
    EXPECT_EQ(kayit->ADI, "DEMO-TIP0"); // the hello's machine identifier reaches the business
    EXPECT_TRUE(kayit->Varmi);

    double usd = 0, eur = 0;
    EXPECT_EQ(c.KurlariAl(usd, eur), 1);
    EXPECT_EQ(usd, 32.5);
    EXPECT_EQ(eur, 35.25);

    auto* bb = new TSonucBilgisi;
    bb->CARINO = 7;
    EXPECT_TRUE(c.SiparisKaydet(bb, 7, 1, 1, "not", 1, 1));

    bool kalan = false;
    std::int32_t toplam = 0;
    auto* liste = c.MobilStokaraAdimli("FİLTRE", new TSonucBilgisi, 0, 10, 0, 10, kalan, toplam);
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->Items.size(), 1u);
    EXPECT_EQ(liste->Items[0]->Adi, "FİLTRE");
    EXPECT_TRUE(kalan);
    EXPECT_EQ(toplam, 1);

    c.SepetSecimGuncelle(1, 1); // no result at all
}

TEST_F(SunucuCekirdegi, ErrorsComeBackAsTheirTextAndTheConnectionGoesOn) {
    auto b = Baglanti();
    TServerMethods1Client c(b.get());
    struct Durum {
        const char* ad;
        std::function<void()> cagri;
        const char* metin;
    };
    const std::vector<Durum> durumlar = {
        {"iş hatası", [&] { c.KayanYaziGetir(); }, "Haber satırı okunamadı"},
        {"uygulanmamış", [&] { c.DosyaListesi(); }, "not implemented"},
        {"sunucunun yanlış cevabı", [&] { c.SepetSayisi(nullptr); }, "Sunucu iç hatası"},
    };
    for (const auto& d : durumlar) {
        try {
            d.cagri();
            ADD_FAILURE() << d.ad;
        } catch (const UzakHata& e) {
            EXPECT_NE(std::string(e.what()).find(d.metin), std::string::npos) << d.ad << ": " << e.what();
        }
        EXPECT_EQ(c.EchoString("sonra"), "sonra") << d.ad;
    }
}

// Raw sockets: what a broken or hostile client can do.
class HamIstemci {
public:
    // `kaynak`: the loopback address to connect from (all of 127.0.0.0/8 is this machine).
    explicit HamIstemci(std::uint16_t port, const char* kaynak = nullptr) {
        soket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (kaynak) {
            sockaddr_in k{};
            k.sin_family = AF_INET;
            ::inet_pton(AF_INET, kaynak, &k.sin_addr);
            if (::bind(soket_, reinterpret_cast<sockaddr*>(&k), sizeof k) != 0)
                throw std::runtime_error("kaynak adres alınamadı");
        }
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(soket_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
            throw std::runtime_error("bağlanılamadı");
    }
    ~HamIstemci() { ::close(soket_); }

    void Gonder(std::string_view s) { ::send(soket_, s.data(), s.size(), MSG_NOSIGNAL); }
    // Sends the hello as `makine` and reads what the server says to it.
    MesajTuru Selamlas(const std::string& makine) {
        Gonder(MerhabaKodla({kProtokolSurumu, makine, {}}));
        return MesajTuruOku(CerceveOku());
    }
    // Tells the server that nothing more comes, and still reads.
    void YazmayiBitir() { ::shutdown(soket_, SHUT_WR); }

    // Reads until the server closes or `sure` passes; true when it closed.
    bool KapanaKadarOku(std::string& gelen, std::chrono::milliseconds sure = 5s) {
        const auto son = std::chrono::steady_clock::now() + sure;
        char t[4096];
        while (std::chrono::steady_clock::now() < son) {
            pollfd p{soket_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const auto n = ::recv(soket_, t, sizeof t, 0);
            if (n <= 0)
                return true;
            gelen.append(t, static_cast<std::size_t>(n));
        }
        return false;
    }

    // One whole frame's payload (empty when the server closed first).
    std::string CerceveOku() {
        CerceveAyirici a;
        std::string govde;
        char t[4096];
        while (a.Sonraki(govde) != CerceveAyirici::Durum::Tamam) {
            pollfd p{soket_, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0)
                return {};
            const auto n = ::recv(soket_, t, std::min(sizeof t, a.Gereken()), 0);
            if (n <= 0)
                return {};
            a.Ekle(std::string_view(t, static_cast<std::size_t>(n)));
        }
        return govde;
    }

private:
    int soket_;
};

std::string IlkHataMetni(const std::string& gelen) {
    CerceveAyirici a;
    a.Ekle(gelen);
    std::string govde;
    while (a.Sonraki(govde) == CerceveAyirici::Durum::Tamam) {
        auto c = MesajTuruOku(govde) == MesajTuru::Hata ? CevapCoz(govde) : Cevap{};
        if (c.hata)
            return c.hataMetni;
    }
    return {};
}

std::string Uzunluk(std::uint32_t n) {
    std::string s(4, '\0');
    std::memcpy(s.data(), &n, 4);
    return s;
}

// The frame of an EchoString call.
std::string EchoCagrisi(const std::string& metin) {
    return CagriKodla({UyeBul("EchoString")->TamAd(), {Deger::String(metin), Deger::Bos()}});
}

TEST_F(SunucuCekirdegi, CallsThatDoNotFitTheCatalogueAreRefused) {
    const auto echo = UyeBul("EchoString")->TamAd();
    const auto resim = UyeBul("ResimVer5")->TamAd();
    const auto kaydet = UyeBul("SiparisKaydet")->TamAd();
    const auto kurlar = UyeBul("KurlariAl")->TamAd();
    struct Durum {
        const char* ad;
        Cagri cagri;
        const char* metin;
    };
    const std::vector<Durum> durumlar = {
        {"bilinmeyen", {"TServerMethods1.Yok", {}}, "Bilinmeyen uzak yöntem"},
        {"sınıf öneki yok", {"EchoString", {Deger::String("x"), Deger::Bos()}}, "Bilinmeyen uzak yöntem"},
        {"eksik", {echo, {Deger::String("x")}}, "değer bekleniyor"},
        {"fazla", {echo, {Deger::String("x"), Deger::Bos(), Deger::Bos()}}, "değer bekleniyor"},
        {"yanlış tür", {echo, {Deger::Integer(1), Deger::Bos()}}, "string olmalı"},
        {"boş girdi", {echo, {Deger::Bos(), Deger::Bos()}}, "boş olamaz"},
        {"dolu çıktı", {kurlar, {Deger::Double(1), Deger::Bos(), Deger::Bos()}}, "çıktı"},
        // Int64 is no member's input: refused by its tag, before its data is read.
        {"girdi olmayan tür", {resim, {Deger::Integer(1), Deger::Int64(5), Deger::Bos()}}, "kabul edilmiyor"},
        {"bozuk kayıt",
         {kaydet,
          {Deger::Kayit("{"), Deger::Integer(1), Deger::Integer(1), Deger::Integer(1), Deger::String(""),
           Deger::Integer(1), Deger::Integer(1), Deger::Bos()}},
         "kaydı okunamadı"},
        {"başka sınıf kayıt",
         {kaydet,
          {Deger::Kayit(KayitJsonMetni(TTusSonuclari{})), Deger::Integer(1), Deger::Integer(1),
           Deger::Integer(1), Deger::String(""), Deger::Integer(1), Deger::Integer(1), Deger::Bos()}},
         "kaydı okunamadı"},
    };
    // One connection for all: a refused call leaves it usable.
    HamIstemci h(sunucu_->Port());
    ASSERT_EQ(h.Selamlas("HAM"), MesajTuru::MerhabaCevap);
    for (const auto& d : durumlar) {
        h.Gonder(CagriKodla(d.cagri));
        const auto cevap = CevapCoz(h.CerceveOku());
        EXPECT_TRUE(cevap.hata) << d.ad;
        EXPECT_NE(cevap.hataMetni.find(d.metin), std::string::npos) << d.ad << ": " << cevap.hataMetni;
    }
    h.Gonder(EchoCagrisi("yine"));
    EXPECT_EQ(CevapCoz(h.CerceveOku()).degerler.at(1).metin, "yine");
}

TEST_F(SunucuCekirdegi, BrokenInputGetsAnErrorAndAClosedConnection) {
    const auto merhaba = MerhabaKodla({kProtokolSurumu, "KOTU", {}});
    struct Durum {
        const char* ad;
        std::string gonderilen;
        const char* metin;
    };
    const std::vector<Durum> durumlar = {
        {"selamlaşmasız çağrı", CagriKodla({"TServerMethods1.EchoString", {Deger::String("x")}}),
         "selamlaşma"},
        {"bozuk selamlaşma", Uzunluk(5) + "HXXXX", "bozuk ileti"},
        {"eski protokol", Uzunluk(11) + "HRVZP" + std::string("\x09\x00\x00\x00\x00\x00", 6),
         "protokol sürümü"},
        {"çok büyük çerçeve", merhaba + Uzunluk(0x7FFFFFFF), "çok büyük"},
        // Before the hello no frame may be larger than a hello: refused from the announced length.
        {"selamdan önce 2 KiB", Uzunluk(2048), "çerçeve çok büyük: 2048 bayt (en çok 1024)"},
        {"selamdan önce 64 MiB", Uzunluk(64u << 20), "çok büyük"},
        // After it a call may be 256 KiB: the largest real call, a long mail, is far below.
        {"selamdan sonra 300 KiB", merhaba + Uzunluk(300 * 1024),
         "çerçeve çok büyük: 307200 bayt (en çok 262144)"},
        {"selamdan sonra 64 MiB", merhaba + Uzunluk(64u << 20), "(en çok 262144)"},
        {"boş çerçeve", merhaba + Uzunluk(0), "boş çerçeve"},
        {"bozuk çağrı", merhaba + Uzunluk(3) + std::string("C\x01\x00", 3), "bozuk ileti"},
        {"bilinmeyen ileti", merhaba + Uzunluk(1) + "Z", "çağrı bekleniyor"},
        // A hello again carries a session key; it is never larger than a first one may be.
        {"büyük ikinci selam", merhaba + MerhabaKodla({kProtokolSurumu, std::string(2000, 'x'), {}}),
         "selamlaşma çok büyük"},
    };
    for (const auto& d : durumlar) {
        HamIstemci h(sunucu_->Port());
        h.Gonder(d.gonderilen);
        std::string gelen;
        EXPECT_TRUE(h.KapanaKadarOku(gelen)) << d.ad;
        EXPECT_NE(IlkHataMetni(gelen).find(d.metin), std::string::npos)
            << d.ad << ": " << IlkHataMetni(gelen);
    }
    HalaCalisiyor();
}

TEST_F(SunucuCekirdegi, SilentAndHalfSentClientsGetTheReasonAndAreDroppedAfterTheIdleTimeout) {
    SunucuAyarlari a;
    a.bosSure = 200ms;
    Baslat(a);
    struct Durum {
        const char* ad;
        std::string gonderilen;
        const char* metin;
    };
    const auto merhaba = MerhabaKodla({kProtokolSurumu, "YAVAS", {}});
    const std::vector<Durum> durumlar = {
        {"sessiz", "", "Zaman aşımı: selamlaşma 200 ms içinde gelmedi"},
        {"yarım selamlaşma", merhaba.substr(0, 6), "selamlaşma 200 ms içinde gelmedi"},
        {"selamlaşıp susan", merhaba, "Zaman aşımı: 200 ms boyunca ileti gelmedi"},
        {"yarım çağrı", merhaba + Uzunluk(100) + "C\x01", "200 ms boyunca ileti gelmedi"},
    };
    std::vector<std::unique_ptr<HamIstemci>> istemciler;
    for (const auto& d : durumlar) {
        istemciler.push_back(std::make_unique<HamIstemci>(sunucu_->Port()));
        istemciler.back()->Gonder(d.gonderilen);
    }
    for (std::size_t i = 0; i < durumlar.size(); ++i) {
        std::string gelen;
        EXPECT_TRUE(istemciler[i]->KapanaKadarOku(gelen)) << durumlar[i].ad;
        EXPECT_NE(IlkHataMetni(gelen).find(durumlar[i].metin), std::string::npos)
            << durumlar[i].ad << ": " << IlkHataMetni(gelen);
    }
    HalaCalisiyor();
}

TEST_F(SunucuCekirdegi, ClientThatVanishesMidFrameLeavesTheServerServing) {
    {
        HamIstemci h(sunucu_->Port());
        h.Gonder(MerhabaKodla({kProtokolSurumu, "GIDEN", {}}) + Uzunluk(1000) + "C\x00\x00");
    }
    HalaCalisiyor();
}

// An answer far larger than the socket's buffers goes out in many writes, each when the client has
// taken the one before.
TEST_F(SunucuCekirdegi, AnAnswerLargerThanTheSocketBuffersArrivesWhole) {
    auto b = Baglanti();
    TServerMethods1Client c(b.get());
    std::int64_t boy = 0;
    constexpr std::int64_t kBoy = 24 << 20;
    auto* akis = c.SAnalPosPdfVer(kBoy, boy);
    ASSERT_NE(akis, nullptr);
    EXPECT_EQ(boy, kBoy);
    EXPECT_EQ(akis->Size(), kBoy);
    EXPECT_EQ(c.EchoString("sonra"), "sonra");
}

// The last call and the client's close can come in one event: the call is answered, and the
// close is not overlooked, which would keep the connection and its place until the idle timeout.
TEST_F(SunucuCekirdegi, ACallSentWithTheClientsCloseIsAnsweredAndTheConnectionCloses) {
    SunucuAyarlari a;
    a.bosSure = 60s;
    Baslat(a);
    HamIstemci h(sunucu_->Port());
    ASSERT_EQ(h.Selamlas("SON"), MesajTuru::MerhabaCevap);
    h.Gonder(EchoCagrisi("son"));
    h.YazmayiBitir();
    std::string gelen;
    EXPECT_TRUE(h.KapanaKadarOku(gelen)) << "the server kept the connection";
    CerceveAyirici ayirici;
    ayirici.Ekle(gelen);
    std::string govde;
    ASSERT_EQ(ayirici.Sonraki(govde), CerceveAyirici::Durum::Tamam);
    EXPECT_EQ(CevapCoz(govde).degerler.at(1).metin, "son");
}

TEST_F(SunucuCekirdegi, ConnectionsBeyondTheCapAreTurnedAway) {
    SunucuAyarlari a;
    a.enCokBaglanti = 2;
    Baslat(a);
    auto b1 = Baglanti();
    auto b2 = Baglanti();
    for (auto* b : {b1.get(), b2.get()})
        EXPECT_EQ(TServerMethods1Client(b).EchoString("yer"), "yer");
    // The refusal is the answer to the hello, which comes with the first call.
    try {
        auto b3 = Baglanti();
        TServerMethods1Client(b3.get()).EchoString("fazla");
        ADD_FAILURE() << "üçüncü bağlantı kabul edildi";
    } catch (const UzakHata& e) {
        EXPECT_NE(std::string(e.what()).find("meşgul"), std::string::npos) << e.what();
    }
    b1.reset();
    // The freed place is taken again once the server has seen the close.
    bool kabul = false;
    for (int i = 0; i < 200 && !kabul; ++i) {
        try {
            auto b = Baglanti();
            TServerMethods1Client(b.get()).EchoString("yeniden");
            kabul = true;
        } catch (const UzakHata&) {
            std::this_thread::sleep_for(10ms);
        }
    }
    EXPECT_TRUE(kabul);
}

TEST_F(SunucuCekirdegi, ManyParallelShortConnectionsAllGetTheirAnswer) {
    std::atomic<int> dogru{0};
    std::vector<std::thread> isler;
    for (int t = 0; t < 8; ++t)
        isler.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                auto b = Baglanti();
                TServerMethods1Client c(b.get());
                const auto m = std::to_string(t) + "-" + std::to_string(i);
                if (c.EchoString(m) == m)
                    ++dogru;
            }
        });
    for (auto& i : isler)
        i.join();
    EXPECT_EQ(dogru, 200);
}

TEST_F(SunucuCekirdegi, OneAddressCannotTakeEveryPlace) {
    SunucuAyarlari a;
    a.enCokBaglanti = 100;
    a.enCokAdresBasina = 2;
    Baslat(a);
    HamIstemci b1(sunucu_->Port(), "127.0.0.1");
    HamIstemci b2(sunucu_->Port(), "127.0.0.1");
    ASSERT_EQ(b1.Selamlas("ADRES"), MesajTuru::MerhabaCevap);
    ASSERT_EQ(b2.Selamlas("ADRES"), MesajTuru::MerhabaCevap);
    {
        HamIstemci fazla(sunucu_->Port(), "127.0.0.1");
        std::string gelen;
        EXPECT_TRUE(fazla.KapanaKadarOku(gelen));
        EXPECT_NE(IlkHataMetni(gelen).find("Bu adresten açık bağlantı çok (en çok 2)"), std::string::npos)
            << IlkHataMetni(gelen);
    }
    // Another machine still gets in.
    HamIstemci baska(sunucu_->Port(), "127.0.0.2");
    EXPECT_EQ(baska.Selamlas("ADRES"), MesajTuru::MerhabaCevap);
}

// A worker whose loop throws runs it again; failures in a row are paced and, past the limit, end
// the worker instead of filling the log for ever.
TEST(IsciCalistir, LoneFailuresRestartAndALastingOneStops) {
    using namespace std::chrono;
    struct Durum {
        const char* ad;
        int hatalar;    // throws this many times, then returns (-1: always)
        minutes aralik; // the clock's step between failures
        bool beklenen;
        std::vector<milliseconds> beklemeler;
    };
    const std::vector<Durum> durumlar = {
        {"hatasız", 0, minutes(0), true, {}},
        {"tek hata", 1, minutes(0), true, {}},
        {"dört hata art arda", 4, minutes(0), true, {10ms, 20ms, 40ms}},
        {"süren hata", -1, minutes(0), false, {10ms, 20ms, 40ms}},
        {"seyrek hatalar", 8, minutes(2), true, {}},
    };
    for (const auto& d : durumlar) {
        int cagri = 0;
        steady_clock::time_point simdi{};
        std::vector<milliseconds> beklemeler;
        const bool sonuc = IsciCalistir(
            [&] {
                if (d.hatalar < 0 || cagri++ < d.hatalar)
                    throw std::runtime_error("epoll_wait: Bad file descriptor");
            },
            [&](milliseconds m) { beklemeler.push_back(m); }, [&] { return simdi += d.aralik + 1ms; });
        EXPECT_EQ(sonuc, d.beklenen) << d.ad;
        EXPECT_EQ(beklemeler, d.beklemeler) << d.ad;
    }
}

// The cap counts an IPv6 client by its /64: a subscriber's block holds more addresses than the
// server has places.
TEST(AdresAnahtari, IPv6ByItsBlockAndIPv4Alone) {
    struct Durum {
        const char* adres;
        const char* anahtar;
        const char* gunlukte;
    };
    for (const auto& d : {Durum{"192.0.2.7", "192.0.2.7", "192.0.2.7:4000"},
                          Durum{"::ffff:192.0.2.7", "192.0.2.7", "192.0.2.7:4000"},
                          Durum{"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64",
                                "[2001:db8:1:2:aaaa:bbbb:cccc:dddd]:4000"},
                          Durum{"2001:db8:1:2::1", "2001:db8:1:2::/64", "[2001:db8:1:2::1]:4000"},
                          Durum{"2001:db8:1:3::1", "2001:db8:1:3::/64", "[2001:db8:1:3::1]:4000"},
                          Durum{"::1", "::/64", "[::1]:4000"}}) {
        sockaddr_storage a{};
        socklen_t uzunluk = 0;
        if (in_addr v4{}; ::inet_pton(AF_INET, d.adres, &v4) == 1) {
            auto& s = reinterpret_cast<sockaddr_in&>(a);
            s.sin_family = AF_INET;
            s.sin_addr = v4;
            s.sin_port = htons(4000);
            uzunluk = sizeof s;
        } else {
            auto& s = reinterpret_cast<sockaddr_in6&>(a);
            s.sin6_family = AF_INET6;
            ASSERT_EQ(::inet_pton(AF_INET6, d.adres, &s.sin6_addr), 1) << d.adres;
            s.sin6_port = htons(4000);
            uzunluk = sizeof s;
        }
        const auto [anahtar, gunlukte] = Adresler(a, uzunluk);
        EXPECT_EQ(anahtar, d.anahtar) << d.adres;
        EXPECT_EQ(gunlukte, d.gunlukte) << d.adres;
    }
}

// Under load the server sees a close a little after the client made it: a connection over the cap
// waits for a place instead of being refused at once.
TEST_F(SunucuCekirdegi, AConnectionOverTheCapIsServedWhenAPlaceFreesMeanwhile) {
    SunucuAyarlari a;
    a.enCokAdresBasina = 1;
    a.yerBekleme = 30s;
    Baslat(a);
    auto ilk = std::make_unique<HamIstemci>(sunucu_->Port());
    ASSERT_EQ(ilk->Selamlas("ILK"), MesajTuru::MerhabaCevap);
    HamIstemci sonraki(sunucu_->Port());
    sonraki.Gonder(MerhabaKodla({kProtokolSurumu, "SONRAKI", {}}));
    ilk.reset();
    EXPECT_EQ(MesajTuruOku(sonraki.CerceveOku()), MesajTuru::MerhabaCevap);
}

// One frame that used to make the reader reserve four billion rows: the value's kind is
// no member's input, so it is refused by its tag, and the connection goes on.
TEST_F(SunucuCekirdegi, ATableAsACallValueIsRefusedAndTheServerServesOn) {
    HamIstemci h(sunucu_->Port());
    ASSERT_EQ(h.Selamlas("KAYITSIZ"), MesajTuru::MerhabaCevap);
    const auto echo = UyeBul("EchoString")->TamAd();
    for (char tur : {'\x06', '\x07'}) {
        Yazici y;
        y.U8('C');
        y.Metin(echo);
        y.U16(2);
        y.U8(static_cast<std::uint8_t>(tur));
        y.U32(0);          // no columns
        y.U32(0xFFFFFFFF); // and this many rows
        y.U8(0);
        h.Gonder(Uzunluk(static_cast<std::uint32_t>(y.Tampon().size())) + y.Tampon());
        const auto cevap = CevapCoz(h.CerceveOku());
        EXPECT_TRUE(cevap.hata) << int{tur};
        EXPECT_NE(cevap.hataMetni.find("kabul edilmiyor"), std::string::npos) << cevap.hataMetni;
    }
    h.Gonder(EchoCagrisi("yine"));
    EXPECT_EQ(CevapCoz(h.CerceveOku()).degerler.at(1).metin, "yine");
    HalaCalisiyor();
}

TEST_F(SunucuCekirdegi, AnExceptionOfOneConnectionClosesThatConnectionOnly) {
    {
        auto b = Baglanti();
        TServerMethods1Client c(b.get());
        EXPECT_THROW(c.DepartmanlariGetir(), UzakHata);
    }
    HalaCalisiyor();
}

TEST_F(SunucuCekirdegi, TextThatIsNotUtf8IsRefusedAndNothingIsStored) {
    HamIstemci h(sunucu_->Port());
    ASSERT_EQ(h.Selamlas("UTF"), MesajTuru::MerhabaCevap);
    auto siparis = [](std::string_view not_) {
        Yazici y;
        y.U8('C');
        y.Metin(UyeBul("SiparisKaydet")->TamAd());
        y.U16(8);
        y.U8(10);
        y.Metin(KayitJsonMetni(TSonucBilgisi{}));
        for (int i = 0; i < 3; ++i) {
            y.U8(1);
            y.U32(1);
        }
        y.U8(5);
        y.Baytlar(not_); // as it comes, unchecked by the writer
        for (int i = 0; i < 2; ++i) {
            y.U8(1);
            y.U32(1);
        }
        y.U8(0);
        return Uzunluk(static_cast<std::uint32_t>(y.Tampon().size())) + y.Tampon();
    };
    const int once = kaydedilenSiparis;
    h.Gonder(siparis("not \xff\xfe"));
    const auto cevap = CevapCoz(h.CerceveOku());
    ASSERT_TRUE(cevap.hata);
    EXPECT_EQ(cevap.hataMetni,
              "İşlem yapılmadı: 4. konumdaki değerde geçersiz karakter (UTF-8 olmayan metin)");
    EXPECT_EQ(kaydedilenSiparis, once);
    h.Gonder(siparis("not"));
    EXPECT_FALSE(CevapCoz(h.CerceveOku()).hata);
    EXPECT_EQ(kaydedilenSiparis, once + 1);
}

// The error for an unknown method names it, but never echoes control characters or
// broken letters back, and never at any length.
TEST_F(SunucuCekirdegi, AnUnknownMethodIsNamedSafelyInItsError) {
    HamIstemci h(sunucu_->Port());
    ASSERT_EQ(h.Selamlas("ADSIZ"), MesajTuru::MerhabaCevap);
    const std::vector<std::pair<std::string, std::string>> durumlar = {
        {"TServerMethods1.Yok\r\n\x1b[2J", "Bilinmeyen uzak yöntem: TServerMethods1.Yok???[2J"},
        {"TServerMethods1." + std::string(5000, 'A'),
         "Bilinmeyen uzak yöntem: TServerMethods1." + std::string(64, 'A') + "…"},
        {"TServerMethods1.\xff", "İşlem yapılmadı: yöntem adında geçersiz karakter (UTF-8 olmayan metin)"},
    };
    for (const auto& [yontem, beklenen] : durumlar) {
        Yazici y;
        y.U8('C');
        y.Baytlar(yontem);
        y.U16(0);
        h.Gonder(Uzunluk(static_cast<std::uint32_t>(y.Tampon().size())) + y.Tampon());
        EXPECT_EQ(CevapCoz(h.CerceveOku()).hataMetni, beklenen);
    }
}

// A server leaving its group: new connections are refused; the call in flight gets its answer and
// a connection whose first call is still on its way is served; a connection between calls (a client
// keeps its connections between operations) is closed, at once or after its answer, so that none
// holds the drain for the idle timeout. Bosalt returns when the last has closed.
TEST_F(SunucuCekirdegi, DrainingServesTheOpenConnectionsThenStops) {
    auto suren = Baglanti();
    auto bosta = Baglanti();
    auto tutulan = Baglanti();
    EXPECT_EQ(TServerMethods1Client(tutulan.get()).EchoString("bir"), "bir");
    EXPECT_TRUE(tutulan->Canli());
    auto cagri = TutulanCagri(*suren);
    const auto port = sunucu_->Port();
    auto bosalt = std::async(std::launch::async, [&] { sunucu_->Bosalt(10s); });

    bool reddedildi = false;
    for (auto son = std::chrono::steady_clock::now() + 10s;
         !reddedildi && std::chrono::steady_clock::now() < son;) {
        try {
            HamIstemci yeni(port);
        } catch (const std::runtime_error&) {
            reddedildi = true;
        }
    }
    EXPECT_TRUE(reddedildi);

    TutulanCagriyiBirak();
    EXPECT_TRUE(cagri.get());
    // Its loop free again (the held call may have shared it), the idle connection is closed.
    for (auto son = std::chrono::steady_clock::now() + 10s;
         tutulan->Canli() && std::chrono::steady_clock::now() < son;)
        std::this_thread::yield();
    EXPECT_FALSE(tutulan->Canli()) << "a connection between calls was not closed";
    {
        TServerMethods1Client c(bosta.get());
        EXPECT_EQ(c.EchoString("hala açık"), "hala açık");
    }
    // Both are between calls now: the drain closes them and ends without waiting for their clients.
    bosalt.get();
    EXPECT_EQ(sunucu_->AcikBaglanti(), 0);
}

// A call that came in time, while a long call held its loop, is answered after it: the loop does not
// take the wait for the client's silence.
TEST_F(SunucuCekirdegi, ACallThatCameWhileItsLoopWasBusyIsNotTimedOut) {
    SunucuAyarlari a;
    a.isParcacigi = 1;
    a.bosSure = 1s;
    Baslat(a);
    HamIstemci bekleyen(sunucu_->Port());
    ASSERT_EQ(bekleyen.Selamlas("BEKLEYEN"), MesajTuru::MerhabaCevap);
    const auto selamlasti = std::chrono::steady_clock::now();
    auto suren = Baglanti();
    auto cagri = TutulanCagri(*suren);
    bekleyen.Gonder(EchoCagrisi("sırada"));
    // The call is held until the waiting connection's idle time has run out.
    std::this_thread::sleep_until(selamlasti + a.bosSure + 200ms);
    TutulanCagriyiBirak();
    EXPECT_TRUE(cagri.get());
    const auto cevap = CevapCoz(bekleyen.CerceveOku());
    EXPECT_FALSE(cevap.hata) << cevap.hataMetni;
    EXPECT_EQ(cevap.degerler.at(1).metin, "sırada");
}

// A long call holds only its own connection: connections opened meanwhile are served at once.
TEST_F(SunucuCekirdegi, ALongCallHoldsUpNoOtherConnection) {
    auto suren = Baglanti();
    auto cagri = TutulanCagri(*suren);
    auto yankilar = std::async(std::launch::async, [&] {
        for (int i = 0; i < 20; ++i) {
            auto b = Baglanti();
            TServerMethods1Client c(b.get());
            if (c.EchoString("sırada " + std::to_string(i)) != "sırada " + std::to_string(i))
                return false;
        }
        return true;
    });
    // Not a measure of speed: a connection stuck behind the long call would wait for ever.
    const bool bitti = yankilar.wait_for(30s) == std::future_status::ready;
    TutulanCagriyiBirak();
    EXPECT_TRUE(bitti) << "a connection waited for another's call";
    EXPECT_TRUE(yankilar.get());
    EXPECT_TRUE(cagri.get());
}

TEST(Tersten, KeepsMultiByteLettersWhole) {
    const std::vector<std::pair<std::string, std::string>> durumlar = {
        {"", ""}, {"abc", "cba"}, {"Çağrı", "ırğaÇ"}, {"€1", "1€"}, {"a😀b", "b😀a"}};
    for (const auto& [girdi, beklenen] : durumlar)
        EXPECT_EQ(Tersten(girdi), beklenen) << girdi;
}

} // namespace
