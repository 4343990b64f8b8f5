// The business layer's SQL as PostgreSQL takes it: `?` and `?N` placeholders become `$N`
// (outside quotes), and aliases written in mixed case are quoted so that PostgreSQL keeps
// their case, as SQLite does.
#pragma once

#include <string>
#include <string_view>

namespace rvz::sunucu {

std::string PgSql(std::string_view sql);

// A result column's name as SQLite would give it: unquoted names come back from PostgreSQL
// folded to lower case and go back to upper case (the schema's names are upper case).
std::string PgSutunAdi(std::string_view ad);

} // namespace rvz::sunucu
