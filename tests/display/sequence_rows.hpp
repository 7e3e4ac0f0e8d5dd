/*
 * Replays each row on a new rig, one event at a time, and compares the display line after every
 * event. Between events it also checks what must hold in any sequence: the caret at the end, the
 * filter on, and "=" never in force together with a pending operation. A row may then look at the
 * final state, mostly through expectKept and expectFlags, because two sequences can show the same
 * line and still keep different operands for the next "=".
 */
#pragma once
// Key sequences as data: the events a user sends after start-up, the display line expected
// after each, and a check of the state the sequence is about. Shared by the mouse's tables and
// the keyboard's, which send the same operator sequences from the keys of the keyboard.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calculator_rig.hpp"

namespace bazolit::testing {

// The rows are filled in by position, so the order of the fields matters.
struct SequenceRow {
    const char* name;
    const char* events;                 // after start-up; see calculator_rig.hpp
    // Matched with the events by index; an emptied line is listed as "".
    std::vector<std::string> displays;  // the display line after each event
    // Left null by rows whose displays say enough; runSequence then skips it.
    std::function<void(const Rig&)> check = nullptr;
};

// Runs the row on a fresh rig of type R (Rig, or one that sends some events another way).
template <typename R = Rig>
void runSequence(const SequenceRow& row) {
    SCOPED_TRACE(row.name);
    R rig;
    const std::vector<std::string> events = words(row.events);
    // Must stop the row here, not just report: the loop indexes displays by the event's number and
    // would read past the end of a shorter list.
    ASSERT_EQ(events.size(), row.displays.size()) << "the row lists a display for every event";
    for (std::size_t i = 0; i < events.size(); ++i) {
        rig.run(events[i]);
        const std::string where = "after event " + std::to_string(i + 1) + " '" + events[i] + "'";
        EXPECT_EQ(rig.window.text, row.displays[i]) << where;
        EXPECT_TRUE(rig.window.caretAtEnd()) << where;
        EXPECT_FALSE(rig.state().AfterEq && rig.state().OpPending) << where;
        EXPECT_FALSE(rig.state().NoFilter) << where;
    }
    // Runs once, after the last event, so it sees only the final state. The test for null is
    // needed because calling an empty std::function throws.
    if (row.check) row.check(rig);
}

// Operands are compared as text, in the base they were entered in, and the bases as decimal text.
// FF with "16" therefore stays FF after a switch to Dec, and an operand taken from an emptied line
// is "" with a base of "10".
inline void expectKept(const Rig& rig, const char* Chislo1, const char* Osn1, const char* Chislo2,
                       const char* Osn2) {
    EXPECT_EQ(rig.state().Chislo1, Chislo1);
    EXPECT_EQ(rig.state().Osn1, Osn1);
    EXPECT_EQ(rig.state().Chislo2, Chislo2);
    EXPECT_EQ(rig.state().Osn2, Osn2);
}

// After "=" the operation stays in Oper while OpPending is false; that is what lets the next "="
// repeat it.
inline void expectFlags(const Rig& rig, Operation Oper, bool AfterEq, bool OpPending) {
    EXPECT_EQ(rig.state().Oper, Oper);
    EXPECT_EQ(rig.state().AfterEq, AfterEq);
    EXPECT_EQ(rig.state().OpPending, OpPending);
}

// The operator keys' sequences, with the keypad between them.
inline std::vector<SequenceRow> operatorKeyRows() {
    // A repeated "=" takes the display as its left operand and the kept second operand, converted
    // to the current base, as its right one. In the row with the negative operand, 5 * -2 gives
    // -10, which Hex shows as -A; the next "=" gives -A * -2 = 14, which is 20 in decimal, and the
    // one after it -28, which is -40.
    return {
        {"equals right after start-up evaluates nothing",
         "=",
         {"0"},
         [](const Rig& r) {
             // The "=" is recorded as in force even though there was no operation and no operand
             // to keep.
             expectFlags(r, Operation::None, true, false);
             expectKept(r, "", "", "", "");
         }},
        {"repeated equals adds the kept second operand again",
         "1 2 + 3 = = =",
         {"1", "12", "12", "3", "15", "18", "21"},
         [](const Rig& r) {
             // The first operand stays 12 through the repeats: 18 and 21 come from the display
             // plus the kept 3.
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
             // C dropped the 12 and its addition, so this "+" only keeps the 5 and waits; the
             // second operand is still empty.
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
}

}  // namespace bazolit::testing
