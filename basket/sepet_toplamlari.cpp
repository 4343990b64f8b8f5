/*
 * Both totals come from one shared summing routine; the basket adds a line filter, the backorders
 * none.
 */
#include "sepet_toplamlari.h"

#include "sayi_okuma.h"
#include "veriseti.h"

namespace rvz::sepet {

SepetToplamlari SepetToplamlariHesapla(const TVeriSeti& sepet) {
    const int sec = sepet.AlanNo("SEC");
    // Without a SEC field no line can be tested.
    if (!sepet.Acik() || sec < 0)
        return {};
    return app::SatirToplamlariHesapla(
        sepet, [&](int satir) { return app::Tamsayiya(sepet.Deger(satir, sec)) == 1; });
}

SepetToplamlari BakiyeToplamlariHesapla(const TVeriSeti& bakiyeler) {
    return app::SatirToplamlariHesapla(bakiyeler);
}

} // namespace rvz::sepet
