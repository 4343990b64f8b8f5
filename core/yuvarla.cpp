/*
 * Forwards to rvz::Yuvarla, so both namespaces round by one rule.
 */
#include "yuvarla.h"

#include "para_kurali.h"

namespace rvz::app {

double Yuvarla(double deger) {
    return rvz::Yuvarla(deger);
}

} // namespace rvz::app
