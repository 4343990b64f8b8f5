// Query pieces and table steps used by more than one area: stock rows with prices,
// order and basket lines with their amounts, dealer rows, and the caller's dealer filter.
#pragma once

#include "ortam.h"
#include "para.h"
#include "tablolar.h"

#include <string>
#include <vector>

namespace rvz::sunucu {

// The discounts a dealer gets on items that are not on campaign.
Indirimler CariIndirimleri(DepoBaglantisi& b, std::int64_t carino);

// What an item sells at: campaign items (K = 1 with a campaign price) at their campaign
// price without further discounts, others at the list price with the dealer's discounts.
struct StokFiyati {
    Kurus fiyat = 0;
    bool kampanyali = false;
};
StokFiyati StokFiyatiVer(Kurus listeFiyati, Kurus kampFiyati, std::int64_t k);

// Stock rows (columns of the three item lists); `sart` follows "FROM stoklar s".
// The columns after FIYAT depend on the dealer: IND1–IND4, INDIRIM, INDIRIMYAZI, NETFIYAT, KDVDAHIL.
Tablo StokTablosu(DepoBaglantisi& b, const std::string& sart, const std::vector<Veri>& p,
                  const Indirimler& ind);

// Order lines with their order, item and dealer columns; `sart` follows the joins.
Tablo SiparisSatirlari(DepoBaglantisi& b, const std::string& sart, const std::vector<Veri>& p,
                       std::string_view tutarMiktari = "MIKTAR");

// Appends TUTAR, INDIRIMYAZI, INDIRIMTUTAR, NETBIRIMFIYAT, VERGITUTARI and NETTUTAR computed
// from `miktarSutunu`, BIRIMFIYAT, INDIRIMORANI1..4 and KDV.
void SatirTutarlariniEkle(Tablo& t, std::string_view miktarSutunu);

// "c.CARINO ..." condition limiting dealers (alias c) to those the caller may act for.
std::string CariErisimSarti(const Arayan& a, std::vector<Veri>& p);

// Dealer rows with the columns of the dealer selection lists; `sart` follows "FROM cariler c ...".
Tablo CariTablosu(DepoBaglantisi& b, const std::string& sart, const std::vector<Veri>& p);

// Inside a writing transaction: waits until no other transaction (on any server) changes
// dealer `carino`'s basket, and keeps others waiting until this one ends. Every basket
// change that reads before it writes (adding to a line, sending the order) starts with it.
void SepetiKilitle(DepoBaglantisi& b, std::int64_t carino);

// The SQL text of the time of day ("14:05") of an OLE date column.
std::string SaatSql(const DepoBaglantisi& b, std::string_view sutun);

// Order headers with their totals (sums of the rounded line amounts) and the state as text;
// `sart` follows the joins (orders o, dealers c).
Tablo SiparisBasliklari(DepoBaglantisi& b, const std::string& sart, const std::vector<Veri>& p);

// Order state names, by state number 0..5.
const char* SiparisDurumAdi(std::int64_t durum);

} // namespace rvz::sunucu
