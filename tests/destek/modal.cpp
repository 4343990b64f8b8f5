/*
 * Reaches modal windows by asking for the active one repeatedly: ModaldeYap from a 5 ms timer,
 * ModallariKapat in a loop. ModaldeYap returns at once, so it must be called before the call that
 * opens the window, whose own event loop then drives the timer.
 */
#include "modal.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

namespace rvz::test {

void ModaldeYap(std::function<void(QWidget*)> eylem, std::chrono::milliseconds sure) {
    auto* zamanlayici = new QTimer(qApp);
    auto* gecen = new QElapsedTimer;
    gecen->start();
    zamanlayici->setInterval(5);
    QObject::connect(zamanlayici, &QTimer::timeout, zamanlayici, [zamanlayici, gecen, eylem, sure] {
        auto* modal = QApplication::activeModalWidget();
        if (!modal && gecen->elapsed() < sure.count())
            return;
        // Stopped before the action runs, because an action that spins the event loop could fire
        // the timer again after gecen is deleted.
        zamanlayici->stop();
        zamanlayici->deleteLater();
        delete gecen;
        if (modal)
            eylem(modal);
        else
            QTest::qFail("Beklenen pencere açılmadı", __FILE__, __LINE__);
    });
    zamanlayici->start();
}

void ModallariKapat() {
    // A message box without an escape button ignores close(); rejecting ends any dialog.
    for (int i = 0; i < 20; ++i) {
        auto* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* pencere = qobject_cast<QDialog*>(modal))
            pencere->reject();
        else
            modal->close();
        QApplication::processEvents();
    }
}

} // namespace rvz::test
