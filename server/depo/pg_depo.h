// The PostgreSQL backend (libpq): a bounded pool of connections per server process, each
// keeping its prepared statements; the schema brought up to date under an advisory lock,
// so that servers started together apply each step once.
#pragma once

#include "depo.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace rvz::sunucu {

class PgBaglantisi;

class PgDepo : public Depo {
public:
    // `baglanti` is libpq's connection string (URI or key=value). `havuz`: the most
    // connections this process holds; a caller beyond waits for one to come back.
    explicit PgDepo(std::string baglanti, int havuz = 16);
    ~PgDepo() override;

    Tutucu Al() override;
    int SemaSurumu() override;

private:
    std::unique_ptr<PgBaglantisi> Yeni();

    std::string baglanti_;
    int enCok_;
    int acik_ = 0;
    std::mutex kilit_;
    std::condition_variable bosaldi_;
    std::vector<std::unique_ptr<PgBaglantisi>> bosta_;
};

} // namespace rvz::sunucu
