/*
 * Implements the connection interface on one SQLite file and keeps idle connections for reuse. For
 * reading, Hazirla finds or prepares the statement and binds the values, Gez steps through the
 * rows, and Sorgula collects them. Statements stay cached and are reset after each use, since one
 * left mid-step would keep its read transaction open. The pool's constructor applies the missing
 * schema steps before a connection can be borrowed.
 */
#include "sqlite_depo.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <unordered_map>

namespace rvz::sunucu {

class SqliteBaglantisi : public DepoBaglantisi {
public:
    explicit SqliteBaglantisi(const std::string& dosya)
        : db_(dosya, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_FULLMUTEX, 10000) {
        // In WAL mode readers go on while one connection writes.
        db_.exec("PRAGMA journal_mode=WAL");
        // With WAL, NORMAL skips the sync at each commit: a power cut may lose the latest commits
        // but does not corrupt the file.
        db_.exec("PRAGMA synchronous=NORMAL");
        // SQLite keeps this setting per connection, not in the file, so each new connection has to
        // set it.
        db_.exec("PRAGMA foreign_keys=ON");
        // A larger page cache and memory-mapped reads keep the catalogue's hot pages at hand.
        db_.exec("PRAGMA cache_size=-65536");
        // The mapping covers up to 256 MiB; the negative cache size above counts KiB, so it means
        // 64 MiB.
        db_.exec("PRAGMA mmap_size=268435456");
    }

    SorguSonucu Sorgula(std::string_view sql, const std::vector<Veri>& p) override {
        SorguSonucu s;
        Gez(sql, p, [&](const std::vector<Veri>& satir) { s.satirlar.push_back(satir); });
        // Gez fills the names before the first step, so they are there even when no row comes.
        s.adlar = sonAdlar_;
        return s;
    }

    void Gez(std::string_view sql, const std::vector<Veri>& p,
             const std::function<void(const std::vector<Veri>&)>& satir) override {
        const auto tutulan = Hazirla(sql, p);
        auto& st = *tutulan;
        const int n = st.getColumnCount();
        sonAdlar_.clear();
        for (int i = 0; i < n; ++i)
            sonAdlar_.emplace_back(st.getColumnName(i));
        std::vector<Veri> r(static_cast<std::size_t>(n));
        try {
            while (st.executeStep()) {
                for (int i = 0; i < n; ++i) {
                    auto c = st.getColumn(i);
                    auto& h = r[static_cast<std::size_t>(i)];
                    switch (c.getType()) {
                    case SQLITE_INTEGER:
                        h = static_cast<std::int64_t>(c.getInt64());
                        break;
                    case SQLITE_FLOAT:
                        h = c.getDouble();
                        break;
                    case SQLITE_TEXT:
                    case SQLITE_BLOB:
                        // Both kinds are copied by length, so a zero byte inside does not cut the
                        // value short.
                        h = std::string(static_cast<const char*>(c.getBlob()),
                                        static_cast<std::size_t>(c.getBytes()));
                        break;
                    default:
                        h = std::monostate{};
                    }
                }
                // The same row buffer is refilled for each step; the callback must copy what it
                // keeps.
                satir(r);
            }
        } catch (const SQLite::Exception& e) {
            st.reset();
            throw DepoHatasi(e.what());
        } catch (...) {
            // The callback's own exception passes through unchanged, but the cached statement has
            // to be reset first for its next user.
            st.reset();
            throw;
        }
        st.reset();
    }

    std::int64_t Calistir(std::string_view sql, const std::vector<Veri>& p) override {
        const auto tutulan = Hazirla(sql, p);
        auto& st = *tutulan;
        try {
            st.exec();
        } catch (const SQLite::Exception& e) {
            st.reset();
            throw DepoHatasi(e.what());
        }
        st.reset();
        return db_.getChanges();
    }

    std::int64_t SonEklenenNo() override { return db_.getLastInsertRowid(); }
    // IMMEDIATE takes the write lock at the start, where the busy timeout applies. A plain BEGIN
    // that reads first and writes later can fail at once if another connection wrote in between.
    void IslemBaslat(bool yazma) override { Yurut(yazma ? "BEGIN IMMEDIATE" : "BEGIN"); }
    void IslemOnayla() override { Yurut("COMMIT"); }
    void IslemGeriAl() noexcept override {
        // Autocommit is on exactly when no transaction is open, so there is nothing to roll back.
        if (sqlite3_get_autocommit(db_.getHandle()))
            return;
        try {
            db_.exec("ROLLBACK");
        } catch (...) {
            // Nothing was open (the failed statement already ended it).
        }
    }
    void Yurut(const std::string& betik) {
        try {
            db_.exec(betik);
        } catch (const SQLite::Exception& e) {
            throw DepoHatasi(e.what());
        }
    }

private:
    // Shared with the caller: a statement still being stepped (Gez) outlives a cache that a query
    // of its row callback started afresh.
    std::shared_ptr<SQLite::Statement> Hazirla(std::string_view sql, const std::vector<Veri>& p) {
        auto it = hazir_.find(sql);
        if (it == hazir_.end()) {
            if (hazir_.size() >= kEnCokHazirSorgu)
                hazir_.clear();
            try {
                it =
                    hazir_
                        .emplace(std::string(sql), std::make_shared<SQLite::Statement>(db_, std::string(sql)))
                        .first;
            } catch (const SQLite::Exception& e) {
                throw DepoHatasi(std::string(e.what()) + " [" + std::string(sql) + "]");
            }
        }
        auto tutulan = it->second;
        auto& st = *tutulan;
        // Every parameter is bound below; a statement given fewer values has the rest cleared.
        if (static_cast<int>(p.size()) < st.getBindParameterCount())
            st.clearBindings();
        for (std::size_t i = 0; i < p.size(); ++i) {
            // SQLite numbers parameters from 1, so p[0] goes to parameter 1.
            const int k = static_cast<int>(i) + 1;
            std::visit(
                [&](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, std::monostate>)
                        st.bind(k);
                    else if constexpr (std::is_same_v<V, std::string>)
                        st.bindNoCopy(k, v); // the values outlive the statement's steps
                    else
                        st.bind(k, v);
                },
                p[i]);
        }
        return tutulan;
    }

    // Declared before the statement cache, so it is destroyed after it: statements must be
    // finalised before their database closes.
    SQLite::Database db_;
    // Hashing a string_view lets the cache be searched without building a std::string for each
    // call.
    struct MetinOzeti {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::shared_ptr<SQLite::Statement>, MetinOzeti, std::equal_to<>> hazir_;
    std::vector<std::string> sonAdlar_;
};

SqliteDepo::SqliteDepo(std::string dosya) : dosya_(std::move(dosya)) {
    auto b = Yeni();
    const auto& adimlar = SemaAdimlari();
    // A new file answers 0, so all steps run on it.
    int surum = static_cast<int>(b->TekSayi("PRAGMA user_version"));
    if (surum > static_cast<int>(adimlar.size()))
        throw DepoHatasi("veritabanı bu sunucudan yeni bir şema sürümünde (" + std::to_string(surum) + ")");
    // A step may build a table anew under its old name, which foreign keys would refuse
    // halfway; they are checked as a whole before each step commits instead.
    b->Yurut("PRAGMA foreign_keys=OFF");
    // SQLite ignores a change of foreign_keys inside a transaction, so it is switched outside the
    // loop. Each step commits alone: if step 5 fails, the file stays at version 4 and the next
    // start resumes there.
    for (; surum < static_cast<int>(adimlar.size()); ++surum) {
        Islem islem(*b);
        const auto& adim = adimlar[static_cast<std::size_t>(surum)];
        b->Yurut(std::string(adim.sqlite));
        if (adim.kod)
            adim.kod(*b);
        // The check returns one row per violation; throwing before Onayla leaves the step
        // uncommitted.
        if (!b->Sorgula("PRAGMA foreign_key_check", {}).Bos())
            throw DepoHatasi("şema adımı " + std::to_string(surum + 1) + " yabancı anahtarları bozdu");
        b->Yurut("PRAGMA user_version=" + std::to_string(surum + 1));
        islem.Onayla();
    }
    b->Yurut("PRAGMA foreign_keys=ON");
    bosta_.push_back(std::move(b));
}

SqliteDepo::~SqliteDepo() = default;

std::unique_ptr<SqliteBaglantisi> SqliteDepo::Yeni() {
    return std::make_unique<SqliteBaglantisi>(dosya_);
}

Depo::Tutucu SqliteDepo::Al() {
    std::unique_ptr<SqliteBaglantisi> b;
    {
        // The lock guards only the idle list; files are opened outside it. There is no upper limit
        // here, so a caller never waits for another's connection.
        std::lock_guard l(kilit_);
        if (!bosta_.empty()) {
            b = std::move(bosta_.back());
            bosta_.pop_back();
        }
    }
    if (!b)
        b = Yeni();
    return Tutucu(b.release(), [this](DepoBaglantisi* d) {
        std::unique_ptr<SqliteBaglantisi> geri(static_cast<SqliteBaglantisi*>(d));
        geri->IslemGeriAl(); // never hand on a connection with an open transaction
        std::lock_guard l(kilit_);
        // Up to 16 idle connections are kept. A surplus one is closed when geri goes out of scope,
        // after the lock is released.
        if (bosta_.size() < 16)
            bosta_.push_back(std::move(geri));
    });
}

int SqliteDepo::SemaSurumu() {
    return static_cast<int>(Al()->TekSayi("PRAGMA user_version"));
}

} // namespace rvz::sunucu
