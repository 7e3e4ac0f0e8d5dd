#pragma once
// A calculator with its keyboard and undo, driven as the window drives them: every event is
// one step between UndoSteps::begin and end, of the kind the window gives it. Besides the
// events of calculator_rig.hpp:
//   "undo" "redo"                   Ctrl+Z, Ctrl+Shift+Z
//   "type:12"                       each character typed at the caret, one typing step each
//   "erase"                         Backspace in the line: the character before the caret
//   "paste:9x9"                     a paste at the caret, a step of its own
//   "caret:0"                       the caret moved to a position (no step)
//   "key:+"                         an operator key from the keyboard
//   "keytype:5"                     a character typed from the keyboard (the fresh-number rule)
//   "5" held with "tick" .. "release": the ticks belong to the press

#include <cassert>
#include <optional>
#include <string>
#include <utility>

#include "calculator_rig.hpp"
#include "display/keyboard.hpp"
#include "display/undo_steps.hpp"

namespace bazolit::testing {

// The fake window's part of a moment; the option button is the last one the rig clicked.
class FakeUndoPort final : public UndoPort {
public:
    explicit FakeUndoPort(FakeWindow& window) : window_(window) {}

    LineShot lineShot() const override {
        // The fake line keeps a plain string; its text is shared from the last shot while it
        // stays as it was, as the real line's is.
        if (!shared_ || *shared_ != window_.text) shared_ = makeSharedText(window_.text);
        return {shared_, window_.caret, window_.caret};
    }
    std::optional<std::pair<std::size_t, std::size_t>> caretBeforeEdit() const override {
        return caretBeforeEdit_;
    }
    WindowLook look() const override {
        WindowLook look;
        look.option = option;
        look.listIndex = window_.listIndex;
        look.list = window_.listAvailability.value_or(Availability::Disabled);
        for (int d = 2; d <= 9; ++d) {
            look.digitKeys[d - 2] = window_.fills[d].value_or(Fill::Solid);
        }
        return look;
    }
    void putBack(const LineShot& line, const WindowLook& look) override {
        window_.text = *line.text;
        window_.caret = line.caret;
        option = look.option;
        window_.listIndex = look.listIndex;
        window_.listAvailability = look.list;
        for (int d = 2; d <= 9; ++d) window_.fills[d] = look.digitKeys[d - 2];
    }

    int option = 10;
    std::optional<std::pair<std::size_t, std::size_t>> caretBeforeEdit_;

private:
    FakeWindow& window_;
    mutable SharedText shared_;
};

// Everything the next key depends on, for comparing two moments.
struct FullState {
    std::string line;
    std::size_t caret;
    DisplayState state;
    KeyboardEntry::Memento keyboard;
    WindowLook look;
    bool cutQuotient;
    bool operator==(const FullState&) const = default;
};

struct UndoRig {
    explicit UndoRig(UndoBounds bounds = {})
        : port(rig.window), steps(rig.calc, keyboard, port, bounds) {}

    FullState full() const {
        return {rig.window.text,    rig.window.caret, rig.state(),
                keyboard.memento(), port.look(),      rig.calc.showsCutQuotient()};
    }

    void step(StepKind kind, const auto& action) {
        steps.begin(kind);
        action();
        steps.end();
    }

    void run(const std::string& event) {
        if (event == "undo") return steps.undo();
        if (event == "redo") return steps.redo();
        if (event.starts_with("type:")) {
            for (const char c : event.substr(5)) typeChar(c);
            return;
        }
        if (event == "erase") return erase();
        if (event.starts_with("paste:")) {
            return insertAtCaret(event.substr(6), StepKind::Whole);
        }
        if (event.starts_with("caret:")) {
            rig.window.caret = std::stoul(event.substr(6));
            return;
        }
        if (event.starts_with("key:")) {
            const KeyTarget target = keyTargetOf({event[4]}, rig.window.text);
            return step(StepKind::Whole, [&] { keyboard.pressOperator(target.operKey); });
        }
        if (event.starts_with("keytype:")) {
            const char c = event[8];
            TypingOutcome typed;
            step(StepKind::Typing, [&] { typed = keyboard.beforeTyping(c); });
            if (typed.stillToType) typeChar(c);
            return;
        }
        static const std::map<std::string, int> options{
            {"Hex", 16}, {"Dec", 10}, {"Oct", 8}, {"Bin", 2}, {"Other", 0}};
        if (options.contains(event)) port.option = options.at(event);
        step(event == "tick" ? StepKind::Repeat : StepKind::Whole, [&] { rig.run(event); });
    }

    void runAll(std::string_view events) {
        for (const std::string& event : words(events)) run(event);
    }

    // An edit of the line, made as the real line makes it: the text changes first, then the
    // window's step runs the filter, with the caret before the edit known meanwhile.
    void edited(StepKind kind, const auto& rawEdit) {
        port.caretBeforeEdit_ = std::pair{rig.window.caret, rig.window.caret};
        rawEdit(rig.window);
        step(kind, [&] { rig.calc.FilterDisplay(); });
        port.caretBeforeEdit_.reset();
    }

    void insertAtCaret(const std::string& text, StepKind kind) {
        edited(kind, [&](FakeWindow& w) {
            w.text.insert(FakeWindow::byteOffset(w.text, w.caret), text);
            w.caret += FakeWindow::characterCount(text);
        });
    }

    void typeChar(char c) { insertAtCaret(std::string(1, c), StepKind::Typing); }

    void erase() {
        if (rig.window.caret == 0) return;
        edited(StepKind::Erasing, [](FakeWindow& w) {
            w.text.erase(FakeWindow::byteOffset(w.text, w.caret - 1), 1);
            w.caret -= 1;
        });
    }

    Rig rig;
    KeyboardEntry keyboard{rig.calc};
    FakeUndoPort port;
    UndoSteps steps;
};

}  // namespace bazolit::testing
