#include "display/keyboard.hpp"

namespace bazolit {
namespace {

constexpr int kPointKey = 10;
constexpr int kClearKey = 11;
constexpr int kBackspaceKey = 12;
constexpr int kClearEntryKey = 13;
constexpr int kSignKey = 14;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

KeyTarget namedKeyTarget(NamedKey key) {
    switch (key) {
        case NamedKey::Enter:
            return {KeyRoad::Operator, 0};
        case NamedKey::Escape:
            return {KeyRoad::Keypad, kClearKey};
        case NamedKey::Delete:
            return {KeyRoad::Keypad, kClearEntryKey};
        case NamedKey::F9:
            return {KeyRoad::Keypad, kSignKey};
        case NamedKey::F5:
            return {KeyRoad::Option, 16};
        case NamedKey::F6:
            return {KeyRoad::Option, 10};
        case NamedKey::F7:
            return {KeyRoad::Option, 8};
        case NamedKey::F8:
            return {KeyRoad::Option, 2};
        case NamedKey::None:
            break;
    }
    return {};
}

}  // namespace

KeyTarget keyTargetOf(KeyStroke stroke, std::string_view display) {
    if (stroke.named != NamedKey::None) return namedKeyTarget(stroke.named);
    switch (stroke.typed) {
        case '=':
            return {KeyRoad::Operator, 0};
        case '+':
            return {KeyRoad::Operator, 1};
        case '-':
            // On an empty line the minus is the start of a number, typed as it always was.
            if (display.empty()) return {};
            return {KeyRoad::Operator, 2};
        case '*':
            return {KeyRoad::Operator, 3};
        case '/':
            return {KeyRoad::Operator, 4};
        default:
            return {};
    }
}

void KeyboardEntry::pressOperator(int index) {
    calc_.OpKeyPress(index);
    newNumberOnTyping_ = true;
}

void KeyboardEntry::pressKeypad(int index) {
    calc_.NumKeyPress(index);
    calc_.NumKeyRelease();
}

TypingOutcome KeyboardEntry::beforeTyping(char c) {
    const bool point = c == '.' || c == ',';
    if (!(isDigit(c) || point || isLetter(c) || c == '-')) return {};
    if (!newNumberOnTyping_) return {};
    newNumberOnTyping_ = false;
    if (isDigit(c) || point) {
        const int key = point ? kPointKey : c - '0';
        pressKeypad(key);
        return {false, key};
    }
    if (isLetter(c)) {
        pressKeypad(0);
        pressKeypad(kBackspaceKey);
    }
    return {};
}

}  // namespace bazolit
