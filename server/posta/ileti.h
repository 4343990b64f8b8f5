// One outbox mail turned into an Internet message: UTF-8 text, the subject as an encoded
// word, the body in base64 with CRLF line ends. Nothing a dealer typed can start a header
// line or end the message: the subject is encoded whole, addresses that are not plain
// addresses are left out, and the body carries only base64 characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rvz::sunucu {

struct GidenPosta {
    std::int64_t sirano = 0;
    std::string kimlik;     // random part of the Message-ID, fixed for the outbox row
    std::int64_t tarih = 0; // when the dealer sent it (Unix seconds)
    std::string gonderen;   // From
    std::string alici;      // To
    std::string yanitla;    // Reply-To; left out when empty or not a plain address
    std::string baslik;
    std::string govde;
};

// A plain address "local@domain": printable ASCII without spaces, quotes, brackets, commas
// or semicolons, exactly one "@", non-empty on both sides.
bool AdresGecerli(std::string_view adres);

std::string Base64(std::string_view baytlar);
// RFC 2047 "B" encoded words of UTF-8 text, each at most 75 characters, whole characters
// per word, folded onto continuation lines. Control characters become spaces.
std::string KodluBaslik(std::string_view metin);
// "Sat, 12 Dec 2026 23:18:22 +0000"
std::string PostaTarihi(std::int64_t unixSaniye);
// "<b2b.17.3fa9…@domain-of-sender>": the same for every attempt of one outbox row, so a relay
// or the recipient can drop a copy that was delivered twice.
std::string MesajKimligi(const GidenPosta& p);

std::string IletiOlustur(const GidenPosta& p);

} // namespace rvz::sunucu
