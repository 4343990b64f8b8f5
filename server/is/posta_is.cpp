// The mail forms (`MailGonserCari`, `MailGonserCariNormal`): each call stores one mail in
// the outbox in its own transaction and answers; the outbox sender delivers it later.
#include "ileti.h"
#include "is.h"

#include <optional>

namespace rvz::sunucu {

namespace {

// The client joins the lines of the mail text with commas and puts a line in double
// quotes (doubling the quotes inside) when it holds a comma, a quote, a space or a control
// character. Answers the lines again, or nothing when the text does not follow that rule
// exactly (it is then sent as it came).
std::optional<std::string> KonuSatirlari(std::string_view konu) {
    std::string s;
    std::size_t i = 0;
    for (;;) {
        if (i < konu.size() && konu[i] == '"') {
            for (++i;; ++i) {
                if (i >= konu.size())
                    return std::nullopt;
                if (konu[i] == '"') {
                    if (i + 1 < konu.size() && konu[i + 1] == '"') {
                        s += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                s += konu[i];
            }
        } else {
            for (; i < konu.size() && konu[i] != ','; ++i) {
                const auto c = static_cast<unsigned char>(konu[i]);
                if (c <= ' ' || c == '"')
                    return std::nullopt;
                s += konu[i];
            }
        }
        if (i == konu.size())
            return s;
        if (konu[i] != ',')
            return std::nullopt;
        s += '\n';
        ++i;
    }
}

void Satir(std::string& govde, std::string_view etiket, std::string_view deger) {
    if (!deger.empty())
        govde.append(etiket).append(": ").append(deger).append("\n");
}

// The dealer as the distributor registered it, above whatever the dealer wrote; and the
// address a reply should go to: the registered one, else the one typed into the form.
struct FirmaBilgisi {
    std::string metin;
    std::string eposta;
};

FirmaBilgisi KayitliFirma(IsCagrisi& c) {
    FirmaBilgisi f;
    f.metin = "Kayıtlı firma bilgileri\n-----------------------\n";
    auto s = c.b.Sorgula("SELECT c.CARIKOD, c.CARIADI, c.ADRES1, c.ADRES2, c.ILCE, c.IL, c.TEL1, c.FAX1, "
                         "c.VERGIDAIRESI, c.VERGINO, c.YETKILI, c.EMAIL, COALESCE(st.ADI, ''), "
                         "COALESCE(st.MAIL, '') FROM cariler c LEFT JOIN saticilar st ON st.SATICINO = "
                         "c.SATICINO WHERE c.CARINO = ?",
                         {std::int64_t{c.arayan.carino}});
    if (s.Bos()) {
        f.metin += "Cari hesap: yok (satış personeli)\n";
    } else {
        std::vector<std::string> r;
        for (const auto& h : s.satirlar[0])
            r.push_back(Metin(h));
        auto ikili = [](const std::string& a, const std::string& b) {
            return a.empty() || b.empty() ? a + b : a + " / " + b;
        };
        Satir(f.metin, "Cari kodu", r[0]);
        Satir(f.metin, "Firma adı", r[1]);
        Satir(f.metin, "Adres", r[2]);
        Satir(f.metin, "Adres 2", r[3]);
        Satir(f.metin, "İlçe / Şehir", ikili(r[4], r[5]));
        Satir(f.metin, "Telefon", r[6]);
        Satir(f.metin, "Faks", r[7]);
        Satir(f.metin, "Vergi dairesi / No", ikili(r[8], r[9]));
        Satir(f.metin, "Yetkili", r[10]);
        Satir(f.metin, "E-posta", r[11]);
        Satir(f.metin, "Temsilci", ikili(r[12], r[13]));
        f.eposta = r[11];
    }
    const auto kullaniciPostasi =
        Metin(c.b.Tek("SELECT MAIL FROM kullanicilar WHERE SIRANO = ?", {std::int64_t{c.arayan.sirano}}));
    Satir(f.metin, "Kullanıcı", c.arayan.adi);
    Satir(f.metin, "Bilgisayar ID", c.arayan.makine);
    if (!AdresGecerli(f.eposta))
        f.eposta = kullaniciPostasi;
    return f;
}

// One mail form into the outbox. `konulu`: the form has a free text (the mail dialog);
// otherwise it is the password change request, whose password is kept apart so that it can
// be deleted once delivered.
void Posta(IsCagrisi& c, std::string tur, bool konulu) {
    static const char* etiketler[] = {"Bilgisayar ID", "Konu",    "Firma adı",     "Adres", "Adres 2",
                                      "İlçe",          "Şehir",   "Telefon",       "Faks",  "Vergi dairesi",
                                      "Vergi no",      "Yetkili", "Kullanıcı adı", "Şifre", "Mail",
                                      "Kargo ambar",   "Mesaj"};
    const auto alan = [&](int i) {
        return TemizMetin(c.k.Metin(i), i == 16 ? 20000 : i <= 1 ? 200 : 500, etiketler[i], i == 16);
    };
    // The identifier the form carries (position 0) is the caller's to type and is not used: the
    // one of its connection is the machine the distributor registered, the only one a mail vouches for.
    const auto baslik = alan(1);
    auto firma = KayitliFirma(c);
    std::string govde = firma.metin + "\n";
    std::string sifre;
    if (konulu) {
        const auto konu = alan(16);
        govde += "Mesaj\n-----\n" + KonuSatirlari(konu).value_or(konu) + "\n";
    } else {
        govde += "İstek formunda yazılanlar\n-------------------------\n";
        for (int i = 2; i <= 15; ++i) {
            if (i == 13)
                sifre = alan(i);
            else
                govde += std::string(etiketler[i]) + ": " + alan(i) + "\n";
        }
    }
    if (!AdresGecerli(firma.eposta))
        firma.eposta = alan(14);
    auto kime = c.b.Tek("SELECT COALESCE(st.MAIL, '') FROM cariler ca LEFT JOIN saticilar st "
                        "ON st.SATICINO = ca.SATICINO WHERE ca.CARINO = ?",
                        {std::int64_t{c.arayan.carino}});
    Islem islem(c.b);
    c.b.Calistir("INSERT INTO posta_kutusu (TARIH, BILGISAYARID, TUR, KIME, BASLIK, GOVDE, YANITLA, SIFRE) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {Simdi(), c.arayan.makine, std::move(tur), Metin(kime), baslik, govde,
                  AdresGecerli(firma.eposta) ? firma.eposta : std::string(), sifre});
    islem.Onayla();
    if (c.ortam.postaGeldi)
        c.ortam.postaGeldi();
    c.k.Sonuc(Deger::Integer(1));
}

} // namespace

void PostaYontemleriniKaydet(Dagitici& d, IsOrtami& o) {
    IsKaydet(d, o, "MailGonserCari", [](IsCagrisi& c) { Posta(c, "SIFRE", false); });
    IsKaydet(d, o, "MailGonserCariNormal", [](IsCagrisi& c) { Posta(c, "NORMAL", true); });
}

} // namespace rvz::sunucu
