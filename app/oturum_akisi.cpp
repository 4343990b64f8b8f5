// The main window's session: this machine and the server it calls, the login and the user-type
// rules it brings, a session the server ended, the header labels, and leaving the program.
#include "Unit1.h"

#include "girisformu.h"
#include "liste_sutunlari.h"
#include "makine_kimligi.h"
#include "mesaj.h"
#include "sepet_sekmesi.h"
#include "stoklistesi.h"
#include "sunucu_adresi.h"
#include "surec.h"
#include "urun_listesi_sekmesi.h"
#include "uzak_islem.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace rvz::app {

void TForm1::OturumuHazirla() {
    auto& sbilgi = oturum_.Bilgi();
    sbilgi.BilgiSayarAdi = BilgisayarAdiAl().toStdString();
    sbilgi.BilgisayarKullanici = WindowsKullaniciAl().toStdString();
    sbilgi.Icip = YerelIpAl().toStdString();
    sbilgi.BILGISAYARID = BilgisayarIdAl().toStdString();

    const auto adres = SunucuAdresiAl();
    auto& ayarlar = oturum_.Baglanti().Parametreler();
    ayarlar.host = adres.host;
    ayarlar.port = adres.port;
    // The server knows the caller by the machine identifier and the session key of the hello.
    ayarlar.makineId = sbilgi.BILGISAYARID;
    OturumBittiIsleyicisiAta([this] { OturumBitti(); });
    // The session ends with the program; a server out of reach ends it after its idle time.
    SurecBitmedenAta(
        [this] { OturumuKapat(oturum_.Baglanti().Parametreler(), std::chrono::milliseconds(300)); });
}

void TForm1::KullaniciTipiUygula(int musteriTipi) {
    kurallar_ = KurallariVer(musteriTipi);
    baskaCari_->setVisible(kurallar_.baskaCariSec);
    raporlar_->setVisible(kurallar_.raporlar);
    sekmeler_->setTabVisible(skampanyali, !kurallar_.kampanyaGizli);
    stokListesi_->KurallariUygula(kurallar_);
    yeniler_->SutunlariAta(katalog::YeniSutunlari(kurallar_));
    kampanyalilar_->SutunlariAta(katalog::KampanyaSutunlari(kurallar_));
    sepetSekmesi_->KurallariUygula(kurallar_);
}

bool TForm1::GirisYap() {
    Tgirisform giris(oturum_);
    if (giris.exec() != QDialog::Accepted)
        return false;
    KullaniciTipiUygula(oturum_.Bilgi().MusteriTipi);
    return true;
}

void TForm1::OturumBitti() {
    // Several operations may meet the ended session at once: one login answers them all.
    if (yenidenGiris_)
        return;
    yenidenGiris_ = true;
    MesajVer(QString::fromUtf8(kOturumAcilmamis.data(), static_cast<int>(kOturumAcilmamis.size())), mtUyari,
             kTamamTusu, mbTamam);
    const bool gorunur = isVisible();
    hide();
    Tgirisform giris(oturum_, true);
    const bool girdi = giris.exec() == QDialog::Accepted;
    yenidenGiris_ = false;
    if (!girdi)
        return; // Vazgeç has ended the program
    AnaBilgiAl();
    if (gorunur)
        show();
}

void TForm1::AnaBilgiAl() {
    const auto& sbilgi = oturum_.Bilgi();
    kullaniciDegeri_->setText(QString::fromStdString(sbilgi.ADI));
    firmaDegeri_->setText(QString::fromStdString(sbilgi.CariAdi));
    temsilciDegeri_->setText(QString::fromStdString(sbilgi.SaticiAdi) + QStringLiteral(" Telefonu: ") +
                             QString::fromStdString(sbilgi.SaticiTelefon) + QStringLiteral(" email: ") +
                             QString::fromStdString(sbilgi.SaticiMail));
}

bool TForm1::Baslat() {
    acilisadet = 0;
    if (!GirisYap()) {
        SurecBitir(0);
        return false;
    }
    AcilisIsleriniBaslat();
    return true;
}

void TForm1::closeEvent(QCloseEvent* olay) {
    olay->ignore();
    if (MesajVer(QStringLiteral("Programdan Çıkmak İstiyor musunuz ?"), mtSoru, kEvetHayirTuslari, mbEvet) ==
        mrEvet)
        SurecBitir(0);
}

} // namespace rvz::app
