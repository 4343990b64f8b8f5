/*
 * Each function makes one call through the operation's client, passing a session copy through
 * Devret, and hands the caller a result of its own. Lists arrive as a reader that Doldur drains
 * into a new data set.
 */
#include "cari_cagrilari.h"

#include "proxim.h"

namespace rvz::sales {

namespace {

std::unique_ptr<TVeriSeti> Doldur(TDBXReader* okuyucu) {
    // No reader at all is an error, unlike a reader without rows.
    if (!okuyucu)
        throw UzakHata("Sunucu cari listesi göndermedi.");
    auto veri = std::make_unique<TVeriSeti>();
    veri->OkuyucudanDoldur(*okuyucu);
    return veri;
}

} // namespace

std::unique_ptr<TVeriSeti> CarileriAra(app::UzakCagri& c, const std::string& aranan) {
    return Doldur(c.Istemci().CariAra(app::Devret(c.BilgiKopyasi()), aranan));
}

std::unique_ptr<TVeriSeti> DurumdakiCariler(app::UzakCagri& c, int n) {
    return Doldur(c.Istemci().CariSepetVer(app::Devret(c.BilgiKopyasi()), n));
}

int SepettekiCariSayisi(app::UzakCagri& c) {
    return c.Istemci().SepetSayisi(app::Devret(c.BilgiKopyasi()));
}

TTusSonuclari DurumSayilari(app::UzakCagri& c) {
    const auto* sonuc = c.Istemci().TusSonuclariVer(app::Devret(c.BilgiKopyasi()));
    if (!sonuc)
        throw UzakHata("Sunucu sipariş sayılarını göndermedi.");
    TTusSonuclari sayilar;
    // Copied, so the caller gets a value and not the client's pointer.
    sayilar.Kopyala(*sonuc);
    return sayilar;
}

} // namespace rvz::sales
