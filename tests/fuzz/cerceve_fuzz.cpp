// The frame splitter and the value reader on any bytes. The input arrives in pieces whose
// sizes the input itself picks; every payload is read as each message kind, and whatever
// reads is written again: reading that text once more must give the same bytes.
#include "kodlama.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace rvz;

namespace {

template <class F> void Dene(F&& f) {
    try {
        f();
    } catch (const ProtokolHatasi&) {
    }
}

[[noreturn]] void Bulgu(const char* neden) {
    std::fprintf(stderr, "bulgu: %s\n", neden);
    std::abort();
}

std::string Govde(const std::string& cerceve) {
    return cerceve.substr(kCerceveBasligi);
}

void GovdeyiOku(std::string_view govde, TurKumesi kabul) {
    Dene([&] { MesajTuruOku(govde); });
    Dene([&] { MerhabaCoz(govde); });
    Dene([&] { MerhabaCevapCoz(govde); });
    Dene([&] {
        const auto c = CagriCoz(govde, kabul);
        const auto bir = Govde(CagriKodla(c));
        const auto iki = Govde(CagriKodla(CagriCoz(bir)));
        if (bir != iki)
            Bulgu("çağrı yazılıp okununca değişti");
    });
    Dene([&] {
        const auto c = CevapCoz(govde);
        const auto bir = Govde(c.hata ? HataKodla(c.hataMetni) : CevapKodla(c.degerler));
        const auto c2 = CevapCoz(bir);
        const auto iki = Govde(c2.hata ? HataKodla(c2.hataMetni) : CevapKodla(c2.degerler));
        if (bir != iki)
            Bulgu("cevap yazılıp okununca değişti");
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boy) {
    if (boy < 2)
        return 0;
    // The first byte: the size of the pieces; the second: which value kinds are taken.
    const std::size_t parca = veri[0] % 64 + 1;
    const TurKumesi kabul = veri[1] & 1 ? kHerTur : TurKumesi{veri[1]} << 4 | 0x3F;
    const std::string_view girdi(reinterpret_cast<const char*>(veri) + 2, boy - 2);
    CerceveAyirici ayirici(4096);
    std::string govde;
    for (std::size_t i = 0; i < girdi.size(); i += parca) {
        ayirici.Ekle(girdi.substr(i, parca));
        for (;;) {
            const auto durum = ayirici.Sonraki(govde);
            if (durum == CerceveAyirici::Durum::Bozuk) {
                if (ayirici.Hata().empty())
                    Bulgu("bozuk çerçevenin nedeni yok");
                return 0;
            }
            if (durum == CerceveAyirici::Durum::DahaFazla) {
                if (ayirici.Gereken() < 1)
                    Bulgu("eksik çerçeve için gereken 0");
                break;
            }
            GovdeyiOku(govde, kabul);
        }
    }
    // The payload on its own, without the splitter.
    GovdeyiOku(girdi, kabul);
    return 0;
}
