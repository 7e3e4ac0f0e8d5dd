#pragma once
// What the robustness tests of the real window (and window_bench) share: a fresh window for
// each test function, its controls found as a user finds them (by their names), input sent
// the way the platform sends it, the base read off the selector, and long numerals to feed
// it.

#include <QApplication>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QTest>
#include <cstdint>
#include <string>

#include "display/calculator.hpp"
#include "ui/window_step.hpp"

class QComboBox;
namespace bazolit {
class DisplayLine;
class Form1;
}  // namespace bazolit
class QRadioButton;
class QTimer;
class QWidget;

namespace bazolit::robustness {

// The controls of one main window.
struct WindowControls {
    explicit WindowControls(QWidget* form);

    QWidget* form;
    DisplayLine* text1;
    QWidget* frmNum;
    QWidget* frmOp;
    QComboBox* systems;
    QTimer* tmr1;

    // The option button that stands for index (16, 10, 8, 2; 0 for "Other").
    QRadioButton* option(int index) const;
    // The base the selector shows: the checked option, or the list's entry under "Other".
    int shownBase() const;

    // Waits until the window has no step on its worker thread. Every action below ends with
    // it, so that a test reads the line a long step left.
    void waitForStep() const;

    // A click on an option button, on its round indicator, as a user makes it.
    void clickOption(int index) const;
    // Makes base current as a user would: its option button, or "Other" and the list
    // stepped to it with the arrow keys.
    void chooseBase(int base) const;
    // A click on the centre of keypad key index (0..14) or operator key index (0..4).
    void clickKeypad(int index) const;
    void clickOperator(int index) const;
    // The centre of keypad key index (0..14), or operator key index (0..4), in the pixels of
    // its frame.
    static QPointF keypadCentre(int index);
    static QPointF operatorCentre(int index);

    // Selects the whole line and pastes text over it with Ctrl+V.
    void pasteOver(const QString& text) const;
    // Selects the whole line and pastes the clipboard's text over it with Ctrl+V.
    void pasteClipboard() const;
    // Types text at the caret, one key event per character (a surrogate pair is one
    // character, a lone surrogate one as well), as a keyboard or an input method sends it.
    void type(const QString& text) const;
    // One tick of the repeat timer, delivered only while it runs, as the timer does.
    void tick() const;

    // The about window, when one is open.
    static QWidget* aboutWindow();
};

// A key pressed and released on a widget, delivered as the platform delivers it; a disabled
// widget does not take it.
void keyClick(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {});

// Press and release at a point of a widget with any button, as the platform delivers them.
void pressAt(QWidget* widget, QPointF pos, Qt::MouseButton button);
void releaseAt(QWidget* widget, QPointF pos, Qt::MouseButton button);

// The UTF-8 text as the QString a user would paste: a byte order mark in front kept as the
// character U+FEFF (QString::fromUtf8 would drop it), invalid bytes as U+FFFD.
QString fromUtf8Text(const std::string& text);

// Whether text is an optional "-", then digits below base with at most one ".".
bool isNumeralOf(const QString& text, int base);

// n digits of base 10 without a pattern a conversion could profit from, the same for the
// same seed; the first is not 0.
std::string decimalDigits(std::size_t n, std::uint64_t seed);

// The base of the Qt Test objects that drive one main window: openWindow() from the test's
// init() (or from a test function, for a window of another limit), closeWindow() from its
// cleanup().
class WindowTest : public QObject {
protected:
    // Shows a new main window as form_, whose line holds at most longestLine characters,
    // waits until it is exposed, and finds its controls_.
    void openWindow(std::size_t longestLine = kLongestLine, StepPolicy policy = {});
    // Deletes the window and its controls; nothing when none is open.
    void closeWindow();

    Form1* form_ = nullptr;
    WindowControls* controls_ = nullptr;
};

// Runs the Qt Test object T on the offscreen platform (unless another one is asked for).
template <typename T>
int runWindowTest(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    T test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace bazolit::robustness
