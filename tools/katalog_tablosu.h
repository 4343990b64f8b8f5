// The member catalogue as a Markdown table, for docs/protocol.md and `ruvizezevuv-call --list`.
#pragma once

#include <string>

namespace rvz {

// One row per member in catalogue order: name, parameters (kind, `out` for outputs),
// result kind, whether the client calls it, and whether the server implements it (or why not).
std::string KatalogTablosu();

} // namespace rvz
