// The session: the configured server connection, the session record the login filled and the
// datasets the windows share. The main window owns one; windows get a reference to it.
//
// The user-interface thread owns all of it. Work on a worker never touches it: a remote operation
// (UzakIslem) takes copies of the connection's settings and of the record when it starts.
#pragma once

#include "baglanti.h"
#include "baglantiu.h"
#include "veriseti.h"

#include <memory>

namespace rvz::app {

class TOturum {
public:
    explicit TOturum(BaglantiParametreleri parametreler = VarsayilanParametreler());
    TOturum(const TOturum&) = delete;
    TOturum& operator=(const TOturum&) = delete;

    // The configured connection: its settings are what every operation's copy connects with.
    TBaglanti& Baglanti() { return bagc_; }
    const TBaglanti& Baglanti() const { return bagc_; }

    // The session record (user, dealer, representative, user type).
    TSonucBilgisi& Bilgi() { return sbilgi_; }
    const TSonucBilgisi& Bilgi() const { return sbilgi_; }
    // A copy of the record to hand to a call that consumes its record argument.
    std::unique_ptr<TSonucBilgisi> BilgiKopyasi() const;

    // The stock search result, the active dealer's basket, the new items, the items on campaign.
    TVeriSeti& Stok() { return stok_; }
    TVeriSeti& Sepet() { return sepet_; }
    TVeriSeti& Yeniler() { return yeniler_; }
    TVeriSeti& Kampanyalilar() { return kampanyalilar_; }

private:
    TBaglanti bagc_;
    TSonucBilgisi sbilgi_;
    TVeriSeti stok_;
    TVeriSeti sepet_;
    TVeriSeti yeniler_;
    TVeriSeti kampanyalilar_;
};

// Hands a record over to a call that consumes it: the pointer the call signature takes, with
// the ownership leaving `kayit` in plain sight at the call.
template <class K> K* Devret(std::unique_ptr<K> kayit) {
    return kayit.release();
}

} // namespace rvz::app
