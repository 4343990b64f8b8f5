// The dealer's documents from the accounting system: account movements, invoices with their lines,
// collections and virtual-POS payments, each keyed by the accounting system's own identifier. They
// are rows of the statement (cari_hareketler); a new one takes its dealer's representative.
#include "aktarim_ic.h"

#include <algorithm>

namespace rvz::sunucu {

namespace {

// Writes the element's movement with the kind's fixed columns (`sabit`, only on a new row when
// `yalnizYeni`); answers its row.
YazilanSatir HareketYaz(DepoBaglantisi& b, const std::vector<Alan>& alanlar, const nlohmann::json& oge,
                        std::size_t sira, const Sutunlar& sabit, bool yalnizYeni = false,
                        const nlohmann::json* haric = nullptr) {
    Sutunlar s;
    // Only whether `haric` is null counts: non-null means that the element carries "lines", which
    // go to another table. They are erased from a copy, since the caller still reads them from its
    // own element afterwards.
    if (haric) {
        auto kopya = oge;
        kopya.erase("lines");
        s = SutunlaraCevir(b, alanlar, kopya, sira);
    } else {
        s = SutunlaraCevir(b, alanlar, oge, sira);
    }
    // Asked before SatirYaz, because after it the row is there either way. An element without
    // BELGEKIMLIGI counts as not stored, so it gets the fixed columns.
    const bool var =
        s.count("BELGEKIMLIGI") &&
        b.TekSayi("SELECT COUNT(*) FROM cari_hareketler WHERE BELGEKIMLIGI = ?", {s.at("BELGEKIMLIGI")}) > 0;
    // emplace doesn't replace a column that is already in `s`, so a value the element sent itself
    // wins over the fixed one.
    for (const auto& [sutun, deger] : sabit)
        if (!yalnizYeni || !var)
            s.emplace(sutun, deger);
    const auto y = SatirYaz(b, "cari_hareketler", "IDNO", "BELGEKIMLIGI", alanlar, std::move(s), sira);
    // Runs after the write because it reads CARINO and TARIH from the stored row. A VADE of 0
    // becomes the document's own date: TARIH 45000 with VADE 0 ends as 45000. An updated row keeps
    // the SATICINO it was given when it was new.
    if (y.yeni)
        b.Calistir(
            "UPDATE cari_hareketler SET SATICINO = (SELECT c.SATICINO FROM cariler c WHERE c.CARINO = "
            "cari_hareketler.CARINO), VADE = CASE WHEN VADE = 0 THEN TARIH ELSE VADE END WHERE IDNO = ?",
            {y.no});
    return y;
}

// Called once per element, after its writes, so an invoice with ten lines adds one to the counts.
void Say(AktarimSonucu& sonuc, const YazilanSatir& y) {
    (y.yeni ? sonuc.eklenen : sonuc.guncellenen)++;
}

} // namespace

// Passes no fixed columns: TURADI and CINS are not filled in here, unlike in the other three
// kinds' writers.
AktarimSonucu HareketleriYaz(DepoBaglantisi& b, const nlohmann::json& ogeler) {
    AktarimSonucu sonuc;
    OgeleriGez(ogeler, [&](const nlohmann::json& oge, std::size_t sira) {
        Say(sonuc, HareketYaz(b, HareketAlanlari(), oge, sira, {}));
    });
    return sonuc;
}

// An invoice's lines replace the ones it had; a new invoice needs at least one.
AktarimSonucu FaturalariYaz(DepoBaglantisi& b, const nlohmann::json& ogeler) {
    AktarimSonucu sonuc;
    OgeleriGez(ogeler, [&](const nlohmann::json& oge, std::size_t sira) {
        // False for a non-object as well, which keeps such an element away from the erase in
        // HareketYaz.
        const bool satirli = oge.is_object() && oge.contains("lines");
        const auto y = HareketYaz(b, FaturaAlanlari(), oge, sira, {{"TURADI", std::string("Satış Faturası")}},
                                  true, satirli ? &oge : nullptr);
        // Without "lines" an existing invoice has just its header updated and keeps its stored
        // lines. Whether it is new is known only from SatirYaz, so the refusal comes after the row
        // was written; no transaction is opened here, and undoing that write rests with the
        // caller's.
        if (!satirli) {
            if (y.yeni)
                throw AktarimHatasi(sira, "yeni faturanın 'lines' alanı (en az bir satır) gerekli");
            Say(sonuc, y);
            return;
        }
        const auto& satirlar = oge["lines"];
        if (!satirlar.is_array() || satirlar.empty() || satirlar.size() > kEnCokOge)
            throw AktarimHatasi(sira,
                                "'lines' 1 ile " + std::to_string(kEnCokOge) + " satırlık bir dizi olmalı");
        // Clearing by the movement's row number first means that sending the same invoice twice
        // leaves one set of lines, not two.
        b.Calistir("DELETE FROM fatura_satirlari WHERE FATURA = ?", {y.no});
        for (std::size_t i = 0; i < satirlar.size(); ++i) {
            Sutunlar s;
            // Puts the line's place, counted from 1, before the message: a fault at i = 2 reads
            // "3. satır: ...". `sira` still names the invoice.
            try {
                s = SutunlaraCevir(b, FaturaSatirAlanlari(), satirlar[i], sira);
            } catch (const AktarimHatasi& e) {
                throw AktarimHatasi(sira, std::to_string(i + 1) + ". satır: " + e.what());
            }
            // Lines are inserted afresh each time, so the fields required of a new row are
            // required even when the invoice exists. The s.at calls below throw if STOKNO, MIKTAR,
            // BIRIMFIYAT or KDV is absent.
            for (const auto& a : FaturaSatirAlanlari())
                if (a.yeniyeGerekli && !s.count(a.sutun))
                    throw AktarimHatasi(sira, std::to_string(i + 1) + ". satır: '" + std::string(a.ad) +
                                                  "' alanı gerekli");
            b.Calistir("INSERT INTO fatura_satirlari (FATURA, STOKNO, MIKTAR, BIRIMFIYAT, IND1, IND2, KDV) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)",
                       {y.no, s.at("STOKNO"), s.at("MIKTAR"), s.at("BIRIMFIYAT"),
                        s.count("IND1") ? s.at("IND1") : Veri{0.0},
                        s.count("IND2") ? s.at("IND2") : Veri{0.0}, s.at("KDV")});
        }
        Say(sonuc, y);
    });
    return sonuc;
}

AktarimSonucu TahsilatlariYaz(DepoBaglantisi& b, const nlohmann::json& ogeler) {
    AktarimSonucu sonuc;
    OgeleriGez(ogeler, [&](const nlohmann::json& oge, std::size_t sira) {
        // TURADI and CINS are set on a new row only, so an update that doesn't send CINS leaves
        // the stored one alone.
        Say(sonuc, HareketYaz(b, TahsilatAlanlari(), oge, sira,
                              {{"TURADI", std::string("Tahsilat")}, {"CINS", std::string("Nakit")}}, true));
    });
    return sonuc;
}

// A card payment: a collection of kind "Sanal POS" with the card's masked number, the bank's
// approval and the instalments, from which the server draws the receipt. A whole card number is
// refused: it must never rest here.
AktarimSonucu PosOdemeleriniYaz(DepoBaglantisi& b, const nlohmann::json& ogeler) {
    AktarimSonucu sonuc;
    OgeleriGez(ogeler, [&](const nlohmann::json& oge, std::size_t sira) {
        if (!oge.is_object())
            throw AktarimHatasi(sira, "öğe bir JSON nesnesi olmalı");
        // Splits the element in two: the three card fields go to sanalpos, the rest to
        // cari_hareketler.
        auto hareket = oge;
        nlohmann::json pos = nlohmann::json::object();
        for (const char* ad : {"KARTNO", "ONAYKODU", "TAKSIT"})
            if (hareket.contains(ad)) {
                pos[ad] = hareket[ad];
                hareket.erase(ad);
            }
        // Counts digits alone, whatever stands between them: "1234 56** **** 7890" shows 10 and
        // passes, an eleventh is refused. This comes before the first write.
        if (pos.contains("KARTNO") && pos["KARTNO"].is_string()) {
            const auto& k = pos["KARTNO"].get_ref<const std::string&>();
            if (std::count_if(k.begin(), k.end(), [](char c) { return c >= '0' && c <= '9'; }) > 10)
                throw AktarimHatasi(sira, "'KARTNO' maskelenmiş olmalı: en çok 10 rakamı görünebilir");
        }
        // The same three names as in the loop above; a new card field has to be added to both, or
        // it would be written to the movement.
        std::vector<Alan> hareketAlanlari;
        for (const auto& a : PosAlanlari())
            if (a.ad != "KARTNO" && a.ad != "ONAYKODU" && a.ad != "TAKSIT")
                hareketAlanlari.push_back(a);
        // `yalnizYeni` stays false here, so an update sets TURADI and CINS again unless the
        // element sends its own.
        const auto y = HareketYaz(b, hareketAlanlari, hareket, sira,
                                  {{"TURADI", std::string("Tahsilat")}, {"CINS", std::string("Sanal POS")}});
        const auto s = SutunlaraCevir(b, PosAlanlari(), pos, sira);
        // Asks sanalpos instead of using y.yeni, because the movement may already exist without a
        // card row, for example when HareketleriYaz wrote it first.
        const bool varOlan = b.TekSayi("SELECT COUNT(*) FROM sanalpos WHERE HAREKET = ?", {y.no}) > 0;
        if (!varOlan) {
            for (const char* ad : {"KARTNO", "ONAYKODU"})
                if (!s.count(ad))
                    throw AktarimHatasi(sira, std::string("yeni ödeme için '") + ad + "' alanı gerekli");
            // A payment sent without TAKSIT is stored with 1.
            b.Calistir("INSERT INTO sanalpos (HAREKET, KARTNO, ONAYKODU, TAKSIT) VALUES (?, ?, ?, ?)",
                       {y.no, s.at("KARTNO"), s.at("ONAYKODU"),
                        s.count("TAKSIT") ? s.at("TAKSIT") : Veri{std::int64_t{1}}});
        } else {
            // Changes just the columns that were sent; the others keep their values.
            for (const auto& [sutun, deger] : s)
                b.Calistir("UPDATE sanalpos SET " + std::string(sutun) + " = ? WHERE HAREKET = ?",
                           {deger, y.no});
        }
        Say(sonuc, y);
    });
    return sonuc;
}

} // namespace rvz::sunucu
