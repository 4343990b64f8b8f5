/*
 * Checks who is calling and what they may do, and cleans input for the business handlers.
 * ArayanBul turns a session key into an Arayan, which IsKaydet's wrapper takes from the call
 * context and hands to the handler with a storage connection. Handlers then pass a dealer number,
 * or a session record through OturumCarisi, to CariYetkisi before acting on it. A refusal is
 * thrown as IsHatasi, whose text is written for the user.
 */
#include "ortam.h"

#include "baglantiu.h"
#include "gunluk.h"
#include "parola.h"
#include "stok_dizini.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace rvz::sunucu {

// Defined here, where StokDizini is complete; the header only forward-declares it for the default
// in IsOrtami.
std::shared_ptr<StokDizini> YeniStokDizini() {
    return std::make_shared<StokDizini>();
}

std::int64_t UnixSaniye() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::optional<Arayan> ArayanBul(const IsOrtami& o, DepoBaglantisi& b, const CagriBaglami& baglam) {
    if (baglam.makineId.empty() || baglam.oturumAnahtari.empty())
        return std::nullopt;
    const auto simdi = o.saat();
    const auto ozet = AnahtarOzeti(baglam.oturumAnahtari);
    // The machine join also ties the session to the current registration: once the machine belongs
    // to another user, the old session finds no row. With 12 hours allowed, a row last active
    // exactly 43200 seconds ago has already expired.
    auto s =
        b.Sorgula("SELECT k.SIRANO, k.ADI, k.MUSTERITIPI, COALESCE(k.CARINO, 0), COALESCE(k.SATICINO, 0), "
                  "k.AKTIF, o.SONETKINLIK FROM oturumlar o JOIN kullanicilar k ON k.SIRANO = o.KULLANICI "
                  "JOIN makineler m ON m.BILGISAYARID = o.BILGISAYARID AND m.KULLANICI = o.KULLANICI "
                  "WHERE o.OZET = ? AND o.BILGISAYARID = ? AND o.SONETKINLIK > ?",
                  {ozet, baglam.makineId, simdi - o.ayarlar.oturumSuresi.count()});
    if (s.Bos())
        return std::nullopt;
    const auto& r = s.satirlar[0];
    if (Sayi(r[5]) != 1)
        return std::nullopt; // a disabled user has no rights
    // The idle time counts from the last call; written at most once a minute.
    if (simdi - Sayi(r[6]) >= 60)
        b.Calistir("UPDATE oturumlar SET SONETKINLIK = ? WHERE OZET = ?", {simdi, ozet});
    return Arayan{static_cast<int>(Sayi(r[0])), Metin(r[1]),
                  static_cast<int>(Sayi(r[2])), static_cast<int>(Sayi(r[3])),
                  static_cast<int>(Sayi(r[4])), baglam.makineId};
}

void CariYetkisi(DepoBaglantisi& b, const Arayan& a, std::int64_t carino) {
    const char* ret = "Bu cari hesap için yetkiniz yok.";
    if (a.tip == 2) {
        if (b.TekSayi("SELECT COUNT(*) FROM cariler WHERE CARINO = ?", {carino}) == 0)
            throw IsHatasi("Cari hesap bulunamadı.");
        return;
    }
    // An unknown dealer and one assigned to someone else get the same answer, so the caller cannot
    // tell them apart.
    if (a.tip == 1) {
        if (b.TekSayi("SELECT COUNT(*) FROM cariler WHERE CARINO = ? AND SATICINO = ?",
                      {carino, a.saticino}) == 0)
            throw IsHatasi(ret);
        return;
    }
    if (carino != a.carino)
        throw IsHatasi(ret);
}

int OturumCarisi(DepoBaglantisi& b, const Arayan& a, const Konumlar& k, int konum) {
    if (k.Bos(konum))
        throw IsHatasi("Oturum bilgisi gönderilmedi.");
    // The record comes from the caller, so its CARINO is only a claim until CariYetkisi accepts
    // it. The cast below relies on the class requested here.
    const auto kayit = GirdiKaydiCoz(k.KayitMetni(konum), TSonucBilgisi::kSinif);
    const int carino = static_cast<const TSonucBilgisi&>(*kayit).CARINO;
    CariYetkisi(b, a, carino);
    return carino;
}

void IsKaydet(Dagitici& d, IsOrtami& o, std::string_view uye, std::function<void(IsCagrisi&)> f) {
    // The wrapper keeps a reference to `o`, which must outlive the dispatcher's use of it.
    // IsCagrisi holds references too, so a handler must not keep it after returning.
    d.Kaydet(uye, [&o, f = std::move(f)](const CagriBaglami& baglam, Konumlar& k) {
        auto b = o.depo.Al();
        try {
            // Found by the access check (IsYontemleriniKaydet) before the call was read.
            const auto* arayan = std::any_cast<Arayan>(&baglam.arayan);
            if (!arayan)
                throw IsHatasi(std::string(kOturumAcilmamis));
            IsCagrisi c{o, *b, *arayan, k};
            f(c);
        } catch (const DepoHatasi& e) {
            Gunluk("veritabanı hatası (" + std::string(k.Uyesi().ad) + "): " + e.what());
            throw IsHatasi(std::string(kVeritabaniHatasi));
        }
    });
}

std::string TemizMetin(std::string_view s, std::size_t enCok, std::string_view alan, bool satirli) {
    // Most texts have nothing to remove and fit: they are taken as they are.
    std::size_t harfler = 0;
    bool temiz = true;
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        temiz = temiz && u >= 0x20 && u != 0x7F;
        // Counts UTF-8 characters by skipping continuation bytes: "ş" is two bytes but one
        // character.
        harfler += (u & 0xC0) != 0x80;
    }
    if (temiz && harfler <= enCok)
        return std::string(s);
    std::string t;
    t.reserve(std::min(s.size(), enCok * 4));
    std::size_t harf = 0;
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            // A carriage return goes even when `satirli` is set, so "\r\n" becomes "\n".
            if (!(satirli && (c == '\n' || c == '\t')) && c != '\r')
                continue;
            if (c == '\r')
                continue;
        }
        // Removed characters never reach this count, so a text over the limit only because of them
        // is accepted.
        if ((u & 0xC0) != 0x80 && ++harf > enCok)
            throw IsHatasi(std::string(alan) + " en çok " + std::to_string(enCok) + " karakter olabilir.");
        t += c;
    }
    return t;
}

double MiktarDenetle(double miktar) {
    // NaN would pass both comparisons, hence the isfinite test.
    if (!std::isfinite(miktar) || miktar <= 0)
        throw IsHatasi("Miktar sıfırdan büyük olmalıdır.");
    if (miktar > 100000)
        throw IsHatasi("Miktar en çok 100.000 olabilir.");
    return miktar;
}

double TarihDenetle(double t) {
    if (!std::isfinite(t) || t < 2 || t > 109575)
        throw IsHatasi("Tarih geçersiz.");
    return t;
}

// Reads the system clock directly, so replacing IsOrtami::saat does not affect it.
double Simdi() {
    const auto t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm yerel{};
    localtime_r(&t, &yerel);
    return OleTarih(yerel.tm_year + 1900, yerel.tm_mon + 1, yerel.tm_mday, yerel.tm_hour, yerel.tm_min,
                    yerel.tm_sec);
}

} // namespace rvz::sunucu
