// The fields of every kind the accounting system sends, with their columns and limits.
#include "aktarim_ic.h"

namespace rvz::sunucu {

namespace {

using T = AlanTuru;

// In kuruş this is 1e11, far inside a 64-bit integer.
constexpr double kEnCokFiyat = 1'000'000'000; // lira
// The stock on hand may go down to minus this amount, while an invoice line's quantity starts at
// 0.
constexpr double kEnCokMiktar = 1'000'000'000;

// An optional text whose name on the wire is also its column. The lower limit of 0 lets a sender
// empty the column with "". Keys, texts that may not be empty and fields with another column name
// are written out in full instead.
Alan Kod(std::string_view ad, std::string_view aciklama, double uzunluk = 60) {
    return {ad, T::Metin, ad, 0, uzunluk, false, aciklama};
}

} // namespace

// KOD and ADI are what a new item needs. An element with KOD and LISTEFIYAT alone therefore
// updates the price of an existing item, but is refused when the code is new. The fields listed in
// kAnahtarSutunlari must stay texts, because StoklariYaz takes them from the column map as
// strings.
const std::vector<Alan>& StokAlanlari() {
    // YENI and KAMPANYA are whole numbers, so they are sent as 0 or 1, whereas passive is sent as
    // true or false. passive is also the one field here whose column, PASIF, has another name.
    static const std::vector<Alan> a = {
        {"KOD", T::Metin, "KOD", 1, 60, true, "stok kodu: stoğun muhasebedeki anahtarı"},
        Kod("BARKOD", "barkod"),
        {"BARKODNO", T::Tam, "BARKODNO", 0, 9e15, false, "barkodun sayı olarak değeri"},
        Kod("OEM1", "orijinal parça numarası 1"),
        Kod("OEM2", "orijinal parça numarası 2"),
        Kod("OEM3", "orijinal parça numarası 3"),
        Kod("OEM4", "orijinal parça numarası 4"),
        Kod("OEMNO", "orijinal parça numaraları (serbest metin)", 200),
        Kod("OZELKOD", "özel kod"),
        Kod("OZELKOD1", "özel kod 1"),
        Kod("URETICIKODU", "üreticinin parça kodu"),
        Kod("FINISHKOD", "finish kodu"),
        Kod("DPKOD", "DP kodu"),
        Kod("PKOD", "P kodu"),
        {"ADI", T::Metin, "ADI", 1, 200, true, "stok adı"},
        Kod("DIGERADI", "diğer adı", 200),
        Kod("MARKA", "marka"),
        Kod("MODEL", "araç modeli", 200),
        Kod("ANAGRUP", "ana grup"),
        Kod("ALTGRUP", "alt grup"),
        Kod("DEPARTMAN", "departman"),
        Kod("BIRIM", "birim (ADET, TAKIM …)", 20),
        {"DURUM", T::Tam, "DURUM", 0, 5, false, "stok durumu simgesi, 0–5"},
        {"YENI", T::Tam, "YENI", 0, 1, false, "1: yeni ürünler listesinde"},
        {"KAMPANYA", T::Tam, "KAMPANYA", 0, 1, false, "1: kampanyalı; KAMPFIYAT geçerli"},
        {"KALAN", T::Ondalik, "KALAN", -kEnCokMiktar, kEnCokMiktar, false, "eldeki miktar, birim cinsinden"},
        {"KDV", T::Ondalik, "KDV", 0, 100, false, "KDV oranı, yüzde"},
        {"LISTEFIYAT", T::Para, "LISTEFIYAT", 0, kEnCokFiyat, false, "liste fiyatı, TL, KDV hariç"},
        {"KAMPFIYAT", T::Para, "KAMPFIYAT", 0, kEnCokFiyat, false, "kampanya fiyatı, TL, KDV hariç"},
        Kod("MUADILGRUBU",
            "muadil grubu: aynı gruptaki stoklar birbirinin yerine kullanılabilir (boş: grubu yok)"),
        Kod("YERINEKOD",
            "yerine geçen stokun kodu: bu stok onunla değiştirildi (boş: değiştirilmedi); zincir "
            "sonuna kadar izlenir"),
        {"passive", T::Mantik, "PASIF", 0, 1, false,
         "true: stok listelerde ve aramada görünmez, geçmişi kalır"},
    };
    // AktarimTurleri keeps this list's address, so what is returned must be the static itself and
    // not a copy.
    return a;
}

// The key's lower limit of 1 matters beyond the message: SatirYaz counts on a text key not being
// empty when it adds its condition to the lookup.
const std::vector<Alan>& CariAlanlari() {
    // The representative's limits of 0 and 0 are not read; that type is checked by looking for the
    // number in saticilar. Discounts may have decimals, such as 12.5, but the day and month counts
    // must be whole numbers.
    static const std::vector<Alan> a = {
        {"CARIKOD", T::Metin, "CARIKOD", 1, 40, true, "cari kodu: bayinin muhasebedeki anahtarı"},
        {"CARIADI", T::Metin, "CARIADI", 1, 200, true, "bayinin unvanı"},
        Kod("YETKILI", "yetkili kişi", 100),
        Kod("TEL1", "telefon 1", 40),
        Kod("TEL2", "telefon 2", 40),
        Kod("GSM", "cep telefonu", 40),
        Kod("FAX1", "faks 1", 40),
        Kod("FAX2", "faks 2", 40),
        Kod("EMAIL", "e-posta adresi", 200),
        Kod("ADRES1", "adres satırı 1", 200),
        Kod("ADRES2", "adres satırı 2", 200),
        Kod("ILCE", "ilçe"),
        Kod("IL", "il"),
        Kod("ULKE", "ülke"),
        Kod("VERGIDAIRESI", "vergi dairesi"),
        Kod("VERGINO", "vergi numarası", 20),
        Kod("OZELKOD", "özel kod"),
        Kod("KOD1", "kod 1"),
        Kod("KOD2", "kod 2"),
        Kod("KOD3", "kod 3"),
        Kod("KOD4", "kod 4"),
        Kod("KOD5", "kod 5"),
        Kod("ANAGRUP", "ana grup"),
        Kod("ALTGRUP", "alt grup"),
        {"SATICINO", T::Satici, "SATICINO", 0, 0, false, "bayinin satış temsilcisinin numarası ya da null"},
        {"ISK1", T::Ondalik, "ISK1", 0, 100, false, "1. iskonto, yüzde"},
        {"ISK2", T::Ondalik, "ISK2", 0, 100, false, "2. iskonto, yüzde"},
        {"ISK3", T::Ondalik, "ISK3", 0, 100, false, "3. iskonto, yüzde"},
        {"ISK4", T::Ondalik, "ISK4", 0, 100, false, "4. iskonto, yüzde"},
        {"VADE", T::Tam, "VADE", 0, 3650, false, "vade, gün"},
        {"VADEKONTROLGUN", T::Tam, "VADEKONTROLGUN", 0, 3650, false,
         "vadesi bu kadar gün geçen borç uyarısı"},
        {"VADEKONTROLAY", T::Tam, "VADEKONTROLAY", 0, 120, false, "vade kontrolünün ay sayısı"},
        {"DURUM", T::Tam, "DURUM", 0, 1, false, "1: etkin, 0: kapalı"},
    };
    return a;
}

// SATICINO is a plain number here, not the Satici type used by dealers and users, because that
// type demands an existing row and would refuse each new representative. It starts at 1 since
// SatirYaz reads a row number of 0 as no row.
const std::vector<Alan>& SaticiAlanlari() {
    static const std::vector<Alan> a = {
        {"SATICINO", T::Tam, "SATICINO", 1, 9e15, true, "temsilci numarası: muhasebedeki anahtarı"},
        {"ADI", T::Metin, "ADI", 1, 100, true, "adı soyadı"},
        Kod("TELEFON", "telefon", 40),
        Kod("MAIL", "e-posta adresi", 200),
    };
    return a;
}

// SIFRE and MUSTERITIPI are needed for a new user alone; an update without SIFRE keeps the stored
// hash. Whether CARIKOD or SATICINO is needed depends on MUSTERITIPI, which this table cannot
// express, so KullanicilariYaz checks it after writing.
const std::vector<Alan>& KullaniciAlanlari() {
    // The limits of 4 and 128 are for the password as typed, before hashing. AKTIF is stored as 1
    // or 0, and KullanicilariYaz ends the sessions of an updated user for anything but 1.
    static const std::vector<Alan> a = {
        {"ADI", T::Metin, "ADI", 1, 40, true, "kullanıcı adı: girişte yazılan ad"},
        {"SIFRE", T::Parola, "SIFRE", 4, 128, true,
         "şifre; yalnızca Argon2id özeti saklanır, değişince açık oturumlar kapanır"},
        {"MUSTERITIPI", T::Tam, "MUSTERITIPI", 0, 4, true,
         "0 bayi, 1 satış temsilcisi (kendi bayileri), 2 yetkili satış personeli (tüm bayiler), 3–4 bayi "
         "alt kullanıcıları"},
        {"CARIKOD", T::Cari, "CARINO", 0, 0, false, "bayi kullanıcılarının (0, 3, 4) cari kodu"},
        {"SATICINO", T::Satici, "SATICINO", 0, 0, false, "temsilcinin (1) numarası"},
        {"AKTIF", T::Mantik, "AKTIF", 0, 1, false, "false: giriş yapamaz, açık oturumları kapanır"},
        Kod("MAIL", "e-posta adresi", 200),
    };
    return a;
}

namespace {

// The key field of all four document kinds, kept in one place so that their limits cannot drift
// apart.
Alan BelgeKimligi() {
    return {"BELGEKIMLIGI",
            T::Metin,
            "BELGEKIMLIGI",
            1,
            60,
            true,
            "belgenin muhasebedeki kimliği: aynı kimlikle ikinci gönderim belgeyi günceller"};
}
// The code on the wire becomes the dealer's CARINO. A document for an unknown dealer is refused,
// and the whole request with it.
Alan BelgeCarisi() {
    return {"CARIKOD", T::Cari, "CARINO", 0, 0, true, "belgenin bayisinin cari kodu"};
}
// The zeros are unused for dates; the year limits are in OleTarihCoz. A date sent without a time
// is stored as midnight.
Alan BelgeTarihi() {
    return {"TARIH",
            T::Tarih,
            "TARIH",
            0,
            0,
            true,
            "belge tarihi, YYYY-AA-GG ya da YYYY-AA-GGTSS:DD:ss (yerel saat)"};
}

} // namespace

// Neither BORC nor ALACAK is marked as needed, so as far as this table goes a movement may carry
// either, both or none.
const std::vector<Alan>& HareketAlanlari() {
    // TURADI and EVRAK have a lower limit of 1, so naming them with an empty text is refused as
    // well.
    static const std::vector<Alan> a = {
        BelgeKimligi(),
        BelgeCarisi(),
        BelgeTarihi(),
        {"TURADI", T::Metin, "TURADI", 1, 40, true,
         "hareketin türü, ekstrede görünen ad (Devir, Tediye, Dekont …)"},
        {"EVRAK", T::Metin, "EVRAK", 1, 40, true, "evrak numarası"},
        {"BORC", T::Para, "BORC", 0, kEnCokFiyat, false, "borç, TL"},
        {"ALACAK", T::Para, "ALACAK", 0, kEnCokFiyat, false, "alacak, TL"},
        Kod("ACIKLAMA", "açıklama", 200),
        Kod("CINS", "ödeme cinsi (Nakit, Çek, Havale …)", 40),
        {"VADE", T::Tarih, "VADE", 0, 0, false, "vade tarihi"},
    };
    return a;
}

// The invoice's own fields; those of its lines are in FaturaSatirAlanlari. TOPLAM is written to
// BORC, the column a movement's debit uses, while refusals still name TOPLAM because AlanDegeri
// reports the wire name.
const std::vector<Alan>& FaturaAlanlari() {
    // TURADI may be left out, but an empty text is refused: the way to ask for the default is not
    // to send it.
    static const std::vector<Alan> a = {
        BelgeKimligi(),
        BelgeCarisi(),
        BelgeTarihi(),
        {"EVRAK", T::Metin, "EVRAK", 1, 40, true, "fatura numarası"},
        {"TURADI", T::Metin, "TURADI", 1, 40, false, "türü (varsayılan Satış Faturası)"},
        {"TOPLAM", T::Para, "BORC", 0, kEnCokFiyat, true, "faturanın KDV dahil toplamı, TL: bayinin borcu"},
        {"VADE", T::Tarih, "VADE", 0, 0, false, "vade tarihi"},
        Kod("ACIKLAMA", "açıklama", 200),
    };
    return a;
}

// KOD is a reference here and not a key: it is replaced by the item's STOKNO, and an unknown item
// refuses the request. KDV is needed on a line although it is optional on the item.
const std::vector<Alan>& FaturaSatirAlanlari() {
    static const std::vector<Alan> a = {
        {"KOD", T::Stok, "STOKNO", 0, 0, true, "satırın stok kodu (stok sistemde olmalı)"},
        {"MIKTAR", T::Ondalik, "MIKTAR", 0, kEnCokMiktar, true, "miktar, birim cinsinden"},
        {"BIRIMFIYAT", T::Para, "BIRIMFIYAT", 0, kEnCokFiyat, true, "birim fiyat, TL, KDV ve iskonto hariç"},
        {"IND1", T::Ondalik, "IND1", 0, 100, false, "1. iskonto, yüzde"},
        {"IND2", T::Ondalik, "IND2", 0, 100, false, "2. iskonto, yüzde"},
        {"KDV", T::Ondalik, "KDV", 0, 100, true, "KDV oranı, yüzde"},
    };
    return a;
}

// TUTAR goes to ALACAK, the credit side, where an invoice's total goes to BORC. Its lower limit of
// 0.01 lira is one kuruş, the smallest amount the Para type can hold, so a receipt of zero is
// refused.
const std::vector<Alan>& TahsilatAlanlari() {
    // CINS follows the rule of an invoice's TURADI: left out it is accepted, empty it is not.
    static const std::vector<Alan> a = {
        BelgeKimligi(),
        BelgeCarisi(),
        BelgeTarihi(),
        {"EVRAK", T::Metin, "EVRAK", 1, 40, true, "tahsilat makbuzunun numarası"},
        {"TUTAR", T::Para, "ALACAK", 0.01, kEnCokFiyat, true, "tahsil edilen tutar, TL"},
        {"CINS", T::Metin, "CINS", 1, 40, false, "Nakit, Çek, Senet, Havale … (varsayılan Nakit)"},
        {"VADE", T::Tarih, "VADE", 0, 0, false, "çek ya da senedin vadesi"},
        Kod("ACIKLAMA", "açıklama", 200),
    };
    return a;
}

// As with collections, the amount is a credit of at least one kuruş. TAKSIT starts at 1, so a
// single payment is sent as 1 or left out, not as 0.
const std::vector<Alan>& PosAlanlari() {
    // The masked form in KARTNO's description is 19 characters with its spaces, so the limit of 25
    // leaves some room for other groupings.
    static const std::vector<Alan> a = {
        BelgeKimligi(),
        BelgeCarisi(),
        BelgeTarihi(),
        {"EVRAK", T::Metin, "EVRAK", 1, 40, true, "ödemenin evrak numarası"},
        {"TUTAR", T::Para, "ALACAK", 0.01, kEnCokFiyat, true, "ödenen tutar, TL"},
        {"KARTNO", T::Metin, "KARTNO", 4, 25, true,
         "maskelenmiş kart numarası (5400 36** **** 1234); en çok 10 rakamı görünür, tam numara reddedilir"},
        {"ONAYKODU", T::Metin, "ONAYKODU", 1, 20, true, "bankanın onay kodu"},
        {"TAKSIT", T::Tam, "TAKSIT", 1, 36, false, "taksit sayısı (varsayılan 1)"},
        Kod("ACIKLAMA", "açıklama", 200),
    };
    return a;
}

} // namespace rvz::sunucu
