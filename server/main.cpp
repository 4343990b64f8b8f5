// ruvizezevuv-server: the application server of the ordering system.
#include "bellek.h"
#include "demo.h"
#include "gunluk.h"
#include "ileti.h"
#include "is.h"
#include "posta_gonderici.h"
#include "stok_dizini.h"
#include "sunucu.h"
#include "temel_yontemler.h"
#include "tls_istemci.h"
#include "tls_sunucu.h"
#include "yapilandirma.h"
#include "yonetim.h"

#include <sys/stat.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

void Kullanim() {
    std::cout
        << "Kullanım: ruvizezevuv-server [--config DOSYA] [--listen ADRES] [--port N] [--db DOSYA]\n"
           "                            [--max-connections N] [--max-per-address N] [--idle-timeout SANIYE]\n"
           "                            [--max-frame BAYT] [--tls-cert DOSYA --tls-key DOSYA | --plain]\n"
           "                            [--session-idle-hours N] [--login-lockout-minutes N]\n"
           "                            [--threads N] [--demo] [--demo-items N] [--expect-version N]\n"
           "                            [--smtp-host ADRES --smtp-from ADRES --smtp-to ADRES [--smtp-port "
           "N]\n"
           "                             [--smtp-starttls yes|no] [--smtp-user AD --smtp-password PAROLA]]\n"
           "       ruvizezevuv-server admin --db DOSYA KOMUT ...   (bkz. docs/server.md)\n"
           "  --config DOSYA         ayarları dosyadan okur: her satır 'anahtar = değer' (--anahtar değer),\n"
           "                         açma/kapama için 'anahtar = true/false'; komut satırı dosyayı ezer\n"
           "  --listen ADRES         dinlenecek adres (varsayılan 0.0.0.0, tüm arayüzler)\n"
           "  --port N               port (varsayılan 9090; 0 boş bir port seçer)\n"
           "  --db DOSYA|URI         SQLite dosyası (varsayılan ruvizezevuv.db) ya da PostgreSQL:\n"
           "                         postgresql://kullanici@makine/veritabani, postgres:dbname=...\n"
           "  --tls-cert DOSYA       sunucunun TLS sertifika zinciri (PEM); --tls-key ile birlikte\n"
           "  --tls-key DOSYA        sertifikanın gizli anahtarı (PEM)\n"
           "  --plain                TLS olmadan; yalnızca bir geri döngü adresinde (127.0.0.1) dinlerken\n"
           "  --session-idle-hours N  çağrısız geçen bu kadar saatten sonra oturum biter (varsayılan 12)\n"
           "  --login-lockout-minutes N  bu süre içinde 5 hatalı şifre girişi bu süre kilitler (varsayılan "
           "15)\n"
           "  --demo                 boş veritabanını demo verisiyle doldurur\n"
           "  --demo-items N         demo stok sayısı (varsayılan 20000, en çok 100000)\n"
           "  --expect-version N     istemcinin beklenen sürümü (varsayılan 13)\n"
           "  --max-connections N    aynı anda en çok bağlantı (varsayılan 1024)\n"
           "  --max-per-address N    bir istemci adresinden aynı anda en çok bağlantı (varsayılan 64)\n"
           "  --idle-timeout SANIYE  bir çerçeve için en uzun bekleme (varsayılan 30)\n"
           "  --max-frame BAYT       istemcinin selamdan sonra gönderebileceği en büyük çerçeve (varsayılan "
           "262144)\n"
           "  --threads N            iş parçacığı sayısı (varsayılan çekirdek başına 4, en az 8)\n"
           "  --smtp-host ADRES      posta formlarını ileten SMTP aktarıcısı (yoksa posta kutusunda bekler)\n"
           "  --smtp-port N          aktarıcının portu (varsayılan 25)\n"
           "  --smtp-starttls yes|no  STARTTLS zorunlu (varsayılan no)\n"
           "  --smtp-user AD         aktarıcıda oturum açma adı\n"
           "  --smtp-password PAROLA  aktarıcıda oturum açma parolası\n"
           "  --smtp-from ADRES      gönderen adresi\n"
           "  --smtp-to ADRES        dağıtıcının posta kutusu (alıcı)\n";
}

template <class T> bool Sayi(std::string_view s, T& hedef) {
    auto [son, hata] = std::from_chars(s.data(), s.data() + s.size(), hedef);
    return hata == std::errc{} && son == s.data() + s.size();
}

} // namespace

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
    std::vector<char*> argvDosyali = secenekler.Argv();
    argc = static_cast<int>(argvDosyali.size()) - 1;
    argv = argvDosyali.data();
    SunucuAyarlari ayarlar;
    std::string db = "ruvizezevuv.db";
    bool demo = false;
    DemoAyarlari demoAyarlari;
    IsAyarlari isAyarlari;
    SmtpAyarlari smtp;
    std::string tlsSertifika, tlsAnahtar;
    bool sifresiz = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto deger = [&]() -> std::string_view {
            if (!secenekler.DegerVar(i)) {
                std::cerr << secenekler.Nereden(i) << a << " bir değer bekliyor\n";
                std::exit(2);
            }
            return argv[++i];
        };
        auto sayi = [&](auto& hedef) {
            const auto s = deger();
            if (!Sayi(s, hedef)) {
                std::cerr << secenekler.Nereden(i) << a << ": geçersiz sayı '" << s << "'\n";
                std::exit(2);
            }
        };
        if (a == "--listen")
            ayarlar.dinle = deger();
        else if (a == "--port")
            sayi(ayarlar.port);
        else if (a == "--db")
            db = deger();
        else if (a == "--demo")
            demo = true;
        else if (a == "--demo-items")
            sayi(demoAyarlari.stokSayisi);
        else if (a == "--expect-version")
            sayi(isAyarlari.beklenenSurum);
        else if (a == "--max-connections")
            sayi(ayarlar.enCokBaglanti);
        else if (a == "--max-per-address")
            sayi(ayarlar.enCokAdresBasina);
        else if (a == "--max-frame")
            sayi(ayarlar.enBuyukCerceve);
        else if (a == "--threads")
            sayi(ayarlar.isParcacigi);
        else if (a == "--tls-cert")
            tlsSertifika = deger();
        else if (a == "--tls-key")
            tlsAnahtar = deger();
        else if (a == "--plain")
            sifresiz = true;
        else if (a == "--session-idle-hours") {
            int saat = 0;
            sayi(saat);
            isAyarlari.oturumSuresi = std::chrono::hours(saat);
        } else if (a == "--login-lockout-minutes") {
            int dakika = 0;
            sayi(dakika);
            isAyarlari.kilitSuresi = std::chrono::minutes(dakika);
        } else if (a == "--smtp-host")
            smtp.sunucu = deger();
        else if (a == "--smtp-port")
            sayi(smtp.port);
        else if (a == "--smtp-user")
            smtp.kullanici = deger();
        else if (a == "--smtp-password")
            smtp.parola = deger();
        else if (a == "--smtp-from")
            smtp.gonderen = deger();
        else if (a == "--smtp-to")
            smtp.alici = deger();
        else if (a == "--smtp-starttls") {
            const auto v = deger();
            if (v != "yes" && v != "no") {
                std::cerr << "--smtp-starttls yes ya da no olmalı\n";
                return 2;
            }
            smtp.starttls = v == "yes";
        } else if (a == "--idle-timeout") {
            int saniye = 0;
            sayi(saniye);
            ayarlar.bosSure = std::chrono::seconds(saniye);
        } else if (a == "--help" || a == "-h") {
            Kullanim();
            return 0;
        } else {
            std::cerr << secenekler.Nereden(i) << "Bilinmeyen seçenek: " << a << "\n";
            Kullanim();
            return 2;
        }
    }

    if (ayarlar.enCokBaglanti < 1 || ayarlar.enCokAdresBasina < 1 || ayarlar.bosSure.count() < 1) {
        std::cerr << "--max-connections, --max-per-address ve --idle-timeout en az 1 olmalı\n";
        return 2;
    }

    if (isAyarlari.oturumSuresi.count() < 1 || isAyarlari.kilitSuresi.count() < 1) {
        std::cerr << "--session-idle-hours ve --login-lockout-minutes en az 1 olmalı\n";
        return 2;
    }
    // TLS, or clear text where it was asked for and only on this machine.
    if (sifresiz && !tlsSertifika.empty()) {
        std::cerr << "--plain ile --tls-cert birlikte verilemez\n";
        return 2;
    }
    if (sifresiz && !rvz::YerelAdresMi(ayarlar.dinle)) {
        std::cerr << "--plain yalnızca bir geri döngü adresinde (--listen 127.0.0.1) kullanılabilir; başka "
                     "adreslerde --tls-cert ve --tls-key gerekli\n";
        return 2;
    }
    if (!sifresiz && (tlsSertifika.empty() || tlsAnahtar.empty())) {
        std::cerr
            << "TLS sertifikası verilmedi: --tls-cert ve --tls-key gerekli (yalnızca bu makinede denemek "
               "için --listen 127.0.0.1 --plain)\n";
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

    if (const auto hata = SmtpAyarHatasi(smtp); !hata.empty()) {
        std::cerr << "ruvizezevuv-server: " << hata << "\n";
        return 2;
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
        // The search index is read while the first calls are already served.
        // Joined however this block is left, a failed wait included.
        std::jthread dizinHazirligi([&ortam, &depo] {
            try {
                ortam.stokDizini->Hazirla(*depo.Al());
            } catch (const std::exception& e) {
                Gunluk(std::string("arama dizini hazırlanamadı (ilk aramada yeniden denenecek): ") +
                       e.what());
            }
        });
        sunucu.Bekle(true);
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
