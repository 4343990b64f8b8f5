// The back office's staff: accounts with a role and a password kept as its Argon2id hash, and
// their browser sessions (a random key in a cookie, only its digest in the database, and a form
// token of its own that every form must carry back).
#pragma once

#include "depo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rvz::sunucu {

enum class PersonelRolu { yonetici, operatorPersoneli };

std::string_view RolAdi(PersonelRolu r); // "yonetici", "operator"
std::optional<PersonelRolu> RolCoz(std::string_view ad);

// A session lasts while it is used: it ends after this long without a request, and in any case
// after kPanelOturumuEnUzun.
inline constexpr std::int64_t kPanelOturumuBosta = 30 * 60;
inline constexpr std::int64_t kPanelOturumuEnUzun = 12 * 60 * 60;
// After this many wrong passwords in a row the account waits kPersonelKilidi seconds.
inline constexpr std::int64_t kPersonelHataSiniri = 5;
inline constexpr std::int64_t kPersonelKilidi = 15 * 60;

// Adds a staff account, or sets the role and password of the one of that name (and opens it again).
// Raises std::runtime_error (Turkish) for a bad name or a short password.
void PersonelEkle(Depo& depo, const std::string& ad, PersonelRolu rol, std::string_view parola,
                  std::int64_t simdi);
// Closes the account and its sessions; false when there is no such account.
bool PersonelKapat(Depo& depo, const std::string& ad);

struct PersonelBilgisi {
    std::string ad;
    PersonelRolu rol;
    bool aktif;
};
std::vector<PersonelBilgisi> PersonelListesi(Depo& depo);

struct PanelOturumu {
    std::string anahtar;      // the cookie's value; only at login, empty when found by it
    std::string formAnahtari; // what every form carries back
    std::string personel;
    PersonelRolu rol = PersonelRolu::operatorPersoneli;
    std::string bildirim; // the message left for the next page, taken once
};

enum class GirisSonucu { tamam, hatali, kilitli };
struct PanelGirisi {
    GirisSonucu sonuc = GirisSonucu::hatali;
    std::optional<PanelOturumu> oturum;
};
// Checks the name and password; opens a session when they match an active account that is not locked.
PanelGirisi PanelGirisYap(Depo& depo, const std::string& ad, std::string_view parola, std::int64_t simdi);

// The live session of a cookie's key, or nothing; keeps it alive and takes its message.
std::optional<PanelOturumu> PanelOturumuBul(Depo& depo, std::string_view anahtar, std::int64_t simdi);
void PanelOturumuKapat(Depo& depo, std::string_view anahtar);
// Leaves a message for the session's next page.
void PanelBildirimi(Depo& depo, std::string_view anahtar, const std::string& metin);

// Whether a form's token is the session's (in constant time).
bool FormAnahtariDogru(const PanelOturumu& o, std::string_view verilen);

} // namespace rvz::sunucu
