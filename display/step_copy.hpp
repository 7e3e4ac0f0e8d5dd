#pragma once
// A step of the display logic run apart from the window: a second Calculator, restored from
// the window's memento, over a window of its own that only records what the step asks of
// it. The real window can then run a long step on another thread and afterwards do to itself
// what the step did to the copy, or drop the copy and find everything as it was.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "display/calculator.hpp"
#include "display/window_port.hpp"

namespace bazolit {

// What a step did to its window, in the form the real window needs to do it again: the last
// value of each thing it set (the order of its writes does not matter to a window that is not
// painted in between), and how often it sounded the alert.
struct WindowChanges {
    std::optional<std::string> line;  // the line as the step left it, when it wrote it
    bool caretToEnd = false;
    std::optional<int> listIndex;
    std::optional<Availability> listAvailability;
    std::array<std::optional<Fill>, 10> digitFills;  // by digit; only 2..9 are ever set
    std::optional<Timer> repeatTimer;
    int alerts = 0;
    bool quit = false;
};

// What the window shows when the step starts: the line and the selected list entry.
struct ShownWindow {
    std::string line;
    int listIndex = 0;
};

class StepCopy final : public WindowPort {
public:
    // A Calculator in the state kept by memento, over a window that shows `shown`, with the
    // same longest line as the window's own.
    StepCopy(Calculator::Memento memento, ShownWindow shown, std::size_t longestLine);
    StepCopy(const StepCopy&) = delete;
    StepCopy& operator=(const StepCopy&) = delete;

    Calculator& calculator() { return calculator_; }

    // Counts the line shown as written by the step: for a step that filters a line the
    // real window does not show yet (an edit it took back until the filter is done).
    void markLineChanged() { lineWritten_ = true; }

    // What the handlers run so far did to the window; the recording starts again empty.
    WindowChanges takeChanges();

    // WindowPort: the line and the list are the copy's own; every write raises the handler
    // the real window raises (FilterDisplay, BaseListPick) before it returns.
    std::string displayText() const override { return shown_.line; }
    void setDisplayText(const std::string& text) override;
    void moveCaretToEnd() override { changes_.caretToEnd = true; }
    int baseListIndex() const override { return shown_.listIndex; }
    void setBaseListIndex(int index) override;
    void setBaseListAvailability(Availability availability) override;
    void setDigitKeyFill(int digit, Fill fill) override;
    void setRepeatTimer(Timer state) override { changes_.repeatTimer = state; }
    void alert() override { ++changes_.alerts; }
    void quit() override { changes_.quit = true; }

private:
    ShownWindow shown_;
    WindowChanges changes_;
    bool lineWritten_ = false;
    Calculator calculator_;  // last: it refers to this window from its construction on
};

}  // namespace bazolit
