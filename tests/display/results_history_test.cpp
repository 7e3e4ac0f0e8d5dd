// The history of results: an entry for every evaluation, with its operands as they were kept
// and each base, none for a key that evaluates nothing; its bounds; a result put back into
// another base.

#include "display/results_history.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator_rig.hpp"

namespace bazolit::testing {
namespace {

// One entry as text: "12(10) + 3(10) = 15(10)", with "cut" for a cut quotient.
std::string written(const HistoryEntry& e) {
    static const char* const signs[] = {"?", "+", "-", "*", "/"};
    std::string s = *e.left + "(" + e.leftBase + ") " + signs[static_cast<int>(e.oper)] + " " +
                    *e.right + "(" + e.rightBase + ") = " + *e.result + "(" + e.resultBase + ")";
    return e.cut ? s + " cut" : s;
}

struct HistoryRig : Rig {
    HistoryRig() {
        calc.setEvaluationObserver([this](Evaluation e) { history.add(std::move(e)); });
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        for (const HistoryEntry& e : history.entries()) out.push_back(written(e));
        return out;
    }
    ResultsHistory history;
};

struct HistoryCase {
    const char* keys;
    std::vector<std::string> entries;
};

TEST(ResultsHistory, AnEntryForEveryEvaluationWithEachOperandsBase) {
    const HistoryCase cases[] = {
        {"1 2 + 3 = = =",
         {"12(10) + 3(10) = 15(10)", "15(10) + 3(10) = 18(10)", "18(10) + 3(10) = 21(10)"}},
        {"5 * 2 + 1 =", {"5(10) * 2(10) = 10(10)", "10(10) + 1(10) = 11(10)"}},
        // The kept operand keeps its base; the operation is done in the base of the moment.
        {"2 5 5 Hex + Dec 1 =", {"FF(16) + 1(10) = 256(10)"}},
        {"5 * 2 sign = Hex =", {"5(10) * -2(10) = -10(10)", "-A(16) * -2(10) = 14(16)"}},
        // The right operand as the line showed it, in normal form.
        {"0 0 7 , + 1 =", {"7(10) + 1(10) = 8(10)"}},
        {"5 + CE =", {"5(10) + 0(10) = 5(10)"}},
        {"7 / 3 =", {"7(10) / 3(10) = 2.33333333333333(10) cut"}},
        {"1 / 4 =", {"1(10) / 4(10) = 0.25(10)"}},
        // Keys that evaluate nothing add nothing.
        {"= 1 2 + C 5 = 3 +", {}},
    };
    for (const HistoryCase& c : cases) {
        SCOPED_TRACE(c.keys);
        HistoryRig r;
        r.runAll(c.keys);
        EXPECT_EQ(r.entries(), c.entries);
    }
}

TEST(ResultsHistory, ARefusedStepAddsNoEntry) {
    Rig r(Start::Now, 20);
    ResultsHistory history;
    r.calc.setEvaluationObserver([&](Evaluation e) { history.add(std::move(e)); });
    r.runAll("9 9 9 9 9 9 9 9 9 9 9 9 * =");  // 24 digits: longer than the line may be
    EXPECT_TRUE(r.calc.lastStepRefused());
    EXPECT_TRUE(history.entries().empty());
}

TEST(ResultsHistory, AChainedOperandSharesTheResultBeforeIt) {
    HistoryRig r;
    r.runAll("1 2 + 3 + 4 =");
    ASSERT_EQ(r.history.entries().size(), 2U);
    EXPECT_EQ(r.history.entries()[1].left, r.history.entries()[0].result);
}

TEST(ResultsHistory, TheOldestEntriesGoFirst) {
    ResultsHistory byCount({3, 1000});
    for (int i = 1; i <= 5; ++i) {
        byCount.add({std::to_string(i), "10", Operation::Addition, "0", "10", std::to_string(i),
                     "10", false});
    }
    ASSERT_EQ(byCount.entries().size(), 3U);
    EXPECT_EQ(*byCount.entries().front().result, "3");

    ResultsHistory bySize({1000, 500});
    std::size_t dropped = 0;
    for (char d = '1'; d <= '4'; ++d) {
        const std::string n(100, d);
        dropped += bySize.add({n, "10", Operation::Addition, "0", "10", n, "10", false});
    }
    // Each entry holds 100 + 1 + 100 characters: two fit in 500.
    EXPECT_EQ(dropped, 2U);
    EXPECT_EQ(bySize.entries().size(), 2U);
    EXPECT_EQ(bySize.entries().front().result->front(), '3');
    EXPECT_LE(bySize.soleTextSize(), 500U);
}

TEST(ResultsHistory, AResultGoesIntoAnotherBaseAsASwitchWouldShowIt) {
    HistoryRig r;
    r.runAll("2 5 + 1 = = Hex");
    const HistoryEntry& first = r.history.entries().at(0);  // 25 + 1 = 26 in base 10
    EXPECT_EQ(resultIn(first, "16"), "1A");
    EXPECT_EQ(resultIn(first, "2"), "11010");
    EXPECT_EQ(resultIn(first, "10"), "26");
    EXPECT_EQ(subscriptDigits("16"), "\u2081\u2086");
}

}  // namespace
}  // namespace bazolit::testing
