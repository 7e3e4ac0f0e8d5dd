// Key sequences as a user presses them, with the display line expected after every event, and
// the state each sequence is about: kept operands and their bases, Oper, the flags, beeps,
// the repeat timer and the digit-key fills.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calculator_rig.hpp"

namespace bazolit::testing {
namespace {

struct SequenceRow {
    const char* name;
    const char* events;                 // after start-up; see calculator_rig.hpp
    std::vector<std::string> displays;  // the display line after each event
    std::function<void(const Rig&)> check = nullptr;
};

void runSequence(const SequenceRow& row) {
    SCOPED_TRACE(row.name);
    Rig rig;
    const std::vector<std::string> events = words(row.events);
    ASSERT_EQ(events.size(), row.displays.size()) << "the row lists a display for every event";
    for (std::size_t i = 0; i < events.size(); ++i) {
        rig.run(events[i]);
        const std::string where = "after event " + std::to_string(i + 1) + " '" + events[i] + "'";
        EXPECT_EQ(rig.window.text, row.displays[i]) << where;
        EXPECT_TRUE(rig.window.caretAtEnd()) << where;
        EXPECT_FALSE(rig.state().AfterEq && rig.state().OpPending) << where;
        EXPECT_FALSE(rig.state().NoFilter) << where;
    }
    if (row.check) row.check(rig);
}

void expectKept(const Rig& rig, const char* Chislo1, const char* Osn1, const char* Chislo2,
                const char* Osn2) {
    EXPECT_EQ(rig.state().Chislo1, Chislo1);
    EXPECT_EQ(rig.state().Osn1, Osn1);
    EXPECT_EQ(rig.state().Chislo2, Chislo2);
    EXPECT_EQ(rig.state().Osn2, Osn2);
}

void expectFlags(const Rig& rig, Operation Oper, bool AfterEq, bool OpPending) {
    EXPECT_EQ(rig.state().Oper, Oper);
    EXPECT_EQ(rig.state().AfterEq, AfterEq);
    EXPECT_EQ(rig.state().OpPending, OpPending);
}

TEST(OperatorKeys, SequencesShowTheExpectedDisplays) {
    const SequenceRow rows[] = {
        {"equals right after start-up evaluates nothing",
         "=",
         {"0"},
         [](const Rig& r) {
             expectFlags(r, Operation::None, true, false);
             expectKept(r, "", "", "", "");
         }},
        {"repeated equals adds the kept second operand again",
         "1 2 + 3 = = =",
         {"1", "12", "12", "3", "15", "18", "21"},
         [](const Rig& r) {
             expectKept(r, "12", "10", "3", "10");
             expectFlags(r, Operation::Addition, true, false);
         }},
        {"an operation key evaluates the pending one first",
         "5 * 2 + 1 = =",
         {"5", "5", "2", "10", "1", "11", "12"},
         [](const Rig& r) { expectKept(r, "10", "10", "1", "10"); }},
        {"chained additions", "1 2 + 3 + 4 =", {"1", "12", "12", "3", "15", "4", "19"}},
        {"a kept operand is converted from the base it was entered in",
         "2 5 5 Hex + Dec 1 = =",
         {"2", "25", "255", "FF", "FF", "255", "1", "256", "257"},
         [](const Rig& r) { expectKept(r, "FF", "16", "1", "10"); }},
        {"minus on an empty line keeps 0 as first operand",
         "C - 5 =",
         {"", "0", "5", "-5"},
         [](const Rig& r) { expectKept(r, "0", "10", "5", "10"); }},
        {"minus right after start-up", "- 5 =", {"0", "5", "-5"}},
        {"a division by zero beeps once and shows 0",
         "7 / 0 =",
         {"7", "7", "0", "0"},
         [](const Rig& r) { EXPECT_EQ(r.window.beeps, 1); }},
        {"repeating it divides 0 by 0, which does not beep",
         "7 / 0 = =",
         {"7", "7", "0", "0", "0"},
         [](const Rig& r) { EXPECT_EQ(r.window.beeps, 1); }},
        {"the display serves as second operand", "3 + =", {"3", "3", "6"}},
        {"repeated multiplication by the display", "9 * = =", {"9", "9", "81", "729"}},
        {"a second operation key evaluates at once", "5 + + =", {"5", "5", "10", "20"}},
        {"C cancels the pending operation",
         "1 2 + C 5 =",
         {"1", "12", "12", "", "5", "5"},
         [](const Rig& r) { expectFlags(r, Operation::None, true, false); }},
        {"after C the next operation key evaluates nothing and keeps the display",
         "1 2 + C 5 +",
         {"1", "12", "12", "", "5", "5"},
         [](const Rig& r) {
             expectFlags(r, Operation::Addition, false, true);
             expectKept(r, "5", "10", "", "");
         }},
        {"repeated equals after a change of base",
         "1 0 + 6 = Hex =",
         {"1", "10", "10", "6", "16", "10", "16"},
         [](const Rig& r) { expectKept(r, "10", "10", "6", "10"); }},
        {"the kept second operand is converted for a repeated equals",
         "1 + 1 0 = Hex =",
         {"1", "1", "1", "10", "11", "B", "15"},
         [](const Rig& r) { expectKept(r, "1", "10", "10", "10"); }},
        {"a negative kept operand keeps its sign in every base",
         "5 * 2 sign = Hex = =",
         {"5", "5", "2", "-2", "-10", "-A", "14", "-28"},
         [](const Rig& r) { expectKept(r, "5", "10", "-2", "10"); }},
        {"equals normalizes the display", "0 0 7 , =", {"0", "00", "007", "007.", "7"}},
        {"a new number after equals is combined with the kept operand",
         "1 2 + 3 = 7 =",
         {"1", "12", "12", "3", "15", "7", "10"}},
        {"the result of equals becomes the first operand",
         "1 2 + 3 = * 2 =",
         {"1", "12", "12", "3", "15", "15", "2", "30"},
         [](const Rig& r) { expectKept(r, "15", "10", "2", "10"); }},
        {"sign after equals, then equals",
         "1 2 + 3 = sign =",
         {"1", "12", "12", "3", "15", "-15", "-12"}},
        {"an emptied display counts as 0",
         "5 + CE =",
         {"5", "5", "", "5"},
         [](const Rig& r) { expectKept(r, "5", "10", "", "10"); }},
        {"typed digits go to the caret, not through NewNum",
         "1 2 + type:3 =",
         {"1", "12", "12", "123", "135"}},
    };
    for (const SequenceRow& row : rows) runSequence(row);
}

TEST(Keypad, SequencesShowTheExpectedDisplays) {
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
             EXPECT_EQ(r.window.timerStarts, 1);
             EXPECT_EQ(r.state().RepeatKey, "5");
         }},
        {"a held Backspace repeats",
         "CE type:12345 BS tick tick release",
         {"", "12345", "1234", "123", "12", "12"},
         [&](const Rig& r) {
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

TEST(StartUp, SelectsBaseTenThroughTheListAndShowsZero) {
    Rig rig(Start::Later);
    rig.calc.StartUp();
    EXPECT_EQ(rig.window.text, "0");
    EXPECT_TRUE(rig.window.caretAtEnd());
    EXPECT_EQ(rig.window.listIndex, 8);
    // The list pick converts the empty line while CurOsn is still empty, unfiltered.
    ASSERT_EQ(rig.window.writes.size(), 1u);
    EXPECT_EQ(rig.window.writes[0].text, "0");
    EXPECT_EQ(rig.window.writes[0].curOsn, "");
    EXPECT_TRUE(rig.window.writes[0].noFilter);
    for (int digit = 2; digit <= 9; ++digit) EXPECT_EQ(rig.window.fills[digit], Fill::Solid);
    // The list keeps the availability the window gave it ("Dec" is chosen).
    EXPECT_FALSE(rig.window.listAvailability.has_value());
    const DisplayState& s = rig.state();
    EXPECT_EQ(s.CurOsn, "10");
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
        if (row.pressInside) rig.calc.AboutKeyDown();
        EXPECT_EQ(rig.calc.AboutKeyUp(row.release), row.opens);
        EXPECT_FALSE(rig.state().AboutDown);
        // The release ended the click: a further release inside opens nothing.
        EXPECT_FALSE(rig.calc.AboutKeyUp(Release::InsideAboutKey));
    }
}

}  // namespace
}  // namespace bazolit::testing
