// The item card's entry routines, where the shell joins the catalogue's card to the basket (so
// that neither links the other): from an item list (the stock list, the new and campaign lists)
// and from a basket line. An item the basket already holds opens its line in change mode, so the
// basket never gets a second line for it. The add or change is sent in the background while the
// main window waits with the basket's indicator; the basket is read again afterwards.
#pragma once

#include "oturum.h"

#include <functional>

class QWidget;

namespace rvz {
class TVeriSeti;
}

namespace rvz::katalog {
class Tstokayarinti;
}

namespace rvz::sepet {

class TSepetSekmesi;

enum class KartKaynagi { Stok, Yeniler, Kampanya };

class TKartAcici {
public:
    // `gosterge` shows while an add or change is sent.
    TKartAcici(QWidget* ana, app::TOturum& oturum, TSepetSekmesi& sepetSekmesi, QWidget* gosterge);

    // `satir` is the list dataset's row; nothing happens without one. Once the basket has been
    // read, the line of an item it holds opens in change mode, any other item in add mode.
    void ListedenKartAc(TVeriSeti& liste, int satir, KartKaynagi kaynak);

    // The card in add mode for the current row of each list.
    void StoktanKartAc(const TVeriSeti& stok);
    void YenilerdenKartAc(const TVeriSeti& yeniler);
    void KampanyadanKartAc(const TVeriSeti& kampstok);
    // The basket line with this SIRANO, in change mode.
    void SepettenKartAc(int sirano);

private:
    void EklemeKartiAc(katalog::Tstokayarinti& kart, const TVeriSeti& liste);
    // The equivalent chosen on a card, into the basket with the card's quantity.
    void MuadilEkle(int stokno, int miktar);

    QWidget* ana_;
    app::TOturum& oturum_;
    TSepetSekmesi& sepetSekmesi_;
    QWidget* gosterge_;
};

} // namespace rvz::sepet
