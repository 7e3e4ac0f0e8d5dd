#pragma once
// The keyboard's keys as the display logic names them: a Qt key event read as a KeyStroke.

#include "display/keyboard.hpp"

class QKeyEvent;

namespace bazolit {

// strokeOf: Enter (either), Escape, Delete, Backspace and F5..F9 as named keys; any other key as
// the one ASCII character it types, or none (typed 0). A key held with Ctrl, Alt or Meta is none,
// so that the line's own shortcuts (copy, paste, undo) keep working.
KeyStroke strokeOf(const QKeyEvent& event);

}  // namespace bazolit
