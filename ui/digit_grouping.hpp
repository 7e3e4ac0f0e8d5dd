#pragma once
// "Group digits" (Ctrl+G): while it is on, the display line draws its digits in groups of the
// size the current base takes (digitGroupSize). It is off whenever the window opens. The
// groups are drawn only: the text, the caret, the selection, copies, the filter and the key
// logic see the same characters as without them.

#include <functional>
#include <string>

class QAction;
class QWidget;

namespace bazolit {

class DisplayLine;

// addDigitGrouping: a checkable action, unchecked, whose shortcut Ctrl+G acts anywhere in
// window; while it is checked, line groups its digits for the base that currentBase gives
// (CurOsn, read at every layout). The caller adds the action to the line's context menu.
QAction* addDigitGrouping(QWidget& window, DisplayLine& line,
                          std::function<std::string()> currentBase);

}  // namespace bazolit
