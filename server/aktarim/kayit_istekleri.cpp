/*
 * Lists the requests of unknown machines and settles them. Approval ties the machine to a user in
 * makineler and marks its request, refusal marks the request alone, and unbinding removes the tie
 * together with the machine's sessions. Each change runs in a transaction that is committed only
 * on success, so the early returns keep nothing.
 */
#include "kayit_istekleri.h"

#include <nlohmann/json.hpp>

namespace rvz::sunucu {

namespace {
// Indexed by the value of KayitDurumu, so the order must follow the enum: place 1 is "approved",
// as onaylandi is 1.
constexpr std::string_view kDurumAdlari[] = {"pending", "approved", "rejected"};
}

std::optional<KayitDurumu> KayitDurumuCoz(std::string_view ad) {
    for (std::size_t i = 0; i < std::size(kDurumAdlari); ++i)
        if (kDurumAdlari[i] == ad)
            return static_cast<KayitDurumu>(i);
    return std::nullopt;
}

nlohmann::json KayitIstekleri(Depo& depo, KayitDurumu durum) {
    auto b = depo.Al();
    auto liste = nlohmann::json::array();
    for (const auto& r :
         b->Sorgula("SELECT BILGISAYARID, KULLANICIADI, KAYNAK, ILK, SON FROM kayit_istekleri "
                    "WHERE DURUM = ? ORDER BY SON DESC LIMIT 1000",
                    {static_cast<std::int64_t>(durum)})
             .satirlar)
        liste.push_back({{"BILGISAYARID", Metin(r[0])},
                         {"KULLANICIADI", Metin(r[1])},
                         {"KAYNAK", Metin(r[2])},
                         {"ILK", Sayi(r[3])},
                         {"SON", Sayi(r[4])},
                         {"state", kDurumAdlari[static_cast<std::size_t>(durum)]}});
    return {{"registrations", std::move(liste)}};
}

KayitSonucu KayitOnayla(Depo& depo, const std::string& makine, const std::string& kullanici,
                        double simdiOle) {
    auto b = depo.Al();
    Islem islem(*b);
    if (b->TekSayi("SELECT COUNT(*) FROM kayit_istekleri WHERE BILGISAYARID = ?", {makine}) == 0)
        return KayitSonucu::istekYok;
    // A result of 0 is taken as no such user, so no real user may have SIRANO 0.
    const auto no = b->TekSayi("SELECT SIRANO FROM kullanicilar WHERE ADI = ?", {kullanici});
    if (no == 0)
        return KayitSonucu::kullaniciYok;
    // A machine already bound moves to the new user but keeps its first KAYITTARIHI.
    b->Calistir("INSERT INTO makineler (BILGISAYARID, KULLANICI, KAYITTARIHI) VALUES (?, ?, ?) "
                "ON CONFLICT (BILGISAYARID) DO UPDATE SET KULLANICI = excluded.KULLANICI",
                {makine, no, simdiOle});
    b->Calistir("UPDATE kayit_istekleri SET DURUM = 1 WHERE BILGISAYARID = ?", {makine});
    islem.Onayla();
    return KayitSonucu::tamam;
}

KayitSonucu KayitReddet(Depo& depo, const std::string& makine) {
    auto b = depo.Al();
    Islem islem(*b);
    // The number of rows changed tells whether there was a request, which saves a separate query.
    if (b->Calistir("UPDATE kayit_istekleri SET DURUM = 2 WHERE BILGISAYARID = ?", {makine}) == 0)
        return KayitSonucu::istekYok;
    islem.Onayla();
    return KayitSonucu::tamam;
}

bool MakineBaginiKaldir(Depo& depo, const std::string& makine) {
    auto b = depo.Al();
    Islem islem(*b);
    // For a machine that isn't registered the return below skips the commit, so this deletion is
    // not kept either.
    b->Calistir("DELETE FROM oturumlar WHERE BILGISAYARID = ?", {makine});
    if (b->Calistir("DELETE FROM makineler WHERE BILGISAYARID = ?", {makine}) == 0)
        return false;
    // An approved request goes with the binding, so that the next login asks anew; a refused one stays.
    b->Calistir("DELETE FROM kayit_istekleri WHERE BILGISAYARID = ? AND DURUM = 1", {makine});
    islem.Onayla();
    return true;
}

} // namespace rvz::sunucu
