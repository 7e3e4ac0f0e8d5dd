/*
 * Draws the program's icon afresh at each size on a transparent ground.
 */
#include "ui/app_icon.hpp"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/icon_design.hpp"

namespace bazolit {
namespace {

QPixmap drawnPixmap(int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintIcon(painter, side);
    return pixmap;
}

}  // namespace

QPixmap iconPixmap(qreal ratio) {
    ratio = std::max<qreal>(ratio, 1);
    // A ratio of 1.5 gives 24 device pixels, which setDevicePixelRatio then makes count as 16
    // logical ones.
    QPixmap pixmap = drawnPixmap(static_cast<int>(std::lround(16 * ratio)));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QIcon appIcon() {
    QIcon icon;
    for (int side : kIconSizes) icon.addPixmap(drawnPixmap(side));
    return icon;
}

}  // namespace bazolit
