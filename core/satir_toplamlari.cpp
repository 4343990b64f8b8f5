/*
 * Adds up amount, discount and tax over the chosen rows of a dataset, passing each running total
 * through Yuvarla as it goes.
 */
#include "satir_toplamlari.h"

#include "veriseti.h"
#include "yuvarla.h"

namespace rvz::app {

void SatiriEkle(SatirToplamlari& t, double tutar, double indirim, double vergi) {
    t.tutar = Yuvarla(t.tutar + tutar);
    t.indirim = Yuvarla(t.indirim + indirim);
    t.vergi = Yuvarla(t.vergi + vergi);
    // Net and grand total are derived anew from the updated sums, so this order matters: 100, 10
    // and 18 lead to 100 - 10 = 90, then 90 + 18 = 108.
    t.net = Yuvarla(t.tutar - t.indirim);
    t.genel = Yuvarla(t.net + t.vergi);
}

SatirToplamlari SatirToplamlariHesapla(const TVeriSeti& satirlar,
                                       const std::function<bool(int satir)>& dahil) {
    SatirToplamlari t;
    if (!satirlar.Acik())
        return t;
    const int tutar = satirlar.AlanNo("TUTAR");
    const int indirim = satirlar.AlanNo("INDIRIMTUTAR");
    const int vergi = satirlar.AlanNo("VERGITUTARI");
    // A negative column number counts as 0, so the other columns still add up.
    const auto deger = [&](int satir, int sutun) {
        return sutun < 0 ? 0.0 : satirlar.SayiDegeri(satir, sutun);
    };
    for (int satir = 0; satir < satirlar.RecordCount(); ++satir) {
        // An empty `dahil` takes in every row.
        if (dahil && !dahil(satir))
            continue;
        SatiriEkle(t, deger(satir, tutar), deger(satir, indirim), deger(satir, vergi));
    }
    return t;
}

} // namespace rvz::app
