/*
 * Takes a save from file name to finished file: a replaceable function supplies the path, the
 * extension decides the format, and the contents are built in memory before the file is opened. An
 * empty path ends it early; failures leave as exceptions.
 */
#include "excelkaydet.h"

#include "klasorler.h"
#include "xlsxyazici.h"
#include "xlsyazici.h"

#include <QDir>
#include <QFileDialog>
#include <QSaveFile>

#include <stdexcept>

namespace rvz {

namespace {

QString StandartSoru(QWidget* ebeveyn, const QString& suzgec) {
    return QFileDialog::getSaveFileName(ebeveyn, QStringLiteral("Excel Kaydet"), KayitKlasoruAl(), suzgec);
}

// Never empty, since the setter puts the standard dialog back in that case; callers need no check.
KayitDosyasiSor& Soran() {
    static KayitDosyasiSor soran = StandartSoru;
    return soran;
}

} // namespace

QString KayitKlasoruAl() {
    const QString belgeler = app::BelgelerKlasoruAl();
    // A folder that is configured but does not exist counts as none.
    return !belgeler.isEmpty() && QDir(belgeler).exists() ? belgeler : QDir::homePath();
}

void KayitDosyasiSoranAta(KayitDosyasiSor soran) {
    Soran() = soran ? std::move(soran) : StandartSoru;
}

void ExcelDosyasiYaz(const QString& yol, const TAktarimTablosu& tablo) {
    const std::string icerik =
        yol.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) ? XlsxOlustur(tablo) : XlsOlustur(tablo);
    // Written aside and renamed, so a failed save never leaves half a file behind.
    QSaveFile dosya(yol);
    // Stops at the first failure, a short write included. Only commit() makes the new contents
    // appear under `yol`.
    if (!dosya.open(QIODevice::WriteOnly) ||
        dosya.write(icerik.data(), static_cast<qint64>(icerik.size())) !=
            static_cast<qint64>(icerik.size()) ||
        !dosya.commit())
        throw std::runtime_error(
            QStringLiteral("Dosya kaydedilemedi: %1\n%2").arg(yol, dosya.errorString()).toStdString());
}

QString ExcelKaydet(QWidget* ebeveyn, const TAktarimTablosu& tablo) {
    QString yol = Soran()(ebeveyn, QStringLiteral("Excel (*.xls*)"));
    if (yol.isEmpty())
        return {};
    // Other extensions are kept and added to: list.ods becomes list.ods.xls, while LIST.XLSX stays
    // as it is.
    if (!yol.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive) &&
        !yol.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        yol += QStringLiteral(".xls");
    ExcelDosyasiYaz(yol, tablo);
    return yol;
}

} // namespace rvz
