/*
 * Turns a key's index into the name read out for it and into its two fills. The index is cast to
 * NumKey for the keypad and to OperKey for the operators, and the two numberings overlap: in the
 * tables 0 is the digit 0 on the keypad but "=" among the operators. An index handed to the wrong
 * family therefore gives a wrong answer, not an error.
 */
#include "ui/key_layout.hpp"

#include "display/keys.hpp"
#include "ui/window_colours.hpp"

namespace bazolit {
namespace {

// "C", "Backspace" and "CE", the red keys of the keypad.
bool isClearKey(int index) {
    const auto key = static_cast<NumKey>(index);
    return key == NumKey::Clear || key == NumKey::Backspace || key == NumKey::ClearEntry;
}

bool isEqualsKey(int index) {
    return static_cast<OperKey>(index) == OperKey::Equals;
}

}  // namespace

QString keypadKeyName(int index) {
    switch (static_cast<NumKey>(index)) {
        case NumKey::Point:
            return QStringLiteral("Point");
        case NumKey::Clear:
            return QStringLiteral("C");
        case NumKey::Backspace:
            return QStringLiteral("Backspace");
        case NumKey::ClearEntry:
            return QStringLiteral("CE");
        case NumKey::Sign:
            return QStringLiteral("Change sign");
        default:
            // Relies on a digit key's index being its digit, so 7 reads "7"; an unlisted index
            // would be read out as its number too.
            return QString::number(index);  // a digit key
    }
}

QString operatorKeyName(int index) {
    switch (static_cast<OperKey>(index)) {
        case OperKey::Equals:
            return QStringLiteral("Equals");
        case OperKey::Plus:
            return QStringLiteral("Plus");
        case OperKey::Minus:
            return QStringLiteral("Minus");
        case OperKey::Times:
            return QStringLiteral("Multiply");
        case OperKey::Divide:
            return QStringLiteral("Divide");
    }
    // Reached only by an index that matches no case; the name is then a null string.
    return {};
}

QColor keypadRestColour(int index) {
    return isClearKey(index) ? kRed : kLightBlue;
}

// Branches on the same test as the rest colour, so a key keeps its hue while held.
QColor keypadPressedColour(int index) {
    return isClearKey(index) ? kPaleRed : kPaleBlue;
}

QColor operatorRestColour(int index) {
    return isEqualsKey(index) ? kRed : kGreen;
}

QColor operatorPressedColour(int index) {
    return isEqualsKey(index) ? kPaleRed : kPaleGreen;
}

QColor aboutKeyRestColour() {
    return kYellow;
}

QColor aboutKeyPressedColour() {
    return kPaleYellow;
}

}  // namespace bazolit
