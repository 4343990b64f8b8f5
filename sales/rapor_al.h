// RaporAl: a PDF report drawn by the server, saved in the user's documents folder and opened
// with the desktop's PDF viewer.
#pragma once

#include "baglanti.h"
#include "baglantiu.h"

#include <QDate>
#include <QString>

#include <functional>

class QObject;

namespace rvz::sales {

struct RaporIstegi {
    int raporno = 0;
    int carino = 0;
    QString saticiadi;
    QDate tarih1, tarih2;
};

// The reports of the customer selection's popup.
enum class RaporCinsi {
    CariOzeti,        // "Cari Özeti Göster": report 6 of the row's dealer at one date
    AlisSatisTablosu, // "Cari Alış Satış Tablosu (Satıcılı)": report 7 of the row's dealer, two dates
    TopluAlacakVadeleri, // "Cari Toplu Alacak Vadeleri": report 6 of every dealer at one date
};

// Whether the report is about the focused row's dealer, and whether it asks for two dates.
bool SatirRaporu(RaporCinsi cins);
bool IkiTarihli(RaporCinsi cins);

// What the report sends: the row's CARINO and SATICISI (for the row reports), the session's
// name for a representative's "Cari Toplu Alacak Vadeleri" ("." for everyone else), the dates.
RaporIstegi RaporIstegiYap(RaporCinsi cins, int carino, const QString& saticisi, const TSonucBilgisi& bilgi,
                           const QDate& tarih1, const QDate& tarih2);

// "rapor<raporno + carino>.pdf" in the documents folder.
QString RaporDosyasi(int raporno, int carino);
// The file a report is saved in: RaporDosyasi's, unless another report (another number or
// dealer) was saved under that name in this run and may be open in the viewer; then the first of
// "rapor<N> (2).pdf", "rapor<N> (3).pdf" … that no other report holds. The same report again
// takes its own name again.
QString RaporDosyasiAyir(int raporno, int carino);

// Deletes the report's old file, asks the server for the PDF in the background and, when the
// bytes arrive whole, saves and opens it. A report that cannot be drawn leaves no file, opens
// nothing and is told in one short warning. `sahip` is the window the answer belongs to.
void RaporAl(QObject* sahip, const app::BaglantiParametreleri& ayarlar, const TSonucBilgisi& bilgi,
             const RaporIstegi& istek);

// An OLE Automation date (days since 1899-12-30) of a calendar date.
double OleTarihi(const QDate& tarih);

} // namespace rvz::sales
