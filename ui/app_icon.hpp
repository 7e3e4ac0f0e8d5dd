#pragma once

#include <QIcon>
#include <QPixmap>

namespace bazolit {

// iconPixmap: the program's 16 × 16 picture, a small keypad: a black case with the amber
// display line and a red corner on top, and below it the key blocks in the window's colours.
QPixmap iconPixmap();

// appIcon: iconPixmap as the icon of both windows.
QIcon appIcon();

}  // namespace bazolit
