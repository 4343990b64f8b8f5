// Refusals: callers outside their rights and bad input get an error text, nothing changes.
#include "is_ortam.h"

#include <functional>
#include <limits>

namespace rvz::sunucu::test {
namespace {

// Runs a table of calls that the server must refuse. Each Ret pairs a machine with a call, and the
// parameterised test passes only if that call raises UzakHata with a text; one suite holds calls
// beyond the caller's rights, the other bad values. Ilk is called inside the lambdas, so its
// queries run with the test and not while the tests are being registered. The plain tests at the
// end check what a representative may do, how many dealers each kind of caller finds, and that a
// refused order leaves the basket's line count alone.
std::int32_t Ilk(const char* sql) {
    auto b = DemoSunucu::Ornek().Depom().Al();
    return static_cast<std::int32_t>(b->TekSayi(sql));
}

// One refusal. The name becomes part of the test's name, so it must be unique within its suite and
// made of ASCII letters, digits or underscores.
struct Ret {
    const char* ad;
    const char* makine;
    // Makes the one call that must throw; whatever it would return is dropped.
    std::function<void(Istemci&)> cagri;
};

// Has no setup of its own; it carries the parameter, so both suites below run the same test body.
class Reddedilir : public ::testing::TestWithParam<Ret> {};

TEST_P(Reddedilir, HataMetniyle) {
    // Built outside the try, so an error while the client is being set up is not taken for the
    // refusal under test.
    Istemci i(GetParam().makine);
    try {
        GetParam().cagri(i);
        // Reached when the call returned normally. FAIL leaves the test by returning, so the
        // handler below does not see it.
        FAIL() << "reddedilmedi";
    } catch (const UzakHata& e) {
        EXPECT_FALSE(std::string(e.what()).empty());
    }
}

// NaN compares false with every number, so a check of the form "quantity <= 0" lets it pass; the
// server needs a test that catches it separately.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// DEMO-TIP0 acts for dealer 1 and DEMO-TIP1 for dealers 1, 5, 9 and so on, which makes dealer 2
// foreign to both. Where a record number is needed, an existing one is looked up, so that the
// refusal is not about an unknown record.
INSTANTIATE_TEST_SUITE_P(
    Yetki, Reddedilir,
    ::testing::Values(
        Ret{"KayitsizMakine", "KAYITSIZ", [](Istemci& i) { i->StokAraGetir("fren", Istemci::Oturum(1)); }},
        Ret{"BaskaBayininSepeti", "DEMO-TIP0", [](Istemci& i) { i->SepetVer2(2); }},
        Ret{"BaskaBayininSepetineTopluEkleme", "DEMO-TIP0",
            [](Istemci& i) {
                // The session record names the caller's own dealer and the separate argument names
                // dealer 2, so checking the session alone would let this through.
                i->SepeteTopluEkle(Istemci::Oturum(1), 2, "[{\"STOKNO\": 1, \"MIKTAR\": 1}]");
            }},
        Ret{"BaskaBayiIcinHizliSiparis", "DEMO-TIP0",
            [](Istemci& i) { i->HizliSiparisCoz(Istemci::Oturum(2), "PRV-100001"); }},
        Ret{"BaskaBayiIcinMuadiller", "DEMO-TIP0",
            [](Istemci& i) { i->MuadilleriVer(Istemci::Oturum(2), 20); }},
        Ret{"BaskaBayininSiparisListeleri", "DEMO-TIP0",
            [](Istemci& i) { i->SiparisListeleriVer(Istemci::Oturum(2)); }},
        Ret{"BaskaBayininSiparisListesi", "DEMO-TIP3",
            [](Istemci& i) {
                i->SiparisListesiCoz(Istemci::Oturum(2),
                                     Ilk("SELECT MIN(LISTENO) FROM siparis_listeleri WHERE CARINO = 1"));
            }},
        Ret{"BaskaBayininSiparisleri", "DEMO-TIP0", [](Istemci& i) { i->OncekiSiparisler(2); }},
        Ret{"OturumKaydiIleBaskaBayi", "DEMO-TIP0",
            [](Istemci& i) { i->StokAraGetir("fren", Istemci::Oturum(2)); }},
        Ret{"BaskaBayininSiparisDibi", "DEMO-TIP0",
            [](Istemci& i) {
                // The dealer argument is 0 and names nobody; whose order it is can be learned only
                // from the order itself.
                i->SiparisAytintisiDip(0, Ilk("SELECT MIN(IDNO) FROM siparisler WHERE CARINO = 2"));
            }},
        Ret{"BaskaBayininSepetSatiri", "DEMO-TIP0",
            [](Istemci& i) {
                // Just a line number and the selection are sent, so the owner, dealer 5, has to be
                // read from the basket row.
                i->SepetSecimGuncelle(Ilk("SELECT MIN(SIRANO) FROM sepet WHERE CARINO = 5"), 1);
            }},
        Ret{"BaskaBayininFaturasi", "DEMO-TIP0",
            [](Istemci& i) {
                i->FaturaAltGetir(Ilk("SELECT MIN(IDNO) FROM cari_hareketler WHERE CARINO = 2 AND BORC > 0"));
            }},
        Ret{"BaskaBayininMakbuzu", "DEMO-TIP0",
            [](Istemci& i) {
                std::int64_t boy = 0;
                // The owner of a receipt is found through its account movement, hence the join;
                // any dealer other than 1 will do.
                i->SAnalPosPdfVer(Ilk("SELECT MIN(p.SIRANO) FROM sanalpos p JOIN cari_hareketler h "
                                      "ON h.IDNO = p.HAREKET WHERE h.CARINO <> 1"),
                                  boy);
            }},
        Ret{"TemsilciBaskasininBayisi", "DEMO-TIP1", [](Istemci& i) { i->SepetVer2(2); }},
        Ret{"Tip1BakiyeFiyati", "DEMO-TIP1",
            [](Istemci& i) {
                // The line belongs to dealer 1, whom this representative serves, so ownership is
                // in order and the refusal has to come from the right to change prices.
                const auto s =
                    Ilk("SELECT MIN(l.SIRANO) FROM siparis_satirlari l JOIN siparisler o "
                        "ON o.IDNO = l.SIPARISNO WHERE o.CARINO = 1 AND l.MIKTAR > l.TESLIMEDILEN");
                i->BakiyeFiyatDegistir(Istemci::Oturum(1), 0, s, s, 1, 1, "", 10, 5);
            }},
        // The older forms of members keep the same rights.
        Ret{"EskiAramaBaskaBayi", "DEMO-TIP0", [](Istemci& i) { i->StokAra("fren", "2", 0); }},
        Ret{"EskiYenilerBaskaBayi", "DEMO-TIP0", [](Istemci& i) { i->YenilerVer(2); }},
        Ret{"EskiSepetEkleBaskaBayi", "DEMO-TIP0",
            [](Istemci& i) { i->SepetEkle(Istemci::Oturum(1), 2, 5, "", "", 1, 20, 0, 0, 0, 0); }},
        Ret{"EskiBakiyelerTemsilciBaskasininBayisi", "DEMO-TIP1", [](Istemci& i) { i->BakiyelerVer(2); }},
        Ret{"EskiEkstreBaskaBayi", "DEMO-TIP0", [](Istemci& i) { i->CariEkstreVer2(2, 45000, 46000); }},
        Ret{"EskiBalonBaskaBayi", "DEMO-TIP0",
            [](Istemci& i) {
                std::int32_t a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
                i->BalonGetir2(2, a, b, c, d, e, f);
            }},
        Ret{"BayiRapor", "DEMO-TIP0",
            [](Istemci& i) {
                // Report 6 is answered for DEMO-TIP2 in the member table, so the report number is
                // not what gets refused here.
                std::int64_t boy = 0;
                i->RaporGetir(6, 6, 1, 1, ".", 45000, 45000, boy);
            }}),
    [](const auto& p) { return std::string(p.param.ad); });

// These callers stay within their rights and, where a dealer is named, act for dealer 1, so the
// refusal must come from the bad value.
INSTANTIATE_TEST_SUITE_P(
    KotuGirdi, Reddedilir,
    ::testing::Values(
        Ret{"SifirMiktar", "DEMO-TIP0",
            [](Istemci& i) { i->SepetEkle2(Istemci::Oturum(1), 1, 5, "", "", 0, 20, 0, 0, 0, 0, 0, 0, 0); }},
        Ret{"EksiMiktar", "DEMO-TIP0",
            [](Istemci& i) { i->SepetEkle2(Istemci::Oturum(1), 1, 5, "", "", -3, 20, 0, 0, 0, 0, 0, 0, 0); }},
        Ret{"AsiriMiktar", "DEMO-TIP0",
            [](Istemci& i) {
                // Finite and positive, so a check of the sign alone passes it; an upper limit is
                // needed.
                i->SepetEkle2(Istemci::Oturum(1), 1, 5, "", "", 1e12, 20, 0, 0, 0, 0, 0, 0, 0);
            }},
        Ret{"SayiOlmayanMiktar", "DEMO-TIP0",
            [](Istemci& i) {
                i->SepetEkle2(Istemci::Oturum(1), 1, 5, "", "", kNaN, 20, 0, 0, 0, 0, 0, 0, 0);
            }},
        Ret{"EskiAramaSayiOlmayanCari", "DEMO-TIP0", [](Istemci& i) { i->StokAra("fren", "1x", 0); }},
        Ret{"EskiEkstreTarihDisi", "DEMO-TIP0", [](Istemci& i) { i->CariEkstreVer2(1, -5, 1e300); }},
        Ret{"EskiSepetEkleSifirMiktar", "DEMO-TIP0",
            [](Istemci& i) { i->SepetEkle(Istemci::Oturum(1), 1, 5, "", "", 0, 20, 0, 0, 0, 0); }},
        Ret{"BilinmeyenStok", "DEMO-TIP0",
            [](Istemci& i) {
                i->SepetEkle2(Istemci::Oturum(1), 1, 999999, "", "", 1, 20, 0, 0, 0, 0, 0, 0, 0);
            }},
        Ret{"TemsilciEksiFiyat", "DEMO-TIP1",
            [](Istemci& i) { i->SepetEkle2(Istemci::Oturum(1), 1, 5, "", "", 1, 20, -5, 0, 0, 0, 0, 0, 0); }},
        Ret{"BilinmeyenSepetSatiri", "DEMO-TIP0", [](Istemci& i) { i->SepetSecimGuncelle(987654, 1); }},
        Ret{"GecersizSecim", "DEMO-TIP0",
            [](Istemci& i) {
                // The line is the caller's own and exists, which leaves the selection value 7 as
                // the reason.
                i->SepetSecimGuncelle(Ilk("SELECT MIN(SIRANO) FROM sepet WHERE CARINO = 1"), 7);
            }},
        Ret{"BilinmeyenSiparis", "DEMO-TIP0", [](Istemci& i) { i->SiparisAytintisiDip(0, 987654); }},
        Ret{"MegabaytlikNot", "DEMO-TIP0",
            [](Istemci& i) {
                // 1 << 20 is 1,048,576 characters of note.
                i->SiparisKaydet(Istemci::Oturum(1), 1, 1, 1, std::string(1 << 20, 'x'), 0, 1);
            }},
        Ret{"BilinmeyenKargoFirmasi", "DEMO-TIP0",
            [](Istemci& i) { i->SiparisKaydet(Istemci::Oturum(1), 1, 1, 1, "", 0, 4242); }},
        Ret{"TarihAralikDisi", "DEMO-TIP2",
            [](Istemci& i) {
                std::int64_t boy = 0;
                // Both dates are finite doubles, but 1e300 fits no integer type, and converting it
                // to one is undefined in C++. The range has to be checked before any such
                // conversion.
                i->RaporGetir(7, 7, 3, 0, ".", -1e9, 1e300, boy);
            }},
        Ret{"BilinmeyenRapor", "DEMO-TIP2",
            [](Istemci& i) {
                std::int64_t boy = 0;
                // The caller may run reports and the dates are ordinary ones, so the unknown
                // report number 99 is what must be refused.
                i->RaporGetir(99, 99, 3, 0, ".", 45000, 45000, boy);
            }}),
    [](const auto& p) { return std::string(p.param.ad); });

TEST(Yetki, TemsilciKendiBayisiIcinCalisir) {
    Istemci i("DEMO-TIP1"); // representative 1: dealers 1, 5, 9 ...
    EXPECT_NO_THROW(i->SepetVer2(5));
    auto liste = i->CariSepetVer(Istemci::Oturum(1), 1);
    // Dealers 1, 5 and 9 give 0 once 1 is subtracted and the rest taken modulo 4; dealer 6 would
    // give 5 % 4 = 1 and fail.
    while (liste->Next())
        EXPECT_EQ((liste->GetInt32(liste->ColumnIndex("CARINO")) - 1) % 4, 0);
}

TEST(Yetki, CariAramaSecilmisCariBeklemez) {
    // Right after the login a representative has no dealer yet (CARINO 0) and searches for one.
    struct Durum {
        const char* makine;
        std::size_t cariSayisi;
    };
    // The 40 dealers are shared out in steps of four, so representative 1 has 1, 5 and on up to
    // 37, which makes 10; a dealer finds just itself.
    for (const auto& d : {Durum{"DEMO-TIP1", 10}, Durum{"DEMO-TIP2", 40}, Durum{"DEMO-TIP0", 1}}) {
        Istemci i(d.makine);
        // An empty search text narrows nothing, so the count is the number of dealers this caller
        // may see.
        auto liste = i->CariAra(Istemci::Oturum(0), "");
        std::size_t n = 0;
        while (liste->Next())
            ++n;
        EXPECT_EQ(n, d.cariSayisi) << d.makine;
    }
}

TEST(KotuGirdi, ReddedilenSiparisSepetiDegistirmez) {
    Istemci i("DEMO-TIP0");
    // Taken before the refused order, which differs from a valid one in its unknown freight firm,
    // 4242. The line count is compared, not the content of the lines.
    const auto once = i->SepetVer2(1)->satirlar.size();
    EXPECT_THROW(i->SiparisKaydet(Istemci::Oturum(1), 1, 1, 1, "", 0, 4242), UzakHata);
    EXPECT_EQ(i->SepetVer2(1)->satirlar.size(), once);
}

} // namespace
} // namespace rvz::sunucu::test
