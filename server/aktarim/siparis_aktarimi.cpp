/*
 * Gives orders out in pages and takes back their acknowledgement, state and delivered or cancelled
 * amounts. Orders are paged by AKTARIMNO, a number drawn from a shared counter when SiparisleriVer
 * first meets the order; the caller passes the last "next" to continue. The IDNO and line SIRANO
 * given out there are the keys that SiparisAlindi and SiparisGuncelle expect back.
 */
#include "siparis_aktarimi.h"

#include "degisiklik.h"
#include "para_kurali.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace rvz::sunucu {

namespace {

constexpr std::string_view kAktarimSirasi = "siparis_aktarimi";

// Numbers the orders that have none yet, in IDNO order. With the counter at 7, orders 12 and 15
// get 8 and 9, and 9 is stored. Since numbers are given to orders already visible here, one that
// is committed late still gets a number above those handed out before, where paging by IDNO could
// pass it by.
void ImlecleriVer(DepoBaglantisi& b) {
    Islem islem(b);
    // The counter is read with the row lock before the orders are looked up, so that two calls at
    // once don't give out the same numbers. The counter's row must exist already: it is updated
    // below, not inserted.
    auto son = Sayi(b.Tek("SELECT SAYAC FROM degisiklikler WHERE TUR = ?" + std::string(SatirKilidi(b)),
                          {std::string(kAktarimSirasi)}));
    const auto yeniler = b.Sorgula("SELECT IDNO FROM siparisler WHERE AKTARIMNO IS NULL ORDER BY IDNO");
    if (yeniler.Bos())
        return;
    for (const auto& r : yeniler.satirlar)
        b.Calistir("UPDATE siparisler SET AKTARIMNO = ? WHERE IDNO = ?", {++son, r[0]});
    b.Calistir("UPDATE degisiklikler SET SAYAC = ? WHERE TUR = ?", {son, std::string(kAktarimSirasi)});
    islem.Onayla();
}

// The type is tested first because get<double> throws nlohmann's own error on a non-number. Zero
// is allowed, so an amount reported earlier can be taken back.
double Miktar(const nlohmann::json& v, std::size_t sira, const char* ad) {
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0)
        throw AktarimHatasi(sira, std::string("'") + ad + "' sıfır ya da pozitif bir sayı olmalı");
    return v.get<double>();
}

} // namespace

nlohmann::json SiparisleriVer(Depo& depo, std::int64_t sonra, std::int64_t adet) {
    auto b = depo.Al();
    // Commits the new numbers in a transaction of its own before the reading one opens, so the
    // query below finds them.
    ImlecleriVer(*b);
    Islem islem(*b, false);
    // The delivery, carrier and user are left joins with an empty text as fallback, so an order
    // without them is still listed.
    const auto siparisler = b->Sorgula(
        "SELECT o.AKTARIMNO, o.IDNO, c.CARIKOD, c.CARIADI, o.TARIH, o.DURUM, o.VERENINNOTU, "
        "COALESCE(t.ADI, ''), COALESCE(k.ADI, ''), COALESCE(kf.ADI, ''), COALESCE(u.ADI, ''), o.ALINDI "
        "FROM siparisler o JOIN cariler c ON c.CARINO = o.CARINO "
        "LEFT JOIN teslim_turleri t ON t.ID = o.TESLIMID LEFT JOIN kargo_turleri k ON k.ID = o.KARGOID "
        "LEFT JOIN kargo_firmalari kf ON kf.SIRANO = o.KARGOFIRMA "
        "LEFT JOIN kullanicilar u ON u.SIRANO = o.VERENSIRANO "
        "WHERE o.AKTARIMNO > ? ORDER BY o.AKTARIMNO LIMIT ?",
        {sonra, adet});
    auto liste = nlohmann::json::array();
    // Starts from the caller's own cursor, so an empty page answers "next" unchanged and the
    // caller can ask again with it. After 7 with `adet` 2, orders 8 and 9 come back and "next" is
    // 9.
    std::int64_t sonImlec = sonra;
    for (const auto& r : siparisler.satirlar) {
        sonImlec = Sayi(r[0]);
        auto satirlar = nlohmann::json::array();
        for (const auto& l :
             b->Sorgula(
                  "SELECT l.SIRANO, s.KOD, s.ADI, l.MIKTAR, l.BIRIMFIYAT, l.IND1, l.IND2, l.IND3, l.IND4, "
                  "l.KDV, l.TESLIMEDILEN, l.IPTALEDILEN FROM siparis_satirlari l "
                  "JOIN stoklar s ON s.STOKNO = l.STOKNO WHERE l.SIPARISNO = ? ORDER BY l.SIRANO",
                  {r[1]})
                 .satirlar)
            satirlar.push_back({{"SIRANO", Sayi(l[0])},
                                {"KOD", Metin(l[1])},
                                {"ADI", Metin(l[2])},
                                {"MIKTAR", Ondalik(l[3])},
                                {"BIRIMFIYAT", Liraya(Sayi(l[4]))},
                                {"IND1", Ondalik(l[5])},
                                {"IND2", Ondalik(l[6])},
                                {"IND3", Ondalik(l[7])},
                                {"IND4", Ondalik(l[8])},
                                {"KDV", Ondalik(l[9])},
                                {"TESLIMEDILEN", Ondalik(l[10])},
                                {"IPTALEDILEN", Ondalik(l[11])}});
        liste.push_back({{"cursor", sonImlec},
                         {"IDNO", Sayi(r[1])},
                         {"CARIKOD", Metin(r[2])},
                         {"CARIADI", Metin(r[3])},
                         {"TARIH", OleIso(Ondalik(r[4]))},
                         {"DURUM", Sayi(r[5])},
                         {"VERENINNOTU", Metin(r[6])},
                         {"TESLIM", Metin(r[7])},
                         {"KARGO", Metin(r[8])},
                         {"KARGOFIRMA", Metin(r[9])},
                         {"VEREN", Metin(r[10])},
                         {"acknowledged", Sayi(r[11]) != 0},
                         {"lines", std::move(satirlar)}});
    }
    return {{"orders", std::move(liste)}, {"next", sonImlec}};
}

bool SiparisAlindi(Depo& depo, std::int64_t idno, std::int64_t simdi) {
    auto b = depo.Al();
    Islem islem(*b);
    // Existence is asked separately, because the update below also changes no row when the order
    // was acknowledged before.
    if (b->TekSayi("SELECT COUNT(*) FROM siparisler WHERE IDNO = ?", {idno}) == 0)
        return false;
    // The condition on ALINDI keeps the time of the first acknowledgement; repeating the call
    // still answers true.
    b->Calistir("UPDATE siparisler SET ALINDI = ? WHERE IDNO = ? AND ALINDI = 0", {simdi, idno});
    islem.Onayla();
    return true;
}

bool SiparisGuncelle(Depo& depo, std::int64_t idno, const nlohmann::json& govde) {
    if (!govde.is_object())
        throw AktarimHatasi(0, "gövde bir JSON nesnesi olmalı");
    for (const auto& [ad, _] : govde.items())
        if (ad != "DURUM" && ad != "lines")
            throw AktarimHatasi(0, "bilinmeyen alan '" + ad + "'");
    auto b = depo.Al();
    Islem islem(*b);
    // Locks the order's row for the whole update, since the lines below are read, checked and then
    // written; another update of the same order has to wait.
    if (b->Sorgula("SELECT IDNO FROM siparisler WHERE IDNO = ?" + std::string(SatirKilidi(*b)), {idno}).Bos())
        return false;
    if (govde.contains("DURUM")) {
        const auto& d = govde["DURUM"];
        // A number written as 2.0 is refused too, as JSON holds it as a floating-point value.
        if (!d.is_number_integer() || d.get<std::int64_t>() < 0 || d.get<std::int64_t>() > 5)
            throw AktarimHatasi(0, "'DURUM' 0 ile 5 arasında bir tamsayı olmalı");
        b->Calistir("UPDATE siparisler SET DURUM = ? WHERE IDNO = ?", {d.get<std::int64_t>(), idno});
    }
    if (govde.contains("lines")) {
        const auto& satirlar = govde["lines"];
        if (!satirlar.is_array() || satirlar.size() > kEnCokOge)
            throw AktarimHatasi(0, "'lines' en çok " + std::to_string(kEnCokOge) + " öğelik bir dizi olmalı");
        for (std::size_t i = 0; i < satirlar.size(); ++i) {
            const auto& l = satirlar[i];
            if (!l.is_object() || !l.contains("SIRANO") || !l["SIRANO"].is_number_integer())
                throw AktarimHatasi(i, "satırın 'SIRANO' alanı (tamsayı) gerekli");
            for (const auto& [ad, _] : l.items())
                if (ad != "SIRANO" && ad != "TESLIMEDILEN" && ad != "IPTALEDILEN")
                    throw AktarimHatasi(i, "bilinmeyen alan '" + ad + "'");
            const auto sirano = l["SIRANO"].get<std::int64_t>();
            // Looking the line up together with its order keeps a SIRANO of another order out,
            // which is why the update below can go by SIRANO alone.
            const auto r = b->Sorgula("SELECT MIKTAR, TESLIMEDILEN, IPTALEDILEN FROM siparis_satirlari "
                                      "WHERE SIRANO = ? AND SIPARISNO = ?",
                                      {sirano, idno});
            if (r.Bos())
                throw AktarimHatasi(i, "bu siparişin " + std::to_string(sirano) + " numaralı satırı yok");
            const double miktar = Ondalik(r.satirlar[0][0]);
            // The amounts sent are new totals, not additions, and one left out keeps its stored
            // value. With MIKTAR 10 and 4 already delivered, an IPTALEDILEN of 6 passes and 7 is
            // refused.
            const double teslim = l.contains("TESLIMEDILEN") ? Miktar(l["TESLIMEDILEN"], i, "TESLIMEDILEN")
                                                             : Ondalik(r.satirlar[0][1]);
            const double iptal = l.contains("IPTALEDILEN") ? Miktar(l["IPTALEDILEN"], i, "IPTALEDILEN")
                                                           : Ondalik(r.satirlar[0][2]);
            // The small margin absorbs binary rounding: 0.1 + 0.2 comes out slightly above 0.3 and
            // must still fit an amount of 0.3.
            if (teslim + iptal > miktar + 1e-9)
                throw AktarimHatasi(i, "teslim edilen ile iptal edilen, sipariş miktarını (" +
                                           nlohmann::json(miktar).dump() + ") aşamaz");
            b->Calistir("UPDATE siparis_satirlari SET TESLIMEDILEN = ?, IPTALEDILEN = ? WHERE SIRANO = ?",
                        {teslim, iptal, sirano});
        }
    }
    // Reached only when the state and all lines were accepted; a refused third line also drops the
    // DURUM and the two lines before it.
    islem.Onayla();
    return true;
}

} // namespace rvz::sunucu
