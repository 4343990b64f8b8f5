#include "dosyaindiru.h"

#include "mesaj.h"
#include "surec.h"
#include "surum.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QNetworkReply>
#include <QProcess>
#include <QProgressBar>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace rvz::notices {

namespace {

const int kSurum = app::kProgramSurumu;
constexpr int kZamanAsimi = 60000; // connect and response, in milliseconds
// The manifest and its signature are a few lines; anything longer is not one of them.
constexpr qint64 kKunyeSiniri = 4096;
// What the network layer holds for us between two reads.
constexpr qint64 kOkumaTamponu = 64 * 1024;
#ifdef Q_OS_WIN
const char* const kDosyaAdi = "RuvizezeVuvSetup.exe";
const char* const kYol = "/exe/";
const char* const kSessiz = "/silent";
#else
// A self-extracting setup that installs into the user's own folder, no root needed.
const char* const kDosyaAdi = "RuvizezeVuvSetup.run";
const char* const kYol = "/linux/";
const char* const kSessiz = "--silent";
#endif

Tdosyaindir::KurulumBaslatici baslatici_; // empty: the system starts the setup
QByteArray acikAnahtar_ = KurulumAcikAnahtari();
#ifdef RVZ_KURULUM_HTTP
bool httpIzni_ = true;
#else
bool httpIzni_ = false;
#endif

const QString kDistributore = QStringLiteral("\r\nLütfen distribütörünüz ile iletişime geçiniz.");

QString Hata(const QString& hata) {
    return QStringLiteral("Hata Oluştu !\r\nHata: ") + hata;
}

QString Dogrulanamadi(const QString& neden) {
    return QStringLiteral("Güncelleme doğrulanamadı !\r\n") + neden + kDistributore;
}

QString KunyeGecersiz() {
    return Dogrulanamadi(
        QStringLiteral("Kurulum bilgilerinin (sürüm, boyut, özet) imzası geçerli değil; hiçbir "
                       "şey indirilmedi ve çalıştırılmadı."));
}

// Loopback never leaves this machine: a test's or the demo's own web server.
bool YerelMi(const QUrl& adres) {
    return adres.host() == QStringLiteral("localhost") || QHostAddress(adres.host()).isLoopback();
}

} // namespace

Tdosyaindir::KurulumBaslatici Tdosyaindir::KurulumBaslaticiAta(KurulumBaslatici baslatici) {
    return std::exchange(baslatici_, std::move(baslatici));
}

QByteArray Tdosyaindir::AcikAnahtarAta(QByteArray anahtar) {
    return std::exchange(acikAnahtar_, std::move(anahtar));
}

bool Tdosyaindir::HttpIzniAta(bool izin) {
    return std::exchange(httpIzni_, izin);
}

QList<QUrl> Tdosyaindir::IndirmeAdresleri() {
    QString host = qEnvironmentVariable("RUVIZEZEVUV_KURULUM_HOST");
    if (host.isEmpty())
        host = QStringLiteral(RVZ_KURULUM_HOST);
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    const QString yol = QLatin1String(kYol) + QLatin1String(kDosyaAdi);
    if (host.startsWith(QStringLiteral("https://")))
        return {QUrl(host + yol)};
    if (host.startsWith(QStringLiteral("http://"))) {
        const QUrl adres(host + yol);
        if (httpIzni_ || YerelMi(adres))
            return {adres};
        return {};
    }
    QList<QUrl> adresler{QUrl(QStringLiteral("https://") + host + yol)};
    if (httpIzni_)
        adresler << QUrl(QStringLiteral("http://") + host + yol);
    return adresler;
}

QString Tdosyaindir::HedefYol() {
    const QString klasor = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QDir().mkpath(klasor);
    return QDir(klasor).filePath(QLatin1String(kDosyaAdi));
}

QString Tdosyaindir::IlerlemeMetni(qint64 alinan, qint64 toplam) {
    if (toplam <= 0)
        return {};
    QLocale yerel;
    yerel.setNumberOptions(QLocale::OmitGroupSeparator);
    const double yuzde = static_cast<double>(alinan) / static_cast<double>(toplam) * 100.0;
    const double mb = 1024.0 * 1024.0;
    return QStringLiteral("Bilgi: %") +
           QStringLiteral("%1  İndirilen: %2/%3")
               .arg(yerel.toString(yuzde, 'f', 2), yerel.toString(static_cast<double>(alinan) / mb, 'f', 2),
                    yerel.toString(static_cast<double>(toplam) / mb, 'f', 2)) +
           QStringLiteral(" Mb");
}

Tdosyaindir::Tdosyaindir(QWidget* owner, int sunucuSurumu) : QDialog(owner), adresler_(IndirmeAdresleri()) {
    setObjectName(QStringLiteral("dosyaindir"));
    setWindowTitle(QStringLiteral("Dosya İndir"));
    setWindowFlag(Qt::Tool);
    setFixedSize(543, 309);

    mesaj_ =
        new QLabel(QStringLiteral("Parlavik Otomotiv B2B Programının\r\nYeni versiyonu indirilecektir\r\n"
                                  "Lütfen Bekleyiniz...!\r\nVersion: ") +
                       QString::number(sunucuSurumu) + QLatin1Char('-') + QString::number(kSurum),
                   this);
    mesaj_->setObjectName(QStringLiteral("mesaj"));
    mesaj_->setAlignment(Qt::AlignCenter);
    mesaj_->setWordWrap(true);
    QFont yazi(QStringLiteral("Tahoma"));
    yazi.setPixelSize(27);
    mesaj_->setFont(yazi);
    mesaj_->setStyleSheet(QStringLiteral("color: rgb(67, 76, 88);"));

    auto* alt = new QWidget(this);
    alt->setFixedHeight(58);
    bilgi = new QLabel(QStringLiteral("bilgi"), alt);
    bilgi->setObjectName(QStringLiteral("bilgi"));
    QFont kalin = bilgi->font();
    kalin.setBold(true);
    bilgi->setFont(kalin);
    ProgressBar1 = new QProgressBar(alt);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setValue(0);
    auto* altDuzen = new QVBoxLayout(alt);
    altDuzen->setContentsMargins(8, 4, 8, 6);
    altDuzen->addWidget(bilgi);
    altDuzen->addWidget(ProgressBar1);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(mesaj_, 1);
    duzen->addWidget(alt);

    if (auto* ekran = screen())
        move(ekran->availableGeometry().center() - rect().center());
    ag_.setCookieJar(nullptr);
}

void Tdosyaindir::showEvent(QShowEvent* olay) {
    QDialog::showEvent(olay);
    // Some platforms never report activation; being shown is enough to begin.
    QTimer::singleShot(0, this, &Tdosyaindir::IndirBaslat);
}

void Tdosyaindir::changeEvent(QEvent* olay) {
    QDialog::changeEvent(olay);
    if (olay->type() == QEvent::ActivationChange && isActiveWindow())
        IndirBaslat();
}

void Tdosyaindir::IndirBaslat() {
    if (basladi)
        return;
    basladi = true;
    QFile::remove(HedefYol());
    if (adresler_.isEmpty()) {
        ReddetVeBitir(Hata(QStringLiteral("Kurulum adresi güvenli değil (HTTP); güncelleme yalnızca güvenli "
                                          "bağlantıyla (HTTPS) indirilir.")) +
                      kDistributore);
        return;
    }
    Iste(Asama::Kunye);
}

QNetworkReply* Tdosyaindir::Getir(const QUrl& adres) {
    QNetworkRequest istek(adres);
    istek.setTransferTimeout(kZamanAsimi);
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    istek.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    istek.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    istek.setRawHeader(
        "Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,image/apng,*/*;q=0.8");
    // Accept-Encoding is left to the network layer, which then also decompresses the answer.
    istek.setRawHeader("Accept-Language", "en-US,tr-TR;q=0.8,tr;q=0.6,en;q=0.4");
    istek.setRawHeader("User-Agent",
                       "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like "
                       "Gecko) Chrome/60.0.3112.32 Safari/537.36");
    return ag_.get(istek);
}

void Tdosyaindir::Iste(Asama asama) {
    asama_ = asama;
    alinan_ = 0;
    fazlaGeldi_ = false;
    kucuk_.clear();
    QUrl adres = adresler_[aday_];
    if (asama == Asama::Kunye)
        adres.setPath(adres.path() + QStringLiteral(".manifest"));
    else if (asama == Asama::KunyeImzasi)
        adres.setPath(adres.path() + QStringLiteral(".manifest.sig"));
    cevap_ = Getir(adres);
    cevap_->setReadBufferSize(kOkumaTamponu);
    connect(cevap_, &QNetworkReply::readyRead, this, &Tdosyaindir::Geldi);
    if (asama == Asama::Kurulum)
        connect(cevap_, &QNetworkReply::downloadProgress, this, &Tdosyaindir::Ilerleme);
    connect(cevap_, &QNetworkReply::finished, this, &Tdosyaindir::Bitti);
}

// Counts every byte as it arrives and cuts the download the moment it goes past its limit: the
// manifest's length for the setup, a few kilobytes for the manifest and its signature.
void Tdosyaindir::Geldi() {
    const QByteArray parca = cevap_->readAll();
    // An error page is not the file; Bitti reports its status.
    const int durum = cevap_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (fazlaGeldi_ || durum < 200 || durum > 299)
        return;
    alinan_ += parca.size();
    if (alinan_ > (asama_ == Asama::Kurulum ? kunye_.uzunluk : kKunyeSiniri)) {
        fazlaGeldi_ = true;
        cevap_->abort();
        return;
    }
    if (asama_ != Asama::Kurulum) {
        kucuk_ += parca;
        return;
    }
    ozet_.addData(parca);
    if (dosya_.write(parca) != parca.size())
        cevap_->abort(); // Bitti reports the file's error
}

void Tdosyaindir::Ilerleme(qint64 alinan, qint64 toplam) {
    // Only an announced length counts: at the end of an unannounced body the network layer
    // reports what arrived as the total, which would show a finished bar for nothing known.
    if (cevap_ && !cevap_->header(QNetworkRequest::ContentLengthHeader).isValid())
        return;
    const QString metin = IlerlemeMetni(alinan, toplam);
    if (metin.isEmpty())
        return;
    bilgi->setText(metin);
    // The bar counts in kilobytes so that files beyond 2 GiB still fit its range.
    ProgressBar1->setMaximum(static_cast<int>(toplam / 1024 + 1));
    ProgressBar1->setValue(static_cast<int>(alinan / 1024));
}

void Tdosyaindir::Bitti() {
    cevap_->deleteLater();
    if (cevap_->error() == QNetworkReply::NoError && cevap_->bytesAvailable() > 0)
        Geldi();
    if (fazlaGeldi_) {
        ReddetVeBitir(
            asama_ == Asama::Kurulum
                ? Dogrulanamadi(QStringLiteral("İndirilen kurulum dosyası imzalı boyutundan büyük; indirme "
                                               "durduruldu, dosya silindi ve çalıştırılmadı."))
                : KunyeGecersiz());
        return;
    }
    if (asama_ == Asama::Kurulum && dosya_.error() != QFileDevice::NoError) {
        ReddetVeBitir(Hata(dosya_.errorString()));
        return;
    }
    // An HTTP error status counts as an error too: an error page must never be taken for a file.
    if (cevap_->error() != QNetworkReply::NoError) {
        // A signature that cannot be fetched is a missing one.
        if (asama_ == Asama::KunyeImzasi) {
            KunyeyiDenetle({});
            return;
        }
        // No HTTP answer at all over HTTPS: a failed handshake, a certificate not trusted, or a
        // host that offers no HTTPS. HTTP is asked next only where the build allows it (the next
        // address); whatever arrives that way is checked against the signed manifest all the same.
        const bool httpCevabiYok = !cevap_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        if (asama_ == Asama::Kunye && httpCevabiYok && aday_ + 1 < adresler_.size()) {
            ++aday_;
            Iste(Asama::Kunye);
            return;
        }
        if (httpCevabiYok && cevap_->url().scheme() == QStringLiteral("https")) {
            ReddetVeBitir(
                Hata(QStringLiteral("Kurulum sunucusuyla güvenli bağlantı (HTTPS) kurulamadı: ") +
                     cevap_->errorString() +
                     QStringLiteral("\r\nGüncelleme güvenli olmayan bağlantıyla (HTTP) indirilmez.")) +
                kDistributore);
            return;
        }
        ReddetVeBitir(Hata(cevap_->errorString()));
        return;
    }
    switch (asama_) {
    case Asama::Kunye:
        kunyeMetni_ = std::exchange(kucuk_, {});
        Iste(Asama::KunyeImzasi);
        return;
    case Asama::KunyeImzasi:
        KunyeyiDenetle(kucuk_);
        return;
    case Asama::Kurulum:
        KurulumuDenetle();
        return;
    }
}

// Only a manifest with the distributor's signature is believed, and only a version above this
// program's own is taken: an older setup, or this one again, is never installed.
void Tdosyaindir::KunyeyiDenetle(const QByteArray& imza) {
    const auto kunye = KurulumImzasiDogrula(kunyeMetni_, imza, acikAnahtar_) == ImzaSonucu::Gecerli
                           ? KunyeOku(kunyeMetni_)
                           : std::nullopt;
    if (!kunye) {
        ReddetVeBitir(KunyeGecersiz());
        return;
    }
    if (kunye->surum <= kSurum) {
        ReddetVeBitir(QStringLiteral("Güncelleme yapılmadı !\r\nİndirme adresindeki kurulum (sürüm %1) bu "
                                     "programdan (sürüm %2) yeni değil; eski bir sürüm yeniden kurulmaz.")
                          .arg(kunye->surum)
                          .arg(kSurum) +
                      kDistributore);
        return;
    }
    kunye_ = *kunye;
    ozet_.reset();
    // Neither runnable nor readable by others until it has passed.
    dosya_.setFileName(HedefYol());
    if (!dosya_.open(QIODevice::WriteOnly | QIODevice::Truncate,
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        ReddetVeBitir(Hata(dosya_.errorString()));
        return;
    }
    Iste(Asama::Kurulum);
}

void Tdosyaindir::KurulumuDenetle() {
    dosya_.close();
    if (dosya_.error() != QFileDevice::NoError) {
        ReddetVeBitir(Hata(dosya_.errorString()));
        return;
    }
    if (alinan_ != kunye_.uzunluk || ozet_.result() != kunye_.sha256) {
        ReddetVeBitir(
            Dogrulanamadi(QStringLiteral("İndirilen kurulum dosyası imzalı bilgilerle (boyut, özet) "
                                         "uyuşmuyor; dosya silindi ve çalıştırılmadı.")));
        return;
    }
    KurulumuCalistir(dosya_.fileName());
}

void Tdosyaindir::ReddetVeBitir(const QString& metin) {
    dosya_.close();
    QFile::remove(HedefYol());
    app::MesajVer(metin, app::mtHata, app::kTamamTusu, app::mbTamam);
    app::SurecBitir(0);
    reject();
}

void Tdosyaindir::KurulumuCalistir(const QString& yol) {
    // Readable and runnable by this user only.
    QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                   QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    const QStringList argumanlar{QLatin1String(kSessiz)};
    // A setup that cannot be started is not reported; the program ends all the same.
    if (baslatici_)
        baslatici_(yol, argumanlar);
    else
        QProcess::startDetached(yol, argumanlar);
    app::SurecBitir(0);
    accept();
}

} // namespace rvz::notices
