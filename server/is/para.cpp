/*
 * Turns a discount cascade into display text and into one equivalent rate.
 */
#include "para.h"

#include <cstdio>

namespace rvz::sunucu {

std::string IndirimYazisi(const Indirimler& ind) {
    std::string yazi;
    for (double o : ind) {
        if (o == 0)
            continue;
        char tampon[32];
        std::snprintf(tampon, sizeof tampon, "%.2f", o);
        std::string s = tampon;
        // The decimal point stops this loop, so "10.00" ends as "10", not "1".
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
        if (!yazi.empty())
            yazi += '+';
        yazi += s;
    }
    return yazi;
}

// Each rate applies to what the previous ones left: 10 and 5 leave 0.855, giving 14.5.
double ToplamIndirimOrani(const Indirimler& ind) {
    double kalan = 1.0;
    for (double o : ind)
        kalan *= 1.0 - o / 100.0;
    return Yuvarla((1.0 - kalan) * 100.0);
}

} // namespace rvz::sunucu
