/*
 * Runs the selection window for both entry points, asking for its counts before the modal loop
 * starts, and keeps the one function that opens the backorders.
 */
#include "cari_secimi.h"

#include "seccariu.h"

namespace rvz::sales {

bool CariSecimiAc(app::TOturum& oturum, QWidget* ust) {
    Tseccari pencere(oturum, ust);
    pencere.SepetSayisiYaz();
    pencere.TusSonuclari();
    return pencere.exec() == QDialog::Accepted;
}

bool CariDegistir(app::TOturum& oturum, QWidget* ust) {
    return CariSecimiAc(oturum, ust);
}

namespace {
// Created on first use, so it can be set at any point of start-up.
BakiyeAcici& Acici() {
    static BakiyeAcici acici;
    return acici;
}
} // namespace

void BakiyeAciciAta(BakiyeAcici acici) {
    Acici() = std::move(acici);
}

const BakiyeAcici& BakiyeAcicisi() {
    return Acici();
}

} // namespace rvz::sales
