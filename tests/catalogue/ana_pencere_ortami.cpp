/*
 * Starts a server on demo data, signs one demo machine in and shows the main window under that
 * session, so tests can drive it with keystrokes and tab changes. Baslat must run first, because
 * the other actions dereference the window or client it creates. The waits in Ara, SepetiGoster
 * and SepetIsleriniBekle last at most ten seconds and return false on timeout, so callers have to
 * check the result.
 */
#include "ana_pencere_ortami.h"

#include "izgara.h"
#include "proxim.h"
#include "sepet_sekmesi.h"
#include "stoklistesi.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace rvz::test {

bool AnaPencereOrtami::Baslat(const QString& makine, int genislik) {
    if (!sunucu_.Baslat(0,
                        {QStringLiteral("--demo"), QStringLiteral("--demo-items"), QStringLiteral("300")})) {
        hata_ = sunucu_.Hata();
        return false;
    }
    TSonucBilgisi kayit;
    const auto ayarlar = sunucu_.DemoGirisi(makine, &kayit);
    if (ayarlar.oturumAnahtari.empty()) {
        hata_ = sunucu_.Hata();
        return false;
    }
    // A second connection with the same settings, separate from the form's own. The client is
    // built on it, and the member order destroys the client before the connection.
    baglanti_ = std::make_unique<app::TBaglanti>(ayarlar);
    baglanti_->Ac();
    istemci_ = std::make_unique<TServerMethods1Client>(baglanti_->DBXConnection());

    form_ = std::make_unique<app::TForm1>();
    form_->Oturum().Baglanti().Parametreler() = ayarlar;
    form_->Oturum().Bilgi().Kopyala(kayit);
    if (app::SaticiMi(form_->Oturum().Bilgi().MusteriTipi)) {
        form_->Oturum().Bilgi().CARINO = 1;
        form_->Oturum().Bilgi().CariAdi = "DEMO BAYİ";
    }
    form_->KullaniciTipiUygula(form_->Oturum().Bilgi().MusteriTipi);
    form_->resize(genislik, 800);
    form_->show();
    return QTest::qWaitForWindowExposed(form_.get());
}

TServerMethods1Client& AnaPencereOrtami::Istemci() {
    return *istemci_;
}

TSonucBilgisi* AnaPencereOrtami::Oturum() const {
    return app::Devret(form_->Oturum().BilgiKopyasi());
}

bool AnaPencereOrtami::Ara(const QString& metin) {
    auto* kutu = test::AramaKutusu(*form_);
    kutu->clear();
    Yaz(kutu, metin);
    QTest::keyClick(kutu, Qt::Key_Return);
    return QTest::qWaitFor([kutu] { return kutu->isEnabled(); }, 10000);
}

bool AnaPencereOrtami::SepetiGoster() {
    auto* sekmeler = test::Sekmeler(*form_);
    // Setting the index a tab widget already has emits no currentChanged, so a basket tab that is
    // already open is loaded by calling Goster() directly.
    if (sekmeler->currentIndex() == app::TForm1::ssepet)
        test::Parca<sepet::TSepetSekmesi>(*form_)->Goster();
    else
        sekmeler->setCurrentIndex(app::TForm1::ssepet);
    auto* sekme = test::Parca<sepet::TSepetSekmesi>(*form_);
    return QTest::qWaitFor([sekme] { return !sekme->Yukleniyor(); }, 10000);
}

bool AnaPencereOrtami::SepetIsleriniBekle() {
    auto* sekme = test::Parca<sepet::TSepetSekmesi>(*form_);
    // Both conditions must hold in the same poll: a finished operation with a load still running
    // does not count.
    return QTest::qWaitFor([sekme] { return sekme->BekleyenIslem() == 0 && !sekme->Yukleniyor(); }, 10000);
}

} // namespace rvz::test
