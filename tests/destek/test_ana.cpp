#include "test_ana.h"

#include <QDir>
#include <QLocale>

#include <cstdlib>

namespace rvz::test {

namespace {

QString& Ev() {
    static QString ev;
    return ev;
}

} // namespace

void TestOrtamiHazirla() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // A home of this program's own: the settings, the remembered login and the documents one test
    // program writes are never read by another running beside it (ctest runs them in parallel).
    QByteArray sablon = QDir::tempPath().toLocal8Bit() + "/rvz-test-ev-XXXXXX";
    if (::mkdtemp(sablon.data())) {
        Ev() = QString::fromLocal8Bit(sablon);
        qputenv("HOME", sablon);
        for (const char* ad : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qunsetenv(ad);
        std::atexit([] { QDir(Ev()).removeRecursively(); });
    }
}

} // namespace rvz::test
