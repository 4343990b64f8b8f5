/*
 * Keeps one password under a fixed service and key, in QtKeychain or else in the settings file.
 * Oku and Yaz start a job through Baslat and return at once; when the job finishes, its error code
 * decides whether the file is used. suruyor counts the jobs between those two moments.
 */
#include "hatirlanan_sifre.h"

#include "ayar_dosyasi.h"

#include <QPointer>
#include <qt6keychain/keychain.h>

namespace rvz::app {

namespace {

const QString kServis = QStringLiteral("Parlavik Otomotiv B2B");
const QString kAnahtar = QStringLiteral("sifre");
const QString kBolum = QStringLiteral("kullanici");

QString DosyadanOku() {
    AyarDosyasi ayar(AyarDosyasi::VarsayilanYol());
    return ayar.Oku() ? ayar.Deger(kBolum, kAnahtar, {}) : QString();
}

void DosyayaYaz(const QString& sifre) {
    AyarDosyasi ayar(AyarDosyasi::VarsayilanYol());
    ayar.Oku();
    // Skips the save when nothing changes, such as clearing an entry that is already empty.
    if (ayar.Deger(kBolum, kAnahtar, {}) == sifre)
        return;
    ayar.Ata(kBolum, kAnahtar, sifre);
    ayar.Kaydet();
}

int suruyor = 0; // user-interface thread only

// Starts `is`, counted until it finishes; `bitti` then runs first.
void Baslat(QKeychain::Job* is, std::function<void(QKeychain::Job*)> bitti = {}) {
    // The job deletes itself after finished, so a callback must not keep its pointer.
    is->setAutoDelete(true);
    ++suruyor;
    QObject::connect(is, &QKeychain::Job::finished, [bitti = std::move(bitti)](QKeychain::Job* j) {
        --suruyor;
        if (bitti)
            bitti(j);
    });
    is->start();
}

} // namespace

int HatirlananSifre::Suruyor() {
    return suruyor;
}

void HatirlananSifre::Oku(QObject* sahip, std::function<void(const QString&)> bitti) {
    auto* is = new QKeychain::ReadPasswordJob(kServis);
    is->setKey(kAnahtar);
    QPointer<QObject> gozcu(sahip);
    Baslat(is, [gozcu, bitti](QKeychain::Job* j) {
        if (!gozcu)
            return;
        // No secret store (or nothing in it): the file, as older versions kept it.
        const auto sifre = j->error() == QKeychain::NoError
                               ? static_cast<QKeychain::ReadPasswordJob*>(j)->textData()
                               : DosyadanOku();
        bitti(sifre);
    });
}

void HatirlananSifre::Yaz(const QString& sifre) {
    if (sifre.isEmpty()) {
        auto* sil = new QKeychain::DeletePasswordJob(kServis);
        sil->setKey(kAnahtar);
        Baslat(sil);
        // Clears the file at once, without waiting for the store's deletion or looking at its
        // outcome.
        DosyayaYaz({});
        return;
    }
    auto* is = new QKeychain::WritePasswordJob(kServis);
    is->setKey(kAnahtar);
    is->setTextData(sifre);
    // Captures the password by value, because the caller's reference may be gone when the job
    // finishes.
    Baslat(is,
           [sifre](QKeychain::Job* j) { DosyayaYaz(j->error() == QKeychain::NoError ? QString() : sifre); });
}

} // namespace rvz::app
