#pragma once
// Undo and redo of whole steps. The window runs each step between begin and end; UndoSteps
// keeps the moment after every step, which is the moment before the next one, and hands it to
// the history when the next step changes anything. Undo and redo put a kept moment back into
// the Calculator, the keyboard and the window, running no handler and no engine work: the
// next key then acts exactly as it would have at that moment.

#include <cstddef>
#include <optional>
#include <utility>

#include "display/calculator.hpp"
#include "display/keyboard.hpp"
#include "display/undo_history.hpp"

namespace bazolit {

// What undo needs of the window: its part of a moment, read and put back.
class UndoPort {
public:
    virtual ~UndoPort() = default;
    // The display line now, sharing its text.
    virtual LineShot lineShot() const = 0;
    // While an edit of the line is handled (the line changed before the step began): the
    // caret and the other end of the selection as they stood before the edit.
    virtual std::optional<std::pair<std::size_t, std::size_t>> caretBeforeEdit() const = 0;
    virtual WindowLook look() const = 0;
    // Puts the line and the look back as kept, raising no handler of the Calculator.
    virtual void putBack(const LineShot& line, const WindowLook& look) = 0;
};

class UndoSteps {
public:
    // Takes the moment now as the one the first step starts from: construct it after the
    // Calculator's start-up.
    UndoSteps(Calculator& calculator, KeyboardEntry& keyboard, UndoPort& window,
              UndoHistory::Bounds bounds = {});

    // begin and end: around every step the window runs. Steps begun inside a step belong to
    // it. A step that changes nothing (the caret aside) leaves no record; end after a step
    // that threw an exception with abandon instead, which keeps nothing of it.
    void begin(StepKind kind);
    void end();
    void abandon();

    bool canUndo() const { return depth_ == 0 && history_.canUndo(); }
    bool canRedo() const { return depth_ == 0 && history_.canRedo(); }
    // Do nothing when they cannot act, also while a step is under way.
    void undo();
    void redo();

    const UndoHistory& history() const { return history_; }

private:
    StepRecord takeNow() const;
    void refreshCaret(const LineShot& now);
    void putBack(const StepRecord& record);

    Calculator& calculator_;
    KeyboardEntry& keyboard_;
    UndoPort& window_;
    UndoHistory history_;
    StepRecord current_;  // the moment after the last step
    int depth_ = 0;
    StepKind kind_ = StepKind::Whole;
    bool continuesRun_ = false;
};

}  // namespace bazolit
