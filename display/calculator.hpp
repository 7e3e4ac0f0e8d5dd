#pragma once
// The logic behind the display line: the operator keys with pending, chained and repeated
// "=", the keypad with auto-repeat, the input filter and the base selection. It reaches the
// window only through WindowPort; the window forwards every event here.

#include <string>

#include "display/keys.hpp"
#include "display/window_port.hpp"

namespace bazolit {

// The state variables of the main window, with their values before start-up.
struct DisplayState {
    std::string CurOsn;      // base of the display line, decimal text "2".."36"
    bool NoFilter = false;   // while true a change of the display line is not filtered
    std::string RepeatKey;   // what a repeat tick does: a digit "0".."9" or "BackSpace"
    std::string Chislo1;     // first operand, normalized, kept by an operation key
    std::string Osn1;        // base of Chislo1
    std::string Chislo2;     // second operand as the display showed it, for repeated "="
    std::string Osn2;        // base of Chislo2
    Operation Oper{};        // pending operation: 0 none, 1 +, 2 -, 3 *, 4 /
    bool AfterEq = false;    // the last operator key was "="
    bool OpPending = false;  // an operation key was pressed and no "=" followed yet
    bool NewNum = false;     // the next digit or point replaces the display line
    bool AboutDown = false;  // the current press in the operator frame began on the about key
};

class Calculator {
public:
    explicit Calculator(WindowPort& window) : window_(window) {}

    const DisplayState& state() const { return state_; }

    // Start-up and shutdown of the main window.
    void StartUp();
    void ShutDown();

    // Operator keys: 0 "=", 1 "+", 2 "-", 3 "*", 4 "/". An index no key has does nothing.
    void OpKeyPress(OperKey key);

    // Keypad keys: 0..9 digits, 10 point, 11 "C", 12 "Backspace", 13 "CE", 14 sign. An index
    // no key has does nothing.
    void NumKeyPress(NumKey key);
    void RepeatTick();
    void NumKeyRelease();

    // The input filter, run on every change of the display line; the caret to the end, run
    // after every change and every click into the line.
    void FilterDisplay();
    void CaretToEnd();

    // Base selection: an option button (16, 10, 8, 2, or 0 for the list) or a list pick.
    void BaseOptionPick(int index);
    void BaseListPick();

    // The about key: a press inside its oval, and the next release in the operator frame.
    // AboutKeyUp returns whether the about window is to open (press and release inside).
    void AboutKeyDown();
    bool AboutKeyUp(Release release);

private:
    void EvalPending();
    void ShowDigitKeys(int base);
    void convertDisplayTo(int newBase);
    void writeDisplay(const std::string& text);
    std::string readDisplay() const;

    WindowPort& window_;
    DisplayState state_;
};

}  // namespace bazolit
