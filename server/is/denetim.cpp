#include "denetim.h"

#include <algorithm>

namespace rvz::sunucu {

std::int64_t Denetle(const IsOrtami& o, DepoBaglantisi& b, const CagriBaglami& baglam,
                     const DenetimKaydi& k) {
    // The connection's address ends in its port, which says nothing about who called.
    const auto& uc = baglam.adres;
    const auto adres = uc.substr(0, std::min(uc.size(), uc.rfind(':')));
    b.Calistir("INSERT INTO denetim (ZAMAN, OLAY, SONUC, BILGISAYARID, ADRES, KULLANICIADI, AYRINTI) "
               "VALUES (?, ?, ?, ?, ?, ?, ?)",
               {o.saat(), std::string(k.olay), std::string(k.sonuc), Utf8Onar(baglam.makineId), adres,
                Utf8Onar(k.kullaniciAdi), k.ayrinti});
    return b.SonEklenenNo();
}

} // namespace rvz::sunucu
