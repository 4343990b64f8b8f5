/*
 * Turns a prepared list of option texts into one settings object and judges whether the result can
 * be served with. A single static table drives both the parser and the help text: each entry pairs
 * a name with a function that converts the text and stores it in its field. Parsing checks one
 * value at a time and raises on the first bad one; ranges and combinations are left to
 * `AyarHatasi`, which has to be asked afterwards because the parser accepts values such as 0
 * connections.
 */
#include "sunucu_secenekleri.h"

#include "tls_istemci.h"

#include <charconv>
#include <chrono>
#include <ostream>

namespace rvz::sunucu {

namespace {

// Reads a whole number in base 10 and accepts it only when the entire text was used and the value
// fits `T`. So "12x", " 12", "+12" and an empty text are refused, as are 65536 or -1 for a 16-bit
// unsigned port; -1 for an `int` passes and is left to the range checks.
template <class T> T Sayi(std::string_view s) {
    T deger{};
    const auto [son, hata] = std::from_chars(s.data(), s.data() + s.size(), deger);
    if (hata != std::errc{} || son != s.data() + s.size())
        throw SecenekHatasi("geçersiz sayı '" + std::string(s) + "'");
    return deger;
}

// Setters for the table: a text or a number into a setting, a number of units into a duration.
template <class Uye> auto Ata(Uye uye) {
    // `uye` answers a reference to the field, so assigning to its result writes into the settings.
    // A string field takes its own copy of the text and does not depend on the list it came from.
    return [uye](ProgramAyarlari& a, std::string_view s) { uye(a) = s; };
}

template <class T, class Uye> auto SayiyaAta(Uye uye) {
    return [uye](ProgramAyarlari& a, std::string_view s) { uye(a) = Sayi<T>(s); };
}

// The number counts units of `Sure`, and the assignment converts it to the field's finer unit: 12
// hours are stored as 43200 seconds, an idle timeout of 30 seconds as 30000 milliseconds.
template <class Sure, class Uye> auto SureyeAta(Uye uye) {
    return [uye](ProgramAyarlari& a, std::string_view s) { uye(a) = Sure(Sayi<int>(s)); };
}

} // namespace

const std::vector<Secenek>& SunucuSecenekleri() {
    using P = ProgramAyarlari;
    // Built on the first call and kept until the process ends, so references and pointers to its
    // entries stay valid. The order here is the order of the help.
    static const std::
        vector<Secenek>
            secenekler =
                {
                    {"config",
                     "DOSYA",
                     "ayarları dosyadan okur: her satır 'anahtar = değer' (--anahtar değer), açma/kapama "
                     "için "
                     "'anahtar = true/false'; komut satırı dosyayı ezer",
                     {}},
                    {"listen", "ADRES", "dinlenecek adres (varsayılan 0.0.0.0, tüm arayüzler)",
                     Ata([](P& a) -> std::string& { return a.sunucu.dinle; })},
                    {"port", "N", "port (varsayılan 9090; 0 boş bir port seçer)",
                     SayiyaAta<std::uint16_t>([](P& a) -> std::uint16_t& { return a.sunucu.port; })},
                    {"db", "DOSYA|URI",
                     "SQLite dosyası (varsayılan ruvizezevuv.db) ya da PostgreSQL: "
                     "postgresql://kullanici@makine/veritabani, "
                     "postgres:dbname=...",
                     Ata([](P& a) -> std::string& { return a.db; })},
                    {"tls-cert", "DOSYA", "sunucunun TLS sertifika zinciri (PEM); --tls-key ile birlikte",
                     Ata([](P& a) -> std::string& { return a.tlsSertifika; })},
                    {"tls-key", "DOSYA", "sertifikanın gizli anahtarı (PEM)",
                     Ata([](P& a) -> std::string& { return a.tlsAnahtar; })},
                    {"plain", "", "TLS olmadan; yalnızca bir geri döngü adresinde (127.0.0.1) dinlerken",
                     [](P& a, std::string_view) { a.sifresiz = true; }},
                    {"session-idle-hours", "N",
                     "çağrısız geçen bu kadar saatten sonra oturum biter (varsayılan 12)",
                     SureyeAta<std::chrono::hours>(
                         [](P& a) -> std::chrono::seconds& { return a.is.oturumSuresi; })},
                    {"login-lockout-minutes", "N",
                     "bu süre içinde 5 hatalı şifre girişi bu süre kilitler (varsayılan 15)",
                     SureyeAta<std::chrono::minutes>(
                         [](P& a) -> std::chrono::seconds& { return a.is.kilitSuresi; })},
                    {"demo", "", "boş veritabanını demo verisiyle doldurur",
                     [](P& a, std::string_view) { a.demo = true; }},
                    {"demo-items", "N", "demo stok sayısı (varsayılan 20000, en çok 1000000)",
                     SayiyaAta<int>([](P& a) -> int& { return a.demoAyarlari.stokSayisi; })},
                    {"expect-version", "N", "istemcinin beklenen sürümü (varsayılan 13)",
                     SayiyaAta<int>([](P& a) -> int& { return a.is.beklenenSurum; })},
                    {"max-connections", "N", "aynı anda en çok bağlantı (varsayılan 1024)",
                     SayiyaAta<int>([](P& a) -> int& { return a.sunucu.enCokBaglanti; })},
                    {"max-per-address", "N",
                     "bir istemci adresinden (IPv6'da /64 bloğundan) aynı anda en çok bağlantı (varsayılan "
                     "64)",
                     SayiyaAta<int>([](P& a) -> int& { return a.sunucu.enCokAdresBasina; })},
                    {"idle-timeout", "SANIYE", "bir çerçeve için en uzun bekleme (varsayılan 30)",
                     SureyeAta<std::chrono::seconds>(
                         [](P& a) -> std::chrono::milliseconds& { return a.sunucu.bosSure; })},
                    {"max-frame", "BAYT",
                     "istemcinin selamdan sonra gönderebileceği en büyük çerçeve (varsayılan 262144)",
                     SayiyaAta<std::uint32_t>(
                         [](P& a) -> std::uint32_t& { return a.sunucu.enBuyukCerceve; })},
                    {"threads", "N", "iş parçacığı sayısı (varsayılan çekirdek başına 4, en az 8)",
                     SayiyaAta<int>([](P& a) -> int& { return a.sunucu.isParcacigi; })},
                    {"smtp-host", "ADRES",
                     "posta formlarını ileten SMTP aktarıcısı (yoksa posta kutusunda bekler); --smtp-from ve "
                     "--smtp-to ile",
                     Ata([](P& a) -> std::string& { return a.smtp.sunucu; })},
                    {"smtp-port", "N", "aktarıcının portu (varsayılan 25)",
                     SayiyaAta<int>([](P& a) -> int& { return a.smtp.port; })},
                    {"smtp-starttls", "yes|no", "STARTTLS zorunlu (varsayılan no)",
                     [](P& a, std::string_view s) {
                         // Just these two exact words pass, so that "true" or "Yes" raises an
                         // error instead of quietly leaving STARTTLS off.
                         if (s != "yes" && s != "no")
                             throw SecenekHatasi("yes ya da no olmalı");
                         a.smtp.starttls = s == "yes";
                     }},
                    {"smtp-user", "AD",
                     "aktarıcıda oturum açma adı; bu makinede olmayan bir aktarıcı için --smtp-starttls yes "
                     "ister",
                     Ata([](P& a) -> std::string& { return a.smtp.kullanici; })},
                    {"smtp-password", "PAROLA", "aktarıcıda oturum açma parolası",
                     Ata([](P& a) -> std::string& { return a.smtp.parola; })},
                    {"smtp-from", "ADRES", "gönderen adresi",
                     Ata([](P& a) -> std::string& { return a.smtp.gonderen; })},
                    {"smtp-to", "ADRES", "dağıtıcının posta kutusu (alıcı)",
                     Ata([](P& a) -> std::string& { return a.smtp.alici; })},
                    {"api-port", "N",
                     "entegrasyon API'sini (HTTPS, docs/api.md) bu portta açar; verilmezse API kapalı",
                     [](P& a, std::string_view s) {
                         // The number is converted first, so a refused port does not open the API.
                         // Giving the option is what opens it, whatever the number.
                         a.api.port = Sayi<std::uint16_t>(s);
                         a.apiAcik = true;
                     }},
                    {"api-listen", "ADRES", "API'nin dinlediği adres (varsayılan 0.0.0.0)",
                     Ata([](P& a) -> std::string& { return a.api.dinle; })},
                    {"api-timeout", "SANIYE",
                     "bir API isteğinin tümüyle gelmesi için en uzun süre; boşta bağlantı da bu kadar "
                     "bekler (varsayılan 30)",
                     SureyeAta<std::chrono::seconds>(
                         [](P& a) -> std::chrono::milliseconds& { return a.api.zamanAsimi; })},
                    {"help", "", "bu yardımı yazar", {}},
                };
    return secenekler;
}

void KullanimYaz(std::ostream& cikti) {
    // A description gets 110 - 26 = 84 bytes per line. Bytes are counted, not letters, so lines
    // with Turkish characters look a little shorter on screen.
    constexpr std::size_t kAciklamaSutunu = 26, kSatirBoyu = 110;
    cikti << "Kullanım: ruvizezevuv-server [SEÇENEK ...]\n"
             "       ruvizezevuv-server admin --db DOSYA KOMUT ...   (bkz. docs/server.md)\n";
    for (const auto& s : SunucuSecenekleri()) {
        std::string bas = "  --" + std::string(s.ad);
        if (!s.degerAdi.empty())
            bas += " " + std::string(s.degerAdi);
        bas += "  ";
        // Short heads are padded to the column: "  --port N  " grows from 12 to 26 bytes. A longer
        // one, such as the 29 bytes of `--login-lockout-minutes N`, is kept whole and its first
        // line runs wider.
        if (bas.size() < kAciklamaSutunu)
            bas.resize(kAciklamaSutunu, ' ');
        // Long texts go on in lines of their own, indented past the option names; a line never
        // starts with an option's name (the packaged configuration file reads this text).
        std::string_view kalan = s.aciklama;
        std::string satir = bas;
        while (!kalan.empty()) {
            std::size_t kesme = kalan.size();
            if (kalan.size() > kSatirBoyu - kAciklamaSutunu) {
                // The search may start at index 84 itself, because a space there still leaves 84
                // bytes of text before it.
                kesme = kalan.rfind(' ', kSatirBoyu - kAciklamaSutunu);
                // A break before a word starting with '-' would put an option's name at the start
                // of the next line, so earlier spaces are tried.
                while (kesme != std::string_view::npos && kesme > 0 && kalan[kesme + 1] == '-')
                    kesme = kalan.rfind(' ', kesme - 1);
                // With no usable space the rest goes out as one overlong line. Index 0 counts as
                // none, since a cut there would write a line without text.
                if (kesme == std::string_view::npos || kesme == 0)
                    kesme = kalan.size();
            }
            cikti << satir << kalan.substr(0, kesme) << "\n";
            kalan.remove_prefix(kesme);
            // The spaces at the break belong to neither line; dropping them keeps the continuation
            // exactly at the column.
            while (!kalan.empty() && kalan.front() == ' ')
                kalan.remove_prefix(1);
            satir.assign(kAciklamaSutunu, ' ');
        }
    }
}

// Applies the options in list order to a default settings object, so the later of two equal
// options wins, while a switch given once stays on. The answer holds converted values that have
// not been checked against each other.
std::optional<ProgramAyarlari> SecenekleriOku(const Secenekler& secenekler) {
    ProgramAyarlari a;
    const auto& m = secenekler.metinler;
    for (std::size_t i = 1; i < m.size(); ++i) {
        // Kept apart from `i`, which moves on to the value below, so that errors point at the
        // option itself.
        const int sira = static_cast<int>(i);
        const std::string_view yazilan = m[i];
        const Secenek* bulunan = nullptr;
        // Names must match in full: "--port=9090" is compared as "port=9090" and finds nothing. A
        // text without the dashes is never looked up and ends as an unknown option.
        if (yazilan.starts_with("--"))
            for (const auto& s : SunucuSecenekleri())
                if (yazilan.substr(2) == s.ad)
                    bulunan = &s;
        // Ends the reading at once, so mistakes after `--help` go unnoticed, while one before it
        // has already raised.
        if (yazilan == "-h" || (bulunan && bulunan->ad == "help"))
            return std::nullopt;
        // An entry without a setter is refused like an unknown name, so `--config` must have been
        // taken out of the list before it gets here.
        if (!bulunan || !bulunan->ata)
            throw SecenekHatasi(secenekler.Nereden(sira) + "Bilinmeyen seçenek: " + std::string(yazilan));
        std::string_view deger;
        if (!bulunan->degerAdi.empty()) {
            if (!secenekler.DegerVar(sira))
                throw SecenekHatasi(secenekler.Nereden(sira) + std::string(yazilan) + " bir değer bekliyor");
            // Steps over the value so that the next round starts at the following option; a switch
            // leaves `i` alone and gets an empty text.
            deger = m[++i];
        }
        try {
            bulunan->ata(a, deger);
        } catch (const SecenekHatasi& e) {
            // Setters do not know which option they serve, so the place and the name are added
            // here: 70000 for the port ends as "--port: geçersiz sayı '70000'" after the origin.
            throw SecenekHatasi(secenekler.Nereden(sira) + std::string(yazilan) + ": " + e.what());
        }
    }
    return a;
}

// Answers the first rule that is broken, so a user with several mistakes meets them one at a time.
// Nothing is changed in the settings.
std::string AyarHatasi(const ProgramAyarlari& a) {
    if (a.sunucu.enCokBaglanti < 1 || a.sunucu.enCokAdresBasina < 1 || a.sunucu.bosSure.count() < 1)
        return "--max-connections, --max-per-address ve --idle-timeout en az 1 olmalı";
    // The field is unsigned and negative texts were refused in parsing, so a lower bound is
    // enough.
    if (a.sunucu.enBuyukCerceve < kEnBuyukSelam)
        return "--max-frame en az " + std::to_string(kEnBuyukSelam) + " olmalı";
    // Both are held in seconds here, so the smallest accepted inputs arrive as 3600 and 60, and 0
    // or a negative number fails.
    if (a.is.oturumSuresi.count() < 1 || a.is.kilitSuresi.count() < 1)
        return "--session-idle-hours ve --login-lockout-minutes en az 1 olmalı";
    // TLS, or clear text where it was asked for and only on this machine.
    if (a.sifresiz && !a.tlsSertifika.empty())
        return "--plain ile --tls-cert birlikte verilemez";
    if (a.sifresiz && !rvz::YerelAdresMi(a.sunucu.dinle))
        return "--plain yalnızca bir geri döngü adresinde (--listen 127.0.0.1) kullanılabilir; başka "
               "adreslerde "
               "--tls-cert ve --tls-key gerekli";
    // Without `--plain` both files are needed; one alone gets the same answer as none.
    if (!a.sifresiz && (a.tlsSertifika.empty() || a.tlsAnahtar.empty()))
        return "TLS sertifikası verilmedi: --tls-cert ve --tls-key gerekli (yalnızca bu makinede denemek "
               "için "
               "--listen 127.0.0.1 --plain)";
    // The API's settings matter only once its port is given: `--api-timeout 0` without
    // `--api-port` passes.
    if (a.apiAcik && a.api.zamanAsimi.count() < 1)
        return "--api-timeout en az 1 olmalı";
    // The API has an address of its own, so a loopback `--listen` does not cover it;
    // `--api-listen` has to be one too.
    if (a.apiAcik && a.sifresiz && !rvz::YerelAdresMi(a.api.dinle))
        return "--plain ile API yalnızca bir geri döngü adresinde (--api-listen 127.0.0.1) açılabilir";
    // The relay's check comes last and its answer, empty when all is well, is the result.
    return SmtpAyarHatasi(a.smtp);
}

} // namespace rvz::sunucu
