/*
 * Holds the settings file as a list of text lines and edits single lines in place. Oku fills the
 * list, Deger and Ata find their line through BolumSatiri and AnahtarSatiri, and Kaydet writes the
 * list out. A change made by Ata reaches the disk only with the next Kaydet.
 */
#include "ayar_dosyasi.h"

#include "klasorler.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

namespace rvz::app {

namespace {

bool BolumBasligiMi(const QString& satir) {
    const auto t = satir.trimmed();
    return t.startsWith('[') && t.endsWith(']');
}

bool YorumMu(const QString& satir) {
    const auto t = satir.trimmed();
    return t.isEmpty() || t.startsWith(';') || t.startsWith('#');
}

bool Esit(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QString AyarDosyasi::VarsayilanYol() {
    const auto klasor = VeriKlasoruAl();
    // Without a data folder the path stays empty; a bare "ayar.ini" would point into the working
    // directory.
    return klasor.isEmpty() ? QString() : QDir(klasor).filePath(QStringLiteral("ayar.ini"));
}

bool AyarDosyasi::Oku() {
    satirlar_.clear();
    QFile dosya(yol_);
    if (!dosya.open(QIODevice::ReadOnly))
        return false;
    auto metin = QString::fromUtf8(dosya.readAll());
    // Kaydet ends each line with "\r\n", so a carriage return kept here would be doubled at the
    // next save.
    metin.remove(QLatin1Char('\r'));
    if (metin.startsWith(QChar(0xFEFF)))
        metin.remove(0, 1);
    // "a=1\n" splits into "a=1" and an empty piece. Unless that piece is dropped, every load and
    // save would add a blank line.
    satirlar_ = metin.split(QLatin1Char('\n'));
    if (!satirlar_.isEmpty() && satirlar_.last().isEmpty())
        satirlar_.removeLast();
    return true;
}

bool AyarDosyasi::Kaydet() const {
    QSaveFile dosya(yol_);
    if (!dosya.open(QIODevice::WriteOnly))
        return false;
    // The temporary file becomes the settings file; restrict it before anything is written.
    if (::fchmod(dosya.handle(), S_IRUSR | S_IWUSR) != 0) {
        dosya.cancelWriting();
        return false;
    }
    // The writes need no check of their own: QSaveFile remembers a write error, and commit then
    // returns false and leaves the old file in place.
    for (const auto& satir : satirlar_)
        dosya.write(satir.toUtf8() + "\r\n");
    return dosya.commit();
}

qsizetype AyarDosyasi::BolumSatiri(const QString& bolum) const {
    for (qsizetype i = 0; i < satirlar_.size(); ++i) {
        if (!BolumBasligiMi(satirlar_[i]))
            continue;
        const auto t = satirlar_[i].trimmed();
        // "[ Ag ]" has 6 characters, so mid(1, 4) gives " Ag " and trimming gives "Ag". Of two
        // sections with the same name, the first one counts.
        if (Esit(t.mid(1, t.size() - 2).trimmed(), bolum))
            return i;
    }
    return -1;
}

qsizetype AyarDosyasi::AnahtarSatiri(qsizetype baslik, const QString& anahtar) const {
    for (qsizetype i = baslik + 1; i < satirlar_.size() && !BolumBasligiMi(satirlar_[i]); ++i) {
        if (YorumMu(satirlar_[i]))
            continue;
        const auto esittir = satirlar_[i].indexOf('=');
        // A line that begins with the equals sign has no key and is passed over. The first of
        // duplicate keys wins.
        if (esittir > 0 && Esit(satirlar_[i].left(esittir).trimmed(), anahtar))
            return i;
    }
    return -1;
}

std::optional<QString> AyarDosyasi::Deger(const QString& bolum, const QString& anahtar) const {
    const auto baslik = BolumSatiri(bolum);
    if (baslik < 0)
        return std::nullopt;
    const auto satir = AnahtarSatiri(baslik, anahtar);
    if (satir < 0)
        return std::nullopt;
    const auto& metin = satirlar_[satir];
    // Only the first equals sign divides the line: "a=b=c" gives "b=c". "a=" gives an empty
    // string, not nullopt, so the overload with a default returns that empty string too.
    return metin.mid(metin.indexOf('=') + 1).trimmed();
}

QString AyarDosyasi::Deger(const QString& bolum, const QString& anahtar, const QString& varsayilan) const {
    return Deger(bolum, anahtar).value_or(varsayilan);
}

void AyarDosyasi::Ata(const QString& bolum, const QString& anahtar, const QString& deger) {
    const QString yeni = anahtar + QLatin1Char('=') + deger;
    auto baslik = BolumSatiri(bolum);
    if (baslik < 0) {
        satirlar_ << QLatin1Char('[') + bolum + QLatin1Char(']');
        baslik = satirlar_.size() - 1;
    }
    if (const auto satir = AnahtarSatiri(baslik, anahtar); satir >= 0) {
        satirlar_[satir] = yeni;
        return;
    }
    // After the section's last key, before any blank lines that separate it from the next one.
    auto yer = baslik + 1;
    // With the header at 0, "a=1" at 1, a blank line at 2 and the next header at 3, `yer` becomes
    // 2. In an empty section it stays directly below the header.
    for (auto i = baslik + 1; i < satirlar_.size() && !BolumBasligiMi(satirlar_[i]); ++i)
        if (!satirlar_[i].trimmed().isEmpty())
            yer = i + 1;
    satirlar_.insert(yer, yeni);
}

} // namespace rvz::app
