/*
 * Runs the business layer's SQL on PostgreSQL through libpq and lends out pooled connections. A
 * query is rewritten by PgSql and prepared on first use; its values then travel as text in the
 * parameter types the server reported, and the result's cells come back as Veri values. The pool's
 * constructor brings the schema up to date on one connection before a caller can borrow it. Al
 * lends a connection whose deleter takes it back, so the pool must outlive what it has lent.
 */
#include "pg_depo.h"

#include "gunluk.h"
#include "pg_sql.h"
#include "sema.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <unordered_map>

namespace rvz::sunucu {

namespace {

// Type numbers of PostgreSQL's built-in types (pg_type.oid), fixed across versions.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701,
              kNumeric = 1700;

// The advisory lock key held while the schema is brought up to date.
constexpr std::int64_t kSemaKilidi = 0x72767a5f73656d61; // "rvz_sema"

using Sonuc = std::unique_ptr<PGresult, decltype(&PQclear)>;

int Onaltilik(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : 0;
}

// A cell of a text-format result, typed as SQLite would give it.
Veri Hucresi(const PGresult* r, int satir, int sutun) {
    if (PQgetisnull(r, satir, sutun))
        return {};
    const char* d = PQgetvalue(r, satir, sutun);
    const auto n = static_cast<std::size_t>(PQgetlength(r, satir, sutun));
    switch (PQftype(r, sutun)) {
    case kInt2:
    case kInt4:
    case kInt8: {
        std::int64_t v = 0;
        std::from_chars(d, d + n, v);
        return v;
    }
    case kBool:
        return std::int64_t{d[0] == 't'};
    case kNumeric: // SUM() of whole numbers: a whole number, as in SQLite
        // "42" becomes an integer, while "42.50" goes on to the double below, as does a whole
        // number too large for 64 bits, because its parse fails.
        if (std::string_view(d, n).find_first_of(".eE") == std::string_view::npos) {
            std::int64_t v = 0;
            if (std::from_chars(d, d + n, v).ec == std::errc{})
                return v;
        }
        [[fallthrough]];
    case kFloat4:
    case kFloat8:
        return std::strtod(d, nullptr);
    case kBytea: { // "\x" and two hex digits a byte
        std::string s;
        if (n >= 2 && d[0] == '\\' && d[1] == 'x') {
            s.reserve((n - 2) / 2);
            // For "\x4a" the loop starts at index 2 and adds one byte, 4 * 16 + 10 = 74.
            for (std::size_t i = 2; i + 1 < n; i += 2)
                s += static_cast<char>(Onaltilik(d[i]) * 16 + Onaltilik(d[i + 1]));
        }
        return s;
    }
    default:
        return std::string(d, n);
    }
}

// A parameter in text form for a parameter of type `tur`.
std::optional<std::string> ParametreMetni(const Veri& v, Oid tur) {
    // No text stands for NULL: Calistir_ turns it into a null pointer, which libpq sends as NULL,
    // unlike an empty string.
    if (std::holds_alternative<std::monostate>(v))
        return std::nullopt;
    if (auto* i = std::get_if<std::int64_t>(&v))
        return std::to_string(*i);
    if (auto* d = std::get_if<double>(&v)) {
        char t[32];
        // Gives the shortest text that reads back as the same double, at most 24 characters, so
        // the buffer suffices.
        const auto [son, hata] = std::to_chars(t, t + sizeof t, *d);
        return std::string(t, son);
    }
    const auto& s = std::get<std::string>(v);
    // Only bytea needs the hex form; other strings go as they are, and the server parses them as
    // the parameter's type.
    if (tur != kBytea)
        return s;
    static const char hane[] = "0123456789abcdef";
    std::string h = "\\x";
    h.reserve(2 + s.size() * 2);
    for (unsigned char c : s) {
        h += hane[c >> 4];
        h += hane[c & 15];
    }
    return h;
}

// The type hint for preparing a statement, taken from the values of the call that first uses it.
// The types the server settles on then stay with the cached statement.
Oid Turu(const Veri& v) {
    if (std::holds_alternative<std::int64_t>(v))
        return kInt8;
    if (std::holds_alternative<double>(v))
        return kFloat8;
    return 0; // text, null: the server infers the type from the statement
}

} // namespace

class PgBaglantisi : public DepoBaglantisi {
public:
    // PQconnectdb hands back an object even when connecting fails. pg_ owns it before the check
    // below, so the throw still frees it.
    explicit PgBaglantisi(const std::string& baglanti) : pg_(PQconnectdb(baglanti.c_str()), &PQfinish) {
        if (PQstatus(pg_.get()) != CONNECTION_OK)
            throw DepoHatasi(std::string("PostgreSQL bağlantısı kurulamadı: ") + PQerrorMessage(pg_.get()));
        // libpq prints notices to stderr by default, such as the one CREATE TABLE IF NOT EXISTS
        // raises when the table is there.
        PQsetNoticeProcessor(
            pg_.get(), [](void*, const char*) {}, nullptr);
        Yurut("SET client_encoding = 'UTF8'");
    }

    using DepoBaglantisi::Calistir;
    using DepoBaglantisi::Sorgula;

    Lehce Lehcesi() const override { return Lehce::postgresql; }

    SorguSonucu Sorgula(std::string_view sql, const std::vector<Veri>& p) override {
        auto r = Calistir_(sql, p);
        SorguSonucu s;
        const int sutun = PQnfields(r.get()), satir = PQntuples(r.get());
        for (int j = 0; j < sutun; ++j)
            s.adlar.push_back(PgSutunAdi(PQfname(r.get(), j)));
        s.satirlar.reserve(static_cast<std::size_t>(satir));
        for (int i = 0; i < satir; ++i) {
            auto& h = s.satirlar.emplace_back(static_cast<std::size_t>(sutun));
            for (int j = 0; j < sutun; ++j)
                h[static_cast<std::size_t>(j)] = Hucresi(r.get(), i, j);
        }
        return s;
    }

    void Gez(std::string_view sql, const std::vector<Veri>& p,
             const std::function<void(const std::vector<Veri>&)>& satir) override {
        auto r = Calistir_(sql, p);
        const int sutun = PQnfields(r.get()), n = PQntuples(r.get());
        // One buffer serves all rows, so the callback must copy what it keeps. The whole result is
        // already in memory, which leaves the connection free for the callback's own statements.
        std::vector<Veri> h(static_cast<std::size_t>(sutun));
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < sutun; ++j)
                h[static_cast<std::size_t>(j)] = Hucresi(r.get(), i, j);
            satir(h);
        }
    }

    std::int64_t Calistir(std::string_view sql, const std::vector<Veri>& p) override {
        auto r = Calistir_(sql, p);
        // The count is an empty string for commands that touch no rows, such as CREATE TABLE; that
        // answers 0.
        const char* n = PQcmdTuples(r.get());
        return *n ? std::strtoll(n, nullptr, 10) : 0;
    }

    // The number an identity column gave the last row this connection inserted.
    std::int64_t SonEklenenNo() override { return TekSayi("SELECT lastval()"); }

    // The write flag is ignored: PostgreSQL has no database-wide write lock to take up front as
    // SQLite's BEGIN IMMEDIATE does.
    void IslemBaslat(bool) override { Yurut("BEGIN"); }
    void IslemOnayla() override {
        // COMMIT of a failed transaction answers "ROLLBACK" without an error: refuse it here.
        if (PQtransactionStatus(pg_.get()) == PQTRANS_INERROR) {
            IslemGeriAl();
            throw DepoHatasi("işlem yarıda kalmıştı; geri alındı");
        }
        Yurut("COMMIT");
    }
    void IslemGeriAl() noexcept override {
        const auto d = PQtransactionStatus(pg_.get());
        // Runs on every return to the pool, so an idle connection is spared the round trip. A
        // failed ROLLBACK cannot be thrown from here; Saglam notices it afterwards.
        if (d == PQTRANS_INTRANS || d == PQTRANS_INERROR)
            Sonuc(PQexec(pg_.get(), "ROLLBACK"), &PQclear);
    }

    // Runs a script of statements without parameters (schema steps, transaction control).
    void Yurut(const std::string& betik) {
        // PQexec accepts several statements separated by semicolons, which a prepared statement
        // does not; the first error stops the rest.
        Sonuc r(PQexec(pg_.get(), betik.c_str()), &PQclear);
        Denetle(r.get(), betik);
    }

    bool Saglam() const {
        return PQstatus(pg_.get()) == CONNECTION_OK && PQtransactionStatus(pg_.get()) == PQTRANS_IDLE;
    }

private:
    struct Hazir {
        std::string ad;
        std::vector<Oid> turler;
    };

    void Denetle(const PGresult* r, std::string_view sql) {
        const auto d = PQresultStatus(r);
        if (d == PGRES_COMMAND_OK || d == PGRES_TUPLES_OK)
            return;
        // A null result counts as a fatal error in PQresultStatus and carries no message, so the
        // text then comes from the connection.
        std::string ileti = r ? PQresultErrorMessage(r) : PQerrorMessage(pg_.get());
        while (!ileti.empty() && ileti.back() == '\n')
            ileti.pop_back();
        throw DepoHatasi(ileti + " [" + std::string(sql.substr(0, 200)) + "]");
    }

    // Every statement is prepared once per connection; its parameter types are the server's
    // (inferred on the first use), and values are sent as text in those types.
    const Hazir& Hazirla(std::string_view sql, const std::vector<Veri>& p) {
        // The key is the SQL as the caller wrote it, so a hit skips the translation as well.
        auto it = hazir_.find(std::string(sql));
        if (it != hazir_.end())
            return it->second;
        // A full cache is emptied as a whole, on the server first: if that fails, the throw leaves
        // the local map matching the server. References returned earlier end here.
        if (hazir_.size() >= kEnCokHazirSorgu) {
            Sonuc r(PQexec(pg_.get(), "DEALLOCATE ALL"), &PQclear);
            Denetle(r.get(), "DEALLOCATE ALL");
            hazir_.clear();
        }
        const auto pgSql = PgSql(sql);
        std::vector<Oid> turler;
        for (const auto& v : p)
            turler.push_back(Turu(v));
        // The counter rises before the prepare, so when a later step fails, the next try does not
        // collide with a name the server may already hold.
        const auto ad = "s" + std::to_string(++hazirlanan_);
        Sonuc r(
            PQprepare(pg_.get(), ad.c_str(), pgSql.c_str(), static_cast<int>(turler.size()), turler.data()),
            &PQclear);
        Denetle(r.get(), sql);
        // The description supplies the types the server inferred where Turu gave 0; ParametreMetni
        // needs them to recognise bytea.
        Sonuc tanim(PQdescribePrepared(pg_.get(), ad.c_str()), &PQclear);
        Denetle(tanim.get(), sql);
        Hazir h{ad, {}};
        for (int i = 0; i < PQnparams(tanim.get()); ++i)
            h.turler.push_back(PQparamtype(tanim.get(), i));
        return hazir_.emplace(std::string(sql), std::move(h)).first->second;
    }

    Sonuc Calistir_(std::string_view sql, const std::vector<Veri>& p) {
        const auto& h = Hazirla(sql, p);
        // The server counts distinct numbers: a statement using ?1 twice has one parameter and
        // takes one value.
        if (h.turler.size() != p.size())
            throw DepoHatasi("parametre sayısı tutmuyor [" + std::string(sql.substr(0, 200)) + "]");
        std::vector<std::optional<std::string>> metinler;
        std::vector<const char*> degerler;
        metinler.reserve(p.size());
        for (std::size_t i = 0; i < p.size(); ++i)
            metinler.push_back(ParametreMetni(p[i], h.turler[i]));
        // The pointers are taken only after metinler is complete, because a growing vector could
        // move short strings. It must live until PQexecPrepared returns.
        for (const auto& m : metinler)
            degerler.push_back(m ? m->c_str() : nullptr);
        // The null lengths and formats mean that all values are zero-terminated text, and the
        // final 0 asks for text results, the form Hucresi reads.
        Sonuc r(PQexecPrepared(pg_.get(), h.ad.c_str(), static_cast<int>(p.size()), degerler.data(), nullptr,
                               nullptr, 0),
                &PQclear);
        Denetle(r.get(), sql);
        return r;
    }

    std::unique_ptr<PGconn, decltype(&PQfinish)> pg_;
    std::unordered_map<std::string, Hazir> hazir_;
    std::uint64_t hazirlanan_ = 0; // names statements uniquely across fresh starts of the cache
};

// At least one connection is allowed; with none, Al would wait forever.
PgDepo::PgDepo(std::string baglanti, int havuz) : baglanti_(std::move(baglanti)), enCok_(std::max(havuz, 1)) {
    auto b = Yeni();
    const auto& adimlar = SemaAdimlari();
    {
        // Two servers starting at once: the second waits here until the first is done.
        Islem islem(*b);
        // The lock comes before the version is read, so the second server sees the first one's
        // finished steps. It belongs to the transaction and ends with the commit or rollback.
        b->Sorgula("SELECT pg_advisory_xact_lock(?)", {kSemaKilidi});
        b->Yurut("CREATE TABLE IF NOT EXISTS sema_surumu (SURUM BIGINT NOT NULL)");
        // The table holds exactly one row, which the SELECT and the UPDATE without WHERE below
        // rely on. A new database starts at 0.
        if (b->TekSayi("SELECT COUNT(*) FROM sema_surumu") == 0)
            b->Calistir("INSERT INTO sema_surumu (SURUM) VALUES (0)");
        auto surum = static_cast<int>(b->TekSayi("SELECT SURUM FROM sema_surumu"));
        if (surum > static_cast<int>(adimlar.size()))
            throw DepoHatasi("veritabanı bu sunucudan yeni bir şema sürümünde (" + std::to_string(surum) +
                             ")");
        // Each step and its version number commit together (PostgreSQL's DDL is transactional).
        for (; surum < static_cast<int>(adimlar.size()); ++surum) {
            // surum counts finished steps and so indexes the next one: with 3 of 5 done, indexes 3
            // and 4 run and store 4 and 5. All of them share one transaction, so a failure in the
            // last undoes the others too.
            const auto& adim = adimlar[static_cast<std::size_t>(surum)];
            b->Yurut(std::string(adim.postgresql));
            if (adim.kod)
                adim.kod(*b);
            b->Calistir("UPDATE sema_surumu SET SURUM = ?", {std::int64_t{surum + 1}});
        }
        islem.Onayla();
    }
    const auto sira = Metin(b->Tek("SELECT datcollate FROM pg_database WHERE datname = current_database()"));
    if (sira != "C" && sira != "POSIX" && sira != "C.UTF-8" && sira != "C.utf8")
        Gunluk("uyarı: veritabanının sıralaması '" + sira +
               "'; adlar SQLite'taki gibi bayt sırasıyla sıralansın diye LC_COLLATE 'C' önerilir");
    std::lock_guard l(kilit_);
    // acik_ counts idle and lent connections alike, so this one must be counted before it joins
    // the idle list.
    ++acik_;
    bosta_.push_back(std::move(b));
}

PgDepo::~PgDepo() = default;

std::unique_ptr<PgBaglantisi> PgDepo::Yeni() {
    return std::make_unique<PgBaglantisi>(baglanti_);
}

Depo::Tutucu PgDepo::Al() {
    std::unique_ptr<PgBaglantisi> b;
    {
        std::unique_lock l(kilit_);
        // Waits only when nothing is idle and the limit is reached.
        bosaldi_.wait(l, [&] { return !bosta_.empty() || acik_ < enCok_; });
        if (!bosta_.empty()) {
            b = std::move(bosta_.back());
            bosta_.pop_back();
        } else {
            // The place is reserved under the lock, but the connection is opened outside it: a
            // slow connect holds up nobody else, and the limit still holds.
            ++acik_;
        }
    }
    if (!b) {
        try {
            b = Yeni();
        } catch (...) {
            std::lock_guard l(kilit_);
            // The reserved place goes back and one waiter is woken to try in its turn; otherwise
            // each failed connect would shrink the pool for good.
            --acik_;
            bosaldi_.notify_one();
            throw;
        }
    }
    return Tutucu(b.release(), [this](DepoBaglantisi* d) {
        std::unique_ptr<PgBaglantisi> geri(static_cast<PgBaglantisi*>(d));
        geri->IslemGeriAl(); // never hand on a connection with an open transaction
        // Declared after geri, the lock is released first, so a broken connection is closed
        // without holding up the pool.
        std::lock_guard l(kilit_);
        if (geri->Saglam())
            bosta_.push_back(std::move(geri));
        else
            --acik_; // a broken connection is dropped; the next caller opens a new one
        bosaldi_.notify_one();
    });
}

int PgDepo::SemaSurumu() {
    return static_cast<int>(Al()->TekSayi("SELECT SURUM FROM sema_surumu"));
}

} // namespace rvz::sunucu
