// The login: what the login dialog learns before the check, the password check that opens a
// session, the logout, and the access check that runs before every member.
#include "baglantiu.h"
#include "denetim.h"
#include "gunluk.h"
#include "is.h"
#include "parola.h"

#include <algorithm>

namespace rvz::sunucu {

namespace {

const std::string kHataliGiris = "Kullanıcı Adı ve Şifre Hatalı Lütfen Tekrar Deneyiniz !";

// Members a caller may use without a session: what the login dialog needs, and the echo members.
bool OturumsuzMu(std::string_view uye) {
    return uye == "BuyukGetir" || uye == "GirisYap" || uye == "EchoString" || uye == "ReverseString";
}

// Seconds until the login opens again for the rows whose `sutun` is `deger`; 0 when it is open.
// Tries still being checked count as wrong ones, so parallel tries cannot pass the limit.
std::int64_t KilitKalan(const IsOrtami& o, DepoBaglantisi& b, std::string_view sutun,
                        const std::string& deger, std::int64_t simdi) {
    const auto kilit = o.ayarlar.kilitSuresi.count();
    const std::string kosul = " FROM denetim WHERE OLAY = 'giris' AND " + std::string(sutun) + " = ?";
    const auto sonBasari =
        b.TekSayi("SELECT COALESCE(MAX(ZAMAN), 0)" + kosul + " AND SONUC = 'basarili'", {deger});
    const auto s =
        b.Sorgula("SELECT ZAMAN" + kosul +
                      " AND SONUC IN ('hatali', 'deneniyor') AND ZAMAN > ? ORDER BY ZAMAN DESC LIMIT ?",
                  {deger, std::max(sonBasari, simdi - kilit), std::int64_t{o.ayarlar.hataliDenemeSiniri}});
    if (static_cast<int>(s.satirlar.size()) < o.ayarlar.hataliDenemeSiniri)
        return 0;
    return std::max<std::int64_t>(Sayi(s.satirlar[0][0]) + kilit - simdi, 1);
}

// The session record of the machine's registered user; empty when the machine is unknown.
std::optional<TSonucBilgisi> KayitliKullanici(DepoBaglantisi& b, const std::string& makineId,
                                              std::string& ozet) {
    // The representative fields: a dealer user's representative; for sales staff (types 1
    // and 2) the staff member's own record, or their user name and mail when they have none.
    auto r = b.Sorgula(
        "SELECT u.SIRANO, u.ADI, u.SIFRE, u.AKTIF, u.MUSTERITIPI, u.MAIL, COALESCE(c.CARINO, 0), "
        "COALESCE(c.CARIKOD, ''), COALESCE(c.CARIADI, ''), COALESCE(st.SATICINO, 0), "
        "COALESCE(st.ADI, CASE WHEN u.MUSTERITIPI IN (1, 2) THEN u.ADI ELSE '' END), "
        "COALESCE(st.TELEFON, ''), "
        "COALESCE(st.MAIL, CASE WHEN u.MUSTERITIPI IN (1, 2) THEN u.MAIL ELSE '' END) FROM makineler m "
        "JOIN kullanicilar u ON u.SIRANO = m.KULLANICI LEFT JOIN cariler c ON c.CARINO = u.CARINO "
        "LEFT JOIN saticilar st ON st.SATICINO = CASE WHEN u.MUSTERITIPI IN (1, 2) THEN u.SATICINO "
        "ELSE COALESCE(u.SATICINO, c.SATICINO) END WHERE m.BILGISAYARID = ?",
        {makineId});
    if (r.Bos())
        return std::nullopt;
    const auto& v = r.satirlar[0];
    TSonucBilgisi s;
    s.BILGISAYARID = makineId;
    s.Varmi = true;
    s.Sirano = static_cast<std::int32_t>(Sayi(v[0]));
    s.ADI = Metin(v[1]);
    ozet = Metin(v[2]);
    s.AKTIF = static_cast<std::int32_t>(Sayi(v[3]));
    s.MusteriTipi = static_cast<std::int32_t>(Sayi(v[4]));
    s.Kullanicimail = Metin(v[5]);
    s.CARINO = static_cast<std::int32_t>(Sayi(v[6]));
    s.carikod = Metin(v[7]);
    s.CariAdi = Metin(v[8]);
    s.SaticiNo = static_cast<std::int32_t>(Sayi(v[9]));
    s.SaticiAdi = Metin(v[10]);
    s.SaticiTelefon = Metin(v[11]);
    s.SaticiMail = Metin(v[12]);
    return s;
}

// A hash to check against when there is no user, so that an unknown name takes as long as a
// wrong password.
const std::string& SahteOzet() {
    static const std::string ozet = ParolaOzetle("-");
    return ozet;
}

std::string DakikaMetni(std::int64_t saniye) {
    return std::to_string((saniye + 59) / 60);
}

void GirisYap(IsOrtami& o, const CagriBaglami& baglam, Konumlar& k) {
    const auto& makine = k.Metin(0);
    const auto& ad = k.Metin(1);
    const auto& sifre = k.Metin(2);
    auto b = o.depo.Al();
    const auto simdi = o.saat();
    auto kayit = [&](std::string_view sonuc, std::string ayrinti = {}) {
        return Denetle(o, *b, baglam, {"giris", sonuc, ad, std::move(ayrinti)});
    };
    // Only the machine itself logs in: the identifier of the call must be the hello's.
    if (makine != baglam.makineId || makine.empty()) {
        kayit("hatali", "çağrıdaki makine selamlaşmadakinden farklı");
        throw IsHatasi(kHataliGiris);
    }
    if (const auto kalan = std::max(KilitKalan(o, *b, "KULLANICIADI", ad, simdi),
                                    KilitKalan(o, *b, "BILGISAYARID", makine, simdi));
        kalan > 0) {
        kayit("kilitli");
        throw IsHatasi("Çok fazla hatalı giriş denemesi yapıldı; lütfen " + DakikaMetni(kalan) +
                       " dakika sonra yeniden deneyin.");
    }
    const auto deneme = kayit("deneniyor");
    auto sonuclandir = [&](std::string_view sonuc) {
        b->Calistir("UPDATE denetim SET SONUC = ? WHERE SIRANO = ?", {std::string(sonuc), deneme});
    };
    std::string ozet;
    auto s = KayitliKullanici(*b, makine, ozet);
    const bool adTutar = s && s->ADI == ad;
    const bool dogru = ParolaDogrula(adTutar ? ozet : SahteOzet(), sifre) && adTutar;
    if (!s) {
        sonuclandir("kayitsiz");
        // The distributor sees the machine among the registrations to approve; a refused one
        // stays refused however often it tries.
        b->Calistir(
            "INSERT INTO kayit_istekleri (BILGISAYARID, ILK, SON, KAYNAK, KULLANICIADI) "
            "VALUES (?, ?, ?, 'giris', ?) ON CONFLICT (BILGISAYARID) DO UPDATE SET SON = excluded.SON, "
            "KULLANICIADI = excluded.KULLANICIADI",
            {Utf8Onar(makine), simdi, simdi, Utf8Onar(ad.substr(0, 100))});
        throw IsHatasi("Bu bilgisayar kayıtlı değil; önce kayıt isteği gönderin.");
    }
    if (!dogru) {
        sonuclandir("hatali");
        throw IsHatasi(kHataliGiris);
    }
    if (s->AKTIF != 1) {
        sonuclandir("pasif");
        throw IsHatasi(kHataliGiris);
    }
    const auto anahtar = YeniOturumAnahtari();
    {
        Islem islem(*b);
        b->Calistir("DELETE FROM oturumlar WHERE SONETKINLIK <= ?", {simdi - o.ayarlar.oturumSuresi.count()});
        b->Calistir("INSERT INTO oturumlar (OZET, BILGISAYARID, KULLANICI, BASLADI, SONETKINLIK) "
                    "VALUES (?, ?, ?, ?, ?)",
                    {AnahtarOzeti(anahtar), makine, std::int64_t{s->Sirano}, simdi, simdi});
        sonuclandir("basarili");
        islem.Onayla();
    }
    s->Version = o.ayarlar.beklenenSurum;
    k.Ata(3, Deger::String(anahtar));
    k.Sonuc(Deger::Kayit(KayitJsonMetni(*s)));
}

} // namespace

void OturumYontemleriniKaydet(Dagitici& d, IsOrtami& o) {
    // What the login dialog needs before the check: whether the machine is registered, the
    // program version, whether the account is active. Nothing else leaves before the password.
    d.Kaydet("BuyukGetir", [&o](const CagriBaglami& baglam, Konumlar& k) {
        TSonucBilgisi s;
        s.BILGISAYARID = k.Metin(0);
        s.Version = o.ayarlar.beklenenSurum;
        // Only the machine itself learns its registration: asking for another machine's
        // identifier answers as for an unknown machine.
        if (k.Metin(0) == baglam.makineId) {
            auto b = o.depo.Al();
            std::string ozet;
            if (const auto kayitli = KayitliKullanici(*b, k.Metin(0), ozet)) {
                s.Varmi = true;
                s.AKTIF = kayitli->AKTIF;
            }
        }
        k.Sonuc(Deger::Kayit(KayitJsonMetni(s)));
    });
    d.Kaydet("GirisYap", [&o](const CagriBaglami& baglam, Konumlar& k) {
        try {
            GirisYap(o, baglam, k);
        } catch (const DepoHatasi& e) {
            Gunluk(std::string("veritabanı hatası (GirisYap): ") + e.what());
            throw IsHatasi(std::string(kVeritabaniHatasi));
        }
    });
    // The logout: the session of this connection ends at once.
    d.Kaydet("CikisGonder", [&o](const CagriBaglami& baglam, Konumlar&) {
        auto b = o.depo.Al();
        const auto silinen = b->Calistir("DELETE FROM oturumlar WHERE OZET = ? AND BILGISAYARID = ?",
                                         {AnahtarOzeti(baglam.oturumAnahtari), baglam.makineId});
        if (silinen > 0)
            Denetle(o, *b, baglam, {"cikis", "basarili", {}, {}});
    });
}

void IsYontemleriniKaydet(Dagitici& d, IsOrtami& o) {
    OturumYontemleriniKaydet(d, o);
    KatalogYontemleriniKaydet(d, o);
    HizliSiparisYontemleriniKaydet(d, o);
    SiparisListesiYontemleriniKaydet(d, o);
    SepetYontemleriniKaydet(d, o);
    SiparisYontemleriniKaydet(d, o);
    CariYontemleriniKaydet(d, o);
    RaporYontemleriniKaydet(d, o);
    IcerikYontemleriniKaydet(d, o);
    PostaYontemleriniKaydet(d, o);
    // A call goes no further unless its hello names a live session of its machine; the user found
    // goes with the call to the member, which looks it up no more.
    d.YetkiDenetcisi([&o](const CagriBaglami& baglam, const Uye& uye) -> std::any {
        if (OturumsuzMu(uye.ad))
            return {};
        if (baglam.oturumAnahtari.empty())
            throw IsHatasi(std::string(kOturumAcilmamis));
        auto b = o.depo.Al();
        try {
            if (auto arayan = ArayanBul(o, *b, baglam))
                return *std::move(arayan);
        } catch (const DepoHatasi& e) {
            Gunluk("veritabanı hatası (oturum denetimi): " + std::string(e.what()));
            throw IsHatasi(std::string(kVeritabaniHatasi));
        }
        throw IsHatasi(std::string(kOturumAcilmamis));
    });
}

} // namespace rvz::sunucu
