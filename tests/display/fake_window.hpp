#pragma once
// A window for tests of the display logic. It behaves as the real window does where the logic
// relies on it: every write of the display line raises FilterDisplay before it returns (also
// from inside FilterDisplay, also for an unchanged text), and setting the list selection raises
// BaseListPick. Everything else the logic asks of the window is recorded for the tests to read.

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/calculator.hpp"
#include "display/window_port.hpp"
#include "engine/engine.hpp"

namespace bazolit::testing {

class FakeWindow final : public WindowPort {
public:
    // One write of the display line by the program, with the state it was made in.
    struct Write {
        std::string text;
        std::string curOsn;
        bool noFilter = false;
    };

    // Change notifications nest no deeper than this; a filter that re-entered itself without
    // end shows up as maxFilterDepth reaching it instead of as a stack overflow.
    static constexpr int kDepthLimit = 8;

    // The calculator whose handlers the window's notifications call.
    void attach(Calculator& calculator) { calculator_ = &calculator; }

    std::string displayText() const override { return text; }

    // The caret goes to 0 on a program's write, so a caret at the end proves that the logic
    // moved it there.
    void setDisplayText(const std::string& newText) override {
        // An allocation that fails in the middle of a step, as the window's copy of a long
        // line would when memory runs out.
        if (newText.size() > failWritesLongerThan) throw std::bad_alloc();
        // The engine's refusal of a step it cannot finish within its bounds, thrown where
        // the step's result reaches the line.
        if (newText.size() > refuseWritesLongerThan) throw WorkRefused();
        writes.push_back({newText, calculator_->state().CurOsn, calculator_->state().NoFilter});
        text = newText;
        caret = 0;
        raiseChange();
    }

    void moveCaretToEnd() override { caret = characterCount(text); }

    int baseListIndex() const override { return listIndex; }
    void setBaseListIndex(int index) override {
        listIndex = index;
        calculator_->BaseListPick();
    }
    void setBaseListAvailability(Availability availability) override {
        listAvailability = availability;
    }

    void setDigitKeyFill(int digit, Fill fill) override { fills.at(digit) = fill; }

    void setRepeatTimer(Timer state) override {
        timer = state;
        if (state == Timer::Enabled) ++timerStarts;
    }

    void alert() override { ++beeps; }
    void quit() override { ++quits; }

    // The user types text at the caret (a paste does the same with a longer text).
    void type(std::string_view typed) {
        text.insert(byteOffset(text, caret), typed);
        caret += characterCount(typed);
        raiseChange();
    }

    // The user selects the whole line and types or pastes over it.
    void replaceText(std::string_view typed) {
        text = typed;
        caret = characterCount(text);
        raiseChange();
    }

    // The user picks an entry of the base list.
    void pickListEntry(int index) { setBaseListIndex(index); }

    // Caret position in characters, not bytes: UTF-8 continuation bytes do not count.
    static std::size_t characterCount(std::string_view s) {
        return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    }

    // The byte at which the character at `position` starts; the end for a position past it.
    static std::size_t byteOffset(std::string_view s, std::size_t position) {
        std::size_t seen = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
            if (seen++ == position) return i;
        }
        return s.size();
    }

    bool caretAtEnd() const { return caret == characterCount(text); }

    std::string text;
    std::size_t caret = 0;
    std::size_t failWritesLongerThan = static_cast<std::size_t>(-1);
    std::size_t refuseWritesLongerThan = static_cast<std::size_t>(-1);
    int listIndex = 0;  // a fresh list shows its first entry until the program picks one
    std::optional<Availability> listAvailability;
    std::array<std::optional<Fill>, 10> fills;  // index = digit; only 2..9 are ever set
    Timer timer = Timer::Disabled;
    int timerStarts = 0;
    int beeps = 0;
    int quits = 0;
    std::vector<Write> writes;
    int filterRuns = 0;
    int filterDepth = 0;
    int maxFilterDepth = 0;

private:
    void raiseChange() {
        if (filterDepth >= kDepthLimit) return;
        ++filterRuns;
        ++filterDepth;
        maxFilterDepth = std::max(maxFilterDepth, filterDepth);
        calculator_->FilterDisplay();
        --filterDepth;
    }

    Calculator* calculator_ = nullptr;
};

}  // namespace bazolit::testing
