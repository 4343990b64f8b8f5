// What every business handler shares: the storage, the settings, the caller and the
// helpers that register a handler with the caller's identity checked.
#pragma once

#include "dagitici.h"
#include "depo.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace rvz::sunucu {

struct IsAyarlari {
    int beklenenSurum = 13; // the client version the server expects (Version of the login record)
    int enCokAramaSonucu = 3000;
    // A session ends after this long without a call (and at the client's logout).
    std::chrono::seconds oturumSuresi = std::chrono::hours(12);
    // This many wrong passwords for one user name, or from one machine, within `kilitSuresi`
    // close the login to them for `kilitSuresi` after the last one.
    int hataliDenemeSiniri = 5;
    std::chrono::seconds kilitSuresi = std::chrono::minutes(15);
};

// The time as Unix seconds; the business reads it through IsOrtami::saat, which tests replace.
std::int64_t UnixSaniye();

class StokDizini;
std::shared_ptr<StokDizini> YeniStokDizini();

struct IsOrtami {
    Depo& depo;
    IsAyarlari ayarlar;
    // Called after a mail has been stored in the outbox (wakes the outbox sender).
    std::function<void()> postaGeldi = nullptr;
    // The catalogue in memory for the stock search, kept current with the database.
    std::shared_ptr<StokDizini> stokDizini = YeniStokDizini();
    std::function<std::int64_t()> saat = UnixSaniye;
};

// What a caller is told when the storage failed under its call (the log has the reason).
inline constexpr std::string_view kVeritabaniHatasi =
    "Sunucuda veritabanı hatası oluştu, lütfen tekrar deneyin.";

// The user behind the calling machine.
struct Arayan {
    int sirano = 0;
    std::string adi;
    int tip = 0;        // MusteriTipi 0..4
    int carino = 0;     // own dealer account (dealer users)
    int saticino = 0;   // own representative number (representatives)
    std::string makine; // the machine identifier of the connection's hello
    bool Temsilci() const { return tip == 1 || tip == 2; }
};

// The user of the caller's session: its key must name a live session of that machine, whose user
// is still active and registered for it. Keeps the session alive.
std::optional<Arayan> ArayanBul(const IsOrtami& o, DepoBaglantisi& b, const CagriBaglami& baglam);

// Raises the refusal unless the caller may act for dealer `carino`:
// dealers only for their own account, type 1 for the dealers assigned to them, type 2 for all.
void CariYetkisi(DepoBaglantisi& b, const Arayan& a, std::int64_t carino);
// The active dealer of a session record argument, checked against the caller's rights.
int OturumCarisi(DepoBaglantisi& b, const Arayan& a, const Konumlar& k, int konum);

// One call of a business handler.
struct IsCagrisi {
    IsOrtami& ortam;
    DepoBaglantisi& b;
    const Arayan& arayan;
    Konumlar& k;
};

// Registers a member whose handler runs with a storage connection and a registered caller.
void IsKaydet(Dagitici& d, IsOrtami& o, std::string_view uye, std::function<void(IsCagrisi&)> f);

// Input texts: control characters removed (tab and line breaks kept when `satirli`),
// refused with a Turkish message when longer than `enCok` characters.
std::string TemizMetin(std::string_view s, std::size_t enCok, std::string_view alan, bool satirli = false);
// A quantity must be a finite number above zero and at most 100,000.
double MiktarDenetle(double miktar);

// A date argument: an OLE date between 1900 and 2200 (day numbers 2 .. 109575), else refused.
double TarihDenetle(double t);

// Current local time as an OLE Automation date.
double Simdi();

} // namespace rvz::sunucu
