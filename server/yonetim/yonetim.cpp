/*
 * Carries out the administration commands given as a list of words: the first names the command
 * and the rest are its arguments. Imports, API keys, staff accounts, the order export and the API
 * description are handed off early, since they read their arguments in their own way. The
 * remaining commands share one option map and one transaction, which is confirmed at the end.
 * Refusals are thrown as exceptions with a Turkish message. Results go to `cikti`, while import
 * progress goes to `ilerleme`.
 */
#include "yonetim.h"

#include "aktarim.h"
#include "api_anahtari.h"
#include "api_isleyici.h"
#include "ortam.h"
#include "parola.h"
#include "personel.h"
#include "siparis_aktarimi.h"
#include "xlsx_okuma.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <ctime>
#include <fstream>
#include <map>
#include <ostream>

namespace rvz::sunucu {

namespace {

// Named options after the command: "--name value".
std::map<std::string, std::string> Secenekler(const std::vector<std::string>& a, std::size_t bas) {
    std::map<std::string, std::string> s;
    // Words are taken in pairs, so a name without a value is refused. The word after a name is its
    // value even if it begins with "--", and a repeated name keeps its last value.
    for (std::size_t i = bas; i < a.size(); i += 2) {
        if (a[i].rfind("--", 0) != 0 || i + 1 >= a.size())
            throw std::runtime_error("beklenmeyen argüman: " + a[i]);
        s[a[i].substr(2)] = a[i + 1];
    }
    return s;
}

std::string Gerekli(const std::map<std::string, std::string>& s, const char* ad) {
    auto it = s.find(ad);
    // An empty value counts as missing: `--user ""` is refused just like no --user.
    if (it == s.end() || it->second.empty())
        throw std::runtime_error(std::string("--") + ad + " gerekli");
    return it->second;
}

std::string Istege(const std::map<std::string, std::string>& s, const char* ad, std::string yoksa = {}) {
    auto it = s.find(ad);
    // The fallback applies only when the option is absent; one given with an empty value returns
    // the empty text.
    return it == s.end() ? yoksa : it->second;
}

std::string UtcZaman(std::int64_t unixSaniye) {
    const auto t = static_cast<std::time_t>(unixSaniye);
    // The form is fixed at 23 characters for four-digit years, which fits the buffer; 0 gives
    // "1970-01-01 00:00:00 UTC".
    std::tm u{};
    ::gmtime_r(&t, &u);
    char metin[32];
    std::strftime(metin, sizeof metin, "%Y-%m-%d %H:%M:%S UTC", &u);
    return metin;
}

// Each mail with its delivery state; the text follows (a requested password is not shown).
void PostaKutusuYaz(DepoBaglantisi& b, std::ostream& cikti) {
    // Columns are read by position below, so the SELECT list and the indexes must change together.
    // The requested password is reduced to 0 or 1 inside the query, so its text never reaches this
    // program's output.
    for (const auto& r :
         b.Sorgula(
              "SELECT SIRANO, TUR, BILGISAYARID, YANITLA, BASLIK, GOVDE, DURUM, DENEME, "
              "SONRAKIDENEME, GONDERILDI, SONHATA, CASE WHEN SIFRE <> '' THEN 1 ELSE 0 END FROM posta_kutusu "
              "ORDER BY SIRANO")
             .satirlar) {
        cikti << "#" << Metin(r[0]) << " " << Metin(r[1]) << " makine=" << Metin(r[2])
              << " yanıt=" << Metin(r[3]) << " deneme=" << Metin(r[7]) << " ";
        // DURUM 1 means sent and r[9] holds the time. Otherwise the attempt count decides: with 0
        // there is no retry time or error to show yet, and from 1 on both are printed.
        if (Sayi(r[6]) == 1)
            cikti << "GÖNDERİLDİ " << UtcZaman(Sayi(r[9]));
        else if (Sayi(r[7]) == 0)
            cikti << "BEKLİYOR";
        else
            cikti << "BEKLİYOR sonraki deneme " << UtcZaman(Sayi(r[8])) << ", son hata: " << Metin(r[10]);
        if (Sayi(r[11]) != 0)
            cikti << " (istenen şifre saklı)";
        cikti << "\nKonu: " << Metin(r[4]) << "\n" << Metin(r[5]) << "\n";
    }
}

// The audit, newest last: the last `adet` rows.
void DenetimYaz(DepoBaglantisi& b, std::int64_t adet, std::ostream& cikti) {
    // Descending order with a limit picks the newest rows; the loop then walks them backwards to
    // print oldest first. With rows 1 to 10 and `adet` 3, the query gives 10, 9, 8 and the output
    // is 8, 9, 10.
    const auto s = b.Sorgula("SELECT SIRANO, ZAMAN, OLAY, SONUC, BILGISAYARID, ADRES, KULLANICIADI, AYRINTI "
                             "FROM denetim ORDER BY SIRANO DESC LIMIT ?",
                             {adet});
    for (auto r = s.satirlar.rbegin(); r != s.satirlar.rend(); ++r) {
        const auto& v = *r;
        cikti << "#" << Metin(v[0]) << " " << UtcZaman(Sayi(v[1])) << " " << Metin(v[2]) << " " << Metin(v[3])
              << " kullanıcı=" << (Metin(v[6]).empty() ? "-" : Metin(v[6]))
              << " makine=" << (Metin(v[4]).empty() ? "-" : Metin(v[4])) << " adres=" << Metin(v[5]);
        if (!Metin(v[7]).empty())
            cikti << " (" << Metin(v[7]) << ")";
        cikti << "\n";
    }
}

// `api-key add --name AD --scope KAPSAM [--scope KAPSAM …]`, `api-key list`, `api-key revoke --name AD`.
int ApiAnahtariKomutu(Depo& depo, const std::vector<std::string>& a, std::ostream& cikti) {
    // A missing subcommand becomes the empty text, which matches no branch and ends in the usage
    // message.
    const std::string alt = a.size() > 1 ? a[1] : "";
    std::string ad;
    std::vector<std::string> kapsamlar;
    // Parsed here and not with Secenekler, whose map would keep only the last of several --scope
    // options.
    for (std::size_t i = 2; i < a.size(); i += 2) {
        if (i + 1 >= a.size() || (a[i] != "--name" && a[i] != "--scope"))
            throw std::runtime_error("beklenmeyen argüman: " + a[i]);
        if (a[i] == "--name") {
            ad = a[i + 1];
        } else {
            // "--scope a,b" and "--scope a --scope b" alike
            std::string k;
            // The added comma closes the last piece, so no extra step is needed after the loop.
            // "a,,b" becomes "a,,b," and yields a and b: empty pieces are dropped, but blanks are
            // not trimmed.
            for (char c : a[i + 1] + ",")
                if (c == ',') {
                    if (!k.empty())
                        kapsamlar.push_back(k);
                    k.clear();
                } else {
                    k += c;
                }
        }
    }
    if (alt == "add") {
        const auto anahtar = ApiAnahtariEkle(depo, ad, kapsamlar, UnixSaniye());
        cikti << anahtar << "\n";
        cikti << "(anahtar yalnızca bu kez gösterilir; sunucuda yalnızca özeti saklanır)\n";
    } else if (alt == "list") {
        for (const auto& k : ApiAnahtarlari(depo)) {
            cikti << k.ad << "  [" << k.kapsam << "]  oluşturuldu " << UtcZaman(k.olusturuldu);
            if (k.iptal != 0)
                cikti << "  İPTAL " << UtcZaman(k.iptal);
            cikti << "\n";
        }
    } else if (alt == "revoke") {
        // A false answer is turned into an error, so that a mistyped name does not look like a
        // completed revocation.
        if (!ApiAnahtariIptal(depo, ad, UnixSaniye()))
            throw std::runtime_error("bu adla geçerli bir anahtar yok: " + ad);
        cikti << ad << ": iptal edildi\n";
    } else {
        throw std::runtime_error(
            "kullanım: api-key add --name AD --scope KAPSAM … | list | revoke --name AD");
    }
    return 0;
}

// `staff add --user AD --role yonetici|operator --password P` (a name in use gets the role and the
// password anew), `staff list`, `staff disable --user AD`: the back office's accounts.
int PersonelKomutu(Depo& depo, const std::vector<std::string>& a, std::ostream& cikti) {
    const std::string alt = a.size() > 1 ? a[1] : "";
    // Options start at index 2, after the subcommand. They are parsed before it is checked, so a
    // stray argument is reported ahead of an unknown subcommand.
    const auto s = Secenekler(a, 2);
    if (alt == "add") {
        // The role is resolved first, so an unknown one is refused before an account is touched.
        const auto rol = RolCoz(Gerekli(s, "role"));
        if (!rol)
            throw std::runtime_error("--role yonetici ya da operator olmalı");
        PersonelEkle(depo, Gerekli(s, "user"), *rol, Gerekli(s, "password"), UnixSaniye());
        cikti << Gerekli(s, "user") << ": " << RolAdi(*rol) << "\n";
    } else if (alt == "list") {
        for (const auto& p : PersonelListesi(depo))
            cikti << p.ad << "  " << RolAdi(p.rol) << (p.aktif ? "" : "  KAPALI") << "\n";
    } else if (alt == "disable") {
        if (!PersonelKapat(depo, Gerekli(s, "user")))
            throw std::runtime_error("böyle bir personel yok: " + Gerekli(s, "user"));
        cikti << Gerekli(s, "user") << ": kapatıldı\n";
    } else {
        throw std::runtime_error("kullanım: staff add --user AD --role yonetici|operator --password ŞİFRE | "
                                 "list | disable --user AD");
    }
    return 0;
}

// `export-orders [--after İMLEÇ] [--format json|csv]`: the orders after the cursor as the API lists
// them (every one, page by page); CSV has a row per order line.
int SiparisleriDisariVer(Depo& depo, const std::vector<std::string>& a, std::ostream& cikti) {
    const auto s = Secenekler(a, 1);
    const auto bicim = Istege(s, "format", "json");
    if (bicim != "json" && bicim != "csv")
        throw std::runtime_error("--format json ya da csv olmalı");
    auto imlec = static_cast<std::int64_t>(OndalikCoz(Istege(s, "after", "0")));
    // Pages are gathered in memory and written only after the last one, so a failure while reading
    // them leaves no half export in the output.
    auto hepsi = nlohmann::json::array();
    for (;;) {
        auto sayfa = SiparisleriVer(depo, imlec, kEnCokSiparisListesi);
        auto& liste = sayfa["orders"];
        // An empty page is the only normal way out of the loop. The cursor then still holds the
        // last page's "next", or the starting value when there were no orders at all, so a later
        // run can pass it to --after.
        if (liste.empty())
            break;
        imlec = sayfa["next"].get<std::int64_t>();
        for (auto& o : liste)
            hepsi.push_back(std::move(o));
    }
    if (bicim == "json") {
        cikti << nlohmann::json{{"orders", hepsi}, {"next", imlec}}.dump(2) << "\n";
        return 0;
    }
    // Makes one CSV field. Strings are taken without their JSON quotes, other values as JSON text.
    // A field holding the separator ';', a quote or a newline is put in quotes with inner quotes
    // doubled: a;"b" becomes "a;""b""".
    const auto alan = [](const nlohmann::json& v) {
        std::string m = v.is_string() ? v.get<std::string>() : v.dump();
        if (m.find_first_of(";\"\n") == std::string::npos)
            return m;
        std::string t = "\"";
        for (char c : m)
            t += c == '"' ? std::string("\"\"") : std::string(1, c);
        return t + "\"";
    };
    // These two lists give both the header and the rows, so a column added here appears in both in
    // the same place.
    const char* siparisAlanlari[] = {"cursor", "IDNO", "CARIKOD", "TARIH", "DURUM", "VERENINNOTU"};
    const char* satirAlanlari[] = {"SIRANO", "KOD",  "MIKTAR", "BIRIMFIYAT",   "IND1",       "IND2",
                                   "IND3",   "IND4", "KDV",    "TESLIMEDILEN", "IPTALEDILEN"};
    std::string baslik;
    for (auto ad : siparisAlanlari)
        baslik += std::string(baslik.empty() ? "" : ";") + ad;
    for (auto ad : satirAlanlari)
        baslik += std::string(";") + ad;
    cikti << baslik << "\n";
    // Order columns are repeated on each of the order's lines. An order without lines gives no row
    // here, though the JSON form includes it.
    for (const auto& o : hepsi)
        for (const auto& l : o["lines"]) {
            std::string satir;
            for (auto ad : siparisAlanlari)
                satir += (satir.empty() ? "" : ";") + alan(o[ad]);
            for (auto ad : satirAlanlari)
                satir += ";" + alan(l[ad]);
            cikti << satir << "\n";
        }
    return 0;
}

} // namespace

namespace {

// Turns the lookup's null into an error that lists the known types, so callers can use the
// reference without a check.
const AktarimTuru& TurBul(std::string_view tur) {
    const auto* t = AktarimTuruBul(tur);
    if (!t) {
        std::string adlar;
        for (const auto& x : AktarimTurleri())
            adlar += (adlar.empty() ? "" : ", ") + std::string(x.ad);
        throw std::runtime_error("bilinmeyen tür: " + std::string(tur) + " (türler: " + adlar + ")");
    }
    return *t;
}

// The whole file in one transaction: a refused row leaves the database as it was.
std::int64_t OgeleriYaz(Depo& depo, const AktarimTuru& t, const nlohmann::json& ogeler,
                        const std::vector<std::size_t>& satirNolari,
                        const std::vector<std::string>& yokSayilan, std::ostream& ilerleme) {
    // Ignored columns are reported before the write, so the notice appears even when a row is then
    // refused.
    for (const auto& s : yokSayilan)
        ilerleme << "yok sayılan sütun: " << s << "\n";
    try {
        auto b = depo.Al();
        // The rows count only once Onayla is reached. An exception from `yaz` leaves the block
        // before that, and the handler then only has to word the message.
        Islem islem(*b);
        const auto sonuc = t.yaz(*b, ogeler);
        islem.Onayla();
        ilerleme << sonuc.eklenen << " kayıt eklendi, " << sonuc.guncellenen << " kayıt güncellendi\n";
        return sonuc.eklenen + sonuc.guncellenen;
    } catch (const AktarimHatasi& e) {
        // Sira() is a zero-based index among the items, while the user needs the row in the file.
        // The recorded row numbers give it; beyond their end, the index plus 2 allows for a header
        // row and counting from one, so index 0 is reported as row 2.
        const auto satir = e.Sira() < satirNolari.size() ? satirNolari[e.Sira()] : e.Sira() + 2;
        throw std::runtime_error(std::to_string(satir) + ". satır: " + e.what());
    }
}

} // namespace

std::int64_t CsvAktar(Depo& depo, std::string_view tur, std::istream& csv, std::ostream& ilerleme) {
    const auto& t = TurBul(tur);
    std::vector<std::string> yokSayilan;
    std::vector<std::size_t> satirNolari;
    // The whole table is parsed before OgeleriYaz opens its transaction, so a file that cannot be
    // parsed never gets as far as the database write.
    const auto ogeler = CsvOgeleri(t, csv, &yokSayilan, &satirNolari);
    return OgeleriYaz(depo, t, ogeler, satirNolari, yokSayilan, ilerleme);
}

std::int64_t DosyaAktar(Depo& depo, std::string_view tur, const std::string& dosya, std::ostream& ilerleme) {
    const auto& t = TurBul(tur);
    // The length test must come first: for a name shorter than five characters, size() - 5 would
    // wrap around. The comparison is case-sensitive, and any other ending is read as CSV.
    if (dosya.size() >= 5 && dosya.compare(dosya.size() - 5, 5, ".xlsx") == 0) {
        std::vector<std::string> yokSayilan;
        std::vector<std::size_t> satirNolari;
        const auto ogeler = TabloOgeleri(t, XlsxSatirlari(dosya), &yokSayilan, &satirNolari);
        return OgeleriYaz(depo, t, ogeler, satirNolari, yokSayilan, ilerleme);
    }
    std::ifstream csv(dosya);
    if (!csv)
        throw std::runtime_error("dosya açılamadı: " + dosya);
    return CsvAktar(depo, tur, csv, ilerleme);
}

int YonetimKomutu(Depo& depo, const std::vector<std::string>& a, std::ostream& cikti,
                  std::ostream& ilerleme) {
    if (a.empty())
        throw std::runtime_error("komut gerekli: register-machine, add-user, set-password, add-dealer, "
                                 "add-rep, import, import-stock, "
                                 "api-key, staff, export-orders, openapi, outbox, audit");
    const auto& komut = a[0];
    auto b = depo.Al();
    if (komut == "import-stock" || komut == "import") {
        const bool stok = komut == "import-stock";
        // The count includes the command itself: import-stock takes just a file, import a type and
        // a file. This check must stay ahead of the use of a[1] below.
        if (a.size() != (stok ? 2u : 3u))
            throw std::runtime_error(stok ? "kullanım: import-stock DOSYA.csv"
                                          : "kullanım: import TÜR DOSYA.csv");
        // import-stock is shorthand for importing the type "items".
        DosyaAktar(depo, stok ? "items" : a[1], a.back(), ilerleme);
        return 0;
    }
    // These commands must branch off before the shared Secenekler call below, which starts at
    // index 1 and would refuse a subcommand such as `list` as an unexpected argument.
    if (komut == "api-key")
        return ApiAnahtariKomutu(depo, a, cikti);
    if (komut == "export-orders")
        return SiparisleriDisariVer(depo, a, cikti);
    if (komut == "staff")
        return PersonelKomutu(depo, a, cikti);
    if (komut == "openapi") {
        cikti << ApiBelgesi() << "\n";
        return 0;
    }
    const auto s = Secenekler(a, 1);
    // Covers each command below. One that throws halfway leaves without Onayla, so its statements
    // are not confirmed.
    Islem islem(*b);
    if (komut == "register-machine") {
        // A result of 0 is taken to mean that no user has this name.
        const auto kullanici =
            b->TekSayi("SELECT SIRANO FROM kullanicilar WHERE ADI = ?", {Gerekli(s, "user")});
        if (kullanici == 0)
            throw std::runtime_error("kullanıcı yok: " + Gerekli(s, "user"));
        // Registering a known machine again moves it to the given user. Only KULLANICI is updated
        // on conflict, so the first registration date stays.
        b->Calistir("INSERT INTO makineler (BILGISAYARID, KULLANICI, KAYITTARIHI) VALUES (?, ?, ?) "
                    "ON CONFLICT (BILGISAYARID) DO UPDATE SET KULLANICI = excluded.KULLANICI",
                    {Gerekli(s, "machine-id"), kullanici, Simdi()});
        cikti << Gerekli(s, "machine-id") << " -> " << Gerekli(s, "user") << "\n";
    } else if (komut == "add-rep") {
        b->Calistir("INSERT INTO saticilar (ADI, TELEFON, MAIL) VALUES (?, ?, ?)",
                    {Gerekli(s, "name"), Istege(s, "phone"), Istege(s, "mail")});
        cikti << "satıcı " << b->SonEklenenNo() << "\n";
    } else if (komut == "add-dealer") {
        // A dealer without a representative gets an empty Veri and not 0, which would read as a
        // representative's number.
        const auto rep = Istege(s, "rep");
        b->Calistir(
            "INSERT INTO cariler (CARIKOD, CARIADI, IL, VERGIDAIRESI, VERGINO, SATICINO, ISK1, ISK2, ISK3, "
            "ISK4, EMAIL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {Gerekli(s, "code"), Gerekli(s, "name"), Istege(s, "city"), Istege(s, "tax-office"),
             Istege(s, "tax-no"), rep.empty() ? Veri{} : Veri{static_cast<std::int64_t>(OndalikCoz(rep))},
             OndalikCoz(Istege(s, "isk1", "0")), OndalikCoz(Istege(s, "isk2", "0")),
             OndalikCoz(Istege(s, "isk3", "0")), OndalikCoz(Istege(s, "isk4", "0")), Istege(s, "mail")});
        cikti << "cari " << b->SonEklenenNo() << "\n";
    } else if (komut == "add-user") {
        const int tip = static_cast<int>(OndalikCoz(Gerekli(s, "type")));
        // Both start out empty and stay so when their option is absent; the checks below rely on
        // that to tell "not given" from a number.
        Veri cari, satici;
        if (auto kod = Istege(s, "dealer"); !kod.empty()) {
            cari = b->Tek("SELECT CARINO FROM cariler WHERE CARIKOD = ?", {kod});
            // An unknown dealer code is refused here, so that it is not mistaken for an omitted
            // --dealer and stored as a user with no dealer.
            if (std::holds_alternative<std::monostate>(cari))
                throw std::runtime_error("cari yok: " + kod);
        }
        if (auto r = Istege(s, "rep"); !r.empty())
            satici = static_cast<std::int64_t>(OndalikCoz(r));
        // Types 0 and 3 upward need a dealer, type 1 needs a representative, and type 2 needs
        // neither. `--type 3 --rep 5` is therefore refused for want of a dealer.
        if ((tip == 0 || tip >= 3) && std::holds_alternative<std::monostate>(cari))
            throw std::runtime_error("bayi kullanıcısı için --dealer CARIKOD gerekli");
        if (tip == 1 && std::holds_alternative<std::monostate>(satici))
            throw std::runtime_error("tip 1 için --rep SATICINO gerekli");
        // The password passes through ParolaOzetle before it is stored. AKTIF is fixed at 1, so a
        // new user starts active.
        b->Calistir("INSERT INTO kullanicilar (ADI, SIFRE, AKTIF, MUSTERITIPI, CARINO, SATICINO, MAIL) "
                    "VALUES (?, ?, 1, ?, ?, ?, ?)",
                    {Gerekli(s, "user"), ParolaOzetle(Gerekli(s, "password")), std::int64_t{tip}, cari,
                     satici, Istege(s, "mail")});
        cikti << "kullanıcı " << b->SonEklenenNo() << "\n";
    } else if (komut == "set-password") {
        const auto kullanici =
            b->TekSayi("SELECT SIRANO FROM kullanicilar WHERE ADI = ?", {Gerekli(s, "user")});
        if (kullanici == 0)
            throw std::runtime_error("kullanıcı yok: " + Gerekli(s, "user"));
        // The password change and the removal of sessions share the transaction, so one cannot
        // take effect without the other.
        b->Calistir("UPDATE kullanicilar SET SIFRE = ? WHERE SIRANO = ?",
                    {ParolaOzetle(Gerekli(s, "password")), kullanici});
        // A new password ends the user's open sessions.
        b->Calistir("DELETE FROM oturumlar WHERE KULLANICI = ?", {kullanici});
        cikti << Gerekli(s, "user") << ": şifre değiştirildi\n";
    } else if (komut == "outbox") {
        PostaKutusuYaz(*b, cikti);
    } else if (komut == "audit") {
        // Shows the last 100 rows unless --last gives another number.
        DenetimYaz(*b, static_cast<std::int64_t>(OndalikCoz(Istege(s, "last", "100"))), cikti);
    } else {
        throw std::runtime_error("bilinmeyen yönetim komutu: " + komut);
    }
    // Every branch above that did not throw ends here, including the two that only read. A new
    // command needs no confirmation of its own as long as it does not return early.
    islem.Onayla();
    return 0;
}

} // namespace rvz::sunucu
