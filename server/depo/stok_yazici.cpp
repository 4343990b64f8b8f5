/*
 * Writes one stock item: finds it by its code, inserts or updates its row, replaces its search
 * entry, stores a picture if one came and reports the change. The item's number ties these steps
 * together, so it must be known before the search entry and picture are written.
 */
#include "stok_yazici.h"

#include "arama.h"
#include "degisiklik.h"
#include "para_kurali.h"

namespace rvz::sunucu {

std::int64_t StokYaz(DepoBaglantisi& b, const StokKaydi& s) {
    const auto anahtar = StokAnahtari({s.KOD, s.BARKOD, s.OEM1, s.OEM2, s.OEM3, s.OEM4, s.OEMNO, s.OZELKOD1,
                                       s.URETICIKODU, s.ADI, s.DIGERADI, s.MARKA});
    // 0 stands for no match. An item without a code is not looked up, so each call with one adds a
    // new row.
    std::int64_t no =
        s.KOD.empty() ? 0 : b.TekSayi("SELECT STOKNO FROM stoklar WHERE KOD = ? AND KOD <> ''", {s.KOD});
    // The order must follow the column lists of both statements below. These 30 values fill the
    // INSERT; the UPDATE appends STOKNO as the 31st for its WHERE.
    std::vector<Veri> p{s.KOD,
                        s.BARKOD,
                        s.BARKODNO,
                        s.OEM1,
                        s.OEM2,
                        s.OEM3,
                        s.OEM4,
                        s.OEMNO,
                        s.OZELKOD,
                        s.OZELKOD1,
                        s.URETICIKODU,
                        s.FINISHKOD,
                        s.DPKOD,
                        s.PKOD,
                        s.ADI,
                        s.DIGERADI,
                        s.MARKA,
                        s.MODEL,
                        s.ANAGRUP,
                        s.ALTGRUP,
                        s.DEPARTMAN,
                        s.BIRIM,
                        s.DURUM,
                        s.YENI,
                        s.KAMPANYA,
                        s.KALAN,
                        s.KDV,
                        Kurusa(s.LISTEFIYAT),
                        Kurusa(s.KAMPFIYAT),
                        anahtar};
    if (no == 0) {
        b.Calistir(
            "INSERT INTO stoklar (KOD, BARKOD, BARKODNO, OEM1, OEM2, OEM3, OEM4, OEMNO, OZELKOD, OZELKOD1, "
            "URETICIKODU, FINISHKOD, DPKOD, PKOD, ADI, DIGERADI, MARKA, MODEL, ANAGRUP, ALTGRUP, DEPARTMAN, "
            "BIRIM, DURUM, YENI, KAMPANYA, KALAN, KDV, LISTEFIYAT, KAMPFIYAT, ARAMA) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?)",
            p);
        // Read straight after the INSERT, before another insert on this connection can change the
        // answer.
        no = b.SonEklenenNo();
    } else {
        p.emplace_back(std::in_place_type<std::int64_t>, no);
        b.Calistir(
            "UPDATE stoklar SET KOD = ?, BARKOD = ?, BARKODNO = ?, OEM1 = ?, OEM2 = ?, OEM3 = ?, OEM4 = ?, "
            "OEMNO = ?, OZELKOD = ?, OZELKOD1 = ?, URETICIKODU = ?, FINISHKOD = ?, DPKOD = ?, PKOD = ?, "
            "ADI = ?, DIGERADI = ?, MARKA = ?, MODEL = ?, ANAGRUP = ?, ALTGRUP = ?, DEPARTMAN = ?, BIRIM = "
            "?, "
            "DURUM = ?, YENI = ?, KAMPANYA = ?, KALAN = ?, KDV = ?, LISTEFIYAT = ?, KAMPFIYAT = ?, "
            "ARAMA = ? WHERE STOKNO = ?",
            p);
        // The old search entry goes first, because the insert below writes a new one under the
        // same rowid.
        b.Calistir("DELETE FROM stok_arama WHERE rowid = ?", {no});
    }
    b.Calistir("INSERT INTO stok_arama (rowid, ANAHTAR) VALUES (?, ?)", {no, anahtar});
    // An update without a picture leaves the stored one and its RESIMVAR mark as they were.
    if (!s.RESIM.empty()) {
        b.Calistir("INSERT INTO stok_resimleri (STOKNO, RESIM) VALUES (?, ?) "
                   "ON CONFLICT (STOKNO) DO UPDATE SET RESIM = excluded.RESIM",
                   {no, s.RESIM});
        b.Calistir("UPDATE stoklar SET RESIMVAR = 1 WHERE STOKNO = ?", {no});
    }
    StoklarDegisti(b, {no});
    return no;
}

} // namespace rvz::sunucu
