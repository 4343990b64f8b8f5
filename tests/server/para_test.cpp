// The money rule client and server share, checked against an exact integer reference.
#include "para.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace rvz::sunucu {
namespace {

// n / payda rounded to a whole number, halves away from zero: the reference, in integers only.
std::int64_t YarimdanUzak(std::int64_t n, std::int64_t payda) {
    const std::int64_t mutlak = n < 0 ? -n : n;
    const std::int64_t b = (2 * mutlak + payda) / (2 * payda);
    return n < 0 ? -b : b;
}

TEST(ParaKurali, IkiHaneyeYarimlarSifirdanUzaga) {
    struct Durum {
        const char* ad;
        double girdi, beklenen;
    };
    const Durum durumlar[] = {
        {"ikili çarpım yarının altında kalır", 1.25 * 1.18, 1.48},
        {"ikili kesir 1,005", 1.005, 1.01},
        {"ikili kesir 2,675", 2.675, 2.68},
        {"yarım kuruş", 0.005, 0.01},
        {"eksi yarım", -0.125, -0.13},
        {"yarının altı", 20.1249, 20.12},
        {"elde taşır", 9.995, 10.0},
        {"toplama artığı", 0.1 + 0.2, 0.3},
        {"eksi küçük sıfır olur", -0.001, 0.0},
        {"on beş hane", 123456789012.345, 123456789012.35},
        {"tamsayı", 42.0, 42.0},
    };
    for (const auto& d : durumlar) {
        const double sonuc = Yuvarla(d.girdi);
        EXPECT_EQ(sonuc, d.beklenen) << d.ad;
        EXPECT_FALSE(std::signbit(sonuc) && d.beklenen == 0) << d.ad << ": eksi sıfır";
        EXPECT_EQ(Kurusa(d.girdi), std::llround(d.beklenen * 100)) << d.ad;
    }
    EXPECT_TRUE(std::isnan(Yuvarla(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(Yuvarla(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Kurusa(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(Kurusa(1e300), std::numeric_limits<Kurus>::max());
    EXPECT_EQ(Kurusa(-1e300), -std::numeric_limits<Kurus>::max());
}

TEST(ParaKurali, CarpimlarOndalikDegerUzerinden) {
    struct Durum {
        const char* ad;
        Kurus tutar;
        double carpan;
        Kurus carpim, yuzdesi;
    };
    const Durum durumlar[] = {
        {"1,25 x 1,18 ve %1,18'i", 125, 1.18, 148, 1},
        {"1,25 x 18 ve %18 KDV", 125, 18, 2250, 23},
        {"yarım kuruş yukarı", 1, 0.5, 1, 0},
        {"eksi tutar yarım aşağı", -1, 0.5, -1, 0},
        {"%50'si yarım kuruş", 1, 50, 50, 1},
        {"ondalık miktar", 1999, 2.5, 4998, 50},
        {"sıfır", 0, 18, 0, 0},
        {"sıfır çarpan", 12345, 0, 0, 0},
        {"büyük tutar", 1'000'000'000'000, 100000, 100'000'000'000'000'000, 1'000'000'000'000'000},
        {"on beş haneli çarpan", 1, 12345678901234.5, 12345678901235, 123456789012},
        {"on altı haneli çarpan on beş haneye", 1, 1234567890123456.0, 1234567890123460, 12345678901235},
        {"sekiz ondalık", 100'000'000, 0.00000001, 1, 0},
        {"dokuz ondalık", 1'000'000'000, 0.000000001, 1, 0},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(Carp(d.tutar, d.carpan), d.carpim) << d.ad;
        EXPECT_EQ(Yuzdesi(d.tutar, d.carpan), d.yuzdesi) << d.ad;
    }
}

// One generator for every random table: fixed seed, raw output only (distributions differ
// between standard libraries).
struct Zar {
    std::mt19937_64 uretec{20250602};
    std::int64_t Sec(std::int64_t n) {
        return static_cast<std::int64_t>(uretec() % static_cast<std::uint64_t>(n));
    }
};

constexpr double kKdvOranlari[] = {1, 8, 10, 18, 20};

// Products of prices with quantities and rates, and running sums, on the full range the
// server accepts (prices up to 10,000,000 TL, quantities up to 100,000 with three decimals).
TEST(ParaKurali, RastgeleCarpimVeToplamlarBasvuruylaAyni) {
    Zar z;
    Kurus toplam = 0, basvuruToplam = 0;
    for (int i = 0; i < 200'000; ++i) {
        const Kurus fiyat = z.Sec(1'000'000'000) + 1;
        const std::int64_t binde = z.Sec(100'000'000) + 1; // quantity in thousandths
        const std::int64_t yuzde = z.Sec(10'001);          // rate in hundredths of a percent
        const double kdv = kKdvOranlari[z.Sec(5)];
        const auto carpim = YarimdanUzak(fiyat * binde, 1000);
        ASSERT_EQ(Carp(fiyat, static_cast<double>(binde) / 1000), carpim) << fiyat << " x " << binde;
        ASSERT_EQ(Yuzdesi(fiyat, static_cast<double>(yuzde) / 100), YarimdanUzak(fiyat * yuzde, 10000))
            << fiyat << " %" << yuzde;
        ASSERT_EQ(Yuzdesi(carpim, kdv), YarimdanUzak(carpim * static_cast<std::int64_t>(kdv), 100))
            << carpim << " KDV " << kdv;
        toplam += carpim;
        basvuruToplam += fiyat * binde / 1000 + (2 * (fiyat * binde % 1000) >= 1000 ? 1 : 0);
        ASSERT_EQ(toplam, basvuruToplam);
    }
}

// What the client does today: products and sums in doubles, then Yuvarla. On the amounts of
// a basket (prices up to 100,000 TL, up to 1,000 units) it gives the server's kuruş.
TEST(ParaKurali, IstemcininIkiliHesabiSunucuylaAyni) {
    Zar z;
    double istemciToplami = 0;
    Kurus toplam = 0;
    for (int i = 0; i < 200'000; ++i) {
        const Kurus fiyat = z.Sec(10'000'000) + 1;
        const std::int64_t binde = z.Sec(1'000'000) + 1;
        const double kdv = kKdvOranlari[z.Sec(5)];
        const Kurus tutar = YarimdanUzak(fiyat * binde, 1000);
        const double istemci = Yuvarla(Liraya(fiyat) * (static_cast<double>(binde) / 1000));
        ASSERT_EQ(istemci, Liraya(tutar)) << fiyat << " x " << binde;
        const Kurus kdvDahil = fiyat + YarimdanUzak(fiyat * static_cast<std::int64_t>(kdv), 100);
        ASSERT_EQ(Yuvarla(Liraya(fiyat) * (1 + kdv / 100)), Liraya(kdvDahil)) << fiyat << " KDV " << kdv;
        toplam += tutar;
        istemciToplami = Yuvarla(istemciToplami + istemci);
        ASSERT_EQ(istemciToplami, Liraya(toplam));
    }
}

} // namespace
} // namespace rvz::sunucu
