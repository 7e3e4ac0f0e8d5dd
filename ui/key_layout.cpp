#include "ui/key_layout.hpp"

#include "display/keys.hpp"

namespace bazolit {
namespace {

const QColor kLightBlue(0x80, 0x80, 0xFF);
const QColor kPaleBlue(0xC0, 0xC0, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kPaleRed(0xFF, 0xC0, 0xC0);
const QColor kGreen(0x00, 0xFF, 0x00);
const QColor kPaleGreen(0xC0, 0xFF, 0xC0);
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kPaleYellow(0xFF, 0xFF, 0xC0);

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
    return {};
}

QColor keypadRestColour(int index) {
    return isClearKey(index) ? kRed : kLightBlue;
}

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
