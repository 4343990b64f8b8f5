/*
 * Describes the columns of each history grid as plain data: dataset field, caption, weight,
 * visibility and footer summary. Small helpers build one column each, and the public functions
 * return a fresh list in display order, which IzgaraHazirla passes to a grid. The two order-line
 * grids share their tail, so a change there reaches both. TumSiparisSutunlari is the one list that
 * depends on the user type.
 */
#include "gecmis_sutunlari.h"

namespace rvz::gecmis {

namespace {

using C = SutunCinsi;
using O = OzetCinsi;

// Shown with a caption.
TIzgaraSutunu Acik(const char* baslik, const char* alan, int agirlik = 1) {
    // Fields not named here keep the defaults of TIzgaraSutunu; a caller that needs wrapping or
    // alignment changes the returned column before putting it in a list.
    return {.baslik = QString::fromUtf8(baslik), .alan = alan, .agirlik = agirlik};
}
// Hidden, the user may show it (a caption of nullptr: the header reads the field name).
TIzgaraSutunu Kapali(const char* baslik, const char* alan, int agirlik = 1) {
    // A null caption is turned into an empty string, which makes the header fall back to the field
    // name.
    return {.baslik = baslik ? QString::fromUtf8(baslik) : QString(),
            .alan = alan,
            .gorunur = false,
            .agirlik = agirlik};
}
// Hidden and never offered.
TIzgaraSutunu Gizli(const char* alan, int agirlik = 1, const char* baslik = nullptr) {
    // sunulan = false is the difference from Kapali: the column is part of the grid's definition,
    // but the user is not offered it.
    return {.baslik = baslik ? QString::fromUtf8(baslik) : QString(),
            .alan = alan,
            .gorunur = false,
            .sunulan = false,
            .agirlik = agirlik};
}
// Takes and returns the column by value so that it can wrap another helper inside a list, as in
// Ozetli(Acik("Miktar", "MIKTAR"), O::Toplam).
TIzgaraSutunu Ozetli(TIzgaraSutunu s, OzetCinsi ozet) {
    s.ozet = ozet;
    return s;
}

// The order line's columns from the net price on, the same in the order detail and in all orders.
std::vector<TIzgaraSutunu> SiparisSatiriKuyrugu() {
    // Whatever is added here appears in both order-line grids, after their own columns;
    // TumSiparisSutunlari puts a few more behind it. KDV has no caption, so its header reads the
    // field name.
    return {
        Acik("Net Fiyat", "NETBIRIMFIYAT"),
        {.alan = "KDV"},
        Acik("Vergi Tutarı", "VERGITUTARI"),
        Acik("Net Tutar", "NETTUTAR"),
        Kapali("Kur", "KUR"),
        Gizli("KURTL"),
        Gizli("VERENIDNO"),
        Kapali("Saat", "SAAT"),
        Gizli("TESLIMID"),
        Gizli("KARGOID"),
        Kapali("Açıklama", "ACIKLAMA"),
        Gizli("IDNO"),
        Gizli("VERENSIRANO"),
        Acik("Veren", "VEREN"),
        Gizli("CARIKOD", 1, "Cari Kod"),
        Gizli("CARIADI", 1, "Cari Adı"),
        Kapali(nullptr, "OEM1"),
        Kapali(nullptr, "OEM2"),
        Kapali(nullptr, "OEM3"),
        Kapali(nullptr, "OEM4"),
        Gizli("STOK_STOKNO"),
        Gizli("URETICIKODU"),
        Kapali(nullptr, "DIGERADI"),
        Kapali(nullptr, "DPKOD"),
        Kapali("Marka", "MARKA"),
        Kapali("Model", "MODEL"),
        Kapali("Ana Grup", "ANAGRUP"),
        Kapali("Özel Kod", "OZELKOD"),
        Kapali(nullptr, "PKOD"),
        Gizli("TESLIM", 0),
        Gizli("KARGO", 0),
        Acik("Teslim Edilen", "TESLIMEDILEN"),
        Ozetli(Acik("Kalan Bakiye", "KALAN"), O::Toplam),
    };
}

} // namespace

// One row per order rather than per line, so this list does without the shared tail and has no
// footer summary.
std::vector<TIzgaraSutunu> OncekiSutunlari() {
    auto verenNotu = Acik("Verenin Notu", "VERENINNOTU");
    auto alanNotu = Acik("Alanın Notu", "ALANNOTU");
    // Notes are free text and can be long, so both columns wrap. The copies placed in the list
    // below are taken after this line and carry the setting.
    verenNotu.sarmala = alanNotu.sarmala = true;
    return {
        Gizli("CARINO"),
        Acik("Sipariş No", "IDNO"),
        Acik("Tarih", "TARIH"),
        Gizli("KUR", 1, "Kur"),
        Gizli("KURTL", 1, "Kur TL"),
        Gizli("VERENIDNO"),
        Acik("Kargo Türü", "KARGO"),
        Acik("Teslim", "TESLIM"),
        Acik("Veren", "VEREN"),
        Kapali("Cari Kod", "CARIKOD"),
        Kapali("Cari Adı", "CARIADI"),
        Acik("Vergi Tutarı", "VERGI"),
        Acik("Net Tutar", "NETTUTAR"),
        Acik("Tutar", "TUTAR"),
        Acik("Durum", "DURUM"),
        Acik("Kargo Adı", "KARGOADI"),
        verenNotu,
        alanNotu,
    };
}

std::vector<TIzgaraSutunu> SiparisSatirSutunlari() {
    // The visible discount column shows the text field INDIRIMYAZI. The rate INDIRIMORANI1 carries
    // the same caption but starts hidden, so the two look alike when the user turns it on.
    auto indirim = Acik("İn.Oranı%", "INDIRIMYAZI", 2);
    indirim.hizalama = Qt::AlignCenter;
    auto stokAdi = Acik("Stok Açıklama", "STOKADI", 3);
    stokAdi.sarmala = true;
    // The weights share out the grid's width: STOKADI with 3 gets three times the share of a
    // column with 1, and BARKOD with 2 twice, before OranliSigdir widens what would be cut. The
    // first column's footer holds a count, that of MIKTAR a sum.
    std::vector<TIzgaraSutunu> s = {
        Ozetli(Acik("Sipariş Tarihi", "VERILISTARIHI"), O::Adet),
        Gizli("SIRANO", 0),
        Kapali("Sipariş No", "SIPARISNO", 0),
        Gizli("CARINO", 0),
        Kapali("Tarih", "TARIH"),
        Gizli("AKTAR", 0),
        Gizli("STOKNO", 0),
        Acik("Barkod", "BARKOD", 2),
        Acik("FinishKod", "FINISHKOD", 2),
        Acik("OEMNo", "OEMNO", 2),
        stokAdi,
        Ozetli(Acik("Miktar", "MIKTAR"), O::Toplam),
        Acik("Birim Fiyat", "BIRIMFIYAT"),
        Acik("Tutar", "TUTAR"),
        indirim,
        Kapali("İn.Oranı%", "INDIRIMORANI1"),
        Kapali(nullptr, "INDIRIMORANI2"),
        Kapali(nullptr, "INDIRIMORANI3"),
        Kapali(nullptr, "INDIRIMORANI4"),
        Gizli("INDIRIMTUTAR", 1, "İndirim Tutar"),
    };
    const auto kuyruk = SiparisSatiriKuyrugu();
    // The tail comes last, so the sum of KALAN stands at the right end of this grid.
    s.insert(s.end(), kuyruk.begin(), kuyruk.end());
    return s;
}

std::vector<TIzgaraSutunu> EkstreSutunlari() {
    // Amounts are right-aligned so that their digits line up; the summary is optional because not
    // every amount can be added up.
    auto sayi = [](const char* baslik, const char* alan, OzetCinsi ozet = O::Yok) {
        auto s = Ozetli(Acik(baslik, alan), ozet);
        s.hizalama = Qt::AlignRight | Qt::AlignVCenter;
        return s;
    };
    // BAKIYE has no sum since each row already contains the rows above it: balances of 100 and 70
    // would add up to a meaningless 170. BakiyeHesapla and HareketIncele look up BORC, ALACAK,
    // BAKIYE, D, TURADI and IDNO in the dataset by name, so hiding IDNO here does not stop a row
    // from being opened.
    return {
        Gizli("CARINO"),
        Acik("Tarih", "TARIH"),
        Acik("Tür Adı", "TURADI"),
        Acik("Evrak No", "EVRAK"),
        sayi("Borç", "BORC", O::Toplam),
        sayi("Alacak", "ALACAK", O::Toplam),
        Acik("Kur", "KUR"),
        sayi("Bakiye", "BAKIYE"),
        {.alan = "D", .hizalama = Qt::AlignCenter},
        Gizli("IDNO"),
        Acik("Açıklama", "ACIKLAMA", 3),
    };
}

std::vector<TIzgaraSutunu> FaturaSutunlari() {
    // The list is built in three steps to keep the discounts in sequence: the first two are
    // visible and end this part, discounts 3 to 8 follow from the loop, and the remaining fields
    // come after them.
    std::vector<TIzgaraSutunu> s = {
        Ozetli(Acik("Oem No", "OEMNO"), O::Adet),
        Acik("Açıklama", "STOKADI"),
        Acik("Finish Kod", "FINISHKOD"),
        Acik("Marka", "MARKA"),
        Acik("Model", "MODEL"),
        Acik("Ana Grup", "ANAGRUP"),
        Kapali("Özel Kod", "OZELKOD"),
        Acik("Birim", "BIRIM"),
        Kapali("Barkod", "BARKOD"),
        Kapali("Tarih", "STOKHAR_HAREKETTARIHI"),
        Kapali("Türü", "STOKHAR_HAREKETTIPI2"),
        Kapali("Evrak No", "EVRAKNO"),
        Ozetli(Acik("Miktar", "STOKHAR_MIKTAR"), O::Toplam),
        Acik("Birim Fiyat", "STOKHAR_TLBIRIMFIYATI"),
        Kapali("Vergi", "STOKHAR_TLVERGI"),
        Acik("Tutar", "STOKHAR_TLTUTAR"),
        Acik("%İnd1 ", "STOKHAR_INDIRIM1"),
        Acik("%İnd2", "STOKHAR_INDIRIM2"),
    };
    // Field and caption are paired by position: index 0 joins STOKHAR_INDIRIM3 with "%İnd3", index
    // 5 STOKHAR_INDIRIM8 with "%İnd8".
    static const char* const kIndirimler[] = {"STOKHAR_INDIRIM3", "STOKHAR_INDIRIM4", "STOKHAR_INDIRIM5",
                                              "STOKHAR_INDIRIM6", "STOKHAR_INDIRIM7", "STOKHAR_INDIRIM8"};
    static const char* const kIndirimBasliklari[] = {"%İnd3", "%İnd4", "%İnd5", "%İnd6", "%İnd7", "%İnd8"};
    // The bound comes from the field array alone, so a field added there needs a caption at the
    // same position; otherwise the loop reads past the caption array.
    for (std::size_t i = 0; i < std::size(kIndirimler); ++i)
        s.push_back(Gizli(kIndirimler[i], 1, kIndirimBasliklari[i]));
    // TL amounts are mostly shown, while their foreign-currency counterparts (the DOVIZ fields)
    // are defined but not offered. The user can bring up the delivery note and order references
    // marked Kapali.
    const std::vector<TIzgaraSutunu> devam = {
        Gizli("STOKHAR_DOVIZBIRIMFIYATI", 1, "Döviz Birim Fiyat"),
        Gizli("STOKHAR_DOVIZVERGI", 1, "Döviz Vergi"),
        Gizli("STOKHAR_DOVIZTUTAR", 1, "Döviz Tutar"),
        Kapali("İrsaliye No", "IRSALIYEEVRAKNO"),
        Kapali("İrsaliye Tarihi", "STOKHAR_IRSTARIHI"),
        Acik("Kdv", "KDV"),
        Gizli("STOKHAR_PARTI", 1, "Parti"),
        Gizli("STOKHAR_BEDEN", 1, "Beden"),
        Gizli("STOKHAR_RENK", 1, "Renk"),
        Kapali("Açıklama", "SATIRACIKLMASI"),
        Acik("İndirim Tutarı", "STOKHAR_TOPLAMINDIRIM"),
        Gizli("STOKHAR_MASRAF1", 1, "%Masraf1"),
        Gizli("STOKHAR_MASRAF2", 1, "%Masraf2"),
        Acik("Masraf Toplamı", "STOKHAR_TOPLAMMASRAF"),
        Gizli("STOKHAR_DOVIZTOPLAMINDIRIM", 1, "Döviz İndirim Tutar"),
        Gizli("STOKHAR_DOVIZTOPLAMMASRAF", 1, "Döviz Masraf Tutarı"),
        Kapali("Saat", "STOKHAR_SAAT"),
        Acik("Net Birim Fiyat", "STOKHAR_NETTLBIRIMFIYATI"),
        Gizli("STOKHAR_NETDOVIZBIRIMFIYATI", 1, "Net Döviz Birim Fiyat"),
        Acik("Net Tutar", "STOKHAR_NETTLTUTAR"),
        Gizli("STOKHAR_NETDOVIZTUTAR", 1, "Net Döviz Tutar"),
        Gizli("STOKHAR_KURTL", 1, "KurTL"),
        Kapali("Vade(Gün)", "STOKHAR_VADE"),
        Gizli("SIPARISTIPI"),
        Kapali("Sipariş EvrakNo", "SIPARISEVRAKNO"),
        Kapali("Sipariş Tarihi", "SIPARISTARIHI"),
        Gizli("IRSALIYETIPINO"),
        Kapali("İrsaliye Tipi", "IRSALIYETIP2"),
        Gizli("STOKCARIKOD"),
        Gizli("SUBE_NO"),
        Gizli("STOKHAR_CARINO"),
        Gizli("KUR_KURSIMGE"),
        Gizli("SATICIADI", 1, "Satıcısı"),
        Gizli("URETICIKODU"),
        Gizli("DPKOD"),
        Gizli("ENADI"),
        Gizli("PKOD"),
        Gizli("BELGENO"),
        Gizli("IDNO"),
    };
    // Appending copies the columns, so the constant list can go out of scope.
    s.insert(s.end(), devam.begin(), devam.end());
    return s;
}

std::vector<TIzgaraSutunu> TahsilatSutunlari() {
    // This table's field names are already readable Turkish, so no column has a caption and the
    // headers show the names themselves. They contain Turkish letters and spaces and have to match
    // the dataset's spelling.
    return {
        {.alan = "Tarih"},    {.alan = "Türü"},     {.alan = "Cins"},       Kapali(nullptr, "EvrakNo"),
        {.alan = "Vade"},     {.alan = "Tutar"},    Gizli("Kur"),           Gizli("KurTL"),
        {.alan = "Açıklama"}, Gizli("Döviz Tutar"), Kapali(nullptr, "Ref"), Kapali(nullptr, "Saat"),
    };
}

std::vector<TIzgaraSutunu> TumSiparisSutunlari(const app::KullaniciTipiKurallari& kurallar) {
    // The two rules point in opposite directions: satisSutunlari = true brings "Eldeki" in, while
    // sepetDurumGizli = true takes "Durum" out.
    const bool eldeki = kurallar.satisSutunlari;
    const bool durum = !kurallar.sepetDurumGizli;
    // The start resembles SiparisSatirSutunlari but is a separate list: here the numeric
    // INDIRIMORANI1 is the visible discount, SIPARISNO is not offered to the user, and ILKFIYAT is
    // added. A change to one of these columns has to be made in each list.
    std::vector<TIzgaraSutunu> s = {
        Ozetli(Acik("Sipariş Tarihi", "VERILISTARIHI"), O::Adet),
        Gizli("SIRANO"),
        Gizli("SIPARISNO", 1, "Sipariş No"),
        Kapali("Tarih", "TARIH"),
        Gizli("AKTAR"),
        Gizli("STOKNO"),
        Acik("Barkod", "BARKOD"),
        Acik("FinishKod", "FINISHKOD"),
        Acik("OEMNo", "OEMNO"),
        Acik("Stok Açıklama", "STOKADI"),
        Ozetli(Acik("Miktar", "MIKTAR"), O::Toplam),
        Acik("Birim Fiyat", "BIRIMFIYAT"),
        Gizli("ILKFIYAT", 1, "İlk Fiyat"),
        Acik("Tutar", "TUTAR"),
        Acik("İn.Oranı%", "INDIRIMORANI1"),
        Gizli("INDIRIMORANI2"),
        Gizli("INDIRIMORANI3"),
        Gizli("INDIRIMTUTAR", 1, "İndirim Tutar"),
    };
    // Goes in before the columns below, so KALAN is followed by "Eldeki" and "Durum" where the
    // user type has them.
    const auto kuyruk = SiparisSatiriKuyrugu();
    s.insert(s.end(), kuyruk.begin(), kuyruk.end());
    // One flag drives both gorunur and sunulan, so a column the user type may not see is also
    // missing from the offered ones and cannot be switched on. With satisSutunlari false, "Eldeki"
    // behaves like a Gizli column; with true, like an Acik one. "Durum" also sets its own cell
    // kind through cins.
    s.insert(
        s.end(),
        {
            Gizli("STOKHAR_NO"),
            {.baslik = "Eldeki", .alan = "ELDEKI", .gorunur = eldeki, .sunulan = eldeki},
            {.baslik = "Durum", .alan = "DURUM", .gorunur = durum, .sunulan = durum, .cins = C::DurumSimgesi},
            Gizli("ALINANSIPARIS"),
            Gizli("VERILENSIPARIS"),
        });
    return s;
}

} // namespace rvz::gecmis
