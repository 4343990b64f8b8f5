/*
 * Turns a configuration file and the command line into one argv-like list of options. Two vectors
 * run in parallel, one with the texts and one with the place each came from, and they must grow
 * together through Ekle. The reader checks each line and adds one entry for a switch or two for an
 * option with a value. The command-line step then joins program name, file options and remaining
 * arguments in that order, and any refusal is thrown as YapilandirmaHatasi.
 */
#include "yapilandirma.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <map>

namespace rvz::sunucu {

namespace {

constexpr std::string_view kBosluk = " \t\r";

std::string_view Kirp(std::string_view s) {
    const auto bas = s.find_first_not_of(kBosluk);
    // Without this check a text of blanks alone would reach substr with npos as its start, which
    // throws.
    if (bas == std::string_view::npos)
        return {};
    return s.substr(bas, s.find_last_not_of(kBosluk) - bas + 1);
}

// Option names as the command line spells them: lower-case letters, digits and inner dashes.
bool AnahtarGecerli(std::string_view a) {
    if (a.empty() || a.front() == '-' || a.back() == '-')
        return false;
    for (char c : a)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    return true;
}

} // namespace

void Secenekler::Ekle(std::string metin, std::string kaynak) {
    metinler.push_back(std::move(metin));
    kaynaklar.push_back(std::move(kaynak));
}

std::string Secenekler::Nereden(int argvSirasi) const {
    if (argvSirasi < 0 || static_cast<std::size_t>(argvSirasi) >= kaynaklar.size() ||
        kaynaklar[argvSirasi].empty())
        return {};
    return kaynaklar[argvSirasi] + ": ";
}

bool Secenekler::DegerVar(int argvSirasi) const {
    const auto i = static_cast<std::size_t>(argvSirasi);
    return argvSirasi >= 0 && i + 1 < kaynaklar.size() && kaynaklar[i] == kaynaklar[i + 1];
}

// The pointers go stale when `metinler` changes, so call this after the last Ekle. The closing
// null is not an option; it ends the array as in main's argv.
std::vector<char*> Secenekler::Argv() {
    std::vector<char*> p;
    p.reserve(metinler.size() + 1);
    for (auto& m : metinler)
        p.push_back(m.data());
    p.push_back(nullptr);
    return p;
}

Secenekler YapilandirmaOku(std::istream& girdi, std::string_view dosyaAdi) {
    Secenekler s;
    std::map<std::string, int, std::less<>> gorulen;
    std::string satir;
    int no = 0;
    while (std::getline(girdi, satir)) {
        ++no;
        const std::string yer = std::string(dosyaAdi) + ":" + std::to_string(no);
        auto hata = [&](const std::string& neden) { return YapilandirmaHatasi(yer + ": " + neden); };
        const std::string_view t = Kirp(satir);
        if (t.empty() || t.front() == '#' || t.front() == ';')
            continue;
        // Only the first '=' splits the line: `a = b=c` gives the key `a` and the value `b=c`.
        const auto esit = t.find('=');
        if (esit == std::string_view::npos)
            throw hata("'=' yok; 'anahtar = değer' bekleniyor");
        const std::string_view anahtar = Kirp(t.substr(0, esit));
        std::string_view deger = Kirp(t.substr(esit + 1));
        if (anahtar.empty())
            throw hata("anahtar boş");
        if (!AnahtarGecerli(anahtar))
            throw hata("geçersiz anahtar '" + std::string(anahtar) +
                       "' (küçük harf, rakam ve '-'; başında '--' olmadan)");
        if (anahtar == "config" || anahtar == "help")
            throw hata("'" + std::string(anahtar) + "' yapılandırma dosyasında kullanılamaz");
        if (auto onceki = gorulen.find(anahtar); onceki != gorulen.end())
            throw hata("'" + std::string(anahtar) + "' ikinci kez verilmiş (ilki satır " +
                       std::to_string(onceki->second) + ")");
        // Noted before the value is looked at, so a key set to false also counts as given and
        // cannot appear again.
        gorulen.emplace(std::string(anahtar), no);
        bool tirnakli = false;
        if (!deger.empty() && deger.front() == '"') {
            // The size test catches a lone quote, which would otherwise serve as both opening and
            // closing mark.
            if (deger.size() < 2 || deger.back() != '"')
                throw hata("kapanmayan tırnak");
            deger = deger.substr(1, deger.size() - 2);
            if (deger.find('"') != std::string_view::npos)
                throw hata("tırnak içinde tırnak");
            tirnakli = true;
        }
        if (deger.empty() && !tirnakli)
            throw hata("'" + std::string(anahtar) + "' için değer yok");
        const std::string secenek = "--" + std::string(anahtar);
        // Quotes turn the special words into plain text: `x = "false"` yields `--x` and `false`,
        // whereas the bare word yields nothing.
        if (!tirnakli && deger == "false")
            continue;
        s.Ekle(secenek, yer);
        if (!tirnakli && deger == "true")
            continue;
        s.Ekle(std::string(deger), yer);
    }
    // getline stops the loop at the end of the file and on a read error alike; only bad() tells
    // the second apart.
    if (girdi.bad())
        throw YapilandirmaHatasi(std::string(dosyaAdi) + ": okunamadı");
    return s;
}

Secenekler KomutSatiriHazirla(int argc, char** argv) {
    Secenekler s;
    s.Ekle(argc > 0 ? argv[0] : "ruvizezevuv-server", {});
    // Held back in a list of its own because --config may stand anywhere. `prog --port 1 --config
    // f` must still put the options of f before `--port 1`.
    Secenekler komut;
    std::string dosya;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) != "--config") {
            komut.Ekle(argv[i], {});
            continue;
        }
        if (!dosya.empty())
            throw YapilandirmaHatasi("--config bir kez verilebilir");
        if (i + 1 >= argc || std::string_view(argv[i + 1]).empty())
            throw YapilandirmaHatasi("--config bir dosya adı bekliyor");
        dosya = argv[++i];
    }
    if (!dosya.empty()) {
        std::ifstream girdi(dosya);
        if (!girdi)
            throw YapilandirmaHatasi(dosya + ": açılamadı: " + std::strerror(errno));
        Secenekler f = YapilandirmaOku(girdi, dosya);
        for (std::size_t i = 0; i < f.metinler.size(); ++i)
            s.Ekle(std::move(f.metinler[i]), std::move(f.kaynaklar[i]));
    }
    for (auto& m : komut.metinler)
        s.Ekle(std::move(m), {});
    return s;
}

} // namespace rvz::sunucu
