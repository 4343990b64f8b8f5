// Renders the program icon (SVG) into PNG files of the given sizes, for the desktop's icon theme.
//   simge_uret ICON.svg OUTPUT_DIR SIZE...   writes OUTPUT_DIR/SIZExSIZE/ruvizezevuv.png
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    // Set before the application object is made, because Qt picks its platform plugin in that
    // constructor; offscreen lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication uygulama(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "Kullanım: simge_uret SIMGE.svg DIZIN BOYUT...\n");
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "simge_uret: %s okunamadı\n", argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        // Text that is not a number gives 0, so the image is null and its save below fails with
        // exit code 1; sizes finished before it stay on disk.
        const int boyut = QByteArray(argv[i]).toInt();
        QImage resim(boyut, boyut, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, so they are cleared before drawing.
        resim.fill(Qt::transparent);
        QPainter boya(&resim);
        boya.setRenderHint(QPainter::Antialiasing);
        svg.render(&boya);
        boya.end();
        // Both %2 places take the same size: OUT and 48 give OUT/48x48.
        const QString dizin = QStringLiteral("%1/%2x%2").arg(QString::fromLocal8Bit(argv[2])).arg(boyut);
        QDir().mkpath(dizin);
        if (!resim.save(dizin + QStringLiteral("/ruvizezevuv.png"))) {
            std::fprintf(stderr, "simge_uret: %s yazılamadı\n", qPrintable(dizin));
            return 1;
        }
    }
    return 0;
}
