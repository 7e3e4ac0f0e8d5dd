#pragma once
// Placement of a window that starts at a fixed position: the position is kept wherever the
// window fits, and only a window that would reach past the screen it opens on is moved, by
// as little as brings its outer frame inside the screen's available area.

#include <QPoint>
#include <QRect>

class QWidget;

namespace bazolit {

// placedInside: the top-left corner for a rectangle like frame, moved as little as brings
// it inside available. Where it is larger than available in a direction, its top or left
// edge meets available's, so that the title bar and the close box stay within reach.
QPoint placedInside(const QRect& frame, const QRect& available);

// keepOnScreen: moves window, whenever it is shown, so that its outer frame fits the
// available geometry of the screen that holds the window's top-left corner (or, when no
// screen does, of the screen Qt gives the window). Window systems that tell the frame only
// after the window is mapped get a second correction then; later moves are the user's own.
void keepOnScreen(QWidget& window);

}  // namespace bazolit
