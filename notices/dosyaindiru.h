// Tdosyaindir: updates this program. It downloads the setup's signed manifest and checks it (the
// signature, a version above this program's own), downloads the setup as far as the manifest's
// length and no further, checks its length and SHA-256, starts it silently and ends this program
// so that the setup can replace it. Every path ends the process; a setup that fails a check is
// deleted, never started.
#pragma once

#include "kurulum_imzasi.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QFile>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QUrl>

#include <functional>

class QLabel;
class QNetworkReply;
class QProgressBar;

namespace rvz::notices {

class Tdosyaindir : public QDialog {
    Q_OBJECT
public:
    // `sunucuSurumu`: the version the server expects, shown beside the running one.
    Tdosyaindir(QWidget* owner, int sunucuSurumu);

    // The addresses to try, in order: the setup host fixed at build time (RUVIZEZEVUV_KURULUM_HOST
    // in the environment overrides it) with the platform's setup path, "/linux/RuvizezeVuvSetup.run"
    // here. A bare host is asked over HTTPS; over HTTP as well, when it offers no HTTPS, only where
    // the build allows it (RUVIZEZEVUV_KURULUM_HTTP). A host written with "https://" is taken as it
    // is, one written with "http://" only where the build allows HTTP or on this machine's own
    // loopback. Empty: no address may be asked.
    static QList<QUrl> IndirmeAdresleri();
    // Where the setup is saved: the local application-data folder, under the platform's file name.
    static QString HedefYol();

    // The public key signatures are checked against; tests put their own in place.
    static QByteArray AcikAnahtarAta(QByteArray anahtar);

    // Whether HTTP may stand in for HTTPS, as the build set it; tests put their own in place.
    static bool HttpIzniAta(bool izin);

    // Starting the saved setup; tests put their own in place. Answers whether it started.
    using KurulumBaslatici = std::function<bool(const QString& yol, const QStringList& argumanlar)>;
    static KurulumBaslatici KurulumBaslaticiAta(KurulumBaslatici baslatici);

    bool Basladi() const { return basladi; }

    // "Bilgi: %50,00  İndirilen: 1,00/2,00 Mb" in the current locale; empty when `toplam` is unknown.
    static QString IlerlemeMetni(qint64 alinan, qint64 toplam);

protected:
    void showEvent(QShowEvent* olay) override;
    void changeEvent(QEvent* olay) override;

private:
    // The three downloads, in this order.
    enum class Asama { Kunye, KunyeImzasi, Kurulum };

    void IndirBaslat();
    void Iste(Asama asama);
    QNetworkReply* Getir(const QUrl& adres);
    void Geldi();
    void Ilerleme(qint64 alinan, qint64 toplam);
    void Bitti();
    void KunyeyiDenetle(const QByteArray& imza);
    void KurulumuDenetle();
    void KurulumuCalistir(const QString& yol);
    // Deletes what was downloaded, shows `metin` and ends the program.
    void ReddetVeBitir(const QString& metin);

    QLabel* mesaj_;
    QLabel* bilgi;
    QProgressBar* ProgressBar1;
    QNetworkAccessManager ag_;
    QPointer<QNetworkReply> cevap_;
    QList<QUrl> adresler_;
    int aday_ = 0;
    Asama asama_ = Asama::Kunye;
    qint64 alinan_ = 0;       // bytes of the current download so far
    bool fazlaGeldi_ = false; // the current download went past its limit and was cut
    QByteArray kucuk_;        // the manifest or its signature, as it arrives
    QByteArray kunyeMetni_;
    KurulumKunyesi kunye_;
    QFile dosya_; // the setup, written as it arrives
    QCryptographicHash ozet_{QCryptographicHash::Sha256};
    bool basladi = false;
};

} // namespace rvz::notices
