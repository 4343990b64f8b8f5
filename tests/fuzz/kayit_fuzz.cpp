// The record JSON reader on any text, as every record class. A record that reads is
// written again; that text must read and write back to itself.
#include "baglantiu.h"
#include "kayit.h"
#include "mobilstokunit.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace rvz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boy) {
    static const std::string_view siniflar[] = {
        {},
        TSonucBilgisi::kSinif,
        TSiparisDipAyrinti::kSinif,
        TTusSonuclari::kSinif,
        TMobilStok::kSinif,
        TMobilStoklar::kSinif,
        TMobilSepet::kSinif,
        TMobilSepetler::kSinif,
        TMobilCariBilgisi::kSinif,
        TAcilisEkran::kSinif,
        TAcilisEkranlar::kSinif,
        TAcilisEkranlariki::kSinif,
    };
    if (boy < 1)
        return 0;
    const auto sinif = siniflar[veri[0] % std::size(siniflar)];
    const std::string_view json(reinterpret_cast<const char*>(veri) + 1, boy - 1);
    std::unique_ptr<TKayit> kayit;
    try {
        kayit = KayitCoz(json, sinif);
    } catch (const std::exception&) {
        return 0; // refused with a reason: what a reader should do with bad text
    }
    if (!kayit)
        return 0;
    const auto bir = KayitJsonMetni(*kayit);
    std::string iki;
    try {
        iki = KayitJsonMetni(*KayitCoz(bir, kayit->SinifAdi()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bulgu: yazılan kayıt okunamadı: %s\n", e.what());
        std::abort();
    }
    if (bir != iki) {
        std::fprintf(stderr, "bulgu: kayıt yazılıp okununca değişti\n");
        std::abort();
    }
    return 0;
}
