#include "sepet_toplamlari.h"

#include "sayi_okuma.h"
#include "veriseti.h"
#include "yuvarla.h"

namespace rvz::sepet {

namespace {

// Sums the lines whose column `sec` is 1, or every line when `sec` is -1.
SepetToplamlari Topla(const TVeriSeti& sepet, int sec) {
    using app::Yuvarla;
    SepetToplamlari t;
    const int tutar = sepet.AlanNo("TUTAR");
    const int indirim = sepet.AlanNo("INDIRIMTUTAR");
    const int vergi = sepet.AlanNo("VERGITUTARI");
    if (!sepet.Acik())
        return t;
    const auto deger = [&](int satir, int sutun) { return sutun < 0 ? 0.0 : sepet.SayiDegeri(satir, sutun); };
    for (int satir = 0; satir < sepet.RecordCount(); ++satir) {
        if (sec >= 0 && app::Tamsayiya(sepet.Deger(satir, sec)) != 1)
            continue;
        t.tutar = Yuvarla(t.tutar + deger(satir, tutar));
        t.indirim = Yuvarla(t.indirim + deger(satir, indirim));
        t.vergi = Yuvarla(t.vergi + deger(satir, vergi));
    }
    t.net = Yuvarla(t.tutar - t.indirim);
    t.genel = Yuvarla(t.vergi + t.net);
    return t;
}

} // namespace

SepetToplamlari SepetToplamlariHesapla(const TVeriSeti& sepet) {
    const int sec = sepet.AlanNo("SEC");
    return sec < 0 ? SepetToplamlari{} : Topla(sepet, sec);
}

SepetToplamlari BakiyeToplamlariHesapla(const TVeriSeti& bakiyeler) {
    return Topla(bakiyeler, -1);
}

} // namespace rvz::sepet
