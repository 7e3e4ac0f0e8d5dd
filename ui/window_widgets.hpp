#pragma once
// The main window's controls that the keyboard's keys and undo reach, by their given names.

#include <span>

class QButtonGroup;
class QComboBox;

namespace bazolit {

class DisplayLine;
class OvalKey;

struct WindowWidgets {
    DisplayLine* text1;
    QButtonGroup* optPerevod;
    QComboBox* systems;
    std::span<OvalKey* const> shpNum;
    std::span<OvalKey* const> shpOp;
};

}  // namespace bazolit
