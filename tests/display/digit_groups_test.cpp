// Where digit grouping puts its gaps, shown here as blanks: groups counted from the point
// both ways, never a gap beside the sign or the point, and the group size each base takes.

#include "display/digit_groups.hpp"

#include <gtest/gtest.h>

#include <string>

namespace bazolit::testing {
namespace {

// The numeral with a blank where a gap is drawn.
std::string withGaps(const std::string& numeral, int size) {
    const DigitGroups groups(numeral, size);
    std::string shown;
    for (std::size_t i = 0; i < numeral.size(); ++i) {
        if (groups.gapBefore(numeral, i)) shown += ' ';
        shown += numeral[i];
    }
    return shown;
}

TEST(DigitGroups, GapsAreCountedFromThePointBothWays) {
    struct Row {
        const char* base;
        const char* numeral;
        const char* shown;
    };
    const Row rows[] = {
        {"10", "0", "0"},
        {"10", "123", "123"},
        {"10", "1234", "1 234"},
        {"10", "-1234567", "-1 234 567"},
        {"10", "-1234567.12345", "-1 234 567.123 45"},
        {"10", "123.456", "123.456"},
        {"10", ".1234", ".123 4"},
        {"10", "1234.", "1 234."},
        {"10", "-", "-"},
        {"10", "", ""},
        {"2", "-101101.1011011", "-10 1101.1011 011"},
        {"8", "1234567.7654", "1 234 567.765 4"},
        {"16", "-FFFFF.ABCDE", "-F FFFF.ABCD E"},
        {"36", "ZZZZ.Z", "Z ZZZ.Z"},
        {"4", "123012301", "1 2301 2301"},
        {"5", "4444", "4 444"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.numeral) + " in base " + row.base);
        EXPECT_EQ(withGaps(row.numeral, digitGroupSize(row.base)), row.shown);
    }
}

TEST(DigitGroups, SizeByBase) {
    for (const int base : {2, 4, 16, 32})
        EXPECT_EQ(digitGroupSize(std::to_string(base)), 4) << base;
    for (const int base : {3, 5, 8, 10, 12, 36}) {
        EXPECT_EQ(digitGroupSize(std::to_string(base)), 3) << base;
    }
    for (const char* text : {"", "0", "1", "37"}) EXPECT_EQ(digitGroupSize(text), 0) << text;
}

}  // namespace
}  // namespace bazolit::testing
