// docs/protocol.md carries the member catalogue as `ruvizezevuv-call --list` prints it from
// the code; a member added, changed or implemented without the document fails here.
#include "katalog_tablosu.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace rvz {
namespace {

// The table that starts with the catalogue's header row, up to the first line that is not a row.
std::string BelgedekiTablo(const std::string& belge) {
    const auto bas = belge.find("| Member | Parameters |");
    if (bas == std::string::npos)
        return {};
    std::istringstream satirlar(belge.substr(bas));
    std::string tablo, satir;
    while (std::getline(satirlar, satir) && satir.starts_with("|"))
        tablo += satir + "\n";
    return tablo;
}

TEST(KatalogBelgesi, ProtokolBelgesindekiTabloKodunCiktisiylaAyni) {
    std::ifstream f(RVZ_PROTOKOL_BELGESI);
    ASSERT_TRUE(f) << RVZ_PROTOKOL_BELGESI;
    std::stringstream belge;
    belge << f.rdbuf();
    EXPECT_EQ(BelgedekiTablo(belge.str()), KatalogTablosu())
        << "docs/protocol.md'deki tabloyu `ruvizezevuv-call --list` çıktısıyla yenileyin";
}

} // namespace
} // namespace rvz
