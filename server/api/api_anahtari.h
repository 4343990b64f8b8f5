// The integration API's keys: "rvz_" + a public part that finds the key's row + "_" + a secret
// part kept only as its Argon2id hash. A key carries scopes; a revoked key opens nothing.
#pragma once

#include "depo.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rvz::sunucu {

// Every scope a key may carry.
const std::vector<std::string_view>& ApiKapsamlari();

// Adds a key named `ad` with the scopes given; answers the key, which is shown this once.
// Raises std::runtime_error (Turkish) for an unknown scope or a name in use.
std::string ApiAnahtariEkle(Depo& depo, const std::string& ad, const std::vector<std::string>& kapsamlar,
                            std::int64_t simdi);
// Revokes the key `ad`; false when there is no live key of that name.
bool ApiAnahtariIptal(Depo& depo, const std::string& ad, std::int64_t simdi);
// The keys as the admin lists them: never the key itself.
struct ApiAnahtarBilgisi {
    std::string ad, kapsam;
    std::int64_t olusturuldu = 0, iptal = 0; // Unix seconds, 0: live
};
std::vector<ApiAnahtarBilgisi> ApiAnahtarlari(Depo& depo);

struct ApiKimligi {
    std::string ad;
    std::vector<std::string> kapsamlar;
    bool Kapsar(std::string_view kapsam) const;
};

// Checks keys against the database. A key checked once is remembered by its BLAKE2b digest, so
// that Argon2id runs once per key and process; a wrong secret for a real key's public part is
// hashed at most once a second, so that guessing costs the server nothing.
class ApiAnahtarDenetcisi {
public:
    explicit ApiAnahtarDenetcisi(std::function<std::int64_t()> saat) : saat_(std::move(saat)) {}
    // The key's identity, or nothing for a malformed, unknown, wrong or revoked key.
    std::optional<ApiKimligi> Dogrula(DepoBaglantisi& b, std::string_view anahtar);

private:
    std::function<std::int64_t()> saat_;
    std::mutex kilit_;
    std::map<std::string, std::string> dogrulanmis_; // public part -> digest of the whole key
    std::map<std::string, std::int64_t> sonHata_;    // public part -> time of the last wrong secret
};

} // namespace rvz::sunucu
