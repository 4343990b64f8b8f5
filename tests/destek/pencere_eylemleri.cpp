/*
 * Acts on widgets through Qt events sent straight to them, so their normal handlers run before
 * each call returns. Sekmeler and AramaKutusu find their widgets by object name and depend on
 * those names staying the same.
 */
#include "pencere_eylemleri.h"

#include "izgara.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace rvz::test {

void Yaz(QWidget* hedef, const QString& metin) {
    for (const QChar harf : metin) {
        // The letter travels as the event's text and the key code stays unknown, so handlers that
        // look at key codes do not see it.
        QKeyEvent basma(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(harf));
        QApplication::sendEvent(hedef, &basma);
        QKeyEvent birakma(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(harf));
        QApplication::sendEvent(hedef, &birakma);
    }
}

void CiftTikla(QWidget* izgara, int satir, int sutun) {
    // The cast is unchecked, so the widget must really be a TIzgara.
    auto* tablo = static_cast<TIzgara*>(izgara)->Tablo();
    const auto indeks = tablo->model()->index(satir, sutun);
    // Scrolled first, because the rectangle of a cell out of view lies outside the viewport and
    // the click would miss it.
    tablo->scrollTo(indeks);
    tablo->setCurrentIndex(indeks);
    const QPoint nokta = tablo->visualRect(indeks).center();
    QTest::mouseClick(tablo->viewport(), Qt::LeftButton, {}, nokta);
    QTest::mouseDClick(tablo->viewport(), Qt::LeftButton, {}, nokta);
}

QString ResimKaydet(QWidget* pencere, const QString& ad) {
    const QString yol = QDir(QCoreApplication::applicationDirPath()).filePath(ad);
    pencere->grab().save(yol);
    return yol;
}

QTabWidget* Sekmeler(const QObject& anaPencere) {
    return Parca<QTabWidget>(anaPencere, "sekmeler");
}

QLineEdit* AramaKutusu(const QObject& anaPencere) {
    return Parca<QLineEdit>(anaPencere, "araedit");
}

} // namespace rvz::test
