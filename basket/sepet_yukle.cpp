/*
 * Fills `sepet` from the server's packet, then sets number formats on the data just assigned.
 */
#include "sepet_yukle.h"

#include "proxim.h"
#include "uzak_islem.h"
#include "veriseti.h"
#include "verisetiislemleri.h"

namespace rvz::sepet {

void SepetVerisiniDoldur(app::UzakCagri& c, TVeriSeti& sepet) {
    sepet.PaketAta(c.Istemci().SepetVer2(c.Bilgi().CARINO));
    SayiBicimiVer(sepet);
}

} // namespace rvz::sepet
