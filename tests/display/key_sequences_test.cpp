// Key sequences as a user presses them, with the display line expected after every event, and
// the state each sequence is about: kept operands and their bases, Oper, the flags, beeps,
// the repeat timer and the digit-key fills.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sequence_rows.hpp"

namespace bazolit::testing {
namespace {

// The rows come from operatorKeyRows, which keyboard_test.cpp also reads to send the same
// sequences from the keyboard. A new or changed row must therefore hold for mouse and keyboard
// alike, unless it is of a kind that fromKeyboard leaves out.
TEST(OperatorKeys, SequencesShowTheExpectedDisplays) {
    for (const SequenceRow& row : operatorKeyRows()) runSequence(row);
}

TEST(Keypad, SequencesShowTheExpectedDisplays) {
    // Several rows' checks capture this by reference. That holds because they run in the loop at
    // the end of this test, while it is still in scope.
    const auto timerOff = [](const Rig& r) { EXPECT_EQ(r.window.timer, Timer::Disabled); };
    const SequenceRow rows[] = {
        {"the first digit replaces the start-up 0",
         "5 5",
         {"5", "55"},
         [](const Rig& r) { EXPECT_FALSE(r.state().NewNum); }},
        {"a point with NewNum starts a fraction", ", 5 +", {".", ".5", "0.5"}},
        {"a second point is filtered out", "5 , ,", {"5", "5.", "5."}},
        {"C clears", "1 2 C 3", {"1", "12", "", "3"}},
        {"CE leaves the pending operation",
         "1 2 + 3 CE 4 =",
         {"1", "12", "12", "3", "", "4", "16"}},
        {"Backspace down to an empty line",
         "1 2 3 BS BS BS BS",
         {"1", "12", "123", "12", "1", "", ""}},
        {"Backspace leaves a lone minus", "5 sign BS BS", {"5", "-5", "-", ""}},
        {"the sign toggles", "5 sign sign", {"5", "-5", "5"}},
        {"the sign on an empty line", "CE sign 5", {"", "-", "-5"}},
        {"the sign after start-up keeps the 0 and clears NewNum", "sign 5 +", {"-0", "-05", "-5"}},
        {"the sign after equals clears NewNum",
         "1 2 + 3 = sign 4",
         {"1", "12", "12", "3", "15", "-15", "-154"}},
        {"a digit beyond the base is filtered out", "Bin 1 0 1 9", {"0", "1", "10", "101", "101"}},
        {"a digit beyond the base with NewNum leaves an empty line",
         "Bin 5",
         {"0", ""},
         [](const Rig& r) { EXPECT_FALSE(r.state().NewNum); }},
        {"a 9 right after the switch to base 16", "Hex 9", {"0", "9"}},
        {"a held digit repeats until the release",
         "5 tick tick release",
         {"5", "55", "555", "555"},
         [&](const Rig& r) {
             timerOff(r);
             // The line grew from one 5 to three, yet the timer was enabled once: a tick repeats
             // the key without starting the timer again.
             EXPECT_EQ(r.window.timerStarts, 1);
             // The release stops the timer but leaves the name of the last repeated key in place.
             EXPECT_EQ(r.state().RepeatKey, "5");
         }},
        {"a held Backspace repeats",
         "CE type:12345 BS tick tick release",
         {"", "12345", "1234", "123", "12", "12"},
         [&](const Rig& r) {
             // The press takes the 5 off 12345 and each tick one more character, so 1234 becomes
             // 123 and then 12; the release changes nothing.
             timerOff(r);
             EXPECT_EQ(r.state().RepeatKey, "BackSpace");
         }},
        {"the timer runs while a digit is held",
         "7",
         {"7"},
         [](const Rig& r) { EXPECT_EQ(r.window.timer, Timer::Enabled); }},
        {"point, C, CE and sign do not repeat",
         ", C CE sign",
         {".", "", "", "-"},
         [&](const Rig& r) {
             timerOff(r);
             // The timer's final state alone would not show a key that started it when a later key
             // stopped it again, so the starts are counted as well.
             EXPECT_EQ(r.window.timerStarts, 0);
         }},
        {"a repeated digit that the base lacks is filtered out",
         "Bin 1 release 9 tick",
         {"0", "1", "1", "1", "1"}},
        {"Backspace and C leave NewNum",
         "1 2 + BS C",
         {"1", "12", "12", "1", ""},
         [](const Rig& r) { EXPECT_TRUE(r.state().NewNum); }},
    };
    for (const SequenceRow& row : rows) runSequence(row);
}

// StartUp sets the list selection, the window answers by raising BaseListPick, and that pick turns
// the empty line into "0" and makes base 10 current. The checks follow this path from the list
// index to the one write and the state left behind.
TEST(StartUp, SelectsBaseTenThroughTheListAndShowsZero) {
    // With Start::Later the window is attached but StartUp has not run, so the test makes that
    // call itself.
    Rig rig(Start::Later);
    rig.calc.StartUp();
    EXPECT_EQ(rig.window.text, "0");
    EXPECT_TRUE(rig.window.caretAtEnd());
    // The list starts at base 2, so the entry for base 10 has index 10 - 2 = 8.
    EXPECT_EQ(rig.window.listIndex, 8);
    // The list pick converts the empty line while CurOsn is still empty, unfiltered.
    ASSERT_EQ(rig.window.writes.size(), 1u);
    EXPECT_EQ(rig.window.writes[0].text, "0");
    EXPECT_EQ(rig.window.writes[0].curOsn, "");
    EXPECT_TRUE(rig.window.writes[0].noFilter);
    // Base 10 has all the digits 2 to 9. The fills start out empty, so a key that StartUp never
    // painted fails here too.
    for (int digit = 2; digit <= 9; ++digit) EXPECT_EQ(rig.window.fills[digit], Fill::Solid);
    // The list keeps the availability the window gave it ("Dec" is chosen).
    EXPECT_FALSE(rig.window.listAvailability.has_value());
    const DisplayState& s = rig.state();
    EXPECT_EQ(s.CurOsn, "10");
    // This flag lets the first keypad digit replace the start-up 0: pressing 5 shows "5", not
    // "05".
    EXPECT_TRUE(s.NewNum);
    EXPECT_FALSE(s.NoFilter);
    expectFlags(rig, Operation::None, false, false);
    expectKept(rig, "", "", "", "");
    EXPECT_EQ(rig.window.quits, 0);
}

TEST(ShutDown, EndsTheProgram) {
    Rig rig;
    rig.calc.ShutDown();
    EXPECT_EQ(rig.window.quits, 1);
}

TEST(AboutKey, OpensOnlyAfterAPressAndAReleaseBothInside) {
    struct Row {
        const char* name;
        bool pressInside;
        Release release;
        bool opens;
    };
    const Row rows[] = {
        {"press and release inside", true, Release::InsideAboutKey, true},
        {"press inside, release outside", true, Release::Elsewhere, false},
        {"press elsewhere, release inside", false, Release::InsideAboutKey, false},
        {"press and release elsewhere", false, Release::Elsewhere, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Rig rig;
        // A press elsewhere is never reported to the calculator, so those rows begin with the
        // release alone.
        if (row.pressInside) rig.calc.AboutKeyDown();
        EXPECT_EQ(rig.calc.AboutKeyUp(row.release), row.opens);
        // The flag must fall on a release outside as well; if it stayed up, a later release inside
        // would count as the end of a click.
        EXPECT_FALSE(rig.state().AboutDown);
        // The release ended the click: a further release inside opens nothing.
        EXPECT_FALSE(rig.calc.AboutKeyUp(Release::InsideAboutKey));
    }
}

}  // namespace
}  // namespace bazolit::testing
