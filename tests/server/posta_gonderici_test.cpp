// The outbox sender: back-off while the relay is down, one delivery once it is up, also
// after a restart, and the window between the relay's acceptance and the mark.
#include "kapali_port.h"
#include "posta_ortam.h"

#include <future>

namespace rvz::sunucu::test {
namespace {

TEST(PostaGonderici, BeklemeSuresiIkiKatinaCikarBirSaattenUzunOlmaz) {
    const std::pair<std::int64_t, std::int64_t> tablo[] = {{1, 30},   {2, 60},   {3, 120},
                                                           {7, 1920}, {8, 3600}, {500, 3600}};
    for (auto [deneme, saniye] : tablo)
        EXPECT_EQ(YenidenDenemeSuresi(deneme), saniye) << deneme << ". deneme";
}

// A relay that is down until the test opens it on the same port, on a clock of the test's.
TEST(PostaGonderici, AktariciKapaliykenBekleyenPostaAcilincaBirKezGider) {
    PostaKutusu kutu;
    rvz::test::KapaliPort kapali;
    ASSERT_NE(kapali.Port(), 0);
    std::int64_t saat = 1'000'000;
    auto yeniGonderici = [&] {
        const auto a = AktariciAyarlari(kapali.Port());
        return std::make_unique<PostaGonderici>(kutu.Depo(), a, std::make_unique<SmtpTasiyici>(a),
                                                [&] { return saat; });
    };
    auto gonderici = yeniGonderici();
    const auto no = kutu.Ekle("Bekleyen posta", "metin");

    EXPECT_EQ(gonderici->Tur(), saat + 30);
    EXPECT_EQ(Sayi(kutu.Alan(no, "DENEME")), 1);
    EXPECT_EQ(Sayi(kutu.Alan(no, "DURUM")), 0);
    EXPECT_FALSE(Metin(kutu.Alan(no, "SONHATA")).empty());

    kapali.Birak();
    SmtpAlici alici(kapali.Port());
    ASSERT_NE(alici.Port(), 0);
    saat += 29; // not due yet: the relay is not asked
    gonderici->Tur();
    EXPECT_EQ(Sayi(kutu.Alan(no, "DENEME")), 1);
    EXPECT_TRUE(alici.Iletiler().empty());

    saat += 1;
    EXPECT_EQ(gonderici->Tur(), std::nullopt);
    EXPECT_EQ(Sayi(kutu.Alan(no, "DURUM")), static_cast<std::int64_t>(PostaDurumu::Gonderildi));
    EXPECT_EQ(Sayi(kutu.Alan(no, "DENEME")), 2);
    EXPECT_EQ(Metin(kutu.Alan(no, "SONHATA")), "");
    saat += 100'000;
    gonderici->Tur(true);

    // Restart: the delivered mail stays delivered; one stored meanwhile goes at the first pass
    // although its planned attempt lies ahead.
    gonderici.reset();
    const auto ikinci = kutu.Ekle("Yeniden başlatma sırasında", "metin");
    kutu.Depo().Al()->Calistir("UPDATE posta_kutusu SET DENEME = 3, SONRAKIDENEME = ? WHERE SIRANO = ?",
                               {saat + 3000, ikinci});
    kutu.Yeniden();
    gonderici = yeniGonderici();
    EXPECT_EQ(gonderici->Tur(true), std::nullopt);
    gonderici->Tur(true);

    const auto iletiler = alici.Iletiler();
    ASSERT_EQ(iletiler.size(), 2u);
    EXPECT_EQ(iletiler[0]["subject"], "Bekleyen posta");
    EXPECT_EQ(iletiler[1]["subject"], "Yeniden başlatma sırasında");
}

// A relay that asks for a login: a wrong password leaves the mail waiting with the relay's
// answer; the right one delivers it.
TEST(PostaGonderici, AktariciyaParolaylaGirer) {
    SmtpAlici alici(0, "b2b", "Gizli Parola 1");
    ASSERT_NE(alici.Port(), 0);
    PostaKutusu kutu;
    std::int64_t saat = 1'000;
    const auto no = kutu.Ekle("Girişli", "metin");
    auto gonder = [&](const std::string& parola) {
        auto a = AktariciAyarlari(alici.Port());
        a.kullanici = "b2b";
        a.parola = parola;
        PostaGonderici(kutu.Depo(), a, std::make_unique<SmtpTasiyici>(a), [&] { return saat; }).Tur(true);
    };
    gonder("yanlış");
    EXPECT_EQ(Sayi(kutu.Alan(no, "DURUM")), 0);
    EXPECT_NE(Metin(kutu.Alan(no, "SONHATA")).find("535"), std::string::npos)
        << Metin(kutu.Alan(no, "SONHATA"));
    gonder("Gizli Parola 1");
    EXPECT_EQ(Sayi(kutu.Alan(no, "DURUM")), static_cast<std::int64_t>(PostaDurumu::Gonderildi));
    EXPECT_EQ(alici.Iletiler().size(), 1u);
}

// The settings the server refuses at start-up: a login in clear is allowed only to a relay on
// this machine.
TEST(PostaGonderici, AktariciAyarlariBaslarkenDenetlenir) {
    struct Durum {
        const char* sunucu;
        const char* kullanici;
        bool starttls;
        const char* hata; // part of the refusal, or empty
    };
    for (const auto& d :
         {Durum{"posta.parlavik.test", "", false, ""}, Durum{"posta.parlavik.test", "b2b", true, ""},
          Durum{"posta.parlavik.test", "b2b", false, "--smtp-starttls yes gerekli"},
          Durum{"10.0.0.5", "b2b", false, "--smtp-starttls yes gerekli"},
          Durum{"127.0.0.1", "b2b", false, ""}, Durum{"localhost", "b2b", false, ""},
          Durum{"::1", "b2b", false, ""}, Durum{"", "b2b", false, ""}}) {
        auto a = AktariciAyarlari(25);
        a.sunucu = d.sunucu;
        a.kullanici = d.kullanici;
        a.starttls = d.starttls;
        const auto hata = SmtpAyarHatasi(a);
        if (*d.hata)
            EXPECT_NE(hata.find(d.hata), std::string::npos) << d.sunucu << ": " << hata;
        else
            EXPECT_EQ(hata, "") << d.sunucu;
    }
    auto a = AktariciAyarlari(25);
    a.gonderen = "adres değil";
    EXPECT_NE(SmtpAyarHatasi(a).find("--smtp-from"), std::string::npos);
}

// Stands in for the relay; its state is the test's.
struct SahteAktarici {
    bool acik = true;
    bool kabuldenSonraOl = false; // the process dies after the relay accepted
    std::vector<std::string> kabul;
};

class SahteTasiyici : public PostaTasiyici {
public:
    explicit SahteTasiyici(SahteAktarici& a) : a_(a) {}
    void Gonder(const std::string& ileti) override {
        if (!a_.acik)
            throw PostaHatasi("bağlantı reddedildi");
        a_.kabul.push_back(ileti);
        if (a_.kabuldenSonraOl)
            throw std::runtime_error("süreç öldü");
    }

private:
    SahteAktarici& a_;
};

std::string MesajKimligiBasligi(const std::string& ileti) {
    const auto bas = ileti.find("Message-ID: ");
    return ileti.substr(bas, ileti.find("\r\n", bas) - bas);
}

// Killed between the relay's acceptance and the mark: the mail goes once more after the
// restart (at least once), with the Message-ID of the first copy, and is then marked.
TEST(PostaGonderici, KabulIleIsaretArasindaOlenSurecPostayiAyniKimlikleYenidenGonderir) {
    PostaKutusu kutu;
    SahteAktarici aktarici;
    std::int64_t saat = 5'000;
    const auto no = kutu.Ekle("Şifre Değiştirme İsteği", "form", "", "gizli-42");
    auto gonderici = [&] {
        return std::make_unique<PostaGonderici>(kutu.Depo(), AktariciAyarlari(25),
                                                std::make_unique<SahteTasiyici>(aktarici),
                                                [&] { return saat; });
    };
    aktarici.kabuldenSonraOl = true;
    EXPECT_THROW(gonderici()->Tur(), std::runtime_error);
    EXPECT_EQ(Sayi(kutu.Alan(no, "DURUM")), 0);
    EXPECT_EQ(Metin(kutu.Alan(no, "SIFRE")), "gizli-42"); // not delivered for sure: kept

    aktarici.kabuldenSonraOl = false;
    kutu.Yeniden();
    gonderici()->Tur(true);
    ASSERT_EQ(aktarici.kabul.size(), 2u);
    EXPECT_EQ(MesajKimligiBasligi(aktarici.kabul[0]), MesajKimligiBasligi(aktarici.kabul[1]));
    EXPECT_NE(MesajKimligiBasligi(aktarici.kabul[0]).find("<b2b." + std::to_string(no) + "."),
              std::string::npos);
    EXPECT_EQ(Sayi(kutu.Alan(no, "DURUM")), static_cast<std::int64_t>(PostaDurumu::Gonderildi));
    EXPECT_EQ(Metin(kutu.Alan(no, "SIFRE")), "");
}

// The thread sends what waits on start, and a new mail when woken, without waiting for its
// next planned pass (minutes away).
TEST(PostaGonderici, UyandirilincaYeniPostayiHemenGonderir) {
    PostaKutusu kutu;
    std::promise<void> gitti[2];
    class Haberci : public PostaTasiyici {
    public:
        explicit Haberci(std::promise<void>* p) : p_(p) {}
        void Gonder(const std::string&) override { p_[n_++].set_value(); }

    private:
        std::promise<void>* p_;
        int n_ = 0;
    };
    const auto ilk = kutu.Ekle("Bekleyen", "metin");
    PostaGonderici gonderici(kutu.Depo(), AktariciAyarlari(25), std::make_unique<Haberci>(gitti));
    gonderici.Baslat();
    ASSERT_EQ(gitti[0].get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const auto yeni = kutu.Ekle("Yeni", "metin");
    gonderici.Uyandir();
    ASSERT_EQ(gitti[1].get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    gonderici.Durdur();
    for (auto no : {ilk, yeni})
        EXPECT_EQ(Sayi(kutu.Alan(no, "DURUM")), static_cast<std::int64_t>(PostaDurumu::Gonderildi));
}

} // namespace
} // namespace rvz::sunucu::test
