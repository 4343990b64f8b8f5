/*
 * Builds the table of remote methods once, on first use, and answers lookups over it by name, by
 * prefixed name and by index. KatalogYap lists the members, KatalogVeEksikleri then marks the ones
 * the server refuses, and Katalog keeps the outcome in a static that is handed out as const. UyeNo
 * derives its name index from that static, and UyeBul and TamAdlaBul both go through UyeNo.
 * KonumDenetle checks one value against one wire position of a member. The order of parameters
 * inside an entry is their wire order, so moving one changes what both ends send.
 */
#include "katalog.h"

#include "baglantiu.h"
#include "mobilstokunit.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace rvz {

namespace {

using T = DegerTuru;

// The short builders leave `yon` at Girdi and, except for R, `sinif` empty. The name is kept as a
// view, so it must outlive the catalogue; the string literals passed below do.
Parametre I(std::string_view ad) {
    return {ad, T::Integer};
}
Parametre D(std::string_view ad) {
    return {ad, T::Double};
}
Parametre S(std::string_view ad) {
    return {ad, T::String};
}
// Without a second argument the record must be a TSonucBilgisi. Passing `{}`, as the "Sender"
// parameter does, leaves the class empty and so accepts any object.
Parametre R(std::string_view ad, std::string_view sinif = TSonucBilgisi::kSinif) {
    return {ad, T::Kayit, Yon::Girdi, sinif};
}
// An absent callback passes KonumDenetle, because Callback is not among the plain kinds that
// refuse null.
Parametre Geri(std::string_view ad) {
    return {ad, T::Callback};
}
// An out parameter takes a wire position of its own in the order it is listed. In ResimVer5,
// "stokno" is position 0, "boy" is 1 and the result is 2.
Parametre Cikti(std::string_view ad, DegerTuru tur) {
    return {ad, tur, Yon::Cikti};
}

// The `{}` is the result's record class, which only KayitSonuclu fills. `uygulanmadi` stays empty
// here and is set later by KatalogVeEksikleri.
Uye Sonuclu(std::string_view ad, std::vector<Parametre> p, DegerTuru sonuc, bool cagriliyor = true) {
    return {ad, std::move(p), sonuc, {}, cagriliyor};
}
// Fixes the result kind to Kayit; `sinif` is what Konum later reports as the class of the "Result"
// position.
Uye KayitSonuclu(std::string_view ad, std::vector<Parametre> p, std::string_view sinif,
                 bool cagriliyor = true) {
    return {ad, std::move(p), T::Kayit, sinif, cagriliyor};
}
// With no result kind, SonucKonumu gives -1 and KonumSayisi equals the number of parameters.
Uye Sonucsuz(std::string_view ad, std::vector<Parametre> p, bool cagriliyor = true) {
    return {ad, std::move(p), std::nullopt, {}, cagriliyor};
}

// Gives the trailing `false` a readable name in the list below. It says only that no window calls
// the member, not that the server lacks it: StokAra carries it, yet has no row in
// kUygulanmayanlar.
constexpr bool Cagrilmaz = false;

// Sixteen text parameters, at positions 0 to 15, shared by both mail members. A change here moves
// the result position of both: 16 for MailGonserCari, and 17 for MailGonserCariNormal, which adds
// "konu" at 16.
std::vector<Parametre> MailParametreleri() {
    return {S("idsi"),         S("baslik"),  S("firmaadi"), S("adres1"),    S("adres2"), S("ilce"),
            S("sehir"),        S("telefon"), S("fax"),      S("vd"),        S("vn"),     S("yetkili"),
            S("kullaniciadi"), S("sifre"),   S("mail"),     S("kargoambar")};
}

// Shared by the adding and updating basket members, which differ in the name of one parameter.
// `onuncu` names the one at position 10, counted from zero. `dortIndirim` also renames position 8
// from "indirim" to "ind1".
std::vector<Parametre> SepetSatiri(std::string_view onuncu, bool dortIndirim) {
    std::vector<Parametre> p{R("bilgim"),  I("carino"),  I("stokno"),
                             S("barkod"),  S("stokadi"), D("miktar"),
                             D("kdv"),     D("fiyat"),   D(dortIndirim ? "ind1" : "indirim"),
                             I("verenid"), I(onuncu)};
    // The extra discounts go at the end, at positions 11 to 13, so positions 0 to 10 mean the same
    // in both forms. The result then sits at 14 instead of 11.
    if (dortIndirim) {
        p.push_back(D("ind2"));
        p.push_back(D("ind3"));
        p.push_back(D("ind4"));
    }
    return p;
}

// Seven positions, 0 to 6, common to the three balance members. BakiyeFiyatDegistir appends
// "fiyat" at 7 and "ind" at 8, which puts its result at 9.
std::vector<Parametre> BakiyeSatiri() {
    return {R("k"), I("stokno"), I("sepetsirano"), I("siparissirano"), D("Adet"), D("Bakiye"), S("barkod")};
}

// An entry's place in this list is the number UyeNo returns, so inserting or moving an entry
// renumbers those after it. Names must be unique: both the name index and the marking step stop at
// the first match.
std::vector<Uye> KatalogYap() {
    // The longer parameter lists are completed before the return, since a braced list cannot
    // append to a shared base while it is being written.
    auto fiyatDegistir = BakiyeSatiri();
    fiyatDegistir.push_back(D("fiyat"));
    fiyatDegistir.push_back(D("ind"));
    auto mailNormal = MailParametreleri();
    mailNormal.push_back(S("konu"));

    return {
        // The server module's own creation hook; never called by the client.
        Sonucsuz("DSServerModuleCreate", {R("Sender", {})}, Cagrilmaz),

        // Catalogue.
        Sonuclu("StokAraGetir", {S("kod"), R("bilgi")}, T::VeriPaketi),
        Sonuclu("StokAra", {S("kod"), S("carino"), I("satici")}, T::TabloOkuyucu, Cagrilmaz),
        Sonuclu("YenilerVer", {I("carino")}, T::TabloOkuyucu, Cagrilmaz),
        Sonuclu("YenilerVer2", {I("carino")}, T::VeriPaketi),
        Sonuclu("YenilerVerMobile", {I("carino")}, T::TabloOkuyucu, Cagrilmaz),
        Sonuclu("KampanyaliVer", {I("cario"), I("satici")}, T::TabloOkuyucu, Cagrilmaz),
        Sonuclu("KampanyaliVer2", {I("cario"), I("satici")}, T::VeriPaketi),
        Sonuclu("KampanyaliVermMobil", {I("cario"), I("satici")}, T::TabloOkuyucu, Cagrilmaz),
        Sonuclu("ResimVer5", {I("stokno"), Cikti("boy", T::Int64)}, T::Akis),
        Sonuclu("ResimVer6", {I("stokno"), Cikti("boy", T::Int64)}, T::JsonDizi, Cagrilmaz),
        Sonuclu("BuyukResimVer", {I("stokno"), Cikti("boy", T::Integer)}, T::String, Cagrilmaz),
        Sonuclu("KucukResimVer", {I("stokno")}, T::String, Cagrilmaz),
        Sonucsuz("HttpResimVer", {I("stokno")}, Cagrilmaz),
        Sonuclu("KurlariAl", {Cikti("usd", T::Double), Cikti("eur", T::Double)}, T::Integer, Cagrilmaz),
        Sonuclu("DepartmanlariGetir", {}, T::TabloOkuyucu, Cagrilmaz),
        Sonuclu("DepartmanlariVer", {}, T::String, Cagrilmaz),
        Sonuclu("AnaGrupVer", {}, T::String, Cagrilmaz),
        Sonuclu("AltGrupVer", {S("anagrup")}, T::String, Cagrilmaz),
        KayitSonuclu("MobilStokara", {S("kod"), R("bilgi"), I("neresi"), I("nekadar")}, TMobilStoklar::kSinif,
                     Cagrilmaz),
        KayitSonuclu("MobilStokNoAra", {I("stokno"), R("bilgi")}, TMobilStok::kSinif, Cagrilmaz),
        Sonuclu("MobilStokaraGeri", {S("kod"), R("bilgi"), I("neresi"), I("nekadar"), Geri("geri")},
                T::Integer, Cagrilmaz),
        KayitSonuclu("MobilStokaraAdimli",
                     {S("kod"), R("bilgi"), I("neresi"), I("nekadar"), I("ilk"), I("Adet"),
                      Cikti("kalan", T::Boolean), Cikti("toplam", T::Integer)},
                     TMobilStoklar::kSinif, Cagrilmaz),
        Sonucsuz("AramaGonderAl", {R("b"), S("kod"), I("Adet")}, Cagrilmaz),
        Sonuclu("EchoString", {S("Value")}, T::String, Cagrilmaz),
        Sonuclu("ReverseString", {S("Value")}, T::String, Cagrilmaz),

        // Basket and order.
        Sonuclu("SepetVer", {I("carino")}, T::TabloOkuyucu, Cagrilmaz),
        Sonuclu("SepetVer2", {I("carino")}, T::VeriPaketi),
        KayitSonuclu("SepetMobilVer", {I("carino")}, TMobilSepetler::kSinif, Cagrilmaz),
        Sonuclu("SepetEkle", SepetSatiri("k", false), T::Integer, Cagrilmaz),
        Sonuclu("SepetEkle2", SepetSatiri("k", true), T::Integer),
        Sonuclu("SepeteTopluEkle", {R("bilgi"), I("carino"), S("satirlar")}, T::Integer),
        Sonuclu("HizliSiparisCoz", {R("bilgi"), S("liste")}, T::VeriPaketi),
        Sonuclu("MuadilleriVer", {R("bilgi"), I("stokno")}, T::VeriPaketi),
        Sonuclu("SiparisListeleriVer", {R("bilgi")}, T::VeriPaketi),
        Sonuclu("SiparisListesiKaydet", {R("bilgi"), S("adi")}, T::Integer),
        Sonuclu("SiparisListesiCoz", {R("bilgi"), I("listeno")}, T::VeriPaketi),
        Sonuclu("SiparisListesiAdlandir", {R("bilgi"), I("listeno"), S("adi")}, T::Integer),
        Sonuclu("SiparisListesiSil", {R("bilgi"), I("listeno")}, T::Integer),
        Sonuclu("SepetGuncelle", SepetSatiri("_sepetsirano", false), T::Integer, Cagrilmaz),
        Sonuclu("SepetGuncelle2", SepetSatiri("_sepetsirano", true), T::Integer),
        Sonuclu("SepetSatirSil", {R("bilgi"), I("satirno"), S("aciklamam")}, T::Integer),
        Sonuclu("SepetHepsiniSil", {R("bilgi")}, T::Integer),
        Sonucsuz("SepetSecimGuncelle", {I("sirano"), I("secim")}),
        Sonuclu("SepetSayisi", {R("bil")}, T::Integer),
        Sonuclu("CariSepetVer", {R("bil"), I("n")}, T::TabloOkuyucu),
        Sonuclu("SiparisKaydet",
                {R("BB"), I("_carino"), I("_teslim"), I("_kargo"), S("_aciklama"), I("_verenid"),
                 I("_kargoyeni")},
                T::Boolean),
        Sonuclu("MobilSiparisKaydet", {I("idnosu")}, T::Integer, Cagrilmaz),
        Sonuclu("SiparisAlinirmi", {I("carino")}, T::String, Cagrilmaz),
        Sonuclu("TeslimVer", {}, T::TabloOkuyucu),
        Sonuclu("KargoVer", {}, T::TabloOkuyucu),
        Sonuclu("KargolarVer", {I("gn")}, T::TabloOkuyucu),
        KayitSonuclu("TusSonuclariVer", {R("bil")}, TTusSonuclari::kSinif),
        Sonucsuz("CikisGonder", {R("bilgi")}),
        Sonuclu("CariVadeGunGecmismiBul", {I("carino")}, T::String),

        // Account and documents.
        Sonuclu("OncekiSiparisler", {I("carino")}, T::TabloOkuyucu),
        Sonuclu("OncekiSiparisler2", {I("carino")}, T::TabloOkuyucu, Cagrilmaz),
        Sonuclu("Oncekiler", {I("carino")}, T::TabloOkuyucu, Cagrilmaz),
        Sonuclu("SiparisAyrintisi", {I("carino"), I("idnosu")}, T::TabloOkuyucu, Cagrilmaz),
        Sonuclu("SiparisAyrintisi2", {I("carino"), I("idnosu")}, T::TabloOkuyucu),
        KayitSonuclu("SiparisAytintisiDip", {I("carino"), I("siranosu")}, TSiparisDipAyrinti::kSinif),
        Sonuclu("TumSiparislerVer", {I("carino"), I("stokno")}, T::TabloOkuyucu),
        Sonuclu("CariEkstreVer", {I("carino")}, T::TabloOkuyucu),
        Sonuclu("CariEkstreVer2", {I("carino"), D("TARIH1"), D("TARIH2")}, T::TabloOkuyucu, Cagrilmaz),
        Sonuclu("CariEkstreVer2Baslik", {I("carino"), D("tarih1")}, T::TabloOkuyucu, Cagrilmaz),
        Sonuclu("FaturaGetir", {I("carino"), I("idnosu")}, T::TabloOkuyucu),
        Sonuclu("FaturaAltGetir", {I("idnosu")}, T::TabloOkuyucu),
        Sonuclu("Tahsilat", {I("idnosu")}, T::TabloOkuyucu),
        Sonuclu("SanalposSiranoVer", {I("idnosu")}, T::Integer),
        Sonuclu("SAnalPosPdfVer", {I("sirano"), Cikti("boy", T::Int64)}, T::Akis),
        Sonuclu("BakiyelerVer", {I("carino")}, T::TabloOkuyucu, Cagrilmaz),
        Sonuclu("BakiyelerVer2", {I("carino")}, T::TabloOkuyucu),
        Sonuclu("BakiyeDuzenle", BakiyeSatiri(), T::Integer),
        Sonuclu("BakiyeDegistir", BakiyeSatiri(), T::Integer),
        Sonuclu("BakiyeFiyatDegistir", fiyatDegistir, T::Integer),
        Sonuclu("CariAra", {R("bil"), S("aranan")}, T::TabloOkuyucu),
        Sonuclu("CarileriVer", {}, T::JsonDizi, Cagrilmaz),
        Sonuclu("CariDurumVer", {I("carino")}, T::String),
        Sonuclu("RaporGetir",
                {I("raporno"), I("bolum"), I("idno"), I("carino"), S("saticiadi"), D("tarih1"), D("tarih2"),
                 Cikti("size", T::Int64)},
                T::Akis),
        Sonuclu("RaporAlinanSiparisler", {R("bilgi"), D("tarih1"), D("tarih2")}, T::TabloOkuyucu),
        Sonuclu("RaporEnCokSatilanStoklar", {R("bilgi"), D("tarih1"), D("tarih2")}, T::TabloOkuyucu),
        Sonuclu("BelgeIndir", {I("sirano"), Cikti("size", T::Int64), Cikti("adi", T::String)}, T::Akis,
                Cagrilmaz),
        Sonuclu("BelgeIndir2", {I("sirano"), Cikti("size", T::Int64), Cikti("adi", T::String), R("bilgi")},
                T::Akis, Cagrilmaz),
        Sonuclu("DosyaIndir", {Cikti("size", T::Int64)}, T::Akis, Cagrilmaz),
        Sonuclu("DosyaListesi", {}, T::TabloOkuyucu, Cagrilmaz),
        Sonuclu("DosyaListesi2", {}, T::TabloOkuyucu, Cagrilmaz),

        // Content, mail and account service.
        Sonuclu("KayanYaziGetir", {}, T::String),
        Sonuclu("BalonGetir", {R("bil")}, T::TabloOkuyucu),
        Sonuclu("BalonGetir2",
                {I("carino"), Cikti("sepet", T::Integer), Cikti("yenistok", T::Integer),
                 Cikti("kampnayali", T::Integer), Cikti("duyuru", T::Integer), Cikti("Bakiye", T::Integer),
                 Cikti("dosya", T::Integer)},
                T::Integer, Cagrilmaz),
        Sonuclu("DuyuruVer", {}, T::TabloOkuyucu, Cagrilmaz),
        Sonuclu("DuyuruVer2", {}, T::TabloOkuyucu, Cagrilmaz),
        KayitSonuclu("AcilisEkranlarVer", {}, TAcilisEkranlar::kSinif, Cagrilmaz),
        KayitSonuclu("AcilisEkranlarVer2", {}, TAcilisEkranlariki::kSinif),
        Sonuclu("AcilisEkranlariVerData", {}, T::TabloOkuyucu, Cagrilmaz),
        Sonuclu("BannerResimVer", {Cikti("size", T::Int64)}, T::Akis),
        Sonuclu("BannerResimVer2", {Cikti("size", T::Int64)}, T::Akis),
        Sonuclu("BannerResimVer3", {Cikti("size", T::Int64)}, T::Akis),
        Sonuclu("AcilisReklamAdet", {}, T::Integer),
        KayitSonuclu("AcilisREklamVer", {I("sira")}, TAcilisEkran::kSinif),
        Sonuclu("MailGonserCari", MailParametreleri(), T::Integer),
        Sonuclu("MailGonserCariNormal", mailNormal, T::Integer),
        KayitSonuclu("MobilCariBilgisiGetir", {I("sirano"), S("_idsi")}, TMobilCariBilgisi::kSinif),
        Sonuclu("SifremiUnuttum", {S("idsi"), Cikti("mailvarmi", T::Integer)}, T::Boolean, Cagrilmaz),

        // Session.
        KayitSonuclu("BuyukGetir", {S("idsi")}, TSonucBilgisi::kSinif),
        KayitSonuclu("GirisYap", {S("idsi"), S("kullanici"), S("sifre"), Cikti("oturum", T::String)},
                     TSonucBilgisi::kSinif),
    };
}

// The members ruvizezevuv-server answers with "bu sunucuda uygulanmadı", and why.
struct Uygulanmayan {
    // `ad` must equal the catalogue name exactly, including case. `neden` must not be empty,
    // because an empty `uygulanmadi` means that the server implements the member.
    std::string_view ad, neden;
};

// Reasons used by several rows. They are constants with static storage, so the views copied into
// the catalogue stay valid.
constexpr std::string_view kMobil = "mobile app only";
constexpr std::string_view kDosyaYok = "file downloads: the server keeps no files to download";
constexpr std::string_view kGrupYok = "group lists no window asks for; the item lists carry the groups";

// Adding a row makes a member count as not implemented, and removing one makes it count as
// implemented, with no change to KatalogYap. The order of the rows does not matter.
constexpr Uygulanmayan kUygulanmayanlar[] = {
    {"DSServerModuleCreate", "the server module's own creation hook, not a remote call"},
    {"YenilerVerMobile", kMobil},
    {"KampanyaliVermMobil", kMobil},
    {"ResimVer6", "mobile app only (the picture as a JSON byte array); ResimVer5 serves pictures"},
    {"BuyukResimVer", "older picture form answering text the client never reads; ResimVer5 serves pictures"},
    {"KucukResimVer", "older picture form answering text the client never reads; ResimVer5 serves pictures"},
    {"HttpResimVer", "pictures over HTTP: the server serves no web pages; ResimVer5 serves pictures"},
    {"KurlariAl", "exchange rates: every price is kept in lira"},
    {"DepartmanlariGetir", kGrupYok},
    {"DepartmanlariVer", kGrupYok},
    {"AnaGrupVer", kGrupYok},
    {"AltGrupVer", kGrupYok},
    {"MobilStokara", kMobil},
    {"MobilStokNoAra", kMobil},
    {"MobilStokaraGeri", "mobile app only (search results through a callback)"},
    {"MobilStokaraAdimli", kMobil},
    {"AramaGonderAl", kMobil},
    {"SepetMobilVer", kMobil},
    {"MobilSiparisKaydet", kMobil},
    {"SiparisAlinirmi", "no window calls it; the client asks CariVadeGunGecmismiBul before an order"},
    {"CariEkstreVer2Baslik",
     "opening line of a dated statement; the client writes the running balance itself"},
    {"CarileriVer", "mobile app only (the dealer list as JSON); CariAra serves the dealer list"},
    {"BelgeIndir", kDosyaYok},
    {"BelgeIndir2", kDosyaYok},
    {"DosyaIndir", kDosyaYok},
    {"DosyaListesi", kDosyaYok},
    {"DosyaListesi2", kDosyaYok},
    {"DuyuruVer", "older announcement table; announcements come through AcilisEkranlarVer2"},
    {"DuyuruVer2", "older announcement table; announcements come through AcilisEkranlarVer2"},
    {"AcilisEkranlariVerData", "older announcement table; announcements come through AcilisEkranlarVer2"},
    {"SifremiUnuttum", "no window calls it; password requests go through MailGonserCari"},
};

// Joins the two lists by name. The search is linear for each row, which is acceptable because
// Katalog runs this once and keeps the result.
std::vector<Uye> KatalogVeEksikleri() {
    auto k = KatalogYap();
    for (const auto& e : kUygulanmayanlar) {
        auto it = std::find_if(k.begin(), k.end(), [&](const Uye& u) { return u.ad == e.ad; });
        // A row naming no member stops the build instead of being passed over. The exception
        // leaves the static in Katalog uninitialised, so a misspelt name makes the next call try
        // again and fail the same way.
        if (it == k.end())
            throw std::logic_error("katalogda olmayan üye: " + std::string(e.ad));
        it->uygulanmadi = e.neden;
    }
    return k;
}

} // namespace

// Valid positions run from 0 to KonumSayisi() - 1; one past the end throws std::out_of_range from
// at(). The answer is a copy, but its views still refer to the catalogue's text.
Parametre Uye::Konum(int i) const {
    // The result has no Parametre of its own, so one is made up for it, as an out value named
    // "Result". For GirisYap, positions 0 to 3 come from the list and position 4 gives Kayit with
    // class TSonucBilgisi.
    if (i == SonucKonumu())
        return {"Result", *sonuc, Yon::Cikti, sonucSinifi};
    return parametreler.at(static_cast<std::size_t>(i));
}

// A local static is built on the first call, even when several threads arrive together, and does
// not depend on the start-up order of other globals. The vector is not resized afterwards, so
// pointers and indexes into it hold until the program ends.
const std::vector<Uye>& Katalog() {
    static const std::vector<Uye> katalog = KatalogVeEksikleri();
    return katalog;
}

// Matches the bare member name exactly, with no prefix and no case folding.
int UyeNo(std::string_view ad) {
    static const auto dizin = [] {
        std::unordered_map<std::string_view, int> d;
        // Calling Katalog() here guarantees that the table exists before its names are indexed.
        // The keys are views of those names, so the map holds no text of its own.
        const auto& k = Katalog();
        // emplace keeps the first index if a name occurs twice. DSServerModuleCreate gets 0 and
        // StokAraGetir gets 1.
        for (std::size_t i = 0; i < k.size(); ++i)
            d.emplace(k[i].ad, static_cast<int>(i));
        return d;
    }();
    auto it = dizin.find(ad);
    // -1 cannot be mistaken for a member, since real indexes start at 0; UyeBul relies on this by
    // testing for a negative number.
    return it == dizin.end() ? -1 : it->second;
}

// The pointer refers into the shared catalogue: the caller does not own it, and must expect
// nullptr for an unknown name.
const Uye* UyeBul(std::string_view ad) {
    const int no = UyeNo(ad);
    return no < 0 ? nullptr : &Katalog()[static_cast<std::size_t>(no)];
}

// Expects the form sent on the wire. "TServerMethods1.StokAraGetir" loses its 16-character prefix
// and is looked up as "StokAraGetir".
const Uye* TamAdlaBul(std::string_view tam) {
    // A bare member name is refused here even if it exists in the catalogue. The prefix alone
    // passes, but leaves an empty name that no member has.
    if (!tam.starts_with(kSinifOnEki))
        return nullptr;
    return UyeBul(tam.substr(kSinifOnEki.size()));
}

// Reports a mismatch as text instead of throwing, so the caller decides how to answer. Only null
// and the kind are examined: the class of a record and the range of a number are not. `konum` must
// be a valid position, as Konum requires.
std::string KonumDenetle(const Uye& uye, int konum, const Deger& d) {
    const auto p = uye.Konum(konum);
    // Null is settled before the kinds are compared, as its own tag would otherwise differ from
    // every declared kind. For StokAraGetir, a null "kod" at position 0 is refused, while a null
    // "bilgi" at 1 or a null result at 2 passes.
    if (d.IsNull()) {
        // A record argument may be absent; plain input values may not.
        const bool duz = p.tur == DegerTuru::Integer || p.tur == DegerTuru::Double ||
                         p.tur == DegerTuru::Boolean || p.tur == DegerTuru::String;
        if (p.yon == Yon::Girdi && duz)
            return std::string(uye.ad) + ": " + std::to_string(konum) + ". konumdaki " + std::string(p.ad) +
                   " boş olamaz";
        return {};
    }
    // Kinds must match exactly, with no widening. In SepetEkle2 an Integer sent for "miktar" at
    // position 5 is refused, because a Double is declared there.
    if (d.tur != p.tur)
        return std::string(uye.ad) + ": " + std::to_string(konum) + ". konumdaki " + std::string(p.ad) + " " +
               std::string(DegerTuruAdi(p.tur)) + " olmalı, gelen " + std::string(DegerTuruAdi(d.tur));
    return {};
}

} // namespace rvz
