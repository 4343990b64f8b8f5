// ruvizezevuv-server: the application server of the ordering system.
#include "api_sunucusu.h"
#include "bellek.h"
#include "demo.h"
#include "gunluk.h"
#include "is.h"
#include "panel.h"
#include "posta_gonderici.h"
#include "stok_dizini.h"
#include "sunucu.h"
#include "sunucu_secenekleri.h"
#include "temel_yontemler.h"
#include "tls_sunucu.h"
#include "yapilandirma.h"
#include "yonetim.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

int Yonetim(int argc, char** argv) {
    using namespace rvz::sunucu;
    std::vector<std::string> a(argv + 2, argv + argc);
    std::string db = "ruvizezevuv.db";
    if (a.size() >= 2 && a[0] == "--db") {
        db = a[1];
        a.erase(a.begin(), a.begin() + 2);
    }
    try {
        auto depo = DepoAc(db);
        return YonetimKomutu(*depo, a, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "ruvizezevuv-server admin: " << e.what() << "\n";
        return 1;
    }
}

int main(int argc, char** argv) {
    using namespace rvz::sunucu;
    // The database, its journal and anything else the server makes are the server's user's and
    // its group's alone, whoever started it and however.
    ::umask(027);
    // The allocator's settings for the serving process as much as for the admin commands.
    rvz::BellekAyarla();
    if (argc >= 2 && std::string_view(argv[1]) == "admin")
        return Yonetim(argc, argv);
    // The configuration file's options come first, so that the command line's win.
    Secenekler secenekler;
    try {
        secenekler = KomutSatiriHazirla(argc, argv);
    } catch (const YapilandirmaHatasi& e) {
        std::cerr << "ruvizezevuv-server: " << e.what() << "\n";
        return 2;
    }
    std::optional<ProgramAyarlari> okunan;
    try {
        okunan = SecenekleriOku(secenekler);
    } catch (const SecenekHatasi& e) {
        std::cerr << "ruvizezevuv-server: " << e.what() << "\n(seçenekler: ruvizezevuv-server --help)\n";
        return 2;
    }
    if (!okunan) {
        KullanimYaz(std::cout);
        return 0;
    }
    auto& [ayarlar, db, demo, demoAyarlari, isAyarlari, smtp, tlsSertifika, tlsAnahtar, sifresiz, apiAyarlari,
           apiAcik] = *okunan;
    if (const auto hata = AyarHatasi(*okunan); !hata.empty()) {
        std::cerr << "ruvizezevuv-server: " << hata << "\n";
        return 2;
    }
    if (!sifresiz) {
        try {
            ayarlar.tls = std::make_shared<TlsBaglami>(tlsSertifika, tlsAnahtar);
        } catch (const std::exception& e) {
            std::cerr << "ruvizezevuv-server: " << e.what() << "\n";
            return 2;
        }
    }

    try {
        auto depoSahibi = DepoAc(db);
        auto& depo = *depoSahibi;
        if (demo) {
            auto b = depo.Al();
            if (b->TekSayi("SELECT COUNT(*) FROM stoklar") == 0) {
                Gunluk("demo verisi yazılıyor (" + std::to_string(demoAyarlari.stokSayisi) + " stok)");
                DemoDoldur(depo, demoAyarlari);
            } else {
                Gunluk("veritabanı dolu; demo verisi yazılmadı");
            }
        }
        IsOrtami ortam{depo, isAyarlari};
        std::unique_ptr<PostaGonderici> posta;
        if (smtp.Var()) {
            posta = std::make_unique<PostaGonderici>(depo, smtp, std::make_unique<SmtpTasiyici>(smtp));
            ortam.postaGeldi = [p = posta.get()] { p->Uyandir(); };
            posta->Baslat();
        } else {
            Gunluk(
                "posta aktarıcısı verilmedi (--smtp-host): posta formları gönderilmeyecek, posta kutusunda "
                "bekleyecek (" +
                std::to_string(depo.Al()->TekSayi("SELECT COUNT(*) FROM posta_kutusu WHERE DURUM = 0")) +
                " bekleyen)");
        }
        // The search index is read while the first calls are already served (searches meanwhile read
        // the database); started before the listener opens, so that it is reading by then.
        // Joined however this block is left, a failed wait included.
        std::jthread dizinHazirligi([&ortam, &depo] {
            try {
                ortam.stokDizini->Hazirla(*depo.Al());
            } catch (const std::exception& e) {
                Gunluk(std::string("arama dizini hazırlanamadı (ilk aramada yeniden denenecek): ") +
                       e.what());
            }
        });
        Dagitici dagitici;
        TemelYontemleriKaydet(dagitici);
        IsYontemleriniKaydet(dagitici, ortam);
        Sunucu sunucu(ayarlar, dagitici);
        sunucu.Baslat();
        // The first line of standard output names the address; scripts and tests read the port from it.
        std::printf("dinleniyor %s:%u\n", ayarlar.dinle.c_str(), static_cast<unsigned>(sunucu.Port()));
        std::fflush(stdout);
        Gunluk("ruvizezevuv-server " + ayarlar.dinle + ":" + std::to_string(sunucu.Port()) +
               " adresini dinliyor");
        std::unique_ptr<ApiIsleyici> apiIsleyici;
        std::unique_ptr<PanelIsleyici> panel;
        std::unique_ptr<ApiSunucusu> api;
        if (apiAcik) {
            apiIsleyici = std::make_unique<ApiIsleyici>(ortam);
            panel = std::make_unique<PanelIsleyici>(ortam);
            api = std::make_unique<ApiSunucusu>(apiAyarlari, ApiVePanel(*apiIsleyici, *panel), ayarlar.tls);
            api->Baslat();
            // The API's address is the second line scripts read.
            std::printf("api %s:%u\n", apiAyarlari.dinle.c_str(), static_cast<unsigned>(api->Port()));
            std::fflush(stdout);
            Gunluk(std::string("entegrasyon API'si ve yönetim sayfaları ") +
                   (ayarlar.tls ? "https://" : "http://") + apiAyarlari.dinle + ":" +
                   std::to_string(api->Port()) + " adresinde (/api/v1/, /yonetim/)");
        }
        sunucu.Bekle(true);
        if (api)
            api->Durdur();
        dizinHazirligi.join();
        if (posta)
            posta->Durdur();
        if (sunucu.Hatali()) {
            Gunluk("bir iş parçacığı çalışamadığı için durdu");
            return 1;
        }
        Gunluk("durdu");
    } catch (const std::exception& e) {
        std::cerr << "ruvizezevuv-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
