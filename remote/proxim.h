// TServerMethods1Client: one member function per remote method of TServerMethods1.
//
// Every member: the method's command is created and prepared on first use and kept for
// later calls on the same client; arguments are bound by wire position; out parameters
// and the result are read by position.
//
// Ownership with FInstanceOwner true (the usual form): record arguments are consumed by
// the call (pass a Kopyala copy, never the session record itself); readers, streams,
// JSON values and record results stay owned by the client until the same method is
// called again or the client is destroyed. With FInstanceOwner false, record arguments
// stay with the caller and every returned object is the caller's to delete.
#pragma once

#include "baglantiu.h"
#include "dbx.h"
#include "mobilstokunit.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rvz {

// Declared for the one member that takes it; callbacks are never carried.
class TDBXCallback {
public:
    virtual ~TDBXCallback() = default;
};

// Holds what a generated client shares: the connection its commands run on and the flag that
// settles who frees records, readers and streams. Neither can be changed through a public member,
// so the ownership mode stays as it was chosen at construction unless a derived class alters it.
class TDSAdminClient {
public:
    // Raises when `baglanti` is null.
    TDSAdminClient(TDBXConnection* baglanti, bool instanceOwner);
    virtual ~TDSAdminClient() = default;
    // Copying is barred because two clients sharing one set of results would each expect to free
    // them.
    TDSAdminClient(const TDSAdminClient&) = delete;
    TDSAdminClient& operator=(const TDSAdminClient&) = delete;

protected:
    // Borrowed: the defaulted destructor here does not delete it.
    TDBXConnection* FDBXConnection;
    // Read again on every call, by Cagir for the arguments and by SonucKayit for the record
    // results, so both directions follow the same setting.
    bool FInstanceOwner;
};

// The private templates carry a call. Cagir takes over the record arguments, obtains the command,
// checks the argument count, binds, executes and copies the outputs back; it returns the command
// so that a Sonuc helper can fetch the return value from it. A new remote method therefore needs
// its arguments in wire order, with outputs wrapped in Cikis, and the helper that fits its result
// type.
class TServerMethods1Client : public TDSAdminClient {
public:
    explicit TServerMethods1Client(TDBXConnection* baglanti, bool instanceOwner = true);
    ~TServerMethods1Client() override;

    // The command slot of a member: null until its first call.
    TDBXCommand* Komut(std::string_view uye) const;

    // Sender is the base type itself, which still satisfies derived_from<K, TKayit>, so with
    // FInstanceOwner true this record is consumed like any other.
    void DSServerModuleCreate(TKayit* Sender);
    // An OleVariant comes back by value, so unlike the pointer results it does not depend on
    // FInstanceOwner or on a later call of the same method.
    OleVariant StokAraGetir(const std::string& kod, TSonucBilgisi* bilgi);
    TDBXReader* StokAra(const std::string& kod, const std::string& carino, std::int32_t satici);
    TDBXReader* YenilerVer(std::int32_t carino);
    OleVariant YenilerVer2(std::int32_t carino);
    TDBXReader* YenilerVerMobile(std::int32_t carino);
    TDBXReader* KampanyaliVer(std::int32_t cario, std::int32_t satici);
    OleVariant KampanyaliVer2(std::int32_t cario, std::int32_t satici);
    TDBXReader* KampanyaliVermMobil(std::int32_t cario, std::int32_t satici);
    TStream* ResimVer5(std::int32_t stokno, std::int64_t& boy);
    TJSONArray* ResimVer6(std::int32_t stokno, std::int64_t& boy);
    // Here boy is 32 bits wide, while ResimVer5 and ResimVer6 use 64. A non-const reference binds
    // only to a variable of its own type, so the variables cannot be shared between them.
    std::string BuyukResimVer(std::int32_t stokno, std::int32_t& boy);
    std::string KucukResimVer(std::int32_t stokno);
    void HttpResimVer(std::int32_t stokno);
    std::int32_t KurlariAl(double& usd, double& eur);
    TDBXReader* DepartmanlariGetir();
    std::string DepartmanlariVer();
    std::string AnaGrupVer();
    std::string AltGrupVer(const std::string& anagrup);
    TMobilStoklar* MobilStokara(const std::string& kod, TSonucBilgisi* bilgi, std::int32_t neresi,
                                std::int32_t nekadar);
    TMobilStok* MobilStokNoAra(std::int32_t stokno, TSonucBilgisi* bilgi);
    std::int32_t MobilStokaraGeri(const std::string& kod, TSonucBilgisi* bilgi, std::int32_t neresi,
                                  std::int32_t nekadar, const TDBXCallback* geri);
    TMobilStoklar* MobilStokaraAdimli(const std::string& kod, TSonucBilgisi* bilgi, std::int32_t neresi,
                                      std::int32_t nekadar, std::int32_t ilk, std::int32_t Adet, bool& kalan,
                                      std::int32_t& toplam);
    void AramaGonderAl(TSonucBilgisi* b, const std::string& kod, std::int32_t Adet);
    std::string EchoString(const std::string& Value);
    std::string ReverseString(const std::string& Value);
    TDBXReader* SepetVer(std::int32_t carino);
    OleVariant SepetVer2(std::int32_t carino);
    TMobilSepetler* SepetMobilVer(std::int32_t carino);
    std::int32_t SepetEkle(TSonucBilgisi* bilgim, std::int32_t carino, std::int32_t stokno,
                           const std::string& barkod, const std::string& stokadi, double miktar, double kdv,
                           double fiyat, double indirim, std::int32_t verenid, std::int32_t k);
    // Mind the order: ind1 stands before verenid and k, but ind2 to ind4 come after k. Numeric
    // types convert into one another silently, so a misplaced argument still compiles and travels
    // in the wrong position.
    std::int32_t SepetEkle2(TSonucBilgisi* bilgim, std::int32_t carino, std::int32_t stokno,
                            const std::string& barkod, const std::string& stokadi, double miktar, double kdv,
                            double fiyat, double ind1, std::int32_t verenid, std::int32_t k, double ind2,
                            double ind3, double ind4);
    std::int32_t SepeteTopluEkle(TSonucBilgisi* bilgi, std::int32_t carino, const std::string& satirlar);
    OleVariant HizliSiparisCoz(TSonucBilgisi* bilgi, const std::string& liste);
    OleVariant MuadilleriVer(TSonucBilgisi* bilgi, std::int32_t stokno);
    OleVariant SiparisListeleriVer(TSonucBilgisi* bilgi);
    std::int32_t SiparisListesiKaydet(TSonucBilgisi* bilgi, const std::string& adi);
    OleVariant SiparisListesiCoz(TSonucBilgisi* bilgi, std::int32_t listeno);
    std::int32_t SiparisListesiAdlandir(TSonucBilgisi* bilgi, std::int32_t listeno, const std::string& adi);
    std::int32_t SiparisListesiSil(TSonucBilgisi* bilgi, std::int32_t listeno);
    std::int32_t SepetGuncelle(TSonucBilgisi* bilgim, std::int32_t carino, std::int32_t stokno,
                               const std::string& barkod, const std::string& stokadi, double miktar,
                               double kdv, double fiyat, double indirim, std::int32_t verenid,
                               std::int32_t _sepetsirano);
    // Same layout as SepetEkle2, except that the integer after verenid is _sepetsirano instead of
    // k. The compiler cannot tell the two calls apart by their arguments.
    std::int32_t SepetGuncelle2(TSonucBilgisi* bilgim, std::int32_t carino, std::int32_t stokno,
                                const std::string& barkod, const std::string& stokadi, double miktar,
                                double kdv, double fiyat, double ind1, std::int32_t verenid,
                                std::int32_t _sepetsirano, double ind2, double ind3, double ind4);
    std::int32_t SepetSatirSil(TSonucBilgisi* bilgi, std::int32_t satirno, const std::string& aciklamam);
    std::int32_t SepetHepsiniSil(TSonucBilgisi* bilgi);
    void SepetSecimGuncelle(std::int32_t sirano, std::int32_t secim);
    std::int32_t SepetSayisi(TSonucBilgisi* bil);
    TDBXReader* CariSepetVer(TSonucBilgisi* bil, std::int32_t n);
    bool SiparisKaydet(TSonucBilgisi* BB, std::int32_t _carino, std::int32_t _teslim, std::int32_t _kargo,
                       const std::string& _aciklama, std::int32_t _verenid, std::int32_t _kargoyeni);
    std::int32_t MobilSiparisKaydet(std::int32_t idnosu);
    std::string SiparisAlinirmi(std::int32_t carino);
    TDBXReader* TeslimVer();
    TDBXReader* KargoVer();
    TDBXReader* KargolarVer(std::int32_t gn);
    TTusSonuclari* TusSonuclariVer(TSonucBilgisi* bil);
    void CikisGonder(TSonucBilgisi* bilgi);
    std::string CariVadeGunGecmismiBul(std::int32_t carino);
    TDBXReader* OncekiSiparisler(std::int32_t carino);
    TDBXReader* OncekiSiparisler2(std::int32_t carino);
    TDBXReader* Oncekiler(std::int32_t carino);
    TDBXReader* SiparisAyrintisi(std::int32_t carino, std::int32_t idnosu);
    TDBXReader* SiparisAyrintisi2(std::int32_t carino, std::int32_t idnosu);
    TSiparisDipAyrinti* SiparisAytintisiDip(std::int32_t carino, std::int32_t siranosu);
    TDBXReader* TumSiparislerVer(std::int32_t carino, std::int32_t stokno);
    TDBXReader* CariEkstreVer(std::int32_t carino);
    TDBXReader* CariEkstreVer2(std::int32_t carino, double TARIH1, double TARIH2);
    TDBXReader* CariEkstreVer2Baslik(std::int32_t carino, double tarih1);
    TDBXReader* FaturaGetir(std::int32_t carino, std::int32_t idnosu);
    TDBXReader* FaturaAltGetir(std::int32_t idnosu);
    TDBXReader* Tahsilat(std::int32_t idnosu);
    std::int32_t SanalposSiranoVer(std::int32_t idnosu);
    TStream* SAnalPosPdfVer(std::int32_t sirano, std::int64_t& boy);
    TDBXReader* BakiyelerVer(std::int32_t carino);
    TDBXReader* BakiyelerVer2(std::int32_t carino);
    std::int32_t BakiyeDuzenle(TSonucBilgisi* k, std::int32_t stokno, std::int32_t sepetsirano,
                               std::int32_t siparissirano, double Adet, double Bakiye,
                               const std::string& barkod);
    // The parameter list is identical to that of BakiyeDuzenle, so calling one in place of the
    // other compiles without a warning; just the method name separates them.
    std::int32_t BakiyeDegistir(TSonucBilgisi* k, std::int32_t stokno, std::int32_t sepetsirano,
                                std::int32_t siparissirano, double Adet, double Bakiye,
                                const std::string& barkod);
    std::int32_t BakiyeFiyatDegistir(TSonucBilgisi* k, std::int32_t stokno, std::int32_t sepetsirano,
                                     std::int32_t siparissirano, double Adet, double Bakiye,
                                     const std::string& barkod, double fiyat, double ind);
    TDBXReader* CariAra(TSonucBilgisi* bil, const std::string& aranan);
    TJSONArray* CarileriVer();
    std::string CariDurumVer(std::int32_t carino);
    TStream* RaporGetir(std::int32_t raporno, std::int32_t bolum, std::int32_t idno, std::int32_t carino,
                        const std::string& saticiadi, double tarih1, double tarih2, std::int64_t& size);
    TDBXReader* RaporAlinanSiparisler(TSonucBilgisi* bilgi, double tarih1, double tarih2);
    TDBXReader* RaporEnCokSatilanStoklar(TSonucBilgisi* bilgi, double tarih1, double tarih2);
    TStream* BelgeIndir(std::int32_t sirano, std::int64_t& size, std::string& adi);
    TStream* BelgeIndir2(std::int32_t sirano, std::int64_t& size, std::string& adi, TSonucBilgisi* bilgi);
    TStream* DosyaIndir(std::int64_t& size);
    TDBXReader* DosyaListesi();
    TDBXReader* DosyaListesi2();
    std::string KayanYaziGetir();
    TDBXReader* BalonGetir(TSonucBilgisi* bil);
    // Six int32 outputs follow carino. They share one type, so swapping two of them compiles and
    // simply fills the wrong variables.
    std::int32_t BalonGetir2(std::int32_t carino, std::int32_t& sepet, std::int32_t& yenistok,
                             std::int32_t& kampnayali, std::int32_t& duyuru, std::int32_t& Bakiye,
                             std::int32_t& dosya);
    TDBXReader* DuyuruVer();
    TDBXReader* DuyuruVer2();
    TAcilisEkranlar* AcilisEkranlarVer();
    TAcilisEkranlariki* AcilisEkranlarVer2();
    TDBXReader* AcilisEkranlariVerData();
    TStream* BannerResimVer(std::int64_t& size);
    TStream* BannerResimVer2(std::int64_t& size);
    TStream* BannerResimVer3(std::int64_t& size);
    std::int32_t AcilisReklamAdet();
    TAcilisEkran* AcilisREklamVer(std::int32_t sira);
    std::int32_t MailGonserCari(const std::string& idsi, const std::string& baslik,
                                const std::string& firmaadi, const std::string& adres1,
                                const std::string& adres2, const std::string& ilce, const std::string& sehir,
                                const std::string& telefon, const std::string& fax, const std::string& vd,
                                const std::string& vn, const std::string& yetkili,
                                const std::string& kullaniciadi, const std::string& sifre,
                                const std::string& mail, const std::string& kargoambar);
    // Takes the sixteen strings of MailGonserCari in the same order and adds konu as the
    // seventeenth. With nothing but strings in the list, order is the caller's responsibility.
    std::int32_t MailGonserCariNormal(const std::string& idsi, const std::string& baslik,
                                      const std::string& firmaadi, const std::string& adres1,
                                      const std::string& adres2, const std::string& ilce,
                                      const std::string& sehir, const std::string& telefon,
                                      const std::string& fax, const std::string& vd, const std::string& vn,
                                      const std::string& yetkili, const std::string& kullaniciadi,
                                      const std::string& sifre, const std::string& mail,
                                      const std::string& kargoambar, const std::string& konu);
    TMobilCariBilgisi* MobilCariBilgisiGetir(std::int32_t sirano, const std::string& _idsi);
    bool SifremiUnuttum(const std::string& idsi, std::int32_t& mailvarmi);
    TSonucBilgisi* BuyukGetir(const std::string& idsi);
    // The server checks the password; the session record, with the session key in `oturum`.
    TSonucBilgisi* GirisYap(const std::string& idsi, const std::string& kullanici, const std::string& sifre,
                            std::string& oturum);

private:
    // Marks an argument as an output. The distinct type steers overload resolution: Bagla sends no
    // value for it and Oku writes through `hedef` after the call, so the target must outlive the
    // call.
    template <class T> struct Cikis_ { T& hedef; };
    // T is deduced from the target, so a std::int64_t variable yields Cikis_<std::int64_t> and
    // selects the Oku overload of exactly that type.
    template <class T> static Cikis_<T> Cikis(T& hedef) { return {hedef}; }

    TDBXCommand& KomutHazirla(std::string_view uye);

    // There is no overload for std::int64_t: a 64-bit input would be ambiguous between int32,
    // double and bool and fail to compile. The 64-bit sizes pass as outputs instead.
    void Bagla(TDBXCommand& k, int i, std::int32_t v);
    void Bagla(TDBXCommand& k, int i, double v);
    // A plain character pointer converts to bool in preference to std::string, so text must reach
    // Cagir as a std::string and not as a literal.
    void Bagla(TDBXCommand& k, int i, bool v);
    void Bagla(TDBXCommand& k, int i, const std::string& v);
    void Bagla(TDBXCommand& k, int i, const TDBXCallback* v);
    void KayitBagla(TDBXCommand& k, int i, TKayit* v);
    // Deduces the concrete record type, then hands it to the one non-template KayitBagla through
    // the base pointer.
    template <class K>
    requires std::derived_from<K, TKayit>
    void Bagla(TDBXCommand& k, int i, K* v) { KayitBagla(k, i, v); }
    // An output still occupies its wire position, which is checked here before anything is sent;
    // its value arrives later through Oku.
    template <class T> void Bagla(TDBXCommand& k, int i, Cikis_<T>) { CiktiDenetle(k, i); }
    void CiktiDenetle(TDBXCommand& k, int i);

    // Catch-all for inputs, which have nothing to read back; record arguments land here too, so
    // changes made by the server do not reach them. An output type without an overload of its own
    // below would also land here and leave its target untouched.
    template <class T> static void Oku(TDBXCommand&, int, const T&) {}
    static void Oku(TDBXCommand& k, int i, Cikis_<std::int32_t> c);
    static void Oku(TDBXCommand& k, int i, Cikis_<std::int64_t> c);
    static void Oku(TDBXCommand& k, int i, Cikis_<double> c);
    static void Oku(TDBXCommand& k, int i, Cikis_<bool> c);
    static void Oku(TDBXCommand& k, int i, Cikis_<std::string> c);

    // Record arguments belong to the call from its first step, so an error before they are sent
    // (no connection, a wrong kind) frees them as surely as a call that sends them.
    using Tuketilenler = std::vector<std::unique_ptr<TKayit>>;
    // Arguments that are not record pointers match this one and are left alone; the constrained
    // overload below is more specialised and wins for records.
    template <class T> static void Sahiplen(Tuketilenler&, const T&) {}
    template <class K>
    requires std::derived_from<K, TKayit>
    static void Sahiplen(Tuketilenler& t, K* v) {
        // A null record adds no entry. The same record must not be passed twice in one call, since
        // two entries would both delete it.
        if (v)
            t.emplace_back(v);
    }

    template <class... A> TDBXCommand& Cagir(std::string_view uye, A&&... argumanlar) {
        // Declared first, so it is destroyed last: the records live through binding, sending and
        // reading, and are freed on return or when an exception leaves.
        Tuketilenler tuketilenler;
        // With the flag false the list stays empty and the caller's records survive the call.
        if (FInstanceOwner)
            (Sahiplen(tuketilenler, argumanlar), ...);
        auto& k = KomutHazirla(uye);
        // The count includes outputs but not the return value: one integer and one Cikis make 2.
        ArgumanSayisiDenetle(k, sizeof...(A));
        // The comma fold runs strictly left to right, so i++ gives the first argument position 0,
        // the next 1, and so on.
        int i = 0;
        (Bagla(k, i++, argumanlar), ...);
        // If this raises, the reading pass is skipped and output variables keep their former
        // values.
        k.ExecuteUpdate();
        // The second pass numbers the arguments again from 0. Inputs read nothing but still
        // advance i: for (input, output, input, output) the values come from positions 1 and 3.
        i = 0;
        (Oku(k, i++, argumanlar), ...);
        return k;
    }
    static void ArgumanSayisiDenetle(TDBXCommand& k, std::size_t n);

    static TDBXParameter& SonucParametresi(TDBXCommand& k);
    static std::int32_t SonucInteger(TDBXCommand& k);
    static bool SonucBoolean(TDBXCommand& k);
    static double SonucDouble(TDBXCommand& k);
    static std::string SonucString(TDBXCommand& k);
    static OleVariant SonucPaket(TDBXCommand& k);
    // Not static, unlike the value results above, because who owns the returned object depends on
    // FInstanceOwner.
    TDBXReader* SonucOkuyucu(TDBXCommand& k);
    TStream* SonucAkis(TDBXCommand& k);
    TJSONArray* SonucJson(TDBXCommand& k);
    // Returns an owning pointer, so the record cannot leak before SonucKayit decides who keeps it.
    std::unique_ptr<TKayit> SonucKayitCoz(TDBXCommand& k);
    // Callers must expect nullptr, which is returned when no record was decoded.
    template <class K> K* SonucKayit(TDBXCommand& k) {
        auto kayit = SonucKayitCoz(k);
        if (!kayit)
            return nullptr;
        // The cast is unchecked, so K must be the record type this command really returns. The raw
        // pointer is taken now because `kayit` is empty after the move or release below.
        auto* ham = static_cast<K*>(kayit.get());
        // Moving the unique_ptr transfers ownership without relocating the record, so `ham`
        // remains valid while the command holds it.
        if (FInstanceOwner)
            k.FreeOnExecute(std::move(kayit));
        else
            kayit.release();
        return ham;
    }

    // The commands live on the heap, so references returned by Cagir do not depend on where the
    // vector keeps its elements. Destroying a slot also ends the life of the record results its
    // command holds.
    std::vector<std::unique_ptr<TDBXCommand>> komutlar_; // one slot per catalogue member
};

} // namespace rvz
