/*
 * Turns the catalogue into Markdown text in one pass, appending one line per entry to a growing
 * string and resolving type names through a small helper.
 */
#include "katalog_tablosu.h"

#include "katalog.h"

namespace rvz {

namespace {

// The class name counts for `Kayit` alone: an empty one falls back to `TObject`, and for the other
// kinds `sinif` is ignored.
std::string TurAdi(DegerTuru tur, std::string_view sinif) {
    if (tur == DegerTuru::Kayit)
        return sinif.empty() ? "TObject" : std::string(sinif);
    return std::string(DegerTuruAdi(tur));
}

} // namespace

std::string KatalogTablosu() {
    std::string t = "| Member | Parameters | Result | Client calls it | Server |\n"
                    "|---|---|---|---|---|\n";
    for (const auto& u : Katalog()) {
        std::string parametreler;
        for (const auto& p : u.parametreler) {
            // The separator goes in front of later parameters, so none trails.
            if (!parametreler.empty())
                parametreler += ", ";
            parametreler +=
                (p.yon == Yon::Cikti ? "out `" : "`") + std::string(p.ad) + "`: " + TurAdi(p.tur, p.sinif);
        }
        t += "| `" + std::string(u.ad) + "` | " + (parametreler.empty() ? "—" : parametreler) + " | " +
             (u.sonuc ? TurAdi(*u.sonuc, u.sonucSinifi) : "—") + " | " + (u.cagriliyor ? "yes" : "no") +
             " | " + (u.uygulanmadi.empty() ? "yes" : "no: " + std::string(u.uygulanmadi)) + " |\n";
    }
    return t;
}

} // namespace rvz
