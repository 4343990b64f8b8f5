/*
 * Builds the basket grid's column descriptions from the user type's rules and fits the columns of
 * a live grid. The description list is plain data: it depends on `kurallar` alone and touches no
 * widget, so a changed user type needs a new list. Fitting is a separate step on an existing grid,
 * where the screen-width rule runs before the widening to content.
 */
#include "sepet_sutunlari.h"

#include "izgara.h"
#include "sutunorani.h"

namespace rvz::sepet {

// List order is display order, so moving an entry moves its column. Each `.alan` names the dataset
// field a column shows.
std::vector<TIzgaraSutunu> SepetSutunlari(const app::KullaniciTipiKurallari& kurallar) {
    using C = SutunCinsi;
    using O = OzetCinsi;
    // The two rules have opposite senses: `sepetDurumGizli` takes a column away, `satisSutunlari`
    // brings one in. Each flag feeds both `.gorunur` and `.sunulan` of its column, so with
    // `sepetDurumGizli` true, DURUM is hidden and not offered either.
    const bool durum = !kurallar.sepetDurumGizli;
    const bool kalan = kurallar.satisSutunlari;
    // Hidden, not offered: the columns that only carry keys and codes.
    const auto gizli = [](const char* alan, int agirlik = 1) {
        // No caption is set here. The weight is 1 unless the caller passes another, as SIRANO does
        // with 0.
        return TIzgaraSutunu{.alan = alan, .gorunur = false, .sunulan = false, .agirlik = agirlik};
    };
    // Hidden at first too, but `sunulan` keeps its default, unlike in `gizli`. The caption arrives
    // as UTF-8 bytes because of its Turkish letters.
    const auto kapali = [](const char* baslik, const char* alan, int agirlik = 1) {
        return TIzgaraSutunu{
            .baslik = QString::fromUtf8(baslik), .alan = alan, .gorunur = false, .agirlik = agirlik};
    };
    // Summaries sit on three columns: a count on VERILISTARIHI and sums on MIKTAR and NETTUTAR.
    // Entries written out in full are those needing something the two helpers don't set, such as a
    // cell kind, an alignment or a summary.
    std::vector<TIzgaraSutunu> sutunlar = {
        {.baslik = kSecBasligi, .alan = "SEC", .sunulan = false, .agirlik = 1, .cins = C::OnayKutusu},
        {.baslik = "Sipariş Tarihi", .alan = "VERILISTARIHI", .agirlik = 1, .ozet = O::Adet},
        gizli("SIRANO", 0),
        kapali("Sipariş No", "SIPARISNO", 0),
        gizli("CARINO", 0),
        kapali("Tarih", "TARIH"),
        gizli("AKTAR", 0),
        gizli("STOKNO", 0),
        {.baslik = "Barkod", .alan = "BARKOD", .agirlik = 2},
        {.baslik = "FinishKod", .alan = "FINISHKOD", .agirlik = 2},
        {.baslik = "OEMNo", .alan = "OEMNO", .agirlik = 2},
        {.baslik = "Stok Açıklama", .alan = "STOKADI", .agirlik = 3, .sarmala = true},
        // Superseded since it was added: the code of the item that replaced it.
        {.baslik = "Yerine",
         .alan = "YERINE",
         .gorunur = false,
         .agirlik = 1,
         .icerikKadar = true,
         .cins = C::Yerine},
        {.baslik = "Miktar", .alan = "MIKTAR", .agirlik = 1, .ozet = O::Toplam},
        {.baslik = "Birim Fiyat", .alan = "BIRIMFIYAT", .agirlik = 1},
        {.baslik = "Tutar", .alan = "TUTAR", .agirlik = 1},
        {.baslik = "İndirim Oran", .alan = "INDIRIMYAZI", .agirlik = 2, .hizalama = Qt::AlignCenter},
        {.baslik = "İndirim Oranı %", .alan = "INDIRIMORANI1", .gorunur = false, .sunulan = false},
        gizli("INDIRIMORANI2"),
        gizli("INDIRIMORANI3"),
        {.baslik = "İndirim Tutar", .alan = "INDIRIMTUTAR", .gorunur = false, .sunulan = false},
        {.baslik = "Net Fiyat", .alan = "NETBIRIMFIYAT", .agirlik = 1},
        {.alan = "KDV", .agirlik = 1},
        {.baslik = "Vergi Tutarı", .alan = "VERGITUTARI", .agirlik = 1},
        {.baslik = "Net Tutar", .alan = "NETTUTAR", .agirlik = 1, .ozet = O::Toplam},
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
        {.alan = "OEM2", .gorunur = false},
        {.alan = "OEM3", .gorunur = false},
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
        {.baslik = "Durum", .alan = "DURUM", .gorunur = durum, .sunulan = durum, .cins = C::DurumSimgesi},
        {.baslik = "Kalan", .alan = "KALAN", .gorunur = kalan, .sunulan = kalan},
        {.alan = "INDIRIMORANI4", .gorunur = false, .agirlik = 0},
    };
    // Amounts cut in half are unreadable: no basket column narrower than what it shows.
    for (auto& s : sutunlar)
        s.icerikKadar = true;
    // The loop has overwritten `icerikKadar` in every entry, so a value given in the list above
    // has no effect.
    return sutunlar;
}

void SutunlariSigdir(TIzgara& izgara, int ekranGenisligi) {
    // Widening comes last so that content has the final say; in the other order the screen rule
    // could set a column narrower than its text again.
    SutunlariEkranaGoreSigdir(izgara, ekranGenisligi);
    IcerigeGenislet(izgara);
}

} // namespace rvz::sepet
