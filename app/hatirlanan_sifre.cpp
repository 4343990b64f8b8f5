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
    if (ayar.Deger(kBolum, kAnahtar, {}) == sifre)
        return;
    ayar.Ata(kBolum, kAnahtar, sifre);
    ayar.Kaydet();
}

} // namespace

void HatirlananSifre::Oku(QObject* sahip, std::function<void(const QString&)> bitti) {
    auto* is = new QKeychain::ReadPasswordJob(kServis);
    is->setKey(kAnahtar);
    is->setAutoDelete(true);
    QPointer<QObject> gozcu(sahip);
    QObject::connect(is, &QKeychain::Job::finished, [gozcu, bitti](QKeychain::Job* j) {
        if (!gozcu)
            return;
        // No secret store (or nothing in it): the file, as older versions kept it.
        const auto sifre = j->error() == QKeychain::NoError
                               ? static_cast<QKeychain::ReadPasswordJob*>(j)->textData()
                               : DosyadanOku();
        bitti(sifre);
    });
    is->start();
}

void HatirlananSifre::Yaz(const QString& sifre) {
    if (sifre.isEmpty()) {
        auto* sil = new QKeychain::DeletePasswordJob(kServis);
        sil->setKey(kAnahtar);
        sil->setAutoDelete(true);
        sil->start();
        DosyayaYaz({});
        return;
    }
    auto* is = new QKeychain::WritePasswordJob(kServis);
    is->setKey(kAnahtar);
    is->setTextData(sifre);
    is->setAutoDelete(true);
    QObject::connect(is, &QKeychain::Job::finished, [sifre](QKeychain::Job* j) {
        DosyayaYaz(j->error() == QKeychain::NoError ? QString() : sifre);
    });
    is->start();
}

} // namespace rvz::app
