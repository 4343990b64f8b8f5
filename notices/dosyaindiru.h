// Tdosyaindir: downloads the current setup program and its signature, shows the progress, starts
// the setup silently once the signature holds and ends this program so that the setup can replace
// it. Every path ends the process; an unverified setup is deleted, never started.
#pragma once

#include <QDialog>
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
    // here. A bare host is tried over HTTPS first and over HTTP when it offers no HTTPS; a host
    // written with "http://" or "https://" is taken as it is.
    static QList<QUrl> IndirmeAdresleri();
    // Where the setup is saved: the local application-data folder, under the platform's file name.
    static QString HedefYol();

    // The public key signatures are checked against; tests put their own in place.
    static QByteArray AcikAnahtarAta(QByteArray anahtar);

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
    void IndirBaslat();
    void Iste(int aday);
    QNetworkReply* Getir(const QUrl& adres);
    void Ilerleme(qint64 alinan, qint64 toplam);
    void Bitti();
    void ImzaGeldi();
    void KurulumuCalistir(const QString& yol);
    void HataVeBitir(const QString& hata);
    void DogrulanamadiVeBitir();

    QLabel* mesaj_;
    QLabel* bilgi;
    QProgressBar* ProgressBar1;
    QNetworkAccessManager ag_;
    QPointer<QNetworkReply> cevap_;
    QList<QUrl> adresler_;
    int aday_ = 0;
    QByteArray kurulum_;
    bool basladi = false;
};

} // namespace rvz::notices
