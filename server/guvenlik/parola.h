// Passwords and session keys: Argon2id hashes (libsodium) for what users type, random 256-bit
// keys for sessions, kept in the database only as their BLAKE2b digest.
#pragma once

#include <string>
#include <string_view>

namespace rvz::sunucu {

// The Argon2id hash of a password, in libsodium's self-describing text form ("$argon2id$…").
std::string ParolaOzetle(std::string_view parola);
// Whether `parola` matches the stored hash; false for anything that is not a hash.
bool ParolaDogrula(const std::string& ozet, std::string_view parola);
// Whether a stored value is already a hash (and not a password kept in clear by an older schema).
bool ParolaOzetiMi(std::string_view deger);

// A new session key: 32 random bytes as 64 lower-case hex digits.
std::string YeniOturumAnahtari();
// What the database keeps of a session key: the hex of its 256-bit BLAKE2b digest. A copy of the
// database then opens no session.
std::string AnahtarOzeti(std::string_view anahtar);

} // namespace rvz::sunucu
