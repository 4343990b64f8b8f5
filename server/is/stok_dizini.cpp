#include "stok_dizini.h"

#include "arama.h"
#include "degisiklik.h"
#include "kodlama.h"
#include "ortak_sorgular.h"

#include <string.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>
#include <mutex>
#include <stdexcept>

namespace rvz::sunucu {

namespace {

// Keys hold A–Z and 0–9 only (and "|" between fields): 36 letters, 36³ trigrams.
constexpr int kHarfSayisi = 36;
constexpr int kTrigramSayisi = kHarfSayisi * kHarfSayisi * kHarfSayisi;
// Items read per query when the whole catalogue is loaded.
constexpr std::int64_t kOkumaParcasi = 5000;
// The columns of a stock row that depend on the dealer, after FIYAT, in StokTablosu's order.
constexpr std::array<std::string_view, 8> kBayiSutunlari = {"IND1",    "IND2",        "IND3",     "IND4",
                                                            "INDIRIM", "INDIRIMYAZI", "NETFIYAT", "KDVDAHIL"};

const std::array<std::int8_t, 256>& HarfNolari() {
    static const auto t = [] {
        std::array<std::int8_t, 256> a{};
        a.fill(-1);
        for (int c = 'A'; c <= 'Z'; ++c)
            a[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'A');
        for (int c = '0'; c <= '9'; ++c)
            a[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(26 + c - '0');
        return a;
    }();
    return t;
}

// Calls `f(trigram)` for every trigram of letters and digits in `s`.
template <class F> void Trigramlar(std::string_view s, F&& f) {
    const auto& no = HarfNolari();
    for (std::size_t i = 0; i + 3 <= s.size(); ++i) {
        const int a = no[static_cast<unsigned char>(s[i])], b = no[static_cast<unsigned char>(s[i + 1])],
                  c = no[static_cast<unsigned char>(s[i + 2])];
        if (a >= 0 && b >= 0 && c >= 0)
            f((a * kHarfSayisi + b) * kHarfSayisi + c);
    }
}

struct Kalem {
    std::int64_t stokno = 0;
    std::uint64_t satirBas = 0;
    std::uint32_t anahtarBas = 0, anahtarBoy = 0, satirBoy = 0;
    std::uint32_t yerineBas = 0, yerineBoy = 0; // the folded code of the item that replaced it
    bool kampanyali = false;
    Kurus fiyat = 0;
    double kdv = 0;
};

// Items read together, in STOKNO order: keys and rows each in one buffer.
struct Parca {
    std::string anahtarlar;
    std::string satirlar;
    std::vector<Kalem> kalemler;
    std::string yerineler;
    std::string_view Yerine(const Kalem& k) const { return {yerineler.data() + k.yerineBas, k.yerineBoy}; }
    std::string_view Anahtar(const Kalem& k) const {
        return {anahtarlar.data() + k.anahtarBas, k.anahtarBoy};
    }
    std::string_view Satir(const Kalem& k) const { return {satirlar.data() + k.satirBas, k.satirBoy}; }
};

// For every trigram the items of a Parca whose key holds it (compressed rows).
struct TrigramDizini {
    std::vector<std::uint32_t> bas; // kTrigramSayisi + 1
    std::vector<std::uint32_t> kalemler;

    explicit TrigramDizini(const Parca& p) : bas(kTrigramSayisi + 1, 0) {
        std::vector<std::uint32_t> son(kTrigramSayisi, std::numeric_limits<std::uint32_t>::max());
        const auto n = static_cast<std::uint32_t>(p.kalemler.size());
        for (std::uint32_t i = 0; i < n; ++i)
            Trigramlar(p.Anahtar(p.kalemler[i]), [&](int t) {
                if (son[static_cast<std::size_t>(t)] != i) {
                    son[static_cast<std::size_t>(t)] = i;
                    ++bas[static_cast<std::size_t>(t) + 1];
                }
            });
        for (std::size_t t = 0; t < kTrigramSayisi; ++t)
            bas[t + 1] += bas[t];
        kalemler.resize(bas.back());
        std::vector<std::uint32_t> yer(bas.begin(), bas.end() - 1);
        std::fill(son.begin(), son.end(), std::numeric_limits<std::uint32_t>::max());
        for (std::uint32_t i = 0; i < n; ++i)
            Trigramlar(p.Anahtar(p.kalemler[i]), [&](int t) {
                if (son[static_cast<std::size_t>(t)] != i) {
                    son[static_cast<std::size_t>(t)] = i;
                    kalemler[yer[static_cast<std::size_t>(t)]++] = i;
                }
            });
    }
};

// Where the cells the index needs sit in StokTablosu's rows.
struct Yerlesim {
    std::vector<Sutun> sutunlar;
    int stokno = -1, liste = -1, kamp = -1, k = -1, kdv = -1, fiyat = -1, yerine = -1;
    std::array<int, 12> anahtarAlanlari{}; // StokAnahtari's fields, in its order
    std::array<SutunTuru, kBayiSutunlari.size()> bayiTurleri{};

    explicit Yerlesim(const Tablo& t) : sutunlar(t.sutunlar) {
        auto no = [&](std::string_view ad) {
            const int i = t.SutunNo(ad);
            if (i < 0)
                throw std::logic_error("stok tablosunda " + std::string(ad) + " sütunu yok");
            return i;
        };
        stokno = no("STOK_STOKNO");
        liste = no("LISTEFIYAT1");
        kamp = no("KAMPFIYAT");
        yerine = no("YERINE");
        k = no("K");
        kdv = no("KDV");
        fiyat = no("FIYAT");
        const std::array<std::string_view, 12> alanlar = {"KOD",         "BARKOD", "OEM1",     "OEM2",
                                                          "OEM3",        "OEM4",   "OEMNO",    "OZELKOD1",
                                                          "URETICIKODU", "ADI",    "DIGERADI", "MARKA"};
        for (std::size_t i = 0; i < alanlar.size(); ++i)
            anahtarAlanlari[i] = no(alanlar[i]);
        // The rows are kept up to FIYAT; what follows is written for each dealer.
        if (static_cast<std::size_t>(fiyat) + 1 + kBayiSutunlari.size() != sutunlar.size())
            throw std::logic_error("stok tablosunun bayi sütunları beklenen yerde değil");
        for (std::size_t i = 0; i < kBayiSutunlari.size(); ++i) {
            const auto& s = sutunlar[static_cast<std::size_t>(fiyat) + 1 + i];
            if (s.ad != kBayiSutunlari[i])
                throw std::logic_error("stok tablosunun bayi sütunları beklenen sırada değil");
            bayiTurleri[i] = s.tur;
        }
    }

    std::string Baslik() const {
        Yazici y;
        y.U32(static_cast<std::uint32_t>(sutunlar.size()));
        for (const auto& s : sutunlar) {
            y.Metin(s.ad);
            y.U8(static_cast<std::uint8_t>(s.tur));
        }
        return std::move(y.Tampon());
    }
};

std::string_view MetinHucresi(const Hucre& h) {
    if (const auto* s = std::get_if<std::string>(&h))
        return *s;
    return {};
}

// Appends the rows of `t` to the buffers of `p` (its Yazici holds the row bytes).
void ParcayaEkle(Parca& p, Yazici& satirlar, const Tablo& t, const Yerlesim& y) {
    for (const auto& r : t.satirlar) {
        auto at = [&](int i) -> const Hucre& { return r[static_cast<std::size_t>(i)]; };
        const auto& a = y.anahtarAlanlari;
        const auto anahtar =
            StokAnahtari({MetinHucresi(at(a[0])), MetinHucresi(at(a[1])), MetinHucresi(at(a[2])),
                          MetinHucresi(at(a[3])), MetinHucresi(at(a[4])), MetinHucresi(at(a[5])),
                          MetinHucresi(at(a[6])), MetinHucresi(at(a[7])), MetinHucresi(at(a[8])),
                          MetinHucresi(at(a[9])), MetinHucresi(at(a[10])), MetinHucresi(at(a[11]))});
        Kalem k;
        k.stokno = Sayi(at(y.stokno));
        k.anahtarBas = static_cast<std::uint32_t>(p.anahtarlar.size());
        k.anahtarBoy = static_cast<std::uint32_t>(anahtar.size());
        const auto yerine = AramaAnahtari(MetinHucresi(at(y.yerine)));
        k.yerineBas = static_cast<std::uint32_t>(p.yerineler.size());
        k.yerineBoy = static_cast<std::uint32_t>(yerine.size());
        p.yerineler += yerine;
        p.anahtarlar += anahtar;
        k.satirBas = satirlar.Tampon().size();
        for (int i = 0; i <= y.fiyat; ++i)
            HucreYaz(satirlar, y.sutunlar[static_cast<std::size_t>(i)].tur, at(i));
        k.satirBoy = static_cast<std::uint32_t>(satirlar.Tampon().size() - k.satirBas);
        const auto f =
            StokFiyatiVer(Kurusa(Ondalik(at(y.liste))), Kurusa(Ondalik(at(y.kamp))), Sayi(at(y.k)));
        k.fiyat = f.fiyat;
        k.kampanyali = f.kampanyali;
        k.kdv = Ondalik(at(y.kdv));
        p.kalemler.push_back(k);
    }
}

// Copies one item of another Parca.
void KalemKopyala(Parca& p, Yazici& satirlar, const Parca& kaynak, const Kalem& k) {
    Kalem y = k;
    y.anahtarBas = static_cast<std::uint32_t>(p.anahtarlar.size());
    p.anahtarlar += kaynak.Anahtar(k);
    y.yerineBas = static_cast<std::uint32_t>(p.yerineler.size());
    p.yerineler += kaynak.Yerine(k);
    y.satirBas = satirlar.Tampon().size();
    satirlar.Ham(kaynak.Satir(k));
    p.kalemler.push_back(y);
}

bool HepsiVar(std::string_view anahtar, const std::vector<std::string>& sozcukler) {
    for (const auto& s : sozcukler)
        if (!::memmem(anahtar.data(), anahtar.size(), s.data(), s.size()))
            return false;
    return true;
}

struct Eslesme {
    int yakinlik;
    std::int64_t stokno;
    const Parca* parca;
    const Kalem* kalem;
};

} // namespace

struct StokDizini::Gorunum {
    std::vector<std::int64_t> sayaclar; // the catalogue's change counters it holds, by row
    std::shared_ptr<const Yerlesim> yerlesim;
    std::string baslik;
    std::shared_ptr<const Parca> taban;
    std::shared_ptr<const TrigramDizini> dizin; // of taban
    std::vector<bool> degisti;                  // taban items that `ek` holds anew
    std::shared_ptr<const Parca> ek;            // items written since taban was read

    // After each superseded item of `e`, the item that replaced it (when it is not in `e` already),
    // and so on along a chain, for the first few; at most `sinir` items in all.
    void YerineGecenleriEkle(std::vector<Eslesme>& e, std::size_t sinir) const {
        constexpr int kEnCok = 50;
        int bakilan = 0;
        for (std::size_t i = 0; i < e.size() && bakilan < kEnCok; ++i) {
            const auto kod = e[i].parca->Yerine(*e[i].kalem);
            if (kod.empty())
                continue;
            ++bakilan;
            AramaTerimi t;
            t.butun = std::string(kod);
            t.sozcukler = {t.butun};
            for (const auto& y : Eslesenler(t, std::numeric_limits<std::size_t>::max())) {
                if (EsitAlan(y.parca->Anahtar(*y.kalem), kod, 1) != 0) // its code, not another field
                    continue;
                if (std::none_of(e.begin(), e.end(), [&](const Eslesme& x) { return x.stokno == y.stokno; }))
                    e.insert(e.begin() + static_cast<std::ptrdiff_t>(i) + 1, y); // looked at next: a chain
                break;
            }
        }
        if (e.size() > sinir)
            e.resize(sinir);
    }

    std::vector<Eslesme> Eslesenler(const AramaTerimi& t, std::size_t sinir) const {
        std::vector<Eslesme> e;
        auto dene = [&](const Parca& p, const Kalem& k, const std::vector<std::string>& sozcukler) {
            const auto anahtar = p.Anahtar(k);
            if (HepsiVar(anahtar, sozcukler))
                e.push_back({Yakinlik(anahtar, t.butun), k.stokno, &p, &k});
        };
        // The rarest trigram of any word narrows the items to look at, the next two rarest (their
        // lists are in item order) narrow them further; the words are then checked on each key.
        // A word of three letters is its one trigram: its list is walked alongside too (a list is
        // cheaper to walk than keys to search), and it is not looked for again in the key.
        std::vector<std::pair<std::uint32_t, int>> trigramlar; // (items holding it, trigram)
        std::vector<int> ucHarfliler;
        std::vector<std::string> aranacaklar;
        for (const auto& s : t.sozcukler) {
            Trigramlar(s, [&](int tg) {
                trigramlar.emplace_back(dizin->bas[static_cast<std::size_t>(tg) + 1] -
                                            dizin->bas[static_cast<std::size_t>(tg)],
                                        tg);
                if (s.size() == 3)
                    ucHarfliler.push_back(tg);
            });
            if (s.size() != 3)
                aranacaklar.push_back(s);
        }
        std::sort(trigramlar.begin(), trigramlar.end());
        trigramlar.erase(std::unique(trigramlar.begin(), trigramlar.end()), trigramlar.end());
        const auto liste = [&](int tg) {
            return std::pair(dizin->kalemler.data() + dizin->bas[static_cast<std::size_t>(tg)],
                             dizin->kalemler.data() + dizin->bas[static_cast<std::size_t>(tg) + 1]);
        };
        const auto& kalemler = taban->kalemler;
        if (!trigramlar.empty()) {
            const auto [bas, son] = liste(trigramlar[0].second);
            // Cursors walking the other lists alongside: each list is read once.
            std::vector<std::pair<const std::uint32_t*, const std::uint32_t*>> digerleri;
            for (std::size_t k = 1; k < trigramlar.size(); ++k)
                if (k < 3 || std::find(ucHarfliler.begin(), ucHarfliler.end(), trigramlar[k].second) !=
                                 ucHarfliler.end())
                    digerleri.push_back(liste(trigramlar[k].second));
            for (const auto* i = bas; i != son; ++i) {
                bool hepsinde = !degisti[*i];
                for (auto& [imlec, sonu] : digerleri) {
                    while (imlec != sonu && *imlec < *i)
                        ++imlec;
                    hepsinde = hepsinde && imlec != sonu && *imlec == *i;
                }
                if (hepsinde)
                    dene(*taban, kalemler[*i], aranacaklar);
            }
        } else {
            for (std::size_t i = 0; i < kalemler.size(); ++i)
                if (!degisti[i])
                    dene(*taban, kalemler[i], t.sozcukler);
        }
        for (const auto& k : ek->kalemler)
            dene(*ek, k, t.sozcukler);
        auto once = [](const Eslesme& a, const Eslesme& b) {
            return a.yakinlik != b.yakinlik ? a.yakinlik < b.yakinlik : a.stokno < b.stokno;
        };
        if (e.size() > sinir) {
            std::partial_sort(e.begin(), e.begin() + static_cast<std::ptrdiff_t>(sinir), e.end(), once);
            e.resize(sinir);
        } else {
            std::sort(e.begin(), e.end(), once);
        }
        return e;
    }
};

struct StokDizini::Ic {
    std::mutex kilit; // guards `gorunum`
    std::shared_ptr<const Gorunum> gorunum;
    std::mutex yenileme;             // one process of the changes at a time
    std::atomic<int> ilkOkumalar{0}; // threads reading (or waiting to read) the first copy
};

StokDizini::StokDizini() : ic_(std::make_unique<Ic>()) {}
StokDizini::~StokDizini() = default;

namespace {

using Gorunum = StokDizini::Gorunum;

// A copy's items read into `p` (their rows in `satirlar`): indexed, and nothing laid over them yet.
void Tamamla(Gorunum& g, std::shared_ptr<Parca> p, Yazici& satirlar) {
    p->satirlar = std::move(satirlar.Tampon());
    g.dizin = std::make_shared<const TrigramDizini>(*p);
    g.degisti.assign(p->kalemler.size(), false);
    g.taban = std::move(p);
    g.ek = std::make_shared<const Parca>();
}

// The whole catalogue, inside the caller's read transaction.
std::shared_ptr<Gorunum> TumunuOku(DepoBaglantisi& b, std::vector<std::int64_t> sayaclar) {
    auto g = std::make_shared<Gorunum>();
    g->sayaclar = std::move(sayaclar);
    auto p = std::make_shared<Parca>();
    Yazici satirlar;
    std::int64_t son = 0;
    for (;;) {
        const auto t = StokTablosu(b, "WHERE s.PASIF = 0 AND s.STOKNO > ? ORDER BY s.STOKNO LIMIT ?",
                                   {son, kOkumaParcasi}, Indirimler{});
        if (!g->yerlesim) {
            g->yerlesim = std::make_shared<const Yerlesim>(t);
            g->baslik = g->yerlesim->Baslik();
        }
        ParcayaEkle(*p, satirlar, t, *g->yerlesim);
        if (static_cast<std::int64_t>(t.satirlar.size()) < kOkumaParcasi)
            break;
        son = p->kalemler.back().stokno;
    }
    Tamamla(*g, std::move(p), satirlar);
    return g;
}

// The items of `sart` (a condition on stoklar s with its ORDER BY) as a copy of their own, read in
// one query.
std::shared_ptr<Gorunum> SecilenleriOku(DepoBaglantisi& b, const std::string& sart,
                                        const std::vector<Veri>& p) {
    auto g = std::make_shared<Gorunum>();
    auto parca = std::make_shared<Parca>();
    Yazici satirlar;
    const auto t = StokTablosu(b, sart, p, Indirimler{});
    g->yerlesim = std::make_shared<const Yerlesim>(t);
    g->baslik = g->yerlesim->Baslik();
    ParcayaEkle(*parca, satirlar, t, *g->yerlesim);
    Tamamla(*g, std::move(parca), satirlar);
    return g;
}

// The copy `eski` with the items written since (`yeniler`, STOKNO order) laid over it, and those
// hidden since (`gizlenenler`, STOKNO order) taken out.
std::shared_ptr<Gorunum> Uzerine(const Gorunum& eski, const Tablo& yeniler,
                                 const std::vector<std::int64_t>& gizlenenler,
                                 std::vector<std::int64_t> sayaclar) {
    auto g = std::make_shared<Gorunum>(eski);
    g->sayaclar = std::move(sayaclar);
    Parca gelen;
    Yazici gelenSatirlar;
    ParcayaEkle(gelen, gelenSatirlar, yeniler, *g->yerlesim);
    gelen.satirlar = std::move(gelenSatirlar.Tampon());
    // The new items and the earlier ones that were not written again, merged by STOKNO.
    auto ek = std::make_shared<Parca>();
    Yazici satirlar;
    const auto& eskiler = eski.ek->kalemler;
    const auto gizli = [&](std::int64_t no) {
        return std::binary_search(gizlenenler.begin(), gizlenenler.end(), no);
    };
    // An item of the first copy written again (or hidden) is no longer found there.
    const auto tabandaDegisti = [&](std::int64_t no) {
        const auto& taban = eski.taban->kalemler;
        const auto yer = std::lower_bound(taban.begin(), taban.end(), no,
                                          [](const Kalem& a, std::int64_t n) { return a.stokno < n; });
        if (yer != taban.end() && yer->stokno == no)
            g->degisti[static_cast<std::size_t>(yer - taban.begin())] = true;
    };
    std::size_t i = 0;
    for (const auto& k : gelen.kalemler) {
        for (; i < eskiler.size() && eskiler[i].stokno < k.stokno; ++i)
            if (!gizli(eskiler[i].stokno))
                KalemKopyala(*ek, satirlar, *eski.ek, eskiler[i]);
        if (i < eskiler.size() && eskiler[i].stokno == k.stokno)
            ++i;
        KalemKopyala(*ek, satirlar, gelen, k);
        tabandaDegisti(k.stokno);
    }
    for (; i < eskiler.size(); ++i)
        if (!gizli(eskiler[i].stokno))
            KalemKopyala(*ek, satirlar, *eski.ek, eskiler[i]);
    for (const auto no : gizlenenler)
        tabandaDegisti(no);
    ek->satirlar = std::move(satirlar.Tampon());
    g->ek = std::move(ek);
    return g;
}

} // namespace

std::shared_ptr<const StokDizini::Gorunum> StokDizini::Guncel(DepoBaglantisi& b) {
    const auto sayaclar = StokDegisiklikSayaclari(b);
    {
        std::lock_guard k(ic_->kilit);
        if (ic_->gorunum && ic_->gorunum->sayaclar == sayaclar)
            return ic_->gorunum;
    }
    // A thread that will read the first copy says so before it waits for the lock, so that searches
    // meanwhile go to the database instead of waiting behind it.
    struct IlkOkuma {
        std::atomic<int>* n = nullptr;
        ~IlkOkuma() {
            if (n)
                --*n;
        }
    } ilk;
    {
        std::lock_guard k(ic_->kilit);
        if (!ic_->gorunum) {
            ilk.n = &ic_->ilkOkumalar;
            ++*ilk.n;
        }
    }
    std::lock_guard y(ic_->yenileme);
    std::shared_ptr<const Gorunum> eski;
    {
        std::lock_guard k(ic_->kilit);
        eski = ic_->gorunum;
    }
    if (eski && eski->sayaclar == sayaclar)
        return eski; // brought up to date meanwhile
    std::shared_ptr<const Gorunum> yeni;
    {
        // The counter first: the items read after it are at least as new as it says.
        Islem islem(b, false);
        auto simdiki = StokDegisiklikSayaclari(b);
        if (eski && eski->sayaclar == simdiki)
            return eski;
        // The items stamped since, row by row; a counter behind the copy's (a database restored
        // from a backup) has the whole catalogue read anew.
        std::string yeniler;
        std::vector<Veri> p;
        bool geride = !eski;
        for (std::size_t pay = 0; eski && pay < simdiki.size(); ++pay) {
            if (simdiki[pay] < eski->sayaclar[pay])
                geride = true;
            if (simdiki[pay] <= eski->sayaclar[pay])
                continue;
            yeniler +=
                (yeniler.empty() ? "(" : " OR ") + std::string("(s.DEGISIMPAYI = ? AND s.DEGISIM > ?)");
            p.emplace_back(static_cast<std::int64_t>(pay));
            p.emplace_back(eski->sayaclar[pay]);
        }
        if (!geride) {
            yeniler += ")";
            const auto t =
                StokTablosu(b, "WHERE " + yeniler + " AND s.PASIF = 0 ORDER BY s.STOKNO", p, Indirimler{});
            std::vector<std::int64_t> gizlenenler;
            for (const auto& r : b.Sorgula("SELECT s.STOKNO FROM stoklar s WHERE " + yeniler +
                                               " AND s.PASIF <> 0 ORDER BY s.STOKNO",
                                           p)
                                     .satirlar)
                gizlenenler.push_back(Sayi(r[0]));
            // Many changes (an import) are cheaper to take as a new copy than to lay over it.
            if (t.satirlar.size() + gizlenenler.size() + eski->ek->kalemler.size() <=
                std::max<std::size_t>(2000, eski->taban->kalemler.size() / 20))
                yeni = Uzerine(*eski, t, gizlenenler, simdiki);
        }
        if (!yeni)
            yeni = TumunuOku(b, std::move(simdiki));
    }
    std::lock_guard k(ic_->kilit);
    ic_->gorunum = yeni;
    return yeni;
}

bool StokDizini::IlkKopyaOkunuyor() const {
    return ic_->ilkOkumalar.load() > 0;
}

StokDizini::Olcu StokDizini::Boyut(DepoBaglantisi& b) {
    const auto g = Guncel(b);
    Olcu o;
    for (const auto* p : {g->taban.get(), g->ek.get()}) {
        o.kalem += p->kalemler.size();
        o.anahtarBayti += p->anahtarlar.size();
        o.satirBayti += p->satirlar.size();
        o.toplamBayt += p->anahtarlar.capacity() + p->satirlar.capacity() + p->yerineler.capacity() +
                        p->kalemler.capacity() * sizeof(Kalem);
    }
    o.toplamBayt += (g->dizin->bas.capacity() + g->dizin->kalemler.capacity()) * sizeof(std::uint32_t) +
                    g->degisti.capacity() / 8 + g->baslik.capacity();
    return o;
}

std::vector<std::int64_t> StokDizini::Bul(DepoBaglantisi& b, std::string_view terim, std::size_t sinir) {
    const auto t = AramaTerimiCoz(terim);
    std::vector<std::int64_t> nolar;
    if (t.Bos())
        return nolar;
    const auto g = Guncel(b);
    for (const auto& e : g->Eslesenler(t, sinir))
        nolar.push_back(e.stokno);
    return nolar;
}

std::vector<std::vector<StokDizini::NumaraEslesmesi>>
StokDizini::NumaralaraGore(DepoBaglantisi& b, const std::vector<std::string>& numaralar, std::size_t sinir) {
    // KOD, BARKOD, OEM1–OEM4, OEMNO, OZELKOD1 and URETICIKODU: the first nine fields of the key.
    constexpr int kNumaraAlanlari = 9;
    const auto g = Guncel(b);
    std::vector<std::vector<NumaraEslesmesi>> sonuc;
    for (const auto& numara : numaralar) {
        auto& bulunan = sonuc.emplace_back();
        AramaTerimi t;
        t.butun = AramaAnahtari(numara);
        // Fewer than three letters narrow nothing down (no trigram) and name no part.
        if (t.butun.size() < 3)
            continue;
        t.sozcukler = {t.butun};
        // Every item holding the number, ranked; then which of their number fields it is.
        std::vector<std::pair<int, std::int64_t>> tamlar, baslayanlar;
        for (const auto& e : g->Eslesenler(t, std::numeric_limits<std::size_t>::max())) {
            if (const int alan = EsitAlan(e.parca->Anahtar(*e.kalem), t.butun, kNumaraAlanlari); alan >= 0)
                tamlar.emplace_back(alan, e.stokno);
            else if (e.yakinlik == 1)
                baslayanlar.emplace_back(0, e.stokno);
        }
        auto& secilen = tamlar.empty() ? baslayanlar : tamlar;
        std::sort(secilen.begin(), secilen.end());
        for (std::size_t i = 0; i < secilen.size() && i < sinir; ++i)
            bulunan.push_back({secilen[i].second, !tamlar.empty()});
    }
    return sonuc;
}

namespace {

// The found items of copy `g` as a table in wire form, priced for `ind`.
std::string Yanit(const Gorunum& g, const AramaTerimi& t, const Indirimler& ind, std::size_t sinir) {
    auto eslesenler = t.Bos() ? std::vector<Eslesme>{} : g.Eslesenler(t, sinir);
    g.YerineGecenleriEkle(eslesenler, sinir);
    const auto& y = *g.yerlesim;
    // The dealer's cells but the two prices are the same on every row: written once.
    auto indirimHucreleri = [&](const Indirimler& i) {
        Yazici h;
        const Hucre hucreler[] = {i[0], i[1], i[2], i[3], ToplamIndirimOrani(i), IndirimYazisi(i)};
        for (std::size_t s = 0; s < std::size(hucreler); ++s)
            HucreYaz(h, y.bayiTurleri[s], hucreler[s]);
        return std::move(h.Tampon());
    };
    const auto bayininki = indirimHucreleri(ind), kampanyanin = indirimHucreleri(Indirimler{});
    std::size_t boy = g.baslik.size() + 4;
    for (const auto& e : eslesenler)
        boy += e.kalem->satirBoy + bayininki.size() + 18;
    Yazici o;
    o.Tampon().reserve(boy);
    o.Ham(g.baslik);
    o.U32(static_cast<std::uint32_t>(eslesenler.size()));
    const Indirimler yok{};
    for (const auto& e : eslesenler) {
        const auto& k = *e.kalem;
        o.Ham(e.parca->Satir(k));
        o.Ham(k.kampanyali ? kampanyanin : bayininki);
        const Kurus net = NetFiyat(k.fiyat, k.kampanyali ? yok : ind);
        HucreYaz(o, y.bayiTurleri[6], Hucre{Liraya(net)});
        HucreYaz(o, y.bayiTurleri[7], Hucre{Liraya(KdvDahil(net, k.kdv))});
    }
    return std::move(o.Tampon());
}

} // namespace

std::string StokDizini::Ara(DepoBaglantisi& b, std::string_view terim, const Indirimler& ind,
                            std::size_t sinir) {
    bool okunuyor = false;
    {
        std::lock_guard k(ic_->kilit);
        okunuyor = !ic_->gorunum && ic_->ilkOkumalar.load() > 0;
    }
    if (okunuyor)
        return AraVeritabanindan(b, terim, ind, sinir);
    return Yanit(*Guncel(b), AramaTerimiCoz(terim), ind, sinir);
}

std::string StokDizini::AraVeritabanindan(DepoBaglantisi& b, std::string_view terim, const Indirimler& ind,
                                          std::size_t sinir) {
    const auto t = AramaTerimiCoz(terim);
    // Words hold letters and digits only, so none is a LIKE wildcard; no word: no item. Each word
    // is looked for in the item's key as every write keeps it (ARAMA), in one pass over the table;
    // only the keys are read, ranked as the copy ranks them, and the rows of the first `sinir` alone.
    if (t.Bos())
        return Yanit(*SecilenleriOku(b, "WHERE 0 = 1", {}), t, ind, sinir);
    std::string sart = "WHERE s.PASIF = 0";
    std::vector<Veri> p;
    for (const auto& s : t.sozcukler) {
        sart += " AND s.ARAMA LIKE ?";
        p.push_back("%" + s + "%");
    }
    std::vector<std::pair<int, std::int64_t>> bulunanlar; // (closeness, STOKNO)
    b.Gez("SELECT s.STOKNO, s.ARAMA FROM stoklar s " + sart, p, [&](const std::vector<Veri>& r) {
        bulunanlar.emplace_back(Yakinlik(Metin(r[1]), t.butun), Sayi(r[0]));
    });
    std::sort(bulunanlar.begin(), bulunanlar.end());
    if (bulunanlar.size() > sinir)
        bulunanlar.resize(sinir);
    std::vector<std::int64_t> nolar;
    for (const auto& [_, no] : bulunanlar)
        nolar.push_back(no);
    std::sort(nolar.begin(), nolar.end());
    const std::vector<Veri> q(nolar.begin(), nolar.end());
    std::string secim = "WHERE s.STOKNO IN (NULL";
    for (std::size_t k = 0; k < q.size(); ++k)
        secim += ", ?";
    secim += ") ORDER BY s.STOKNO";
    return Yanit(*SecilenleriOku(b, secim, q), t, ind, sinir);
}

} // namespace rvz::sunucu
