#pragma once
// What the display logic needs from a window, and nothing more. The Qt window implements it
// in ui/; the tests implement it with a fake. No toolkit type crosses this line.

#include <string>

namespace bazolit {

enum class Fill { Solid, Transparent };
enum class Timer { Enabled, Disabled };
enum class Availability { Enabled, Disabled };

class WindowPort {
public:
    virtual ~WindowPort() = default;

    // The display line, as UTF-8 text.
    virtual std::string displayText() const = 0;
    // Replaces the display line. Before it returns, the window raises the line's change
    // notification, which calls Calculator::FilterDisplay: for every write, also from inside
    // that handler, also when the text written equals the text shown.
    virtual void setDisplayText(const std::string& text) = 0;
    virtual void moveCaretToEnd() = 0;

    // The base list: entries "2".."36", entry index = base - 2. Setting the selection from
    // the program raises Calculator::BaseListPick before it returns, as a user's pick does.
    virtual int baseListIndex() const = 0;
    virtual void setBaseListIndex(int index) = 0;
    virtual void setBaseListAvailability(Availability availability) = 0;

    // The fill of the digit keys 2..9 (a transparent oval shows only its black back).
    virtual void setDigitKeyFill(int digit, Fill fill) = 0;

    // The auto-repeat timer: 500 ms, first tick 500 ms after it is enabled; each tick calls
    // Calculator::RepeatTick.
    virtual void setRepeatTimer(Timer state) = 0;

    // The platform's alert, sounded once per division by zero.
    virtual void alert() = 0;

    // Ends the program.
    virtual void quit() = 0;
};

}  // namespace bazolit
