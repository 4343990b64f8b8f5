/*
 * Staff accounts are rows of personel and their sessions rows of personel_oturumlari.
 * PanelGirisYap turns a name and password into a session stored under the digest of its random
 * key; PanelOturumuBul takes that key back on later requests, digests it again and joins the
 * account to it. Setting an existing account's password or closing an account deletes its sessions
 * in the same transaction. PanelBildirimi leaves a message on a session, which the next
 * PanelOturumuBul returns and clears.
 */
#include "personel.h"

#include "parola.h"
#include "utf8.h"

#include <sodium.h>

#include <stdexcept>

namespace rvz::sunucu {

namespace {

// A password hash checked for a name that has no account, so that a wrong name costs as long as a
// wrong password and tells nothing.
const std::string& SahteOzet() {
    // Hashed on the first call and kept, so a later unknown name costs one ParolaDogrula, as a
    // known one does.
    static const std::string ozet = ParolaOzetle("yok");
    return ozet;
}

} // namespace

std::string_view RolAdi(PersonelRolu r) {
    return r == PersonelRolu::yonetici ? "yonetici" : "operator";
}

// Matches exactly. The readers below turn nothing into operatorPersoneli, so an unknown ROL in the
// database never gives manager rights.
std::optional<PersonelRolu> RolCoz(std::string_view ad) {
    if (ad == "yonetici")
        return PersonelRolu::yonetici;
    if (ad == "operator")
        return PersonelRolu::operatorPersoneli;
    return std::nullopt;
}

void PersonelEkle(Depo& depo, const std::string& ad, PersonelRolu rol, std::string_view parola,
                  std::int64_t simdi) {
    if (ad.empty() || ad.size() > 40 || !Utf8Gecerli(ad) || ad.find_first_of(" \t\r\n") != std::string::npos)
        throw std::runtime_error("personel adı 1 ile 40 karakter arasında, boşluksuz olmalı");
    if (parola.size() < 10 || parola.size() > 128)
        throw std::runtime_error("personel şifresi 10 ile 128 karakter arasında olmalı");
    // Hashed before the connection is taken, so the slow work does not hold one.
    const auto ozet = ParolaOzetle(parola);
    auto b = depo.Al();
    Islem islem(*b);
    // The update comes first, and 0 changed rows means the name is new. For an existing account it
    // also clears the lock and the count of wrong tries, and its sessions go, so browsers logged
    // in with the old password must log in again.
    if (b->Calistir(
            "UPDATE personel SET ROL = ?, SIFRE = ?, AKTIF = 1, HATALI = 0, KILITLI = 0 WHERE ADI = ?",
            {std::string(RolAdi(rol)), ozet, ad}) == 0)
        b->Calistir("INSERT INTO personel (ADI, ROL, SIFRE, OLUSTURULDU) VALUES (?, ?, ?, ?)",
                    {ad, std::string(RolAdi(rol)), ozet, simdi});
    else
        b->Calistir(
            "DELETE FROM personel_oturumlari WHERE PERSONEL = (SELECT SIRANO FROM personel WHERE ADI = ?)",
            {ad});
    islem.Onayla();
}

bool PersonelKapat(Depo& depo, const std::string& ad) {
    auto b = depo.Al();
    Islem islem(*b);
    // The row stays with AKTIF = 0, so PersonelListesi still shows it and PersonelEkle can open it
    // again.
    if (b->Calistir("UPDATE personel SET AKTIF = 0 WHERE ADI = ?", {ad}) == 0)
        return false;
    b->Calistir(
        "DELETE FROM personel_oturumlari WHERE PERSONEL = (SELECT SIRANO FROM personel WHERE ADI = ?)", {ad});
    islem.Onayla();
    return true;
}

std::vector<PersonelBilgisi> PersonelListesi(Depo& depo) {
    std::vector<PersonelBilgisi> l;
    for (const auto& r : depo.Al()->Sorgula("SELECT ADI, ROL, AKTIF FROM personel ORDER BY ADI").satirlar)
        l.push_back(
            {Metin(r[0]), RolCoz(Metin(r[1])).value_or(PersonelRolu::operatorPersoneli), Sayi(r[2]) != 0});
    return l;
}

PanelGirisi PanelGirisYap(Depo& depo, const std::string& ad, std::string_view parola, std::int64_t simdi) {
    auto b = depo.Al();
    const auto s =
        b->Sorgula("SELECT SIRANO, ROL, SIFRE, AKTIF, HATALI, KILITLI FROM personel WHERE ADI = ?", {ad});
    if (s.Bos()) {
        ParolaDogrula(SahteOzet(), parola);
        return {};
    }
    const auto& r = s.satirlar[0];
    // KILITLI is the second the lock ends. It is tested before the password, so even the right one
    // is refused until then, and tries during the lock are not counted.
    if (Sayi(r[5]) > simdi)
        return {GirisSonucu::kilitli, std::nullopt};
    // The password is checked before AKTIF, so a closed account costs the same work and gets the
    // same answer as a wrong password.
    if (!ParolaDogrula(Metin(r[2]), parola) || Sayi(r[3]) == 0) {
        // Counted in the database, so that tries made at the same time all count.
        Islem islem(*b);
        b->Calistir("UPDATE personel SET HATALI = HATALI + 1 WHERE SIRANO = ?", {r[0]});
        // With a limit of 5, the fifth wrong try at second 1000 sets KILITLI to 1900; at 1900 the
        // password is checked again, with the count back at 0.
        const bool kilit =
            b->TekSayi("SELECT HATALI FROM personel WHERE SIRANO = ?", {r[0]}) >= kPersonelHataSiniri;
        if (kilit)
            b->Calistir("UPDATE personel SET HATALI = 0, KILITLI = ? WHERE SIRANO = ?",
                        {simdi + kPersonelKilidi, r[0]});
        islem.Onayla();
        return {kilit ? GirisSonucu::kilitli : GirisSonucu::hatali, std::nullopt};
    }
    PanelOturumu o{YeniOturumAnahtari(),
                   YeniOturumAnahtari(),
                   ad,
                   RolCoz(Metin(r[1])).value_or(PersonelRolu::operatorPersoneli),
                   {}};
    Islem islem(*b);
    b->Calistir("UPDATE personel SET HATALI = 0, KILITLI = 0 WHERE SIRANO = ?", {r[0]});
    // Sessions that ended are removed as new ones begin.
    b->Calistir("DELETE FROM personel_oturumlari WHERE SONETKINLIK < ? OR BASLADI < ?",
                {simdi - kPanelOturumuBosta, simdi - kPanelOturumuEnUzun});
    b->Calistir("INSERT INTO personel_oturumlari (OZET, PERSONEL, FORMANAHTARI, BASLADI, SONETKINLIK) "
                "VALUES (?, ?, ?, ?, ?)",
                {AnahtarOzeti(o.anahtar), r[0], o.formAnahtari, simdi, simdi});
    islem.Onayla();
    return {GirisSonucu::tamam, std::move(o)};
}

std::optional<PanelOturumu> PanelOturumuBul(Depo& depo, std::string_view anahtar, std::int64_t simdi) {
    if (anahtar.size() != 64)
        return std::nullopt;
    const auto ozet = AnahtarOzeti(anahtar);
    auto b = depo.Al();
    // Both limits are inclusive: at second 100000 the last request must be at 98200 or later and
    // the login at 56800 or later.
    const auto s = b->Sorgula("SELECT o.FORMANAHTARI, p.ADI, p.ROL, o.BILDIRIM FROM personel_oturumlari o "
                              "JOIN personel p ON p.SIRANO = o.PERSONEL "
                              "WHERE o.OZET = ? AND p.AKTIF = 1 AND o.SONETKINLIK >= ? AND o.BASLADI >= ?",
                              {ozet, simdi - kPanelOturumuBosta, simdi - kPanelOturumuEnUzun});
    if (s.Bos())
        return std::nullopt;
    const auto& r = s.satirlar[0];
    // One update renews the idle time and empties the message, which was already read into the row
    // above.
    b->Calistir("UPDATE personel_oturumlari SET SONETKINLIK = ?, BILDIRIM = '' WHERE OZET = ?",
                {simdi, ozet});
    return PanelOturumu{{},
                        Metin(r[0]),
                        Metin(r[1]),
                        RolCoz(Metin(r[2])).value_or(PersonelRolu::operatorPersoneli),
                        Metin(r[3])};
}

void PanelOturumuKapat(Depo& depo, std::string_view anahtar) {
    depo.Al()->Calistir("DELETE FROM personel_oturumlari WHERE OZET = ?", {AnahtarOzeti(anahtar)});
}

void PanelBildirimi(Depo& depo, std::string_view anahtar, const std::string& metin) {
    depo.Al()->Calistir("UPDATE personel_oturumlari SET BILDIRIM = ? WHERE OZET = ?",
                        {metin, AnahtarOzeti(anahtar)});
}

bool FormAnahtariDogru(const PanelOturumu& o, std::string_view verilen) {
    // An empty stored token matches nothing, and the sizes are compared first because
    // sodium_memcmp reads the same length from both.
    return verilen.size() == o.formAnahtari.size() && !o.formAnahtari.empty() &&
           sodium_memcmp(verilen.data(), o.formAnahtari.data(), verilen.size()) == 0;
}

} // namespace rvz::sunucu
