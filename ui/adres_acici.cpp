/*
 * Passes an address to a replaceable handler kept in one function-local static, or to
 * QDesktopServices while that handler is empty.
 */
#include "adres_acici.h"

#include <QDesktopServices>

#include <utility>

namespace rvz::app {

namespace {
AdresAcici& Acici() {
    static AdresAcici acici; // empty: the desktop's handler
    return acici;
}
} // namespace

AdresAcici AdresAciciAta(AdresAcici acici) {
    return std::exchange(Acici(), std::move(acici));
}

bool AdresAc(const QUrl& adres) {
    if (Acici())
        return Acici()(adres);
    return QDesktopServices::openUrl(adres);
}

} // namespace rvz::app
