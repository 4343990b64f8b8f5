// The amounts of one order line as the server computes them, in lira: the client's one way to a
// net price, a VAT-inclusive price or a line amount (the item card, the price dialog), so what it
// shows before a line is sent is what the basket and the order show after.
#pragma once

#include "para_kurali.h"

namespace rvz::app {

struct SatirTutari {
    double tutar = 0;         // quantity x unit price
    double netBirim = 0;      // unit price less each discount, each rounded on its own
    double kdvDahilBirim = 0; // netBirim with its rounded VAT
    double netTutar = 0;      // quantity x netBirim
    double indirim = 0;       // tutar - netTutar
    double vergi = 0;         // VAT on netTutar
    double genel = 0;         // netTutar + vergi: the line's amount with VAT
};

// `miktar` units at `birimFiyat` with the cascading discounts `ind` and VAT at `kdv` percent.
SatirTutari SatirTutariHesapla(double miktar, double birimFiyat, const Indirimler& ind, double kdv);

} // namespace rvz::app
