#pragma once
// The keys of the keyboard in the main window. Watching every key event on its way to the
// focused widget, it sends operator and keypad keys to the display logic's KeyboardEntry,
// shows their ovals pressed until the key is let go, clicks the option a key stands for,
// and moves the focus on Tab and Shift+Tab; what is left is typed into the display line,
// whichever control of the window has the focus (with Backspace, copy and paste).

#include <QColor>
#include <QObject>
#include <map>

#include "display/keyboard.hpp"
#include "ui/window_step.hpp"
#include "ui/window_widgets.hpp"

class QKeyEvent;
class QWidget;

namespace bazolit {

class OvalKey;

class KeyboardRouter : public QObject {
    Q_OBJECT
public:
    using Widgets = WindowWidgets;

    // Routes the keys of window, whose widgets are widgets, to keyboard, running each press
    // through runStep, and what a typed character does first through runInline, since the
    // character waits on it. Install it as the application's event filter to start it.
    KeyboardRouter(QWidget& window, KeyboardEntry& keyboard, Widgets widgets, RunStep runStep,
                   RunInline runInline);

    // Reads key presses and releases meant for the window's focused widget (or the window,
    // when nothing has the focus); a press it acts on is taken, every other event passes on.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Shows every oval the keyboard holds down at rest: the window will hear no release for
    // them (it lost the focus or was disabled).
    void restHeldKeys();

private:
    bool keyboardKeyPressed(const QKeyEvent& event);
    static bool typesIntoLine(KeyStroke stroke, bool lineFocused);
    void forwardToLine(const QKeyEvent& event);
    void keyboardKeyReleased(const QKeyEvent& event);
    void showHeldByKeyboard(int physicalKey, OvalKey* key, QColor pressed);
    void showAtRest(OvalKey* key);
    void moveFocusInTabOrder(bool forward);

    QWidget& window_;
    KeyboardEntry& keyboard_;
    Widgets widgets_;
    RunStep runStep_;
    RunInline runInline_;
    // The ovals that keys of the keyboard hold down, by physical key (heldKeyOf), until their
    // release.
    std::map<int, OvalKey*> keyboardHeld_;
    bool forwarding_ = false;  // a keystroke is on its way to the line (forwardToLine)
};

}  // namespace bazolit
