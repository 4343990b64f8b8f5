// Qt's own dialogs speak Turkish once the start-up has loaded Qt's translations.
#include "ceviriler.h"
#include "test_ana.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace rvz::app;

// Loads the translations into the running application once, then builds Qt's own dialogs and reads
// the texts of their buttons and labels.
class CeviriTesti : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // A failure here stops the whole class, so missing translation files are reported once
        // with the package to install.
        QVERIFY2(QtCevirileriniYukle(*qApp), "Qt'nin Türkçe çevirileri kurulu değil (qt6-translations-l10n)");
    }

    void standartTuslar_data() {
        QTest::addColumn<int>("tus");
        QTest::addColumn<QString>("metin");
        QTest::newRow("Ok") << int(QDialogButtonBox::Ok) << "Tamam";
        QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << "İptal";
        QTest::newRow("Save") << int(QDialogButtonBox::Save) << "Kaydet";
        QTest::newRow("Open") << int(QDialogButtonBox::Open) << "Aç";
    }
    void standartTuslar() {
        QFETCH(int, tus);
        // The number from the table is used twice: as the set of buttons to create and as the key
        // to find the one created.
        QDialogButtonBox tuslar(static_cast<QDialogButtonBox::StandardButtons>(tus));
        // The ampersand that marks the shortcut letter is removed before the comparison.
        QTEST(tuslar.button(static_cast<QDialogButtonBox::StandardButton>(tus))->text().remove(u'&'),
              "metin");
    }

    void diyaloglar() {
        QFileDialog dosya(nullptr, QStringLiteral("Excel Kaydet"));
        // A native dialog has no Qt labels to look into, so Qt's own version is forced here and
        // for the colour dialog.
        dosya.setOption(QFileDialog::DontUseNativeDialog);
        dosya.setAcceptMode(QFileDialog::AcceptSave);
        const auto* ad = dosya.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
        QVERIFY(ad);
        QVERIFY2(!ad->text().contains(QStringLiteral("File name")), qPrintable(ad->text()));

        QColorDialog renk;
        renk.setOption(QColorDialog::DontUseNativeDialog);
        QStringList etiketler;
        for (const auto* e : renk.findChildren<QLabel*>())
            etiketler << e->text();
        // Both directions are checked: the English heading is gone and a Turkish one is there.
        QVERIFY2(!etiketler.filter(QStringLiteral("Basic colors")).size(), qPrintable(etiketler.join(u'|')));
        QVERIFY2(etiketler.filter(QStringLiteral("Temel")).size(), qPrintable(etiketler.join(u'|')));
    }
};

RVZ_TEST_ANA(CeviriTesti)
#include "ceviri_testi.moc"
