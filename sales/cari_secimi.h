// Where the customer selection opens: at the login of a sales representative and from the main
// window's "Başka Cari Seç".
#pragma once

#include "baglanti.h"
#include "baglantiu.h"
#include "oturum.h"

#include <functional>

class QWidget;

namespace rvz::sales {

// Shows the window modally over `ust` with its counts loading; true when a dealer was chosen
// (the session's CARINO, carikod and CariAdi are then that dealer's). "Vazgeç" or closing
// answers false and leaves the session as it was; the login then ends the program.
bool CariSecimiAc(app::TOturum& oturum, QWidget* ust);

// "Başka Cari Seç": the same window; false keeps the current dealer. The caller refreshes its
// labels, basket and stock tab afterwards whatever the answer.
bool CariDegistir(app::TOturum& oturum, QWidget* ust);

// What "Bakiyelerini Göster" opens over `ust`: the backorders of the dealer whose CARINO `bilgi`
// carries. The shell puts the basket's window here, so that sales does not link the basket;
// unset, the item does nothing.
using BakiyeAcici =
    std::function<void(QWidget* ust, const app::BaglantiParametreleri& ayarlar, const TSonucBilgisi& bilgi)>;
void BakiyeAciciAta(BakiyeAcici acici);
const BakiyeAcici& BakiyeAcicisi();

} // namespace rvz::sales
