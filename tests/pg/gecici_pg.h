// A database of its own on the tests' throw-away PostgreSQL cluster, dropped at the end.
// RVZ_TEST_PG names the cluster's folder (its Unix socket lives there, superuser "rvz");
// the ctest fixture that starts the cluster sets it for the tests that need it.
#pragma once

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace rvz::sunucu::test {

inline const char* PgKumesi() {
    return std::getenv("RVZ_TEST_PG");
}

class GeciciPgVeritabani {
public:
    GeciciPgVeritabani() {
        static std::atomic<int> sira{0};
        ad_ = "rvz_" + std::to_string(::getpid()) + "_" + std::to_string(sira++);
        Yonet("DROP DATABASE IF EXISTS " + ad_ + " WITH (FORCE)");
        Yonet("CREATE DATABASE " + ad_ + " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'");
    }
    ~GeciciPgVeritabani() {
        try {
            Yonet("DROP DATABASE IF EXISTS " + ad_ + " WITH (FORCE)");
        } catch (...) {
        }
    }
    GeciciPgVeritabani(const GeciciPgVeritabani&) = delete;
    GeciciPgVeritabani& operator=(const GeciciPgVeritabani&) = delete;

    // The --db value of this database.
    std::string Adres() const { return "postgres:" + Baglanti() + " dbname=" + ad_; }

private:
    static std::string Baglanti() {
        const char* kume = PgKumesi();
        if (!kume)
            throw std::runtime_error("RVZ_TEST_PG yok: PostgreSQL kümesi başlatılmadı");
        return "host=" + std::string(kume) + " user=rvz";
    }
    static void Yonet(const std::string& sql) {
        PGconn* c = PQconnectdb((Baglanti() + " dbname=postgres").c_str());
        PQsetNoticeProcessor(
            c, [](void*, const char*) {}, nullptr);
        PGresult* r = PQstatus(c) == CONNECTION_OK ? PQexec(c, sql.c_str()) : nullptr;
        const bool iyi = r && PQresultStatus(r) == PGRES_COMMAND_OK;
        std::string hata = PQerrorMessage(c);
        PQclear(r);
        PQfinish(c);
        if (!iyi)
            throw std::runtime_error("PostgreSQL: " + hata);
    }

    std::string ad_;
};

} // namespace rvz::sunucu::test
