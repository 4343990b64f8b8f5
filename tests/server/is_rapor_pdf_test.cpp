// The report PDFs as a reader sees them: the firm, title and dates at the top, amounts whole
// and right-aligned in Turkish format, a totals row, and the page number on every page.
#include "akis.h"
#include "is_ortam.h"
#include "pdf.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string_view>

namespace rvz::sunucu::test {

namespace {

struct Sayfa {
    std::string metin;
    std::vector<std::pair<std::string, double>> sozcukler; // each word with its right edge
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
        EXPECT_LE(kenarlar.size(), 6u) << "sayfa " << p + 1;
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
