// The saved order lists' window alone, on a scripted server: the lists shown, one opened in the
// quick order (resolved again by the server), renamed and deleted with a confirmation.
#include "betikli_mesajlar.h"
#include "hizli_siparis.h"
#include "oturum.h"
#include "sahte_sunucu.h"
#include "sayibicimi.h"
#include "siparis_listeleri.h"
#include "test_ana.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

using namespace rvz;

namespace {

// Checks the window of saved order lists, and the opening of such a list in the quick order, with
// a scripted server in place of a real one. The scripted replies are table packets built from
// plain rows, and the window tests share a fixture whose rows can be changed between calls, so
// that the next reading shows the change. Each step that reaches the server is followed by a wait
// for the window's finishing signal; only then are the grid and the recorded calls compared.
// Questions and messages are answered by script, so no dialog waits for a user.
struct Liste {
    std::int64_t no;
    const char* ad;
    std::int64_t satir;
    // An OLE date: whole days with the time of day as the fraction, so 46000.5 is noon of day
    // 46000.
    double tarih;
};

Deger Listeler(std::vector<Liste> listeler) {
    auto t = test::CevapTablosu({{"LISTENO", SutunTuru::Integer},
                                 {"ADI", SutunTuru::WideText},
                                 {"SATIRSAYISI", SutunTuru::Integer},
                                 {"TARIH", SutunTuru::Double}});
    for (const auto& l : listeler)
        t.satirlar.push_back({l.no, std::string(l.ad), l.satir, l.tarih});
    return Deger::Paket(std::move(t));
}

// HizliSiparisCoz's answer for a saved list of one found line and one whose item is gone.
Deger Cozum() {
    using T = SutunTuru;
    // The rows below give their cells by position, so they must keep this column order.
    auto t = test::CevapTablosu({{"SATIR", T::Integer},
                                 {"YAZILAN", T::WideText},
                                 {"MIKTAR", T::Double},
                                 {"SATIRDURUMU", T::Integer},
                                 {"ADAY", T::Integer},
                                 {"NEDEN", T::WideText},
                                 {"STOK_STOKNO", T::Integer},
                                 {"KOD", T::WideText},
                                 {"FIYAT", T::Double},
                                 {"KDV", T::Double}});
    // Status 0 is the found line: it carries an item number, a price and a VAT rate. The quantity
    // 2.5 has a fraction so that the decimal comma is tested too.
    t.satirlar.push_back({std::int64_t{1}, std::string("PRV-1"), 2.5, std::int64_t{0}, std::int64_t{0},
                          std::string(), std::int64_t{101}, std::string("PRV-1"), 100.0, 20.0});
    // Status 3 is the line without an item: the reason is filled in and the four item cells stay
    // empty.
    t.satirlar.push_back({std::int64_t{2}, std::string("ESKI-9"), 4.0, std::int64_t{3}, std::int64_t{0},
                          std::string("Bulunamadı."), Hucre{}, Hucre{}, Hucre{}, Hucre{}});
    return Deger::Paket(std::move(t));
}

} // namespace

class SiparisListeleriTesti : public QObject {
    Q_OBJECT

    struct Ortam {
        // Members are destroyed in reverse order, so the window, declared last, goes before the
        // session and the server it works with.
        test::SahteSunucu sunucu;
        app::TOturum oturum{sunucu.Parametreler()};
        test::BetikliMesajlar mesajlar;
        std::vector<Liste> listeler{{4, "Cuma siparişi", 12, 46000.5}, {9, "Haftalık", 3, 45990.25}};
        std::unique_ptr<sepet::TSiparisListeleri> pencere;

        Ortam() {
            oturum.Bilgi().CARINO = 7;
            // The reply is built from `listeler` at the time of each call. A test that changes the
            // vector therefore changes what the next reading returns, without scripting the server
            // again.
            sunucu.Yanitla("SiparisListeleriVer", [this](const Degerler&) { return Listeler(listeler); });
        }
        bool Ac() {
            pencere = std::make_unique<sepet::TSiparisListeleri>(oturum);
            return Bekle();
        }
        // The spy counts only signals sent after it is made, so this must be called right after
        // the step that starts the work. Without a signal it gives false after five seconds.
        bool Bekle() {
            QSignalSpy bitti(pencere.get(), &sepet::TSiparisListeleri::IslemBitti);
            return bitti.wait(5000);
        }
        QTableWidget* Izgara() { return pencere->findChild<QTableWidget*>(QStringLiteral("listeler")); }
        QPushButton* Tus(const char* ad) { return pencere->findChild<QPushButton*>(QLatin1String(ad)); }
        // The names of the recorded calls in their order; the reading done on opening is the
        // first.
        std::vector<std::string> Uyeler() {
            std::vector<std::string> u;
            for (const auto& c : sunucu.Cagrilar())
                u.push_back(c.uye);
            return u;
        }
    };

private slots:
    void listelerGosterilirVeAcilir() {
        Ortam o;
        QVERIFY(o.Ac());
        auto* izgara = o.Izgara();
        QCOMPARE(izgara->rowCount(), 2);
        QCOMPARE(izgara->item(0, 0)->text(), QStringLiteral("Cuma siparişi"));
        QCOMPARE(izgara->item(0, 1)->text(), QStringLiteral("12"));
        // The expected text is converted from the same number, so this checks the column and the
        // format, not the conversion itself.
        QCOMPARE(izgara->item(0, 2)->text(),
                 OleTarihiCoz(46000.5).toString(QStringLiteral("dd.MM.yyyy HH:mm")));
        QVERIFY(o.Tus("listeac")->isEnabled());

        QSignalSpy acildi(o.pencere.get(), &sepet::TSiparisListeleri::ListeAcildi);
        // The second row is chosen so that the row index, 1, and the list number, 9, differ: the
        // signal must carry the number.
        izgara->setCurrentCell(1, 0);
        o.Tus("listeac")->click();
        QCOMPARE(acildi.count(), 1);
        QCOMPARE(acildi.at(0).at(0).toInt(), 9);
        QCOMPARE(acildi.at(0).at(1).toString(), QStringLiteral("Haftalık"));
    }

    void listeYoksaNedeniYazarTuslarKapali() {
        Ortam o;
        // Must come before Ac(), whose reading then gets a table with columns but no rows.
        o.listeler.clear();
        QVERIFY(o.Ac());
        QVERIFY(!o.pencere->findChild<QLabel*>(QStringLiteral("boslistemetni"))->isHidden());
        QVERIFY(o.Izgara()->isHidden());
        for (const char* t : {"listeac", "listeadlandir", "listesil"})
            QVERIFY2(!o.Tus(t)->isEnabled(), t);
    }

    void adlandirmaSunucununRetMetniniGosterir() {
        Ortam o;
        QVERIFY(o.Ac());
        QString sorulanOnceki;
        // Replaces the function that asks for the name, so no input box opens. It notes the name
        // offered and answers with one that is already in use; the previous function is kept to be
        // put back.
        auto onceki = sepet::ListeAdiSorucusuAta([&](const QString&, const QString& ad) {
            sorulanOnceki = ad;
            return std::optional<QString>(QStringLiteral("Haftalık"));
        });
        const std::string ret = "Bu adla bir listeniz zaten var; başka bir ad veriniz.";
        o.sunucu.HataVer("SiparisListesiAdlandir", ret);
        // The predicate accepts any message; its text is compared further down.
        o.mesajlar.Yanitla([](const app::MesajIstegi&) { return true; }, app::mbTamam);
        o.pencere->Adlandir(0);
        QVERIFY(o.Bekle());
        sepet::ListeAdiSorucusuAta(std::move(onceki));
        QCOMPARE(sorulanOnceki, QStringLiteral("Cuma siparişi"));
        // Call 0 is the reading on opening, so the renaming is call 1. Its input 1 is the list
        // number and input 2 the new name.
        const auto cagrilar = o.sunucu.Cagrilar();
        QCOMPARE(cagrilar.at(1).uye, std::string("SiparisListesiAdlandir"));
        QCOMPARE(cagrilar.at(1).girdiler.at(1).tam, std::int64_t{4});
        QCOMPARE(cagrilar.at(1).girdiler.at(2).metin, std::string("Haftalık"));
        QVERIFY(o.mesajlar.Metinler().join('\n').contains(QString::fromStdString(ret)));
        // The refusal does not end the work: the lists are fetched once more after it.
        QCOMPARE(o.Uyeler().back(), std::string("SiparisListeleriVer")); // read again
    }

    void silmeOnayIster() {
        Ortam o;
        QVERIFY(o.Ac());
        // Drops the first list from the fixture whatever number was sent, so the reading that
        // follows returns only "Haftalık". The number itself is checked below.
        o.sunucu.Yanitla("SiparisListesiSil", [&o](const Degerler&) {
            o.listeler.erase(o.listeler.begin());
            return Deger::Integer(1);
        });
        const QString soru = QStringLiteral("\"Cuma siparişi\" listesi silinsin mi? Bu işlem geri alınamaz.");
        {
            // A second script that lives only in this block, so its "no" does not remain for the
            // deletion that follows.
            test::BetikliMesajlar hayir;
            hayir.Yanitla(soru, app::mbHayir);
            o.pencere->Sil(0);
            // The one call is the reading on opening.
            QCOMPARE(o.Uyeler().size(), std::size_t{1}); // nothing sent
        }
        o.mesajlar.Yanitla(soru, app::mbEvet);
        o.pencere->Sil(0);
        QVERIFY(o.Bekle());
        const auto cagrilar = o.sunucu.Cagrilar();
        QCOMPARE(cagrilar.at(1).uye, std::string("SiparisListesiSil"));
        QCOMPARE(cagrilar.at(1).girdiler.at(1).tam, std::int64_t{4});
        QCOMPARE(o.Izgara()->rowCount(), 1);
        QCOMPARE(o.Izgara()->item(0, 0)->text(), QStringLiteral("Haftalık"));
    }

    // A saved list in the quick order: resolved by the server from its number, its lines put in
    // the box as a list the user can change and find again.
    void hizliSipariseKayitliListeAcilir() {
        // This is a different window, so the test sets up its own server and session; the only
        // call it scripts is the resolving one.
        test::SahteSunucu sunucu;
        app::TOturum oturum{sunucu.Parametreler()};
        oturum.Bilgi().CARINO = 7;
        sunucu.Yanitla("SiparisListesiCoz", [](const Degerler&) { return Cozum(); });
        sepet::THizliSiparis pencere(oturum);
        QSignalSpy bitti(&pencere, &sepet::THizliSiparis::IslemBitti);
        pencere.KayitliListeyiAc(9, QStringLiteral("Haftalık"));
        QVERIFY(bitti.wait(5000));
        QCOMPARE(sunucu.Cagrilar().at(0).girdiler.at(1).tam, std::int64_t{9});
        QCOMPARE(pencere.windowTitle(), QStringLiteral("Hızlı Sipariş — Haftalık"));
        // Each line is the written code, a tab and the quantity: 2.5 becomes "2,5", and 4.0
        // becomes "4" without decimals. The line that was not found keeps its place.
        QCOMPARE(pencere.findChild<QPlainTextEdit*>(QStringLiteral("liste"))->toPlainText(),
                 QStringLiteral("PRV-1\t2,5\nESKI-9\t4"));
        QCOMPARE(pencere.Satirlar().size(), std::size_t{2});
        QCOMPARE(pencere.Satirlar()[1].durum, sepet::HizliSatiri::bulunamadi);
    }
};

// The class with Q_OBJECT stands in a .cpp, so its moc output has to be included after it.
RVZ_TEST_ANA(SiparisListeleriTesti)
#include "siparis_listeleri_testi.moc"
