// The report PDFs as a reader sees them: the firm, title and dates at the top, amounts whole
// and right-aligned in Turkish format, a totals row, and the page number on every page.
#include "akis.h"
#include "is_ortam.h"
#include "pdf.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <tuple>

namespace rvz::sunucu::test {

namespace {

struct Sayfa {
    std::string metin;
    std::vector<std::pair<std::string, double>> sozcukler;     // each word with its right edge
    std::vector<std::tuple<long, double, std::string>> yerler; // each word's top, right edge and text
};

std::vector<Sayfa> Sayfalar(const std::string& pdf) {
    std::unique_ptr<poppler::document> d(
        poppler::document::load_from_raw_data(pdf.data(), static_cast<int>(pdf.size())));
    std::vector<Sayfa> s;
    if (!d)
        return s;
    for (int p = 0; p < d->pages(); ++p) {
        std::unique_ptr<poppler::page> sayfa(d->create_page(p));
        Sayfa y;
        const auto b = sayfa->text().to_utf8();
        y.metin.assign(b.begin(), b.end());
        for (const auto& k : sayfa->text_list()) {
            const auto t = k.text().to_utf8();
            y.sozcukler.emplace_back(std::string(t.begin(), t.end()), k.bbox().right());
            y.yerler.emplace_back(std::lround(k.bbox().top()), k.bbox().right(),
                                  std::string(t.begin(), t.end()));
        }
        s.push_back(std::move(y));
    }
    return s;
}

// Saved for a person to look at when RVZ_PDF_KLASORU names a folder.
void Sakla(const std::string& ad, const std::string& pdf) {
    if (const char* klasor = std::getenv("RVZ_PDF_KLASORU"))
        std::ofstream(std::string(klasor) + "/" + ad, std::ios::binary) << pdf;
}

// An amount as the reports print it: "-1.234.567,89", "0,00".
bool TutarMi(std::string_view s) {
    const auto rakamlar = [&s](std::size_t bas, std::size_t n) {
        if (bas + n > s.size())
            return false;
        for (std::size_t i = bas; i < bas + n; ++i)
            if (s[i] < '0' || s[i] > '9')
                return false;
        return true;
    };
    std::size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
    std::size_t tam = 0;
    while (tam < 3 && rakamlar(i + tam, 1))
        ++tam;
    if (tam == 0)
        return false;
    for (i += tam; i < s.size() && s[i] == '.'; i += 4)
        if (!rakamlar(i + 1, 3))
            return false;
    return i + 3 == s.size() && s[i] == ',' && rakamlar(i + 1, 2);
}

} // namespace

struct RaporOrnegi {
    const char* ad;
    int raporno, carino;
    const char* satici;
    double t1, t2;
    const char* baslik;
    const char* tarihler;
};

class RaporPdf : public ::testing::TestWithParam<RaporOrnegi> {};

TEST_P(RaporPdf, OkunurBelge) {
    const auto& o = GetParam();
    Istemci i("DEMO-TIP2");
    std::int64_t boy = 0;
    auto* akis = i->RaporGetir(o.raporno, o.raporno, 3, o.carino, o.satici, o.t1, o.t2, boy);
    auto pdf = AkisOku(akis, boy);
    ASSERT_TRUE(pdf.has_value()) << boy << " " << (akis ? akis->Size() : -1);
    Sakla(std::string(o.ad) + ".pdf", *pdf);
    const auto sayfalar = Sayfalar(*pdf);
    ASSERT_FALSE(sayfalar.empty());
    const auto& ilk = sayfalar.front();
    EXPECT_NE(ilk.metin.find("Parlavik Otomotiv"), std::string::npos);
    EXPECT_NE(ilk.metin.find(o.baslik), std::string::npos);
    EXPECT_NE(ilk.metin.find(o.tarihler), std::string::npos);
    EXPECT_NE(sayfalar.back().metin.find("Toplam"), std::string::npos);
    for (std::size_t p = 0; p < sayfalar.size(); ++p) {
        const auto& s = sayfalar[p];
        EXPECT_NE(s.metin.find("Sayfa " + std::to_string(p + 1) + " / " + std::to_string(sayfalar.size())),
                  std::string::npos);
        EXPECT_EQ(s.metin.find("…"), std::string::npos) << "sayfa " << p + 1;
        // Amounts of one column end at one edge: few edges, many amounts.
        std::set<long> kenarlar;
        int tutarlar = 0;
        for (const auto& [sozcuk, sag] : s.sozcukler)
            if (TutarMi(sozcuk)) {
                ++tutarlar;
                kenarlar.insert(std::lround(sag));
            }
        EXPECT_GT(tutarlar, 4);
        // At most four amount columns and three footer lines.
        EXPECT_LE(kenarlar.size(), 7u) << "sayfa " << p + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Raporlar, RaporPdf,
    ::testing::Values(RaporOrnegi{"CariOzeti", 6, 1, ".", 45800, 45800, "Cari Özeti", "Tarih: 23.05.2025"},
                      RaporOrnegi{"CariTopluAlacakVadeleri", 6, 0, ".", 45800, 45800,
                                  "Cari Toplu Alacak Vadeleri", "Tarih: 23.05.2025"},
                      RaporOrnegi{"CariAlisSatisTablosu", 7, 1, ".", 45000, 46300,
                                  "Cari Alış Satış Tablosu (Satıcılı)", "Dönem: 15.03.2023 - 05.10.2026"}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// The amounts of a page in reading order: line by line, left to right.
std::vector<std::string> Tutarlar(const Sayfa& s) {
    auto yerler = s.yerler;
    std::sort(yerler.begin(), yerler.end());
    std::vector<std::string> t;
    for (const auto& [ust, sag, sozcuk] : yerler)
        if (TutarMi(sozcuk))
            t.push_back(sozcuk);
    return t;
}

// The PDF of a report, empty when none came.
std::string RaporPdfi(Istemci& i, int raporno, int carino, const std::string& satici, double t1, double t2) {
    std::int64_t boy = 0;
    auto* akis = i->RaporGetir(raporno, raporno, 3, carino, satici, t1, t2, boy);
    return AkisOku(akis, boy).value_or(std::string());
}

std::string RaporMetni(Istemci& i, int raporno, int carino, const std::string& satici, double t1, double t2) {
    std::string metin;
    for (const auto& s : Sayfalar(RaporPdfi(i, raporno, carino, satici, t1, t2)))
        metin += s.metin;
    return metin;
}

// A representative's "Cari Toplu Alacak Vadeleri" covers his own dealers and names him as his
// staff record does, whatever name the client sent; the manager's covers every dealer.
struct TopluRaporOrnegi {
    const char* ad;
    const char* makine;
    const char* gonderilen;
    const char* satici; // the header's name, "" for none
    const char* sart;   // the dealers it lists
};

class TopluAlacakVadeleri : public ::testing::TestWithParam<TopluRaporOrnegi> {};

TEST_P(TopluAlacakVadeleri, KapsamVeSaticiAdi) {
    const auto& o = GetParam();
    const auto cariler = DemoSunucu::Ornek().Depom().Al()->TekSayi(
        std::string("SELECT COUNT(*) FROM cariler c WHERE ") + o.sart);
    ASSERT_GT(cariler, 0);
    Istemci i(o.makine);
    const auto metin = RaporMetni(i, 6, 0, o.gonderilen, 45800, 45800);
    EXPECT_NE(metin.find(std::to_string(cariler) + " cari"), std::string::npos) << metin.substr(0, 400);
    if (*o.satici)
        EXPECT_NE(metin.find(std::string("Satıcı: ") + o.satici), std::string::npos) << metin.substr(0, 400);
    else
        EXPECT_EQ(metin.find("Satıcı: "), std::string::npos);
}

constexpr const char* kAhmetinCarileri =
    "c.SATICINO IN (SELECT SATICINO FROM saticilar WHERE ADI = 'AHMET YILMAZ')";

INSTANTIATE_TEST_SUITE_P(Raporlar, TopluAlacakVadeleri,
                         ::testing::Values(TopluRaporOrnegi{"TemsilciKendiAdiyla", "DEMO-TIP1", "SATICI",
                                                            "AHMET YILMAZ", kAhmetinCarileri},
                                           TopluRaporOrnegi{"TemsilciNoktayla", "DEMO-TIP1", ".",
                                                            "AHMET YILMAZ", kAhmetinCarileri},
                                           TopluRaporOrnegi{"TemsilciBaskasininAdiyla", "DEMO-TIP1",
                                                            "SELİN AKTAŞ", "AHMET YILMAZ", kAhmetinCarileri},
                                           TopluRaporOrnegi{"MudurHepsi", "DEMO-TIP2", ".", "", "1 = 1"},
                                           TopluRaporOrnegi{"MudurBirTemsilcininki", "DEMO-TIP2",
                                                            "AHMET YILMAZ", "AHMET YILMAZ",
                                                            kAhmetinCarileri}),
                         [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// "Cari Alış Satış Tablosu": each kind of movement in its own column; the difference is the
// change of the balance. One movement of dealer 1 on a day of its own, taken out afterwards.
struct HareketOrnegi {
    const char* ad;
    const char* turadi;
    std::int64_t borc, alacak;         // kuruş
    std::vector<std::string> sutunlar; // "Satış (Fatura)", "Tahsilat", "Tediye", "Fark"
};

class AlisSatisHareketleri : public ::testing::TestWithParam<HareketOrnegi> {};

TEST_P(AlisSatisHareketleri, TuruneGoreSutun) {
    const auto& o = GetParam();
    constexpr double kGun = 51000; // 17.08.2039, after every demo movement
    struct Hareket {
        std::int64_t idno = 0;
        explicit Hareket(const HareketOrnegi& h) {
            auto b = DemoSunucu::Ornek().Depom().Al();
            b->Calistir("INSERT INTO cari_hareketler (CARINO, TARIH, TURADI, EVRAK, BORC, ALACAK, VADE) "
                        "VALUES (1, ?, ?, 'TEST-1', ?, ?, ?)",
                        {kGun + 0.5, std::string(h.turadi), h.borc, h.alacak, kGun + 0.5});
            idno = b->SonEklenenNo();
        }
        ~Hareket() {
            DemoSunucu::Ornek().Depom().Al()->Calistir("DELETE FROM cari_hareketler WHERE IDNO = ?", {idno});
        }
    } hareket(o);
    Istemci i("DEMO-TIP2");
    const auto pdf = RaporPdfi(i, 7, 1, ".", kGun, kGun);
    Sakla(std::string("AlisSatis") + o.ad + ".pdf", pdf);
    const auto sayfalar = Sayfalar(pdf);
    ASSERT_EQ(sayfalar.size(), 1u);
    EXPECT_NE(sayfalar[0].metin.find("Tediye"), std::string::npos);
    auto tutarlar = Tutarlar(sayfalar[0]);
    ASSERT_GE(tutarlar.size(), 4u);
    tutarlar.resize(4); // the dealer's row; the totals row repeats it
    EXPECT_EQ(tutarlar, o.sutunlar);
}

INSTANTIATE_TEST_SUITE_P(
    Raporlar, AlisSatisHareketleri,
    ::testing::Values(
        HareketOrnegi{"SatisFaturasi", "Satış Faturası", 100000, 0, {"1.000,00", "0,00", "0,00", "1.000,00"}},
        HareketOrnegi{"IadeFaturasi", "İade Faturası", 0, 20000, {"-200,00", "0,00", "0,00", "-200,00"}},
        HareketOrnegi{"Tahsilat", "Tahsilat", 0, 30000, {"0,00", "300,00", "0,00", "-300,00"}},
        HareketOrnegi{"Tediye", "Tediye", 12550, 0, {"0,00", "0,00", "125,50", "125,50"}}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// "Alınan Siparişler" reads by date, then by order number.
TEST(RaporAlinanSiparisler, TariheSonraBelgeyeGore) {
    Istemci i("DEMO-TIP2");
    auto* t = i->RaporAlinanSiparisler(Istemci::Oturum(0), 40000, 50000);
    ASSERT_NE(t, nullptr);
    const int tarih = t->ColumnIndex("TARIH"), idno = t->ColumnIndex("IDNO");
    std::vector<std::pair<double, int>> sira;
    while (t->Next())
        sira.emplace_back(t->GetDouble(tarih), t->GetInt32(idno));
    ASSERT_GT(sira.size(), 10u);
    EXPECT_TRUE(std::is_sorted(sira.begin(), sira.end()));
}

// A long table runs over pages, each with its captions and number; a wide amount stays whole.
TEST(RaporPdfSayfalari, UzunTabloSayfalaraBolunur) {
    PdfBelge b;
    b.firma = "Parlavik Otomotiv";
    b.baslik = "Deneme Raporu";
    b.ustBilgi = {"Tarih: 01.01.2025"};
    b.sutunlar = {"Cari Adı", "Borç", "Alacak"};
    b.sayisal = {false, true, true};
    for (int r = 0; r < 200; ++r)
        b.satirlar.push_back(
            {"ŞİRKET ÇĞÜÖIİ " + std::to_string(r), TutarYazisi(123456789.01), TutarYazisi(r)});
    b.toplamlar = {"Toplam", TutarYazisi(24691357802.0), TutarYazisi(19900)};
    const auto pdf = PdfYap(b);
    Sakla("uzun.pdf", pdf);
    const auto sayfalar = Sayfalar(pdf);
    ASSERT_GE(sayfalar.size(), 4u);
    for (std::size_t p = 0; p < sayfalar.size(); ++p) {
        EXPECT_NE(sayfalar[p].metin.find("Borç"), std::string::npos);
        EXPECT_NE(sayfalar[p].metin.find("Sayfa " + std::to_string(p + 1) + " / "), std::string::npos);
    }
    EXPECT_NE(sayfalar.front().metin.find("123.456.789,01"), std::string::npos);
    EXPECT_NE(sayfalar.front().metin.find("ŞİRKET ÇĞÜÖIİ 0"), std::string::npos);
    EXPECT_NE(sayfalar.back().metin.find("24.691.357.802,00"), std::string::npos);
}

} // namespace rvz::sunucu::test
