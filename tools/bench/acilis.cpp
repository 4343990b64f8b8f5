// Start-up of the client against a local demo server, offscreen: from the process's start to the
// login dialog on screen, and from Enter on the password to the main window on screen. Each run
// is a new process (this program again, in its child mode) doing what the client's entry does;
// it types the demo dealer's name and password as a user would.
#include "olcum.h"
#include "surec.h"

#include "Unit1.h"
#include "ceviriler.h"
#include "ekran.h"
#include "girisformu.h"
#include "makine_kimligi.h"
#include "tema.h"
#include "uygulama.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace rvz::bench {
namespace {

constexpr const char* kBaslangic = "RVZ_BENCH_ACILIS_T0"; // monotonic ns when the parent forked

// CLOCK_MONOTONIC counts from the same point in every process on the machine, so the child can
// subtract the parent's stamp from its own reading.
double SimdiMs() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Watches for the login dialog and the main window being shown.
class Gozcu : public QObject {
public:
    explicit Gozcu(double t0) : t0_(t0) {}
    // Installed on the application object, this sees the events of its widgets before they do. It
    // returns false so that each event still reaches its target.
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (olay->type() != QEvent::Show)
            return false;
        // A negative girisGorundu_ means the dialog has not been shown yet, so a second Show
        // neither changes the first time nor types again.
        if (auto* giris = qobject_cast<app::Tgirisform*>(nesne); giris && girisGorundu_ < 0) {
            girisGorundu_ = SimdiMs() - t0_;
            // The zero timer puts the typing off until the event loop runs again, after the Show
            // event has been handled. With the dialog as context, the call is dropped if the
            // dialog is destroyed first.
            QTimer::singleShot(0, giris, [this, giris] {
                giris->findChild<QLineEdit*>("adi")->setText("BAYI");
                auto* sifre = giris->findChild<QLineEdit*>("sifre");
                sifre->setText("1000");
                sifre->setFocus();
                // Taken just before the key is sent. sendEvent runs the handlers before it
                // returns, so login work they do directly is counted too.
                enter_ = SimdiMs();
                QKeyEvent bas(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QCoreApplication::sendEvent(sifre, &bas);
            });
        } else if (qobject_cast<app::TForm1*>(nesne) && enter_ > 0) {
            // These two numbers, both in milliseconds, are the line the parent reads with sscanf.
            std::printf("%.2f %.2f\n", girisGorundu_, SimdiMs() - enter_);
            // _exit does not flush stdio buffers, so without this the line could be lost when
            // stdout is a pipe.
            std::fflush(stdout);
            ::_exit(0); // the main window would ask before closing
        }
        return false;
    }

private:
    double t0_;
    double girisGorundu_ = -1;
    double enter_ = -1;
};

// The child: the client's entry, watched.
[[noreturn]] void Cocuk(double t0, char* ad) {
    int argc = 1;
    char* argv[] = {ad, nullptr};
    app::TUygulama uygulama(argc, argv);
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    app::QtCevirileriniYukle(uygulama);
    app::TemaUygula(uygulama);
    Gozcu gozcu(t0);
    // The filter goes in before the main window exists and before Baslat runs, so no Show event
    // can pass unseen.
    uygulama.installEventFilter(&gozcu);
    app::TForm1 pencere;
    if (pencere.Baslat()) {
        app::EkraniKapla(&pencere);
        // show() delivers the Show event before it returns, and once Enter has been sent the
        // filter ends the process inside it. The lines below are for a login that did not
        // complete.
        pencere.show();
    }
    // This text does not parse as two numbers, so the parent reports it as the reason for the
    // failed run.
    std::printf("giriş tamamlanmadı\n");
    std::fflush(stdout);
    ::_exit(1);
}

int AcilisOlc(const Ayarlar& a) {
    // Parent and child enter through the same case name; the variable tells them apart. Its value
    // is the parent's stamp.
    if (const char* t0 = std::getenv(kBaslangic)) {
        static char ad[] = "ruvizezevuv";
        Cocuk(std::atof(t0), ad);
    }
    const std::string sunucu = a.sunucuYolu.empty() ? ProgramKlasoru() + "/ruvizezevuv-server" : a.sunucuYolu;
    const auto klasor =
        std::filesystem::temp_directory_path() / ("rvz-bench-acilis-" + std::to_string(::getpid()));
    std::filesystem::create_directories(klasor);
    const auto db = (klasor / "demo.db").string();
    {
        // Port 0 lets the system choose a free port, which is then read from the end of the
        // server's first line.
        AltSurec s(
            sunucu,
            {"--demo", "--demo-items", "2000", "--db", db, "--listen", "127.0.0.1", "--plain", "--port", "0"},
            true);
        const auto iki = s.IlkSatir().rfind(':');
        if (iki == std::string::npos) {
            std::printf("sunucu başlamadı: %s\n", sunucu.c_str());
            return 1;
        }
        // This machine's own id is registered to BAYI before the first child starts, because the
        // children log in as that user from this machine.
        const auto kayit = "'" + sunucu + "' admin --db '" + db + "' register-machine --machine-id '" +
                           app::BilgisayarIdAl().toStdString() + "' --user BAYI > /dev/null";
        if (std::system(kayit.c_str()) != 0) {
            std::printf("makine kaydedilemedi\n");
            return 1;
        }
        ::setenv("RUVIZEZEVUV_HOST", "127.0.0.1", 1);
        ::setenv("RUVIZEZEVUV_SIFRESIZ", "1", 1);
        ::setenv("RUVIZEZEVUV_PORT", s.IlkSatir().substr(iki + 1).c_str(), 1);
        ::setenv("XDG_DATA_HOME", klasor.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", klasor.c_str(), 1);
        ::setenv("XDG_CACHE_HOME", klasor.c_str(), 1);
        // A platform already set by the caller wins, so the runs can also be made on a real
        // display.
        if (!std::getenv("QT_QPA_PLATFORM"))
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // The link leads to the running program's own file, whatever name or folder it was started
        // from.
        const std::string ben = std::filesystem::read_symlink("/proc/self/exe").string();
        Gecikmeler acilis, giris;
        for (int i = 0; i < 10; ++i) {
            char t0[32];
            // Stamped afresh for each run, right before the child is started, so creating and
            // loading the process counts as start-up.
            std::snprintf(t0, sizeof t0, "%.3f", SimdiMs());
            ::setenv(kBaslangic, t0, 1);
            AltSurec cocuk(ben, {"acilis"}, true);
            double a1 = 0, a2 = 0;
            if (std::sscanf(cocuk.IlkSatir().c_str(), "%lf %lf", &a1, &a2) != 2) {
                std::printf("ölçülemedi: %s\n", cocuk.IlkSatir().c_str());
                return 1;
            }
            // Samples are added as whole microseconds: 180.5 ms goes in as 180500.
            acilis.Ekle(static_cast<std::int64_t>(a1 * 1000));
            giris.Ekle(static_cast<std::int64_t>(a2 * 1000));
        }
        ::unsetenv(kBaslangic);
        std::printf("süreç başından giriş penceresine (10 süreç, ekransız): medyan %.0f ms, en çok %.0f ms "
                    "(hedef ≤ 200 ms)\n",
                    acilis.Yuzdelik(50), acilis.Yuzdelik(100));
        std::printf("şifrede Enter'dan ana pencereye (yerel sunucu): medyan %.0f ms, en çok %.0f ms (hedef ≤ "
                    "150 ms)\n",
                    giris.Yuzdelik(50), giris.Yuzdelik(100));
    }
    // The block above has ended, so the server object is already destroyed when its database
    // folder is deleted.
    std::filesystem::remove_all(klasor);
    (void)a;
    return 0;
}

const Kayit kayit{{"acilis",
                   "istemcinin açılışı: süreç başından giriş penceresine, şifrede Enter'dan ana pencereye "
                   "(ekransız, yerel demo sunucusu)",
                   AcilisOlc}};

} // namespace
} // namespace rvz::bench
