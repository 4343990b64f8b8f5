/*
 * Holds the calculations and text rules of the history windows, apart from their widgets. Most
 * functions turn plain values into a result and keep no state; BakiyeHesapla instead edits the
 * dataset it is given and leaves it at the first record.
 */
#include "gecmis_hesaplari.h"

#include "para_kurali.h"
#include "sayibicimi.h"
#include "veriseti.h"
#include "yuvarla.h"

#include <QLocale>

#include <cmath>

namespace rvz::gecmis {

SiparisToplamlari SiparisHesapla(const TVeriSeti& satirlar) {
    return app::SatirToplamlariHesapla(satirlar);
}

QString GenelToplamYazisi(double tutar) {
    QString metin = BicimliSayi(tutar, kSayiBicimi);
    // Below ten there is one digit before the separator: it gets a leading zero ("00,00", "05,10").
    if (std::abs(app::Yuvarla(tutar)) < 10)
        metin.insert(metin.startsWith(QLatin1Char('-')) ? 1 : 0, QLatin1Char('0'));
    return metin;
}

void BakiyeHesapla(TVeriSeti& ekstre) {
    if (!ekstre.Acik())
        return;
    const int borc = ekstre.AlanNo("BORC"), alacak = ekstre.AlanNo("ALACAK");
    if (borc < 0 || alacak < 0 || ekstre.AlanNo("BAKIYE") < 0 || ekstre.AlanNo("D") < 0)
        return;
    ekstre.DisableControls();
    // Summing whole kuruş keeps floating-point residue out, so a settled account reaches exactly
    // zero. BORC 100 gives 100 "B"; ALACAK 130 on the next row gives -30 "A"; BORC 30 then gives 0
    // and a space.
    Kurus bakiye = 0;
    for (int satir = 0; satir < ekstre.RecordCount(); ++satir) {
        bakiye += Kurusa(ekstre.SayiDegeri(satir, borc)) - Kurusa(ekstre.SayiDegeri(satir, alacak));
        ekstre.SetRecNo(satir);
        ekstre.Edit();
        ekstre.AlanYaz("BAKIYE", Liraya(bakiye));
        ekstre.AlanYaz("D", bakiye > 0   ? QStringLiteral("B")
                            : bakiye < 0 ? QStringLiteral("A")
                                         : QStringLiteral(" "));
        ekstre.Post();
    }
    ekstre.GosterimBicimiAta(ekstre.AlanNo("BAKIYE"), kSayiBicimi);
    ekstre.First();
    ekstre.EnableControls();
}

Evrak EvrakTuru(const QString& turadi) {
    // The exact names are tested first; a text such as "Satış Faturası" then matches by containing
    // "Fatura".
    if (turadi == QLatin1String("Tediye") || turadi == QLatin1String("Tahsilat"))
        return Evrak::tahsilat;
    if (turadi.contains(QLatin1String("Fatura"), Qt::CaseSensitive))
        return Evrak::fatura;
    return Evrak::yok;
}

QString AlanNotuYazisi(const QString& bizimMesaj, const QString& saticiNotu) {
    QString metin = bizimMesaj;
    // Trimming serves the test alone; the seller's note is appended with its own spacing. Without
    // a receiver's note the block starts at the dashed line, with no empty line above.
    if (!saticiNotu.trimmed().isEmpty()) {
        if (!metin.isEmpty())
            metin += QLatin1Char('\n');
        metin += QStringLiteral("----------------------\nSatıcı Notu:\n") + saticiNotu;
    }
    return metin;
}

QString WebSitesiAdresiAl() {
    QString adres = qEnvironmentVariable("RUVIZEZEVUV_WEB_ADRESI");
    if (adres.isEmpty())
        adres = QStringLiteral(RVZ_WEB_ADRESI);
    if (!adres.endsWith(QLatin1Char('/')))
        adres += QLatin1Char('/');
    return adres;
}

QString SanalPosAdresi(const QString& taban, int carino, const QString& firma, const QString& bakiye) {
    // Encoding keeps characters inside a value from splitting the query: a firm "A&B" is sent as
    // "A%26B", and the space in "38.399,20 TL" as "%20".
    const auto kodla = [](const QString& deger) {
        return QString::fromLatin1(QUrl::toPercentEncoding(deger));
    };
    return taban + QStringLiteral("mervilkart.html?carino=") + kodla(QString::number(carino)) +
           QStringLiteral("&sube=MERKEZ&firmasi=") + kodla(firma) + QStringLiteral("&bakiye=") +
           kodla(bakiye);
}

QString BakiyeYazisi(const QString& sunucununYazisi) {
    bool sayi = false;
    // The C locale is named explicitly so that the point is read as the decimal separator whatever
    // the user's locale is.
    const double tutar = QLocale::c().toDouble(sunucununYazisi.trimmed(), &sayi);
    if (!sayi)
        return sunucununYazisi;
    return BicimliSayi(tutar, kSayiBicimi) + QStringLiteral(" TL");
}

} // namespace rvz::gecmis
