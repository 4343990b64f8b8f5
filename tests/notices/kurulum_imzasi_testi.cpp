// The rules a downloaded setup must pass before it is started: the signature, and the manifest.
#include "deneme_anahtari.h"
#include "kurulum_imzasi.h"

#include <QTest>

#include <sodium.h>

using rvz::notices::ImzaSonucu;
using rvz::notices::KunyeOku;
using rvz::notices::KurulumImzasiDogrula;

// Runs the signature check and the manifest reader over tables of good and spoiled input, then
// looks at the built-in key. Each _data method fills rows, and QtTest calls the method of the same
// name once per row. The signature rows use key pairs generated during the run, while the manifest
// rows are plain text and need no key. Declaring ImzaSonucu as a metatype lets a verdict travel in
// a column.
Q_DECLARE_METATYPE(rvz::notices::ImzaSonucu)

class KurulumImzasiTesti : public QObject {
    Q_OBJECT
private slots:
    // Comes before kural_data generates keys; sodium_init answers 1 when the library is already
    // initialised, so only a negative result is a failure.
    void initTestCase() { QVERIFY(sodium_init() >= 0); }

    void kural_data() {
        QTest::addColumn<QByteArray>("dosya");
        QTest::addColumn<QByteArray>("imza");
        QTest::addColumn<QByteArray>("anahtar");
        QTest::addColumn<ImzaSonucu>("sonuc");
        // Two unrelated pairs: every row but the keyless one verifies with dagitici's key, so a
        // signature by baska is well formed yet wrong.
        const rvz::test::DenemeAnahtari dagitici, baska;
        const QByteArray kurulum = QByteArray("#!/bin/sh\n") + QByteArray(100000, 'k');
        QByteArray degismis = kurulum;
        degismis[50000] = 'x';
        QByteArray bozukImza = dagitici.Imzala(kurulum);
        // One bit flips and the length stays 64, so the row expects ImzaGecersiz, where a wrong
        // length gives ImzaYok.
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
        // A missing key must refuse even a correct signature rather than let the check be skipped.
        QTest::newRow("anahtar yok") << kurulum << dagitici.Imzala(kurulum) << QByteArray()
                                     << ImzaSonucu::ImzaGecersiz;
    }
    void kural() {
        QFETCH(QByteArray, dosya);
        QFETCH(QByteArray, imza);
        QFETCH(QByteArray, anahtar);
        // All three arguments are QByteArray, so a swapped order would still compile.
        QTEST(KurulumImzasiDogrula(dosya, imza, anahtar), "sonuc");
    }

    void kunye_data() {
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<int>("surum"); // 0: not a manifest
        QTest::addColumn<qint64>("uzunluk");
        const QByteArray ozet = QByteArray(64, 'a');
        const QByteArray sha = "sha256=" + ozet + "\n";
        QTest::newRow("doğru") << "surum=14\nuzunluk=48213760\n" + sha << 14 << qint64(48213760);
        QTest::newRow("başka sırayla") << sha + "uzunluk=5\nsurum=15\n" << 15 << qint64(5);
        QTest::newRow("bilinmeyen anahtar atlanır")
            << "surum=14\nuzunluk=5\ntarih=2026-12-13\n" + sha << 14 << qint64(5);
        QTest::newRow("büyük harfli özet") << "surum=14\nuzunluk=5\nsha256=" + ozet.toUpper() + "\n"
                                           << 14 << qint64(5);
        // 3221225472 is 3 * 2^30, past the 2147483647 a signed 32-bit number holds, so the length
        // has to be kept in a wider type.
        QTest::newRow("3 GiB") << "surum=14\nuzunluk=3221225472\n" + sha << 14 << qint64(3221225472);
        QTest::newRow("boş") << QByteArray() << 0 << qint64(0);
        // The last line needs its newline too, so a text cut short just there is refused.
        QTest::newRow("son satır sonu yok") << "surum=14\nuzunluk=5\nsha256=" + ozet << 0 << qint64(0);
        QTest::newRow("Windows satır sonu") << "surum=14\r\nuzunluk=5\r\nsha256=" + ozet + "\r\n"
                                            << 0 << qint64(0);
        QTest::newRow("boş satır") << "surum=14\n\nuzunluk=5\n" + sha << 0 << qint64(0);
        QTest::newRow("sürüm yok") << "uzunluk=5\n" + sha << 0 << qint64(0);
        QTest::newRow("uzunluk yok") << "surum=14\n" + sha << 0 << qint64(0);
        QTest::newRow("özet yok") << QByteArray("surum=14\nuzunluk=5\n") << 0 << qint64(0);
        // A line added after signing would not pass the signature; a reader that took the last
        // one would still be a trap.
        QTest::newRow("sürüm iki kez") << "surum=12\nuzunluk=5\n" + sha + "surum=14\n" << 0 << qint64(0);
        QTest::newRow("özet iki kez") << "surum=14\nuzunluk=5\n" + sha + sha << 0 << qint64(0);
        QTest::newRow("sürüm sıfır") << "surum=0\nuzunluk=5\n" + sha << 0 << qint64(0);
        QTest::newRow("sürüm eksi") << "surum=-14\nuzunluk=5\n" + sha << 0 << qint64(0);
        QTest::newRow("sürüm artı işaretli") << "surum=+14\nuzunluk=5\n" + sha << 0 << qint64(0);
        QTest::newRow("sürüm boşluklu") << "surum= 14\nuzunluk=5\n" + sha << 0 << qint64(0);
        QTest::newRow("sürüm noktalı") << "surum=14.1\nuzunluk=5\n" + sha << 0 << qint64(0);
        // One above the largest 32-bit int, 2147483647; a reader that wrapped it would get a
        // negative version.
        QTest::newRow("sürüm int'e sığmaz") << "surum=2147483648\nuzunluk=5\n" + sha << 0 << qint64(0);
        QTest::newRow("sürüm 64 bite sığmaz")
            << "surum=99999999999999999999\nuzunluk=5\n" + sha << 0 << qint64(0);
        QTest::newRow("uzunluk sıfır") << "surum=14\nuzunluk=0\n" + sha << 0 << qint64(0);
        QTest::newRow("özet kısa") << "surum=14\nuzunluk=5\nsha256=" + ozet.left(63) + "\n" << 0 << qint64(0);
        // 63 good digits and a 'g' make the right length of 64, so only a check of the digits
        // themselves can refuse it.
        QTest::newRow("özet onaltılı değil") << "surum=14\nuzunluk=5\nsha256=" + ozet.left(63) + "g\n"
                                             << 0 << qint64(0);
        // An empty name is refused, unlike an unknown name such as tarih, which is skipped.
        QTest::newRow("anahtarsız satır") << "surum=14\nuzunluk=5\n=1\n" + sha << 0 << qint64(0);
    }
    void kunye() {
        QFETCH(QByteArray, metin);
        QFETCH(int, surum);
        QFETCH(qint64, uzunluk);
        const auto kunye = KunyeOku(metin);
        // Version 0 can mark a refused text because 0 is itself no valid version, as the row with
        // surum=0 requires.
        QCOMPARE(kunye.has_value(), surum != 0);
        if (!kunye)
            return;
        QCOMPARE(kunye->surum, surum);
        QCOMPARE(kunye->uzunluk, uzunluk);
        // The 64 digits 'a' read in pairs give 32 bytes of 0xaa; the row in capitals must decode
        // to the same bytes.
        QCOMPARE(kunye->sha256, QByteArray(32, '\xaa'));
    }

    // The key the build put in: an Ed25519 public key, not left zero.
    void yerlesikAnahtar() {
        const QByteArray anahtar = rvz::notices::KurulumAcikAnahtari();
        QCOMPARE(anahtar.size(), crypto_sign_PUBLICKEYBYTES);
        QVERIFY(anahtar != QByteArray(crypto_sign_PUBLICKEYBYTES, '\0'));
    }
};

// The tests need no display: this main runs the slots under a QCoreApplication.
QTEST_GUILESS_MAIN(KurulumImzasiTesti)
#include "kurulum_imzasi_testi.moc"
