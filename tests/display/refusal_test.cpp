// A step whose line would pass the longest line, or that runs out of memory, changes
// nothing: the line and every state variable stay as they were, and the alert sounds once.
// Below the limit nothing is refused.

#include <gtest/gtest.h>

#include <string>

#include "calculator_rig.hpp"

namespace bazolit::testing {
namespace {

// Sign and point count towards the twenty characters, so 20 digits fit and a minus in front of
// them makes 21.
constexpr std::size_t kTinyLimit = 20;

// Runs `before`, then `step`, which must be refused.
void expectRefused(Rig& rig, const std::string& before, const std::string& step) {
    rig.runAll(before);
    // Copies taken after `before` has run, so an alert or a change made there would go unnoticed:
    // a new row's `before` has to fit the limit itself.
    const std::string line = rig.window.text;
    const DisplayState state = rig.state();
    const int beeps = rig.window.beeps;
    rig.runAll(step);
    EXPECT_EQ(rig.window.text, line);
    EXPECT_TRUE(rig.state() == state);
    EXPECT_EQ(rig.window.beeps, beeps + 1);
    EXPECT_TRUE(rig.window.caretAtEnd());
    // A step given up halfway must not leave the flag set.
    EXPECT_FALSE(rig.state().NoFilter);
    // The window goes on as if the step had never been.
    rig.runAll("C 1 + 0 =");
    EXPECT_EQ(rig.window.text, "1");
}

struct Refusal {
    const char* name;
    const char* before;
    const char* step;
};

// Each `before` stops just short of the limit. Squaring 99999 gives 10 digits, then 20, which
// still fits; the next "*" would need 40. 1234567 lies between 2^20 and 2^21, so it takes 21
// binary digits. In the last row the switch to Bin meets only the cleared line and passes; the
// kept ZZZZ, 1679615 in decimal, grows to 21 digits only when "=" converts it.
const Refusal kOverTheLimit[] = {
    {"a product of 24 digits", "9 9 9 9 9 9 9 9 9 9 9 9 *", "="},
    {"a third square of a pending product", "9 9 9 9 9 * * *", "*"},
    {"a repeated = growing the product", "CE type:9999999999 * CE type:9999999999 =", "="},
    {"a sum of two 20-digit numerals", "CE type:99999999999999999999 + =", "="},
    {"a quotient by a small fraction", "CE type:999999999 / CE type:0.000000001", "="},
    {"a conversion into binary", "CE type:1234567", "Bin"},
    {"a conversion through the list", "CE type:1234567", "list:2"},
    {"a digit on a full line", "1 CE type:12345678901234567890", "5"},
    {"the point on a full line", "1 CE type:12345678901234567890", ","},
    {"the sign on a full line", "1 CE type:12345678901234567890", "sign"},
    {"a repeat tick on a full line", "1 CE type:1234567890123456789 5", "tick"},
    {"a kept operand converted for the operation", "list:36 CE type:ZZZZ + CE Bin", "="},
};

TEST(Refusal, AStepOverTheLongestLineChangesNothingAndAlertsOnce) {
    for (const Refusal& row : kOverTheLimit) {
        SCOPED_TRACE(row.name);
        Rig rig(Start::Now, kTinyLimit);
        expectRefused(rig, row.before, row.step);
    }
}

// Every step here writes more than 15 characters: 20, 21, 16 and 18 in turn.
const Refusal kOutOfMemory[] = {
    {"the product's write", "9 9 9 9 9 9 9 9 9 9 *", "="},
    {"the conversion's write", "CE type:1234567", "Bin"},
    {"a digit's write", "1 CE type:123456789012345", "5"},
    {"the chained operation's write", "9 9 9 9 9 9 9 9 9 *", "*"},
};

TEST(Refusal, AnAllocationThatFailsInAStepChangesNothingAndAlertsOnce) {
    for (const Refusal& row : kOutOfMemory) {
        SCOPED_TRACE(row.name);
        Rig rig;
        rig.runAll(row.before);
        // Set after `before`, so that only the step can meet the failure; expectRefused then gets
        // an empty `before`.
        rig.window.failWritesLongerThan = 15;
        expectRefused(rig, "", row.step);
    }
}

TEST(Refusal, AStepTheEngineRefusesChangesNothingAndAlertsOnce) {
    for (const Refusal& row : kOutOfMemory) {
        SCOPED_TRACE(row.name);
        Rig rig;
        rig.runAll(row.before);
        // The same rows, with the window refusing the long write instead of failing in it.
        rig.window.refuseWritesLongerThan = 15;
        expectRefused(rig, "", row.step);
    }
}

TEST(Refusal, ResultsUpToTheLimitAreShown) {
    struct Row {
        const char* events;
        const char* shown;
    };
    const Row rows[] = {
        {"CE type:9999999999 * =", "99999999980000000001"},  // 20 digits, the limit
        {"CE type:9999999999999999999 + 1 =", "10000000000000000000"},
        {"CE type:10000000000000000000 / 3 =", "3333333333333333333.33333333333333"},
        {"CE type:1048575 Bin", "11111111111111111111"},
        {"CE type:-1234567890123456789", "-1234567890123456789"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.events);
        // Forty, because the quotient takes 34 characters: 19 digits, the point and 14 decimals.
        Rig rig(Start::Now, 40);
        rig.runAll(row.events);
        EXPECT_EQ(rig.window.text, row.shown);
        EXPECT_EQ(rig.window.beeps, 0);
    }
    // The same square under the tiny limit: exactly 20 digits pass, so the bound is inclusive.
    Rig rig(Start::Now, kTinyLimit);
    rig.runAll("CE type:9999999999 * =");
    EXPECT_EQ(rig.window.text, "99999999980000000001");
    EXPECT_EQ(rig.window.beeps, 0);
}

}  // namespace
}  // namespace bazolit::testing
