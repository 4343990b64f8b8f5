// The server's handling of one connection, behind a hello, on a small demo database in
// memory: the input is the byte stream a client would send after its hello, split into
// frames and answered one by one, exactly as the listener does it, business included.
// Every answer must be a well-formed frame the client can read.
#include "demo.h"
#include "gunluk.h"
#include "ileti_isleyici.h"
#include "is.h"
#include "sqlite_depo.h"
#include "temel_yontemler.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

using namespace rvz;
using namespace rvz::sunucu;

namespace {

struct Ortam {
    Ortam() : depo(":memory:") {
        GunlukSessiz(true);
        DemoDoldur(depo, DemoAyarlari{40});
        is = std::make_unique<IsOrtami>(IsOrtami{depo, {}});
        TemelYontemleriKaydet(dagitici);
        IsYontemleriniKaydet(dagitici, *is);
    }
    SqliteDepo depo;
    std::unique_ptr<IsOrtami> is;
    Dagitici dagitici;
};

[[noreturn]] void Bulgu(const std::string& neden) {
    std::fprintf(stderr, "bulgu: %s\n", neden.c_str());
    std::abort();
}

// The answer must split as one frame and read as the client reads it.
void CevabiDenetle(const std::string& cerceve, bool selamlasmaCevabi) {
    CerceveAyirici a;
    a.Ekle(cerceve);
    std::string govde;
    if (a.Sonraki(govde) != CerceveAyirici::Durum::Tamam || !a.BosMu())
        Bulgu("cevap tek bir çerçeve değil");
    try {
        if (selamlasmaCevabi && MesajTuruOku(govde) == MesajTuru::MerhabaCevap)
            MerhabaCevapCoz(govde);
        else
            CevapCoz(govde);
    } catch (const ProtokolHatasi& e) {
        Bulgu(std::string("cevap okunamadı: ") + e.what());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boy) {
    static Ortam ortam;
    // The first byte picks the caller: a dealer, a representative, a manager or a stranger.
    static const char* const makineler[] = {"DEMO-TIP0", "DEMO-TIP1", "DEMO-TIP2",
                                            "DEMO-TIP3", "DEMO-TIP4", "KAYITSIZ"};
    if (boy < 1)
        return 0;
    IletiIsleyici isleyici(ortam.dagitici, "fuzz", "127.0.0.1:1");
    const auto merhaba = MerhabaKodla({kProtokolSurumu, makineler[veri[0] % std::size(makineler)]});
    auto yanit = isleyici.Isle(std::string_view(merhaba).substr(kCerceveBasligi));
    if (yanit.kapat)
        Bulgu("selamlaşma reddedildi: " + yanit.neden);

    CerceveAyirici ayirici(1u << 20);
    ayirici.Ekle(std::string_view(reinterpret_cast<const char*>(veri) + 1, boy - 1));
    std::string govde;
    while (ayirici.Sonraki(govde) == CerceveAyirici::Durum::Tamam) {
        yanit = isleyici.Isle(govde);
        CevabiDenetle(yanit.cerceve, false);
        if (yanit.kapat)
            break;
    }
    return 0;
}
