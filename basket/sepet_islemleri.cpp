/*
 * Splits each basket change into two steps: a row's fields are copied into a plain struct, and a
 * remote call is later made from that struct alone. The second step therefore needs no dataset,
 * which the user interface may meanwhile move or reload. The dealer and user numbers are taken
 * from the call's own session data.
 */
#include "sepet_islemleri.h"

#include "oturum.h"
#include "proxim.h"
#include "sayi_okuma.h"
#include "uzak_islem.h"
#include "veriseti.h"

namespace rvz::sepet {

namespace {

double Sayi(const TVeriSeti& v, const char* alan) {
    return v.FieldByName(alan).toDouble();
}

std::string Metin(const TVeriSeti& v, const char* alan) {
    return v.AlanMetni(alan).toStdString();
}

} // namespace

// Reads the dataset's current record, so the caller has to place it on the wanted row first.
EklenecekSatir EklenecekSatirOku(const TVeriSeti& liste) {
    EklenecekSatir s;
    s.stokno = app::Tamsayiya(liste.FieldByName("STOK_STOKNO"));
    s.barkod = Metin(liste, "BARKOD");
    s.adi = Metin(liste, "ADI");
    s.kdv = app::Tamsayiya(liste.FieldByName("KDV"));
    s.fiyat = Sayi(liste, "FIYAT");
    s.ind[0] = Sayi(liste, "IND1");
    s.ind[1] = Sayi(liste, "IND2");
    s.ind[2] = Sayi(liste, "IND3");
    s.ind[3] = Sayi(liste, "IND4");
    s.k = app::Tamsayiya(liste.FieldByName("K"));
    return s;
}

int SepeteSatirEkle(app::UzakCagri& c, const EklenecekSatir& s, int miktar) {
    const auto& sbilgi = c.Bilgi();
    // The first discount goes before the user's number and the other three after `k`; the remote
    // signature does not keep the four together.
    return c.Istemci().SepetEkle2(app::Devret(c.BilgiKopyasi()), sbilgi.CARINO, s.stokno, s.barkod, s.adi,
                                  miktar, s.kdv, s.fiyat, s.ind[0], sbilgi.Sirano, s.k, s.ind[1], s.ind[2],
                                  s.ind[3]);
}

DegisecekSatir DegisecekSatirOku(const TVeriSeti& sepet) {
    DegisecekSatir s;
    s.sirano = app::Tamsayiya(sepet.FieldByName("SIRANO"));
    s.barkod = Metin(sepet, "BARKOD");
    s.stokadi = Metin(sepet, "STOKADI");
    s.kdv = app::Tamsayiya(sepet.FieldByName("KDV"));
    s.ind[0] = Sayi(sepet, "INDIRIMORANI1");
    s.ind[1] = Sayi(sepet, "INDIRIMORANI2");
    s.ind[2] = Sayi(sepet, "INDIRIMORANI3");
    s.ind[3] = Sayi(sepet, "INDIRIMORANI4");
    return s;
}

void SepetSatiriGuncelle(app::UzakCagri& c, const DegisecekSatir& s, int miktar, double birimFiyat) {
    const auto& sbilgi = c.Bilgi();
    // The line is identified by s.sirano; a constant 0 goes where SepetEkle2 takes the stokno.
    c.Istemci().SepetGuncelle2(app::Devret(c.BilgiKopyasi()), sbilgi.CARINO, 0, s.barkod, s.stokadi, miktar,
                               s.kdv, birimFiyat, s.ind[0], sbilgi.Sirano, s.sirano, s.ind[1], s.ind[2],
                               s.ind[3]);
}

void SecimleriGonder(app::UzakCagri& c, const std::vector<SecimDegisikligi>& degisiklikler) {
    for (const auto& d : degisiklikler)
        c.Istemci().SepetSecimGuncelle(d.sirano, d.secim);
}

} // namespace rvz::sepet
