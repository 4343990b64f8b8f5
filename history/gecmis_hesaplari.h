// What the history windows compute themselves: order totals, the statement's running balance,
// which document a statement row opens, the seller's note block and the payment page address.
#pragma once

#include "satir_toplamlari.h"

#include <QString>
#include <QUrl>

#include <functional>

namespace rvz {
class TVeriSeti;
}

namespace rvz::gecmis {

using SiparisToplamlari = app::SatirToplamlari;

// The totals of every line: the lines' own tax (each from its KDV), so the totals are those the
// basket showed.
SiparisToplamlari SiparisHesapla(const TVeriSeti& satirlar);

// The grand total's text: "#,###,##0.00" with at least two digits before the decimal separator.
QString GenelToplamYazisi(double tutar);

// Writes the running balance into BAKIYE (BORC − ALACAK summed in whole kuruş from the first row)
// and its side into D: "B" above zero, "A" below, one space at exactly zero.
void BakiyeHesapla(TVeriSeti& ekstre);

enum class Evrak { yok = 0, tahsilat = 1, fatura = 2 };
// By TURADI, case-sensitive: "Tediye" or "Tahsilat" exactly, otherwise any text containing "Fatura".
Evrak EvrakTuru(const QString& turadi);

// The memo "Siparişi Alanın Notu:": the receiver's note, then the seller's note under a dashed line
// when it holds more than spaces.
QString AlanNotuYazisi(const QString& bizimMesaj, const QString& saticiNotu);

// The web site's base address, ending with "/": RUVIZEZEVUV_WEB_ADRESI from the environment, or
// the address fixed at build time.
QString WebSitesiAdresiAl();

// The payment page of the virtual POS, every query value percent-encoded as UTF-8.
QString SanalPosAdresi(const QString& taban, int carino, const QString& firma, const QString& bakiye);

// The amount owed as the server writes it ("38399.20", a point before the decimals) as the user
// reads it: "38.399,20 TL". A text that is no amount is shown as it came.
QString BakiyeYazisi(const QString& sunucununYazisi);

} // namespace rvz::gecmis
