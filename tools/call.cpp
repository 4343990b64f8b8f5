// ruvizezevuv-call: calls any member of the server by name and prints what it answers.
#include "akis.h"
#include "katalog.h"
#include "katalog_tablosu.h"
#include "kayit.h"
#include "proxim.h"
#include "tcp_baglanti.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <sstream>

using namespace rvz;

namespace {

// Goes to standard error, which keeps standard output for results.
void Kullanim() {
    std::cerr
        << "Kullanım: ruvizezevuv-call [--host H] [--port P] [--machine-id ID] [--user AD --password ŞİFRE]\n"
           "                          [--ca DOSYA] [--no-system-ca] [--tls-name AD] [--plain]\n"
           "                          [--json] [--out DOSYA] YÖNTEM [ARGÜMAN ...]\n"
           "          ruvizezevuv-call --list   (yöntem kataloğu, Markdown tablosu)\n"
           "--user/--password ile önce giriş yapılır (GirisYap) ve çağrı açılan oturumla gider.\n"
           "Bağlantı TLS 1.3'tür: sunucunun sertifikası sistemin güvendiği makamlara ve --ca ile verilen\n"
           "makama (PEM) göre, adı --host'a (ya da --tls-name'e) göre denetlenir. --plain yalnızca bu\n"
           "makinedeki (127.0.0.1) şifresiz bir sunucu içindir.\n"
           "Girdi argümanları sırayla verilir; kayıtlar alanlarının JSON nesnesi olarak ({\"FADI\": ...}\n"
           "ya da {\"type\":...,\"fields\":{...}}), boş kayıt için null. --out akış sonucunu dosyaya "
           "yazar.\n";
}

// Ends the process with status 1, while usage errors end with 2. std::exit does not unwind the
// stack, so the destructors of main's locals do not run. Being noreturn, it lets the branches of
// ArgumanCoz end without a return value.
[[noreturn]] void Hata(const std::string& metin) {
    std::cerr << "ruvizezevuv-call: " << metin << "\n";
    std::exit(1);
}

// The parameter's type in the catalogue decides how the text is read, not the look of the text:
// "1" is a number, a truth value or a string depending on the parameter. Text that does not fit
// ends the program with the parameter's name, before any connection is opened.
Deger ArgumanCoz(const Parametre& p, const std::string& a) {
    auto tamsayi = [&]() -> std::int64_t {
        std::int64_t v = 0;
        auto [son, hata] = std::from_chars(a.data(), a.data() + a.size(), v);
        // The whole text must be used up: for "12x" the parse succeeds but stops at the x, so it
        // is refused. An empty text, a leading plus sign or a value beyond 64 bits is refused too.
        if (hata != std::errc{} || son != a.data() + a.size())
            Hata(std::string(p.ad) + " bir tamsayı olmalı: " + a);
        return v;
    };
    switch (p.tur) {
    case DegerTuru::Integer:
        return Deger::Integer(static_cast<std::int32_t>(tamsayi()));
    case DegerTuru::Double: {
        try {
            std::size_t n = 0;
            const double v = std::stod(a, &n);
            // stod is content with a numeric prefix: "1.5kg" gives 1.5 with n = 3 of 5 characters.
            // The throw sends this case to the same message as text that is no number or is out of
            // range.
            if (n != a.size())
                throw std::invalid_argument(a);
            return Deger::Double(v);
        } catch (const std::exception&) {
            Hata(std::string(p.ad) + " bir sayı olmalı: " + a);
        }
    }
    case DegerTuru::Boolean:
        if (a == "true" || a == "1")
            return Deger::Boolean(true);
        if (a == "false" || a == "0")
            return Deger::Boolean(false);
        Hata(std::string(p.ad) + " true ya da false olmalı: " + a);
    case DegerTuru::String:
        return Deger::String(a);
    case DegerTuru::Kayit: {
        if (a == "null")
            return {};
        // With exceptions off, malformed text comes back as a discarded value, which the next
        // check catches together with arrays and plain values.
        Json j = Json::parse(a, nullptr, false);
        if (j.is_discarded() || !j.is_object())
            Hata(std::string(p.ad) + " bir JSON nesnesi olmalı");
        // Bare fields are wrapped in the full form: {"FADI": "X"} becomes {"type": the parameter's
        // class, "id": 1, "fields": {"FADI": "X"}}. The test is the key "type" alone, so an object
        // that has it must already be in the full form.
        if (!j.contains("type")) // just the fields
            j = Json{{"type", p.sinif}, {"id", 1}, {"fields", j}};
        try {
            // Decoding into the record and encoding it again means that what the decoder refuses
            // is reported here under the parameter's name, and that the text sent is the program's
            // own encoding.
            auto kayit = KayitNesnedenCoz(j, p.sinif);
            return Deger::Kayit(KayitJsonMetni(*kayit));
        } catch (const std::exception& e) {
            Hata(std::string(p.ad) + ": " + e.what());
        }
    }
    default:
        Hata(std::string(p.ad) + ": bu tür komut satırından verilemez");
    }
}

// An empty cell matches none of the three types and becomes null.
Json HucreJson(const Hucre& h) {
    if (const auto* t = std::get_if<std::int64_t>(&h))
        return *t;
    if (const auto* d = std::get_if<double>(&h))
        return *d;
    if (const auto* s = std::get_if<std::string>(&h))
        return *s;
    return nullptr;
}

// Differs from the JSON form in two ways: an empty cell is blank rather than null, and text has no
// quotes or escapes.
std::string HucreMetni(const Hucre& h) {
    if (std::holds_alternative<std::monostate>(h))
        return "";
    if (const auto* s = std::get_if<std::string>(&h))
        return *s;
    return HucreJson(h).dump();
}

// Each row is an array in column order, so names and types stand once in "columns" and are matched
// to cells by position.
Json TabloJson(const Tablo& t) {
    Json sutunlar = Json::array();
    for (const auto& s : t.sutunlar)
        sutunlar.push_back({{"name", s.ad}, {"kind", SutunTuruAdi(s.tur)}});
    Json satirlar = Json::array();
    for (const auto& r : t.satirlar) {
        Json satir = Json::array();
        for (const auto& h : r)
            satir.push_back(HucreJson(h));
        satirlar.push_back(std::move(satir));
    }
    return {{"columns", std::move(sutunlar)}, {"rows", std::move(satirlar)}};
}

// Display width of UTF-8 text: one per character.
std::size_t Genislik(const std::string& s) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: "ÖN" is three bytes but
    // gives 2.
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Goes over the table twice, first for the column widths and then to print. Each row must have
// exactly as many cells as there are columns, since widths and cells are indexed by each other's
// positions.
void TabloYazdir(const Tablo& t) {
    std::vector<std::size_t> gen(t.sutunlar.size());
    for (std::size_t i = 0; i < t.sutunlar.size(); ++i)
        gen[i] = Genislik(t.sutunlar[i].ad);
    // A cell can widen its column to 60 characters at most. A longer one is still printed whole
    // and pushes the rest of its row to the right; a heading longer than 60 keeps its full width.
    for (const auto& r : t.satirlar)
        for (std::size_t i = 0; i < r.size(); ++i)
            gen[i] = std::max(gen[i], std::min<std::size_t>(Genislik(HucreMetni(r[i])), 60));
    // Takes a function from column index to text, so the heading, the rule and the rows share one
    // layout. Padding is counted in characters because setw would count bytes and misalign Turkish
    // text. The comparison guards the unsigned subtraction against wrapping when a cell is wider
    // than its column.
    auto satirYaz = [&](auto metin) {
        for (std::size_t i = 0; i < gen.size(); ++i) {
            auto m = metin(i);
            std::cout << m << std::string(gen[i] > Genislik(m) ? gen[i] - Genislik(m) : 0, ' ')
                      << (i + 1 < gen.size() ? "  " : "\n");
        }
    };
    satirYaz([&](std::size_t i) { return t.sutunlar[i].ad; });
    satirYaz([&](std::size_t i) { return std::string(gen[i], '-'); });
    for (const auto& r : t.satirlar)
        satirYaz([&](std::size_t i) { return HucreMetni(r[i]); });
    std::cout << "(" << t.satirlar.size() << " satır)\n";
}

// The path in cikti matters to streams alone, and for those the call has a side effect: it writes
// the file.
Json DegerJson(const Deger& d, const std::string& cikti) {
    switch (d.tur) {
    case DegerTuru::Null:
        return nullptr;
    case DegerTuru::Integer:
    case DegerTuru::Int64:
        return d.tam;
    case DegerTuru::Boolean:
        return d.tam != 0;
    case DegerTuru::Double:
        return d.ondalik;
    case DegerTuru::String:
        return d.metin;
    case DegerTuru::VeriPaketi:
    case DegerTuru::TabloOkuyucu:
        return TabloJson(*d.tablo);
    case DegerTuru::JsonDizi:
    case DegerTuru::Kayit:
        // Parsed again so that the value nests as JSON in the output instead of appearing as one
        // escaped string.
        return Json::parse(d.metin, nullptr, false);
    case DegerTuru::Akis: {
        if (!cikti.empty()) {
            std::ofstream f(cikti, std::ios::binary);
            f.write(d.metin.data(), static_cast<std::streamsize>(d.metin.size()));
            if (!f)
                Hata(cikti + " yazılamadı");
        }
        // The bytes themselves are never put in the JSON, only their number and the file they went
        // to, or null without --out.
        return Json{{"stream_bytes", d.metin.size()},
                    {"saved_to", cikti.empty() ? Json(nullptr) : Json(cikti)}};
    }
    case DegerTuru::Callback:
        return nullptr;
    }
    return nullptr;
}

void DegerYazdir(const std::string& ad, const Deger& d, const std::string& cikti) {
    if (d.tur == DegerTuru::VeriPaketi || d.tur == DegerTuru::TabloOkuyucu) {
        std::cout << ad << ":\n";
        TabloYazdir(*d.tablo);
        return;
    }
    // Called once per value, whatever branch prints it, because for a stream this is also what
    // saves the file.
    auto j = DegerJson(d, cikti);
    if (d.tur == DegerTuru::Kayit || d.tur == DegerTuru::JsonDizi)
        std::cout << ad << ": " << j.dump(2) << "\n";
    else if (d.tur == DegerTuru::String)
        std::cout << ad << ": " << d.metin << "\n";
    else
        std::cout << ad << ": " << j.dump() << "\n";
}

} // namespace

// Works in order through options, arguments, an optional login, the call and the printing. The
// arguments are matched to the catalogue before anything is sent, so a mistyped call never reaches
// the server. Status 0 is success, 1 a failure and 2 wrong usage.
int main(int argc, char** argv) {
    BaglantiAyarlari ayarlar;
    ayarlar.makineId = "ruvizezevuv-call";
    std::string kullanici, sifre;
    bool sifreVar = false;
    bool json = false;
    std::string cikti;
    std::vector<std::string> kalan;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves the loop's own index on, so the option's value is not read as the next option.
        auto deger = [&] {
            if (i + 1 >= argc) {
                Kullanim();
                std::exit(2);
            }
            return std::string(argv[++i]);
        };
        // Options end at the method's name. What follows belongs to the method even if it starts
        // with dashes, so a string argument "--json" can be passed.
        if (!kalan.empty())
            kalan.push_back(a);
        else if (a == "--host")
            ayarlar.host = deger();
        else if (a == "--port")
            ayarlar.port = static_cast<std::uint16_t>(std::stoi(deger()));
        else if (a == "--machine-id")
            ayarlar.makineId = deger();
        else if (a == "--user")
            kullanici = deger();
        else if (a == "--password") {
            sifre = deger();
            // Kept apart from the text so that an empty password still counts as given.
            sifreVar = true;
        } else if (a == "--ca") {
            std::ifstream dosya(deger());
            if (!dosya)
                Hata("--ca dosyası okunamadı");
            ayarlar.tls.ekKok.assign(std::istreambuf_iterator<char>(dosya), {});
        } else if (a == "--no-system-ca")
            ayarlar.tls.sistemKokleri = false;
        else if (a == "--tls-name")
            ayarlar.tls.sunucuAdi = deger();
        else if (a == "--plain")
            ayarlar.tls.acik = false;
        else if (a == "--json")
            json = true;
        else if (a == "--out")
            cikti = deger();
        else if (a == "--list") {
            std::cout << KatalogTablosu();
            return 0;
        } else if (a == "--help" || a == "-h") {
            Kullanim();
            return 0;
        } else
            kalan.push_back(a);
    }
    if (kalan.empty()) {
        Kullanim();
        return 2;
    }
    // True when just one of the two is there. A user without a password gives false != true, an
    // error; both give false != false and neither gives true != true, which pass. An empty user
    // name counts as none.
    if (kullanici.empty() != !sifreVar)
        Hata("--user ile --password birlikte verilmeli");
    const auto* uye = UyeBul(kalan[0]);
    if (!uye)
        Hata("bilinmeyen yöntem: " + kalan[0]);

    // One slot for each position of the signature. Those of outputs keep their default value, so
    // every input stays at its own index.
    Degerler girdiler(static_cast<std::size_t>(uye->KonumSayisi()));
    // Entry 0 is the method's name.
    std::size_t sira = 1;
    for (int i = 0; i < static_cast<int>(uye->parametreler.size()); ++i) {
        const auto& p = uye->parametreler[static_cast<std::size_t>(i)];
        // Outputs take no argument: for input, output, input, the arguments "x y" fill slots 0 and
        // 2.
        if (p.yon == Yon::Cikti)
            continue;
        if (sira >= kalan.size())
            Hata(std::string(uye->ad) + ": " + std::string(p.ad) + " argümanı eksik");
        girdiler[static_cast<std::size_t>(i)] = ArgumanCoz(p, kalan[sira++]);
    }
    if (sira != kalan.size())
        Hata(std::string(uye->ad) + ": fazla argüman");

    try {
        if (!kullanici.empty()) {
            // The login on a connection of its own; the call's connection carries its key.
            TTcpBaglanti giris(ayarlar);
            giris.Ac();
            TServerMethods1Client istemci(&giris);
            if (!istemci.GirisYap(ayarlar.makineId, kullanici, sifre, ayarlar.oturumAnahtari))
                Hata("giriş kaydı gelmedi");
        }
        // Must come after the login, which writes the session key into ayarlar; settings handed
        // over earlier would lack it.
        TTcpBaglanti baglanti(ayarlar);
        baglanti.Ac();
        auto cevap = baglanti.Yurut(*uye, girdiler);
        // The loops below index the reply by the signature's positions and rely on this.
        if (static_cast<int>(cevap.size()) != uye->KonumSayisi())
            Hata("cevap yöntemin imzasına uymuyor");
        std::vector<int> cikanlar;
        for (int i = 0; i < uye->KonumSayisi(); ++i)
            if (uye->Konum(i).yon == Yon::Cikti)
                cikanlar.push_back(i);
        // Checks every output before printing the first, so a bad reply leaves no partial result
        // on standard output.
        for (int i : cikanlar)
            if (auto h = KonumDenetle(*uye, i, cevap[static_cast<std::size_t>(i)]); !h.empty())
                Hata(h);
        // A lone return value is printed without its name. A lone output parameter keeps its name,
        // since the caller could not tell it from a return value.
        const bool tekSonuc = cikanlar.size() == 1 && cikanlar[0] == uye->SonucKonumu();
        if (json) {
            Json hepsi = Json::object();
            for (int i : cikanlar)
                hepsi[std::string(uye->Konum(i).ad)] = DegerJson(cevap[static_cast<std::size_t>(i)], cikti);
            std::cout << (tekSonuc ? hepsi.begin().value() : hepsi).dump(2) << "\n";
        } else if (tekSonuc && cevap[static_cast<std::size_t>(cikanlar[0])].tur == DegerTuru::String) {
            // No label and no quotes, so the text can be piped on as it is.
            std::cout << cevap[static_cast<std::size_t>(cikanlar[0])].metin << "\n";
        } else {
            for (int i : cikanlar)
                DegerYazdir(std::string(uye->Konum(i).ad), cevap[static_cast<std::size_t>(i)], cikti);
        }
    } catch (const std::exception& e) {
        Hata(e.what());
    }
    return 0;
}
