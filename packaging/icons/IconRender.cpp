// Renders the program's icon drawing as PNG files for the icon theme:
//   talur-icon-render ICON.svg FOLDER SIZE... writes FOLDER/<SIZE>x<SIZE>/apps/talur.png
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    // Always forced offscreen, even when the caller chose a platform; QPainter on a QImage still
    // needs the QGuiApplication made next.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: talur-icon-render ICON.svg FOLDER SIZE...\n");
        return 2;
    }
    QSvgRenderer drawing(arguments[1]);
    if (!drawing.isValid()) {
        std::fprintf(stderr, "talur-icon-render: cannot read %s\n", qPrintable(arguments[1]));
        return 1;
    }
    // Every argument after the folder is a size; "48" writes FOLDER/48x48/apps/talur.png. A
    // non-number gives 0 and is rejected below, after drawing.
    for (const QString& text : arguments.mid(3)) {
        const int size = text.toInt();
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(arguments[2]).arg(size);
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        drawing.render(&painter);
        painter.end();
        // The first failure exits with 1; sizes written before it stay on disk.
        if (size <= 0 || !QDir().mkpath(folder) || !image.save(folder + QStringLiteral("/talur.png"), "PNG")) {
            std::fprintf(stderr, "talur-icon-render: cannot write the %s pixel icon into %s\n", qPrintable(text),
                         qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
