#include "display/undo_history.hpp"

#include <cassert>
#include <unordered_map>
#include <utility>

namespace bazolit {
namespace {

// text as a shared text: the one `kept` holds when the two are equal, else text itself.
SharedText sharedWith(SharedText text, const SharedText& kept) {
    if (kept && text != kept && text->size() == kept->size() && *text == *kept) return kept;
    return text;
}

// A kept operand as a shared text: the one `kept` holds when equal, else a copy of it.
SharedText keptOperand(const std::string& operand, const SharedText* kept) {
    if (kept && *kept && operand.size() == (*kept)->size() && operand == **kept) return *kept;
    return makeSharedText(operand);
}

bool sameText(const SharedText& a, const SharedText& b) {
    return a == b || *a == *b;
}

// How many of the newest records a new one looks through for texts it can share: enough for
// a step and its reverse (a sign changed and changed back, a base and the one before), few
// enough that the comparisons of equal-length texts stay a small multiple of one pass.
constexpr std::size_t kSharedWithNewest = 4;

}  // namespace

StepRecord StepRecord::take(const Calculator& calculator, const KeyboardEntry& keyboard,
                            LineShot line, WindowLook look, const StepRecord* newer) {
    StepRecord record;
    // The operands are compared before anything is copied: most steps leave them as they were.
    record.calculator_ = calculator.memento(Calculator::Operands::Apart);
    const DisplayState& state = calculator.state();
    record.chislo1_ = keptOperand(state.Chislo1, newer ? &newer->chislo1_ : nullptr);
    record.chislo2_ = keptOperand(state.Chislo2, newer ? &newer->chislo2_ : nullptr);
    record.keyboard_ = keyboard.memento();
    if (newer) line.text = sharedWith(std::move(line.text), newer->line_.text);
    record.line_ = std::move(line);
    record.look_ = look;
    return record;
}

bool StepRecord::matches(const StepRecord& other) const {
    // The mementos hold no operands here: those are compared as the shared texts.
    return calculator_ == other.calculator_ && keyboard_ == other.keyboard_ &&
           look_ == other.look_ && sameText(line_.text, other.line_.text) &&
           sameText(chislo1_, other.chislo1_) && sameText(chislo2_, other.chislo2_);
}

void StepRecord::putBack(Calculator& calculator, KeyboardEntry& keyboard) const {
    Calculator::Memento memento = calculator_;
    const DisplayState& now = calculator.state();
    if (now.Chislo1 == *chislo1_ && now.Chislo2 == *chislo2_) {
        // Most steps leave the operands alone: undoing one copies nothing of them.
        calculator.restore(std::move(memento), Calculator::Operands::Apart);
    } else {
        memento.state().Chislo1 = *chislo1_;
        memento.state().Chislo2 = *chislo2_;
        calculator.restore(std::move(memento));
    }
    keyboard.restore(keyboard_);
}

bool UndoHistory::continuesRun(StepKind kind, const LineShot& line) const {
    if (!run_) return false;
    const bool prelude = run_->kind == StepKind::Prelude && kind != StepKind::Prelude;
    if (!prelude && (kind == StepKind::Whole || run_->kind != kind)) return false;
    return run_->text.lock() == line.text && run_->caret == line.caret &&
           run_->anchor == line.anchor;
}

std::size_t StepRecord::textSize() const {
    std::size_t size = ownTextSize();
    for (const SharedText* text : sharedTexts()) {
        if (*text) size += (*text)->size();
    }
    return size;
}

void UndoHistory::push(std::deque<StepRecord>& records, StepRecord record) {
    textSizes_ += record.textSize();
    records.push_back(std::move(record));
}

StepRecord UndoHistory::take(std::deque<StepRecord>& records, bool newest) {
    StepRecord record = std::move(newest ? records.back() : records.front());
    if (newest) {
        records.pop_back();
    } else {
        records.pop_front();
    }
    textSizes_ -= record.textSize();
    return record;
}

void UndoHistory::shareWithRecent(StepRecord& record) const {
    const std::size_t from =
        undo_.size() > kSharedWithNewest ? undo_.size() - kSharedWithNewest : 0;
    for (SharedText* text : record.sharedTexts()) {
        for (std::size_t i = undo_.size(); i-- > from;) {
            bool shared = false;
            for (const SharedText* kept : undo_[i].sharedTexts()) {
                if (*kept == *text) {
                    shared = true;
                } else if (*kept && (*kept)->size() == (*text)->size() && **kept == **text) {
                    *text = *kept;
                    shared = true;
                }
                if (shared) break;
            }
            if (shared) break;
        }
    }
}

void UndoHistory::commit(StepRecord before, StepKind kind, const LineShot& after) {
    shareWithRecent(before);
    push(undo_, std::move(before));
    while (!redo_.empty()) take(redo_, true);
    run_.reset();
    if (kind != StepKind::Whole) run_ = Run{kind, after.text, after.caret, after.anchor};
    keepWithinBounds();
}

void UndoHistory::extendRun(StepKind kind, const LineShot& after) {
    if (!run_) return;
    if (kind == StepKind::Whole) {
        run_.reset();  // a whole step ends what it joins
        return;
    }
    run_->kind = kind;
    run_->text = after.text;
    run_->caret = after.caret;
    run_->anchor = after.anchor;
}

StepRecord UndoHistory::undo(StepRecord now) {
    assert(canUndo());  // the window offers undo only then
    return travel(undo_, redo_, std::move(now));
}

StepRecord UndoHistory::redo(StepRecord now) {
    assert(canRedo());  // the window offers redo only then
    return travel(redo_, undo_, std::move(now));
}

StepRecord UndoHistory::travel(std::deque<StepRecord>& from, std::deque<StepRecord>& to,
                               StepRecord now) {
    run_.reset();
    StepRecord reached = take(from, true);
    push(to, std::move(now));
    keepWithinBounds();
    return reached;
}

std::size_t UndoHistory::soleTextSize() const {
    // A text counts when every holder of it is a record here; one that the line or the
    // history of results also holds would be kept without the undo history.
    struct Held {
        const SharedText* one;  // any of the records' pointers to it
        long references;        // how many of the records' pointers there are
    };
    std::unordered_map<const std::string*, Held> held;
    std::size_t total = 0;
    const auto count = [&](const std::deque<StepRecord>& records) {
        for (const StepRecord& record : records) {
            total += record.ownTextSize();
            for (const SharedText* text : record.sharedTexts()) {
                if (!*text) continue;
                auto [at, fresh] = held.try_emplace(text->get(), Held{text, 0});
                ++at->second.references;
                (void)fresh;
            }
        }
    };
    count(undo_);
    count(redo_);
    for (const auto& [text, entry] : held) {
        if (entry.one->use_count() == entry.references) total += text->size();
    }
    return total;
}

void UndoHistory::keepWithinBounds() {
    while (steps() > bounds_.steps && !undo_.empty()) take(undo_, false);
    const auto overBound = [this] {
        return textSizes_ > bounds_.bytes && soleTextSize() > bounds_.bytes;
    };
    while (!undo_.empty() && overBound()) take(undo_, false);
    // Moments undone go last, the farthest first: the next redo stays while anything does.
    while (!redo_.empty() && overBound()) take(redo_, false);
}

}  // namespace bazolit
