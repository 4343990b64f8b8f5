// The basket's load: the local copy `sepet` of the active dealer's basket, read again from the
// server. The basket tab runs it through its tab loader, the one way the basket is reloaded.
#pragma once

namespace rvz {
class TVeriSeti;
}

namespace rvz::app {
class UzakCagri;
}

namespace rvz::sepet {

// The work of the load: SepetVer2 for the session's dealer into `sepet`, number formats applied.
void SepetVerisiniDoldur(app::UzakCagri& c, TVeriSeti& sepet);

} // namespace rvz::sepet
