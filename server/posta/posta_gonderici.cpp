/*
 * Delivers the waiting rows of posta_kutusu on a background thread. Baslat starts Dongu, which
 * calls Tur and then sleeps until the next planned attempt or until Uyandir or Durdur wakes it.
 * Tur lists the due rows and hands them one by one to Dene, which claims a row in a transaction,
 * sends it after the commit and records the outcome. The flags dur_ and uyandirildi_ pass between
 * threads under kilit_, while the attempt count in the database settles which of several servers
 * sends a mail.
 */
#include "posta_gonderici.h"

#include "gunluk.h"
#include "ileti.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <random>

namespace rvz::sunucu {

namespace {

// The outbox keeps the time of the call as an OLE date in local time.
std::int64_t OleTarihtenUnix(double ole) {
    using namespace std::chrono;
    // The whole part counts days from 30.12.1899 and the fraction is the time of day: 45657.75 is
    // 31.12.2024, 18:00. A fraction that rounds up to 86400 seconds gives hour 24, which mktime
    // carries into the next day.
    const auto gun = static_cast<std::int64_t>(std::floor(ole));
    const auto saniye = std::llround((ole - static_cast<double>(gun)) * 86400.0);
    const year_month_day tarih{sys_days{year{1899} / December / day{30}} + days{gun}};
    std::tm t{};
    t.tm_year = static_cast<int>(tarih.year()) - 1900;
    t.tm_mon = static_cast<int>(static_cast<unsigned>(tarih.month())) - 1;
    t.tm_mday = static_cast<int>(static_cast<unsigned>(tarih.day()));
    t.tm_hour = static_cast<int>(saniye / 3600);
    t.tm_min = static_cast<int>(saniye / 60 % 60);
    t.tm_sec = static_cast<int>(saniye % 60);
    // Lets mktime work out whether summer time applied on that date.
    t.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&t));
}

std::string RastgeleKimlik() {
    std::random_device r;
    std::uniform_int_distribution<unsigned> onalti(0, 15);
    std::string s;
    for (int i = 0; i < 20; ++i)
        s += "0123456789abcdef"[onalti(r)];
    return s;
}

// Outbox rows written before the password had its own column hold it as a "sifre: " line.
std::string EskiSifreSatiriniSil(const std::string& govde) {
    // Drops each line that starts with "sifre: " together with its line end, and copies the others
    // unchanged.
    std::string s;
    std::size_t bas = 0;
    while (bas < govde.size()) {
        auto son = govde.find('\n', bas);
        son = son == std::string::npos ? govde.size() : son + 1;
        if (govde.compare(bas, 7, "sifre: ") != 0)
            s.append(govde, bas, son - bas);
        bas = son;
    }
    return s;
}

std::int64_t GercekSaat() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

// Doubles from 30 seconds: 30, 60, 120, 240, 480, 960, 1920, and then 3600, since 30 << 7 = 3840
// is over the cap. Later attempts return early, which also keeps the shift small.
std::int64_t YenidenDenemeSuresi(std::int64_t deneme) {
    constexpr std::int64_t ilk = 30, enCok = 3600;
    if (deneme < 1)
        return ilk;
    if (deneme > 8)
        return enCok;
    return std::min(ilk << (deneme - 1), enCok);
}

// An empty `saat` falls back to the system clock.
PostaGonderici::PostaGonderici(Depo& depo, SmtpAyarlari ayarlar, std::unique_ptr<PostaTasiyici> tasiyici,
                               Saat saat)
    : depo_(depo), ayarlar_(std::move(ayarlar)), tasiyici_(std::move(tasiyici)),
      saat_(saat ? std::move(saat) : Saat(&GercekSaat)) {}

// The thread uses this object, so it must have ended before the members go.
PostaGonderici::~PostaGonderici() {
    Durdur();
}

// Answers when the next attempt is due, or nothing when no mail is waiting. `hepsi` lifts the time
// limit, so mails still backing off are tried too.
std::optional<std::int64_t> PostaGonderici::Tur(bool hepsi) {
    auto b = depo_.Al();
    const auto simdi = saat_();
    const auto sinir = hepsi ? std::numeric_limits<std::int64_t>::max() : simdi;
    // The numbers are collected before any sending, because Dene updates the same rows.
    std::vector<std::int64_t> sirada;
    for (const auto& r : b->Sorgula("SELECT SIRANO FROM posta_kutusu WHERE DURUM = ? AND SONRAKIDENEME <= ? "
                                    "ORDER BY SIRANO",
                                    {static_cast<std::int64_t>(PostaDurumu::Bekliyor), sinir})
                             .satirlar)
        sirada.push_back(Sayi(r[0]));
    for (auto sirano : sirada) {
        {
            // Checked before each mail, so a stop does not wait for the whole list.
            std::lock_guard k(kilit_);
            if (dur_)
                break;
        }
        Dene(*b, sirano, simdi, hepsi);
    }
    // Asked only after the loop, as failed attempts have been given new times by then.
    const auto sonraki = b->Tek("SELECT MIN(SONRAKIDENEME) FROM posta_kutusu WHERE DURUM = ?",
                                {static_cast<std::int64_t>(PostaDurumu::Bekliyor)});
    if (std::holds_alternative<std::monostate>(sonraki))
        return std::nullopt;
    return Sayi(sonraki);
}

// True means an attempt was made, even a failed one; false means the row was no longer there to
// claim.
bool PostaGonderici::Dene(DepoBaglantisi& b, std::int64_t sirano, std::int64_t simdi, bool hepsi) {
    GidenPosta p;
    std::string tur, govde;
    std::int64_t deneme = 0;
    {
        // The claim: the attempt is counted and the next one planned before the relay is
        // asked, so a process killed during the attempt still backs off.
        Islem islem(b);
        // Repeats Tur's conditions, since the row may have been sent or postponed since it was
        // listed.
        auto s = b.Sorgula("SELECT TARIH, TUR, YANITLA, BASLIK, GOVDE, SIFRE, MESAJKIMLIGI, DENEME "
                           "FROM posta_kutusu WHERE SIRANO = ? AND DURUM = ? AND SONRAKIDENEME <= ?",
                           {sirano, static_cast<std::int64_t>(PostaDurumu::Bekliyor),
                            hepsi ? std::numeric_limits<std::int64_t>::max() : simdi});
        if (s.Bos())
            return false;
        const auto& r = s.satirlar[0];
        p.sirano = sirano;
        p.tarih = OleTarihtenUnix(Ondalik(r[0]));
        tur = Metin(r[1]);
        p.yanitla = Metin(r[2]);
        p.baslik = Metin(r[3]);
        govde = Metin(r[4]);
        p.govde = govde;
        // Only the outgoing text gets the password; `govde` stays as stored for the update after
        // sending.
        if (const auto sifre = Metin(r[5]); !sifre.empty())
            p.govde += "\nİstenen şifre: " + sifre + "\n";
        p.kimlik = Metin(r[6]);
        // Made at the first claim and stored by the update below, so later attempts find and reuse
        // it.
        if (p.kimlik.empty())
            p.kimlik = RastgeleKimlik();
        // For a new mail DENEME goes from 0 to 1, the next attempt is planned 30 seconds on, and
        // the update lands only if the row still holds 0.
        deneme = Sayi(r[7]) + 1;
        // Conditional on the attempt count read above: of two servers on one database that read
        // the same mail, only the one whose update lands sends it.
        if (b.Calistir("UPDATE posta_kutusu SET DENEME = ?, SONRAKIDENEME = ?, MESAJKIMLIGI = ? "
                       "WHERE SIRANO = ? AND DENEME = ? AND DURUM = ?",
                       {deneme, simdi + YenidenDenemeSuresi(deneme), p.kimlik, sirano, deneme - 1,
                        static_cast<std::int64_t>(PostaDurumu::Bekliyor)}) != 1)
            return false;
        // Committed before the relay is asked, so no transaction stays open during a slow
        // delivery.
        islem.Onayla();
    }
    p.gonderen = ayarlar_.gonderen;
    p.alici = ayarlar_.alici;
    // Only a PostaHatasi is handled here: the row keeps waiting, with the time planned in the
    // claim. Other exceptions leave Tur and reach Dongu.
    try {
        tasiyici_->Gonder(IletiOlustur(p));
    } catch (const PostaHatasi& e) {
        b.Calistir("UPDATE posta_kutusu SET SONHATA = ? WHERE SIRANO = ?", {std::string(e.what()), sirano});
        Gunluk("posta #" + std::to_string(sirano) + " gönderilemedi (" + std::to_string(deneme) +
               ". deneme, " + std::to_string(YenidenDenemeSuresi(deneme)) +
               " sn sonra yeniden): " + e.what());
        return true;
    }
    // A requested password leaves the outbox once the distributor has it.
    b.Calistir("UPDATE posta_kutusu SET DURUM = ?, GONDERILDI = ?, SONHATA = '', SIFRE = '', GOVDE = ? "
               "WHERE SIRANO = ?",
               {static_cast<std::int64_t>(PostaDurumu::Gonderildi), simdi,
                tur == "SIFRE" ? EskiSifreSatiriniSil(govde) : govde, sirano});
    Gunluk("posta #" + std::to_string(sirano) + " gönderildi");
    return true;
}

void PostaGonderici::Baslat() {
    {
        std::lock_guard k(kilit_);
        // Cleared before the thread starts; a flag left from an earlier Durdur would end it after
        // one round.
        dur_ = false;
    }
    is_ = std::thread([this] { Dongu(); });
}

// The flag is set before Iptal and the wake-up, so the thread finds it as soon as it returns from
// either. The joinable check allows a call without Baslat, or a second call.
void PostaGonderici::Durdur() {
    {
        std::lock_guard k(kilit_);
        dur_ = true;
    }
    tasiyici_->Iptal();
    uyandir_.notify_all();
    if (is_.joinable())
        is_.join();
}

void PostaGonderici::Uyandir() {
    {
        std::lock_guard k(kilit_);
        // The flag keeps a wake-up that arrives while Tur is running; the next wait then ends at
        // once.
        uyandirildi_ = true;
    }
    uyandir_.notify_all();
}

void PostaGonderici::Dongu() {
    // Without a wake-up, a look every five minutes finds mails that another process stored.
    constexpr std::int64_t enUzun = 300;
    bool ilk = true;
    for (;;) {
        std::optional<std::int64_t> sonraki;
        try {
            // The first round after a start tries every waiting mail, whatever its planned time.
            sonraki = Tur(ilk);
        } catch (const std::exception& e) {
            Gunluk(std::string("posta kutusu işlenemedi: ") + e.what());
            sonraki = saat_() + 30;
        }
        ilk = false;
        // At least one second, so an overdue row cannot make the loop spin; a mail due in 3600
        // seconds still means a look after 300.
        const auto bekle = sonraki ? std::clamp<std::int64_t>(*sonraki - saat_(), 1, enUzun) : enUzun;
        std::unique_lock k(kilit_);
        uyandir_.wait_for(k, std::chrono::seconds(bekle), [this] { return dur_ || uyandirildi_; });
        uyandirildi_ = false;
        if (dur_)
            return;
    }
}

} // namespace rvz::sunucu
