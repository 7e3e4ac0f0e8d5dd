// A long random walk over every kind of event, the keys of the keyboard among them, checking after
// each one what must always hold: the display line is a numeral of the current base, "=" and a
// pending operation are never both in force, the caret stands at the end, the filter never nests
// deeper than its own write, and nothing throws. The seed is printed on failure; BAZOLIT_SEED
// repeats a walk.

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "keyboard_rig.hpp"
#include "numeral_shape.hpp"
#include "support/knobs.hpp"

namespace bazolit::testing {
namespace {

class Walker {
public:
    explicit Walker(std::uint64_t seed) : random_(seed) {}

    // The name of a random event, weighted so that numbers get entered before operators.
    std::string next() {
        static const std::vector<std::string> keys = {",", "C", "BS", "CE", "sign"};
        static const std::vector<std::string> operators = {"=", "+", "-", "*", "/"};
        static const std::vector<std::string> options = {"Hex", "Dec", "Oct", "Bin", "Other"};
        const int kind = pick(112);
        if (kind >= 100) return keystroke();
        if (kind < 35) return std::to_string(pick(10));
        if (kind < 47) return keys[pick(keys.size())];
        if (kind < 67) return operators[pick(operators.size())];
        if (kind < 72) return options[pick(options.size())];
        if (kind < 76) return "list:" + std::to_string(2 + pick(35));
        if (kind < 84) return "type:" + typedText();
        if (kind < 92) return "tick";
        return "release";
    }

private:
    // A key of the keyboard: an operator, a named key or a character typed.
    std::string keystroke() {
        static const std::vector<std::string> keys = {
            "+",  "-",  "*", "/", "=", "Enter", "Esc", "Del", "BS", "F5", "F6",   "F7",
            "F8", "F9", "0", "3", "9", "a",     "F",   "z",   ",",  ".",  "Space"};
        return "key:" + keys[pick(keys.size())];
    }

    // A short text as a user might type or paste it, small letters and foreign characters too.
    std::string typedText() {
        static const std::vector<std::string> pieces = {"0", "1", "5", "9", "a", "f", "z", "A", "F",
                                                        "Z", ".", ",", "-", "+", "é", "€", "x"};
        std::string text;
        const int length = 1 + pick(5);
        for (int i = 0; i < length; ++i) text += pieces[pick(pieces.size())];
        return text;
    }

    int pick(std::size_t n) {
        return std::uniform_int_distribution<int>(0, static_cast<int>(n) - 1)(random_);
    }

    std::mt19937_64 random_;
};

// The last few events, for a failure message that shows how the walk got there.
std::string recent(const std::deque<std::string>& events) {
    std::ostringstream out;
    for (const std::string& e : events) out << e << ' ';
    return out.str();
}

TEST(RandomWalk, EveryEventLeavesAConsistentDisplay) {
    const std::uint64_t seed = knobs::testSeed();
    SCOPED_TRACE("BAZOLIT_SEED=" + std::to_string(seed));
    Walker walker(seed);
    KeyboardRig rig;
    std::deque<std::string> last;
    for (int step = 0; step < 4000; ++step) {
        // Keeps the numbers short: a chain of "*" squares the display at every press.
        std::string event = rig.window.text.size() > 40 ? "CE" : walker.next();
        last.push_back(event);
        if (last.size() > 16) last.pop_front();
        rig.window.maxFilterDepth = 0;
        EXPECT_NO_THROW(rig.run(event));

        const DisplayState& s = rig.state();
        const std::string where = "step " + std::to_string(step) + ", events ... " + recent(last);
        ASSERT_TRUE(isNumeralOf(rig.window.text, std::stoi(s.CurOsn)))
            << where << "\ndisplay \"" << rig.window.text << "\" in base " << s.CurOsn;
        ASSERT_FALSE(s.AfterEq && s.OpPending) << where;
        ASSERT_FALSE(s.NoFilter) << where;
        ASSERT_TRUE(rig.window.caretAtEnd()) << where;
        ASSERT_LE(rig.window.maxFilterDepth, 2) << where;
    }
}

}  // namespace
}  // namespace bazolit::testing
