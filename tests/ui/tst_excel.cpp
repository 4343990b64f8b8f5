/*
 * Writes export tables as .xls and .xlsx and checks the files with independent readers, libfreexl
 * and the unzip tool, so that an error in the writer can't hide behind a matching one in a reader.
 * The files go to one temporary folder, under names that differ from test to test. The saving
 * tests call ExcelKaydet in two ways: with a function in place of the dialog, set through
 * KayitDosyasiSoranAta, or with the real QFileDialog, which a timer turns down. That function has
 * to be removed after each test, or the real dialog would not open in the next one.
 */
#include "excelkaydet.h"

#include <freexl.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <stdexcept>

using namespace rvz;

namespace {

// Three rows that cover the awkward cases: Turkish letters, characters XML must escape, a negative
// fraction, missing values and a null string.
TAktarimTablosu Ornek() {
    TAktarimTablosu t;
    t.basliklar = {"Açıklama", "Miktar", "Fiyat"};
    // Marks just the third column for two decimals. The .xlsx test finds it again as the style of
    // cell C2.
    t.ikiOndalik = {false, false, true};
    t.satirlar = {{QString("Şaft kavrama ĞÜİÖÇığüşöç"), 2.0, 1234567.891},
                  {QString("Fren <diski> & \"balata\""), QVariant(), -0.5},
                  {QString(), 3.0, QVariant()}};
    t.vurgulu = {false, false, false};
    return t;
}

// Reads a .xls with libfreexl (independent of our writer).
class XlsOkuyucu {
public:
    // The worksheet must be selected before cells can be read. Both steps report into durum_, so
    // Acik() is true only when both worked.
    explicit XlsOkuyucu(const QString& yol) {
        durum_ = freexl_open(yol.toLocal8Bit().constData(), &el_);
        if (durum_ == FREEXL_OK)
            durum_ = freexl_select_active_worksheet(el_, 0);
    }
    // Goes by the handle and not by durum_, so a file that opened but whose sheet could not be
    // selected is closed too.
    ~XlsOkuyucu() {
        if (el_)
            freexl_close(el_);
    }
    bool Acik() const { return durum_ == FREEXL_OK; }
    // Gives numbers as double even when the file stores an integer, so that 2.0 compares equal
    // whichever form the writer chose. A read error gives "<hata>", which can't be mistaken for
    // the invalid value of an empty cell.
    QVariant Hucre(unsigned satir, unsigned short sutun) const {
        FreeXL_CellValue h;
        if (freexl_get_cell_value(el_, satir, sutun, &h) != FREEXL_OK)
            return QStringLiteral("<hata>");
        switch (h.type) {
        case FREEXL_CELL_INT:
            return static_cast<double>(h.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return h.value.double_value;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            return QString::fromUtf8(h.value.text_value);
        default:
            return {};
        }
    }

private:
    const void* el_ = nullptr;
    int durum_ = FREEXL_OK;
};

} // namespace

class ExcelTesti : public QObject {
    Q_OBJECT
    QTemporaryDir klasor_;

    QString Yol(const QString& ad) const { return klasor_.filePath(ad); }

private slots:
    // The function set by kaydetDiyalogu captures that test's locals by reference, so it must not
    // outlive the test, also when a check fails.
    void cleanup() { KayitDosyasiSoranAta({}); }

    void xlsGeriOkunur() {
        const auto t = Ornek();
        ExcelDosyasiYaz(Yol("ornek.xls"), t);
        XlsOkuyucu x(Yol("ornek.xls"));
        QVERIFY(x.Acik());
        for (unsigned short c = 0; c < 3; ++c)
            QCOMPARE(x.Hucre(0, c).toString(), t.basliklar[c]);
        // Row 0 of the sheet holds the headers, so table row r is sheet row r + 1. A null string
        // and an invalid value are both expected back as an empty cell.
        for (unsigned r = 0; r < t.satirlar.size(); ++r)
            for (unsigned short c = 0; c < 3; ++c)
                QCOMPARE(x.Hucre(r + 1, c), t.satirlar[r][c].isValid() && t.satirlar[r][c] != QString()
                                                ? t.satirlar[r][c]
                                                : QVariant());
    }

    void xlsUzunVeCokMetin() {
        // A string that runs over a record boundary and a string table of many records.
        // (libfreexl refuses strings spanning three records, which the format allows; the
        // writer splits them the same way, so two records are checked here.)
        TAktarimTablosu t;
        t.basliklar = {"Not"};
        t.ikiOndalik = {false};
        // 15 characters repeated 400 times make 6000. At two bytes each, as letters like ğ need,
        // that is 12000 bytes: more than one record of 8224 bytes and less than two.
        const QString uzun = QString("İğneada çıkışı ").repeated(400);
        t.satirlar.push_back({uzun});
        for (int i = 0; i < 3000; ++i)
            t.satirlar.push_back({QStringLiteral("Parça %1 ş").arg(i)});
        ExcelDosyasiYaz(Yol("uzun.xls"), t);
        XlsOkuyucu x(Yol("uzun.xls"));
        QVERIFY(x.Acik());
        // The long text is sheet row 1, so "Parça i" stands in row i + 2 and the last one, 2999,
        // in row 3001.
        QCOMPARE(x.Hucre(1, 0).toString(), uzun);
        QCOMPARE(x.Hucre(2, 0).toString(), QStringLiteral("Parça 0 ş"));
        QCOMPARE(x.Hucre(3001, 0).toString(), QStringLiteral("Parça 2999 ş"));
    }

    void xlsBuyukDosya() {
        // Over 7 MB: the FAT no longer fits the header's list and needs DIFAT sectors.
        TAktarimTablosu t;
        // The header lists 109 FAT sectors of 128 entries, each for a 512-byte sector: 109 * 128 *
        // 512 = 7,143,424 bytes. ikiOndalik and vurgulu stay empty, which the writer has to
        // accept.
        for (int c = 0; c < 10; ++c)
            t.basliklar << QStringLiteral("S%1").arg(c);
        for (int r = 0; r < 45000; ++r)
            t.satirlar.push_back(std::vector<QVariant>(10, QVariant(r + 0.25)));
        ExcelDosyasiYaz(Yol("buyuk.xls"), t);
        XlsOkuyucu x(Yol("buyuk.xls"));
        QVERIFY(x.Acik());
        // The last and the first data row, so both ends of the sector chain are read.
        QCOMPARE(x.Hucre(45000, 9).toDouble(), 44999.25);
        QCOMPARE(x.Hucre(1, 0).toDouble(), 0.25);
    }

    void xlsSatirSiniri() {
        TAktarimTablosu t;
        t.basliklar = {"A"};
        // An .xls sheet has 65536 rows. The header takes one, so this table is a single row too
        // long.
        t.satirlar.resize(65536, std::vector<QVariant>(1));
        QVERIFY_THROWS_EXCEPTION(std::length_error, ExcelDosyasiYaz(Yol("fazla.xls"), t));
        // The refusal leaves no partial file behind.
        QVERIFY(!QFile::exists(Yol("fazla.xls")));
        ExcelDosyasiYaz(Yol("fazla.xlsx"), t); // the newer format takes it
    }

    void xlsxGecerliZip() {
        const auto unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
        if (unzip.isEmpty())
            QSKIP("unzip yok");
        ExcelDosyasiYaz(Yol("ornek.xlsx"), Ornek());
        QProcess denetim;
        // -t checks each entry against its checksum; exit code 0 means the whole archive is
        // intact.
        denetim.start(unzip, {"-tq", Yol("ornek.xlsx")});
        QVERIFY(denetim.waitForFinished());
        QCOMPARE(denetim.exitCode(), 0);
        QProcess oku;
        oku.start(unzip, {"-p", Yol("ornek.xlsx"), "xl/worksheets/sheet1.xml"});
        QVERIFY(oku.waitForFinished());
        const QString xml = QString::fromUtf8(oku.readAllStandardOutput());
        QVERIFY(xml.contains(QStringLiteral(">Açıklama</t>")));
        QVERIFY(xml.contains(QStringLiteral(">Şaft kavrama ĞÜİÖÇığüşöç</t>")));
        QVERIFY(xml.contains(QStringLiteral("Fren &lt;diski&gt; &amp; &quot;balata&quot;")));
        // C2 is the first data row below the header. The value keeps all its decimals, and the
        // two-decimal look comes from the cell style alone.
        QVERIFY(xml.contains(QStringLiteral("<c r=\"C2\" s=\"1\"><v>1234567.891</v></c>")));
    }

    void kaydetDiyalogu_data() {
        // An empty secilen stands for a cancelled dialog. An .xls extension is added only to a
        // name without one, and "liste.XLS" keeps its capitals.
        QTest::addColumn<QString>("secilen");
        QTest::addColumn<QString>("yazilan");
        QTest::newRow("vazgeçildi") << ""
                                    << "";
        QTest::newRow("uzantısız") << "liste"
                                   << "liste.xls";
        QTest::newRow("xls") << "liste.XLS"
                             << "liste.XLS";
        QTest::newRow("xlsx") << "liste.xlsx"
                              << "liste.xlsx";
    }
    void kaydetDiyalogu() {
        QFETCH(QString, secilen);
        QFETCH(QString, yazilan);
        QString sorulanSuzgec;
        KayitDosyasiSoranAta([&](QWidget*, const QString& suzgec) {
            sorulanSuzgec = suzgec;
            return secilen.isEmpty() ? QString() : Yol(secilen);
        });
        const QString yol = ExcelKaydet(nullptr, Ornek());
        // Checked before the early return, so the cancelled row also proves that the user was
        // asked.
        QVERIFY(sorulanSuzgec.contains(QStringLiteral("*.xls*")));
        QCOMPARE(yol, yazilan.isEmpty() ? QString() : Yol(yazilan));
        if (yazilan.isEmpty())
            return;
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bas = f.read(8);
        const bool xlsx = yazilan.endsWith(QStringLiteral(".xlsx"));
        // The content has to match the extension: a ZIP file is recognised by its first four
        // bytes, an OLE compound file by its first eight.
        QCOMPARE(bas.left(xlsx ? 4 : 8),
                 xlsx ? QByteArray("PK\x03\x04") : QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"));
    }

    // The real save dialog opens in the user's documents folder; in the home folder when that is missing.
    void kaydetmeKlasoru_data() {
        QTest::addColumn<bool>("belgelerVar");
        QTest::newRow("belgeler klasörü") << true;
        QTest::newRow("belgeler klasörü yok") << false;
    }
    void kaydetmeKlasoru() {
        QFETCH(bool, belgelerVar);
        QTemporaryDir ev;
        if (belgelerVar)
            QVERIFY(QDir(ev.path()).mkdir(QStringLiteral("Documents")));
        const QByteArray eskiEv = qgetenv("HOME"), eskiAyar = qgetenv("XDG_CONFIG_HOME");
        // qgetenv gives an empty value both for an unset and for an empty variable, so whether it
        // was set is kept apart for the restoring below.
        const bool ayarVardi = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("HOME", ev.path().toLocal8Bit());
        // Without this the user's own XDG settings could name another documents folder than the
        // one in the temporary home.
        qputenv("XDG_CONFIG_HOME", ev.filePath(QStringLiteral(".config")).toLocal8Bit());

        QString acilan;
        const QDeadlineTimer sinir(10000);
        QTimer bakici;
        // ExcelKaydet blocks in the dialog, so the timer reads the folder and cancels from within
        // its event loop. After ten seconds any other modal window is closed, so that the test
        // can't hang.
        connect(&bakici, &QTimer::timeout, this, [&] {
            if (auto* diyalog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                acilan = diyalog->directory().absolutePath();
                diyalog->reject();
            } else if (sinir.hasExpired() && QApplication::activeModalWidget()) {
                QApplication::activeModalWidget()->close();
            }
        });
        bakici.start(10);
        const QString yol = ExcelKaydet(nullptr, Ornek());
        bakici.stop();
        // The environment is restored before the checks, since a failing check would leave the
        // function and pass the temporary home on to later tests.
        qputenv("HOME", eskiEv);
        if (ayarVardi)
            qputenv("XDG_CONFIG_HOME", eskiAyar);
        else
            qunsetenv("XDG_CONFIG_HOME");

        QVERIFY(yol.isEmpty());
        QCOMPARE(acilan, belgelerVar ? ev.filePath(QStringLiteral("Documents")) : ev.path());
    }
};

QTEST_MAIN(ExcelTesti)
#include "tst_excel.moc"
