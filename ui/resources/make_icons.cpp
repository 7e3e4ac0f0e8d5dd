// Writes the program's icons for the icon theme from the one design in ui/icon_design.cpp:
// a PNG file for every size the program draws and the scalable SVG, as
//   OUTPUT/hicolor/<n>x<n>/apps/<id>.png and OUTPUT/hicolor/scalable/apps/<id>.svg.
// Part of the build: make_icons OUTPUT ID

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "ui/app_icon.hpp"
#include "ui/icon_design.hpp"

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icons OUTPUT ID\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/hicolor"));
    const QString id = QString::fromLocal8Bit(argv[2]);
    for (int side : bazolit::kIconSizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(side);
        // Drawn on an image, not a pixmap: no window system is needed, so the build runs
        // anywhere.
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        bazolit::paintIcon(painter, side);
        painter.end();
        if (!output.mkpath(folder) || !image.save(output.filePath(folder + "/" + id + ".png"))) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(folder));
            return 1;
        }
    }
    if (!output.mkpath(QStringLiteral("scalable/apps")) ||
        !writeFile(output.filePath("scalable/apps/" + id + ".svg"), bazolit::iconSvg().toUtf8())) {
        std::fprintf(stderr, "make_icons: cannot write the SVG\n");
        return 1;
    }
    return 0;
}
