// Change counters for the catalogue, which every server process keeps in memory (the search
// index). The counter is split in `kStokDegisiklikPayi` rows of `stok_degisiklikleri`: a writer
// bumps one row in its own transaction and stamps the items it wrote with (row, new value) in
// `DEGISIMPAYI`, `DEGISIM`. Within a row the values follow the commits, because the row stays
// locked until the writer commits; so a process that saw a row's value has seen every item
// stamped up to it, and one whose values are all unchanged knows its copy is current, whichever
// process wrote. Orders of different dealers bump different rows and do not queue on one.
// Plain SQL, the same for every backend.
#pragma once

#include "depo.h"

#include <cstdint>
#include <vector>

namespace rvz::sunucu {

inline constexpr int kStokDegisiklikPayi = 16;
// Row 0 is the imports' and the single item writes'; orders spread over the others by dealer.
inline constexpr int kAktarimPayi = 0;
int SiparisPayi(std::int64_t carino);

// Every row's value, by row.
std::vector<std::int64_t> StokDegisiklikSayaclari(DepoBaglantisi& b);

// Bumps row `pay` once and stamps the items `stoknolar` with it. A writer of many items may stamp
// them as it writes them with `tahmin`, the value StokDegisikligiTahmini gave at its start: they
// are then stamped again only when another writer has taken that value meanwhile.
void StoklarDegisti(DepoBaglantisi& b, const std::vector<std::int64_t>& stoknolar, std::int64_t tahmin = 0,
                    int pay = kAktarimPayi);
// The value row `pay` will most likely get from this transaction's bump.
std::int64_t StokDegisikligiTahmini(DepoBaglantisi& b, int pay = kAktarimPayi);

} // namespace rvz::sunucu
