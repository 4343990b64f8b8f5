/*
 * Rewrites a statement in one pass, copying what needs no change, and maps result column names
 * back. The two functions depend on each other: an alias quoted on the way out returns with its
 * capitals, by which PgSutunAdi knows to leave it alone.
 */
#include "pg_sql.h"

#include <algorithm>
#include <cctype>

namespace rvz::sunucu {

namespace {

bool Harf(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

} // namespace

std::string PgSql(std::string_view sql) {
    std::string s;
    s.reserve(sql.size() + 16);
    int sonNo = 0;
    for (std::size_t i = 0; i < sql.size();) {
        const char c = sql[i];
        if (c == '\'' || c == '"') { // a literal or a quoted name, copied whole
            // A doubled quote reads as two adjacent literals, so 'it''s ?' is still copied
            // untouched.
            const auto son = sql.find(c, i + 1);
            const auto n = (son == std::string_view::npos ? sql.size() : son + 1) - i;
            s.append(sql.substr(i, n));
            i += n;
            continue;
        }
        if (c == '?') {
            std::size_t j = i + 1;
            int no = 0;
            while (j < sql.size() && std::isdigit(static_cast<unsigned char>(sql[j])))
                no = no * 10 + (sql[j++] - '0');
            // A bare ? takes one more than the highest number so far, as in SQLite: "? ?5 ?"
            // becomes "$1 $5 $6".
            no = j > i + 1 ? no : sonNo + 1;
            sonNo = std::max(sonNo, no);
            s += '$';
            s += std::to_string(no);
            i = j;
            continue;
        }
        // "AS Tutar" keeps its case only when quoted.
        if ((c == 'A' || c == 'a') && i + 3 < sql.size() && (sql[i + 1] == 'S' || sql[i + 1] == 's') &&
            sql[i + 2] == ' ' && (i == 0 || !Harf(sql[i - 1]))) {
            std::size_t j = i + 3;
            while (j < sql.size() && Harf(sql[j]))
                ++j;
            const auto ad = sql.substr(i + 3, j - i - 3);
            // Names without lower-case letters stay unquoted. A type after CAST's AS passes here
            // too and must be in capitals to remain a type name.
            if (std::any_of(ad.begin(), ad.end(),
                            [](char h) { return std::islower(static_cast<unsigned char>(h)); })) {
                s.append(sql.substr(i, 3));
                s += '"';
                s.append(ad);
                s += '"';
                i = j;
                continue;
            }
        }
        s += c;
        ++i;
    }
    return s;
}

std::string PgSutunAdi(std::string_view ad) {
    std::string s(ad);
    if (std::any_of(s.begin(), s.end(), [](char h) { return std::isupper(static_cast<unsigned char>(h)); }))
        return s; // a quoted alias
    for (auto& h : s)
        h = static_cast<char>(std::toupper(static_cast<unsigned char>(h)));
    return s;
}

} // namespace rvz::sunucu
