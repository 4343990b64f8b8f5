// The demo users' logins, for tests that call the server as a client would: each demo machine
// (DEMO-TIP0 … DEMO-TIP4) logs in with its user's name and password, and its connection carries
// the session key from then on.
#pragma once

#include "baglantiu.h"
#include "proxim.h"
#include "tcp_baglanti.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace rvz::test {

struct DemoKullanici {
    const char* makine;
    const char* ad;
    const char* sifre;
};

inline constexpr DemoKullanici kDemoKullanicilari[] = {{"DEMO-TIP0", "BAYI", "1000"},
                                                       {"DEMO-TIP1", "SATICI", "1001"},
                                                       {"DEMO-TIP2", "MUDUR", "1002"},
                                                       {"DEMO-TIP3", "BAYI3", "1003"},
                                                       {"DEMO-TIP4", "BAYI4", "1004"}};

// Settings of a clear-text connection to a test server on this machine.
inline BaglantiAyarlari YerelAyarlar(std::uint16_t port, std::string makine) {
    BaglantiAyarlari a;
    a.host = "127.0.0.1";
    a.port = port;
    a.makineId = std::move(makine);
    a.tls.acik = false;
    return a;
}

inline const DemoKullanici* DemoKullaniciBul(const std::string& makine) {
    for (const auto& k : kDemoKullanicilari)
        if (makine == k.makine)
            return &k;
    return nullptr;
}

// Logs user `ad` in from machine `ayarlar.makineId` and answers its session record; the key goes
// into `ayarlar.oturumAnahtari`. Raises what the server answered when it refuses.
inline TSonucBilgisi GirisYapVeAnahtarAl(BaglantiAyarlari& ayarlar, const std::string& ad,
                                         const std::string& sifre) {
    auto acilis = ayarlar;
    acilis.oturumAnahtari.clear();
    TTcpBaglanti baglanti(acilis);
    baglanti.Ac();
    TServerMethods1Client istemci(&baglanti);
    std::string anahtar;
    const auto* kayit = istemci.GirisYap(ayarlar.makineId, ad, sifre, anahtar);
    if (!kayit)
        throw std::runtime_error("giriş kaydı gelmedi");
    ayarlar.oturumAnahtari = anahtar;
    return *kayit;
}

// The same for the demo user of a demo machine.
inline TSonucBilgisi DemoGirisiYap(BaglantiAyarlari& ayarlar) {
    const auto* k = DemoKullaniciBul(ayarlar.makineId);
    if (!k)
        throw std::logic_error("demo makinesi değil: " + ayarlar.makineId);
    return GirisYapVeAnahtarAl(ayarlar, k->ad, k->sifre);
}

} // namespace rvz::test
