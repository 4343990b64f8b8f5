// The machines that asked to be registered (a login from a machine the distributor does not
// know), for the distributor to approve for a user or to refuse.
#pragma once

#include "depo.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace rvz::sunucu {

enum class KayitDurumu : std::int64_t { bekliyor = 0, onaylandi = 1, reddedildi = 2 };

// "pending", "approved", "rejected" and back.
std::optional<KayitDurumu> KayitDurumuCoz(std::string_view ad);

// {"registrations": [{"BILGISAYARID", "KULLANICIADI" (the name typed), "KAYNAK", "ILK", "SON"
// (Unix seconds), "state"}]}, the latest first, at most 1000.
nlohmann::json KayitIstekleri(Depo& depo, KayitDurumu durum);

enum class KayitSonucu { tamam, istekYok, kullaniciYok };
// Binds the machine to the user `kullanici`: the user's next login from it goes through.
KayitSonucu KayitOnayla(Depo& depo, const std::string& makine, const std::string& kullanici, double simdiOle);
KayitSonucu KayitReddet(Depo& depo, const std::string& makine);
// Unbinds the machine from its user and ends its sessions: its next login asks to be registered
// again. False when the machine is not registered.
bool MakineBaginiKaldir(Depo& depo, const std::string& makine);

} // namespace rvz::sunucu
