#include "degisiklik.h"

#include <algorithm>
#include <iterator>

namespace rvz::sunucu {

std::int64_t DegisiklikSayaci(DepoBaglantisi& b, std::string_view tur) {
    return b.TekSayi("SELECT SAYAC FROM degisiklikler WHERE TUR = ?", {std::string(tur)});
}

std::int64_t DegisiklikBildir(DepoBaglantisi& b, std::string_view tur) {
    b.Calistir("UPDATE degisiklikler SET SAYAC = SAYAC + 1 WHERE TUR = ?", {std::string(tur)});
    return DegisiklikSayaci(b, tur);
}

std::int64_t StokDegisikligiTahmini(DepoBaglantisi& b) {
    return DegisiklikSayaci(b, kStokDegisikligi) + 1;
}

void StoklarDegisti(DepoBaglantisi& b, const std::vector<std::int64_t>& stoknolar, std::int64_t tahmin) {
    if (stoknolar.empty())
        return;
    const auto deger = DegisiklikBildir(b, kStokDegisikligi);
    if (deger == tahmin)
        return;
    // A few fixed statement sizes, the last piece padded with its own last number: any number of
    // items prepares at most four statements, each far below every database's parameter limit.
    constexpr std::size_t kBoylar[] = {1, 8, 64, 512};
    for (std::size_t i = 0; i < stoknolar.size();) {
        const auto kalan = stoknolar.size() - i;
        std::size_t boy = kBoylar[std::size(kBoylar) - 1];
        for (const auto aday : kBoylar)
            if (aday >= kalan) {
                boy = aday;
                break;
            }
        std::vector<Veri> p{deger};
        std::string yerler;
        for (std::size_t j = 0; j < boy; ++j) {
            yerler += j == 0 ? "?" : ", ?";
            p.emplace_back(stoknolar[std::min(i + j, stoknolar.size() - 1)]);
        }
        b.Calistir("UPDATE stoklar SET DEGISIM = ? WHERE STOKNO IN (" + yerler + ")", p);
        i += std::min(boy, kalan);
    }
}

} // namespace rvz::sunucu
