#include "ui/keyboard_router.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "display/keyboard.hpp"
#include "ui/display_line.hpp"
#include "ui/key_layout.hpp"
#include "ui/keyboard_keys.hpp"
#include "ui/oval_key.hpp"

namespace bazolit {
namespace {

// Which key of the keyboard an event belongs to, for pairing a release with its press: the
// physical key where the platform names it, since the character can change between the two
// ("+" is pressed with Shift, and Shift may be let go first, so the release reads "="); the
// Qt key for events made without a scan code.
int heldKeyOf(const QKeyEvent& event) {
    const quint32 scanCode = event.nativeScanCode();
    return scanCode != 0 ? -static_cast<int>(scanCode & 0x7fffffff) : event.key();
}

}  // namespace

KeyboardRouter::KeyboardRouter(QWidget& window, KeyboardEntry& keyboard, Widgets widgets,
                               RunStep runStep, RunInline runInline)
    : window_(window),
      keyboard_(keyboard),
      widgets_(widgets),
      runStep_(std::move(runStep)),
      runInline_(std::move(runInline)) {}

bool KeyboardRouter::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::KeyRelease) return false;
    // A keystroke sent on to the line is the line's; what it ignores travels on to the window,
    // where it must not be read (and sent on) a second time.
    if (forwarding_) return false;
    // A key event that the focused widget ignores travels on to its parents; it is read at
    // the focused widget only, so that no key acts twice.
    auto* widget = qobject_cast<QWidget*>(watched);
    QWidget* focused = QApplication::focusWidget();
    if (widget == nullptr || widget != (focused != nullptr ? focused : &window_)) return false;
    if (widget->window() != &window_) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (!press) {
        keyboardKeyReleased(key);
        return false;
    }
    // The about window has the focus while it is open, and this window is disabled then.
    if (!window_.isActiveWindow() || !window_.isEnabled()) return false;
    return keyboardKeyPressed(key);
}

bool KeyboardRouter::keyboardKeyPressed(const QKeyEvent& event) {
    const bool plain = !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (plain && (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab)) {
        moveFocusInTabOrder(event.key() == Qt::Key_Tab && !(event.modifiers() & Qt::ShiftModifier));
        return true;
    }
    const KeyStroke stroke = strokeOf(event);
    const KeyTarget target = keyboard_.targetOf(stroke, widgets_.text1->utf8Text());
    switch (target.road) {
        case KeyRoad::Operator: {
            const int index = keyIndex(target.operKey);
            showHeldByKeyboard(heldKeyOf(event), widgets_.shpOp[index],
                               operatorPressedColour(index));
            runStep_(Work::Arithmetic, StepKind::Whole,
                     [key = target.operKey](Calculator&, KeyboardEntry& entry) {
                         entry.pressOperator(key);
                     });
            return true;
        }
        case KeyRoad::Keypad: {
            const int index = keyIndex(target.numKey);
            showHeldByKeyboard(heldKeyOf(event), widgets_.shpNum[index],
                               keypadPressedColour(index));
            runStep_(Work::Pass, StepKind::Whole,
                     [key = target.numKey](Calculator&, KeyboardEntry& entry) {
                         entry.pressKeypad(key);
                     });
            return true;
        }
        case KeyRoad::Option:
            // As a click on it: the button is checked and BaseOptionPick runs.
            widgets_.optPerevod->button(target.option)->click();
            return true;
        case KeyRoad::Type:
            break;
    }
    const bool lineFocused = QApplication::focusWidget() == widgets_.text1;
    if (!lineFocused && (event.matches(QKeySequence::Copy) || event.matches(QKeySequence::Paste))) {
        forwardToLine(event);
        return true;
    }
    if (!typesIntoLine(stroke, lineFocused)) return false;
    if (const std::optional<NumKey> key = keypadKeyTyped(stroke)) {
        const int index = keyIndex(*key);
        showHeldByKeyboard(heldKeyOf(event), widgets_.shpNum[index], keypadPressedColour(index));
    }
    if (stroke.typed != 0) {
        // At once, since the character waits on it; it does something only right after an
        // operator from the keyboard, whose NewNum makes the keys it presses short. A new number
        // that typing starts is the first typed character of its run.
        TypingOutcome typed;
        runInline_(Work::Pass, StepKind::Typing,
                   [&] { typed = keyboard_.beforeTyping(stroke.typed); });
        if (!typed.stillToType) return true;
    }
    if (lineFocused) return false;  // the line takes it as typing
    forwardToLine(event);
    return true;
}

bool KeyboardRouter::typesIntoLine(KeyStroke stroke, bool lineFocused) {
    if (stroke.named == NamedKey::Backspace) return true;
    // Control characters type nothing.
    if (stroke.typed < 0x20 || stroke.typed == 0x7F) return false;
    // The line takes every character typed into it. Elsewhere Space stays the focused
    // control's own key (it clicks an option, it opens the list); every other character goes
    // to the line, so that the closed list never searches its entries for what was typed.
    return lineFocused || stroke.typed != ' ';
}

void KeyboardRouter::forwardToLine(const QKeyEvent& event) {
    // The line reads it as its own keystroke. This filter lets it pass there, since the line
    // does not have the focus.
    const std::unique_ptr<QKeyEvent> copy(event.clone());
    const QScopedValueRollback<bool> forwarding(forwarding_, true);
    QApplication::sendEvent(widgets_.text1, copy.get());
}

void KeyboardRouter::keyboardKeyReleased(const QKeyEvent& event) {
    // The keyboard's own repeat sends a release before every repeated press: the key is
    // still held then.
    if (event.isAutoRepeat()) return;
    const auto held = keyboardHeld_.find(heldKeyOf(event));
    if (held == keyboardHeld_.end()) return;
    OvalKey* key = held->second;
    keyboardHeld_.erase(held);
    showAtRest(key);
}

void KeyboardRouter::showHeldByKeyboard(int physicalKey, OvalKey* key, QColor pressed) {
    key->setFillColor(pressed);
    keyboardHeld_[physicalKey] = key;
}

void KeyboardRouter::showAtRest(OvalKey* key) {
    for (int i = 0; i < static_cast<int>(widgets_.shpNum.size()); ++i) {
        if (widgets_.shpNum[i] == key) key->setFillColor(keypadRestColour(i));
    }
    for (int i = 0; i < static_cast<int>(widgets_.shpOp.size()); ++i) {
        if (widgets_.shpOp[i] == key) key->setFillColor(operatorRestColour(i));
    }
}

void KeyboardRouter::restHeldKeys() {
    for (const auto& [physicalKey, key] : keyboardHeld_) showAtRest(key);
    keyboardHeld_.clear();
}

void KeyboardRouter::moveFocusInTabOrder(bool forward) {
    // Every option button is a stop of its own, in the order they stand in: Qt's radio
    // groups would make the five one stop, which hides four options from Tab.
    std::vector<QWidget*> stops{widgets_.text1};
    for (const BaseOption& option : kBaseOptions)
        stops.push_back(widgets_.optPerevod->button(option.index));
    if (widgets_.systems->isEnabled()) stops.push_back(widgets_.systems);
    const auto at = std::find(stops.begin(), stops.end(), QApplication::focusWidget());
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(stops.size());
    const std::ptrdiff_t here = at == stops.end() ? (forward ? -1 : 0) : at - stops.begin();
    const std::ptrdiff_t next = ((forward ? here + 1 : here - 1) + count) % count;
    stops[static_cast<std::size_t>(next)]->setFocus(forward ? Qt::TabFocusReason
                                                            : Qt::BacktabFocusReason);
}

}  // namespace bazolit
