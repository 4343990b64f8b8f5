// The remote calls of the customer selection: the work of remote operations (UzakIslem), run on
// a worker with the operation's connection and session copy. Errors are raised (rvz::UzakHata
// with the server's or the connection's text).
#pragma once

#include "baglantiu.h"
#include "uzak_islem.h"
#include "veriseti.h"

#include <memory>
#include <string>

namespace rvz::sales {

// CariAra: the dealers matching `aranan` (empty: every dealer the user reaches).
std::unique_ptr<TVeriSeti> CarileriAra(app::UzakCagri& c, const std::string& aranan);
// CariSepetVer: the dealers in order state `n` (1 basket … 7 shipped).
std::unique_ptr<TVeriSeti> DurumdakiCariler(app::UzakCagri& c, int n);
// SepetSayisi: how many dealers have items in their basket.
int SepettekiCariSayisi(app::UzakCagri& c);
// TusSonuclariVer: the order counts per state.
TTusSonuclari DurumSayilari(app::UzakCagri& c);

} // namespace rvz::sales
