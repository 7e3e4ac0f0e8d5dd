#pragma once
// The main window: the display line, the base selector, the keypad and operator frames with
// their oval keys, and the repeat timer. It turns presses into key indexes by the hit test,
// shows the pressed and rest colours, and forwards every event to the Calculator, which it
// serves as its WindowPort. It decides nothing about numbers itself. Where the keys stand is
// in key_layout, the keys of the keyboard go through its KeyboardRouter, and the line's
// tooltip and "Copy as" entries come from its NumberTipMenu.

#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "display/calculator.hpp"
#include "display/keyboard.hpp"
#include "display/window_port.hpp"
#include "ui/window_step.hpp"

class QButtonGroup;
class QComboBox;
class QTimer;

namespace bazolit {

class DisplayLine;
class FormAbout;
class KeyboardRouter;
class LineAnnouncer;
class NumberTipMenu;
class OvalKey;
class ShapeFrame;

class Form1 : public QWidget, public WindowPort {
    Q_OBJECT
public:
    // Builds the window at its fixed place and size and runs the Calculator's start-up, so
    // a new window shows "0" in base 10. longestLine is the display line's limit (tests
    // lower it to reach the refusal).
    explicit Form1(QWidget* parent = nullptr, std::size_t longestLine = kLongestLine);
    // Takes an open about window with it.
    ~Form1() override;

    // WindowPort. setDisplayText and setBaseListIndex raise the Calculator's handlers
    // (FilterDisplay, BaseListPick) once per call before they return, also when nothing
    // changed. quit closes an open about window and ends the application's event loop.
    std::string displayText() const override;
    void setDisplayText(const std::string& text) override;
    void moveCaretToEnd() override;
    int baseListIndex() const override;
    void setBaseListIndex(int index) override;
    void setBaseListAvailability(Availability availability) override;
    void setDigitKeyFill(int digit, Fill fill) override;
    void setRepeatTimer(Timer state) override;
    void alert() override;
    void quit() override;

signals:
    // The busy cursor went up before a long step (true) or came down after it (false).
    void busyChanged(bool busy);
    // The alert sounded and the line flashed: a division by zero, or a refused step.
    void alerted();

protected:
    // Closing the window runs the Calculator's shutdown, which ends the program; while the
    // about window is open, a close from the window system closes that one instead.
    void closeEvent(QCloseEvent* event) override;
    // A window that loses the focus or is disabled gets no key releases: held keys rest.
    void changeEvent(QEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    void buildDisplayLine();
    void buildBaseSelector();
    void buildKeypad();
    void buildOperators();

    void keypadPressed(QPointF pos);
    void keypadReleased();
    void operatorPressed(QPointF pos);
    void operatorReleased(QPointF pos);
    void openAbout();
    void repeatTimerTicked();
    void restartRepeatPeriodLater();

    template <typename Step>
    void asStep(Work work, Step step);
    void paintDisplayBackground(QColor color);

    Calculator calculator_;
    KeyboardEntry keyboard_{calculator_};
    // Between the press and the release of an option button's click.
    bool optionClickUnderway_ = false;
    DisplayLine* text1_ = nullptr;
    QButtonGroup* optPerevod_ = nullptr;
    QComboBox* systems_ = nullptr;
    ShapeFrame* frmNum_ = nullptr;
    ShapeFrame* frmOp_ = nullptr;
    std::array<OvalKey*, kNumKeyCount> shpNum_{};
    std::array<OvalKey*, kOperKeyCount> shpOp_{};
    OvalKey* shpAbout_ = nullptr;
    QTimer* tmr1_ = nullptr;
    QTimer* bell_ = nullptr;
    unsigned repeatHold_ = 0;  // counts the starts and stops of the repeat timer
    QPointer<FormAbout> about_;
    LineAnnouncer* announcer_ = nullptr;  // a child of this window, told of every change
    std::unique_ptr<NumberTipMenu> numberTipMenu_;
    // Last, so that it stops watching the keys before anything it reaches goes.
    std::unique_ptr<KeyboardRouter> keyboardRouter_;
};

}  // namespace bazolit
