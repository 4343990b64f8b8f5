// Tstokayarinti, the item card "Sepete Ekle": picture, codes, prices, the quantity and the
// line total. It only shows and takes the quantity; the caller adds or changes the line.
#pragma once

#include "kart_bilgisi.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QSpinBox;

namespace rvz::app {
class TOturum;
}

namespace rvz::katalog {

class Tstokayarinti : public QDialog {
    Q_OBJECT
public:
    // The picture loads on copies of the session's connection and record.
    Tstokayarinti(const app::TOturum& oturum, QWidget* ust = nullptr);

    // Fills the card; its picture arrives in the background.
    void Doldur(const KartBilgisi& bilgi);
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
};

} // namespace rvz::katalog
