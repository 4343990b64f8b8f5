// A server for window tests: the members answer from the test's table, every call is recorded,
// and nothing leaves the process. A session whose settings carry Parametreler() reaches it through
// every remote operation, as the program reaches the real server.
#pragma once

#include "baglanti.h"
#include "deger.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rvz::test {

// An answer's table with these columns and no rows yet.
Tablo CevapTablosu(std::initializer_list<std::pair<const char*, SutunTuru>> sutunlar);

class SahteSunucu {
public:
    // The result of a member for the values the window sent (its inputs, by wire position).
    using Cevap = std::function<Deger(const Degerler& girdiler)>;
    // The same, for a member with output parameters: it writes them into `konumlar` (the
    // answer's values by wire position) and returns the result.
    using CiktiliCevap = std::function<Deger(const Degerler& girdiler, Degerler& konumlar)>;
    struct Cagri {
        std::string uye;
        Degerler girdiler;
    };

    SahteSunucu();

    // What the server's connections share: its answers, its calls, whether it is out of reach.
    struct Durum;

    // Answers `uye` with `cevap`; a member without an answer is refused as the server refuses an
    // unknown one.
    void Yanitla(std::string_view uye, Cevap cevap);
    void Yanitla(std::string_view uye, CiktiliCevap cevap);
    // `uye` fails with the server's error `metin`.
    void HataVer(std::string_view uye, std::string metin);
    // No connection can be opened (a server out of reach).
    void Kapat(bool kapali = true);

    // The calls so far, in their order (the operations run on workers).
    std::vector<Cagri> Cagrilar() const;
    // Settings for a session that calls this server.
    app::BaglantiParametreleri Parametreler() const;

private:
    std::shared_ptr<Durum> durum_;
};

} // namespace rvz::test
