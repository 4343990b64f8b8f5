/*
 * Makes one-time passwords and turns text from forms and links into checked values: whole numbers,
 * dates, dealer numbers. The parsers answer bad text with an empty optional, so the caller chooses
 * the error.
 */
#include "ortak.h"

#include "arama.h"
#include "yuzde_kodlama.h"

#include <sodium.h>

#include <charconv>
#include <stdexcept>

namespace rvz::sunucu::panel {

std::string TekSeferlikParola() {
    static constexpr std::string_view kHarfler = "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // sodium_init returns 1 when the library is already set up, so calling it each time is fine;
    // only a negative result is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium başlatılamadı");
    std::string p;
    for (int i = 0; i < 10; ++i)
        p += kHarfler[randombytes_uniform(static_cast<std::uint32_t>(kHarfler.size()))];
    return p;
}

std::string YuzdeKodlaYol(std::string_view s) {
    return YuzdeKodla(s);
}

std::optional<std::int64_t> TamSayiCoz(std::string_view s) {
    std::int64_t d = 0;
    const auto [son, hata] = std::from_chars(s.data(), s.data() + s.size(), d);
    // from_chars stops at the first character it cannot use: "12a" yields 12 with son at the 'a',
    // and is refused here.
    if (s.empty() || hata != std::errc{} || son != s.data() + s.size())
        return std::nullopt;
    return d;
}

std::vector<std::int64_t> BayileriBul(DepoBaglantisi& b, std::string_view ara) {
    const auto aranan = AramaAnahtari(ara);
    std::vector<std::int64_t> nolar;
    b.Gez("SELECT CARINO, CARIKOD, CARIADI FROM cariler ORDER BY CARIKOD", {},
          [&](const std::vector<Veri>& r) {
              // Folding happens here and not in the query, so every dealer is read.
              if (aranan.empty() || AramaAnahtari(Metin(r[1])).find(aranan) != std::string::npos ||
                  AramaAnahtari(Metin(r[2])).find(aranan) != std::string::npos)
                  nolar.push_back(Sayi(r[0]));
          });
    return nolar;
}

std::optional<Gun> GunCoz(std::string_view s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-')
        return std::nullopt;
    const auto yil = TamSayiCoz(s.substr(0, 4)), ay = TamSayiCoz(s.substr(5, 2)),
               gun = TamSayiCoz(s.substr(8, 2));
    // TamSayiCoz lets a '-' through, as in "-5"; the lower bounds refuse it.
    if (!yil || !ay || !gun || *yil < 1900 || *ay < 1 || *ay > 12 || *gun < 1 || *gun > 31)
        return std::nullopt;
    return Gun{static_cast<int>(*yil), static_cast<int>(*ay), static_cast<int>(*gun)};
}

} // namespace rvz::sunucu::panel
