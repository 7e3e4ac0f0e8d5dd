#pragma once
// The colours of the main window's keys and of its display line, defined once: the window
// paints with them and the icon repeats the key blocks in them. The widget tests write the
// same values out on their own, so that a wrong value here fails them.

#include <QColor>

namespace bazolit {

// The keypad's keys; C, Backspace and CE are red.
inline constexpr QColor kLightBlue(0x80, 0x80, 0xFF);
inline constexpr QColor kPaleBlue(0xC0, 0xC0, 0xFF);  // held
// The clear keys and "=".
inline constexpr QColor kRed(0xFF, 0x00, 0x00);
inline constexpr QColor kPaleRed(0xFF, 0xC0, 0xC0);  // held
// The operators.
inline constexpr QColor kGreen(0x00, 0xFF, 0x00);
inline constexpr QColor kPaleGreen(0xC0, 0xFF, 0xC0);  // held
// The about key.
inline constexpr QColor kYellow(0xFF, 0xFF, 0x00);
inline constexpr QColor kPaleYellow(0xFF, 0xFF, 0xC0);  // held
// The display line and the base list.
inline constexpr QColor kPeach(0xFF, 0xE0, 0xC0);

}  // namespace bazolit
