/*
 * Fills an empty database with demo data: definitions, page content, people, stock, baskets and
 * orders, a saved list and account statements. DemoDoldur checks the settings and that the
 * database is empty, then runs the steps one after another on one connection within one Islem. The
 * steps build on each other by row number: lines draw items that Stoklar wrote, and the last two
 * steps start from the balances Ekstreler left. One Zar with a fixed seed goes through the steps,
 * so a draw added, dropped or moved in one place changes the values drawn after it.
 */
#include "demo.h"

#include "arama.h"
#include "demo_adlari.h"
#include "demo_varliklar.h"
#include "ortak_sorgular.h"
#include "parola.h"
#include "stok_yazici.h"

#include <cstdio>

namespace rvz::sunucu {

namespace {

using namespace demo;

// A small deterministic generator (the standard distributions differ between libraries).
class Zar {
public:
    // A xorshift step on 64 bits. The state must not be zero, because zero would map to itself for
    // ever; from a seed other than zero it never gets there, as each of the three shifts can be
    // undone.
    std::uint64_t Sonraki() {
        durum_ ^= durum_ << 13;
        durum_ ^= durum_ >> 7;
        durum_ ^= durum_ << 17;
        return durum_;
    }
    // Gives 0 to n - 1; n must be above zero. The remainder is taken unsigned, so it cannot be
    // negative.
    int Sec(int n) { return static_cast<int>(Sonraki() % static_cast<std::uint64_t>(n)); }
    // True for yuzde of the 100 values: with 60, the draws 0 to 59. It takes one draw whatever the
    // percentage.
    bool Olasilik(int yuzde) { return Sec(100) < yuzde; }
    // One draw per digit, and the first may be 0, so the result is text of fixed length and not a
    // number.
    std::string Rakamlar(int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += static_cast<char>('0' + Sec(10));
        return s;
    }
    std::string Harfler(int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += static_cast<char>('A' + Sec(26));
        return s;
    }
    // The span must not be empty. The reference points into the span's own data, which has to
    // outlive its use.
    template <class T> const T& Biri(std::span<const T> s) {
        return s[static_cast<std::size_t>(Sec(static_cast<int>(s.size())))];
    }

private:
    std::uint64_t durum_ = 0x9E3779B97F4A7C15ull;
};

// Part numbers in the forms makers print them: dashes, spaces and dots inside.
std::string OemNo(Zar& z) {
    // One draw picks the shape, then each character takes one: 12345-6A789, 1A2 345 678 BC,
    // 12.34.5.678.901 or 1234.A5. The shapes differ in length, so the number of draws per part
    // number differs too.
    switch (z.Sec(4)) {
    case 0:
        return z.Rakamlar(5) + "-" + z.Rakamlar(1) + z.Harfler(1) + z.Rakamlar(3);
    case 1:
        return z.Rakamlar(1) + z.Harfler(1) + z.Rakamlar(1) + " " + z.Rakamlar(3) + " " + z.Rakamlar(3) +
               " " + z.Harfler(2);
    case 2:
        return z.Rakamlar(2) + "." + z.Rakamlar(2) + "." + z.Rakamlar(1) + "." + z.Rakamlar(3) + "." +
               z.Rakamlar(3);
    default:
        return z.Rakamlar(4) + "." + z.Harfler(1) + z.Rakamlar(1);
    }
}

// Demo dates count back from a fixed day so that every run makes the same database.
const double kBugun = OleTarih(2025, 6, 2);

void Tanimlar(DepoBaglantisi& b) {
    // The first pair gives the list its element type, which the plain braces after it rely on. The
    // IDs are written out because Gecmis refers to delivery types 1 to 3 by number.
    for (const auto& [id, ad] :
         {std::pair{1, "Kargo ile Gönderim"}, {2, "Depodan Teslim"}, {3, "Servis Aracı ile"}})
        b.Calistir("INSERT INTO teslim_turleri (ID, ADI) VALUES (?, ?)", {std::int64_t{id}, ad});
    for (const auto& [id, ad] :
         {std::pair{1, "Alıcı Ödemeli"}, {2, "Gönderici Ödemeli"}, {3, "Anlaşmalı Kargo"}})
        b.Calistir("INSERT INTO kargo_turleri (ID, ADI) VALUES (?, ?)", {std::int64_t{id}, ad});
    struct Firma {
        int tur;
        const char* adi;
        const char* uyari;
    };
    // The order counts: Gecmis writes KARGOID 1 with KARGOFIRMA 1 to 3, and the first three firms
    // here are the ones with KARGOTURU 1.
    for (const auto& f :
         {Firma{1, "HIZIR KARGO", ""}, Firma{1, "YILDIRIM LOJİSTİK", "Cumartesi teslimat yapılmaz."},
          Firma{1, "ANADOLU EKSPRES", ""}, Firma{2, "MARMARA KARGO", "Desi başı ek ücret alınır."},
          Firma{2, "HIZIR KARGO", ""}, Firma{3, "PARLAVİK SERVİS ARACI", "Yalnızca il içi teslimat."},
          Firma{3, "EGE NAKLİYAT", "Ağır parçalar için randevu alınız."}})
        b.Calistir("INSERT INTO kargo_firmalari (KARGOTURU, ADI, UYARI) VALUES (?, ?, ?)",
                   {std::int64_t{f.tur}, f.adi, f.uyari});
}

void Icerik(DepoBaglantisi& b) {
    auto koy = [&](const char* ad, std::string_view deger) {
        b.Calistir("INSERT INTO icerik (AD, DEGER) VALUES (?, ?)", {ad, std::string(deger)});
    };
    koy("KAYANYAZI",
        "<b>Parlavik Otomotiv</b> B2B sistemine hoş geldiniz. <font color=\"#c0392b\">Fren "
        "sistemlerinde haziran kampanyası!</font> Siparişleriniz 16:00'ya kadar aynı gün kargoda.");
    koy("BANNER1", DemoVarligi("banner1.gif"));
    koy("BANNER2", DemoVarligi("banner2.gif"));
    koy("BANNER3", DemoVarligi("banner3.bmp"));
    struct Duyuru {
        int reklam;
        const char* baslik;
        const char* arama;
        const char* resim;
    };
    // Runs on through both kinds, so the announcements get 1 to 4 and the advertisements 5 to 7.
    int sira = 0;
    for (const auto& d :
         // One announcement and one advertisement for each kind of action: the campaign list,
         // the new items, a stock search, and (announcement only) none.
         {Duyuru{0, "Haziran kampanyası: fren sistemlerinde indirim", "#KAMPANYA#", "duyuru1.jpg"},
          Duyuru{0, "Yeni gelen ürünlerimizi inceleyin", "#YENİ#", "duyuru2.jpg"},
          Duyuru{0, "Filtre grubunda stoklar yenilendi", "YAĞ FİLTRESİ", "duyuru3.jpg"},
          Duyuru{0, "Bayram tatilinde depomuz kapalıdır", "", "duyuru4.jpg"},
          Duyuru{1, "Yaz bakım kampanyası", "#KAMPANYA#", "reklam1.jpg"},
          Duyuru{1, "Yeni ürünler stokta", "#YENİ#", "reklam2.jpg"},
          Duyuru{1, "Amortisörde sezon fiyatı", "AMORTİSÖR", "reklam3.jpg"}}) {
        auto resim = DemoVarligi(d.resim);
        // An empty image is stored as Veri{} and not as an empty text.
        b.Calistir("INSERT INTO duyurular (REKLAM, SIRA, BASLIK, ARAMA, RESIM) VALUES (?, ?, ?, ?, ?)",
                   {std::int64_t{d.reklam}, std::int64_t{++sira}, d.baslik, d.arama,
                    resim.empty() ? Veri{} : Veri{std::string(resim)}});
    }
}

void Insanlar(DepoBaglantisi& b, Zar& z) {
    const char* saticilar[][3] = {{"AHMET YILMAZ", "0532 111 22 33", "ahmet.yilmaz@parlavik.com.tr"},
                                  {"ELİF KAYA", "0533 222 33 44", "elif.kaya@parlavik.com.tr"},
                                  {"MURAT ÖZTÜRK", "0535 333 44 55", "murat.ozturk@parlavik.com.tr"},
                                  {"ZEYNEP ÇELİK", "0536 444 55 66", "zeynep.celik@parlavik.com.tr"},
                                  // the sales manager: a staff record of their own, no dealers
                                  {"SELİN AKTAŞ", "0537 555 66 77", "selin.aktas@parlavik.com.tr"}};
    // The order gives the numbers used below: the dealers are shared out among the first four, and
    // the user MUDUR is tied to the fifth.
    for (auto& s : saticilar)
        b.Calistir("INSERT INTO saticilar (ADI, TELEFON, MAIL) VALUES (?, ?, ?)", {s[0], s[1], s[2]});
    const auto firmalar = FirmaAdlari();
    for (int i = 1; i <= 40; ++i) {
        const auto sehir = std::string(z.Biri(Sehirler()));
        // When the names run out they start again with the dealer's number added, so that no two
        // dealers share a name: with 30 names, dealer 31 would get the first name and " 31".
        const auto ad = std::string(firmalar[static_cast<std::size_t>((i - 1) % firmalar.size())]) +
                        ((i - 1) / static_cast<int>(firmalar.size()) ? " " + std::to_string(i) : "");
        // The first discount is 10 to 40 in steps of 5, the second 0, 5 or 10, the third 0 or 3.
        // The second takes its amount draw only when the 60 percent draw succeeds.
        const double isk1 = 5 * (2 + z.Sec(7)), isk2 = z.Olasilik(60) ? 5 * (1 + z.Sec(2)) : 0,
                     isk3 = z.Olasilik(30) ? 3 : 0;
        // The fourth discount is a fixed 0 in the statement, so there is one value fewer than
        // columns. The codes run from 120.1001 to 120.1040, the sellers go round as 1, 2, 3, 4, 1,
        // and VADE is 30, 45, 60 or 75.
        b.Calistir(
            "INSERT INTO cariler (CARIKOD, CARIADI, YETKILI, TEL1, GSM, FAX1, EMAIL, ADRES1, ADRES2, ILCE, "
            "IL, "
            "VERGIDAIRESI, VERGINO, OZELKOD, KOD1, ANAGRUP, ALTGRUP, SATICINO, ISK1, ISK2, ISK3, ISK4, VADE, "
            "VADEKONTROLGUN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)",
            {"120." + std::to_string(1000 + i),
             ad,
             i % 2 ? "HASAN DEMİR" : "AYŞE ARSLAN",
             "0" + std::to_string(212 + z.Sec(300)) + " " + z.Rakamlar(3) + " " + z.Rakamlar(4),
             "05" + z.Rakamlar(2) + " " + z.Rakamlar(3) + " " + z.Rakamlar(4),
             "0212 " + z.Rakamlar(7),
             "bayi" + std::to_string(i) + "@ornek.com.tr",
             "Sanayi Sitesi " + std::to_string(1 + z.Sec(40)) + ". Blok No: " + std::to_string(1 + z.Sec(90)),
             "",
             "MERKEZ",
             sehir,
             sehir + " VERGİ DAİRESİ",
             z.Rakamlar(10),
             i % 3 ? "A" : "B",
             "BAYİ",
             "YEDEK PARÇA",
             "OTO SANAYİ",
             std::int64_t{1 + (i - 1) % 4},
             isk1,
             isk2,
             isk3,
             std::int64_t{30 + 15 * z.Sec(4)},
             std::int64_t{15}});
    }
    // One user and one machine per user type; representative users act for their own dealers.
    struct Kullanici {
        const char* adi;
        const char* sifre;
        // In carino and satici 0 stands for none and is stored as Veri{}; other values are the row
        // numbers of a dealer or seller written above.
        int tip, carino, satici;
    };
    int tip = 0;
    for (const auto& k : {Kullanici{"BAYI", "1000", 0, 1, 0}, Kullanici{"SATICI", "1001", 1, 0, 1},
                          Kullanici{"MUDUR", "1002", 2, 0, 5}, Kullanici{"BAYI3", "1003", 3, 2, 0},
                          Kullanici{"BAYI4", "1004", 4, 3, 0}}) {
        // What goes into SIFRE is the result of ParolaOzetle, not the password as written in the
        // list.
        b.Calistir("INSERT INTO kullanicilar (ADI, SIFRE, AKTIF, MUSTERITIPI, CARINO, SATICINO, MAIL) "
                   "VALUES (?, ?, 1, ?, ?, ?, ?)",
                   {k.adi, ParolaOzetle(k.sifre), std::int64_t{k.tip},
                    k.carino ? Veri{std::int64_t{k.carino}} : Veri{},
                    k.satici ? Veri{std::int64_t{k.satici}} : Veri{},
                    std::string(k.adi) + "@parlavik-demo.com.tr"});
        // Must directly follow the user's insert, since SonEklenenNo supplies that user's number.
        // The list is in the order of the types, so the counter gives DEMO-TIP0 to the user of
        // type 0 and so on up to DEMO-TIP4.
        b.Calistir("INSERT INTO makineler (BILGISAYARID, KULLANICI, KAYITTARIHI) VALUES (?, ?, ?)",
                   {"DEMO-TIP" + std::to_string(tip++), b.SonEklenenNo(), kBugun});
    }
}

void Stoklar(DepoBaglantisi& b, Zar& z, int adet) {
    const char* resimler[] = {"parca1.jpg", "parca2.jpg", "parca3.jpg", "parca4.jpg", "parca5.jpg"};
    // Weights in percent for DURUM 0 to 5; they add up to 100, which the draw below depends on.
    const int durumAgirligi[] = {55, 15, 10, 10, 5, 5};
    // Items related to each other are parts of one kind: a chain of supersessions (10 -> 11 -> 12)
    // and a group of equivalents of which only the last is in stock (20, 21, 22).
    const auto iliskili = [](int i) { return i == 11 || i == 12 || i == 21 || i == 22; };
    const ParcaTuru* oncekiTur = nullptr;
    std::string oncekiYon;
    for (int i = 1; i <= adet; ++i) {
        const auto& secilen = z.Biri(ParcaTurleri());
        // Item 11 is the first to look back, so oncekiTur is set by then. Items 10 to 12 end up
        // with one kind and side, and so do 20 to 22. The draw for secilen is taken for related
        // items as well.
        const auto& tur = iliskili(i) ? *oncekiTur : secilen;
        const auto yon = iliskili(i) ? oncekiYon : std::string(z.Biri(Yonler()));
        if (iliskili(i))
            z.Biri(Yonler()); // the same draws as any item, so that the rest of the demo stays the same
        oncekiTur = &tur;
        oncekiYon = yon;
        StokKaydi s;
        s.MARKA = std::string(z.Biri(Markalar()));
        s.MODEL = std::string(z.Biri(Modeller()));
        s.ADI = std::string(tur.adi) + (yon.empty() ? "" : " " + yon);
        s.DIGERADI = s.ADI + " " + s.MODEL;
        s.KOD = "PRV-" + std::to_string(100000 + i);
        // Gives 13 digits: item 1 gets 8691000007919. As 7919 shares no factor with 1000000000,
        // the remainders do not repeat within the allowed number of items. The long long factor
        // keeps the product from overflowing an int.
        s.BARKOD = "869" + std::to_string(1000000000LL + i * 7919LL % 1000000000LL);
        s.BARKODNO = i;
        s.OEM1 = OemNo(z);
        s.OEM2 = z.Olasilik(60) ? OemNo(z) : "";
        s.OEM3 = z.Olasilik(30) ? OemNo(z) : "";
        s.OEM4 = z.Olasilik(10) ? OemNo(z) : "";
        s.OEMNO = s.OEM1;
        s.OZELKOD1 = s.BARKOD;
        s.OZELKOD = std::string(1, static_cast<char>('A' + z.Sec(3)));
        // Folded first, so that the two characters cut off are plain ASCII and no Turkish letter
        // is split in the middle of its bytes.
        s.URETICIKODU = AramaAnahtari(s.MARKA).substr(0, 2) + "-" + z.Rakamlar(5);
        s.FINISHKOD = "F" + z.Rakamlar(6);
        s.DPKOD = "DP" + z.Rakamlar(4);
        s.PKOD = "PK" + z.Rakamlar(4);
        s.ANAGRUP = std::string(tur.anaGrup);
        s.ALTGRUP = std::string(tur.altGrup);
        s.DEPARTMAN = std::string(tur.departman);
        // Spark plugs and bulbs are settled by name and take no draw; of the others about 5 in 100
        // become TAKIM.
        s.BIRIM = tur.adi == "BUJİ" || tur.adi == "FAR AMPULÜ" ? "ADET" : z.Olasilik(5) ? "TAKIM" : "ADET";
        int d = z.Sec(100);
        // Walks down the weights until the rest of the draw fits: 72 less 55 is 17, less 15 is 2,
        // and 2 is below 10, so DURUM becomes 2. The bound of 5 keeps the index inside the table.
        for (s.DURUM = 0; s.DURUM < 5 && d >= durumAgirligi[s.DURUM]; ++s.DURUM)
            d -= durumAgirligi[s.DURUM];
        s.YENI = z.Olasilik(5);
        s.KAMPANYA = z.Olasilik(5);
        // DURUM 3 means a quantity of 0 and skips the draw; the others get 0 to 399.
        s.KALAN = s.DURUM == 3 ? 0 : z.Sec(400);
        // Overwrites the values after they were drawn, so fixing these three items does not shift
        // the draws of the rest.
        if (i == 20 || i == 21 || i == 22) {
            s.DURUM = i == 22 ? 1 : 0; // "Var" and "Yok"
            s.KALAN = i == 22 ? 25 : 0;
        }
        s.KDV = 20;
        // The kind's base price times 0.60 to 1.49, so items of one kind differ in price.
        s.LISTEFIYAT = Yuvarla(tur.fiyat * (0.6 + z.Sec(90) / 100.0));
        // A campaign price is 15 percent below the list price; 0 is stored for items without one.
        s.KAMPFIYAT = s.KAMPANYA ? Yuvarla(s.LISTEFIYAT * 0.85) : 0;
        if (z.Olasilik(10))
            s.RESIM = std::string(DemoVarligi(resimler[z.Sec(5)]));
        StokYaz(b, s);
    }
    // Both relations need their rows to exist, and the highest is item 22. Each old number points
    // to its direct successor only, so reaching 12 from 10 takes two steps.
    if (adet >= 22) {
        b.Calistir("UPDATE stoklar SET YERINEKOD = 'PRV-100011' WHERE KOD = 'PRV-100010'");
        b.Calistir("UPDATE stoklar SET YERINEKOD = 'PRV-100012' WHERE KOD = 'PRV-100011'");
        b.Calistir("UPDATE stoklar SET MUADILGRUBU = 'MUADIL-20' WHERE KOD IN ('PRV-100020', 'PRV-100021', "
                   "'PRV-100022')");
    }
}

// The first dealer's saved weekly stock order: an old number of the chain and an item out of stock
// with equivalents among its lines.
void SiparisListeleri(DepoBaglantisi& b, int stokSayisi) {
    // The same bound as for the relations in Stoklar: a smaller stock has neither the chain nor
    // the equivalents this list is meant to show.
    if (stokSayisi < 22)
        return;
    // Dates count in days, so this is 10:00 seven days before kBugun.
    b.Calistir("INSERT INTO siparis_listeleri (CARINO, ADI, TARIH, VERENSIRANO) VALUES (1, 'Haftalık stok "
               "siparişi', ?, 1)",
               {kBugun - 7 + 10 / 24.0});
    // Read before the lines are written, because their inserts add rows of their own.
    const auto listeno = b.SonEklenenNo();
    std::int64_t sira = 0;
    for (auto [kod, miktar] : {std::pair{"PRV-100001", 4.0},
                               {"PRV-100010", 2.0},
                               {"PRV-100020", 1.0},
                               {"PRV-100005", 10.0},
                               {"PRV-100007", 6.0}})
        b.Calistir("INSERT INTO siparis_listesi_satirlari (LISTENO, SIRA, KOD, MIKTAR) VALUES (?, ?, ?, ?)",
                   {listeno, ++sira, kod, miktar});
}

// What a basket, order or invoice line needs of a randomly chosen item; the price is the list
// price before discounts.
struct SatirBilgisi {
    std::int64_t stok;
    double miktar;
    Kurus fiyat;
    double kdv;
};

// Draws an item number from 1 to stokSayisi and a whole quantity from 1 to 10. It counts on the
// stock rows being numbered from 1 without gaps: at(0) throws when a number has no row.
SatirBilgisi RastgeleSatir(DepoBaglantisi& b, Zar& z, int stokSayisi) {
    const std::int64_t stok = 1 + z.Sec(stokSayisi);
    auto r = b.Sorgula("SELECT LISTEFIYAT, KDV FROM stoklar WHERE STOKNO = ?", {stok}).satirlar.at(0);
    return {stok, static_cast<double>(1 + z.Sec(10)), Sayi(r[0]), Ondalik(r[1])};
}

void Gecmis(DepoBaglantisi& b, Zar& z, int stokSayisi) {
    // Baskets of a few dealers, the first user's dealer among them.
    for (std::int64_t carino : {1, 2, 3, 5, 9, 13}) {
        const auto ind = CariIndirimleri(b, carino);
        // n is drawn once, in the initialiser, which gives 2 to 5 lines per basket.
        for (int i = 0, n = 2 + z.Sec(4); i < n; ++i) {
            auto s = RastgeleSatir(b, z, stokSayisi);
            // About 70 in 100 lines have SEC set, and the dates lie on kBugun or up to four days
            // before it.
            b.Calistir(
                "INSERT INTO sepet (CARINO, STOKNO, MIKTAR, BIRIMFIYAT, IND1, IND2, IND3, IND4, KDV, SEC, "
                "VERENSIRANO, TARIH) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)",
                {carino, s.stok, s.miktar, s.fiyat, ind[0], ind[1], ind[2], ind[3], s.kdv,
                 std::int64_t{z.Olasilik(70)}, kBugun - z.Sec(5)});
        }
    }
    // Orders in every state; prepared-in-part and shipped ones with partial deliveries.
    for (std::int64_t carino = 1; carino <= 16; ++carino) {
        const auto ind = CariIndirimleri(b, carino);
        for (int k = 0; k < 8; ++k) {
            // Eight orders in a row pass through all six states whatever the dealer: dealer 1 gets
            // 1, 2, 3, 4, 5, 0, 1, 2.
            const std::int64_t durum = (k + carino) % 6;
            // Between 8:00 and 16:00, and 20 days further back for each k. The random part is at
            // most 14 days, less than that step, so a dealer's orders keep their order in time,
            // newest first.
            const double tarih = kBugun - 2 - 20.0 * k - z.Sec(15) + (8 + z.Sec(9)) / 24.0;
            b.Calistir(
                "INSERT INTO siparisler (CARINO, TARIH, VERENSIRANO, TESLIMID, KARGOID, KARGOFIRMA, DURUM, "
                "VERENINNOTU, ALANNOTU, SATICINOTU) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?)",
                {carino, tarih, std::int64_t{1 + z.Sec(3)}, std::int64_t{1}, std::int64_t{1 + z.Sec(3)},
                 durum, k % 2 ? "Acil gönderim rica ederiz." : "",
                 durum > 0 ? "Siparişiniz işleme alındı." : "",
                 k % 3 == 0 ? "Fiyatlar kampanya dahilindedir." : ""});
            const auto idno = b.SonEklenenNo();
            for (int i = 0, n = 2 + z.Sec(5); i < n; ++i) {
                auto s = RastgeleSatir(b, z, stokSayisi);
                // States 4 and 5 start as fully delivered and the lower ones as not delivered at
                // all.
                double teslim = durum == 5 || durum == 4 ? s.miktar : 0;
                // State 3, and about 40 in 100 lines of state 5, get a smaller delivery: an
                // ordered 4 gives 0 to 3, never the full amount. The quantity is at least 1, so
                // the range passed to Sec is not empty.
                if (durum == 3 || (durum == 5 && z.Olasilik(40)))
                    teslim = static_cast<double>(z.Sec(static_cast<int>(s.miktar)));
                // BIRIMFIYAT and ILKFIYAT start out equal, and the lines carry the date of their
                // order.
                b.Calistir(
                    "INSERT INTO siparis_satirlari (SIPARISNO, STOKNO, MIKTAR, TESLIMEDILEN, BIRIMFIYAT, "
                    "ILKFIYAT, IND1, IND2, IND3, IND4, KDV, TARIH) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "?)",
                    {idno, s.stok, s.miktar, teslim, s.fiyat, s.fiyat, ind[0], ind[1], ind[2], ind[3], s.kdv,
                     tarih});
            }
        }
    }
}

void Ekstreler(DepoBaglantisi& b, Zar& z, int stokSayisi) {
    const char* cinsler[] = {"Nakit", "Çek", "Havale", "Sanal POS"};
    // One counter for all dealers and both kinds of document, so no number is given twice, though
    // the numbers within a kind have gaps.
    int evrak = 1;
    for (std::int64_t carino = 1; carino <= 40; ++carino) {
        const auto ind = CariIndirimleri(b, carino);
        const auto vade = b.TekSayi("SELECT VADE FROM cariler WHERE CARINO = ?", {carino});
        const auto satici = b.TekSayi("SELECT SATICINO FROM cariler WHERE CARINO = ?", {carino});
        // The running balance in kuruş, from which the collections below are worked out.
        Kurus borc = 0;
        for (int k = 0; k < 10; ++k) {
            // One movement every 30 days at 10:48, moved by up to 9 days, so the dates still rise
            // with k and the last lies at least 21 days before kBugun.
            const double tarih = kBugun - 300 + 30.0 * k + z.Sec(10) + 0.45;
            // Two invoices, then a collection: k = 2, 5 and 8 are collections, the other seven are
            // invoices. A collection thus has a debt to work on.
            if (k % 3 != 2) {
                // Written with a debt of 0 first, because the lines need the invoice's number and
                // the total is known only after them.
                b.Calistir("INSERT INTO cari_hareketler (CARINO, TARIH, TURADI, EVRAK, BORC, ACIKLAMA, VADE, "
                           "SATICINO) "
                           "VALUES (?, ?, 'Satış Faturası', ?, 0, 'Toptan satış', ?, ?)",
                           {carino, tarih, "PRV" + std::to_string(2025000000 + evrak++),
                            tarih + static_cast<double>(vade), satici});
                const auto fatura = b.SonEklenenNo();
                Kurus toplam = 0;
                for (int i = 0, n = 2 + z.Sec(4); i < n; ++i) {
                    auto s = RastgeleSatir(b, z, stokSayisi);
                    b.Calistir(
                        "INSERT INTO fatura_satirlari (FATURA, STOKNO, MIKTAR, BIRIMFIYAT, IND1, IND2, KDV) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?)",
                        {fatura, s.stok, s.miktar, s.fiyat, ind[0], ind[1], s.kdv});
                    // An invoice line stores two discounts, so the other two are passed as 0; the
                    // total has to follow from what the line's row holds.
                    auto h = SatirHesapla(s.miktar, s.fiyat, {ind[0], ind[1], 0, 0}, s.kdv);
                    toplam += h.netTutar + h.vergi;
                }
                b.Calistir("UPDATE cari_hareketler SET BORC = ? WHERE IDNO = ?", {toplam, fatura});
                borc += toplam;
            } else {
                const char* cins = cinsler[z.Sec(4)];
                // Pays 50 to 89 percent of the balance, so some debt is left over for the next
                // rounds.
                const Kurus tutar = Carp(borc, 0.5 + z.Sec(40) / 100.0);
                borc -= tutar;
                b.Calistir("INSERT INTO cari_hareketler (CARINO, TARIH, TURADI, EVRAK, ALACAK, ACIKLAMA, "
                           "CINS, VADE, "
                           "SATICINO) VALUES (?, ?, 'Tahsilat', ?, ?, ?, ?, ?, ?)",
                           {carino, tarih, "TH" + std::to_string(100000 + evrak++), tutar,
                            std::string(cins) + " tahsilat", cins, tarih, satici});
                // Compared as a string_view, since comparing the char pointers would compare
                // addresses. SonEklenenNo still means the collection just written, which the
                // receipt refers to; TAKSIT is 1, 3 or 5.
                if (std::string_view(cins) == "Sanal POS")
                    b.Calistir("INSERT INTO sanalpos (HAREKET, KARTNO, ONAYKODU, TAKSIT) VALUES (?, ?, ?, ?)",
                               {b.SonEklenenNo(), "5400 36** **** " + z.Rakamlar(4), z.Rakamlar(6),
                                std::int64_t{1 + 2 * z.Sec(3)}});
            }
        }
    }
}

// The last dealer's long statement, for the statement's speed: a few thousand movements of every
// kind (invoices with lines, collections, payments), closed after all its other movements by one
// collection of the whole balance, so that it ends at exactly zero.
void UzunEkstre(DepoBaglantisi& b, Zar& z, int stokSayisi) {
    // Must stay the number of the last dealer Insanlar writes.
    constexpr std::int64_t carino = 40;
    const auto ind = CariIndirimleri(b, carino);
    const auto satici = b.TekSayi("SELECT SATICINO FROM cariler WHERE CARINO = ?", {carino});
    // Starts from what Ekstreler booked for this dealer; otherwise the closing collection would
    // miss that part.
    Kurus bakiye =
        b.TekSayi("SELECT COALESCE(SUM(BORC - ALACAK), 0) FROM cari_hareketler WHERE CARINO = ?", {carino});
    const double baslangic = kBugun - 720;
    int evrak = 1;
    for (int k = 0; k < 3000; ++k) {
        // Five movements a day over 600 days, ending about 120 days before kBugun. In their later
        // part they overlap in time with the movements from Ekstreler.
        const double tarih = baslangic + k * 0.2 + 0.01;
        // Gives 2000 invoices and 1000 other movements. Of those, the ones where k leaves 29 after
        // division by 30 are payments, 100 in all, and the other 900 are collections.
        if (k % 3 != 2) {
            b.Calistir(
                "INSERT INTO cari_hareketler (CARINO, TARIH, TURADI, EVRAK, BORC, ACIKLAMA, VADE, SATICINO) "
                "VALUES (?, ?, 'Satış Faturası', ?, 0, 'Toptan satış', ?, ?)",
                {carino, tarih, "PRU" + std::to_string(2024000000 + evrak++), tarih + 30, satici});
            const auto fatura = b.SonEklenenNo();
            auto s = RastgeleSatir(b, z, stokSayisi);
            b.Calistir("INSERT INTO fatura_satirlari (FATURA, STOKNO, MIKTAR, BIRIMFIYAT, IND1, IND2, KDV) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)",
                       {fatura, s.stok, s.miktar, s.fiyat, ind[0], ind[1], s.kdv});
            const auto h = SatirHesapla(s.miktar, s.fiyat, {ind[0], ind[1], 0, 0}, s.kdv);
            // With a single line, its net amount and tax are already the invoice's total.
            b.Calistir("UPDATE cari_hareketler SET BORC = ? WHERE IDNO = ?", {h.netTutar + h.vergi, fatura});
            bakiye += h.netTutar + h.vergi;
        } else {
            // Collections and payments with kuruş: a floating-point sum of these drifts.
            const bool tediye = k % 30 == 29;
            // A payment is 1 to 5000 kuruş; a collection takes 30 to 69 percent of the balance and
            // 7 kuruş on top.
            const Kurus tutar = tediye ? 1 + z.Sec(5000) : Carp(bakiye, 0.3 + z.Sec(40) / 100.0) + 7;
            // A payment to the dealer raises what the dealer owes, a collection lowers it. The
            // sign must match the BORC and ALACAK columns filled below, or the account would not
            // close at zero.
            bakiye += tediye ? tutar : -tutar;
            b.Calistir(
                "INSERT INTO cari_hareketler (CARINO, TARIH, TURADI, EVRAK, BORC, ALACAK, ACIKLAMA, CINS, "
                "VADE, SATICINO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {carino, tarih, tediye ? "Tediye" : "Tahsilat", "TU" + std::to_string(500000 + evrak++),
                 tediye ? tutar : Kurus{0}, tediye ? Kurus{0} : tutar,
                 tediye ? "İade ödemesi" : "Havale tahsilat", tediye ? "Nakit" : "Havale", tarih, satici});
        }
    }
    // Dated 18:00 on the day before kBugun, later than the dealer's other movements, and for
    // exactly the running balance. The sum is kept in whole kuruş, so nothing is left over from
    // rounding.
    b.Calistir(
        "INSERT INTO cari_hareketler (CARINO, TARIH, TURADI, EVRAK, BORC, ALACAK, ACIKLAMA, CINS, VADE, "
        "SATICINO) VALUES (?, ?, 'Tahsilat', 'TU-KAPANIS', 0, ?, 'Hesap kapanışı', 'Havale', ?, ?)",
        {carino, kBugun - 0.25, bakiye, kBugun - 0.25, satici});
}

// The first dealer (the demo user's) always has a card payment through the virtual POS, with its
// receipt, and a payment made to it ("Tediye"), after its other movements.
void IlkBayiOdemeleri(DepoBaglantisi& b, Zar& z) {
    constexpr std::int64_t carino = 1;
    const auto satici = b.TekSayi("SELECT SATICINO FROM cariler WHERE CARINO = ?", {carino});
    // Read after Ekstreler has run, so the card payment fits the dealer's real balance.
    const Kurus bakiye =
        b.TekSayi("SELECT COALESCE(SUM(BORC - ALACAK), 0) FROM cari_hareketler WHERE CARINO = ?", {carino});
    const double tarih = kBugun - 1 + 0.6;
    // A quarter of the balance but at least 100 kuruş, so the amount stays positive even if the
    // balance is zero or negative. The time is 14:24 on the day before kBugun.
    b.Calistir(
        "INSERT INTO cari_hareketler (CARINO, TARIH, TURADI, EVRAK, ALACAK, ACIKLAMA, CINS, VADE, SATICINO) "
        "VALUES (?, ?, 'Tahsilat', 'TH-POS-1', ?, 'Sanal POS tahsilat', 'Sanal POS', ?, ?)",
        {carino, tarih, std::max<Kurus>(Carp(bakiye, 0.25), 100), tarih, satici});
    // Has to come right after the collection, as SonEklenenNo ties the receipt to it.
    b.Calistir("INSERT INTO sanalpos (HAREKET, KARTNO, ONAYKODU, TAKSIT) VALUES (?, ?, ?, ?)",
               {b.SonEklenenNo(), "5400 36** **** " + z.Rakamlar(4), z.Rakamlar(6), std::int64_t{3}});
    // A payment of 12550 kuruş, that is 125.50 lira, at 16:48 on the same day and so after the
    // card payment.
    b.Calistir(
        "INSERT INTO cari_hareketler (CARINO, TARIH, TURADI, EVRAK, BORC, ACIKLAMA, CINS, VADE, SATICINO) "
        "VALUES (?, ?, 'Tediye', 'TD-1', 12550, 'İade ödemesi', 'Havale', ?, ?)",
        {carino, tarih + 0.1, tarih + 0.1, satici});
}

} // namespace

void DemoDoldur(Depo& depo, const DemoAyarlari& ayarlar) {
    // Checked before a connection is taken. The lower bound also keeps the range that
    // RastgeleSatir draws from above zero.
    if (ayarlar.stokSayisi < 1 || ayarlar.stokSayisi > 1000000)
        throw std::invalid_argument("--demo-items 1 ile 1000000 arasında olmalı");
    auto b = depo.Al();
    // One dealer or one stock item is enough to refuse; other tables are not looked at.
    if (b->TekSayi("SELECT (SELECT COUNT(*) FROM cariler) + (SELECT COUNT(*) FROM stoklar)") > 0)
        throw std::runtime_error("veritabanı boş değil; demo verisi yalnızca boş bir veritabanına yazılır");
    Islem islem(*b);
    // Created here once and passed on by reference; a second Zar would repeat the same sequence
    // from its start.
    Zar z;
    Tanimlar(*b);
    Icerik(*b);
    Insanlar(*b, z);
    // Comes before the steps that draw items by number and read their prices.
    Stoklar(*b, z, ayarlar.stokSayisi);
    Gecmis(*b, z, ayarlar.stokSayisi);
    SiparisListeleri(*b, ayarlar.stokSayisi);
    // Has to run before the two steps below, which add up the movements it writes.
    Ekstreler(*b, z, ayarlar.stokSayisi);
    UzunEkstre(*b, z, ayarlar.stokSayisi);
    IlkBayiOdemeleri(*b, z);
    // Reached only when all steps went through; an exception in any of them leaves the function
    // before this line.
    islem.Onayla();
}

} // namespace rvz::sunucu
