// "Hızlı Sipariş": a list of part numbers and quantities, pasted or read from a file, resolved by
// the server in one call, checked in a grid (a line with several candidates waits for the user's
// choice), and put into the basket in one call, all lines or none.
#pragma once

#include "deger.h"
#include "oturum.h"
#include "para_kurali.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace rvz::app {
class UzakCagri;
}

namespace rvz::sepet {

// One candidate item of a line, priced for the dealer.
struct HizliAday {
    std::int64_t stokno = 0;
    QString kod, adi, marka, yerine;
    int durum = 0; // the stock state 0..5
    double fiyat = 0, netFiyat = 0, kdv = 0;
    Indirimler ind{};
};

// What the server made of one line of the list.
struct HizliSatiri {
    enum Durum { bulundu = 0, belirsiz = 1, yerineGecti = 2, bulunamadi = 3 };
    int sira = 0; // the line's number in the text
    QString yazilan, neden;
    Durum durum = bulunamadi;
    double miktar = 1;
    std::vector<HizliAday> adaylar;
    int secilen = -1; // the chosen candidate; none yet for an ambiguous line

    const HizliAday* Secilen() const {
        return secilen >= 0 ? &adaylar[static_cast<std::size_t>(secilen)] : nullptr;
    }
};

// The lines of HizliSiparisCoz's answer, in their order.
std::vector<HizliSatiri> HizliSatirlari(const Tablo& t);

class THizliSiparis : public QDialog {
    Q_OBJECT
public:
    explicit THizliSiparis(const app::TOturum& oturum, QWidget* ust = nullptr);

    // Resolves `metin` (what the list box holds) on the server.
    void ListeyiBul(const QString& metin);
    // Opens the saved order list `listeno`, resolved as today's catalogue has it.
    void KayitliListeyiAc(int listeno, const QString& ad);
    // Reads the list from a file (.xlsx: the first sheet, a row a line; else CSV or text) and finds it.
    void DosyayiOku(const QString& yol);
    const std::vector<HizliSatiri>& Satirlar() const { return satirlar_; }

signals:
    // The lines went into the basket.
    void SepeteEklendi(int satirSayisi);
    // A remote operation of the window ended (for tests).
    void IslemBitti();

private:
    void Yapistir();
    void DosyaAc();
    void Goster();
    void SatiriGoster(int satir);
    void ToplamlariYaz();
    void SepeteEkle();
    void Mesgul(bool mesgul);
    void Coz(std::function<OleVariant(app::UzakCagri&)> is);

    const app::TOturum& oturum_;
    std::vector<HizliSatiri> satirlar_;
    QString listeAdi_; // of the saved list shown, if one is
    QPlainTextEdit* liste_;
    QTableWidget* izgara_;
    QLabel* ozet_;
    QLabel* toplamlar_;
    QPushButton* bul_;
    QPushButton* sepeteEkle_;
};

} // namespace rvz::sepet
