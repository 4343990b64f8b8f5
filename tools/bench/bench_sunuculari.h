// What the cases that compare storage backends share: a throw-away PostgreSQL cluster (or the
// database given with `--arg postgres:...`) and a server as the database sees one, inside the
// benchmark process.
#pragma once

#include "demo.h"
#include "depo.h"
#include "gecici_pg.h"
#include "is.h"
#include "olcum.h"
#include "temel_yontemler.h"
#include "yerel_sunucu.h"

#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace rvz::bench {

// A throw-away cluster, when no database was given.
class BenchKumesi {
public:
    explicit BenchKumesi(const Ayarlar& a) {
        for (const auto& e : a.ekler)
            if (e.starts_with("postgres")) {
                verilen_ = e;
                return;
            }
        dizin_ = "/tmp/rvz-bench-pg-" + std::to_string(::getpid());
        // `--arg kalici`: a cluster that waits for the disk at every commit, as a real one does.
        for (const auto& e : a.ekler)
            if (e == "kalici")
                ::setenv("RVZ_PG_KALICI", "1", 1);
        std::printf("geçici PostgreSQL kümesi başlatılıyor (%s)...\n", dizin_.c_str());
        if (std::system((std::string(RVZ_PG_KUME_BETIGI) + " baslat " + dizin_ + " >/dev/null").c_str()) != 0)
            throw std::runtime_error("PostgreSQL kümesi başlatılamadı");
        ::setenv("RVZ_TEST_PG", dizin_.c_str(), 1);
    }
    ~BenchKumesi() {
        if (!dizin_.empty())
            std::system((std::string(RVZ_PG_KUME_BETIGI) + " durdur " + dizin_).c_str());
    }
    // A new empty database's --db value (only one when a database was given).
    std::string YeniVeritabani() {
        if (!verilen_.empty())
            return verilen_;
        veritabanlari_.push_back(std::make_unique<sunucu::test::GeciciPgVeritabani>());
        return veritabanlari_.back()->Adres();
    }

    // Gives the cluster's processes (and the backends they start later) the first core and this
    // thread (and the threads it starts later) the others; false where there is no second core
    // or the cluster is not ours.
    bool VeritabaninaCekirdekVer() const;
    // CPU seconds the cluster's processes have used so far (the postmaster's children that
    // ended counted through it); negative when the cluster is not ours.
    double VeritabaniCpuSaniyesi() const;

private:
    std::string verilen_, dizin_;
    std::vector<std::unique_ptr<sunucu::test::GeciciPgVeritabani>> veritabanlari_;
};

// A server process as far as the database sees it: its own pool, dispatcher and listener.
struct BenchSunucusu {
    explicit BenchSunucusu(const std::string& db) : depo(sunucu::DepoAc(db)), ortam{*depo, {}} {
        sunucu::TemelYontemleriKaydet(dagitici);
        sunucu::IsYontemleriniKaydet(dagitici, ortam);
        yerel = std::make_unique<YerelSunucu>(dagitici);
    }
    std::unique_ptr<sunucu::Depo> depo;
    sunucu::IsOrtami ortam;
    sunucu::Dagitici dagitici;
    std::unique_ptr<YerelSunucu> yerel;
};

} // namespace rvz::bench
