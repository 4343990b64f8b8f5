// Tstokayarinti, the item card "Sepete Ekle": picture, codes, prices, the quantity and the
// line total. It only shows and takes the quantity; the caller adds or changes the line.
#pragma once

#include "kart_bilgisi.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class QVBoxLayout;

namespace rvz::app {
class TOturum;
}

namespace rvz::katalog {

class Tstokayarinti : public QDialog {
    Q_OBJECT
public:
    // The picture loads on copies of the session's connection and record.
    Tstokayarinti(const app::TOturum& oturum, QWidget* ust = nullptr);

    // exec()'s answer when the user asked for an equivalent instead (SecilenMuadil) with the
    // card's quantity.
    static constexpr int kMuadilEkle = 2;

    // Fills the card; its picture and the item's equivalents arrive in the background.
    void Doldur(const KartBilgisi& bilgi);
    // MuadilleriVer in the background: the "Muadiller" grid, shown when there are any (above the
    // picture when the item itself is out of stock).
    void MuadilleriYukle(int stokno, bool stokYok);
    bool MuadillerYukleniyor() const { return muadillerYukleniyor_; }
    // The equivalent whose "Ekle" was pressed (kMuadilEkle).
    int SecilenMuadil() const { return secilenMuadil_; }
    // ResimVer5 in the background; a short or empty stream keeps the default picture.
    void StokResmiYukle(int stokno);
    bool ResimYukleniyor() const { return resimYukleniyor_; }

    // The line total as the basket will show it: the quantity times the net price, plus the VAT
    // of that amount.
    void TutarHesapla();

    // The quantity field's text as a number; nothing when it is empty or not a number.
    std::optional<int> Adet() const;
    double BirimFiyat() const { return birimFiyatDegeri_; }
    bool ResimYuklendi() const { return resimYuklendi_; }

    void accept() override;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void showEvent(QShowEvent* olay) override;

private:
    QLineEdit* TutarAlani(const char* ad);
    bool AdetGecerli();

    const app::TOturum& oturum_;
    QLabel *barkod_, *adi_, *finishkod_, *marka_, *model_;
    QLabel* resim_;
    QSpinBox* adet_;
    QLabel* fiyatBasligi_;
    QLabel* indirimoran_;
    QLineEdit *birimfiyat_, *indtutar_, *kdvdahiltutar_, *geneltutar_;
    double netFiyat_ = 0;
    double kdv_ = 0;
    double birimFiyatDegeri_ = 0;
    bool resimYuklendi_ = false;
    bool resimYukleniyor_ = false;
    QVBoxLayout* duzen_ = nullptr;
    QWidget* muadilBolumu_ = nullptr;
    QTableWidget* muadiller_ = nullptr;
    bool muadillerYukleniyor_ = false;
    int secilenMuadil_ = 0;
};

} // namespace rvz::katalog
