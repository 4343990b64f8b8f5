/*
 * Fetches a report as a PDF, saves it and opens it. RaporIstegiYap turns the chosen kind into
 * server parameters; RaporAl then picks a file name, clears an old file of that name and starts a
 * remote operation. Its first function fetches the bytes, its second saves and opens them or warns
 * the user. The names given out in this run are remembered, so different reports do not overwrite
 * each other.
 */
#include "rapor_al.h"

#include "adres_acici.h"
#include "akis.h"
#include "deger.h"
#include "klasorler.h"
#include "mesaj.h"
#include "proxim.h"
#include "uzak_islem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace rvz::sales {

namespace {

// The report each file name was saved for in this run.
std::map<QString, std::pair<int, int>>& Sahipler() {
    static std::map<QString, std::pair<int, int>> sahipler;
    return sahipler;
}

void Uyar(const QString& metin) {
    app::MesajVer(metin, app::mtUyari, app::kTamamTusu, app::mbTamam);
}

} // namespace

// True for the kinds whose request carries the row's dealer number; see RaporIstegiYap.
bool SatirRaporu(RaporCinsi cins) {
    return cins != RaporCinsi::TopluAlacakVadeleri;
}

bool IkiTarihli(RaporCinsi cins) {
    return cins == RaporCinsi::AlisSatisTablosu;
}

// Reports 6 and 7 are asked for here. With a single date, tarih1 is sent as both ends of the
// range; only AlisSatisTablosu uses tarih2.
RaporIstegi RaporIstegiYap(RaporCinsi cins, int carino, const QString& saticisi, const TSonucBilgisi& bilgi,
                           const QDate& tarih1, const QDate& tarih2) {
    switch (cins) {
    case RaporCinsi::CariOzeti:
        return {6, carino, saticisi, tarih1, tarih1};
    case RaporCinsi::AlisSatisTablosu:
        return {7, carino, saticisi, tarih1, tarih2};
    case RaporCinsi::TopluAlacakVadeleri:
        break;
    }
    // The report over all dealers is also number 6, but with dealer 0. The row's dealer and
    // `saticisi` are ignored; the seller is the user's own name when MusteriTipi is 1, otherwise
    // ".".
    return {6, 0, bilgi.MusteriTipi == 1 ? QString::fromStdString(bilgi.ADI) : QStringLiteral("."), tarih1,
            tarih1};
}

QString RaporDosyasi(int raporno, int carino) {
    // The two numbers are added, so names can collide: report 6 of dealer 101 and report 7 of
    // dealer 100 both give rapor107.pdf.
    return QDir(app::BelgelerKlasoruAl()).filePath(QStringLiteral("rapor%1.pdf").arg(raporno + carino));
}

// Resolves such collisions. If 6/101 already has rapor107.pdf, 7/100 gets "rapor107 (2).pdf", and
// asking for 6/101 again returns its first name.
QString RaporDosyasiAyir(int raporno, int carino) {
    const QString ilk = RaporDosyasi(raporno, carino);
    const std::pair kimlik{raporno, carino};
    auto& sahipler = Sahipler();
    QString ad = ilk;
    for (int n = 2;; ++n) {
        const auto it = sahipler.find(ad);
        if (it == sahipler.end() || it->second == kimlik)
            break;
        // Built from the first name each time, without its ".pdf", so the numbers do not pile up.
        ad = ilk.chopped(4) + QStringLiteral(" (%1).pdf").arg(n);
    }
    sahipler[ad] = kimlik;
    return ad;
}

double OleTarihi(const QDate& tarih) {
    return OleTarih(tarih.year(), tarih.month(), tarih.day());
}

void RaporAl(QObject* sahip, const app::BaglantiParametreleri& ayarlar, const TSonucBilgisi& bilgi,
             const RaporIstegi& istek) {
    const QString dosya = RaporDosyasiAyir(istek.raporno, istek.carino);
    // An old report of the same name is never opened in place of the one asked for.
    if (QFile::exists(dosya) && !QFile::remove(dosya)) {
        Uyar(QStringLiteral("Eski rapor dosyası silinemedi: ") + QDir::toNativeSeparators(dosya));
        return;
    }
    // Everything the operation needs is copied into locals first, because the functions below run
    // after RaporAl's references may be gone.
    const std::string satici = istek.saticiadi.toStdString();
    const double t1 = OleTarihi(istek.tarih1), t2 = OleTarihi(istek.tarih2);
    const int rapor = istek.raporno, carino = istek.carino, idno = bilgi.Sirano;
    app::UzakIslem(
        sahip, ayarlar, bilgi, 1,
        [=](app::UzakCagri& c) {
            std::int64_t boy = 0;
            // The call fills `boy`, which AkisOku then needs as the expected length.
            auto* akis = c.Istemci().RaporGetir(rapor, rapor, idno, carino, satici, t1, t2, boy);
            return AkisOku(akis, boy);
        },
        [dosya](app::UzakSonuc<std::optional<std::string>>& s) {
            if (s.BaglantiYok())
                return; // BaglantiAc has told the user
            const QString neden = s.HataMetni();
            s.HatayiAl();
            // An empty result counts as a failure too, even when no error was raised.
            if (!s.Basarili() || !s.Deger()) {
                Uyar(QStringLiteral("Rapor alınamadı.") +
                     (neden.isEmpty() ? QString() : QLatin1Char('\n') + neden));
                return;
            }
            // A fresh account may have no documents folder yet.
            QDir().mkpath(QFileInfo(dosya).absolutePath());
            // QSaveFile writes to a temporary file and puts it in place on commit, so a failed
            // save leaves no half-written report under the final name.
            QSaveFile f(dosya);
            const auto& baytlar = *s.Deger();
            // A short write is treated like a failed one; returning without a commit discards the
            // temporary file.
            if (!f.open(QIODevice::WriteOnly) ||
                f.write(baytlar.data(), static_cast<qint64>(baytlar.size())) !=
                    static_cast<qint64>(baytlar.size()) ||
                !f.commit()) {
                Uyar(QStringLiteral("Rapor kaydedilemedi: ") + QDir::toNativeSeparators(dosya));
                return;
            }
            // The report stays on disk when nothing can open it, and the message tells the user
            // where.
            if (!app::AdresAc(QUrl::fromLocalFile(dosya)))
                Uyar(QStringLiteral("Rapor kaydedildi, ancak açacak bir program bulunamadı: ") +
                     QDir::toNativeSeparators(dosya));
        });
}

} // namespace rvz::sales
