// A memento put back with the window's line makes the keys that follow act as they would
// have at the moment it was taken, whatever ran in between.

#include <gtest/gtest.h>

#include "calculator_rig.hpp"

namespace bazolit::testing {
namespace {

struct Case {
    const char* before;   // the keys up to the memento
    const char* between;  // keys run and then taken back
    const char* after;    // keys that must act as if `between` never ran
};

TEST(Memento, PutBackWithTheLineMakesTheNextKeysActAsBefore) {
    const Case cases[] = {
        {"1 2 + 3", "= = Hex", "= ="},
        {"7 / 3 =", "C 5 *", "= Bin ="},
        {"Hex 1 0 * 2", "= Dec CE", "= ="},
        {"9 - 4 = =", "list:7 6 + 2 =", "= 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " | " + c.between + " | " + c.after);
        Rig straight, detour;
        straight.runAll(c.before);
        detour.runAll(c.before);
        const Calculator::Memento kept = detour.calc.memento();
        const std::string line = detour.window.displayText();
        const int list = detour.window.baseListIndex();
        detour.runAll(c.between);
        detour.calc.restore(kept);
        detour.window.text = line;  // the line and the list as they were, with no event
        detour.window.listIndex = list;

        straight.runAll(c.after);
        detour.runAll(c.after);
        EXPECT_EQ(detour.window.displayText(), straight.window.displayText());
        EXPECT_EQ(detour.state().Chislo1, straight.state().Chislo1);
        EXPECT_EQ(detour.state().Oper, straight.state().Oper);
        EXPECT_EQ(detour.state().CurOsn, straight.state().CurOsn);
        EXPECT_EQ(detour.calc.showsCutQuotient(), straight.calc.showsCutQuotient());
    }
}

}  // namespace
}  // namespace bazolit::testing
