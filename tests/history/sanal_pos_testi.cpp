// The "Sanal Pos" tab alone, on a scripted server: what it asks for, what it opens and says for
// each answer. No main window, no server process.
#include "adres_acici.h"
#include "betikli_mesajlar.h"
#include "gecmis_hesaplari.h"
#include "oturum.h"
#include "sahte_sunucu.h"
#include "sanal_pos.h"
#include "test_ana.h"

#include <QLabel>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

using namespace rvz;

class SanalPosTesti : public QObject {
    Q_OBJECT

private slots:
    void bakiyeyeGoreSayfaVeMesaj_data() {
        QTest::addColumn<QString>("cevap");    // CariDurumVer's answer; "!" an error reply
        QTest::addColumn<bool>("tarayiciVar"); // the desktop could start a browser
        QTest::addColumn<QString>("bilgi");    // the tab's text afterwards
        QTest::addColumn<QString>("mesaj");    // the one message shown, or none
        const QString acildi = QStringLiteral("Ödeme sayfası tarayıcınızda açıldı.\nÖdenecek bakiye: ");
        const QString acilir = QStringLiteral("Ödeme sayfası tarayıcınızda açılır.");
        QTest::newRow("bakiye") << "38399.20" << true << acildi + "38.399,20 TL" << QString();
        // A zero balance is a valid answer and still opens the page; only an empty answer or an
        // error counts as no balance.
        QTest::newRow("sıfır bakiye") << "0.00" << true << acildi + "0,00 TL" << QString();
        QTest::newRow("boş cevap") << "" << true << acilir << gecmis::kBaglantiHatasi;
        QTest::newRow("sunucu hatası") << "!" << true << acilir << gecmis::kBaglantiHatasi;
        // The page's address is still handed over in this row; it is the opener's false that
        // leaves the text empty and brings the message.
        QTest::newRow("tarayıcı yok") << "38399.20" << false << QString() << gecmis::kGuvenliDegil;
    }
    void bakiyeyeGoreSayfaVeMesaj() {
        QFETCH(QString, cevap);
        QFETCH(bool, tarayiciVar);
        QFETCH(QString, bilgi);
        QFETCH(QString, mesaj);
        test::SahteSunucu sunucu;
        if (cevap == QLatin1String("!"))
            sunucu.HataVer("CariDurumVer", "Sunucuda veritabanı hatası oluştu, lütfen tekrar deneyin.");
        else
            sunucu.Yanitla("CariDurumVer",
                           [cevap](const Degerler&) { return Deger::String(cevap.toStdString()); });
        app::TOturum oturum(sunucu.Parametreler());
        oturum.Bilgi().CARINO = 1234;
        // Both & and # have a meaning in an address: sent unencoded, & would end the query value
        // after the A and # would start the fragment.
        oturum.Bilgi().CariAdi = "A&B OTO #1";
        QList<QUrl> acilanlar;
        // Takes the place of the desktop's opener: it records each address and reports whether a
        // browser could be started, without starting one.
        app::AdresAciciAta([&](const QUrl& adres) {
            acilanlar << adres;
            return tarayiciVar;
        });
        test::BetikliMesajlar mesajlar;
        mesajlar.Yanitla([](const app::MesajIstegi&) { return true; }, app::mbTamam);
        int stokSekmesine = 0;

        gecmis::TSanalPos pos(oturum, [&] { ++stokSekmesine; });
        // Attached before Goster, so that Bitti is counted however early it comes.
        QSignalSpy bitti(&pos, &gecmis::TSanalPos::Bitti);
        pos.Goster();
        QTRY_COMPARE(bitti.count(), 1);
        // The lambda refers to locals of this function, so it is taken out before the checks,
        // which may return early.
        app::AdresAciciAta({});

        const auto cagrilar = sunucu.Cagrilar();
        QCOMPARE(cagrilar.size(), std::size_t{1});
        QCOMPARE(cagrilar[0].uye, std::string("CariDurumVer"));
        QCOMPARE(cagrilar[0].girdiler.at(0).tam, std::int64_t{1234});
        QCOMPARE(pos.findChild<QLabel*>(QStringLiteral("sanalposbilgi"))->text(), bilgi);
        QCOMPARE(mesajlar.Metinler(), mesaj.isEmpty() ? QStringList{} : QStringList{mesaj});
        // The row without a browser counts as having a balance: the address was handed over once
        // and the stock tab was not asked for.
        const bool bakiyeVar = !cevap.isEmpty() && cevap != QLatin1String("!");
        QCOMPARE(stokSekmesine, bakiyeVar ? 0 : 1);
        QCOMPARE(acilanlar.size(), bakiyeVar ? 1 : 0);
        if (bakiyeVar) {
            const QUrlQuery sorgu(acilanlar[0]);
            QCOMPARE(sorgu.queryItemValue(QStringLiteral("carino")), QStringLiteral("1234"));
            QCOMPARE(sorgu.queryItemValue(QStringLiteral("firmasi"), QUrl::FullyDecoded),
                     QStringLiteral("A&B OTO #1"));
            // The page gets the balance as the server wrote it, 38399.20, while the tab shows
            // 38.399,20 TL.
            QCOMPARE(sorgu.queryItemValue(QStringLiteral("bakiye")), cevap);
        }
    }
};

RVZ_TEST_ANA(SanalPosTesti)
#include "sanal_pos_testi.moc"
