/*
 * Compares the current thread with the application object's thread, then calls the procedure
 * directly or queues it there and blocks.
 */
#include "arayuz_devri.h"

#include <QCoreApplication>
#include <QThread>

#include <exception>

namespace rvz::app {

bool ArayuzIsParcacigindaMi() {
    auto* uygulama = QCoreApplication::instance();
    return !uygulama || QThread::currentThread() == uygulama->thread();
}

void ArayuzdeCalistir(const std::function<void()>& is) {
    // A blocking queued call to the caller's own thread would deadlock.
    if (ArayuzIsParcacigindaMi()) {
        is();
        return;
    }
    std::exception_ptr hata;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            // An exception must not escape into Qt's event loop, so it is stored and rethrown on
            // the calling thread.
            try {
                is();
            } catch (...) {
                hata = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (hata)
        std::rethrow_exception(hata);
}

} // namespace rvz::app
