// Machine identity, hexadecimal picture texts, address encoding, and money rounding.
#include "arayuz_devri.h"
#include "ayar_dosyasi.h"
#include "klasorler.h"
#include "makine_kimligi.h"
#include "mesaj.h"
#include "metin_donusumleri.h"
#include "sayi_okuma.h"
#include "tarayici.h"
#include "test_ana.h"
#include "yuvarla.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

using namespace rvz::app;
using Adres = std::array<std::uint8_t, 6>;
// QTest's addColumn and QFETCH carry a column's values by metatype, so the adapter list is
// registered here, at global scope and before the macadresi rows use it.
Q_DECLARE_METATYPE(std::vector<Adaptor>)

namespace {

// Creates the parent directories first, because an ofstream does not create them. The stream is a
// temporary, so the file is flushed and closed when the statement ends and the code under test can
// read it at once. Binary mode keeps the line ends as given.
void DosyaYaz(const std::filesystem::path& yol, const std::string& icerik) {
    std::filesystem::create_directories(yol.parent_path());
    std::ofstream(yol, std::ios::binary) << icerik;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row with QFETCH reading the columns by name and
// type.
class YardimciTesti : public QObject {
    Q_OBJECT
private slots:
    void bilgisayarId_data() {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QString>("beklenen");
        // Blanks go from inside the serial as well as from its ends, and a usable serial wins over
        // the address.
        QTest::newRow("disk seri boşluklu") << " AB 12 "
                                            << "00-1A-2B-3C-4D-5E"
                                            << "AB12";
        // With no serial the address is used, trimmed at its ends.
        QTest::newRow("disk yok, mac") << ""
                                       << " 00-1A-2B-3C-4D-5E "
                                       << "00-1A-2B-3C-4D-5E";
        // A serial made of blanks has nothing left once they are removed, so it counts as missing
        // and the address is taken.
        QTest::newRow("disk yalnız boşluk") << "   "
                                            << "00-1A-2B-3C-4D-5E"
                                            << "00-1A-2B-3C-4D-5E";
        // A zero address is still an answer here and is returned as it stands, not turned into an
        // empty identity.
        QTest::newRow("yalnız sıfır adres") << ""
                                            << "00-00-00-00-00-00"
                                            << "00-00-00-00-00-00";
        QTest::newRow("hiçbiri") << ""
                                 << ""
                                 << "";
        // Some serials are replaced by a fixed text. The next row holds a blank inside the serial,
        // which must not keep it from being replaced.
        QTest::newRow("değiştirme tablosu 1") << "QM00001"
                                              << ""
                                              << "SANALMAKINE";
        QTest::newRow("değiştirme tablosu 2") << "QM 00002"
                                              << ""
                                              << "SANALMAKINE";
    }
    void bilgisayarId() {
        QFETCH(QString, disk);
        QFETCH(QString, mac);
        QFETCH(QString, beklenen);
        // Both sources are passed as functions, so the rows stand in for the machine's disk and
        // network card.
        QCOMPARE(BilgisayarIdAl([&] { return disk; }, [&] { return mac; }), beklenen);
    }

    // Joins the two steps on a fake device tree: DiskSeriNoAl yields the serial in capitals with
    // its inner blank, and BilgisayarIdAl removes the blank, so " ab 12 \n" ends as "AB12" and the
    // address is not used.
    void bilgisayarIdDiskSerisinden() {
        QTemporaryDir kok;
        const std::filesystem::path yol = kok.path().toStdString();
        DosyaYaz(yol / "block/sda/device/serial", " ab 12 \n");
        const auto id = BilgisayarIdAl([&] { return DiskSeriNoAl(yol / "block", yol / "udev"); },
                                       [] { return QStringLiteral("00-1A-2B-3C-4D-5E"); });
        QCOMPARE(id, QStringLiteral("AB12"));
    }

    void bilgisayarIdHatalarYutulur() {
        // The return type is written out because a body that only throws would be deduced as void,
        // which does not fit a source of text.
        const auto hata = []() -> QString { throw std::runtime_error("okunamadı"); };
        // An exception from the disk source counts as no serial and the address is tried. When
        // that throws too, the result is an empty text and nothing reaches the caller.
        QCOMPARE(BilgisayarIdAl(hata, [] { return QStringLiteral("00-00-00-00-00-01"); }),
                 QStringLiteral("00-00-00-00-00-01"));
        QCOMPARE(BilgisayarIdAl(hata, hata), QString());
    }

    void diskSeriNo_data() {
        QTest::addColumn<QString>("dosyalar"); // "path=content;..." under the fake root
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("nvme seri dosyası") << "block/nvme0n1/device/serial= ab 12 \n"
                                           << "AB 12";
        // This disk has no serial file. Its dev file holds 8:0, which leads to the record
        // udev/b8:0, and there ID_SERIAL_SHORT is taken although ID_SERIAL stands before it. The
        // value comes back in capitals.
        QTest::newRow("udev kaydı") << "block/sda/device/model=X;block/sda/dev=8:0;udev/"
                                       "b8:0=E:ID_SERIAL=Y\nE:ID_SERIAL_SHORT=wd-123\n"
                                    << "WD-123";
        // Both skipped devices have a serial and sort before vda, so the row fails if either is
        // considered.
        QTest::newRow("loop ve ram atlanır") << "block/loop0/device/serial=LOOP;block/ram0/device/serial=RAM;"
                                                "block/vda/device/serial=v1"
                                             << "V1";
        // The serial lies directly under dm-0 with no device directory, so the entry does not
        // count as a disk.
        QTest::newRow("aygıtsız disk yok sayılır") << "block/dm-0/serial=DM"
                                                   << "";
        // sdb is written first, so getting A shows that the choice follows the names and not the
        // order of creation.
        QTest::newRow("ilk disk ada göre") << "block/sdb/device/serial=B;block/sda/device/serial=A"
                                           << "A";
    }
    void diskSeriNo() {
        QFETCH(QString, dosyalar);
        QFETCH(QString, beklenen);
        QTemporaryDir kok;
        const std::filesystem::path yol = kok.path().toStdString();
        std::filesystem::create_directories(yol / "block");
        for (const auto& tanim : dosyalar.split(';')) {
            // Cuts at the first equals sign, since the content may hold more of them, as the udev
            // record does. For "block/sda/dev=8:0" the path is block/sda/dev and the content 8:0.
            const auto esittir = tanim.indexOf('=');
            DosyaYaz(yol / tanim.left(esittir).toStdString(), tanim.mid(esittir + 1).toStdString());
        }
        // Blanks at the ends are left out of the comparison, but those inside count: " ab 12 \n"
        // must give "AB 12".
        QCOMPARE(DiskSeriNoAl(yol / "block", yol / "udev").trimmed(), beklenen);
    }

    void macAdresi_data() {
        QTest::addColumn<std::vector<Adaptor>>("adaptorler");
        QTest::addColumn<QString>("beklenen");
        // Adres{} sets all six bytes to zero, while the nullopt below means that the address could
        // not be read. The rows depend on the two being treated differently.
        const Adaptor sifir{Adres{}};
        const Adaptor kart{Adres{0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}};
        const Adaptor okunamayan{std::nullopt};
        QTest::newRow("yalnız sıfır adresli kart") << std::vector{sifir} << "00-00-00-00-00-00";
        // A zero address is kept as a provisional result and the search goes on. The first real
        // address replaces it and ends the search.
        QTest::newRow("sıfırdan sonrakine geçer") << std::vector{sifir, kart} << "00-1A-2B-3C-4D-5E";
        // An unreadable card after a zero one leaves the provisional result alone and does not
        // stop the search, so the third card is still reached.
        QTest::newRow("okunamayan sıfırı korur, sonra devam")
            << std::vector{sifir, okunamayan, kart} << "00-1A-2B-3C-4D-5E";
        // When the very first card cannot be read the search ends empty, even though a good card
        // follows.
        QTest::newRow("ilki okunamazsa boş") << std::vector{okunamayan, kart} << "";
        QTest::newRow("ilk gerçek adreste durur") << std::vector{kart, sifir} << "00-1A-2B-3C-4D-5E";
        QTest::newRow("kart yok") << std::vector<Adaptor>{} << "";
    }
    void macAdresi() {
        QFETCH(std::vector<Adaptor>, adaptorler);
        QFETCH(QString, beklenen);
        QCOMPARE(MacAdresiAl(adaptorler), beklenen);
    }

    // The address depends on the machine that runs the test, so its dotted form is checked and not
    // its value.
    void yerelIp() {
        const auto ip = YerelIpAl();
        QVERIFY2(QHostAddressGecerli(ip), qPrintable(ip));
    }

    void hexCoz_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QByteArray>("beklenen");
        QTest::newRow("büyük küçük harf") << "4A6f" << QByteArray("\x4A\x6F");
        QTest::newRow("boş") << "" << QByteArray();
        // An odd digit at the end becomes a byte of its own with that digit as its low half: FF7
        // gives FF and 07, not FF and 70.
        QTest::newRow("tek hane sonda") << "FF7" << QByteArray("\xFF\x07");
        // Built from a count and a character, because a C string would end at the zero byte and
        // give an empty array.
        QTest::newRow("sıfır bayt") << "00" << QByteArray(1, '\0');
    }
    void hexCoz() {
        QFETCH(QString, metin);
        QFETCH(QByteArray, beklenen);
        QCOMPARE(HexCoz(metin), beklenen);
    }

    void hexCozHatali_data() {
        QTest::addColumn<QString>("metin");
        QTest::newRow("harf dışı") << "4AZZ";
        QTest::newRow("boşluk") << "4A 6";
        // The lone last digit is checked like the pairs: 4A is valid, but g must still throw.
        QTest::newRow("tek hatalı hane") << "4Ag";
    }
    void hexCozHatali() {
        QFETCH(QString, metin);
        QVERIFY_THROWS_EXCEPTION(DonusumHatasi, HexCoz(metin));
    }

    void urlKodla_data() {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("boşluk yolda") << "http://h.com/sanal pos/a b.aspx"
                                      << "http://h.com/sanal%20pos/a%20b.aspx";
        // The first question mark divides path from query, and the two have different rules: a
        // plus becomes %2B in the path and stays in the query, where the slash, colon, ampersand
        // and equals sign stay too.
        QTest::newRow("artı sorguda kalır, yolda kodlanır") << "https://h.com/a+b.aspx?t=1+2&x=y/z:w"
                                                            << "https://h.com/a%2Bb.aspx?t=1+2&x=y/z:w";
        // Letters outside ASCII are written as their UTF-8 bytes in capital hexadecimal, so ö
        // becomes %C3%B6 in the path, and the query is treated the same way.
        QTest::newRow("UTF-8 baytları") << "http://h.com/ödeme?ad=Şık"
                                        << "http://h.com/%C3%B6deme?ad=%C5%9E%C4%B1k";
        // The hash sign is encoded on both sides of the question mark, so it does not begin a
        // fragment.
        QTest::newRow("özel işaretler") << "http://h.com/%<>\"{}|\\^[]`*#?q=#%"
                                        << "http://h.com/%25%3C%3E%22%7B%7D%7C%5C%5E%5B%5D%60%2A%23?q=%23%25";
        // The colons and the at sign before the path belong to the host part and must not be
        // encoded.
        QTest::newRow("kullanıcı ve port korunur") << "http://k:s@h.com:8080"
                                                   << "http://k:s@h.com:8080";
        QTest::newRow("şemasız") << "a b?c d"
                                 << "a%20b?c%20d";
    }
    void urlKodla() {
        QFETCH(QString, adres);
        QFETCH(QString, beklenen);
        QCOMPARE(UrlKodla(adres), beklenen);
    }

    // Received numbers that no cast may take: NaN, infinities, beyond the range.
    void tamsayiyaCevir_data() {
        QTest::addColumn<double>("deger");
        QTest::addColumn<bool>("var");
        QTest::addColumn<int>("sonuc");
        QTest::newRow("tam") << 42.0 << true << 42;
        QTest::newRow("kesir sıfıra doğru") << -3.9 << true << -3;
        QTest::newRow("en büyük") << 2147483647.0 << true << 2147483647;
        // Written as a subtraction because 2147483648 does not fit an int, so its negation would
        // not be an int constant.
        QTest::newRow("en küçük") << -2147483648.0 << true << -2147483647 - 1;
        // A double holds this value exactly, one above the largest int, so the range check must
        // refuse it before the cast.
        QTest::newRow("bir fazlası") << 2147483648.0 << false << 0;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false << 0;
        QTest::newRow("sonsuz") << std::numeric_limits<double>::infinity() << false << 0;
        QTest::newRow("1e300") << 1e300 << false << 0;
    }
    void tamsayiyaCevir() {
        QFETCH(double, deger);
        QFETCH(bool, var);
        QFETCH(int, sonuc);
        const auto c = TamsayiyaCevir(deger);
        QCOMPARE(c.has_value(), var);
        // Rows without a value expect 0, which is also what Tamsayiya must return for them through
        // a QVariant.
        QCOMPARE(c.value_or(0), sonuc);
        QCOMPARE(Tamsayiya(QVariant(deger)), sonuc);
        // The 64-bit conversion has its own range: 2147483648 is refused above but must succeed
        // here. Among the finite rows the bound separates 1e300 from the others.
        QCOMPARE(Tamsayiya64Cevir(deger).has_value(), std::isfinite(deger) && std::abs(deger) < 9.3e18);
    }

    void yuvarla_data() {
        QTest::addColumn<double>("deger");
        QTest::addColumn<double>("beklenen");
        // 20.125 is exact in binary, so this is a true half. Halves go away from zero, as the
        // negative row shows.
        QTest::newRow("yarım yukarı") << 20.125 << 20.13;
        QTest::newRow("eksi yarım sıfırdan uzağa") << -20.125 << -20.13;
        QTest::newRow("bir kuruşun yarısı") << 0.005 << 0.01;
        // The double nearest to 1.005 lies slightly below it, so multiplying by 100 and rounding
        // would give 1.00. The result must follow the decimal number as written.
        QTest::newRow("ikili kesir yarının altında") << 1.005 << 1.01;
        QTest::newRow("2,675") << 2.675 << 2.68;
        QTest::newRow("yarının altı") << 20.1249 << 20.12;
        QTest::newRow("elde taşır") << 9.995 << 10.0;
        QTest::newRow("eksi elde taşır") << -99.999 << -100.0;
        // The sum is slightly more than 0.3 in binary, and rounding must remove that remainder.
        QTest::newRow("toplama artığı") << 0.1 + 0.2 << 0.3;
        QTest::newRow("iki haneli değişmez") << 1234567.89 << 1234567.89;
        QTest::newRow("tamsayı") << 42.0 << 42.0;
        QTest::newRow("eksi küçük sıfır olur") << -0.001 << 0.0;
        QTest::newRow("büyük") << 123456789012.345 << 123456789012.35;
    }
    void yuvarla() {
        QFETCH(double, deger);
        QFETCH(double, beklenen);
        const double sonuc = Yuvarla(deger);
        QCOMPARE(sonuc, beklenen);
        // QCOMPARE takes 0.0 and -0.0 as equal, so the sign is checked apart: -0.001 must round to
        // a plain zero, which would otherwise print with a minus.
        QVERIFY(!std::signbit(sonuc) || beklenen < 0);
    }

    void veriKlasoruOlusturulur() {
        QTemporaryDir ev;
        qputenv("XDG_CONFIG_HOME", ev.path().toUtf8());
        const auto klasor = VeriKlasoruAl();
        // Unset before the checks, because a failing QCOMPARE returns from the slot and would
        // leave the variable pointing at a deleted directory for later code.
        qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(klasor, QDir(ev.path()).filePath("ruvizezevuv"));
        QVERIFY(QDir(klasor).exists());
        // Masks the two read bits and compares with no permissions, so the folder may be readable
        // neither by the group nor by others.
        QCOMPARE(QFile::permissions(klasor) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    }

private:
    static bool QHostAddressGecerli(const QString& ip) {
        const auto parcalar = ip.split('.');
        return parcalar.size() == 4 && std::all_of(parcalar.begin(), parcalar.end(), [](const QString& p) {
                   bool tamam = false;
                   // toUInt returns 0 for text that is no number, which would pass the range
                   // check, so its success flag is needed as well. The call stands on the left so
                   // that the flag is set before it is read.
                   return p.toUInt(&tamam) <= 255 && tamam;
               });
    }
};

RVZ_TEST_ANA(YardimciTesti)
#include "yardimci_testi.moc"
