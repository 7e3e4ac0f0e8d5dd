#include "ui/app_icon.hpp"

#include <QPainter>

namespace bazolit {

QPixmap iconPixmap() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::black);
    QPainter painter(&pixmap);
    const QColor amber(0xFF, 0xC0, 0x40);
    const QColor red(0xFF, 0x00, 0x00);
    // Whole-pixel blocks, no antialiasing: at 16 × 16 every pixel is a deliberate one.
    painter.fillRect(1, 1, 11, 3, amber);                    // the display line
    painter.fillRect(13, 1, 2, 3, red);                      // the corner
    painter.fillRect(1, 5, 6, 2, red);                       // Backspace, CE, C
    painter.fillRect(1, 8, 6, 7, QColor(0x80, 0x80, 0xFF));  // the digits
    painter.fillRect(8, 5, 3, 2, QColor(0xFF, 0xFF, 0x00));  // the about key
    painter.fillRect(8, 8, 3, 4, QColor(0x00, 0xFF, 0x00));  // the operations
    painter.fillRect(8, 13, 3, 2, red);                      // "="
    painter.fillRect(12, 5, 3, 10, amber);
    return pixmap;
}

QIcon appIcon() {
    return QIcon(iconPixmap());
}

}  // namespace bazolit
