// Orders out to the accounting system, each exactly once: a cursor given in the order the
// orders became visible, read by `after=`, and an acknowledgement per order. What the accounting
// system did with an order (its state, each line's delivered and cancelled quantities) comes back
// the same way.
#pragma once

#include "aktarim.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace rvz::sunucu {

inline constexpr std::int64_t kEnCokSiparisListesi = 1000;

// The orders whose cursor is above `sonra`, at most `adet`, in cursor order:
// {"orders": [...], "next": the last cursor listed (or `sonra`)}. Orders that have none get their
// cursors first, under a lock every server shares, so that a cursor handed out is never below one
// a reader has already seen.
nlohmann::json SiparisleriVer(Depo& depo, std::int64_t sonra, std::int64_t adet);

// Marks the order taken; answers false when there is no such order. Repeating it changes nothing.
bool SiparisAlindi(Depo& depo, std::int64_t idno, std::int64_t simdi);

// Sets the order's state ("DURUM", 0–5) and its lines' delivered and cancelled quantities
// ("lines": [{"SIRANO", "TESLIMEDILEN", "IPTALEDILEN"}]). False when there is no such order;
// AktarimHatasi for a bad field (its `sira` is the line's place, or 0).
bool SiparisGuncelle(Depo& depo, std::int64_t idno, const nlohmann::json& govde);

} // namespace rvz::sunucu
