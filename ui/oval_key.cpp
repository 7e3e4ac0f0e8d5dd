#include "ui/oval_key.hpp"

#include <QAccessible>
#include <QWidget>

#include "ui/twips.hpp"

namespace bazolit {

OvalKey::OvalKey(QWidget* frame, double left, double top, double width, double height,
                 QColor fillColor)
    : QObject(frame),
      frame_(frame),
      left_(left),
      top_(top),
      width_(width),
      height_(height),
      fillColor_(fillColor) {}

void OvalKey::setFillColor(QColor color) {
    fillColor_ = color;
    frame_->update();
}

void OvalKey::setFillStyle(Fill style) {
    if (style == fillStyle_) return;
    fillStyle_ = style;
    frame_->update();
    // A transparent key is reported unavailable (ui/accessibility.cpp).
    QAccessible::State changed;
    changed.disabled = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

bool HitOval(const OvalKey& key, double x, double y) {
    const double halfWidth = twipsToPixels(key.width()) / 2;
    const double halfHeight = twipsToPixels(key.height()) / 2;
    const double dx = x - twipsToPixels(key.left()) - halfWidth;
    const double dy = y - twipsToPixels(key.top()) - halfHeight;
    // A zero half-axis gives an infinite or NaN v; both compare false, so such a key is
    // never hit.
    const double v = dx * dx / (halfWidth * halfWidth) + dy * dy / (halfHeight * halfHeight);
    return v <= 1.0;
}

}  // namespace bazolit
