/*
 * Turns a key's index into its spoken name and its fill at rest and while held. The index is cast
 * to NumKey or OperKey, and the result of that cast picks both name and colour. The two number
 * ranges are separate, so a caller must pair an index with the right family of functions: 1 is the
 * digit 1 on the keypad but "+" among the operators. Nothing is stored between calls.
 */
#include "ui/key_layout.hpp"

#include <QCoreApplication>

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

// A key's name for assistive technology, in the user's language; the keys captioned with
// their own English words ("C", "Backspace", "CE") keep them as their names.
QString keyName(const char* english) {
    // Looked up at every call, so the translations must be installed before; with no entry for the
    // text, Qt returns the English.
    return QCoreApplication::translate("bazolit::KeyNames", english);
}

}  // namespace

QString keypadKeyName(int index) {
    switch (static_cast<NumKey>(index)) {
        case NumKey::Point:
            // The macro marks the text for Qt's translation tools, which cannot see through
            // keyName's variable; its context must match the one keyName looks up.
            return keyName(QT_TRANSLATE_NOOP("bazolit::KeyNames", "Point"));
        case NumKey::Clear:
            return QStringLiteral("C");
        case NumKey::Backspace:
            return QStringLiteral("Backspace");
        case NumKey::ClearEntry:
            return QStringLiteral("CE");
        case NumKey::Sign:
            return keyName(QT_TRANSLATE_NOOP("bazolit::KeyNames", "Change sign"));
        default:
            return QString::number(index);  // a digit key
    }
}

QString operatorKeyName(int index) {
    switch (static_cast<OperKey>(index)) {
        case OperKey::Equals:
            return keyName(QT_TRANSLATE_NOOP("bazolit::KeyNames", "Equals"));
        case OperKey::Plus:
            return keyName(QT_TRANSLATE_NOOP("bazolit::KeyNames", "Plus"));
        case OperKey::Minus:
            return keyName(QT_TRANSLATE_NOOP("bazolit::KeyNames", "Minus"));
        case OperKey::Times:
            return keyName(QT_TRANSLATE_NOOP("bazolit::KeyNames", "Multiply"));
        case OperKey::Divide:
            return keyName(QT_TRANSLATE_NOOP("bazolit::KeyNames", "Divide"));
    }
    // Reached only by an index that is none of the operators above: the name is then empty.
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
