/*
 * Numbers catalogue changes and stamps the changed items with them. A writer may first take an
 * estimate, stamp its items while writing, and then call StoklarDegisti in the same transaction,
 * which bumps the counter and restamps only if the estimate missed. Readers compare the counters
 * of all rows.
 */
#include "degisiklik.h"

#include <algorithm>
#include <iterator>

namespace rvz::sunucu {

int SiparisPayi(std::int64_t carino) {
    // Leaves out row 0: results run from 1 to 15. Adding n keeps negative numbers in range: -1
    // gives -1, then 14, then row 15.
    constexpr std::int64_t n = kStokDegisiklikPayi - 1;
    return 1 + static_cast<int>(((carino % n) + n) % n);
}

std::vector<std::int64_t> StokDegisiklikSayaclari(DepoBaglantisi& b) {
    std::vector<std::int64_t> sayaclar(kStokDegisiklikPayi, 0);
    for (const auto& r : b.Sorgula("SELECT PAY, SAYAC FROM stok_degisiklikleri", {}).satirlar)
        if (const auto pay = Sayi(r[0]); pay >= 0 && pay < kStokDegisiklikPayi)
            sayaclar[static_cast<std::size_t>(pay)] = Sayi(r[1]);
    return sayaclar;
}

std::int64_t StokDegisikligiTahmini(DepoBaglantisi& b, int pay) {
    return b.TekSayi("SELECT SAYAC FROM stok_degisiklikleri WHERE PAY = ?", {std::int64_t{pay}}) + 1;
}

void StoklarDegisti(DepoBaglantisi& b, const std::vector<std::int64_t>& stoknolar, std::int64_t tahmin,
                    int pay) {
    if (stoknolar.empty())
        return;
    // Bump before reading: the update locks the row, so the value read next belongs to this
    // transaction alone.
    b.Calistir("UPDATE stok_degisiklikleri SET SAYAC = SAYAC + 1 WHERE PAY = ?", {std::int64_t{pay}});
    const auto deger = b.TekSayi("SELECT SAYAC FROM stok_degisiklikleri WHERE PAY = ?", {std::int64_t{pay}});
    if (deger == tahmin)
        return;
    // A few fixed statement sizes, the last piece padded with its own last number: any number of
    // items prepares at most four statements, each far below every database's parameter limit.
    constexpr std::size_t kBoylar[] = {1, 8, 64, 512};
    // Nine items use the 64-place statement, the ninth number filling the 55 spare places; repeats
    // in an IN list change nothing.
    for (std::size_t i = 0; i < stoknolar.size();) {
        const auto kalan = stoknolar.size() - i;
        std::size_t boy = kBoylar[std::size(kBoylar) - 1];
        for (const auto aday : kBoylar)
            if (aday >= kalan) {
                boy = aday;
                break;
            }
        std::vector<Veri> p{std::int64_t{pay}, deger};
        std::string yerler;
        for (std::size_t j = 0; j < boy; ++j) {
            yerler += j == 0 ? "?" : ", ?";
            p.emplace_back(stoknolar[std::min(i + j, stoknolar.size() - 1)]);
        }
        b.Calistir("UPDATE stoklar SET DEGISIMPAYI = ?, DEGISIM = ? WHERE STOKNO IN (" + yerler + ")", p);
        i += std::min(boy, kalan);
    }
}

} // namespace rvz::sunucu
