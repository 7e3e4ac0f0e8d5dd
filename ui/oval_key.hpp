#pragma once
// An oval key: the ellipse inscribed in a rectangle of a ShapeFrame. It is a shape, not a
// button; the frame paints it and the window decides by HitOval which key a press hits.

#include <QColor>
#include <QObject>
#include <QString>

#include "display/window_port.hpp"

namespace bazolit {

class OvalKey : public QObject {
    Q_OBJECT
public:
    // An oval at left, top with width × height, all in twips relative to its frame, with a
    // solid fill of fillColor. The frame owns the key and repaints when it changes.
    OvalKey(QWidget* frame, double left, double top, double width, double height, QColor fillColor);

    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }

    QColor fillColor() const { return fillColor_; }
    // setFillColor: the colour shown while the fill is solid; kept, unseen, while it is
    // transparent.
    void setFillColor(QColor color);

    Fill fillStyle() const { return fillStyle_; }
    // setFillStyle: Fill::Transparent shows only the key's opaque black back.
    void setFillStyle(Fill style);

    // The name assistive technology reads for the key ("7", "Point", "Equals").
    QString accessibleName() const { return accessibleName_; }
    void setAccessibleName(const QString& name) { accessibleName_ = name; }

    QWidget* frame() const { return frame_; }

private:
    QWidget* frame_;
    QString accessibleName_;
    double left_;
    double top_;
    double width_;
    double height_;
    QColor fillColor_;
    Fill fillStyle_ = Fill::Solid;
};

// HitOval: whether the point x, y (pixels, in the coordinates of the key's frame) lies in
// the ellipse inscribed in the key's rectangle. A point on the ellipse counts as inside. The
// geometry is read from the key at every call; a key of zero width or height is never hit.
bool HitOval(const OvalKey& key, double x, double y);

}  // namespace bazolit
