// Draws the about window's picture, resources/about.jpg: the name over the keypad's colours
// and a field of digits of the bases up to 36; with a SCALE of 2, the same picture for
// screens of twice the density, resources/about@2x.jpg. Run offscreen when the picture is to
// change:
//   QT_QPA_PLATFORM=offscreen make_about_picture ui/resources/about.jpg
//   QT_QPA_PLATFORM=offscreen make_about_picture ui/resources/about@2x.jpg 2

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const int scale = argc == 3 ? std::atoi(argv[2]) : 1;
    if ((argc != 2 && argc != 3) || scale < 1) {
        std::fprintf(stderr, "usage: make_about_picture OUTPUT.jpg [SCALE]\n");
        return 2;
    }
    // The picture box is 324 × 244 pixels with a 2-pixel border on each side. The drawing
    // below is in those pixels; the image's device pixel ratio makes it SCALE times finer.
    QImage image(320 * scale, 240 * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, 240);
    sky.setColorAt(0, QColor(0x14, 0x1E, 0x48));
    sky.setColorAt(1, QColor(0x4A, 0x2A, 0x6E));
    painter.fillRect(QRect(0, 0, 320, 240), sky);

    // A fixed linear congruential sequence, so that every run draws the same field.
    unsigned state = 20250101u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    const QString digits = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(11);
    painter.setFont(mono);
    for (int row = 0; row < 18; ++row) {
        for (int column = 0; column < 40; ++column) {
            const int alpha = 25 + static_cast<int>(next() % 70);
            painter.setPen(QColor(0xFF, 0xE0, 0xC0, alpha));
            painter.drawText(column * 8 + 2, row * 14 + 11, digits.at(next() % 36));
        }
    }

    // A row of keys in the window's rest colours.
    const QColor keys[] = {QColor(0x80, 0x80, 0xFF), QColor(0xFF, 0x00, 0x00),
                           QColor(0x00, 0xFF, 0x00), QColor(0xFF, 0xFF, 0x00),
                           QColor(0x00, 0xFF, 0x00), QColor(0x80, 0x80, 0xFF)};
    painter.setPen(QPen(Qt::black, 1.5));
    for (int i = 0; i < 6; ++i) {
        painter.setBrush(keys[i]);
        painter.drawEllipse(QRectF(37 + i * 42, 160, 33, 25));
    }

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(44);
    title.setBold(true);
    painter.setFont(title);
    const QRect titleBox(0, 40, 320, 60);
    painter.setPen(QColor(0, 0, 0, 160));
    painter.drawText(titleBox.translated(2, 2), Qt::AlignCenter, QStringLiteral("Базолит"));
    painter.setPen(QColor(0xFF, 0xE0, 0xC0));
    painter.drawText(titleBox, Qt::AlignCenter, QStringLiteral("Базолит"));

    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(15);
    painter.setFont(line);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 104, 320, 24), Qt::AlignCenter,
                     QStringLiteral("FF₁₆ = 255₁₀ = 11111111₂"));
    painter.drawText(QRect(0, 200, 320, 24), Qt::AlignCenter,
                     QStringLiteral("основания от 2 до 36"));
    painter.end();

    return image.save(QString::fromLocal8Bit(argv[1]), "JPG", 90) ? 0 : 1;
}
