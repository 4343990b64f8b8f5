/*
 * Turns calls on a C++ object into calls of named remote methods. A remote method hands its name
 * and arguments to Cagir, then a Sonuc helper reads the result out of the command that comes back.
 * KomutHazirla creates a command the first time its name is needed and keeps it in komutlar_, so
 * later calls by that name share one command and its parameters. Bagla and KayitBagla check an
 * input against its declaration before writing it, and Oku copies an output into the caller's
 * variable. FInstanceOwner is passed on whenever a reader, stream or JSON array is fetched for the
 * caller.
 */
#include "proxim.h"

namespace rvz {

TDSAdminClient::TDSAdminClient(TDBXConnection* baglanti, bool instanceOwner)
    : FDBXConnection(baglanti), FInstanceOwner(instanceOwner) {
    // The test runs after the base class has received the pointer but before any member of a
    // derived class is built, so with a null connection the constructor of TServerMethods1Client
    // ends before komutlar_ exists.
    if (!baglanti)
        throw UzakHata("Connection cannot be nil.  Make sure the connection has been opened.");
}

// Gives komutlar_ one empty slot per catalogue entry and creates no command yet. Komut and
// KomutHazirla index the slots with the number from UyeNo without a bounds check, so those numbers
// must stay below the catalogue's size.
TServerMethods1Client::TServerMethods1Client(TDBXConnection* baglanti, bool instanceOwner)
    : TDSAdminClient(baglanti, instanceOwner), komutlar_(Katalog().size()) {}

// Releasing the commands releases every result they still own.
TServerMethods1Client::~TServerMethods1Client() = default;

// Looks a command up without creating it. Null has two meanings: the name is unknown, or it is
// known but no command has been prepared for it yet. The slot keeps ownership, so the pointer must
// not be deleted.
TDBXCommand* TServerMethods1Client::Komut(std::string_view uye) const {
    const int no = UyeNo(uye);
    // The sign is tested before the cast, because a negative number such as -1 would become the
    // largest std::size_t and index far outside the slots.
    return no < 0 ? nullptr : komutlar_[static_cast<std::size_t>(no)].get();
}

// Finds the slot by name and fills it on the first request; later requests get the same command
// back. Nothing is cleared here on reuse, so whoever binds the parameters has to set every input
// again. An unknown name throws before any slot is touched.
TDBXCommand& TServerMethods1Client::KomutHazirla(std::string_view uye) {
    const int no = UyeNo(uye);
    if (no < 0)
        throw UzakHata("Bilinmeyen uzak yöntem: " + std::string(uye));
    // Taken by reference so that the assignment further down fills the slot in komutlar_ itself.
    auto& yuva = komutlar_[static_cast<std::size_t>(no)];
    if (!yuva) {
        auto komut = FDBXConnection->CreateCommand();
        komut->CommandType = std::string(kKomutTuru);
        // The text is the class prefix followed by the member name. The checks below also quote
        // it, so their messages show which remote method was refused.
        komut->Text = std::string(kSinifOnEki) + std::string(uye);
        // Prepared while still held by the local pointer: if this throws, the half-made command is
        // destroyed, the slot stays empty and the next call starts afresh instead of finding an
        // unprepared command.
        komut->Prepare();
        yuva = std::move(komut);
    }
    return *yuva;
}

namespace {
// Compares type and direction for exact equality, with no conversion: a std::int32_t bound to a
// parameter declared Double throws instead of being widened. The message gives the declared type,
// not the one that was passed.
void TurDenetle(TDBXCommand& k, int i, DegerTuru tur, Yon yon) {
    const auto& t = k.Parameter(i).Tanim();
    if (t.tur != tur || t.yon != yon)
        throw UzakHata(k.Text + ": " + std::to_string(i) + ". parametre " + std::string(t.ad) + " " +
                       std::string(DegerTuruAdi(t.tur)) + " olarak bildirildi");
}
} // namespace

// The count must match exactly, so one argument too few and one too many are both refused, and the
// message names the expected number. It says nothing about order or type; those are left to the
// checks for single parameters.
void TServerMethods1Client::ArgumanSayisiDenetle(TDBXCommand& k, std::size_t n) {
    if (n != k.Uyesi().parametreler.size())
        throw UzakHata(k.Text + ": " + std::to_string(k.Uyesi().parametreler.size()) +
                       " parametre bekleniyor");
}

// The overload is chosen by the C++ type of the argument, so changing a parameter's type in a
// remote method's signature also changes which declared type is accepted. The check comes first,
// so a refused argument leaves the parameter as it was.
void TServerMethods1Client::Bagla(TDBXCommand& k, int i, std::int32_t v) {
    TurDenetle(k, i, DegerTuru::Integer, Yon::Girdi);
    k.Parameter(i).Value().SetInt32(v);
}
// Quantities, prices, rates and the tarih arguments all come through here. The double is passed on
// as it is; no rounding to a kuruş takes place.
void TServerMethods1Client::Bagla(TDBXCommand& k, int i, double v) {
    TurDenetle(k, i, DegerTuru::Double, Yon::Girdi);
    k.Parameter(i).Value().SetDouble(v);
}
// Without its own overload a bool would be promoted to an integer and fail the check against
// Boolean. Among these overloads a raw character pointer would also land here, not on the string
// one, because pointer to bool is a built-in conversion; the methods below pass std::string.
void TServerMethods1Client::Bagla(TDBXCommand& k, int i, bool v) {
    TurDenetle(k, i, DegerTuru::Boolean, Yon::Girdi);
    k.Parameter(i).Value().SetBoolean(v);
}
// An empty string gets no special case: it is set as text like any other and is not turned into
// null here.
void TServerMethods1Client::Bagla(TDBXCommand& k, int i, const std::string& v) {
    TurDenetle(k, i, DegerTuru::String, Yon::Girdi);
    k.Parameter(i).Value().SetWideString(v);
}
// Records only whether a callback was given: a fixed text if so, null if not. The pointer itself
// is not put into the parameter. Null is set explicitly because the command is reused and could
// still carry the mark of an earlier call.
void TServerMethods1Client::Bagla(TDBXCommand& k, int i, const TDBXCallback* v) {
    TurDenetle(k, i, DegerTuru::Callback, Yon::Girdi);
    if (v)
        k.Parameter(i).Value().SetCallbackValue("geri");
    else
        k.Parameter(i).Value().SetNull();
}
// Looks at the direction only, unlike TurDenetle. The type is not compared here, so an output
// variable has to match its declaration through the getter that its Oku overload uses.
void TServerMethods1Client::CiktiDenetle(TDBXCommand& k, int i) {
    if (k.Parameter(i).Tanim().yon != Yon::Cikti)
        throw UzakHata(k.Text + ": " + std::to_string(i) + ". parametre bir çıktı değil");
}

// Binds a record as JSON. The JSON value is a new object whose ownership moves into the parameter,
// while the record stays with the caller.
void TServerMethods1Client::KayitBagla(TDBXCommand& k, int i, TKayit* v) {
    TurDenetle(k, i, DegerTuru::Kayit, Yon::Girdi);
    auto& deger = k.Parameter(i).Value();
    // A null record is a permitted argument and goes out as null, not as an empty record. Setting
    // it also replaces whatever record an earlier call left in this shared command.
    if (!v) {
        deger.SetNull();
        return;
    }
    // Starts at 1 again for each record bound, so the numbering does not run on from one parameter
    // or call to the next.
    int id = 1;
    deger.SetJSONValue(std::make_unique<TJSONValue>(KayitJson(*v, id)));
}

// The wrapper arrives by value, yet the caller's variable changes because hedef refers to it. If
// the getter throws, no assignment happens and the variable keeps its old value.
void TServerMethods1Client::Oku(TDBXCommand& k, int i, Cikis_<std::int32_t> c) {
    c.hedef = k.Parameter(i).Value().GetInt32();
}
// Kept apart from the 32-bit overload because the width of the caller's variable picks the getter:
// boy is 64 bits in ResimVer5 but 32 bits in BuyukResimVer.
void TServerMethods1Client::Oku(TDBXCommand& k, int i, Cikis_<std::int64_t> c) {
    c.hedef = k.Parameter(i).Value().GetInt64();
}
// Passes the value on unrounded; a caller that needs an amount in kuruş has to convert it.
void TServerMethods1Client::Oku(TDBXCommand& k, int i, Cikis_<double> c) {
    c.hedef = k.Parameter(i).Value().GetDouble();
}
// Among the remote methods below, only MobilStokaraAdimli has a bool output, its kalan.
void TServerMethods1Client::Oku(TDBXCommand& k, int i, Cikis_<bool> c) {
    c.hedef = k.Parameter(i).Value().GetBoolean();
}
void TServerMethods1Client::Oku(TDBXCommand& k, int i, Cikis_<std::string> c) {
    c.hedef = k.Parameter(i).Value().GetWideString();
}

// The result is read as one more parameter of the command, at the position the member's definition
// gives. The void methods below call no Sonuc helper, so they never ask for that position.
TDBXParameter& TServerMethods1Client::SonucParametresi(TDBXCommand& k) {
    return k.Parameter(k.Uyesi().SonucKonumu());
}
// Hands the number on as received. A return code that signals failure is not turned into an
// exception here, so callers have to look at it.
std::int32_t TServerMethods1Client::SonucInteger(TDBXCommand& k) {
    return SonucParametresi(k).Value().GetInt32();
}
bool TServerMethods1Client::SonucBoolean(TDBXCommand& k) {
    return SonucParametresi(k).Value().GetBoolean();
}
double TServerMethods1Client::SonucDouble(TDBXCommand& k) {
    return SonucParametresi(k).Value().GetDouble();
}
std::string TServerMethods1Client::SonucString(TDBXCommand& k) {
    return SonucParametresi(k).Value().GetWideString();
}
// The variant is returned by value, so the ownership flag plays no part for these results.
OleVariant TServerMethods1Client::SonucPaket(TDBXCommand& k) {
    return SonucParametresi(k).Value().GetAsVariant();
}
// By the DataSnap convention, true leaves the reader owned by the command and false makes the
// caller responsible for freeing it. In the first case the pointer must not be used after this
// client is destroyed, nor relied on after the same method is called again, since both calls share
// one command.
TDBXReader* TServerMethods1Client::SonucOkuyucu(TDBXCommand& k) {
    return SonucParametresi(k).Value().GetDBXReader(FInstanceOwner);
}
// Follows the same ownership rule as SonucOkuyucu: whoever creates the client with instanceOwner
// false has to free the stream.
TStream* TServerMethods1Client::SonucAkis(TDBXCommand& k) {
    return SonucParametresi(k).Value().GetStream(FInstanceOwner);
}
// Uses the client's ownership flag, whereas SonucKayitCoz passes a fixed true to the same getter:
// here the array itself goes to the caller, there it is only read.
TJSONArray* TServerMethods1Client::SonucJson(TDBXCommand& k) {
    return SonucParametresi(k).Value().GetJSONValue(FInstanceOwner);
}

// Decodes a JSON result into a new record that belongs to the caller through the unique_ptr. A
// null result gives a null pointer and is not an error.
std::unique_ptr<TKayit> TServerMethods1Client::SonucKayitCoz(TDBXCommand& k) {
    auto& deger = SonucParametresi(k).Value();
    // Must come before the JSON is fetched, because the next statement dereferences what the
    // getter returns.
    if (deger.IsNull())
        return nullptr;
    // True whatever FInstanceOwner says: the JSON is only read here and the command goes on owning
    // it. That keeps the reference valid during decoding and leaves nothing for the caller to
    // free.
    const auto& json = deger.GetJSONValue(true)->Deger();
    try {
        // The class to decode comes from the member's definition, not from the type the calling
        // method names. The two must be kept in step when a record result changes.
        return KayitNesnedenCoz(json, k.Uyesi().sonucSinifi);
    } catch (const KayitHatasi& e) {
        // Gives callers the same exception type as the other checks in this client and adds the
        // method's name. Exceptions other than KayitHatasi pass through unchanged.
        throw UzakHata(k.Text + ": sunucunun gönderdiği kayıt okunamadı: " + e.what());
    }
}

// The name travels as text, so the compiler cannot check it: a misspelling compiles, and
// KomutHazirla throws for a name the catalogue does not hold. With no Sonuc helper, failure can
// only show as an exception.
void TServerMethods1Client::DSServerModuleCreate(TKayit* Sender) {
    Cagir("DSServerModuleCreate", Sender);
}

// The position of an argument is part of the remote signature: bilgi stands second here, first in
// SepetEkle and last in BelgeIndir2. Moving it in the list would bind it to another parameter.
OleVariant TServerMethods1Client::StokAraGetir(const std::string& kod, TSonucBilgisi* bilgi) {
    return SonucPaket(Cagir("StokAraGetir", kod, bilgi));
}

// carino is a string here but an integer in YenilerVer, so it is bound through the String overload
// and must be declared that way.
TDBXReader* TServerMethods1Client::StokAra(const std::string& kod, const std::string& carino,
                                           std::int32_t satici) {
    return SonucOkuyucu(Cagir("StokAra", kod, carino, satici));
}

TDBXReader* TServerMethods1Client::YenilerVer(std::int32_t carino) {
    return SonucOkuyucu(Cagir("YenilerVer", carino));
}

// Takes the same argument as YenilerVer but is a member of its own with its own command, and
// answers with a variant by value instead of a reader with an ownership rule.
OleVariant TServerMethods1Client::YenilerVer2(std::int32_t carino) {
    return SonucPaket(Cagir("YenilerVer2", carino));
}

TDBXReader* TServerMethods1Client::YenilerVerMobile(std::int32_t carino) {
    return SonucOkuyucu(Cagir("YenilerVerMobile", carino));
}

TDBXReader* TServerMethods1Client::KampanyaliVer(std::int32_t cario, std::int32_t satici) {
    return SonucOkuyucu(Cagir("KampanyaliVer", cario, satici));
}

OleVariant TServerMethods1Client::KampanyaliVer2(std::int32_t cario, std::int32_t satici) {
    return SonucPaket(Cagir("KampanyaliVer2", cario, satici));
}

TDBXReader* TServerMethods1Client::KampanyaliVermMobil(std::int32_t cario, std::int32_t satici) {
    return SonucOkuyucu(Cagir("KampanyaliVermMobil", cario, satici));
}

// Gives back two things: the stream as the result and boy through the reference. The inner call is
// finished before SonucAkis starts to read the result.
TStream* TServerMethods1Client::ResimVer5(std::int32_t stokno, std::int64_t& boy) {
    return SonucAkis(Cagir("ResimVer5", stokno, Cikis(boy)));
}

TJSONArray* TServerMethods1Client::ResimVer6(std::int32_t stokno, std::int64_t& boy) {
    return SonucJson(Cagir("ResimVer6", stokno, Cikis(boy)));
}

// boy is 32 bits wide here, unlike in ResimVer5 and ResimVer6, so the declared output has to suit
// GetInt32.
std::string TServerMethods1Client::BuyukResimVer(std::int32_t stokno, std::int32_t& boy) {
    return SonucString(Cagir("BuyukResimVer", stokno, Cikis(boy)));
}

std::string TServerMethods1Client::KucukResimVer(std::int32_t stokno) {
    return SonucString(Cagir("KucukResimVer", stokno));
}

void TServerMethods1Client::HttpResimVer(std::int32_t stokno) {
    Cagir("HttpResimVer", stokno);
}

// Has outputs only. The integer result is separate from the two rates, and the outputs are matched
// by position: swapping them would compile and exchange usd and eur.
std::int32_t TServerMethods1Client::KurlariAl(double& usd, double& eur) {
    return SonucInteger(Cagir("KurlariAl", Cikis(usd), Cikis(eur)));
}

TDBXReader* TServerMethods1Client::DepartmanlariGetir() {
    return SonucOkuyucu(Cagir("DepartmanlariGetir"));
}

std::string TServerMethods1Client::DepartmanlariVer() {
    return SonucString(Cagir("DepartmanlariVer"));
}

std::string TServerMethods1Client::AnaGrupVer() {
    return SonucString(Cagir("AnaGrupVer"));
}

std::string TServerMethods1Client::AltGrupVer(const std::string& anagrup) {
    return SonucString(Cagir("AltGrupVer", anagrup));
}

TMobilStoklar* TServerMethods1Client::MobilStokara(const std::string& kod, TSonucBilgisi* bilgi,
                                                   std::int32_t neresi, std::int32_t nekadar) {
    return SonucKayit<TMobilStoklar>(Cagir("MobilStokara", kod, bilgi, neresi, nekadar));
}

TMobilStok* TServerMethods1Client::MobilStokNoAra(std::int32_t stokno, TSonucBilgisi* bilgi) {
    return SonucKayit<TMobilStok>(Cagir("MobilStokNoAra", stokno, bilgi));
}

// geri reaches the parameters only as present or null, so passing nullptr is a valid way to call
// without a callback.
std::int32_t TServerMethods1Client::MobilStokaraGeri(const std::string& kod, TSonucBilgisi* bilgi,
                                                     std::int32_t neresi, std::int32_t nekadar,
                                                     const TDBXCallback* geri) {
    return SonucInteger(Cagir("MobilStokaraGeri", kod, bilgi, neresi, nekadar, geri));
}

// ilk and Adet go in, kalan and toplam come back. The proxy does not loop: one call fetches one
// step, and the caller decides from the outputs whether to ask again.
TMobilStoklar* TServerMethods1Client::MobilStokaraAdimli(const std::string& kod, TSonucBilgisi* bilgi,
                                                         std::int32_t neresi, std::int32_t nekadar,
                                                         std::int32_t ilk, std::int32_t Adet, bool& kalan,
                                                         std::int32_t& toplam) {
    return SonucKayit<TMobilStoklar>(
        Cagir("MobilStokaraAdimli", kod, bilgi, neresi, nekadar, ilk, Adet, Cikis(kalan), Cikis(toplam)));
}

void TServerMethods1Client::AramaGonderAl(TSonucBilgisi* b, const std::string& kod, std::int32_t Adet) {
    Cagir("AramaGonderAl", b, kod, Adet);
}

std::string TServerMethods1Client::EchoString(const std::string& Value) {
    return SonucString(Cagir("EchoString", Value));
}

std::string TServerMethods1Client::ReverseString(const std::string& Value) {
    return SonucString(Cagir("ReverseString", Value));
}

TDBXReader* TServerMethods1Client::SepetVer(std::int32_t carino) {
    return SonucOkuyucu(Cagir("SepetVer", carino));
}

OleVariant TServerMethods1Client::SepetVer2(std::int32_t carino) {
    return SonucPaket(Cagir("SepetVer2", carino));
}

TMobilSepetler* TServerMethods1Client::SepetMobilVer(std::int32_t carino) {
    return SonucKayit<TMobilSepetler>(Cagir("SepetMobilVer", carino));
}

// miktar, kdv, fiyat and indirim are four doubles in a row, so two of them swapped would pass both
// the compiler and TurDenetle. Amounts are sent as given; the discount and VAT are not computed
// here.
std::int32_t TServerMethods1Client::SepetEkle(TSonucBilgisi* bilgim, std::int32_t carino, std::int32_t stokno,
                                              const std::string& barkod, const std::string& stokadi,
                                              double miktar, double kdv, double fiyat, double indirim,
                                              std::int32_t verenid, std::int32_t k) {
    return SonucInteger(
        Cagir("SepetEkle", bilgim, carino, stokno, barkod, stokadi, miktar, kdv, fiyat, indirim, verenid, k));
}

// The discount rates are not adjacent: ind1 sits where SepetEkle has indirim, and the other three
// follow at the end. For 10 % then 5 %, the 10 goes before verenid and the 5 goes after k.
std::int32_t TServerMethods1Client::SepetEkle2(TSonucBilgisi* bilgim, std::int32_t carino,
                                               std::int32_t stokno, const std::string& barkod,
                                               const std::string& stokadi, double miktar, double kdv,
                                               double fiyat, double ind1, std::int32_t verenid,
                                               std::int32_t k, double ind2, double ind3, double ind4) {
    return SonucInteger(Cagir("SepetEkle2", bilgim, carino, stokno, barkod, stokadi, miktar, kdv, fiyat, ind1,
                              verenid, k, ind2, ind3, ind4));
}

// satirlar is sent as a single string; it is neither split nor checked on this side.
std::int32_t TServerMethods1Client::SepeteTopluEkle(TSonucBilgisi* bilgi, std::int32_t carino,
                                                    const std::string& satirlar) {
    return SonucInteger(Cagir("SepeteTopluEkle", bilgi, carino, satirlar));
}

OleVariant TServerMethods1Client::HizliSiparisCoz(TSonucBilgisi* bilgi, const std::string& liste) {
    return SonucPaket(Cagir("HizliSiparisCoz", bilgi, liste));
}

OleVariant TServerMethods1Client::MuadilleriVer(TSonucBilgisi* bilgi, std::int32_t stokno) {
    return SonucPaket(Cagir("MuadilleriVer", bilgi, stokno));
}

OleVariant TServerMethods1Client::SiparisListeleriVer(TSonucBilgisi* bilgi) {
    return SonucPaket(Cagir("SiparisListeleriVer", bilgi));
}

std::int32_t TServerMethods1Client::SiparisListesiKaydet(TSonucBilgisi* bilgi, const std::string& adi) {
    return SonucInteger(Cagir("SiparisListesiKaydet", bilgi, adi));
}

OleVariant TServerMethods1Client::SiparisListesiCoz(TSonucBilgisi* bilgi, std::int32_t listeno) {
    return SonucPaket(Cagir("SiparisListesiCoz", bilgi, listeno));
}

std::int32_t TServerMethods1Client::SiparisListesiAdlandir(TSonucBilgisi* bilgi, std::int32_t listeno,
                                                           const std::string& adi) {
    return SonucInteger(Cagir("SiparisListesiAdlandir", bilgi, listeno, adi));
}

std::int32_t TServerMethods1Client::SiparisListesiSil(TSonucBilgisi* bilgi, std::int32_t listeno) {
    return SonucInteger(Cagir("SiparisListesiSil", bilgi, listeno));
}

// Has the shape of SepetEkle, with _sepetsirano as the last argument. Both end in an integer, so
// the compiler would not notice the two calls being confused.
std::int32_t TServerMethods1Client::SepetGuncelle(TSonucBilgisi* bilgim, std::int32_t carino,
                                                  std::int32_t stokno, const std::string& barkod,
                                                  const std::string& stokadi, double miktar, double kdv,
                                                  double fiyat, double indirim, std::int32_t verenid,
                                                  std::int32_t _sepetsirano) {
    return SonucInteger(Cagir("SepetGuncelle", bilgim, carino, stokno, barkod, stokadi, miktar, kdv, fiyat,
                              indirim, verenid, _sepetsirano));
}

// Spreads the rates as SepetEkle2 does: ind1 before verenid, ind2 to ind4 after _sepetsirano.
std::int32_t TServerMethods1Client::SepetGuncelle2(TSonucBilgisi* bilgim, std::int32_t carino,
                                                   std::int32_t stokno, const std::string& barkod,
                                                   const std::string& stokadi, double miktar, double kdv,
                                                   double fiyat, double ind1, std::int32_t verenid,
                                                   std::int32_t _sepetsirano, double ind2, double ind3,
                                                   double ind4) {
    return SonucInteger(Cagir("SepetGuncelle2", bilgim, carino, stokno, barkod, stokadi, miktar, kdv, fiyat,
                              ind1, verenid, _sepetsirano, ind2, ind3, ind4));
}

std::int32_t TServerMethods1Client::SepetSatirSil(TSonucBilgisi* bilgi, std::int32_t satirno,
                                                  const std::string& aciklamam) {
    return SonucInteger(Cagir("SepetSatirSil", bilgi, satirno, aciklamam));
}

std::int32_t TServerMethods1Client::SepetHepsiniSil(TSonucBilgisi* bilgi) {
    return SonucInteger(Cagir("SepetHepsiniSil", bilgi));
}

// Returns nothing, so unlike SepetSatirSil it gives the caller no number to test.
void TServerMethods1Client::SepetSecimGuncelle(std::int32_t sirano, std::int32_t secim) {
    Cagir("SepetSecimGuncelle", sirano, secim);
}

std::int32_t TServerMethods1Client::SepetSayisi(TSonucBilgisi* bil) {
    return SonucInteger(Cagir("SepetSayisi", bil));
}

TDBXReader* TServerMethods1Client::CariSepetVer(TSonucBilgisi* bil, std::int32_t n) {
    return SonucOkuyucu(Cagir("CariSepetVer", bil, n));
}

// _carino, _teslim, _kargo, _verenid and _kargoyeni are all integers, so only their order tells
// them apart. Keep the signature and the call in the same sequence.
bool TServerMethods1Client::SiparisKaydet(TSonucBilgisi* BB, std::int32_t _carino, std::int32_t _teslim,
                                          std::int32_t _kargo, const std::string& _aciklama,
                                          std::int32_t _verenid, std::int32_t _kargoyeni) {
    return SonucBoolean(
        Cagir("SiparisKaydet", BB, _carino, _teslim, _kargo, _aciklama, _verenid, _kargoyeni));
}

std::int32_t TServerMethods1Client::MobilSiparisKaydet(std::int32_t idnosu) {
    return SonucInteger(Cagir("MobilSiparisKaydet", idnosu));
}

// Answers with text, not a bool, so the caller has to interpret the string.
std::string TServerMethods1Client::SiparisAlinirmi(std::int32_t carino) {
    return SonucString(Cagir("SiparisAlinirmi", carino));
}

TDBXReader* TServerMethods1Client::TeslimVer() {
    return SonucOkuyucu(Cagir("TeslimVer"));
}

TDBXReader* TServerMethods1Client::KargoVer() {
    return SonucOkuyucu(Cagir("KargoVer"));
}

TDBXReader* TServerMethods1Client::KargolarVer(std::int32_t gn) {
    return SonucOkuyucu(Cagir("KargolarVer", gn));
}

TTusSonuclari* TServerMethods1Client::TusSonuclariVer(TSonucBilgisi* bil) {
    return SonucKayit<TTusSonuclari>(Cagir("TusSonuclariVer", bil));
}

void TServerMethods1Client::CikisGonder(TSonucBilgisi* bilgi) {
    Cagir("CikisGonder", bilgi);
}

std::string TServerMethods1Client::CariVadeGunGecmismiBul(std::int32_t carino) {
    return SonucString(Cagir("CariVadeGunGecmismiBul", carino));
}

TDBXReader* TServerMethods1Client::OncekiSiparisler(std::int32_t carino) {
    return SonucOkuyucu(Cagir("OncekiSiparisler", carino));
}

TDBXReader* TServerMethods1Client::OncekiSiparisler2(std::int32_t carino) {
    return SonucOkuyucu(Cagir("OncekiSiparisler2", carino));
}

TDBXReader* TServerMethods1Client::Oncekiler(std::int32_t carino) {
    return SonucOkuyucu(Cagir("Oncekiler", carino));
}

TDBXReader* TServerMethods1Client::SiparisAyrintisi(std::int32_t carino, std::int32_t idnosu) {
    return SonucOkuyucu(Cagir("SiparisAyrintisi", carino, idnosu));
}

TDBXReader* TServerMethods1Client::SiparisAyrintisi2(std::int32_t carino, std::int32_t idnosu) {
    return SonucOkuyucu(Cagir("SiparisAyrintisi2", carino, idnosu));
}

// The text passed to Cagir is spelled like the method. Correcting the spelling in one place only
// would separate the name from its catalogue entry.
TSiparisDipAyrinti* TServerMethods1Client::SiparisAytintisiDip(std::int32_t carino, std::int32_t siranosu) {
    return SonucKayit<TSiparisDipAyrinti>(Cagir("SiparisAytintisiDip", carino, siranosu));
}

TDBXReader* TServerMethods1Client::TumSiparislerVer(std::int32_t carino, std::int32_t stokno) {
    return SonucOkuyucu(Cagir("TumSiparislerVer", carino, stokno));
}

TDBXReader* TServerMethods1Client::CariEkstreVer(std::int32_t carino) {
    return SonucOkuyucu(Cagir("CariEkstreVer", carino));
}

// Both TARIH values are plain doubles, so the parameters must be declared Double. Their order is
// not checked: a start later than the end is sent as it is.
TDBXReader* TServerMethods1Client::CariEkstreVer2(std::int32_t carino, double TARIH1, double TARIH2) {
    return SonucOkuyucu(Cagir("CariEkstreVer2", carino, TARIH1, TARIH2));
}

TDBXReader* TServerMethods1Client::CariEkstreVer2Baslik(std::int32_t carino, double tarih1) {
    return SonucOkuyucu(Cagir("CariEkstreVer2Baslik", carino, tarih1));
}

TDBXReader* TServerMethods1Client::FaturaGetir(std::int32_t carino, std::int32_t idnosu) {
    return SonucOkuyucu(Cagir("FaturaGetir", carino, idnosu));
}

TDBXReader* TServerMethods1Client::FaturaAltGetir(std::int32_t idnosu) {
    return SonucOkuyucu(Cagir("FaturaAltGetir", idnosu));
}

TDBXReader* TServerMethods1Client::Tahsilat(std::int32_t idnosu) {
    return SonucOkuyucu(Cagir("Tahsilat", idnosu));
}

std::int32_t TServerMethods1Client::SanalposSiranoVer(std::int32_t idnosu) {
    return SonucInteger(Cagir("SanalposSiranoVer", idnosu));
}

TStream* TServerMethods1Client::SAnalPosPdfVer(std::int32_t sirano, std::int64_t& boy) {
    return SonucAkis(Cagir("SAnalPosPdfVer", sirano, Cikis(boy)));
}

TDBXReader* TServerMethods1Client::BakiyelerVer(std::int32_t carino) {
    return SonucOkuyucu(Cagir("BakiyelerVer", carino));
}

TDBXReader* TServerMethods1Client::BakiyelerVer2(std::int32_t carino) {
    return SonucOkuyucu(Cagir("BakiyelerVer2", carino));
}

std::int32_t TServerMethods1Client::BakiyeDuzenle(TSonucBilgisi* k, std::int32_t stokno,
                                                  std::int32_t sepetsirano, std::int32_t siparissirano,
                                                  double Adet, double Bakiye, const std::string& barkod) {
    return SonucInteger(Cagir("BakiyeDuzenle", k, stokno, sepetsirano, siparissirano, Adet, Bakiye, barkod));
}

// The argument list is identical to that of BakiyeDuzenle, so only the name text decides which
// remote method runs. Take care when copying one from the other.
std::int32_t TServerMethods1Client::BakiyeDegistir(TSonucBilgisi* k, std::int32_t stokno,
                                                   std::int32_t sepetsirano, std::int32_t siparissirano,
                                                   double Adet, double Bakiye, const std::string& barkod) {
    return SonucInteger(Cagir("BakiyeDegistir", k, stokno, sepetsirano, siparissirano, Adet, Bakiye, barkod));
}

// Extends the list of BakiyeDegistir with fiyat and ind after barkod; the earlier positions stay
// the same.
std::int32_t TServerMethods1Client::BakiyeFiyatDegistir(TSonucBilgisi* k, std::int32_t stokno,
                                                        std::int32_t sepetsirano, std::int32_t siparissirano,
                                                        double Adet, double Bakiye, const std::string& barkod,
                                                        double fiyat, double ind) {
    return SonucInteger(Cagir("BakiyeFiyatDegistir", k, stokno, sepetsirano, siparissirano, Adet, Bakiye,
                              barkod, fiyat, ind));
}

TDBXReader* TServerMethods1Client::CariAra(TSonucBilgisi* bil, const std::string& aranan) {
    return SonucOkuyucu(Cagir("CariAra", bil, aranan));
}

TJSONArray* TServerMethods1Client::CarileriVer() {
    return SonucJson(Cagir("CarileriVer"));
}

std::string TServerMethods1Client::CariDurumVer(std::int32_t carino) {
    return SonucString(Cagir("CariDurumVer", carino));
}

// The first four arguments are integers and tarih1 and tarih2 are both doubles, so a swap inside
// either group goes unnoticed. size is an output and stands last.
TStream* TServerMethods1Client::RaporGetir(std::int32_t raporno, std::int32_t bolum, std::int32_t idno,
                                           std::int32_t carino, const std::string& saticiadi, double tarih1,
                                           double tarih2, std::int64_t& size) {
    return SonucAkis(
        Cagir("RaporGetir", raporno, bolum, idno, carino, saticiadi, tarih1, tarih2, Cikis(size)));
}

TDBXReader* TServerMethods1Client::RaporAlinanSiparisler(TSonucBilgisi* bilgi, double tarih1, double tarih2) {
    return SonucOkuyucu(Cagir("RaporAlinanSiparisler", bilgi, tarih1, tarih2));
}

TDBXReader* TServerMethods1Client::RaporEnCokSatilanStoklar(TSonucBilgisi* bilgi, double tarih1,
                                                            double tarih2) {
    return SonucOkuyucu(Cagir("RaporEnCokSatilanStoklar", bilgi, tarih1, tarih2));
}

TStream* TServerMethods1Client::BelgeIndir(std::int32_t sirano, std::int64_t& size, std::string& adi) {
    return SonucAkis(Cagir("BelgeIndir", sirano, Cikis(size), Cikis(adi)));
}

// An input follows the two outputs here, so inputs and outputs are not grouped: bilgi has to stay
// after adi.
TStream* TServerMethods1Client::BelgeIndir2(std::int32_t sirano, std::int64_t& size, std::string& adi,
                                            TSonucBilgisi* bilgi) {
    return SonucAkis(Cagir("BelgeIndir2", sirano, Cikis(size), Cikis(adi), bilgi));
}

TStream* TServerMethods1Client::DosyaIndir(std::int64_t& size) {
    return SonucAkis(Cagir("DosyaIndir", Cikis(size)));
}

TDBXReader* TServerMethods1Client::DosyaListesi() {
    return SonucOkuyucu(Cagir("DosyaListesi"));
}

TDBXReader* TServerMethods1Client::DosyaListesi2() {
    return SonucOkuyucu(Cagir("DosyaListesi2"));
}

std::string TServerMethods1Client::KayanYaziGetir() {
    return SonucString(Cagir("KayanYaziGetir"));
}

TDBXReader* TServerMethods1Client::BalonGetir(TSonucBilgisi* bil) {
    return SonucOkuyucu(Cagir("BalonGetir", bil));
}

// Six integer outputs of one type come back besides the integer result, seven numbers in all. They
// are told apart by position alone, so the Cikis order must follow the declaration.
std::int32_t TServerMethods1Client::BalonGetir2(std::int32_t carino, std::int32_t& sepet,
                                                std::int32_t& yenistok, std::int32_t& kampnayali,
                                                std::int32_t& duyuru, std::int32_t& Bakiye,
                                                std::int32_t& dosya) {
    return SonucInteger(Cagir("BalonGetir2", carino, Cikis(sepet), Cikis(yenistok), Cikis(kampnayali),
                              Cikis(duyuru), Cikis(Bakiye), Cikis(dosya)));
}

TDBXReader* TServerMethods1Client::DuyuruVer() {
    return SonucOkuyucu(Cagir("DuyuruVer"));
}

TDBXReader* TServerMethods1Client::DuyuruVer2() {
    return SonucOkuyucu(Cagir("DuyuruVer2"));
}

TAcilisEkranlar* TServerMethods1Client::AcilisEkranlarVer() {
    return SonucKayit<TAcilisEkranlar>(Cagir("AcilisEkranlarVer"));
}

TAcilisEkranlariki* TServerMethods1Client::AcilisEkranlarVer2() {
    return SonucKayit<TAcilisEkranlariki>(Cagir("AcilisEkranlarVer2"));
}

TDBXReader* TServerMethods1Client::AcilisEkranlariVerData() {
    return SonucOkuyucu(Cagir("AcilisEkranlariVerData"));
}

TStream* TServerMethods1Client::BannerResimVer(std::int64_t& size) {
    return SonucAkis(Cagir("BannerResimVer", Cikis(size)));
}

// Has the same signature as BannerResimVer and BannerResimVer3, but each name has its own command,
// so a stream still owned by one is not replaced by calling another.
TStream* TServerMethods1Client::BannerResimVer2(std::int64_t& size) {
    return SonucAkis(Cagir("BannerResimVer2", Cikis(size)));
}

TStream* TServerMethods1Client::BannerResimVer3(std::int64_t& size) {
    return SonucAkis(Cagir("BannerResimVer3", Cikis(size)));
}

std::int32_t TServerMethods1Client::AcilisReklamAdet() {
    return SonucInteger(Cagir("AcilisReklamAdet"));
}

// sira is sent without a range check; it is not compared with the count from AcilisReklamAdet.
TAcilisEkran* TServerMethods1Client::AcilisREklamVer(std::int32_t sira) {
    return SonucKayit<TAcilisEkran>(Cagir("AcilisREklamVer", sira));
}

// All sixteen arguments are strings, so neither the compiler nor TurDenetle can notice two of them
// exchanged; the count check only catches one that is left out.
std::int32_t TServerMethods1Client::MailGonserCari(const std::string& idsi, const std::string& baslik,
                                                   const std::string& firmaadi, const std::string& adres1,
                                                   const std::string& adres2, const std::string& ilce,
                                                   const std::string& sehir, const std::string& telefon,
                                                   const std::string& fax, const std::string& vd,
                                                   const std::string& vn, const std::string& yetkili,
                                                   const std::string& kullaniciadi, const std::string& sifre,
                                                   const std::string& mail, const std::string& kargoambar) {
    return SonucInteger(Cagir("MailGonserCari", idsi, baslik, firmaadi, adres1, adres2, ilce, sehir, telefon,
                              fax, vd, vn, yetkili, kullaniciadi, sifre, mail, kargoambar));
}

// Takes the sixteen strings of MailGonserCari in the same order and adds konu as the seventeenth.
std::int32_t TServerMethods1Client::MailGonserCariNormal(
    const std::string& idsi, const std::string& baslik, const std::string& firmaadi,
    const std::string& adres1, const std::string& adres2, const std::string& ilce, const std::string& sehir,
    const std::string& telefon, const std::string& fax, const std::string& vd, const std::string& vn,
    const std::string& yetkili, const std::string& kullaniciadi, const std::string& sifre,
    const std::string& mail, const std::string& kargoambar, const std::string& konu) {
    return SonucInteger(Cagir("MailGonserCariNormal", idsi, baslik, firmaadi, adres1, adres2, ilce, sehir,
                              telefon, fax, vd, vn, yetkili, kullaniciadi, sifre, mail, kargoambar, konu));
}

TMobilCariBilgisi* TServerMethods1Client::MobilCariBilgisiGetir(std::int32_t sirano,
                                                                const std::string& _idsi) {
    return SonucKayit<TMobilCariBilgisi>(Cagir("MobilCariBilgisiGetir", sirano, _idsi));
}

// The result is a bool but mailvarmi is an integer output, so it is read with GetInt32 and not
// with GetBoolean.
bool TServerMethods1Client::SifremiUnuttum(const std::string& idsi, std::int32_t& mailvarmi) {
    return SonucBoolean(Cagir("SifremiUnuttum", idsi, Cikis(mailvarmi)));
}

TSonucBilgisi* TServerMethods1Client::BuyukGetir(const std::string& idsi) {
    return SonucKayit<TSonucBilgisi>(Cagir("BuyukGetir", idsi));
}

// Answers in two ways: the record as the result and oturum through the reference. This method
// stores neither in the client, so a caller that needs oturum later has to keep it.
TSonucBilgisi* TServerMethods1Client::GirisYap(const std::string& idsi, const std::string& kullanici,
                                               const std::string& sifre, std::string& oturum) {
    return SonucKayit<TSonucBilgisi>(Cagir("GirisYap", idsi, kullanici, sifre, Cikis(oturum)));
}
} // namespace rvz
