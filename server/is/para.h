// Prices, discounts and line amounts in kuruş, by the shared money rule (remote/para_kurali.h),
// and the discount texts the server writes.
#pragma once

#include "para_kurali.h"

#include <string>

namespace rvz::sunucu {

using rvz::Carp;
using rvz::Indirimler;
using rvz::KdvDahil;
using rvz::Kurus;
using rvz::Kurusa;
using rvz::Liraya;
using rvz::NetFiyat;
using rvz::SatirHesapla;
using rvz::SatirTutari;
using rvz::Yuvarla;
using rvz::Yuzdesi;

// "45+10+5": the non-zero rates joined with "+", trailing zeros left out; empty for none.
std::string IndirimYazisi(const Indirimler& ind);
// The single rate equal to the cascade, in percent, rounded to two decimals.
double ToplamIndirimOrani(const Indirimler& ind);

} // namespace rvz::sunucu
