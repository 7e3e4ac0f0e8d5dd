#pragma once
// The undo history of the main window: the moments before each step, to go back to, and the
// moments undone, to go forward to again. A record holds everything the next key depends on:
// the Calculator's memento, what the keyboard remembers, the display line with its caret and
// selection, and the look of the base selector and the digit keys. Putting one back runs no
// handler and no engine work; it only sets what was kept.
//
// Texts are kept shared: a record's line is the line's own text (see LineText), and a text
// equal to one that the newest records keep is kept as that one, so a long line that many
// steps leave as it was (or bring back, as the sign key does every second time) costs one
// copy however many records hold it.

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>

#include "display/calculator.hpp"
#include "display/keyboard.hpp"
#include "display/line_text.hpp"
#include "display/window_port.hpp"

namespace bazolit {

// The display line as a record keeps it: its text, and the caret and the other end of the
// selection as byte offsets into it (equal when nothing is selected).
struct LineShot {
    SharedText text;
    std::size_t caret = 0;
    std::size_t anchor = 0;
};

// What the base selector and the keypad show: the chosen option button (16, 10, 8, 2, or 0
// for "Other"), the list's entry and whether it can be used, and the fill of the digit keys
// 2..9 (digitKeys[0] is key 2).
struct WindowLook {
    int option = 10;
    int listIndex = 8;
    Availability list = Availability::Disabled;
    std::array<Fill, 8> digitKeys{};
    bool operator==(const WindowLook&) const = default;
};

// One moment to go back to.
class StepRecord {
public:
    // take: the moment now. Texts equal to those newer kept (the newest record's) are shared
    // with it; comparing costs a pass over them, and only when their lengths agree.
    static StepRecord take(const Calculator& calculator, const KeyboardEntry& keyboard,
                           LineShot line, WindowLook look, const StepRecord* newer);

    // Whether the logic and the window are as kept here, the caret aside.
    bool matches(const StepRecord& other) const;

    // putBack: the Calculator and the keyboard as kept; the caller puts back line() and
    // look(), which are the window's. Copies the kept operands into the Calculator
    // where they differ from those it has.
    void putBack(Calculator& calculator, KeyboardEntry& keyboard) const;

    const LineShot& line() const { return line_; }
    const WindowLook& look() const { return look_; }
    // The caret and selection to put back, when the caret moved after the record was taken.
    void moveCaret(std::size_t caret, std::size_t anchor) {
        line_.caret = caret;
        line_.anchor = anchor;
    }

    // The shared texts it holds, and the characters of those it holds alone.
    std::array<const SharedText*, 3> sharedTexts() const {
        return {&line_.text, &chislo1_, &chislo2_};
    }
    std::array<SharedText*, 3> sharedTexts() { return {&line_.text, &chislo1_, &chislo2_}; }
    std::size_t ownTextSize() const { return calculator_.otherTextSize(); }
    // The characters of all its texts, shared or not.
    std::size_t textSize() const;

private:
    Calculator::Memento calculator_;  // its Chislo1 and Chislo2 are kept apart, shared
    SharedText chislo1_;
    SharedText chislo2_;
    KeyboardEntry::Memento keyboard_;
    LineShot line_;
    WindowLook look_;
};

// What kind of step the window runs: most steps stand alone; typed characters and erased
// ones each merge with the run of their kind just before, as in an editor; a repeat of a held
// key belongs to its press; a prelude (what the keyboard does to the line just before a
// paste) is undone with the step that follows it at once; a reading step (the tooltip, a
// copy) is no step at all.
enum class StepKind { Whole, Typing, Erasing, Repeat, Prelude, Reading };

// The bounds of the undo history; past either, the oldest records go first.
struct UndoBounds {
    std::size_t steps = 100;
    std::size_t bytes = std::size_t{256} << 20;  // of texts only the history holds
};

class UndoHistory {
public:
    using Bounds = UndoBounds;

    explicit UndoHistory(Bounds bounds = {}) : bounds_(bounds) {}

    // Whether a step of `kind` that starts with the line as `line` continues the run the last
    // step opened: the same kind, and the line and its caret as that step left them. Such a
    // step needs no record of its own.
    bool continuesRun(StepKind kind, const LineShot& line) const;

    // commit: a step of `kind` (Whole, Typing, Erasing or Prelude) has changed what `before`
    // kept; the line is now as `after`.
    // before becomes the newest record to go back to, the moments undone are forgotten, and
    // the oldest records go while a bound is passed.
    void commit(StepRecord before, StepKind kind, const LineShot& after);
    // A step of `kind` continued the open run and changed things further; the line is now as
    // `after`. A prelude's run goes on as a run of the step that followed it.
    void extendRun(StepKind kind, const LineShot& after);
    // The open run ends: the next step of any kind gets a record of its own.
    void endRun() { run_.reset(); }

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }

    // undo: the record to put back, the newest one; `now` becomes the moment to redo.
    // redo: the reverse. Both end the open run. Only while canUndo() or canRedo().
    StepRecord undo(StepRecord now);
    StepRecord redo(StepRecord now);

    // The newest record to go back to, if any: the one a new record shares its texts with.
    const StepRecord* newest() const { return undo_.empty() ? nullptr : &undo_.back(); }

    std::size_t steps() const { return undo_.size() + redo_.size(); }
    // The characters of the texts no one but the history holds.
    std::size_t soleTextSize() const;

private:
    void shareWithRecent(StepRecord& record) const;
    void keepWithinBounds();
    void push(std::deque<StepRecord>& records, StepRecord record);
    StepRecord take(std::deque<StepRecord>& records, bool newest);
    // The newest record of `from`, with `now` pushed on `to`: an undo or a redo.
    StepRecord travel(std::deque<StepRecord>& from, std::deque<StepRecord>& to, StepRecord now);

    struct Run {
        StepKind kind;
        std::weak_ptr<const std::string> text;  // weak: the line's text stays its own to edit
        std::size_t caret;
        std::size_t anchor;
    };

    Bounds bounds_;
    std::deque<StepRecord> undo_;  // the newest at the back
    std::deque<StepRecord> redo_;  // the next to redo at the back
    std::optional<Run> run_;
    // The characters of all the records' texts, each counted in every record holding it: an
    // upper bound of soleTextSize(), kept as records come and go, which spares counting the
    // shared texts while it is within the bound (on every step with short numbers).
    std::size_t textSizes_ = 0;
};

}  // namespace bazolit
