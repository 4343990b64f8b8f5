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

// The callers: a dealer, a representative, a manager, other dealer users, and a stranger.
struct Arayan {
    const char* makine;
    const char* ad;
    const char* sifre;
};
constexpr Arayan kArayanlar[] = {{"DEMO-TIP0", "BAYI", "1000"},  {"DEMO-TIP1", "SATICI", "1001"},
                                 {"DEMO-TIP2", "MUDUR", "1002"}, {"DEMO-TIP3", "BAYI3", "1003"},
                                 {"DEMO-TIP4", "BAYI4", "1004"}, {"KAYITSIZ", "", ""}};

struct Ortam {
    Ortam() : depo(":memory:") {
        GunlukSessiz(true);
        DemoDoldur(depo, DemoAyarlari{40});
        is = std::make_unique<IsOrtami>(IsOrtami{depo, {}});
        TemelYontemleriKaydet(dagitici);
        IsYontemleriniKaydet(dagitici, *is);
        // Every demo caller logs in once; its hello carries the session key from then on.
        for (std::size_t i = 0; i + 1 < std::size(kArayanlar); ++i) {
            const auto& a = kArayanlar[i];
            const auto cevap = dagitici.Yanitla(
                {a.makine, "127.0.0.1", {}, {}},
                Cagri{"TServerMethods1.GirisYap",
                      {Deger::String(a.makine), Deger::String(a.ad), Deger::String(a.sifre), {}, {}}});
            const auto c = CevapCoz(std::string_view(cevap).substr(kCerceveBasligi));
            if (c.hata)
                std::abort();
            anahtarlar[i] = c.degerler[3].metin;
        }
    }
    SqliteDepo depo;
    std::unique_ptr<IsOrtami> is;
    Dagitici dagitici;
    std::string anahtarlar[std::size(kArayanlar)];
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
    // The first byte picks the caller.
    if (boy < 1)
        return 0;
    IletiIsleyici isleyici(ortam.dagitici, "fuzz", "127.0.0.1:1");
    const auto secilen = veri[0] % std::size(kArayanlar);
    const auto merhaba =
        MerhabaKodla({kProtokolSurumu, kArayanlar[secilen].makine, ortam.anahtarlar[secilen]});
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
