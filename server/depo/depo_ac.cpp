/*
 * Chooses the backend from the form of the database string and gives the row-lock suffix its SQL
 * understands.
 */
#include "depo.h"
#include "pg_depo.h"
#include "sqlite_depo.h"

namespace rvz::sunucu {

std::unique_ptr<Depo> DepoAc(const std::string& db) {
    const std::string_view d = db;
    if (d.starts_with("postgresql://") || d.starts_with("postgres://"))
        return std::make_unique<PgDepo>(db);
    if (d.starts_with("postgres:"))
        return std::make_unique<PgDepo>(std::string(d.substr(9)));
    return std::make_unique<SqliteDepo>(db);
}

std::string_view SatirKilidi(const DepoBaglantisi& b) {
    return b.Lehcesi() == Lehce::postgresql ? " FOR UPDATE" : "";
}

} // namespace rvz::sunucu
