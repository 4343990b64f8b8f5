// What the mail delivery tests share: an outbox database of a test's own and the settings
// of a relay on a loopback port.
#pragma once

#include "posta_gonderici.h"
#include "smtp_alici.h"
#include "sqlite_depo.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

namespace rvz::sunucu::test {

inline SmtpAyarlari AktariciAyarlari(std::uint16_t port) {
    SmtpAyarlari a;
    a.sunucu = "127.0.0.1";
    a.port = port;
    a.gonderen = "b2b@parlavik.test";
    a.alici = "siparis@parlavik.test";
    return a;
}

// A fresh database file; Yeniden() opens it again as a restarted server would.
class PostaKutusu {
public:
    PostaKutusu() {
        static std::atomic<int> sayac{0};
        dosya_ = std::filesystem::temp_directory_path() /
                 ("rvz-posta-" + std::to_string(::getpid()) + "-" + std::to_string(++sayac) + ".db");
        Sil();
        depo_ = std::make_unique<SqliteDepo>(dosya_.string());
    }
    ~PostaKutusu() {
        depo_.reset();
        Sil();
    }
    SqliteDepo& Depo() { return *depo_; }
    void Yeniden() {
        depo_.reset();
        depo_ = std::make_unique<SqliteDepo>(dosya_.string());
    }
    std::int64_t Ekle(const std::string& baslik, const std::string& govde, const std::string& yanitla = {},
                      const std::string& sifre = {}) {
        auto b = depo_->Al();
        b->Calistir("INSERT INTO posta_kutusu (TARIH, BILGISAYARID, TUR, BASLIK, GOVDE, YANITLA, SIFRE) "
                    "VALUES (46000.5, 'TEST', ?, ?, ?, ?, ?)",
                    {sifre.empty() ? "NORMAL" : "SIFRE", baslik, govde, yanitla, sifre});
        return b->SonEklenenNo();
    }
    Veri Alan(std::int64_t sirano, const std::string& sutun) {
        return depo_->Al()->Tek("SELECT " + sutun + " FROM posta_kutusu WHERE SIRANO = ?", {sirano});
    }

private:
    void Sil() {
        for (auto ek : {"", "-wal", "-shm"})
            std::filesystem::remove(dosya_.string() + ek);
    }
    std::filesystem::path dosya_;
    std::unique_ptr<SqliteDepo> depo_;
};

} // namespace rvz::sunucu::test
