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
#include <optional>
#include <string>

#include "display/calculator.hpp"
#include "display/keyboard.hpp"
#include "display/longest_line.hpp"
#include "display/results_history.hpp"
#include "display/window_port.hpp"
#include "ui/window_step.hpp"
#include "ui/window_widgets.hpp"

class QButtonGroup;
class QComboBox;
class QTimer;

namespace bazolit {

class DisplayLine;
class FormAbout;
class HistoryWindow;
class KeyboardRouter;
class LineAnnouncer;
class NumberPaste;
class NumberTipMenu;
class OvalKey;
class ShapeFrame;
class StepProgress;
class StepRunner;
class UndoActions;
struct WindowChanges;

class Form1 : public QWidget, public WindowPort {
    Q_OBJECT
public:
    // Builds the window at its fixed place and size and runs the Calculator's start-up, so
    // a new window shows "0" in base 10. longestLine is the display line's limit (tests
    // lower it to reach the refusal), by default the one this machine's memory allows;
    // policy says which steps run on the worker thread.
    explicit Form1(QWidget* parent = nullptr, std::size_t longestLine = machineLongestLine(),
                   StepPolicy policy = {});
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

    // Whether a step runs on the worker thread now; the window's input waits behind it.
    bool stepUnderway() const;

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

    // Every step of the Calculator starts here: at once on the window's own Calculator when
    // it is short, otherwise on copies on the worker thread (runOnWorker). editedLine is the
    // line an edit left, for the filter's pass over it, when the edit has been taken back.
    void runStep(Work work, StepKind kind, const CalculatorStep& step,
                 std::optional<std::string> editedLine = std::nullopt);
    // A job that changes no state (see RunJob), at once or on the worker.
    void runJob(std::size_t characters, WorkerJob job);
    bool runsLong(Work work, std::size_t lineLength) const;
    // Whether the line's tooltip is worked out on the worker.
    bool tipRunsLong() const;
    void runOnWorker(StepKind kind, const CalculatorStep& step,
                     std::optional<std::string> editedLine);
    // The end of the undo step a worker's step began: kept with its outcome, or dropped with
    // a cancel or a refusal.
    enum class UndoEnd { Keep, Drop };
    void endUndoLater(UndoEnd end);
    void applyStep(WindowChanges changes, bool refused);
    void lineEdited();
    // The option and list entry shown when the last step ended, and their return when a
    // step is cancelled.
    void rememberSelection();
    void showSelectionOfLastStep();
    template <typename Step>
    void asStep(Work work, StepKind kind, Step step);
    void buildUndoAndHistory();
    // The controls the keyboard's keys and undo reach.
    WindowWidgets widgets() const;
    void reuseHistoryEntry(int index);
    void paintDisplayBackground(QColor color);

    Calculator calculator_;
    KeyboardEntry keyboard_{calculator_};
    StepPolicy policy_;
    // Between the press and the release of an option button's click.
    bool optionClickUnderway_ = false;
    struct Selection {
        int option = 10;
        int listIndex = 8;
    };
    Selection selectionOfLastStep_;
    bool undoLater_ = false;  // a worker's step holds an undo step open (endUndoLater)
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
    NumberPaste* numberPaste_ = nullptr;  // a child of text1_
    ResultsHistory results_;
    std::unique_ptr<HistoryWindow> history_;
    std::unique_ptr<UndoActions> undo_;
    // Last, so that it stops watching the keys before anything it reaches goes.
    std::unique_ptr<KeyboardRouter> keyboardRouter_;
    // After the router: installed last, it sees the window's input first. Its worker is
    // stopped (and joined) before any of the above goes.
    StepRunner* steps_ = nullptr;
    StepProgress* stepProgress_ = nullptr;
};

}  // namespace bazolit
