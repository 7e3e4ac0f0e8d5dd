#pragma once
// The keyboard's road to the keys. A keystroke either stands for an oval key or an option
// button, or it is text typed into the display line as it always was. One rule comes on top:
// after an operator key reached from the keyboard, the next digit, point, letter or paste
// starts a new number, as the keypad's keys do after an operator, and after an operation key
// a "-" is the new number's leading minus. Every effect goes through the Calculator's own
// handlers; nothing here decides what a key does to a number.

#include <optional>
#include <string_view>

#include "display/calculator.hpp"
#include "display/keys.hpp"

namespace bazolit {

// A keystroke as the window reports it: the character it types (0 for none), or a named key.
// F5..F8 stand for the named bases, in their order.
enum class NamedKey { None, Enter, Escape, Delete, Backspace, F5, F6, F7, F8, F9 };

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
// KeyboardEntry::targetOf adds what the last operator changes.
KeyTarget keyTargetOf(KeyStroke stroke, std::string_view display);

// keypadKeyTyped: the keypad key whose oval shows pressed while the keystroke is held as
// typing: a digit's key, the point key for "." and ",", Backspace's key; none for the rest.
std::optional<NumKey> keypadKeyTyped(KeyStroke stroke);

// What became of a character about to be typed into the display line.
struct TypingOutcome {
    bool stillToType = true;  // the window lets the character into the line
};

// The keyboard's presses of the keys, and the memory of which road the last operator came by.
class KeyboardEntry {
public:
    explicit KeyboardEntry(Calculator& calculator) : calc_(calculator) {}

    // targetOf: keyTargetOf, except that right after an operation key ("+", "-", "*", "/";
    // not "=") reached from the keyboard, while NewNum says the next number is still to come,
    // "-" is typed: it starts that number with its minus, so that 5 * - 2 = gives -10. Once
    // the number is begun (by the sign key, say) "-" subtracts again.
    KeyTarget targetOf(KeyStroke stroke, std::string_view display) const;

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
    // it stood when NewNum was already clear), and the letter is then typed. A typed "-"
    // starts the new number the way a letter does, and is then typed as its minus. Characters
    // the filter always drops leave the rule in force.
    TypingOutcome beforeTyping(char c);

    // beforePasting: a text is about to be pasted into the display line. After a keyboard
    // operator it starts the new number as a letter does (an empty line with NewNum cleared,
    // see beforeTyping), so that the pasted digits are the number and the next digit typed
    // appends.
    void beforePasting();

    // An operator key clicked with the mouse: typed text appends again, as after any click.
    void operatorClicked() { next_ = Next::Appends; }

    // Whether the next digit, point, letter or paste starts a new number.
    bool newNumberOnTyping() const { return next_ != Next::Appends; }

    // A number put into the line from elsewhere (a history entry): the next digit, point,
    // letter or paste starts a new number, as after "=" from the keyboard.
    void numberPutIn() { next_ = Next::StartsNumber; }

private:
    // What the next typed character does: append, as always; start a new number (after "=");
    // or start a new operand, which may begin with its minus (after an operation key).
    enum class Next { Appends, StartsNumber, StartsOperand };

public:
    // What the keyboard remembers, kept and put back with the Calculator's memento, so that
    // the next key typed acts as it would have when it was taken.
    struct Memento {
        Next next = Next::Appends;
        bool operator==(const Memento&) const = default;
    };
    Memento memento() const { return {next_}; }
    void restore(Memento memento) { next_ = memento.next; }

private:
    void startNewNumber();

    Calculator& calc_;
    Next next_ = Next::Appends;
};

}  // namespace bazolit
