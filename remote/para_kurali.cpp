#include "para_kurali.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace rvz {

namespace {

__extension__ using Genis = __int128;

// A decimal value: sayi × 10^us.
struct Ondalik {
    Genis sayi = 0;
    int us = 0;
};

Genis OnunKuvveti(int n) {
    Genis k = 1;
    for (int i = 0; i < n; ++i)
        k *= 10;
    return k;
}

// Trailing zeros dropped.
Ondalik Sadelestir(Ondalik d) {
    while (d.sayi != 0 && d.sayi % 10 == 0) {
        d.sayi /= 10;
        ++d.us;
    }
    return d;
}

// Most amounts, rates and quantities are short decimals (18, 0,5, 2,675). When x times a small
// power of ten is a whole number below 10^15 and dividing it back gives x again, x is the double
// nearest to that decimal; a decimal of at most 15 digits is the only one its double reads back
// as, so it is x's 15-digit value without formatting x.
bool KisaOndalik(double x, Ondalik& d) {
    static constexpr double kOnlar[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    for (int k = 0; k < static_cast<int>(std::size(kOnlar)); ++k) {
        const double y = x * kOnlar[k];
        if (!(std::fabs(y) < 1e15))
            return false;
        if (y == std::trunc(y) && y / kOnlar[k] == x) {
            d = Sadelestir({static_cast<std::int64_t>(y), -k});
            return true;
        }
    }
    return false;
}

// The double's decimal value to 15 significant digits, trailing zeros dropped.
Ondalik Oku(double x) {
    if (x == 0 || !std::isfinite(x))
        return {};
    if (Ondalik d; KisaOndalik(x, d))
        return d;
    char tampon[40];
    std::snprintf(tampon, sizeof tampon, "%.14e", x); // "-d.dddddddddddddde±XX"
    const char* p = tampon;
    const bool eksi = *p == '-';
    if (eksi)
        ++p;
    Genis sayi = 0;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            sayi = sayi * 10 + (*p - '0');
    return Sadelestir({eksi ? -sayi : sayi, std::atoi(p + 1) - 14});
}

// The value in kuruş (hundredths), halves away from zero.
Kurus KurusaYuvarla(Ondalik d) {
    const int us = d.us + 2;
    if (us >= 0) {
        // Beyond the kuruş range (about 9 × 10^16 lira): held at the largest amount.
        const Genis sinir = std::numeric_limits<Kurus>::max();
        if (us > 18 || d.sayi > sinir / OnunKuvveti(us) || -d.sayi > sinir / OnunKuvveti(us))
            return d.sayi < 0 ? -std::numeric_limits<Kurus>::max() : std::numeric_limits<Kurus>::max();
        return static_cast<Kurus>(d.sayi * OnunKuvveti(us));
    }
    if (us < -38)
        return 0;
    const Genis bolen = OnunKuvveti(-us);
    const Genis mutlak = d.sayi < 0 ? -d.sayi : d.sayi;
    const Genis kalan = mutlak % bolen;
    Genis bolum = mutlak / bolen;
    if (kalan >= bolen - kalan)
        ++bolum;
    bolum = std::min<Genis>(bolum, std::numeric_limits<Kurus>::max());
    return static_cast<Kurus>(d.sayi < 0 ? -bolum : bolum);
}

} // namespace

double Yuvarla(double tutar) {
    if (!std::isfinite(tutar) || std::fabs(tutar) >= 1e15)
        return tutar; // beyond any amount: no decimals left to round
    return Liraya(KurusaYuvarla(Oku(tutar)));
}

Kurus Kurusa(double tutar) {
    if (!std::isfinite(tutar))
        return 0;
    return KurusaYuvarla(Oku(tutar));
}

double Liraya(Kurus kurus) {
    return static_cast<double>(kurus) / 100.0 + 0.0; // no negative zero
}

Kurus Carp(Kurus tutar, double carpan) {
    const auto c = Oku(carpan);
    return KurusaYuvarla({c.sayi * tutar, c.us - 2});
}

Kurus Yuzdesi(Kurus tutar, double oran) {
    const auto o = Oku(oran);
    return KurusaYuvarla({o.sayi * tutar, o.us - 4});
}

Kurus NetFiyat(Kurus fiyat, const Indirimler& ind) {
    Kurus net = fiyat;
    for (double o : ind)
        net -= Yuzdesi(net, o);
    return net;
}

Kurus KdvDahil(Kurus net, double kdv) {
    return net + Yuzdesi(net, kdv);
}

SatirTutari SatirHesapla(double miktar, Kurus birimFiyat, const Indirimler& ind, double kdv) {
    SatirTutari t;
    t.tutar = Carp(birimFiyat, miktar);
    t.netBirim = NetFiyat(birimFiyat, ind);
    t.netTutar = Carp(t.netBirim, miktar);
    t.indirimTutar = t.tutar - t.netTutar;
    t.vergi = Yuzdesi(t.netTutar, kdv);
    return t;
}

} // namespace rvz
