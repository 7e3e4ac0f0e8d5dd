/*
 * Sorts keystrokes into key targets and carries out the presses that come from the keyboard.
 * keyTargetOf only classifies: it reads the stroke and the display text and changes nothing.
 * KeyboardEntry acts through the Calculator's handlers, and the one thing it remembers is a flag.
 * pressOperator sets that flag, and the next digit, point, letter or minus passed to beforeTyping
 * clears it.
 */
#include "display/keyboard.hpp"

namespace bazolit {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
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
            return option(16);
        case NamedKey::F6:
            return option(10);
        case NamedKey::F7:
            return option(8);
        case NamedKey::F8:
            return option(2);
        case NamedKey::None:
            break;
    }
    return {};
}

}  // namespace

// A named key wins over a typed character. The default target means plain typing.
KeyTarget keyTargetOf(KeyStroke stroke, std::string_view display) {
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

// "=" sets the flag too, so a digit typed after a result also goes to its key.
void KeyboardEntry::pressOperator(OperKey key) {
    calc_.OpKeyPress(key);
    newNumberOnTyping_ = true;
}

void KeyboardEntry::pressKeypad(NumKey key) {
    calc_.NumKeyPress(key);
    calc_.NumKeyRelease();
}

TypingOutcome KeyboardEntry::beforeTyping(char c) {
    const bool point = c == '.' || c == ',';
    if (!(isDigit(c) || point || isLetter(c) || c == '-')) return {};
    if (!newNumberOnTyping_) return {};
    // Cleared before any press, so one character at most is redirected: after "+", typing 12 sends
    // 1 to its key and types 2 at the caret.
    newNumberOnTyping_ = false;
    if (isDigit(c) || point) {
        const NumKey key = point ? NumKey::Point : digitKey(c - '0');
        pressKeypad(key);
        // The key has already entered the character; letting it through as well would enter it
        // twice.
        return {false, key};
    }
    // With 15 shown and NewNum set, 0 replaces the line and Backspace empties it; with NewNum
    // clear, 15 becomes 150 and then 15 again.
    if (isLetter(c)) {
        pressKeypad(NumKey::Digit0);
        pressKeypad(NumKey::Backspace);
    }
    return {};
}

}  // namespace bazolit
