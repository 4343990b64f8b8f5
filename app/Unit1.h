// TForm1: the main window. Its composition of the tabs (Unit1.cpp), its frame (header, search
// bar, legend, notice bar: ana_cerceve.cpp), the start-up steps (acilis_adimlari.cpp), the general
// menu (genel_menu.cpp), and the session: the login, the user-type rules, a session the server
// ended, leaving (oturum_akisi.cpp).
#pragma once

#include "kullanici_tipi.h"
#include "oturum.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace rvz::katalog {
class TStokListesi;
class TUrunListesiSekmesi;
} // namespace rvz::katalog
namespace rvz::gecmis {
class TOncekiSiparisler;
} // namespace rvz::gecmis
namespace rvz::sepet {
class Tbakiyesiparisler;
class THizliSiparis;
class TKartAcici;
class TSepetSekmesi;
} // namespace rvz::sepet
namespace rvz::notices {
class TDuyurular;
} // namespace rvz::notices

namespace rvz {
class TKayanResim;
class TKayanYazi;
} // namespace rvz

namespace rvz::app {

class BeklemeGostergesi;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    // The start-up sequence from the login on. False when the login did not succeed: the
    // process has then been ended (in tests, whose ending returns, the window stays hidden).
    bool Baslat();

    // Shows the login modally with the connection and the session record; applies the rules.
    bool GirisYap();
    // The server answered that the session has ended: the text, then the login again in place of
    // the window (a representative keeps the chosen dealer); Vazgeç ends the program.
    void OturumBitti();
    void KullaniciTipiUygula(int musteriTipi);
    // Writes the header labels from the session record (user-interface thread).
    void AnaBilgiAl();

    // The configured connection, the session record and the shared datasets.
    TOturum& Oturum() { return oturum_; }
    int acilisadet = 0;

    // The tabs, in order; the index of each in the tab widget.
    enum Sekme {
        sstoklistesi,
        ssepet,
        sonceki,
        sccariekstre,
        syeniler,
        skampanyali,
        sTabSheetduyuru,
        sTabbakiyeler,
        ss,
        kSekmeSayisi
    };

    const KullaniciTipiKurallari& Kurallar() const { return kurallar_; }
    // "Sipariş Hareketleri" for one item, or for all with 0.
    void SiparisHareketleriAc(int stokno);

    // The work after the login: the header labels, then in the background the news line, the
    // three banners, the number of opening advertisements and the tab badges; when it has
    // ended, the opening advertisement. Returns at once.
    void AcilisIsleriniBaslat();
    bool AcilisIsleriSuruyor() const { return acilisSuruyor_; }
    // Shows the opening advertisement when there is one, and acts on the one clicked.
    void AcilisReklamGoster();
    // What an announcement or an advertisement leads to: the campaign or the new-items tab, or
    // a stock search for its text.
    void DuyuruEyleminiYap(const QString& arama);
    // The quick order, or nothing when no dealer has been chosen.
    sepet::THizliSiparis* HizliSiparisAc();
    void SiparisListeleriAc();
    void MailFormuAc();
    void SifreIstegiAc();

protected:
    void closeEvent(QCloseEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;

private:
    // This machine's identity and the server it calls, in the session; what ends the session.
    void OturumuHazirla();
    QWidget* BaslikYap();
    QWidget* AramaCubuguYap();
    QWidget* DuyuruCubuguYap();
    // The tab widget, and the one handler of its changes: what a tab does when it is shown and
    // when another is shown after it (sekmeIsleri_).
    void SekmeleriYap();
    // Puts a tab's window on its page, and what the tab does when it is shown.
    void SekmeyeKoy(Sekme s, QWidget* icerik, std::function<void()> gosterilince);
    // Writes a tab's title (its badge).
    std::function<void(const QString&)> BaslikYazici(Sekme s);
    // The stock list and the basket in their tabs, with the search bar and the item card wired.
    void SiparisYolunuKur();
    void UrunListeleriniKur();
    // "Önceki Siparişler", "Cari Ekstre", "Sanal Pos" and the ways to "Sipariş Hareketleri".
    void GecmisiKur();
    // The tab "Bakiyeler" (its window made on show, released on hide), the stock list's
    // "Sipariş Bakiyeleriniz" and the general menu's "Raporlar".
    void BakiyeleriKur();
    void MenuYap();
    void WebSitesiAc();
    // "Başka Cari Seç": the customer selection, then the header, the basket and the stock tab
    // of whichever dealer is active afterwards.
    void CariDegistir();
    void DuyurulariKur();

    TOturum oturum_;
    KullaniciTipiKurallari kurallar_;
    QLabel* kullaniciDegeri_;
    QLabel* firmaDegeri_;
    QLabel* temsilciDegeri_;
    QLabel* baslikBanner_;
    QLabel* ustBanner_;
    TKayanYazi* kayanYazi_;
    TKayanResim* altBanner_;
    QWidget* duyuruCubugu_;
    notices::TDuyurular* duyurular_ = nullptr;
    bool acilisSuruyor_ = false;
    bool yenidenGiris_ = false;
    QLineEdit* araedit;
    QPushButton* ara_;
    QPushButton* temizle_;
    QPushButton* baskaCari_;
    std::array<BeklemeGostergesi*, kSekmeSayisi> gostergeler_{};
    QTabWidget* sekmeler_;
    std::array<QWidget*, kSekmeSayisi> sayfalar_{};
    struct SekmeIsi {
        std::function<void()> gosterilince, birakilinca;
    };
    std::array<SekmeIsi, kSekmeSayisi> sekmeIsleri_{};
    int acikSekme_ = sstoklistesi;
    QPointer<sepet::Tbakiyesiparisler> bakiyeler_;
    QToolButton* menuTusu_;
    QMenu* menu_;
    QAction* webSitesi_;
    QAction* raporlar_;
    katalog::TStokListesi* stokListesi_ = nullptr;
    sepet::TSepetSekmesi* sepetSekmesi_ = nullptr;
    katalog::TUrunListesiSekmesi* yeniler_ = nullptr;
    katalog::TUrunListesiSekmesi* kampanyalilar_ = nullptr;
    std::unique_ptr<sepet::TKartAcici> kartAcici_;
    gecmis::TOncekiSiparisler* oncekiler_ = nullptr;
};

} // namespace rvz::app
