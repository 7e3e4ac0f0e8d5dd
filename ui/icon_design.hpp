#pragma once
// The program's icon as data: a small keypad on a black case, the amber display line and a
// red corner on top, and below them the key blocks in the window's colours. One table of
// shapes serves every size, the window icon painted at run time as well as the theme's PNG
// files and its SVG, which a build step writes from it (resources/make_icons.cpp).

#include <QColor>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace bazolit {

// How much of the design a size shows: whole blocks at the small sizes, where every pixel
// is a deliberate one, and single oval keys where there is room for them.
enum class IconDetail { Blocks, Keys };

struct IconShape {
    enum class Kind { Box, RoundedBox, Oval };
    Kind kind;
    QRectF box;  // in sixteenths of the icon's side
    QColor colour;
};

// iconDetailFor: the detail drawn on a square of side pixels: Blocks below 48 pixels, Keys
// from there on.
IconDetail iconDetailFor(int side);

// iconShapes: the design at that detail, back to front, on a 16 × 16 grid. The Blocks
// design is the window icon, pixel for pixel, at 16 × 16.
std::vector<IconShape> iconShapes(IconDetail detail);

// paintIcon: the design on the square 0, 0, side × side of painter's device, in device
// pixels. Blocks are drawn on whole pixels without smoothing; Keys smoothed.
void paintIcon(QPainter& painter, int side);

// iconSvg: the Keys design as a scalable SVG document.
QString iconSvg();

}  // namespace bazolit
