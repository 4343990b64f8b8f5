// One demo server per test binary: a small demo database, the real listener on 127.0.0.1
// port 0, and clients that call it through the real protocol. The database is a temporary
// SQLite file, or, when RVZ_TEST_PG names the tests' PostgreSQL cluster, a temporary
// database on it: ctest runs every business test once on each backend.
#pragma once

#include "dagitici.h"
#include "demo.h"
#include "demo_girisi.h"
#include "gecici_pg.h"
#include "is.h"
#include "proxim.h"
#include "sqlite_depo.h"
#include "sunucu.h"
#include "tcp_baglanti.h"
#include "temel_yontemler.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace rvz::sunucu::test {

class DemoSunucu : public ::testing::Environment {
public:
    void SetUp() override {
        dosya_ = std::filesystem::temp_directory_path() / ("rvz-is-" + std::to_string(::getpid()) + ".db");
        std::filesystem::remove(dosya_);
        if (Postgresql()) {
            pg_ = std::make_unique<GeciciPgVeritabani>();
            depo_ = DepoAc(pg_->Adres());
        } else {
            depo_ = std::make_unique<SqliteDepo>(dosya_.string());
        }
        DemoDoldur(*depo_, DemoAyarlari{300});
        ortam_ = std::make_unique<IsOrtami>(IsOrtami{*depo_, {}});
        ortam_->saat = [] {
            const auto sabit = sabitSaat.load();
            return sabit != 0 ? sabit : UnixSaniye();
        };
        TemelYontemleriKaydet(dagitici_);
        IsYontemleriniKaydet(dagitici_, *ortam_);
        SunucuAyarlari a;
        a.dinle = "127.0.0.1";
        a.port = 0;
        sunucu_ = std::make_unique<Sunucu>(a, dagitici_);
        sunucu_->Baslat();
        ornek_ = this;
    }
    void TearDown() override {
        sunucu_->Durdur();
        sunucu_.reset();
        depo_.reset();
        pg_.reset();
        for (auto ek : {"", "-wal", "-shm"})
            std::filesystem::remove(dosya_.string() + ek);
    }

    static DemoSunucu& Ornek() { return *ornek_; }
    // The server's clock held at this Unix time (0: the real clock); a test that sets it puts it
    // back.
    static inline std::atomic<std::int64_t> sabitSaat{0};
    static bool Postgresql() { return PgKumesi() != nullptr; }
    std::uint16_t Port() const { return sunucu_->Port(); }
    Depo& Depom() { return *depo_; }
    IsOrtami& Ortami() { return *ortam_; }
    // The database's --db value, for server programs the tests start on it.
    std::string DbAdresi() const { return pg_ ? pg_->Adres() : dosya_.string(); }

private:
    static inline DemoSunucu* ornek_ = nullptr;
    std::filesystem::path dosya_;
    std::unique_ptr<GeciciPgVeritabani> pg_;
    std::unique_ptr<Depo> depo_;
    std::unique_ptr<IsOrtami> ortam_;
    Dagitici dagitici_;
    std::unique_ptr<Sunucu> sunucu_;
};

// A connection and a client for one machine, as a window of the client would make them: a demo
// machine is logged in as its user (once per test program), any other machine has no session.
struct Istemci {
    explicit Istemci(const std::string& makine) : baglanti(Ayarlar(makine)) {
        baglanti.Ac();
        client = std::make_unique<TServerMethods1Client>(&baglanti);
    }
    static BaglantiAyarlari Ayarlar(const std::string& makine) {
        auto a = rvz::test::YerelAyarlar(DemoSunucu::Ornek().Port(), makine);
        if (!rvz::test::DemoKullaniciBul(makine))
            return a;
        auto& anahtar = anahtarlar_[makine];
        if (anahtar.empty()) {
            rvz::test::DemoGirisiYap(a);
            anahtar = a.oturumAnahtari;
        }
        a.oturumAnahtari = anahtar;
        return a;
    }
    // After a logout: the next client of each machine logs in again.
    static void OturumlariUnut() { anahtarlar_.clear(); }
    static inline std::map<std::string, std::string> anahtarlar_;
    // A fresh session record for dealer `carino`, to be consumed by a call.
    static TSonucBilgisi* Oturum(int carino) {
        auto* s = new TSonucBilgisi;
        s->CARINO = carino;
        return s;
    }
    TTcpBaglanti baglanti;
    std::unique_ptr<TServerMethods1Client> client;
    TServerMethods1Client* operator->() { return client.get(); }
};

} // namespace rvz::sunucu::test
