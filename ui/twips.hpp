#pragma once
// The window's layout is written in twips (1/1440 inch); Qt places widgets in
// device-independent pixels. Layout, painting and the hit test all go through
// twipsToPixels, so a key is hit exactly where it is drawn.

#include <QRect>
#include <QRectF>

namespace bazolit {

// twipsToPixels: a coordinate or length in twips as device-independent pixels, at 15 twips
// to the pixel (96 dots per inch). No rounding: 487.5 twips are 32.5 pixels.
constexpr double twipsToPixels(double twips) {
    return twips / 15.0;
}

// twipsRectF: a rectangle given in twips (left, top, width, height), in pixels, unrounded.
inline QRectF twipsRectF(double left, double top, double width, double height) {
    return QRectF(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                  twipsToPixels(height));
}

// twipsRect: the same rectangle in whole pixels, for widget geometry. Every figure of the
// layout is a multiple of 15 twips, so the rounding loses nothing there.
inline QRect twipsRect(double left, double top, double width, double height) {
    return twipsRectF(left, top, width, height).toRect();
}

}  // namespace bazolit
