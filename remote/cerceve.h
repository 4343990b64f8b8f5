// Frames: a little-endian payload length, then the payload. The limits, and the splitter that
// cuts a byte stream into payloads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rvz {

inline constexpr std::size_t kCerceveBasligi = 4;                     // little-endian payload length
inline constexpr std::uint32_t kVarsayilanEnBuyukCerceve = 64u << 20; // 64 MiB
// The largest hello a server takes: a machine identifier and a session key need far less.
inline constexpr std::uint32_t kEnBuyukSelam = 1024;
// The largest call a server takes after the hello: the largest real one, a mail of 20,000
// characters, needs a fraction of it. Answers may be as large as kVarsayilanEnBuyukCerceve.
inline constexpr std::uint32_t kEnBuyukCagri = 256 * 1024;

// Splits a byte stream into frame payloads.
class CerceveAyirici {
public:
    enum class Durum { Tamam, DahaFazla, Bozuk };
    explicit CerceveAyirici(std::uint32_t enBuyuk = kVarsayilanEnBuyukCerceve) : enBuyuk_(enBuyuk) {}

    void Ekle(std::string_view baytlar) { tampon_.append(baytlar); }
    // A new limit for the frames still to come (the hello's is smaller than the calls').
    void EnBuyukAta(std::uint32_t enBuyuk) { enBuyuk_ = enBuyuk; }
    // Tamam: one payload in `govde`; DahaFazla: wait for more bytes; Bozuk: see Hata().
    Durum Sonraki(std::string& govde);
    const std::string& Hata() const { return hata_; }
    bool BosMu() const { return tampon_.empty(); }
    // Bytes still needed to complete the current frame (at least 1 while incomplete).
    std::size_t Gereken() const;

private:
    std::uint32_t enBuyuk_;
    std::string tampon_;
    std::string hata_;
};

} // namespace rvz
