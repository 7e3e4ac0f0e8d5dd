/*
 * Turns keystrokes into presses of the calculator's keys or leaves them as typed text. Free
 * functions map a stroke by itself; KeyboardEntry adds next_, its memory of the last operator
 * pressed through it, which makes the following character or paste begin a new number.
 * pressOperator sets that memory, and the first character or paste that uses it resets it to
 * Appends.
 */
#include "display/keyboard.hpp"

#include "display/bases.hpp"

namespace bazolit {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isPoint(char c) {
    return c == '.' || c == ',';
}

KeyTarget keypad(NumKey key) {
    return {KeyRoad::Keypad, key};
}

KeyTarget operatorKey(OperKey key) {
    return {KeyRoad::Operator, {}, key};
}

KeyTarget option(int index) {
    return {KeyRoad::Option, {}, {}, index};
}

// F5..F8 choose the named bases in the order their buttons stand.
KeyTarget functionKeyOption(NamedKey key) {
    // Relies on F5 to F8 being consecutive enumerators and on kNamedBases keeping the same order:
    // F7 gives n = 2, the third entry.
    const int n = static_cast<int>(key) - static_cast<int>(NamedKey::F5);
    return option(kNamedBases[n].base);
}

KeyTarget namedKeyTarget(NamedKey key) {
    switch (key) {
        case NamedKey::Enter:
            return operatorKey(OperKey::Equals);
        case NamedKey::Escape:
            return keypad(NumKey::Clear);
        case NamedKey::Delete:
            return keypad(NumKey::ClearEntry);
        case NamedKey::F9:
            return keypad(NumKey::Sign);
        case NamedKey::F5:
        case NamedKey::F6:
        case NamedKey::F7:
        case NamedKey::F8:
            return functionKeyOption(key);
        case NamedKey::Backspace:  // the line deletes the character before its caret
        case NamedKey::None:
            break;
    }
    // A default KeyTarget has the road Type, so Backspace goes to the line as an edit.
    return {};
}

}  // namespace

KeyTarget keyTargetOf(KeyStroke stroke, std::string_view display) {
    // A named key decides alone; the typed character is looked at only when there is none.
    if (stroke.named != NamedKey::None) return namedKeyTarget(stroke.named);
    switch (stroke.typed) {
        case '=':
            return operatorKey(OperKey::Equals);
        case '+':
            return operatorKey(OperKey::Plus);
        case '-':
            // On an empty line the minus is the start of a number, typed as it always was.
            if (display.empty()) return {};
            return operatorKey(OperKey::Minus);
        case '*':
            return operatorKey(OperKey::Times);
        case '/':
            return operatorKey(OperKey::Divide);
        default:
            return {};
    }
}

std::optional<NumKey> keypadKeyTyped(KeyStroke stroke) {
    if (stroke.named == NamedKey::Backspace) return NumKey::Backspace;
    if (stroke.named != NamedKey::None) return std::nullopt;
    if (isDigit(stroke.typed)) return digitKey(stroke.typed - '0');
    if (isPoint(stroke.typed)) return NumKey::Point;
    return std::nullopt;
}

KeyTarget KeyboardEntry::targetOf(KeyStroke stroke, std::string_view display) const {
    const bool minus = stroke.named == NamedKey::None && stroke.typed == '-';
    // Both conditions are needed: pressKeypad leaves next_ as it is, so after the sign key only
    // NewNum can tell that the operand has begun.
    if (minus && next_ == Next::StartsOperand && calc_.state().NewNum) return {};
    return keyTargetOf(stroke, display);
}

void KeyboardEntry::pressOperator(OperKey key) {
    calc_.OpKeyPress(key);
    next_ = key == OperKey::Equals ? Next::StartsNumber : Next::StartsOperand;
}

void KeyboardEntry::pressKeypad(NumKey key) {
    calc_.NumKeyPress(key);
    calc_.NumKeyRelease();
}

void KeyboardEntry::startNewNumber() {
    // The digit key 0 replaces the line and clears NewNum; Backspace takes the 0 away again.
    pressKeypad(NumKey::Digit0);
    pressKeypad(NumKey::Backspace);
}

TypingOutcome KeyboardEntry::beforeTyping(char c) {
    if (!(isDigit(c) || isPoint(c) || isLetter(c) || c == '-')) return {};
    if (next_ == Next::Appends) return {};
    // Reset before any key is pressed, so only the first character takes this road: after "=",
    // typing 12 sends 1 to its keypad key and lets 2 into the line as text.
    next_ = Next::Appends;
    if (isDigit(c) || isPoint(c)) {
        pressKeypad(isPoint(c) ? NumKey::Point : digitKey(c - '0'));
        // The keypad key has already handled the character; letting the window type it too would
        // enter it twice.
        return {false};
    }
    startNewNumber();
    return {};
}

void KeyboardEntry::beforePasting() {
    if (next_ == Next::Appends) return;
    next_ = Next::Appends;
    startNewNumber();
}

}  // namespace bazolit
