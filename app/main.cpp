// ruvizezevuv: the desktop client of the Parlavik Otomotiv B2B ordering system.
#include "Unit1.h"
#include "bellek.h"
#include "cari_secimi.h"
#include "ceviriler.h"
#include "ekran.h"
#include "girisformu.h"
#include "makine_kimligi.h"
#include "tema.h"
#include "uygulama.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--print-machine-id") == 0) {
            // The identifier the server knows this machine by (for registering it).
            std::printf("%s\n", rvz::app::BilgisayarIdAl().toUtf8().constData());
            return 0;
        }

    rvz::BellekAyarla();
    rvz::app::TUygulama uygulama(argc, argv);
    // The installed menu entry and icon (ruvizezevuv.desktop) belong to this program's windows.
    QGuiApplication::setDesktopFileName(QStringLiteral("ruvizezevuv"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("ruvizezevuv")));
    // A system without a locale of its own (C, POSIX) gets the program's language: Turkish
    // numbers and dates, as every message and caption is Turkish.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    if (!rvz::app::QtCevirileriniYukle(uygulama))
        std::fprintf(stderr, "ruvizezevuv: Qt'nin Türkçe çevirileri bulunamadı (qt6-translations-l10n)\n");
    rvz::app::TemaUygula(uygulama);
    rvz::app::Tgirisform::CariSeciciAta([](rvz::app::TOturum& oturum) {
        return rvz::sales::CariSecimiAc(oturum, QApplication::activeModalWidget());
    });
    rvz::app::TForm1 pencere;
    if (!pencere.Baslat())
        return 0;
    rvz::app::EkraniKapla(&pencere);
    pencere.show();
    return QApplication::exec();
}
