#pragma once
// The keyboard's road to the keys. A keystroke either stands for an oval key or an option
// button, or it is text typed into the display line as it always was. One rule comes on top:
// after an operator key reached from the keyboard, the next digit, point or letter typed
// starts a new number, as the keypad's keys do after an operator. Every effect goes through
// the Calculator's own handlers; nothing here decides what a key does to a number.

#include <optional>
#include <string_view>

#include "display/calculator.hpp"
#include "display/keys.hpp"

namespace bazolit {

// A keystroke as the window reports it: the character it types (0 for none), or a named key.
enum class NamedKey { None, Enter, Escape, Delete, F5, F6, F7, F8, F9 };

struct KeyStroke {
    char typed = 0;
    NamedKey named = NamedKey::None;
};

// Where a keystroke leads: into the display line as typed text, to a keypad key, to an
// operator key, or to an option button (by its index, the base it stands for).
enum class KeyRoad { Type, Keypad, Operator, Option };

struct KeyTarget {
    KeyRoad road = KeyRoad::Type;
    NumKey numKey{};    // for KeyRoad::Keypad
    OperKey operKey{};  // for KeyRoad::Operator
    int option = 0;     // for KeyRoad::Option: 16, 10, 8 or 2
};

// keyTargetOf: "+", "*", "/" are their operator keys; "=", Enter and the keypad's Enter are
// "="; "-" is subtraction, except on an empty display line, where it is typed as the leading
// minus. Escape is "C", Delete "CE", F9 the sign key; F5..F8 are "Hex", "Dec", "Oct", "Bin".
// Everything else (digits, letters, the point, Backspace) is typed as it always was.
KeyTarget keyTargetOf(KeyStroke stroke, std::string_view display);

// What became of a character about to be typed into the display line.
struct TypingOutcome {
    bool stillToType = true;        // the window lets the character into the line
    std::optional<NumKey> pressed;  // the keypad key pressed for it, shown while it is held
};

// The keyboard's presses of the keys, and the memory of which road the last operator came by.
class KeyboardEntry {
public:
    explicit KeyboardEntry(Calculator& calculator) : calc_(calculator) {}

    // An operator key reached from the keyboard.
    void pressOperator(OperKey key);

    // A keypad key reached from the keyboard: a press and its release at once, so it never
    // leaves the repeat timer running (a held key repeats by the keyboard's own repeat).
    void pressKeypad(NumKey key);

    // beforeTyping: the character c is about to be typed at the caret of the display line.
    // After a keyboard operator, a digit or a point is sent to its keypad key instead, which
    // starts a new number when NewNum is set (the character is then not typed). A letter has
    // no key: the digit key 0 and Backspace go first, which leave exactly what a key for the
    // letter would leave before its letter (an empty line with NewNum cleared, or the line as
    // it stood when NewNum was already clear), and the letter is then typed. A typed "-" ends
    // the rule as well; characters the filter always drops leave it in force.
    TypingOutcome beforeTyping(char c);

    // An operator key clicked with the mouse: typed text appends again, as after any click.
    void operatorClicked() { newNumberOnTyping_ = false; }

    // Whether the next digit, point or letter typed starts a new number.
    bool newNumberOnTyping() const { return newNumberOnTyping_; }

    // Puts back the memory of the last operator's road: for a window that runs a step on a
    // copy of its Calculator and keyboard, and keeps what the copy's keyboard learnt.
    void restoreNewNumberOnTyping(bool on) { newNumberOnTyping_ = on; }

private:
    Calculator& calc_;
    bool newNumberOnTyping_ = false;
};

}  // namespace bazolit
