#include "display/step_copy.hpp"

#include <utility>

namespace bazolit {

StepCopy::StepCopy(Calculator::Memento memento, ShownWindow shown, std::size_t longestLine)
    : shown_(std::move(shown)), calculator_(*this, longestLine) {
    calculator_.restore(std::move(memento));
}

WindowChanges StepCopy::takeChanges() {
    WindowChanges taken = std::move(changes_);
    changes_ = {};
    if (lineWritten_) {
        // The line is handed over, not copied: it may hold tens of millions of characters, and
        // the copy has no more use for it.
        taken.line = std::move(shown_.line);
        shown_.line.clear();
        lineWritten_ = false;
    }
    return taken;
}

void StepCopy::setDisplayText(const std::string& text) {
    shown_.line = text;
    lineWritten_ = true;
    calculator_.FilterDisplay();
}

void StepCopy::setBaseListIndex(int index) {
    shown_.listIndex = index;
    changes_.listIndex = index;
    calculator_.BaseListPick();
}

void StepCopy::setBaseListAvailability(Availability availability) {
    changes_.listAvailability = availability;
}

void StepCopy::setDigitKeyFill(int digit, Fill fill) {
    if (digit >= 0 && digit < static_cast<int>(changes_.digitFills.size())) {
        changes_.digitFills[static_cast<std::size_t>(digit)] = fill;
    }
}

}  // namespace bazolit
