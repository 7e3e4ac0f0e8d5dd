// Undo and redo of whole steps: an undone step leaves everything the next key depends on as
// it was before the step, and the keys that follow act as they would have then; redo brings
// the step's result back. Undo and redo never run a handler. The history keeps its bounds and
// shares the texts it keeps.

#include <gtest/gtest.h>

#include <string>

#include "display/line_text.hpp"
#include "display/undo_history.hpp"
#include "undo_rig.hpp"

namespace bazolit::testing {
namespace {

struct UndoCase {
    const char* before;  // the events up to the step
    const char* step;    // events that make one undoable step
    const char* after;   // events that must act as if the step had never been
};

// Every kind of step, undone and redone: an operator, repeated "=", a chained operation,
// a base switch by option and by list, "C" and "CE", a held key with its repeats, a typing
// run, a paste, keyboard operators and the fresh-number rule, a cut quotient.
const UndoCase kUndoCases[] = {
    {"1 2 + 3", "=", "= ="},         {"1 2 + 3 =", "=", "* 2 ="},
    {"5 * 2", "+", "1 ="},           {"2 5 5", "Hex", "+ 1 ="},
    {"2 5 5 Hex +", "Dec", "1 = ="}, {"7 Oct", "Other", "5 ="},
    {"7 Other", "list:5", "+ 1 ="},  {"1 2 +", "C", "5 ="},
    {"1 2 + 3", "CE", "4 ="},        {"1 2", "5 tick tick release", "+ 1 ="},
    {"1 2 +", "type:345", "="},      {"1 2", "paste:9x9", "+ ="},
    {"1 2", "key:+", "keytype:3 ="}, {"1 2 key:+", "keytype:3", "keytype:4 ="},
    {"7 / 3", "=", "Bin ="},         {"5 sign", "BS", "1 ="},
    {"1 2 3", "erase", "4 ="},
};

TEST(Undo, PutsBackEveryStateAndTheNextKeysActAsBefore) {
    for (const UndoCase& c : kUndoCases) {
        SCOPED_TRACE(std::string(c.before) + " | " + c.step + " | " + c.after);
        UndoRig undone;
        UndoRig straight;
        undone.runAll(c.before);
        straight.runAll(c.before);
        const FullState before = undone.full();
        undone.runAll(c.step);
        const FullState afterStep = undone.full();
        ASSERT_NE(afterStep, before) << "the step must change something";

        const std::size_t writes = undone.rig.window.writes.size();
        const int beeps = undone.rig.window.beeps;
        undone.run("undo");
        EXPECT_EQ(undone.full(), before);
        undone.run("redo");
        EXPECT_EQ(undone.full(), afterStep);
        undone.run("undo");
        EXPECT_EQ(undone.full(), before);
        // Neither ran a handler: no write of the line, no filter, no beep.
        EXPECT_EQ(undone.rig.window.writes.size(), writes);
        EXPECT_EQ(undone.rig.window.beeps, beeps);

        undone.runAll(c.after);
        straight.runAll(c.after);
        EXPECT_EQ(undone.full(), straight.full());
    }
}

TEST(Undo, StepsUndoOneByOneBackToStartUp) {
    UndoRig r;
    const FullState start = r.full();
    r.runAll("1 2 + 3 = Hex");
    for (const char* line : {"F", "15", "3", "12", "12", "1"}) {
        EXPECT_EQ(r.rig.window.text, line);
        r.run("undo");
    }
    EXPECT_EQ(r.full(), start);
    EXPECT_FALSE(r.steps.canUndo());
    r.run("undo");  // nothing left: nothing happens
    EXPECT_EQ(r.full(), start);
    r.runAll("redo redo redo");
    EXPECT_EQ(r.rig.window.text, "12");
}

TEST(Undo, ANewStepDropsTheRedoBranch) {
    UndoRig r;
    r.runAll("1 2 undo");
    EXPECT_TRUE(r.steps.canRedo());
    r.run("3");
    EXPECT_FALSE(r.steps.canRedo());
    EXPECT_EQ(r.rig.window.text, "13");
    r.run("undo");
    EXPECT_EQ(r.rig.window.text, "1");
}

TEST(Undo, AStepThatChangesNothingLeavesNoRecord) {
    UndoRig r;
    r.runAll("5 =");
    const std::size_t steps = r.steps.history().steps();
    r.runAll("= Dec type:x");  // nothing pending, the base in force, a character the filter drops
    EXPECT_EQ(r.steps.history().steps(), steps);
}

TEST(Undo, TypingMergesUntilTheCaretMovesOrAnotherStepComes) {
    UndoRig r;
    r.runAll("C type:12 caret:0 type:3 type:45 erase erase");
    // The filter puts the caret at the end after every change, so "3" went in front.
    EXPECT_EQ(r.rig.window.text, "312");
    r.run("undo");  // the erasing run
    EXPECT_EQ(r.rig.window.text, "31245");
    r.run("undo");  // "3", "4", "5", typed one after the other
    EXPECT_EQ(r.rig.window.text, "12");
    r.run("undo");  // "1", "2"
    EXPECT_EQ(r.rig.window.text, "");
}

TEST(UndoBounds, TheHundredAndFirstStepDropsTheFirst) {
    UndoRig r;
    r.run("C");
    for (int i = 0; i < 101; ++i) r.run("1");
    EXPECT_EQ(r.steps.history().steps(), 100U);
    while (r.steps.canUndo()) r.run("undo");
    // Back to the line after "C" and the first "1": the step of "C" and that "1" are gone.
    EXPECT_EQ(r.rig.window.text, "1");
}

// Records of lines of `length` characters, each a fresh text (as the line is after a write)
// of its own content.
StepRecord recordOfLine(UndoRig& r, std::string text, int listIndex, const StepRecord* newer) {
    WindowLook look;
    look.listIndex = listIndex;
    return StepRecord::take(r.rig.calc, r.keyboard, {makeSharedText(std::move(text))}, look, newer);
}

TEST(UndoBounds, TheMemoryBoundDropsTheOldestFirst) {
    UndoRig r;
    UndoHistory history({100, 1000});
    for (int i = 0; i < 5; ++i) {
        StepRecord record =
            recordOfLine(r, std::string(300, static_cast<char>('1' + i)), i, history.newest());
        history.commit(std::move(record), StepKind::Whole, {});
    }
    // Three lines of 300 fit in 1000; the first two went.
    EXPECT_EQ(history.steps(), 3U);
    EXPECT_LE(history.soleTextSize(), 1000U);
    StepRecord now = recordOfLine(r, "0", 9, history.newest());
    for (const char newest : {'5', '4', '3'}) {
        now = history.undo(std::move(now));
        EXPECT_EQ(now.line().text->front(), newest);
    }
    EXPECT_FALSE(history.canUndo());
}

TEST(UndoBounds, ALongLineKeptInAHundredStepsCostsOneCopy) {
    UndoRig r;
    const std::string line(1'000'000, '7');
    UndoHistory history;
    for (int i = 0; i < 100; ++i) {
        // Each step rewrote the line with the same digits, as "=" or a switch to the base in
        // force does: a new text of equal content.
        history.commit(recordOfLine(r, line, i % 2, history.newest()), StepKind::Whole, {});
    }
    EXPECT_EQ(history.steps(), 100U);
    EXPECT_EQ(history.soleTextSize(), line.size());
}

TEST(UndoBounds, ALineAndItsReverseInAHundredStepsCostTwoCopies) {
    UndoRig r;
    r.runAll("C paste:" + std::string(100'000, '7'));
    for (int i = 0; i < 100; ++i) r.run("sign");  // "-777…", "777…", and again
    EXPECT_EQ(r.steps.history().steps(), 100U);
    // One text of each, however many records hold them.
    EXPECT_EQ(r.steps.history().soleTextSize(), 100'000U + 100'001U);
}

TEST(UndoBounds, TextsTheLineStillHoldsAreNotCounted) {
    UndoRig r;
    UndoHistory history;
    const SharedText shown = makeSharedText(std::string(1000, '1'));
    history.commit(StepRecord::take(r.rig.calc, r.keyboard, {shown}, {}, nullptr), StepKind::Whole,
                   {});
    EXPECT_EQ(history.soleTextSize(), 0U);
}

TEST(LineText, CopiesBeforeAnEditOnlyWhileSomeoneElseHoldsIt) {
    LineText text;
    text.edit() = "12345";
    const char* storage = text.data();
    text.edit() += "6";  // held by nobody else: in place
    EXPECT_EQ(text.str(), "123456");
    const SharedText kept = text.share();
    EXPECT_EQ(kept->data(), text.data());  // shared, not copied
    text.edit() += "7";
    EXPECT_EQ(*kept, "123456");  // the kept text stays as it was
    EXPECT_EQ(text.str(), "1234567");
    EXPECT_NE(text.data(), kept->data());
    (void)storage;

    text.adopt(kept);  // an undo puts the kept text back: no copy
    EXPECT_EQ(text.data(), kept->data());
    text.edit() += "8";
    EXPECT_EQ(*kept, "123456");
    EXPECT_EQ(text.str(), "1234568");
}

}  // namespace
}  // namespace bazolit::testing
