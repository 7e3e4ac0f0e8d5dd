#pragma once

#include <QIcon>
#include <QPixmap>

namespace bazolit {

// The icon sizes the program draws and installs into the icon theme, in pixels.
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

// iconPixmap: the program's 16 × 16 picture (icon_design.hpp) for a screen of the given
// device pixel ratio: 16 × ratio device pixels, drawn at that size rather than enlarged, so
// that it stays sharp. A ratio below 1 counts as 1.
QPixmap iconPixmap(qreal ratio = 1);

// appIcon: the icon of both windows, drawn at every size of kIconSizes, so that the window
// system finds a sharp one for its title bars, task switchers and high-density screens.
QIcon appIcon();

}  // namespace bazolit
