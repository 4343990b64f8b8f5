// Change counters: a row of `degisiklikler` per kind of data that a server process keeps in
// memory. Every write of that data bumps its counter in the writer's own transaction, so a
// process that sees an unchanged counter knows its copy is current, whichever process wrote.
// Plain SQL, the same for every backend.
#pragma once

#include "depo.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace rvz::sunucu {

// The catalogue: every item written carries the counter value of its write in `DEGISIM`.
inline constexpr std::string_view kStokDegisikligi = "stoklar";

std::int64_t DegisiklikSayaci(DepoBaglantisi& b, std::string_view tur);
// Bumps the counter inside the caller's transaction and answers its new value.
std::int64_t DegisiklikBildir(DepoBaglantisi& b, std::string_view tur);

// Bumps the catalogue's counter once and stamps the items `stoknolar` with it. A writer of many items
// may stamp them as it writes them with `tahmin`, the value StokDegisikligiTahmini gave at its start:
// they are then stamped again only when another writer has taken that value meanwhile.
void StoklarDegisti(DepoBaglantisi& b, const std::vector<std::int64_t>& stoknolar, std::int64_t tahmin = 0);
// The value the catalogue's counter will most likely get from this transaction's bump.
std::int64_t StokDegisikligiTahmini(DepoBaglantisi& b);

} // namespace rvz::sunucu
