// The count badges of the main window's tabs at start-up: one BalonGetir answer gives the basket,
// new-item, campaign, announcement and backorder counts, read by column position.
#pragma once

#include "oturum.h"

#include <QString>

#include <array>
#include <exception>
#include <functional>

class QObject;

namespace rvz {
class TDBXReader;
}

namespace rvz::notices {

enum Balon { bSepet, bYeni, bKampanya, bDuyuru, bBakiye, kBalonSayisi };

using BalonBasliklari_t = std::array<QString, kBalonSayisi>;

// The five captions of the reader's current row: "3=Sepet", "0=Yeni Stoklar", "12=Kampanyalı",
// "5=Duyurular" and the backorder figure in its shortest form, "2=Bakiyeler" for 2.0.
BalonBasliklari_t BalonBasliklari(const TDBXReader& satir);

// A number as short as it can be written: "3" for 3.0, "2.5" for 2.5.
QString EnKisaSayi(double sayi);

// Fetches the counts and writes each row's captions through `yaz`; `bitti` gets the error that
// ended it (null when it ran to its end or the connection could not be opened).
void BalonYaz(QObject* sahip, const app::TOturum& oturum, std::function<void(Balon, const QString&)> yaz,
              std::function<void(std::exception_ptr)> bitti);

} // namespace rvz::notices
