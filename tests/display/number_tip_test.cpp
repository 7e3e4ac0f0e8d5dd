// The display line's number in the other bases: the tooltip's lines, the shortening of long
// numerals, the texts the copy actions take, and when the note on a cut quotient shows.

#include "display/number_tip.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator_rig.hpp"

namespace bazolit::testing {
namespace {

// The order of the lines is part of what is checked: the four common bases, then the base of Other
// if chosen, then the machine word where the number has one.
TEST(NumberTip, LinesInEveryCommonBase) {
    struct Row {
        const char* name;
        const char* display;
        const char* CurOsn;
        OtherBase other;
        std::vector<std::string> lines;
    };
    const std::string ones(100, '1');  // 2^100 - 1 in base 2
    // Fractions get no machine word line, and neither does 2^100 - 1, which is beyond 64 bits.
    // That number also shows that shortening goes by each line's own length: 100 binary digits are
    // shortened, while the same value in 25 hex digits stays whole.
    const Row rows[] = {
        {"a whole number",
         "255",
         "10",
         OtherBase::NotChosen,
         {"Hex: FF", "Dec: 255", "Oct: 377", "Bin: 11111111", "8-bit: FF = 11111111, signed −1"}},
        {"a negative fraction",
         "-12.5",
         "10",
         OtherBase::NotChosen,
         {"Hex: -C.8", "Dec: -12.5", "Oct: -14.4", "Bin: -1100.1"}},
        {"the base of Other as a fifth line",
         "12",
         "5",
         OtherBase::Chosen,
         {"Hex: 7", "Dec: 7", "Oct: 7", "Bin: 111", "Base 5: 12", "8-bit: 07 = 00000111"}},
        {"an unnormal line, as a base switch normalizes it",
         "007.",
         "10",
         OtherBase::NotChosen,
         {"Hex: 7", "Dec: 7", "Oct: 7", "Bin: 111", "8-bit: 07 = 00000111"}},
        {"an empty line is 0",
         "",
         "10",
         OtherBase::NotChosen,
         {"Hex: 0", "Dec: 0", "Oct: 0", "Bin: 0", "8-bit: 00 = 00000000"}},
        {"a lone minus is 0",
         "-",
         "16",
         OtherBase::NotChosen,
         {"Hex: 0", "Dec: 0", "Oct: 0", "Bin: 0", "8-bit: 00 = 00000000"}},
        {"a fraction cut on its way out of base 10",
         "0.1",
         "10",
         OtherBase::NotChosen,
         {"Hex: 0.199999999999999", "Dec: 0.1", "Oct: 0.063146314631463", "Bin: 0.0001100110011"}},
        {"a long line shortened where it passes 64 digits",
         ones.c_str(),
         "2",
         OtherBase::NotChosen,
         {"Hex: FFFFFFFFFFFFFFFFFFFFFFFFF", "Dec: 1267650600228229401496703205375",
          "Oct: 1777777777777777777777777777777777",
          "Bin: 111111111111111111111111111111…111111111111111111111111111111 (100 digits)"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(numberTipLines(row.display, row.CurOsn, row.other, QuotientNote::None),
                  row.lines);
    }
}

TEST(NumberTip, ConvertsNothingForALineTooLongToConvertOnHover) {
    // The last argument is the longest line that is still converted. Eleven characters pass the
    // limit of 10, so one message replaces all the bases, even the chosen Other, while the note on
    // the cut quotient still follows it.
    const std::vector<std::string> lines =
        numberTipLines("12345678901", "10", OtherBase::Chosen, QuotientNote::Cut, 10);
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "11 characters: too long to convert here; the menu copies them in any base",
                  std::string(kCutQuotientLine)}));
    // Exactly at the limit of 10 characters the number is converted. Index 1 is the Dec line,
    // right after Hex.
    EXPECT_EQ(numberTipLines("1234567890", "10", OtherBase::NotChosen, QuotientNote::None, 10)[1],
              "Dec: 1234567890");
}

TEST(NumberTip, ShortensOnlyPast64DigitsAndKeepsSignAndPoint) {
    const std::string digits64(64, '7');
    EXPECT_EQ(shortenedNumeral(digits64), digits64);
    // The sign and the point are kept but not counted: 64 sevens and the 5 make 65 digits. The
    // first 30 and the last 30 remain, the last being 29 sevens and the 5.
    EXPECT_EQ(shortenedNumeral("-" + digits64 + ".5"),
              "-" + std::string(30, '7') + "…" + std::string(29, '7') + ".5 (65 digits)");
    // The point falls among the first 30 digits: it stays there.
    const std::string fraction = "12." + std::string(70, '0') + "9";
    EXPECT_EQ(shortenedNumeral(fraction),
              "12." + std::string(28, '0') + "…" + std::string(29, '0') + "9 (73 digits)");
}

TEST(NumberTip, CopiesTheWholeConvertedText) {
    const std::string ones(100, '1');
    // The same 100 ones that the tooltip shortens must come back whole here, since a copy with an
    // ellipsis in it would no longer be a number.
    EXPECT_EQ(convertedTo(ones, "2", 2), ones);
    // The source base is passed as text, the way CurOsn holds it, and the target base as a number.
    // C.8 is 12 + 8/16, hence 12.5.
    EXPECT_EQ(convertedTo("-C.8", "16", 10), "-12.5");
    EXPECT_EQ(convertedTo("255", "10", 16), "FF");
    EXPECT_EQ(convertedTo("255", "10", 8), "377");
}

TEST(NumberTip, SaysWhenTheQuotientWasCut) {
    struct Row {
        const char* events;
        bool cut;
    };
    // The note belongs to the number now in the line, not to the history of keys: 1 / 4 ends at
    // 0.25 and needs none, and typing, Backspace, C or a further sum takes it away. A division by
    // zero leaves no quotient to speak of.
    const Row rows[] =
        {
            {"1 / 3 =", true},        {"1 / 4 =", false},
            {"1 / 3 +", true},       // the chained division shows its quotient
            {"1 / 7 = =", true},     // and the repeated one
            {"1 / 3 = =", false},    // 0.33333333333333 / 3 comes out exact
            {"1 / 3 = Dec", true},   // the same base: the line is as the division left it
            {"1 / 3 = Hex", false},  // another number now, converted and cut again
            {"1 / 3 = 5", false},     {"1 / 3 = BS", false},
            {"1 / 3 = + 1 =", false}, {"7 / 0 =", false},
            {"1 / 3 = C", false},
        };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.events);
        Rig rig;
        rig.runAll(row.events);
        // Taken before the queries below, so the closing checks can show that neither
        // showsCutQuotient nor numberTipLines alters the state.
        const DisplayState before = rig.state();
        EXPECT_EQ(rig.calc.showsCutQuotient(), row.cut);
        const std::vector<std::string> lines =
            numberTipLines(rig.window.text, rig.state().CurOsn, OtherBase::NotChosen,
                           rig.calc.showsCutQuotient() ? QuotientNote::Cut : QuotientNote::None);
        // Checks both directions at once: the note must be the last line when the quotient was cut
        // and must not be there when it was not.
        EXPECT_EQ(lines.back() == kCutQuotientLine, row.cut);
        // Asking changes nothing.
        EXPECT_EQ(rig.state().CurOsn, before.CurOsn);
        EXPECT_EQ(rig.state().NewNum, before.NewNum);
        EXPECT_EQ(rig.state().Chislo1, before.Chislo1);
    }
}

}  // namespace
}  // namespace bazolit::testing
