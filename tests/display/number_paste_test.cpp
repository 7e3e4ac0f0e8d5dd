// "Paste number": literals as programmers write them, read and put into the line in the
// current base; what cannot be read, or would not fit the line, changes nothing.

#include "display/number_paste.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "calculator_rig.hpp"

namespace bazolit::testing {
namespace {

// Pastes through the fake window as the real one does: the whole line replaced by a user's
// edit, which raises the filter.
PasteOutcome paste(Rig& rig, std::string_view clipboard) {
    // The callback's result tells pasteNumber whether the window took the edit; this one reports
    // success, and a later test passes one that returns false.
    return pasteNumber(rig.calc, rig.window, clipboard, [&](const std::string& text) {
        rig.window.replaceText(text);
        return true;
    });
}

// The fields are compared one by one, so a field added to DisplayState goes unchecked until it is
// listed here. The text of the line is not among them; the tests compare it separately.
bool sameState(const DisplayState& a, const DisplayState& b) {
    return a.CurOsn == b.CurOsn && a.NoFilter == b.NoFilter && a.RepeatKey == b.RepeatKey &&
           a.Chislo1 == b.Chislo1 && a.Osn1 == b.Osn1 && a.Chislo2 == b.Chislo2 &&
           a.Osn2 == b.Osn2 && a.Oper == b.Oper && a.AfterEq == b.AfterEq &&
           a.OpPending == b.OpPending && a.NewNum == b.NewNum && a.AboutDown == b.AboutDown;
}

// One row shape serves both tables below; only the meaning of line differs between them.
struct LiteralRow {
    const char* name;
    int base;  // CurOsn when the literal is pasted
    std::string literal;
    std::string line;  // the line after the paste, or the message of the refusal
};

// The rows fix how ambiguous marks are settled. With both a comma and a dot present, the last one
// is the point: 1.234,5 is 1234.5. A mark that repeats before the other is a separator, and the
// lone comma of 12,5 is the point. 0B101 consists of valid hex digits too, yet in base 16 it is
// still read as binary 5. Fractions go by value, so 0x1F.8 is 31 + 8/16 = 31.5, and those that do
// not end in the target base are cut, as 1/3 is after 14 digits.
const LiteralRow kRead[] = {
    {"0x", 10, "0x1F", "31"},
    {"0X and small letters", 10, "0X1f", "31"},
    {"0o", 10, "0o17", "15"},
    {"0O", 16, "0O17", "F"},
    {"0b", 10, "0b101", "5"},
    {"a prefix wins over the digits of the base", 16, "0B101", "5"},
    {"B#", 10, "36#ZZ", "1295"},
    {"B# with one digit", 16, "2#1010", "A"},
    {"a subscript base", 10, "FF₁₆", "255"},
    {"a subscript base of two digits into hex", 16, "12₁₀", "C"},
    {"a prefix and a subscript that agree", 10, "0x1F₁₆", "31"},
    {"the digits of the current base", 16, "1a2b", "1A2B"},
    {"small letters in base 36", 36, "zz", "ZZ"},
    {"a minus", 10, "-0x1F", "-31"},
    {"a plus", 10, "+0x1F", "31"},
    {"the minus sign", 10, "−5", "-5"},
    {"a minus before blanks and a prefix", 10, "- 0x10", "-16"},
    {"minus zero is zero", 10, "-0", "0"},
    {"normal form", 10, "007.500", "7.5"},
    {"commas as separators", 10, "1,234,567", "1234567"},
    {"blanks as separators", 10, "1 000 000", "1000000"},
    {"no-break spaces", 10, "1\u00A0000\u00A0000", "1000000"},
    {"thin and narrow spaces", 10, "1\u2009000\u202F000", "1000000"},
    {"underscores and apostrophes", 10, "1_000'000", "1000000"},
    {"separators after the prefix", 16, "0x_FF_FF", "FFFF"},
    {"a lone comma is the point", 10, "12,5", "12.5"},
    {"the point", 10, "12.5", "12.5"},
    {"the comma last is the point", 10, "1.234,5", "1234.5"},
    {"the point last is the point", 10, "1,234.5", "1234.5"},
    {"dots as separators before a comma", 10, "1.234.567,89", "1234567.89"},
    {"a point without whole digits", 10, ".5", "0.5"},
    {"a point without fraction digits", 10, "5.", "5"},
    {"a hex fraction", 10, "0x1F.8", "31.5"},
    {"a fraction cut by the conversion", 10, "3#0.1", "0.33333333333333"},
    {"a fraction cut into binary", 2, "0.1₁₀", "0.0001100110011"},
    {"blanks and line ends around", 10, "  \n\t0x1F \r\n", "31"},
    {"a negative fraction into hex", 16, "-12.5₁₀", "-C.8"},
};

TEST(NumberPaste, ReadsTheLiteralIntoTheLineInTheCurrentBase) {
    for (const LiteralRow& row : kRead) {
        SCOPED_TRACE(row.name);
        // A fresh rig for each row, so no number or base carries over from the row before.
        Rig rig;
        rig.selectBase(row.base);
        // Counted after the base is selected, so the check below sees just the beeps raised by the
        // paste.
        const int beeps = rig.window.beeps;
        EXPECT_EQ(paste(rig, row.literal).kind, PasteOutcome::Kind::Pasted);
        EXPECT_EQ(rig.window.text, row.line);
        EXPECT_EQ(rig.window.beeps, beeps);
        EXPECT_TRUE(rig.window.caretAtEnd());
    }
}

// 201 characters with the bad one in the middle. The message must keep 30 characters on each side
// of it and mark both cut ends with an ellipsis.
const std::string kLongFault = std::string(100, '1') + "X" + std::string(100, '1');

// The base named in the message is that of the prefix where there is one, otherwise the current
// base: 0x1F₈ is reported against 16, while 5₃₇ and 37#5 are reported against 10, since 37 is past
// the highest base, 36. A line end inside the literal is shown as a visible sign so the message
// stays on one line, and blank input gets a message with no base at all.
const LiteralRow kRefused[] = {
    {"a digit beyond the prefix's base", 10, "0x1G", "Not a number in base 16: 0x1G"},
    {"a digit beyond the current base", 10, "FF", "Not a number in base 10: FF"},
    {"a digit beyond base 2", 2, "102", "Not a number in base 2: 102"},
    {"a subscript that disagrees with the prefix", 10, "0x1F₈", "Not a number in base 16: 0x1F₈"},
    {"a subscript that names no base", 10, "5₃₇", "Not a number in base 10: 5₃₇"},
    {"B# that names no base", 10, "37#5", "Not a number in base 10: 37#5"},
    {"a prefix without digits", 10, "0x", "Not a number in base 16: 0x"},
    {"two points", 10, "1.2.3", "Not a number in base 10: 1.2.3"},
    {"two commas after a point", 10, "1.2,3,4", "Not a number in base 10: 1.2,3,4"},
    {"a second minus", 10, "--5", "Not a number in base 10: --5"},
    {"a minus after the digits", 10, "5-", "Not a number in base 10: 5-"},
    {"a line end inside", 10, "12\n34", "Not a number in base 10: 12␊34"},
    {"a separator alone", 10, "_", "Not a number in base 10: _"},
    {"nothing but blanks", 10, " \n ", "Nothing to read as a number"},
    {"nothing", 16, "", "Nothing to read as a number"},
    {"a long literal, shown around its fault", 10, kLongFault,
     "Not a number in base 10: …" + std::string(30, '1') + "X" + std::string(30, '1') + "…"},
};

TEST(NumberPaste, ALiteralThatCannotBeReadChangesNothingAndSaysWhy) {
    for (const LiteralRow& row : kRefused) {
        SCOPED_TRACE(row.name);
        Rig rig;
        rig.selectBase(row.base);
        // Leaves an operator waiting for its right operand, so a refused paste has a calculation
        // in progress that it could disturb.
        rig.runAll("1 2 +");
        const std::string line = rig.window.text;
        const DisplayState state = rig.state();
        const int beeps = rig.window.beeps;
        const PasteOutcome outcome = paste(rig, row.literal);
        ASSERT_EQ(outcome.kind, PasteOutcome::Kind::Unreadable);
        // Asserted rather than expected, because the next check dereferences the fault.
        ASSERT_TRUE(outcome.fault);
        EXPECT_EQ(literalFaultMessage(*outcome.fault), row.line);
        EXPECT_EQ(rig.window.text, line);
        EXPECT_TRUE(sameState(rig.state(), state));
        // One beep for a refusal, neither silence nor two.
        EXPECT_EQ(rig.window.beeps, beeps + 1);
    }
}

TEST(NumberPaste, AValueTooLongForTheLineChangesNothing) {
    // The 20 is the length limit of the line, which makes the 21 nines below one digit too long.
    Rig rig(Start::Now, 20);
    rig.runAll("1 2 +");
    // Taken after the first 1 2 + and compared after the second one, which follows C. Both runs
    // key in the same operand, so Chislo1 must match at the end.
    const DisplayState state = rig.state();
    // 2^30 - 1 has 10 decimal digits, well within the line; 21 digits are not.
    EXPECT_EQ(paste(rig, "0b" + std::string(30, '1')).kind, PasteOutcome::Kind::Pasted);
    EXPECT_EQ(rig.window.text, "1073741823");
    rig.runAll("C 1 2 +");
    const std::string line = rig.window.text;
    const int beeps = rig.window.beeps;
    // The nines are already in the current base, so it is their length and not a conversion that
    // gets them refused.
    EXPECT_EQ(paste(rig, std::string(21, '9')).kind, PasteOutcome::Kind::Refused);
    EXPECT_EQ(rig.window.text, line);
    EXPECT_EQ(rig.window.beeps, beeps + 1);
    EXPECT_EQ(rig.state().Chislo1, state.Chislo1);
    // Still set, since a refused paste must not count as a number being entered; after a
    // successful paste the flag is clear.
    EXPECT_TRUE(rig.state().NewNum);
}

TEST(NumberPaste, AWindowThatRefusesTheEditGetsTheLineBack) {
    Rig rig;
    rig.runAll("1 2 +");
    const std::string line = rig.window.text;
    const DisplayState state = rig.state();
    // The literal itself is good and short, so the refusal can come only from the callback's
    // false.
    const PasteOutcome outcome = pasteNumber(rig.calc, rig.window, "0x10", [&](const std::string&) {
        rig.window.alert();  // as the real line does when it cannot take the edit
        return false;
    });
    EXPECT_EQ(outcome.kind, PasteOutcome::Kind::Refused);
    EXPECT_EQ(rig.window.text, line);
    EXPECT_TRUE(sameState(rig.state(), state));
    // The one beep is the callback's own alert, so pasteNumber must not add a second when the
    // window turns the edit down.
    EXPECT_EQ(rig.window.beeps, 1);
}

// The pasted number is the one being entered, as if its digits had been keyed in.
TEST(NumberPaste, ThePastedNumberIsANewNumber) {
    struct Row {
        const char* before;
        const char* literal;
        const char* after;
        const char* line;
    };
    // The expected lines in numbers: 12 + 16 = 28; a 5 typed after the pasted 16 gives 165; after
    // 2 * 3 = the repeated "=" still multiplies by 3, so 16 gives 48; in hex, 12 + A = 1C.
    const Row rows[] = {
        {"1 2 +", "0x10", "=", "28"},      // after an operator it is the right operand
        {"1 2 +", "0x10", "5", "165"},     // the next digit is appended to it
        {"1 2", "0x10", "", "16"},         // it replaces a number being entered
        {"2 * 3 =", "0x10", "=", "48"},    // a repeated "=" takes it as its left operand
        {"7", "-0x10", "sign", "16"},      // the sign key changes its sign
        {"Hex 1 2 +", "10₁₀", "=", "1C"},  // converted into the current base
        {"1 / 3 =", "5", "BS", ""},        // Backspace takes its digit
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.before) + " [" + row.literal + "] " + row.after);
        Rig rig;
        rig.runAll(row.before);
        // The keys that follow mean nothing without the paste, so a failure here ends the test,
        // with the remaining rows unrun.
        ASSERT_EQ(paste(rig, row.literal).kind, PasteOutcome::Kind::Pasted);
        EXPECT_FALSE(rig.state().NewNum);
        rig.runAll(row.after);
        EXPECT_EQ(rig.window.text, row.line);
    }
}

TEST(NumberPaste, ALongLiteralReadsWhole) {
    // Ten million digits in groups of three, read in one pass and normalized.
    std::string literal = "1";
    std::string digits = "1";
    // 3,333,333 groups of three zeros after the leading 1 make exactly 10,000,000 digits; with its
    // separators the literal has 13,333,333 characters.
    for (int group = 0; group < 3'333'333; ++group) {
        literal += "_000";
        digits += "000";
    }
    const LiteralReading reading = readNumberLiteral(" " + literal + "\n", "10");
    // Must hold before the calls to std::get, which throw if the variant holds the other
    // alternative.
    ASSERT_TRUE(std::holds_alternative<NumberLiteral>(reading));
    EXPECT_EQ(std::get<NumberLiteral>(reading).numeral, digits);
    // Source and target base are the same, so the digits must come back unchanged, and
    // kLongestLine has to leave room for all ten million.
    EXPECT_EQ(numberInBase(std::get<NumberLiteral>(reading), "10", kLongestLine), digits);
}

TEST(NumberPaste, APrefixedCopyReadsBackToTheSameNumber) {
    struct Row {
        const char* numeral;
        int base;
        const char* prefixed;
    };
    // Bases 16, 8 and 2 get their letter prefix and base 36 the B# form. The minus goes before the
    // prefix, and a point stays where it was.
    const Row rows[] = {
        {"1F", 16, "0x1F"},    {"-1F", 16, "-0x1F"}, {"17.4", 8, "0o17.4"},
        {"-101", 2, "-0b101"}, {"ZZ", 36, "36#ZZ"},  {"0", 16, "0x0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.prefixed);
        EXPECT_EQ(withBasePrefix(row.numeral, row.base), row.prefixed);
        // Read with 10 as the current base, so the right base can come only from the prefix; ZZ
        // without its 36# would not be a number here.
        const LiteralReading back = readNumberLiteral(row.prefixed, "10");
        ASSERT_TRUE(std::holds_alternative<NumberLiteral>(back));
        // The numeral keeps its sign and point but loses the prefix: -0x1F comes back as -1F with
        // base 16.
        EXPECT_EQ(std::get<NumberLiteral>(back).numeral, row.numeral);
        EXPECT_EQ(std::get<NumberLiteral>(back).base, row.base);
    }
}

}  // namespace
}  // namespace bazolit::testing
