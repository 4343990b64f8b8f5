// The rule a downloaded setup must pass before it is started.
#include "deneme_anahtari.h"
#include "kurulum_imzasi.h"

#include <QTest>

#include <sodium.h>

using rvz::notices::ImzaSonucu;
using rvz::notices::KurulumImzasiDogrula;

Q_DECLARE_METATYPE(rvz::notices::ImzaSonucu)

class KurulumImzasiTesti : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(sodium_init() >= 0); }

    void kural_data() {
        QTest::addColumn<QByteArray>("dosya");
        QTest::addColumn<QByteArray>("imza");
        QTest::addColumn<QByteArray>("anahtar");
        QTest::addColumn<ImzaSonucu>("sonuc");
        const rvz::test::DenemeAnahtari dagitici, baska;
        const QByteArray kurulum = QByteArray("#!/bin/sh\n") + QByteArray(100000, 'k');
        QByteArray degismis = kurulum;
        degismis[50000] = 'x';
        QByteArray bozukImza = dagitici.Imzala(kurulum);
        bozukImza[0] = static_cast<char>(bozukImza[0] ^ 1);
        QTest::newRow("doğru") << kurulum << dagitici.Imzala(kurulum) << dagitici.acik << ImzaSonucu::Gecerli;
        QTest::newRow("başka anahtarla imzalı")
            << kurulum << baska.Imzala(kurulum) << dagitici.acik << ImzaSonucu::ImzaGecersiz;
        QTest::newRow("imzadan sonra bir bayt değişmiş")
            << degismis << dagitici.Imzala(kurulum) << dagitici.acik << ImzaSonucu::ImzaGecersiz;
        QTest::newRow("imzanın bir biti değişmiş")
            << kurulum << bozukImza << dagitici.acik << ImzaSonucu::ImzaGecersiz;
        QTest::newRow("imza yok") << kurulum << QByteArray() << dagitici.acik << ImzaSonucu::ImzaYok;
        QTest::newRow("imza kısa") << kurulum << dagitici.Imzala(kurulum).left(63) << dagitici.acik
                                   << ImzaSonucu::ImzaYok;
        QTest::newRow("imza yerine hata sayfası")
            << kurulum << QByteArray("<html>404</html>") << dagitici.acik << ImzaSonucu::ImzaYok;
        // Ed25519 signs empty messages too; an empty setup is still refused.
        QTest::newRow("boş dosya, imzası doğru")
            << QByteArray() << dagitici.Imzala(QByteArray()) << dagitici.acik << ImzaSonucu::DosyaBos;
        QTest::newRow("anahtar yok") << kurulum << dagitici.Imzala(kurulum) << QByteArray()
                                     << ImzaSonucu::ImzaGecersiz;
    }
    void kural() {
        QFETCH(QByteArray, dosya);
        QFETCH(QByteArray, imza);
        QFETCH(QByteArray, anahtar);
        QTEST(KurulumImzasiDogrula(dosya, imza, anahtar), "sonuc");
    }

    // The key the build put in: an Ed25519 public key, not left zero.
    void yerlesikAnahtar() {
        const QByteArray anahtar = rvz::notices::KurulumAcikAnahtari();
        QCOMPARE(anahtar.size(), crypto_sign_PUBLICKEYBYTES);
        QVERIFY(anahtar != QByteArray(crypto_sign_PUBLICKEYBYTES, '\0'));
    }
};

QTEST_GUILESS_MAIN(KurulumImzasiTesti)
#include "kurulum_imzasi_testi.moc"
