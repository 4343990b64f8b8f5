#include "degisiklik.h"

namespace rvz::sunucu {

std::int64_t DegisiklikSayaci(DepoBaglantisi& b, std::string_view tur) {
    return b.TekSayi("SELECT SAYAC FROM degisiklikler WHERE TUR = ?", {std::string(tur)});
}

std::int64_t DegisiklikBildir(DepoBaglantisi& b, std::string_view tur) {
    b.Calistir("UPDATE degisiklikler SET SAYAC = SAYAC + 1 WHERE TUR = ?", {std::string(tur)});
    return DegisiklikSayaci(b, tur);
}

void StoklarDegisti(DepoBaglantisi& b, const std::string& sart, const std::vector<Veri>& p) {
    std::vector<Veri> q{DegisiklikBildir(b, kStokDegisikligi)};
    q.insert(q.end(), p.begin(), p.end());
    b.Calistir("UPDATE stoklar SET DEGISIM = ? WHERE " + sart, q);
}

} // namespace rvz::sunucu
