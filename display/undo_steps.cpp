#include "display/undo_steps.hpp"

#include <cassert>

namespace bazolit {
namespace {

bool sameText(const SharedText& a, const SharedText& b) {
    return a == b || (a->size() == b->size() && *a == *b);
}

bool recorded(StepKind kind) {
    return kind != StepKind::Repeat && kind != StepKind::Reading;
}

}  // namespace

UndoSteps::UndoSteps(Calculator& calculator, KeyboardEntry& keyboard, UndoPort& window,
                     UndoHistory::Bounds bounds)
    : calculator_(calculator),
      keyboard_(keyboard),
      window_(window),
      history_(bounds),
      current_(StepRecord::take(calculator, keyboard, window.lineShot(), window.look(), nullptr)) {}

StepRecord UndoSteps::takeNow() const {
    return StepRecord::take(calculator_, keyboard_, window_.lineShot(), window_.look(), &current_);
}

void UndoSteps::refreshCaret(const LineShot& now) {
    // Only the caret moves between steps. When the line has changed already, an edit of it
    // is what the step handles, and the caret before that edit is the one to go back to.
    if (sameText(now.text, current_.line().text)) {
        current_.moveCaret(now.caret, now.anchor);
    } else if (const auto before = window_.caretBeforeEdit()) {
        current_.moveCaret(before->first, before->second);
    }
}

void UndoSteps::begin(StepKind kind) {
    if (depth_++ > 0) return;
    kind_ = kind;
    if (kind == StepKind::Reading) return;
    refreshCaret(window_.lineShot());
    continuesRun_ = history_.continuesRun(kind, current_.line());
}

void UndoSteps::end() {
    assert(depth_ > 0);  // every end follows its begin
    if (--depth_ > 0 || kind_ == StepKind::Reading) return;
    StepRecord after = takeNow();
    if (after.matches(current_)) {
        current_ = std::move(after);
        return;
    }
    if (!recorded(kind_)) {
        // A repeat of a held key: undone with its press.
        current_ = std::move(after);
        return;
    }
    if (continuesRun_) {
        history_.extendRun(kind_, after.line());
    } else {
        history_.commit(std::move(current_), kind_, after.line());
    }
    current_ = std::move(after);
}

void UndoSteps::abandon() {
    assert(depth_ > 0);
    if (--depth_ > 0 || kind_ == StepKind::Reading) return;
    // What the failed step left is the moment to start from; it is not undoable by itself.
    current_ = takeNow();
    history_.endRun();
}

void UndoSteps::undo() {
    if (!canUndo()) return;
    refreshCaret(window_.lineShot());
    StepRecord back = history_.undo(std::move(current_));
    putBack(back);
    current_ = std::move(back);
}

void UndoSteps::redo() {
    if (!canRedo()) return;
    refreshCaret(window_.lineShot());
    StepRecord forward = history_.redo(std::move(current_));
    putBack(forward);
    current_ = std::move(forward);
}

void UndoSteps::putBack(const StepRecord& record) {
    // A held key stops repeating: its repeats belong to the moment just left.
    calculator_.NumKeyRelease();
    record.putBack(calculator_, keyboard_);
    window_.putBack(record.line(), record.look());
}

}  // namespace bazolit
