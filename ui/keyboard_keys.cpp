/*
 * Reads a key event in three stages, the first that applies deciding: a modifier gives an empty
 * stroke, a named key its name, anything else its text.
 */
#include "ui/keyboard_keys.hpp"

#include <QKeyEvent>

namespace bazolit {

KeyStroke strokeOf(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
    // Named keys are matched before the text is read, since Enter and Escape also carry a control
    // character there.
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return {0, NamedKey::Enter};
        case Qt::Key_Escape:
            return {0, NamedKey::Escape};
        case Qt::Key_Delete:
            return {0, NamedKey::Delete};
        case Qt::Key_Backspace:
            return {0, NamedKey::Backspace};
        case Qt::Key_F5:
            return {0, NamedKey::F5};
        case Qt::Key_F6:
            return {0, NamedKey::F6};
        case Qt::Key_F7:
            return {0, NamedKey::F7};
        case Qt::Key_F8:
            return {0, NamedKey::F8};
        case Qt::Key_F9:
            return {0, NamedKey::F9};
        default:
            break;
    }
    // "é" is one unit, 0xE9, and so gives no stroke.
    const QString text = event.text();
    if (text.size() != 1 || text[0].unicode() >= 0x80) return {};
    return {static_cast<char>(text[0].unicode())};
}

}  // namespace bazolit
