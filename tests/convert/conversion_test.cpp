// Base conversion row by row, on the engine and on the model.

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "model/expect_both.hpp"
#include "model/literal_model.hpp"

namespace {

// Checks conversion of numerals between bases, first as a whole through Perevod and then through
// the separate steps. Conversions go by way of base 10, and two cuts show in the expected texts:
// weights of fraction digits on the way in keep 14 places, and fractions on the way out keep 15.
// Thus 0.1 in base 3 becomes 0.33333333333333 and then 0.288888888888888 in base 9, not the exact
// 0.3. Likewise Z after the point in base 36 is 35 * 0.02777777777777 = 0.97222222222195. Whole
// numbers convert exactly.
TEST(Perevod, Table) {
    struct Row {
        const char* name;
        const char* chislo;
        const char* oldOsn;
        const char* newOsn;
        const char* expected;
    };
    const Row rows[] = {
        {"hex to decimal", "FF", "16", "10", "255"},
        {"decimal to hex", "255", "10", "16", "FF"},
        {"negative fraction to hex", "-12.5", "10", "16", "-C.8"},
        {"between two bases other than 10", "-12.5", "16", "2", "-10010.0101"},
        {"hex fraction to octal", "FF.8", "16", "8", "377.4"},
        {"octal to hex", "777", "8", "16", "1FF"},
        {"hex to base 36", "1A", "16", "36", "Q"},
        {"base 36 to binary", "ZZ", "36", "2", "10100001111"},
        {"tenth to binary, cut and trimmed", "0.1", "10", "2", "0.0001100110011"},
        {"and back, not restored", "0.0001100110011", "2", "10", "0.0999755859375"},
        {"tenth to base 3, cut", "0.1", "10", "3", "0.002200220022002"},
        {"fifth to hex", "0.2", "10", "16", "0.333333333333333"},
        {"half to base 3", "0.5", "10", "3", "0.111111111111111"},
        {"pi to hex", "3.14159", "10", "16", "3.243F3E0370CDC87"},
        {"base 3 third to decimal", "0.1", "3", "10", "0.33333333333333"},
        {"both cuts add up", "0.1", "3", "9", "0.288888888888888"},
        {"cut weights summed", "-ZZ.Z", "36", "10", "-1295.97222222222195"},
        {"weight cut before its last digit", "0.000000000000001", "2", "10", "0.00003051757812"},
        {"same base only normalizes", "00012.500", "10", "10", "12.5"},
        {"same base, leading zeros", "007", "10", "10", "7"},
        {"zero comes back at once", "0", "2", "36", "0"},
        {"one comes back at once", "1", "36", "2", "1"},
        {"minus one goes the whole way", "-1", "10", "2", "-1"},
        {"empty is zero", "", "16", "8", "0"},
        {"empty with the start-up base", "", "0", "10", "0"},
        {"point first is normalized", ".5", "10", "2", "0.1"},
        {"negative point first", "-.5", "10", "2", "-0.1"},
        {"unnormal to hex", "00012.500", "10", "16", "C.8"},
        {"fraction too small vanishes", "0.00000000000000000001", "10", "16", "0"},
        {"negative fraction too small loses its sign", "-0.00000000000000000001", "10", "16", "0"},
        {"digit not below the base taken at its value", "19", "8", "10", "17"},
        {"kept negative operand", "-2", "10", "16", "-2"},
        {"top digit of base 36", "Z", "36", "10", "35"},
        {"base 36 to binary, power of two", "10", "36", "2", "100100"},
        {"binary to hex", "11111111", "2", "16", "FF"},
        {"hex fraction to decimal", "0.1", "16", "10", "0.0625"},
        {"negative half to base 3", "-0.5", "10", "3", "-0.111111111111111"},
        {"long whole number", "123456789012345678901234567890", "10", "36", "BYW97UM9S91DLZ68TSI"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_BOTH(Perevod(row.chislo, row.oldOsn, row.newOsn), row.expected);
    }
}

// A kept operand is converted each time it is used; converting it never changes it, so a
// negative one stays negative however often it is converted.
TEST(Perevod, KeptOperandStaysAsItWas) {
    const std::string kept = "-2";
    const std::string first = bazolit::Perevod(kept, "10", "16");
    // Comparing with the first result shows that repeating the call changes nothing; the literal
    // on the next line then rules out two equal but wrong answers.
    EXPECT_EQ(bazolit::Perevod(kept, "10", "16"), first);
    EXPECT_EQ(first, "-2");
    EXPECT_EQ(kept, "-2");
    // The fraction takes a longer way than the whole number, with a weight that is cut, so it is
    // repeated separately.
    const std::string keptFraction = "-0.1";
    EXPECT_EQ(bazolit::Perevod(keptFraction, "3", "10"), "-0.33333333333333");
    EXPECT_EQ(bazolit::Perevod(keptFraction, "3", "10"), "-0.33333333333333");
}

// TransFrom10C takes the whole part and TransFrom10D the fraction digits without their point;
// TransFrom10 gives the two joined.
TEST(ConversionSteps, Table) {
    // The steps behind Perevod, each on its own.
    EXPECT_BOTH(TransTo10("ZZ.Z", "36"), "1295.97222222222195");
    EXPECT_BOTH(TransTo10("777", "8"), "511");
    // An empty text stays empty in this step, whereas Perevod turns it into 0.
    EXPECT_BOTH(TransTo10("", "16"), "");
    EXPECT_BOTH(TransFrom10C("255", "16"), "FF");
    EXPECT_BOTH(TransFrom10C("0", "2"), "0");
    EXPECT_BOTH(TransFrom10C("35", "36"), "Z");
    // The argument 5 means 0.5, and 0.5 * 2 = 1 gives the single digit 1. The result brings its
    // own point, ready to follow a whole part.
    EXPECT_BOTH(TransFrom10D("5", "2"), ".1");
    EXPECT_BOTH(TransFrom10D("1", "3"), ".002200220022002");
    EXPECT_BOTH(TransFrom10D("0", "16"), "");
    // This is 10^-20, which is below 16^-15, so all 15 places are zero and nothing is left, not
    // even the point.
    EXPECT_BOTH(TransFrom10D("00000000000000000001", "16"), "");
    // 0.9375 * 16 is exactly 15, so one digit F ends the fraction.
    EXPECT_BOTH(TransFrom10D("9375", "16"), ".F");
    EXPECT_BOTH(TransFrom10("12.5", "16"), "C.8");
    EXPECT_BOTH(TransFrom10("255", "2"), "11111111");
    // Through base 10 this is 255.5: 255 is 377 in base 8, and 0.5 * 8 = 4.
    EXPECT_BOTH(Trans("FF.8", "16", "8"), "377.4");
}

}  // namespace
