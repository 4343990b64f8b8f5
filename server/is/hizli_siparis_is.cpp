// Quick order: a pasted list of part numbers resolved to items in one call; and an item's
// equivalents.
#include "hizli_siparis_is.h"
#include "is.h"
#include "ortak_sorgular.h"
#include "stok_dizini.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace rvz::sunucu {

namespace {

// What became of a line.
enum SatirDurumu : std::int64_t {
    bulundu = 0,     // one item
    belirsiz = 1,    // several: the dealer chooses
    yerineGecti = 2, // the item was superseded: the new one first, the typed one after it
    bulunamadi = 3,
};

// At most this many candidates for an ambiguous line.
constexpr std::size_t kEnCokAday = 10;
// Supersessions followed at most this far (a loop in the data ends there too).
constexpr int kEnUzunZincir = 20;

// The end of the chain of supersessions from `stokno`, or 0 when it was not superseded. A
// replacement that is passive or missing ends the chain before it.
std::int64_t SonYerine(DepoBaglantisi& b, std::int64_t stokno) {
    std::set<std::int64_t> gorulen{stokno};
    std::int64_t son = 0;
    auto kod = Metin(b.Tek("SELECT YERINEKOD FROM stoklar WHERE STOKNO = ?", {stokno}));
    for (int i = 0; i < kEnUzunZincir && !kod.empty(); ++i) {
        const auto r = b.Sorgula(
            "SELECT STOKNO, YERINEKOD FROM stoklar WHERE KOD = ? AND KOD <> '' AND PASIF = 0", {kod});
        if (r.Bos() || !gorulen.insert(Sayi(r.satirlar[0][0])).second)
            break;
        son = Sayi(r.satirlar[0][0]);
        kod = Metin(r.satirlar[0][1]);
    }
    return son;
}

// The rows of the items `nolar` priced for `ind`, by STOKNO; `bicim` gets the columns.
std::unordered_map<std::int64_t, std::vector<Hucre>>
Fiyatli(DepoBaglantisi& b, std::vector<std::int64_t> nolar, const Indirimler& ind, Tablo& bicim) {
    std::sort(nolar.begin(), nolar.end());
    nolar.erase(std::unique(nolar.begin(), nolar.end()), nolar.end());
    bicim = StokTablosu(b, "WHERE 0 = 1", {}, ind);
    std::unordered_map<std::int64_t, std::vector<Hucre>> satirlar;
    constexpr std::size_t kParca = 500;
    for (std::size_t i = 0; i < nolar.size(); i += kParca) {
        std::vector<Veri> p;
        std::string yerler;
        for (std::size_t j = i; j < nolar.size() && j < i + kParca; ++j) {
            yerler += yerler.empty() ? "?" : ", ?";
            p.emplace_back(nolar[j]);
        }
        auto t = StokTablosu(b, "WHERE s.STOKNO IN (" + yerler + ")", p, ind);
        const auto no = static_cast<std::size_t>(t.SutunNo("STOK_STOKNO"));
        for (auto& r : t.satirlar)
            satirlar.emplace(Sayi(r[no]), std::move(r));
    }
    return satirlar;
}

} // namespace

Tablo HizliSatirlariBul(IsCagrisi& c, const std::vector<HizliSatir>& satirlar, std::int64_t carino) {
    std::vector<std::string> numaralar;
    for (const auto& s : satirlar) {
        numaralar.push_back(s.hata.empty() ? s.numara : std::string());
        numaralar.push_back(s.hata.empty() ? s.butunu : std::string());
    }
    const auto eslesmeler = c.ortam.stokDizini->NumaralaraGore(c.b, numaralar, kEnCokAday);

    // Each line's candidates, best first, and its state.
    struct Cozum {
        SatirDurumu durum = bulunamadi;
        std::vector<std::int64_t> adaylar;
        std::string neden;
        bool butunu = false; // found as the whole line: the last word was not a quantity
    };
    std::vector<Cozum> cozumler;
    std::vector<std::int64_t> hepsi;
    for (std::size_t i = 0; i < satirlar.size(); ++i) {
        auto& z = cozumler.emplace_back();
        if (!satirlar[i].hata.empty()) {
            z.neden = satirlar[i].hata;
            continue;
        }
        // A number with spaces in it, found as a whole, wins over the same line read with a quantity.
        const auto& ayri = eslesmeler[2 * i];
        const auto& butun = eslesmeler[2 * i + 1];
        z.butunu = !butun.empty() && butun[0].tam && (ayri.empty() || !ayri[0].tam);
        const auto& e = z.butunu ? butun : ayri;
        for (const auto& a : e)
            z.adaylar.push_back(a.stokno);
        if (z.adaylar.empty()) {
            z.neden = "Bulunamadı.";
        } else if (z.adaylar.size() > 1 || !e[0].tam) {
            z.durum = belirsiz;
        } else if (const auto yeni = SonYerine(c.b, z.adaylar[0]); yeni != 0) {
            z.durum = yerineGecti;
            z.adaylar.insert(z.adaylar.begin(), yeni);
        } else {
            z.durum = bulundu;
        }
        hepsi.insert(hepsi.end(), z.adaylar.begin(), z.adaylar.end());
    }

    Tablo stok;
    const auto fiyatli = Fiyatli(c.b, hepsi, CariIndirimleri(c.b, carino), stok);
    Tablo t;
    for (auto ad : {"SATIR", "YAZILAN", "MIKTAR", "SATIRDURUMU", "ADAY", "NEDEN"})
        t.SutunEkle(ad, SutunTuruVer(ad));
    const auto bas = t.sutunlar.size();
    for (const auto& s : stok.sutunlar)
        t.sutunlar.push_back(s);
    for (std::size_t i = 0; i < satirlar.size(); ++i) {
        const auto& s = satirlar[i];
        const auto& z = cozumler[i];
        const double miktar = z.butunu ? 1.0 : s.miktar;
        auto satir = [&](std::int64_t aday, const std::vector<Hucre>* stokSatiri) {
            std::vector<Hucre> r{std::int64_t{s.sira},  s.yazilan, miktar,
                                 std::int64_t{z.durum}, aday,      z.neden};
            if (stokSatiri)
                r.insert(r.end(), stokSatiri->begin(), stokSatiri->end());
            else
                r.resize(bas + stok.sutunlar.size());
            t.satirlar.push_back(std::move(r));
        };
        if (z.adaylar.empty())
            satir(0, nullptr);
        for (std::size_t a = 0; a < z.adaylar.size(); ++a)
            satir(static_cast<std::int64_t>(a), &fiyatli.at(z.adaylar[a]));
    }
    return t;
}

void HizliSiparisYontemleriniKaydet(Dagitici& d, IsOrtami& o) {
    IsKaydet(d, o, "HizliSiparisCoz", [](IsCagrisi& c) {
        const int carino = OturumCarisi(c.b, c.arayan, c.k, 0);
        c.k.Sonuc(Deger::Paket(HizliSatirlariBul(c, HizliSatirlariCoz(c.k.Metin(1)), carino)));
    });
    // The items of the same equivalence group, priced for the dealer: those in stock first.
    IsKaydet(d, o, "MuadilleriVer", [](IsCagrisi& c) {
        const int carino = OturumCarisi(c.b, c.arayan, c.k, 0);
        const std::int64_t stokno = c.k.Int(1);
        c.k.Sonuc(Deger::Paket(StokTablosu(c.b,
                                           "WHERE s.MUADILGRUBU <> '' AND s.MUADILGRUBU = (SELECT "
                                           "MUADILGRUBU FROM stoklar WHERE STOKNO = ?) "
                                           "AND s.STOKNO <> ? AND s.PASIF = 0 ORDER BY CASE WHEN s.KALAN > 0 "
                                           "THEN 0 ELSE 1 END, s.KOD LIMIT 100",
                                           {stokno, stokno}, CariIndirimleri(c.b, carino))));
    });
}

} // namespace rvz::sunucu
