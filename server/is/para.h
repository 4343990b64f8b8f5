// Prices, discounts and line amounts in kuruş, by the shared money rule (remote/para_kurali.h).
#pragma once

#include "para_kurali.h"

#include <array>
#include <string>

namespace rvz::sunucu {

using rvz::Carp;
using rvz::Kurus;
using rvz::Kurusa;
using rvz::Liraya;
using rvz::Yuvarla;
using rvz::Yuzdesi;

// Up to four cascading discount rates in percent.
using Indirimler = std::array<double, 4>;

// The price after the four discounts one after the other, rounded to a kuruş after each.
Kurus NetFiyat(Kurus fiyat, const Indirimler& ind);
// The price with VAT at `kdv` percent.
Kurus KdvDahil(Kurus net, double kdv);
// "45+10+5": the non-zero rates joined with "+", trailing zeros left out; empty for none.
std::string IndirimYazisi(const Indirimler& ind);
// The single rate equal to the cascade, in percent, rounded to two decimals.
double ToplamIndirimOrani(const Indirimler& ind);

// The amounts of one line of `miktar` units at `birimFiyat` with the discounts and VAT rate.
struct SatirTutari {
    Kurus tutar = 0;        // quantity x unit price
    Kurus netBirim = 0;     // unit price after the discounts
    Kurus netTutar = 0;     // quantity x net unit price
    Kurus indirimTutar = 0; // tutar - netTutar
    Kurus vergi = 0;        // VAT on netTutar
};
SatirTutari SatirHesapla(double miktar, Kurus birimFiyat, const Indirimler& ind, double kdv);

} // namespace rvz::sunucu
