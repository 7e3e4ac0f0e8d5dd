// A step run on a copy of the Calculator, with what it did to its window done again to the
// real one, leaves the window and the state as the same step run in place; and the longest
// line follows the machine's memory.

#include "display/step_copy.hpp"

#include <gtest/gtest.h>

#include "calculator_rig.hpp"
#include "display/longest_line.hpp"

namespace bazolit::testing {
namespace {

// The step's events on the copy; names as Rig::run has them, but only the handlers a step
// of the window runs (no typing: an edit reaches the copy as a line to filter).
void runOnCopy(StepCopy& copy, const std::string& event) {
    Calculator& c = copy.calculator();
    if (event == "*") {
        c.OpKeyPress(OperKey::Times);
    } else if (event == "/") {
        c.OpKeyPress(OperKey::Divide);
    } else if (event == "=") {
        c.OpKeyPress(OperKey::Equals);
    } else if (event == "Hex") {
        c.BaseOptionPick(16);
    } else if (event == "Bin") {
        c.BaseOptionPick(2);
    } else if (event == "Other") {
        c.BaseOptionPick(0);
    } else if (event == "C") {
        c.NumKeyPress(NumKey::Clear);
    } else if (event == "5") {
        c.NumKeyPress(NumKey::Digit5);
    } else {
        ADD_FAILURE() << "no such step '" << event << "'";
    }
}

// What the window does with a copy's changes: the line, the list and the keys as recorded.
void apply(WindowChanges changes, Rig& rig, bool refused) {
    if (changes.line && !refused) rig.window.text = *changes.line;
    if (changes.caretToEnd) rig.window.moveCaretToEnd();
    if (changes.listIndex) rig.window.listIndex = *changes.listIndex;
    if (changes.listAvailability) rig.window.listAvailability = *changes.listAvailability;
    for (int d = 0; d < 10; ++d) {
        if (changes.digitFills[d]) rig.window.fills.at(d) = *changes.digitFills[d];
    }
    rig.window.beeps += changes.alerts;
}

struct Case {
    const char* before;
    const char* step;  // one step, run in place and on a copy
    const char* after;
    std::size_t longestLine = kLongestLine;
};

TEST(StepCopy, AStepOnACopyAppliedBackActsAsTheStepInPlace) {
    const Case cases[] = {
        {"1 2 * 3", "=", "= ="},       {"2 5 5", "Hex", "+ 1 ="},
        {"7 / 0", "=", "5 ="},  // the zero divisor's alert comes back as one
        {"7 / 3", "=", "Bin ="},       {"list:5 Other 4 4", "Other", "* 2 ="},
        {"9 9 9 9 * *", "*", "=", 10},  // refused: too long for the line
        {"1 2 + 3", "C", "5 ="},       {"1 2 * 3 = sign", "5", "="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " | " + c.step + " | " + c.after);
        Rig straight(Start::Now, c.longestLine), copied(Start::Now, c.longestLine);
        straight.runAll(c.before);
        copied.runAll(c.before);
        straight.run(c.step);

        StepCopy copy(copied.calc.memento(),
                      ShownWindow{copied.window.displayText(), copied.window.baseListIndex()},
                      c.longestLine);
        runOnCopy(copy, c.step);
        const bool refused = copy.calculator().lastStepRefused();
        apply(copy.takeChanges(), copied, refused);
        copied.calc.restore(copy.calculator().memento());

        EXPECT_EQ(copied.window.displayText(), straight.window.displayText());
        EXPECT_EQ(copied.window.caret, straight.window.caret);
        EXPECT_EQ(copied.window.fills, straight.window.fills);
        EXPECT_EQ(copied.window.listAvailability, straight.window.listAvailability);
        EXPECT_EQ(copied.window.beeps, straight.window.beeps);
        straight.runAll(c.after);
        copied.runAll(c.after);
        EXPECT_EQ(copied.window.displayText(), straight.window.displayText());
        EXPECT_EQ(copied.state().Chislo1, straight.state().Chislo1);
        EXPECT_EQ(copied.state().Chislo2, straight.state().Chislo2);
        EXPECT_EQ(copied.state().Oper, straight.state().Oper);
        EXPECT_EQ(copied.state().CurOsn, straight.state().CurOsn);
        EXPECT_EQ(copied.state().NewNum, straight.state().NewNum);
        EXPECT_EQ(copied.calc.showsCutQuotient(), straight.calc.showsCutQuotient());
    }
}

TEST(StepCopy, AnEditFilteredOnTheCopyHandsBackTheLineEvenWhenItStays) {
    Rig rig;
    for (const char* edited : {"12a3", "123"}) {
        SCOPED_TRACE(edited);
        StepCopy copy(rig.calc.memento(), ShownWindow{edited, rig.window.baseListIndex()},
                      kLongestLine);
        copy.markLineChanged();
        copy.calculator().FilterDisplay();
        const WindowChanges changes = copy.takeChanges();
        ASSERT_TRUE(changes.line);
        EXPECT_EQ(*changes.line, "123");
        EXPECT_TRUE(changes.caretToEnd);
    }
}

TEST(LongestLine, FollowsThePhysicalMemory) {
    constexpr std::uint64_t GiB = std::uint64_t{1} << 30;
    const struct {
        std::uint64_t memory;
        std::size_t longest;
    } rows[] = {
        {4 * GiB, kLongestLine},
        {2 * GiB, kLongestLine / 2},
        {8 * GiB, 2 * kLongestLine},
        {16 * GiB, 4 * kLongestLine},
        {24 * GiB, 6 * kLongestLine},
        {0, std::size_t{1} << 20},
        {4096 * GiB, std::size_t{1} << 30},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(longestLineFor(row.memory), row.longest) << row.memory / GiB << " GiB";
    }
    EXPECT_GE(machineLongestLine(), std::size_t{1} << 20);
}

}  // namespace
}  // namespace bazolit::testing
