/*
 * Totals and the VAT-inclusive unit price are formed in the units SatirHesapla returns, and Liraya
 * converts each finished amount once, so lira doubles are not added together.
 */
#include "satir_tutari.h"

namespace rvz::app {

SatirTutari SatirTutariHesapla(double miktar, double birimFiyat, const Indirimler& ind, double kdv) {
    const auto k = SatirHesapla(miktar, Kurusa(birimFiyat), ind, kdv);
    SatirTutari t;
    t.tutar = Liraya(k.tutar);
    t.netBirim = Liraya(k.netBirim);
    t.kdvDahilBirim = Liraya(KdvDahil(k.netBirim, kdv));
    t.netTutar = Liraya(k.netTutar);
    t.indirim = Liraya(k.indirimTutar);
    t.vergi = Liraya(k.vergi);
    t.genel = Liraya(k.netTutar + k.vergi);
    return t;
}

} // namespace rvz::app
