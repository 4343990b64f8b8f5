/*
 * Builds the session around its connection settings and copies its record into a separately owned
 * object.
 */
#include "oturum.h"

namespace rvz::app {

TOturum::TOturum(BaglantiParametreleri parametreler) : bagc_(std::move(parametreler)) {}

std::unique_ptr<TSonucBilgisi> TOturum::BilgiKopyasi() const {
    auto kopya = std::make_unique<TSonucBilgisi>();
    kopya->Kopyala(sbilgi_);
    return kopya;
}

} // namespace rvz::app
