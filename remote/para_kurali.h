// Money, one rule for client and server: amounts are whole kuruş; a product of an amount
// with a quantity or a rate is taken exactly on the decimal values and rounded to a kuruş,
// halves away from zero; sums of kuruş are exact.
#pragma once

#include <array>
#include <cstdint>

namespace rvz {

using Kurus = std::int64_t;

// Rounds to two decimals, halves away from zero, on the decimal value the double stands for:
// its digits to 15 significant places, which every decimal of up to 15 digits survives and
// which drops the binary error of a product (1,25 × 1,18 is 1,475 and gives 1,48; 2,675 gives
// 2,68; 0,1 + 0,2 gives 0,3). Not finite: answered unchanged.
double Yuvarla(double tutar);

// The amount in kuruş, rounded as Yuvarla does.
Kurus Kurusa(double tutar);
// Kuruş as lira: the double nearest to the decimal amount.
double Liraya(Kurus kurus);

// tutar × carpan (a quantity), exact on carpan's decimal value, rounded to a kuruş.
Kurus Carp(Kurus tutar, double carpan);
// tutar × oran / 100 (VAT, a discount), exact on oran's decimal value, rounded to a kuruş.
Kurus Yuzdesi(Kurus tutar, double oran);

// Up to four cascading discount rates in percent.
using Indirimler = std::array<double, 4>;

// The price after the discounts one after the other, each discount an amount rounded to a kuruş
// on its own: 1,25 less 10 % is 1,25 − 0,13 = 1,12 (not 1,125 rounded, 1,13).
Kurus NetFiyat(Kurus fiyat, const Indirimler& ind);
// The price with VAT at `kdv` percent: the price plus its rounded VAT.
Kurus KdvDahil(Kurus net, double kdv);

// The amounts of one line of `miktar` units at `birimFiyat` with the discounts and VAT rate.
struct SatirTutari {
    Kurus tutar = 0;        // quantity x unit price
    Kurus netBirim = 0;     // unit price after the discounts
    Kurus netTutar = 0;     // quantity x net unit price
    Kurus indirimTutar = 0; // tutar - netTutar
    Kurus vergi = 0;        // VAT on netTutar (not the unit's VAT times the quantity)
};
SatirTutari SatirHesapla(double miktar, Kurus birimFiyat, const Indirimler& ind, double kdv);

} // namespace rvz
