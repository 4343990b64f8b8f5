// The columns of the order and account history grids, as tables.
#pragma once

#include "izgarasutunu.h"
#include "kullanici_tipi.h"

#include <vector>

namespace rvz::gecmis {

// "Önceki Siparişler": the order list.
std::vector<TIzgaraSutunu> OncekiSutunlari();
// The lines of one order in "Sipariş Ayrıntısı", with their width weights.
std::vector<TIzgaraSutunu> SiparisSatirSutunlari();
// "Cari Ekstre": the statement, BAKIYE and D written by the client.
std::vector<TIzgaraSutunu> EkstreSutunlari();
// The invoice lines of "Evrak Ayrıntısı".
std::vector<TIzgaraSutunu> FaturaSutunlari();
// The entries of a collection or payment in "Evrak Ayrıntı".
std::vector<TIzgaraSutunu> TahsilatSutunlari();
// "Sipariş Hareketleri": "Eldeki" for representatives, no "Durum" where the rules hide it.
std::vector<TIzgaraSutunu> TumSiparisSutunlari(const app::KullaniciTipiKurallari& kurallar);

} // namespace rvz::gecmis
