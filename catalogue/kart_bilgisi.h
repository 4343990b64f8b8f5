// What the item card shows, read from the row it is opened for: one routine per source.
#pragma once

#include <QString>

namespace rvz {
class TVeriSeti;
}

namespace rvz::katalog {

// The most units the server takes on one basket line.
inline constexpr int kEnBuyukAdet = 100000;

struct KartBilgisi {
    int stokno = 0; // the item whose picture is shown
    QString barkod, adi, finishkod, marka, model;
    int adet = 1;
    double birimFiyat = 0;
    double netFiyat = 0;
    double kdv = 0;        // the VAT rate in percent
    double kdvDahil = 0;   // the VAT-inclusive unit price shown
    bool kampanya = false; // "Kampanyalı Fiyat:" as the unit price caption
    int durum = -1;        // the stock state 0..5 ("Yok" 0); -1 when the row has none
    QString indirimBasligi = QStringLiteral("İndirim:");
};

// The current row of each source dataset.
KartBilgisi StoktanBilgi(const TVeriSeti& stok);
KartBilgisi YenilerdenBilgi(const TVeriSeti& yeniler);
KartBilgisi KampanyadanBilgi(const TVeriSeti& kampstok);
KartBilgisi SepettenBilgi(const TVeriSeti& sepet);

} // namespace rvz::katalog
