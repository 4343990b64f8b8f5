// The schema steps, oldest first, each in the dialects of both backends. A database counts
// the steps applied to it (SQLite in its user_version, PostgreSQL in the sema_surumu table),
// so both backends stand at the same version number after the same steps.
#pragma once

#include <string_view>
#include <vector>

namespace rvz::sunucu {

class DepoBaglantisi;

struct SemaAdimi {
    std::string_view sqlite;
    std::string_view postgresql;
    // Work SQL cannot do, run after the step's SQL in the same transaction.
    void (*kod)(DepoBaglantisi&) = nullptr;
};

const std::vector<SemaAdimi>& SemaAdimlari();

} // namespace rvz::sunucu
