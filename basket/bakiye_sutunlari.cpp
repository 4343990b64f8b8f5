/*
 * Turns the opening place and the customer type into a set of switches, and those switches into
 * the grid's column list. BakiyeKurallariVer starts from the rules of the customer type, and the
 * place then decides which of them count. BakiyeSutunlari reads ilkFiyat, eldeki, siparisSutunlari
 * and durum from the result; gomulu concerns the window alone. Neither function keeps state of its
 * own.
 */
#include "bakiye_sutunlari.h"

#include "kullanici_tipi.h"

namespace rvz::sepet {

BakiyeKurallari BakiyeKurallariVer(BakiyeYeri yer, int musteriTipi) {
    const auto tip = app::KurallariVer(musteriTipi);
    BakiyeKurallari k;
    // Set before the switch because the price rule depends on the customer type alone, whatever
    // the place.
    k.ilkFiyat = tip.fiyatDegistir;
    switch (yer) {
    case BakiyeYeri::Sekme:
        k.gomulu = true;
        // One rule of the type drives both switches in the tab. The menu window takes just eldeki
        // from it and leaves siparisSutunlari at its default false, so a type with satisSutunlari
        // gets "Eldeki" there but not the two order columns.
        k.eldeki = k.siparisSutunlari = tip.satisSutunlari;
        k.durum = !tip.sepetDurumGizli;
        break;
    case BakiyeYeri::Menu:
        k.eldeki = tip.satisSutunlari;
        k.durum = !tip.sepetDurumGizli;
        break;
    case BakiyeYeri::CariListesi:
        // Here the customer's type does not limit the view: both switches are forced on and durum
        // keeps its default true, even where sepetDurumGizli is set.
        k.eldeki = k.siparisSutunlari = true;
        break;
    }
    return k;
}

std::vector<TIzgaraSutunu> BakiyeSutunlari(const BakiyeKurallari& kurallar) {
    using C = SutunCinsi;
    using O = OzetCinsi;
    // Hidden and not offered: keys and codes.
    const auto gizli = [](const char* alan, int agirlik = 1) {
        // Both flags are cleared: a column with gorunur alone cleared could still be listed in the
        // chooser.
        return TIzgaraSutunu{.alan = alan, .gorunur = false, .sunulan = false, .agirlik = agirlik};
    };
    // Hidden at start, offered in the column chooser.
    const auto kapali = [](const char* baslik, const char* alan, int agirlik = 1) {
        // sunulan is not set here, so the default of TIzgaraSutunu applies; that is the difference
        // from gizli.
        return TIzgaraSutunu{
            .baslik = QString::fromUtf8(baslik), .alan = alan, .gorunur = false, .agirlik = agirlik};
    };
    // Shown or hidden as the opening says.
    const auto kurala = [](const char* baslik, const char* alan, bool gorunur) {
        // One flag feeds both fields, so a column the rules deny cannot be brought back through
        // the chooser. With kurallar.eldeki false, ELDEKI is neither shown nor offered.
        return TIzgaraSutunu{
            .baslik = QString::fromUtf8(baslik), .alan = alan, .gorunur = gorunur, .sunulan = gorunur};
    };
    // The list has the same length and order for each opening; the rules change flags and do not
    // drop entries. A new column that depends on a rule should follow the same way, through kurala
    // or through equal gorunur and sunulan as "Durum" does.
    return {
        {.baslik = "Sipariş Tarihi", .alan = "VERILISTARIHI", .agirlik = 1, .ozet = O::Adet},
        gizli("SIRANO", 0),
        {.baslik = "Sipariş No", .alan = "SIPARISNO", .gorunur = false, .sunulan = false, .agirlik = 0},
        kapali("Tarih", "TARIH"),
        gizli("AKTAR", 0),
        gizli("STOKNO", 0),
        {.baslik = "Barkod", .alan = "BARKOD", .agirlik = 2},
        {.baslik = "FinishKod", .alan = "FINISHKOD", .agirlik = 2},
        {.baslik = "OEMNo", .alan = "OEMNO", .agirlik = 2},
        {.baslik = "Stok Açıklama", .alan = "STOKADI", .agirlik = 3, .sarmala = true},
        {.baslik = "Miktar", .alan = "MIKTAR", .agirlik = 1, .ozet = O::Toplam},
        {.baslik = "Birim Fiyat", .alan = "BIRIMFIYAT", .agirlik = 1},
        kurala("İlk Fiyat", "ILKFIYAT", kurallar.ilkFiyat),
        {.baslik = "Tutar", .alan = "TUTAR", .agirlik = 1},
        {.baslik = "İn.Oranı%", .alan = "INDIRIMYAZI", .agirlik = 2, .hizalama = Qt::AlignCenter},
        kapali("İn.Oranı%", "INDIRIMORANI1"),
        {.alan = "INDIRIMORANI2", .gorunur = false},
        {.alan = "INDIRIMORANI3", .gorunur = false},
        {.alan = "INDIRIMORANI4", .gorunur = false},
        {.baslik = "İndirim Tutar", .alan = "INDIRIMTUTAR", .gorunur = false, .sunulan = false},
        {.baslik = "Net Fiyat", .alan = "NETBIRIMFIYAT", .agirlik = 1},
        {.alan = "KDV", .agirlik = 1},
        {.baslik = "Vergi Tutarı", .alan = "VERGITUTARI", .agirlik = 1},
        {.baslik = "Net Tutar", .alan = "NETTUTAR", .agirlik = 1},
        kapali("Kur", "KUR"),
        gizli("KURTL"),
        gizli("VERENIDNO"),
        kapali("Saat", "SAAT"),
        gizli("TESLIMID"),
        gizli("KARGOID"),
        kapali("Açıklama", "ACIKLAMA"),
        gizli("IDNO"),
        gizli("VERENSIRANO"),
        {.baslik = "Veren", .alan = "VEREN", .agirlik = 1},
        {.baslik = "Cari Kod", .alan = "CARIKOD", .gorunur = false, .sunulan = false},
        {.baslik = "Cari Adı", .alan = "CARIADI", .gorunur = false, .sunulan = false},
        {.alan = "OEM1", .gorunur = false},
        {.alan = "OEM3", .gorunur = false},
        {.alan = "OEM2", .gorunur = false},
        {.alan = "OEM4", .gorunur = false},
        gizli("STOK_STOKNO"),
        gizli("URETICIKODU"),
        {.alan = "DIGERADI", .gorunur = false},
        {.alan = "DPKOD", .gorunur = false},
        kapali("Marka", "MARKA"),
        kapali("Model", "MODEL"),
        kapali("Ana Grup", "ANAGRUP"),
        kapali("Özel Kod", "OZELKOD"),
        {.alan = "PKOD", .gorunur = false},
        gizli("TESLIM", 0),
        gizli("KARGO", 0),
        {.baslik = "Teslim Edilen", .alan = "TESLIMEDILEN", .agirlik = 1},
        {.baslik = "Kalan Bakiye", .alan = "KALAN", .agirlik = 1, .ozet = O::Toplam},
        gizli("IDNO", 0),
        gizli("STOKHAR_NO", 0),
        kurala("Eldeki", "ELDEKI", kurallar.eldeki),
        {.baslik = "Durum",
         .alan = "DURUM",
         .gorunur = kurallar.durum,
         .sunulan = kurallar.durum,
         .cins = C::DurumSimgesi},
        kurala("", "ALINANSIPARIS", kurallar.siparisSutunlari),
        kurala("", "VERILENSIPARIS", kurallar.siparisSutunlari),
    };
}

} // namespace rvz::sepet
