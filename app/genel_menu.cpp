// The general menu of the main window and what it opens: the quick order, the saved lists, the
// mail and password-request forms, the web site, the reports; and the header's change of dealer.
#include "Unit1.h"

#include "adres_acici.h"
#include "cari_secimi.h"
#include "hizli_siparis.h"
#include "kullanicikayitu.h"
#include "mailformu.h"
#include "mesaj.h"
#include "raporformu.h"
#include "sepet_sekmesi.h"
#include "siparis_listeleri.h"
#include "stoklistesi.h"

#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>

namespace rvz::app {

// A CARINO of 0 means that no dealer is chosen. Callers must test the result for null, as
// SiparisListeleriAc does.
sepet::THizliSiparis* TForm1::HizliSiparisAc() {
    if (oturum_.Bilgi().CARINO == 0) {
        MesajVer(QStringLiteral("Hızlı sipariş için önce bir cari seçiniz."), mtUyari, kTamamTusu, mbTamam);
        return nullptr;
    }
    auto* pencere = new sepet::THizliSiparis(oturum_, this);
    // open() does not wait, so nobody here could delete the window later; it deletes itself on
    // closing. The returned pointer is valid only until then.
    pencere->setAttribute(Qt::WA_DeleteOnClose);
    // The lines are in the basket: the tab reads it again and shows it.
    connect(pencere, &sepet::THizliSiparis::SepeteEklendi, this, [this] {
        // The explicit read is needed when the basket is already the current tab: setCurrentIndex
        // then sends no change signal, and the tab's show action does not run.
        sepetSekmesi_->SepetiGetir();
        sekmeler_->setCurrentIndex(ssepet);
    });
    pencere->open();
    return pencere;
}

// Makes the same dealer check as the quick order, because a chosen list ends up there.
void TForm1::SiparisListeleriAc() {
    if (oturum_.Bilgi().CARINO == 0) {
        MesajVer(QStringLiteral("Sipariş listeleri için önce bir cari seçiniz."), mtUyari, kTamamTusu,
                 mbTamam);
        return;
    }
    auto* pencere = new sepet::TSiparisListeleri(oturum_, this);
    pencere->setAttribute(Qt::WA_DeleteOnClose);
    connect(pencere, &sepet::TSiparisListeleri::ListeAcildi, this, [this](int listeno, const QString& ad) {
        // HizliSiparisAc checks the dealer again and may return null. Otherwise it returns right
        // after open(), so the saved list can be loaded into the window that has just appeared.
        if (auto* hizli = HizliSiparisAc())
            hizli->KayitliListeyiAc(listeno, ad);
    });
    pencere->open();
}

void TForm1::MailFormuAc() {
    // Unlike the two order windows, exec() holds this method until the form is closed, so the
    // local form lasts as long as it is shown.
    auto form = notices::Tmailform::Ac(this, oturum_);
    form->exec();
}

void TForm1::SifreIstegiAc() {
    auto form = notices::Tkullanicikayit::Ac(this, oturum_);
    form->exec();
}

// BaslikYap must have run, since the finished menu is attached to menuTusu_. The entries for the
// web site and the reports are kept as members because other methods use them after this one.
void TForm1::MenuYap() {
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("genelmenu"));
    auto* hizli = menu_->addAction(QStringLiteral("Hızlı Sipariş"));
    hizli->setObjectName(QStringLiteral("HizliSiparis1"));
    hizli->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
    // Added to the window as well as the menu, so Ctrl+H works while the menu is closed.
    addAction(hizli);
    connect(hizli, &QAction::triggered, this, &TForm1::HizliSiparisAc);
    auto* listeler = menu_->addAction(QStringLiteral("Sipariş Listelerim"));
    listeler->setObjectName(QStringLiteral("SiparisListelerim1"));
    connect(listeler, &QAction::triggered, this, &TForm1::SiparisListeleriAc);
    menu_->addSeparator();
    auto* mail = menu_->addAction(QStringLiteral("Mail Gönder"));
    mail->setObjectName(QStringLiteral("MailGonder1"));
    menu_->addSeparator();
    auto* sifre = menu_->addAction(QStringLiteral("Şifre Değiştirme İsteği"));
    sifre->setObjectName(QStringLiteral("SifreDegistirme1"));
    connect(mail, &QAction::triggered, this, &TForm1::MailFormuAc);
    connect(sifre, &QAction::triggered, this, &TForm1::SifreIstegiAc);
    menu_->addSeparator();
    // This caption is also data: WebSitesiAc builds the address from it, so rewording the entry
    // would change the page that opens.
    webSitesi_ = menu_->addAction(QString::fromStdString(oturum_.Baglanti().Parametreler().host));
    webSitesi_->setObjectName(QStringLiteral("WebSitesi1"));
    connect(webSitesi_, &QAction::triggered, this, &TForm1::WebSitesiAc);
    menu_->addSeparator();
    auto* cikis = menu_->addAction(QStringLiteral("Çıkış"));
    cikis->setObjectName(QStringLiteral("Cikis1"));
    connect(cikis, &QAction::triggered, this, &QWidget::close);
    menu_->addSeparator();
    // Visible for sales staff only (KullaniciTipiUygula).
    raporlar_ = menu_->addAction(QStringLiteral("Raporlar"));
    raporlar_->setObjectName(QStringLiteral("Raporlar1"));
    connect(raporlar_, &QAction::triggered, this, [this] { sales::RaporlariGoster(oturum_, this); });
    menuTusu_->setMenu(menu_);
}

// The steps after the selection run whether or not a new dealer was picked, so they rely on what
// the session holds now. The stock dataset is emptied only when no search is running, which leaves
// a running search its dataset.
void TForm1::CariDegistir() {
    sales::CariDegistir(oturum_, this);
    AnaBilgiAl();
    sepetSekmesi_->Goster();
    // The search result belonged to the former dealer's prices.
    if (!stokListesi_->AramaSuruyor())
        oturum_.Stok().Bosalt();
    // The old count no longer applies once the list is emptied, so the title goes back to zero.
    sekmeler_->setTabText(sstoklistesi, QStringLiteral("0=Stok Listesi"));
    // Also runs the leave action of the tab that was open. Coming from "Bakiyeler", this deletes
    // the former dealer's window, and the next visit makes a new one.
    sekmeler_->setCurrentIndex(sstoklistesi);
    // With the old text selected and the box focused, the next key typed replaces the former
    // search.
    araedit->selectAll();
    araedit->setFocus();
}

void TForm1::WebSitesiAc() {
    const QString adres = QStringLiteral("http://") + webSitesi_->text() + QLatin1Char('/');
    if (!AdresAc(QUrl(adres)))
        MesajVer(QStringLiteral("İnternet tarayıcısı açılamadı.\n\nWeb sitemizin adresi: %1\n"
                                "Bu adresi bir internet tarayıcısının adres satırına yazabilirsiniz.")
                     .arg(adres),
                 mtUyari, kTamamTusu, mbTamam);
    araedit->selectAll();
    araedit->setFocus();
}

} // namespace rvz::app
