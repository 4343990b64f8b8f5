// The remote-method client against a scripted connection: wire positions, command reuse,
// ownership of arguments and results, and replies that do not fit.
#include "proxim.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace rvz;

namespace {

// Answers every call through a script and remembers what was sent.
class SahteBaglanti : public TDBXConnection {
public:
    // Holds copies, so a test can inspect the arguments after the client has freed the records
    // they came from.
    struct Gonderilen {
        std::string uye;
        Degerler girdiler;
    };
    std::vector<Gonderilen> gonderilenler;
    // A test may replace this script to send back nulls, wrong kinds or too few values.
    std::function<Degerler(const Uye&, const Degerler&)> cevapla = [](const Uye& uye, const Degerler&) {
        return VarsayilanCevap(uye);
    };

    // The call is recorded before it is answered, so it is kept even when the client then rejects
    // the reply.
    Degerler Yurut(const Uye& uye, const Degerler& girdiler) override {
        gonderilenler.push_back({std::string(uye.ad), girdiler});
        return cevapla(uye, girdiler);
    }

    // A value of the declared kind for every out position and the result.
    static Degerler VarsayilanCevap(const Uye& uye) {
        // One entry per position, parameters and result alike; input positions keep their null
        // value. Most values carry their own position (3 gives 3, 3.5 or "k3"), so a client that
        // reads the wrong position shows up as a wrong number.
        Degerler d(static_cast<std::size_t>(uye.KonumSayisi()));
        for (int i = 0; i < uye.KonumSayisi(); ++i) {
            const auto p = uye.Konum(i);
            if (p.yon != Yon::Cikti)
                continue;
            auto& v = d[static_cast<std::size_t>(i)];
            switch (p.tur) {
            case DegerTuru::Integer:
                v = Deger::Integer(i);
                break;
            case DegerTuru::Int64:
                v = Deger::Int64(i);
                break;
            case DegerTuru::Double:
                v = Deger::Double(i + 0.5);
                break;
            case DegerTuru::Boolean:
                v = Deger::Boolean(true);
                break;
            case DegerTuru::String:
                v = Deger::String("k" + std::to_string(i));
                break;
            case DegerTuru::VeriPaketi:
                v = Deger::Paket({});
                break;
            case DegerTuru::TabloOkuyucu:
                v = Deger::Okuyucu({});
                break;
            case DegerTuru::Akis:
                v = Deger::Akis("abc");
                break;
            case DegerTuru::JsonDizi:
                v = Deger::Json("[1,2]");
                break;
            case DegerTuru::Kayit:
                // A default record of the declared class, in the same JSON text the client parses,
                // so the class check passes.
                v = Deger::Kayit(KayitJsonMetni(*KayitOlustur(p.sinif)));
                break;
            default:
                break;
            }
        }
        return d;
    }
};

// A session record that reports its own release.
class IzlenenBilgi : public TSonucBilgisi {
public:
    explicit IzlenenBilgi(bool& silindi) : silindi_(silindi) {}
    ~IzlenenBilgi() override { silindi_ = true; }

private:
    // The flag belongs to the test and must outlive the record, whose destructor writes to it.
    bool& silindi_;
};

// The exact message is part of what is tested, so the exception is caught by hand; FAIL covers the
// case where nothing is thrown.
TEST(TServerMethods1Client, RefusesToBeMadeWithoutAConnection) {
    try {
        TServerMethods1Client istemci(nullptr);
        FAIL();
    } catch (const UzakHata& e) {
        EXPECT_STREQ(e.what(), "Connection cannot be nil.  Make sure the connection has been opened.");
    }
}

// Positions run through the parameters in order, with the result after the last one. The
// connection answers with position numbers, so the expected values below are simply the places in
// each signature.
TEST(TServerMethods1Client, OutParametersAndResultAreReadByPosition) {
    SahteBaglanti b;
    TServerMethods1Client c(&b);

    std::int32_t sepet = -1, yeni = -1, kamp = -1, duyuru = -1, bakiye = -1, dosya = -1;
    // One input at 0, six out parameters at 1 to 6 and the result at 7.
    EXPECT_EQ(c.BalonGetir2(7, sepet, yeni, kamp, duyuru, bakiye, dosya), 7);
    EXPECT_EQ(std::vector<int>({sepet, yeni, kamp, duyuru, bakiye, dosya}),
              std::vector<int>({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(b.gonderilenler.back().girdiler[0].tam, 7);

    bool kalan = false;
    std::int32_t toplam = 0;
    auto* liste = c.MobilStokaraAdimli("FREN", new TSonucBilgisi, 1, 2, 3, 4, kalan, toplam);
    EXPECT_TRUE(kalan);
    EXPECT_EQ(toplam, 7);
    ASSERT_NE(liste, nullptr);
    // This reference points into the vector of recorded calls and holds only until the next call,
    // which may move its elements.
    const auto& gonderilen = b.gonderilenler.back().girdiler;
    EXPECT_EQ(gonderilen[5].tam, 4);
    // Position 6 is the out parameter `kalan`; out positions are sent as null.
    EXPECT_TRUE(gonderilen[6].IsNull());

    std::int64_t boyut = 0;
    std::string adi;
    auto* bilgi = new TSonucBilgisi;
    bilgi->ADI = "BAYI";
    auto* akis = c.BelgeIndir2(9, boyut, adi, bilgi);
    EXPECT_EQ(boyut, 1);
    EXPECT_EQ(adi, "k2");
    ASSERT_NE(akis, nullptr);
    const auto& belge = b.gonderilenler.back().girdiler;
    EXPECT_EQ(belge[0].tam, 9);
    // The record travels as JSON text, in which the field ADI is named "FADI".
    EXPECT_EQ(belge[3].tur, DegerTuru::Kayit);
    EXPECT_NE(belge[3].metin.find("\"FADI\":\"BAYI\""), std::string::npos);

    double usd = 0, eur = 0;
    // With no inputs the out parameters start at 0, so the rates are 0 + 0.5 and 1 + 0.5, and the
    // result stands at 2.
    EXPECT_EQ(c.KurlariAl(usd, eur), 2);
    EXPECT_EQ(usd, 0.5);
    EXPECT_EQ(eur, 1.5);
}

// A reply to such a method has a single entry, the result itself. The reader starts before the
// first row, so Next comes before any read and returns false after the only row.
TEST(TServerMethods1Client, MethodWithoutParametersReadsItsResultAtZero) {
    SahteBaglanti b;
    b.cevapla = [](const Uye& uye, const Degerler&) {
        Tablo t;
        t.SutunEkle("BASLIK", SutunTuru::WideText);
        t.satirlar.push_back({std::string("Duyuru")});
        Degerler d(static_cast<std::size_t>(uye.KonumSayisi()));
        d[0] = Deger::Okuyucu(t);
        return d;
    };
    TServerMethods1Client c(&b);
    auto* okuyucu = c.DuyuruVer();
    ASSERT_TRUE(okuyucu->Next());
    EXPECT_EQ(okuyucu->GetWideString(0), "Duyuru");
    EXPECT_FALSE(okuyucu->Next());
}

// The command does not exist until the first call to its method; the second call must find the
// same object and only raise its execution count.
TEST(TServerMethods1Client, CommandIsPreparedOnceAndReusedOnTheSameClient) {
    SahteBaglanti b;
    TServerMethods1Client c(&b);
    EXPECT_EQ(c.Komut("SepetVer"), nullptr);
    auto* ilk = c.SepetVer(1);
    auto* komut = c.Komut("SepetVer");
    ASSERT_NE(komut, nullptr);
    auto* ikinci = c.SepetVer(2);
    EXPECT_EQ(c.Komut("SepetVer"), komut);
    EXPECT_EQ(komut->CalistirmaSayisi(), 2);
    EXPECT_NE(ilk, nullptr);
    EXPECT_NE(ikinci, nullptr);
    EXPECT_EQ(komut->Text, "TServerMethods1.SepetVer");
    EXPECT_EQ(komut->CommandType, "DataSnap.ServerMethod");
}

TEST(TServerMethods1Client, SecondCallReleasesTheFirstRecordResult) {
    SahteBaglanti b;
    TServerMethods1Client c(&b);
    // The record result of the first call is registered with the command and released by
    // the next execution; the new result is a different, live object.
    auto* ilk = c.TusSonuclariVer(new TSonucBilgisi);
    ASSERT_NE(ilk, nullptr);
    // Marks the first object. If the second call gave it back, or filled the new one from it, the
    // 5 would show up below instead of 0. `ilk` must not be touched after that call.
    ilk->Alindi = 5;
    auto* ikinci = c.TusSonuclariVer(new TSonucBilgisi);
    ASSERT_NE(ikinci, nullptr);
    EXPECT_EQ(ikinci->Alindi, 0);
}

// A null record is sent as a null value at its position; it neither stops the call nor raises.
TEST(TServerMethods1Client, NullRecordArgumentStillCalls) {
    SahteBaglanti b;
    TServerMethods1Client c(&b);
    c.SepetHepsiniSil(nullptr);
    ASSERT_EQ(b.gonderilenler.size(), 1u);
    EXPECT_TRUE(b.gonderilenler[0].girdiler[0].IsNull());
}

// The client frees the record it is given, so a caller that wants to keep its session passes a
// copy.
TEST(TServerMethods1Client, RecordArgumentIsConsumedAndTheSessionRecordUntouched) {
    SahteBaglanti b;
    TSonucBilgisi oturum;
    oturum.ADI = "BAYI";
    oturum.CARINO = 12;

    bool silindi = false;
    auto* kopya = new IzlenenBilgi(silindi);
    kopya->Kopyala(oturum);
    {
        TServerMethods1Client c(&b);
        c.SepetSayisi(kopya);
        // Checked while the client is still alive: the record is freed by the call itself, not by
        // the client's destructor.
        EXPECT_TRUE(silindi);
    }
    EXPECT_EQ(oturum.ADI, "BAYI");
    EXPECT_EQ(oturum.CARINO, 12);
}

// The second constructor argument turns ownership off: the client then frees neither arguments nor
// results, so the test holds them in smart pointers of its own.
TEST(TServerMethods1Client, WithoutInstanceOwnershipEverythingStaysWithTheCaller) {
    SahteBaglanti b;
    // Declared before `kopya`, so it still exists when the record's destructor sets it.
    bool silindi = false;
    auto kopya = std::make_unique<IzlenenBilgi>(silindi);
    std::unique_ptr<TTusSonuclari> sonuc;
    std::unique_ptr<TDBXReader> okuyucu;
    {
        TServerMethods1Client c(&b, false);
        sonuc.reset(c.TusSonuclariVer(kopya.get()));
        okuyucu.reset(c.SepetVer(1));
        EXPECT_FALSE(silindi);
    }
    // The client is gone; what it returned is still ours and usable.
    ASSERT_TRUE(sonuc);
    EXPECT_EQ(sonuc->Alindi, 0);
    EXPECT_FALSE(okuyucu->Next());
}

// Three ways a reply can miss the signature: no values at all, a value of another kind, and a
// record of another class. Each must raise UzakHata instead of giving a half-read result.
TEST(TServerMethods1Client, RepliesThatDoNotFitTheSignatureRaise) {
    struct Durum {
        const char* ad;
        std::function<Degerler(const Uye&)> cevap;
    };
    const std::vector<Durum> durumlar = {
        {"eksik değer", [](const Uye&) { return Degerler{}; }},
        {"yanlış tür",
         [](const Uye& u) {
             Degerler d(static_cast<std::size_t>(u.KonumSayisi()));
             // The last position is the result; BuyukGetir expects a record there, not text.
             d.back() = Deger::String("bir");
             return d;
         }},
        {"başka sınıf kayıt",
         [](const Uye& u) {
             Degerler d(static_cast<std::size_t>(u.KonumSayisi()));
             d.back() = Deger::Kayit(KayitJsonMetni(TTusSonuclari{}));
             return d;
         }},
    };
    for (const auto& durum : durumlar) {
        // Each case gets a new connection and client, so no command or result carries over from
        // the case before.
        SahteBaglanti b;
        b.cevapla = [&](const Uye& u, const Degerler&) { return durum.cevap(u); };
        TServerMethods1Client c(&b);
        EXPECT_THROW(c.BuyukGetir("X"), UzakHata) << durum.ad;
    }
}

// A null is allowed for a record or stream result and becomes a null pointer, but not for a plain
// out value such as a size.
TEST(TServerMethods1Client, NullRecordResultGivesNoObject) {
    SahteBaglanti b;
    b.cevapla = [](const Uye& u, const Degerler&) {
        Degerler d(static_cast<std::size_t>(u.KonumSayisi()));
        // ResimVer5 has its size at position 1, so that alone gets a value. Other methods keep all
        // nulls, which is what makes the SAnalPosPdfVer call below raise.
        if (u.ad == "ResimVer5")
            d[1] = Deger::Int64(0);
        return d;
    };
    TServerMethods1Client c(&b);
    EXPECT_EQ(c.BuyukGetir("X"), nullptr);
    // Starts at -1 so that the 0 read afterwards proves the out value was written.
    std::int64_t boy = -1;
    EXPECT_EQ(c.ResimVer5(1, boy), nullptr);
    EXPECT_EQ(boy, 0);
    // A plain out value sent as null does not fit its signature.
    EXPECT_THROW(c.SAnalPosPdfVer(1, boy), UzakHata);
}

// The getters check the column's kind and do not convert: the same text "Kargo" is readable only
// through the getter of its own column, and an integer column is not widened to double.
TEST(TDBXReader, AnsiReadOfAWideTextColumnIsATypeError) {
    Tablo t;
    t.SutunEkle("ID", SutunTuru::Integer);
    t.SutunEkle("ADI", SutunTuru::WideText);
    t.SutunEkle("ADI8", SutunTuru::AnsiText);
    t.satirlar.push_back({std::int64_t{3}, std::string("Kargo"), std::string("Kargo")});
    TDBXReader r(std::make_shared<const Tablo>(t));
    ASSERT_TRUE(r.Next());
    EXPECT_EQ(r.GetInt32(0), 3);
    EXPECT_EQ(r.GetAnsiString(2), "Kargo");
    EXPECT_EQ(r.GetWideString(1), "Kargo");
    EXPECT_THROW(r.GetAnsiString(1), UzakHata);
    EXPECT_THROW(r.GetDouble(0), UzakHata);
}

// Every member of the client binds its arguments by the catalogue and reads its
// result: a member whose C++ signature disagreed with the catalogue would raise here.
TEST(TServerMethods1Client, EveryMemberFollowsTheCatalogue) {
    SahteBaglanti b;
    TServerMethods1Client c(&b);
    // A new record for each call, since the client frees the one it receives.
    auto B = [] { return new TSonucBilgisi; };
    std::int64_t i64 = 0;
    std::int32_t i32 = 0;
    double dbl = 0;
    bool bl = false;
    std::string s;
    const std::string m = "x";

    c.DSServerModuleCreate(nullptr);
    c.StokAraGetir(m, B());
    c.StokAra(m, m, 1);
    c.YenilerVer(1);
    c.YenilerVer2(1);
    c.YenilerVerMobile(1);
    c.KampanyaliVer(1, 1);
    c.KampanyaliVer2(1, 1);
    c.KampanyaliVermMobil(1, 1);
    c.ResimVer5(1, i64);
    c.ResimVer6(1, i64);
    c.BuyukResimVer(1, i32);
    c.KucukResimVer(1);
    c.HttpResimVer(1);
    // One variable can serve several out parameters here, because the test cares that each reply
    // is accepted, not what it holds.
    c.KurlariAl(dbl, dbl);
    c.DepartmanlariGetir();
    c.DepartmanlariVer();
    c.AnaGrupVer();
    c.AltGrupVer(m);
    c.MobilStokara(m, B(), 1, 1);
    c.MobilStokNoAra(1, B());
    c.MobilStokaraGeri(m, B(), 1, 1, nullptr);
    c.MobilStokaraAdimli(m, B(), 1, 1, 1, 1, bl, i32);
    c.AramaGonderAl(B(), m, 1);
    c.EchoString(m);
    c.ReverseString(m);
    c.SepetVer(1);
    c.SepetVer2(1);
    c.SepetMobilVer(1);
    c.SepetEkle(B(), 1, 1, m, m, 1, 1, 1, 1, 1, 1);
    c.SepetEkle2(B(), 1, 1, m, m, 1, 1, 1, 1, 1, 1, 1, 1, 1);
    c.SepeteTopluEkle(B(), 1, m);
    c.HizliSiparisCoz(B(), m);
    c.MuadilleriVer(B(), 1);
    c.SiparisListeleriVer(B());
    c.SiparisListesiKaydet(B(), m);
    c.SiparisListesiCoz(B(), 1);
    c.SiparisListesiAdlandir(B(), 1, m);
    c.SiparisListesiSil(B(), 1);
    c.SepetGuncelle(B(), 1, 1, m, m, 1, 1, 1, 1, 1, 1);
    c.SepetGuncelle2(B(), 1, 1, m, m, 1, 1, 1, 1, 1, 1, 1, 1, 1);
    c.SepetSatirSil(B(), 1, m);
    c.SepetHepsiniSil(B());
    c.SepetSecimGuncelle(1, 1);
    c.SepetSayisi(B());
    c.CariSepetVer(B(), 1);
    c.SiparisKaydet(B(), 1, 1, 1, m, 1, 1);
    c.MobilSiparisKaydet(1);
    c.SiparisAlinirmi(1);
    c.TeslimVer();
    c.KargoVer();
    c.KargolarVer(1);
    c.TusSonuclariVer(B());
    c.CikisGonder(B());
    c.CariVadeGunGecmismiBul(1);
    c.OncekiSiparisler(1);
    c.OncekiSiparisler2(1);
    c.Oncekiler(1);
    c.SiparisAyrintisi(1, 1);
    c.SiparisAyrintisi2(1, 1);
    c.SiparisAytintisiDip(0, 1);
    c.TumSiparislerVer(1, 0);
    c.CariEkstreVer(1);
    c.CariEkstreVer2(1, 1, 2);
    c.CariEkstreVer2Baslik(1, 1);
    c.FaturaGetir(1, 1);
    c.FaturaAltGetir(1);
    c.Tahsilat(1);
    c.SanalposSiranoVer(1);
    c.SAnalPosPdfVer(1, i64);
    c.BakiyelerVer(1);
    c.BakiyelerVer2(1);
    c.BakiyeDuzenle(B(), 1, 1, 1, 1, 1, m);
    c.BakiyeDegistir(B(), 1, 1, 1, 1, 1, m);
    c.BakiyeFiyatDegistir(B(), 0, 1, 1, 1, 1, m, 1, 1);
    c.CariAra(B(), m);
    c.CarileriVer();
    c.CariDurumVer(1);
    c.RaporGetir(6, 6, 1, 1, m, 1, 1, i64);
    c.RaporAlinanSiparisler(B(), 1, 2);
    c.RaporEnCokSatilanStoklar(B(), 1, 2);
    c.BelgeIndir(1, i64, s);
    c.BelgeIndir2(1, i64, s, B());
    c.DosyaIndir(i64);
    c.DosyaListesi();
    c.DosyaListesi2();
    c.KayanYaziGetir();
    c.BalonGetir(B());
    c.BalonGetir2(1, i32, i32, i32, i32, i32, i32);
    c.DuyuruVer();
    c.DuyuruVer2();
    c.AcilisEkranlarVer();
    c.AcilisEkranlarVer2();
    c.AcilisEkranlariVerData();
    c.BannerResimVer(i64);
    c.BannerResimVer2(i64);
    c.BannerResimVer3(i64);
    c.AcilisReklamAdet();
    c.AcilisREklamVer(0);
    c.MailGonserCari(m, m, m, m, m, m, m, m, m, m, m, m, m, m, m, m);
    c.MailGonserCariNormal(m, m, m, m, m, m, m, m, m, m, m, m, m, m, m, m, m);
    c.MobilCariBilgisiGetir(0, m);
    c.SifremiUnuttum(m, i32);
    c.BuyukGetir(m);
    std::string oturum;
    c.GirisYap(m, m, m, oturum);

    // Each member went out once, under its own name.
    std::set<std::string> cagrilan;
    // Comparing names as sets catches both directions: a catalogue entry with no call above, and a
    // call sent under a name the catalogue does not have. A new remote method therefore needs a
    // call in this test.
    for (const auto& g : b.gonderilenler)
        cagrilan.insert(g.uye);
    std::set<std::string> katalogdaki;
    for (const auto& u : Katalog())
        katalogdaki.insert(std::string(u.ad));
    EXPECT_EQ(cagrilan, katalogdaki);
}

} // namespace
