// Every member the server implements, called once with the demo data through the real
// protocol, and its answer decoded in full: values in the right positions, tables whose rows
// fit their columns, records that parse as their class, streams of their announced length.
// The members it does not implement answer with the refusal and nothing else.
#include "is_ortam.h"

#include "kayit.h"

#include <set>

namespace rvz::sunucu::test {
namespace {

// Runs a table of calls against the demo server: Cagrilar supplies a member, a machine and the
// inputs, Konumla spreads the inputs over the wire positions, and CevapDenetle decodes the reply
// position by position. Order, invoice and basket numbers are queried from the demo database while
// the table is built. The calls share that database and run in table order, so a row may depend on
// what earlier rows wrote or deleted. Two further tests compare the catalogue's unimplemented
// marks with the registered handlers and check the refusal that the marked members give.
std::int32_t Ilk(const std::string& sql) {
    auto b = DemoSunucu::Ornek().Depom().Al();
    return static_cast<std::int32_t>(b->TekSayi(sql));
}

// The wrapper fixes the wire type of an argument, so a whole number meant for a Double input has
// to go through D, as D(0) does.
Deger I(std::int32_t v) {
    return Deger::Integer(v);
}
Deger D(double v) {
    return Deger::Double(v);
}
Deger S(std::string v) {
    return Deger::String(std::move(v));
}
// The session record of a window acting for dealer `carino` (0: none chosen yet).
Deger Oturum(int carino) {
    // Just the dealer number is set; the other fields go out as a default-constructed record has
    // them.
    TSonucBilgisi s;
    s.CARINO = carino;
    return Deger::Kayit(KayitJsonMetni(s));
}

// One row of the call table. The machine decides with whose rights the call is made, so a row must
// name one that is allowed to use the member.
struct Cagri {
    std::string uye;
    std::string makine;
    std::vector<Deger> girdiler; // the input parameters in order, outs left out
};

// The values of a call: the inputs in their positions, null at outs and the result.
Degerler Konumla(const Uye& uye, const std::vector<Deger>& girdiler) {
    // Sized by all positions, so the outs and the result are already null before the inputs are
    // placed.
    Degerler d(static_cast<std::size_t>(uye.KonumSayisi()));
    // Counts the inputs used, apart from i, which counts parameters: with parameters in, out, in,
    // the two inputs land at positions 0 and 2.
    std::size_t sira = 0;
    for (std::size_t i = 0; i < uye.parametreler.size(); ++i)
        if (uye.parametreler[i].yon == Yon::Girdi)
            d[i] = sira < girdiler.size() ? girdiler[sira++] : Deger{};
    // Inputs left over keep sira below the count and fail here, which catches a row written for a
    // longer signature.
    EXPECT_EQ(sira, girdiler.size()) << uye.ad << ": girdi sayısı imzaya uymuyor";
    return d;
}

// Checks that rows are as wide as the column list and that each filled cell holds the type its
// column calls for. A failed ASSERT returns from this function alone; the caller goes on with the
// next position of the reply.
void TabloDenetle(const std::string& yer, const Tablo& t) {
    for (std::size_t r = 0; r < t.satirlar.size(); ++r) {
        ASSERT_EQ(t.satirlar[r].size(), t.sutunlar.size()) << yer << " satır " << r;
        for (std::size_t s = 0; s < t.sutunlar.size(); ++s) {
            const auto& h = t.satirlar[r][s];
            // Null is accepted in a column of any type.
            if (std::holds_alternative<std::monostate>(h))
                continue;
            // The column type is reduced to a cell format: integer cells must hold an int64,
            // fractional ones a double, and whatever else there is must be held as text.
            const auto bicim = HucreBicimiVer(t.sutunlar[s].tur);
            const bool uygun = bicim == HucreBicimi::Tamsayi   ? std::holds_alternative<std::int64_t>(h)
                               : bicim == HucreBicimi::Ondalik ? std::holds_alternative<double>(h)
                                                               : std::holds_alternative<std::string>(h);
            ASSERT_TRUE(uygun) << yer << " satır " << r << " sütun " << t.sutunlar[s].ad;
        }
    }
}

// Decodes every position of a reply the way a client written from the documents would.
void CevapDenetle(const Uye& uye, const Degerler& cevap) {
    const std::string ad(uye.ad);
    ASSERT_EQ(static_cast<int>(cevap.size()), uye.KonumSayisi()) << ad;
    // No stream has size -1, so a stream without an Int64 position before it fails. The check
    // relies on the announced length coming earlier in the signature than the stream.
    std::int64_t duyurulanBoy = -1;
    for (int i = 0; i < uye.KonumSayisi(); ++i) {
        const auto p = uye.Konum(i);
        const auto& d = cevap[static_cast<std::size_t>(i)];
        if (p.yon == Yon::Girdi) {
            EXPECT_TRUE(d.IsNull()) << ad << ": girdi konumu " << i << " boş dönmeli";
            continue;
        }
        // KonumDenetle answers with a text about the mismatch; comparing it to an empty one puts
        // that text into the failure message.
        EXPECT_EQ(KonumDenetle(uye, i, d), "") << ad;
        // Ends the check of this reply on a null output, before the table cases below dereference
        // d.tablo.
        ASSERT_FALSE(d.IsNull()) << ad << ": " << p.ad << " boş";
        switch (d.tur) {
        case DegerTuru::VeriPaketi:
        case DegerTuru::TabloOkuyucu:
            TabloDenetle(ad, *d.tablo);
            break;
        case DegerTuru::Kayit:
            EXPECT_NO_THROW(KayitCoz(d.metin, p.sinif)) << ad;
            break;
        case DegerTuru::JsonDizi:
            // With exceptions switched off, malformed text parses to a discarded value, which is
            // not an array, so bad JSON fails the expectation instead of throwing.
            EXPECT_TRUE(Json::parse(d.metin, nullptr, false).is_array()) << ad;
            break;
        case DegerTuru::Int64:
            // Kept for the stream case; a later Int64 output would replace it.
            duyurulanBoy = d.tam;
            break;
        case DegerTuru::Akis:
            EXPECT_EQ(static_cast<std::int64_t>(d.metin.size()), duyurulanBoy) << ad << ": akış boyu";
            break;
        default:
            break;
        }
    }
}

// Arguments of one call per member, on the demo data; mutating calls come after the reads
// and leave the basket emptied last.
std::vector<Cagri> Cagrilar() {
    // The whole table is built before its first call runs, so the numbers looked up here are not
    // shifted by the mutating rows.
    const auto stok = Ilk("SELECT MIN(STOKNO) FROM stoklar");
    const auto resimli = Ilk("SELECT MIN(STOKNO) FROM stok_resimleri");
    const auto siparis = Ilk("SELECT MIN(IDNO) FROM siparisler WHERE CARINO = 1");
    const auto fatura =
        Ilk("SELECT MIN(IDNO) FROM cari_hareketler WHERE CARINO = 1 AND TURADI = 'Satış Faturası'");
    const auto tahsilat =
        Ilk("SELECT MIN(IDNO) FROM cari_hareketler WHERE CARINO = 1 AND TURADI = 'Tahsilat'");
    const auto sanalpos = Ilk("SELECT MIN(SIRANO) FROM sanalpos");
    // An order line of dealer 1 with more than one piece open, that is ordered less delivered less
    // cancelled: 10 ordered, 4 delivered and 1 cancelled leave 5.
    const auto bakiye =
        Ilk("SELECT MIN(l.SIRANO) FROM siparis_satirlari l JOIN siparisler o ON o.IDNO = "
            "l.SIPARISNO WHERE o.CARINO = 1 AND l.MIKTAR - l.TESLIMEDILEN - l.IPTALEDILEN > 1");
    // The open quantity of that same line. The backorder rows hand it back as the current value,
    // so the first two of them leave the quantity as it is.
    const auto acik =
        Ilk("SELECT MIKTAR - TESLIMEDILEN - IPTALEDILEN FROM siparis_satirlari WHERE SIRANO = " +
            std::to_string(bakiye));
    // The updates work on the lowest basket line and the deletion takes the highest. The updates
    // also come first in the table, so they find their line even if the two are the same.
    const auto sepetSatiri = Ilk("SELECT MIN(SIRANO) FROM sepet WHERE CARINO = 1");
    const auto silinecek = Ilk("SELECT MAX(SIRANO) FROM sepet WHERE CARINO = 1");
    const auto firma = Ilk("SELECT MIN(SIRANO) FROM kargo_firmalari WHERE KARGOTURU = 1");
    // Later rows resolve this list, rename it and then delete it. The order matters, because the
    // first two need it to exist.
    const auto liste = Ilk("SELECT MIN(LISTENO) FROM siparis_listeleri WHERE CARINO = 1");
    // MailGonserCari takes sixteen texts and the variant with a subject takes one more at the end.
    // Konumla fails the row if the count exceeds the signature.
    const std::vector<Deger> posta(16, S("Parlavik"));
    auto postaKonulu = posta;
    postaKonulu.push_back(S("Merhaba"));
    const Deger bos;
    // The rows are split by rights. RaporGetir is refused to DEMO-TIP0 and BakiyeFiyatDegistir to
    // DEMO-TIP1, so both run as t2 here.
    const std::string b = "DEMO-TIP0", t1 = "DEMO-TIP1", t2 = "DEMO-TIP2";
    return {
        {"BuyukGetir", b, {S(b)}},
        {"GirisYap", "DEMO-TIP3", {S("DEMO-TIP3"), S("BAYI3"), S("1003")}},
        {"EchoString", "KAYITSIZ", {S("merhaba")}},
        {"ReverseString", "KAYITSIZ", {S("merhaba")}},
        {"StokAraGetir", b, {S("fren"), Oturum(1)}},
        {"StokAra", b, {S("fren"), S("1"), I(0)}},
        {"YenilerVer2", b, {I(1)}},
        {"YenilerVer", b, {I(1)}},
        {"KampanyaliVer2", b, {I(1), I(0)}},
        {"KampanyaliVer", b, {I(1), I(0)}},
        {"ResimVer5", b, {I(resimli)}},
        {"SepetVer", b, {I(1)}},
        {"SepetVer2", b, {I(1)}},
        {"SepetSayisi", t1, {Oturum(0)}},
        {"CariSepetVer", t1, {Oturum(0), I(2)}},
        {"TeslimVer", b, {}},
        {"KargoVer", b, {}},
        {"KargolarVer", b, {I(1)}},
        {"TusSonuclariVer", t2, {Oturum(0)}},
        {"CariVadeGunGecmismiBul", b, {I(1)}},
        {"OncekiSiparisler", b, {I(1)}},
        {"OncekiSiparisler2", b, {I(1)}},
        {"Oncekiler", b, {I(1)}},
        {"SiparisAyrintisi2", b, {I(1), I(siparis)}},
        {"SiparisAyrintisi", b, {I(1), I(siparis)}},
        {"SiparisAytintisiDip", b, {I(0), I(siparis)}},
        {"TumSiparislerVer", b, {I(1), I(0)}},
        {"CariEkstreVer", b, {I(1)}},
        {"CariEkstreVer2", b, {I(1), D(45000), D(46000)}},
        {"FaturaGetir", b, {I(1), I(fatura)}},
        {"FaturaAltGetir", b, {I(fatura)}},
        {"Tahsilat", b, {I(tahsilat)}},
        {"SanalposSiranoVer", b, {I(tahsilat)}},
        {"SAnalPosPdfVer", t2, {I(sanalpos)}},
        {"BakiyelerVer2", b, {I(1)}},
        {"BakiyelerVer", b, {I(1)}},
        {"CariAra", t1, {Oturum(0), S("")}},
        {"CariDurumVer", b, {I(1)}},
        {"RaporGetir", t2, {I(6), I(6), I(0), I(0), S("."), D(45800), D(45800)}},
        {"RaporAlinanSiparisler", t2, {Oturum(0), D(45000), D(46000)}},
        {"RaporEnCokSatilanStoklar", t2, {Oturum(0), D(45000), D(46000)}},
        {"KayanYaziGetir", b, {}},
        {"BalonGetir", b, {Oturum(1)}},
        {"BalonGetir2", b, {I(1)}},
        {"AcilisEkranlarVer2", b, {}},
        {"AcilisEkranlarVer", b, {}},
        {"BannerResimVer", b, {}},
        {"BannerResimVer2", b, {}},
        {"BannerResimVer3", b, {}},
        {"AcilisReklamAdet", b, {}},
        {"AcilisREklamVer", b, {I(0)}},
        {"MobilCariBilgisiGetir", b, {I(0), S(b)}},
        {"MailGonserCari", b, posta},
        {"MailGonserCariNormal", b, postaKonulu},
        // Backorder lines: `sepetsirano` and `siparissirano` carry the order line's number,
        // `Bakiye` the new open quantity (here the current one), `fiyat` and `ind` the new price.
        {"BakiyeDegistir", b, {Oturum(1), I(stok), I(bakiye), I(bakiye), D(acik), D(acik), S("")}},
        {"BakiyeFiyatDegistir",
         t2,
         {Oturum(1), I(stok), I(bakiye), I(bakiye), D(acik), D(acik), S(""), D(12.5), D(10)}},
        {"BakiyeDuzenle", b, {Oturum(1), I(stok), I(bakiye), I(bakiye), D(acik), D(0), S("")}},
        {"SepetEkle2",
         b,
         {Oturum(1), I(1), I(stok), S(""), S(""), D(2), D(20), D(0), D(0), I(0), I(0), D(0), D(0), D(0)}},
        {"SepetEkle", b, {Oturum(1), I(1), I(stok), S(""), S(""), D(1), D(20), D(0), D(0), I(0), I(0)}},
        {"SepeteTopluEkle",
         b,
         {Oturum(1), I(1), S("[{\"STOKNO\": " + std::to_string(stok) + ", \"MIKTAR\": 1}]")}},
        {"HizliSiparisCoz", b, {Oturum(1), S("PRV-100001\t2\nPRV-1000\nYOK-999")}},
        {"MuadilleriVer", b, {Oturum(1), I(20)}},
        {"SiparisListesiKaydet", b, {Oturum(1), S("Tablo sınaması")}},
        {"SiparisListeleriVer", b, {Oturum(1)}},
        {"SiparisListesiCoz", b, {Oturum(1), I(liste)}},
        {"SiparisListesiAdlandir", b, {Oturum(1), I(liste), S("Tablo sınaması 2")}},
        {"SiparisListesiSil", b, {Oturum(1), I(liste)}},
        {"SepetGuncelle2",
         b,
         {Oturum(1), I(1), I(stok), S(""), S(""), D(3), D(20), D(0), D(0), I(0), I(sepetSatiri), D(0), D(0),
          D(0)}},
        {"SepetGuncelle",
         t1,
         {Oturum(1), I(1), I(stok), S(""), S(""), D(4), D(20), D(99.99), D(5), I(0), I(sepetSatiri)}},
        {"SepetSecimGuncelle", b, {I(sepetSatiri), I(1)}},
        {"SepetSatirSil", b, {Oturum(1), I(silinecek), S("")}},
        {"SiparisKaydet", b, {Oturum(1), I(1), I(1), I(1), S("Tablo sınaması"), I(0), I(firma)}},
        {"SepetHepsiniSil", b, {Oturum(1)}},
        // Last: the logout ends the session the calls before it used.
        {"CikisGonder", "DEMO-TIP4", {Oturum(0)}},
    };
}

// The server's registrations, from the same code the demo server runs.
std::set<std::string> Uygulananlar() {
    // Fills a fresh dispatcher through the two registration functions and asks it for each
    // catalogue name; no member is called. A handler registered under a name the catalogue lacks
    // does not appear in the set.
    Dagitici d;
    IsOrtami o{DemoSunucu::Ornek().Depom(), {}};
    TemelYontemleriKaydet(d);
    IsYontemleriniKaydet(d, o);
    std::set<std::string> s;
    for (const auto& u : Katalog())
        if (d.KayitliMi(u.ad))
            s.emplace(u.ad);
    return s;
}

// A member must be registered exactly when its uygulanmadi text is empty. The comparison fails
// both ways: for a marked member that has a handler and for an unmarked one that has none.
TEST(UyeTablosu, KatalogunUygulananlariSunucununKayitlarininAynisi) {
    const auto uygulananlar = Uygulananlar();
    for (const auto& u : Katalog())
        EXPECT_EQ(uygulananlar.contains(std::string(u.ad)), u.uygulanmadi.empty())
            << u.ad << ": katalogdaki 'uygulanmadı' işareti sunucuya uymuyor";
}

TEST(UyeTablosu, HerUygulananUyeCagrilirVeCevabiTamCozulur) {
    const auto cagrilar = Cagrilar();
    std::set<std::string> tabloda;
    for (const auto& c : cagrilar) {
        SCOPED_TRACE(c.uye);
        const auto* uye = UyeBul(c.uye);
        // Stops the whole test, because the lines below dereference the pointer; a misspelt name
        // in the table ends up here.
        ASSERT_NE(uye, nullptr);
        // Noted before the call, so a member that fails is reported for its own error and not a
        // second time as absent from the table.
        tabloda.insert(c.uye);
        // Rows use different machines, so each opens its own connection. This happens outside the
        // try: an exception while connecting ends the test, while one from the call marks just its
        // row as failed.
        TTcpBaglanti baglanti(Istemci::Ayarlar(c.makine));
        baglanti.Ac();
        try {
            CevapDenetle(*uye, baglanti.Yurut(*uye, Konumla(*uye, c.girdiler)));
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.uye << ": " << e.what();
        }
    }
    Istemci::OturumlariUnut();
    // A member the server answers but the table leaves out could break unnoticed.
    EXPECT_EQ(tabloda, Uygulananlar());
}

// Plain values of each input's kind: enough to pass the argument check.
Degerler Varsayilanlar(const Uye& uye) {
    // Covers all positions of the call; outputs and the result stay null.
    Degerler d(static_cast<std::size_t>(uye.KonumSayisi()));
    for (std::size_t i = 0; i < uye.parametreler.size(); ++i) {
        const auto& p = uye.parametreler[i];
        if (p.yon == Yon::Cikti)
            continue;
        switch (p.tur) {
        case DegerTuru::Integer:
            d[i] = I(0);
            break;
        case DegerTuru::Double:
            d[i] = D(0);
            break;
        case DegerTuru::Boolean:
            d[i] = Deger::Boolean(false);
            break;
        case DegerTuru::String:
            d[i] = S("");
            break;
        default:
            break; // records and callbacks may be null
        }
    }
    return d;
}

// A marked member must fail with the remote error that carries the refusal's wording. A complaint
// about arguments or rights is also a UzakHata, so the type alone would not prove that the call
// got as far as the lookup of the member.
TEST(UyeTablosu, UygulanmayanlarAcikBirRetAlir) {
    for (const auto& u : Katalog()) {
        if (u.uygulanmadi.empty())
            continue;
        TTcpBaglanti baglanti(Istemci::Ayarlar("DEMO-TIP2"));
        baglanti.Ac();
        try {
            baglanti.Yurut(u, Varsayilanlar(u));
            ADD_FAILURE() << u.ad << " cevap verdi";
        } catch (const UzakHata& e) {
            // Searches for the phrase instead of comparing the whole text, so wording around it
            // may change.
            EXPECT_NE(std::string(e.what()).find("bu sunucuda uygulanmadı"), std::string::npos)
                << u.ad << ": " << e.what();
        }
    }
}

} // namespace
} // namespace rvz::sunucu::test
