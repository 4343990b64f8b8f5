// Money, one rule for client and server: amounts are whole kuruş; a product of an amount
// with a quantity or a rate is taken exactly on the decimal values and rounded to a kuruş,
// halves away from zero; sums of kuruş are exact.
#pragma once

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

} // namespace rvz
