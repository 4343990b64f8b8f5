#include "para.h"

#include <cstdio>

namespace rvz::sunucu {

Kurus NetFiyat(Kurus fiyat, const Indirimler& ind) {
    Kurus net = fiyat;
    for (double o : ind)
        net -= Yuzdesi(net, o);
    return net;
}

Kurus KdvDahil(Kurus net, double kdv) {
    return net + Yuzdesi(net, kdv);
}

std::string IndirimYazisi(const Indirimler& ind) {
    std::string yazi;
    for (double o : ind) {
        if (o == 0)
            continue;
        char tampon[32];
        std::snprintf(tampon, sizeof tampon, "%.2f", o);
        std::string s = tampon;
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

double ToplamIndirimOrani(const Indirimler& ind) {
    double kalan = 1.0;
    for (double o : ind)
        kalan *= 1.0 - o / 100.0;
    return Yuvarla((1.0 - kalan) * 100.0);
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

} // namespace rvz::sunucu
