/*
 * Turns a double into text by a numeric pattern, and a fractional day count into a date and time.
 * The pattern is only scanned for commas, decimals and zeros; the separators and digits written
 * come from the default locale.
 */
#include "sayibicimi.h"

#include <QLocale>

#include <cmath>

namespace rvz {

QString BicimliSayi(double deger, const QString& bicim) {
    QLocale yerel;
    if (bicim.isEmpty()) {
        yerel.setNumberOptions(QLocale::OmitGroupSeparator);
        return yerel.toString(deger, 'g', 15);
    }
    const auto nokta = bicim.indexOf(QLatin1Char('.'));
    int ondalik = 0;
    if (nokta >= 0)
        for (auto i = nokta + 1;
             i < bicim.size() && (bicim[i] == QLatin1Char('0') || bicim[i] == QLatin1Char('#')); ++i)
            ++ondalik;
    yerel.setNumberOptions(bicim.contains(QLatin1Char(',')) ? QLocale::DefaultNumberOptions
                                                            : QLocale::OmitGroupSeparator);
    // Never "-0,00" for a value that rounds to zero.
    if (std::abs(deger) < 0.5 * std::pow(10.0, -ondalik))
        deger = 0;
    QString metin = yerel.toString(deger, 'f', ondalik);
    // Each "0" before the point is a digit always written: "##00.00" shows 5,5 as "05,50".
    const auto tamKismi = nokta >= 0 ? bicim.left(nokta) : bicim;
    const auto enAz = tamKismi.count(QLatin1Char('0'));
    const auto ayirac = ondalik > 0 ? metin.indexOf(yerel.decimalPoint()) : metin.size();
    const auto isaret = metin.startsWith(yerel.negativeSign()) ? yerel.negativeSign().size() : 0;
    // The minus sign is not counted as a digit and stays in front: with "00.00" and a decimal
    // comma, -5.5 is first "-5,50", one digit short of two, and becomes "-05,50".
    if (ayirac - isaret < enAz)
        metin.insert(isaret, QString(enAz - (ayirac - isaret), yerel.zeroDigit().front()));
    return metin;
}

QDateTime OleTarihiCoz(double gun) {
    const auto tamGun = static_cast<qint64>(std::floor(gun));
    // 2.75 gives 1900-01-01 plus 64800000 ms, 18:00. Rounding keeps a fraction stored slightly low
    // from losing a millisecond, as truncation would.
    const auto ms = static_cast<qint64>(std::llround((gun - static_cast<double>(tamGun)) * 86400000.0));
    return QDateTime(QDate(1899, 12, 30).addDays(tamGun), QTime(0, 0)).addMSecs(ms);
}

} // namespace rvz
