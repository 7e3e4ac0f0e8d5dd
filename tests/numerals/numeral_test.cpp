// The numeral helpers and the ordering test, row by row, on the engine and on the model.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/engine.hpp"
#include "model/expect_both.hpp"
#include "model/literal_model.hpp"

namespace {

// The rows fix what normal form means for the other operations: zero has the single text "0",
// without sign or point, and zeros go only where they carry no value. Non-digits are not checked
// or replaced, so a result of Chi need not be a valid numeral.
TEST(Chi, NormalForm) {
    struct Row {
        const char* name;
        const char* chislo;
        const char* expected;
    };
    // In "-007.10" the sign is kept, "007" becomes "7" and ".10" becomes ".1". In "0a.b0" the
    // outer zeros go by the same rule although their neighbours are no digits.
    const Row rows[] = {
        {"empty is zero", "", "0"},
        {"bare minus is zero", "-", "0"},
        {"bare point is zero", ".", "0"},
        {"minus and point", "-.", "0"},
        {"zero", "0", "0"},
        {"negative zero", "-0", "0"},
        {"two zeros", "00", "0"},
        {"zero with fraction zero", "0.0", "0"},
        {"negative zero with fraction zeros", "-0.000", "0"},
        {"zero and bare point", "0.", "0"},
        {"negative zero and bare point", "-0.", "0"},
        {"leading zeros", "007", "7"},
        {"integer zeros stay", "100", "100"},
        {"fraction zeros go, integer zeros stay", "100.00", "100"},
        {"one zero put back before the point", "00.500", "0.5"},
        {"point first gets a zero", "-.5", "-0.5"},
        {"point last goes", "5.", "5"},
        {"everything at once", "-007.10", "-7.1"},
        {"letter digit", "A", "A"},
        {"negative letters", "-F.F0", "-F.F"},
        {"single nonzero digit", "7", "7"},
        {"zero inside the fraction stays", "1.05", "1.05"},
        {"only one minus is taken", "--5", "--5"},
        {"non-digits are kept", "0a.b0", "a.b"},
    };
    // No row holds two points, and the second check depends on that: Chi("...") is "0..", which
    // Chi would shorten once more.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_BOTH(Chi(row.chislo), row.expected);
        // The normal form is a fixed point.
        EXPECT_EQ(bazolit::Chi(bazolit::Chi(row.chislo)), bazolit::Chi(row.chislo));
    }
}

// The three helpers split the raw text at its first point and normalize nothing. Drob tells
// whether there is a point, not whether digits follow it, so "5." is true with an empty fraction
// text.
TEST(NumeralParts, DrobCelChisloDrobChislo) {
    struct Row {
        const char* name;
        const char* chislo;
        bool drob;
        const char* cel;
        const char* drobDigits;
    };
    // For ".5" the integer text is ".5" itself, neither "" nor "0". A caller that needs a true
    // integer part has to pass the text through Chi first, which makes it "0.5".
    const Row rows[] = {
        {"empty", "", false, "", ""},
        {"whole", "125", false, "125", ""},
        {"with fraction", "12.345", true, "12", "345"},
        {"point first: the whole text", ".5", true, ".5", "5"},
        {"point last", "5.", true, "5", ""},
        {"point alone", ".", true, ".", ""},
        {"the first point splits", "1.2.3", true, "1", "2.3"},
        {"sign is part of the integer text", "-4.25", true, "-4", "25"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_BOTH(Drob(row.chislo), row.drob);
        EXPECT_BOTH(CelChislo(row.chislo), row.cel);
        EXPECT_BOTH(DrobChislo(row.chislo), row.drobDigits);
    }
}

// Only the values 10 to 35 turn into letters; other texts come back as they are. A value past the
// alphabet therefore gives a result of more than one character, as "36" does.
TEST(Lett, ValueToDigit) {
    struct Row {
        const char* n;
        const char* expected;
    };
    const Row rows[] = {
        {"0", "0"},   {"9", "9"},   {"10", "A"}, {"15", "F"}, {"35", "Z"},
        {"36", "36"}, {"-1", "-1"}, {"", ""},    {"22", "M"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.n);
        EXPECT_BOTH(Lett(row.n), row.expected);
    }
}

// A character that is no digit has the value 0, and small letters are no digits: "F" gives 15 but
// "f" gives 0. Zero is thus no sign that the input was a valid digit.
TEST(LettObr, DigitToValue) {
    struct Row {
        const char* letter;
        const char* expected;
    };
    const Row rows[] = {
        {"A", "10"}, {"F", "15"}, {"Z", "35"}, {"M", "22"}, {"7", "7"}, {"0", "0"},
        {"f", "0"},  {"z", "0"},  {".", "0"},  {"-", "0"},  {"", "0"},  {" ", "0"},
    };
    for (const Row& row : rows) {
        // The quotes keep the empty and the blank row visible in a failure message.
        SCOPED_TRACE(std::string("\"") + row.letter + "\"");
        EXPECT_BOTH(LettObr(row.letter), row.expected);
    }
}

// Lett and LettObr undo each other over the whole alphabet.
TEST(LettObr, RoundTripOverAllDigits) {
    // The position in this string is the digit's value, so both functions are compared with the
    // index and not just with each other. A mistake they share, such as two swapped letters, would
    // still fail.
    const std::string digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (std::size_t v = 0; v < digits.size(); ++v) {
        const std::string digit(1, digits[v]);
        EXPECT_EQ(bazolit::LettObr(digit), std::to_string(v)) << digit;
        EXPECT_EQ(bazolit::Lett(std::to_string(v)), digit) << v;
    }
}

// The longest number at the start of the text counts and the rest is ignored; where no number
// starts, the result is 0 and not an error. A leading blank is not skipped, unlike in strtod, so "
// 5" is 0 while "5 " is 5.
TEST(DecValue, NumberAtTheStart) {
    struct Row {
        const char* name;
        const char* text;
        double expected;
    };
    const Row rows[] = {
        {"whole", "16", 16},
        {"negative", "-3", -3},
        {"plus sign", "+7", 7},
        {"stops at a letter", "12abc", 12},
        {"empty", "", 0},
        {"letter first", "A", 0},
        {"point alone", ".", 0},
        {"minus alone", "-", 0},
        {"fraction", "2.5", 2.5},
        {"point first", ".5", 0.5},
        {"second point stops", "1.5.5", 1.5},
        {"blank first", " 5", 0},
        {"blank after", "5 ", 5},
        {"negative fraction", "-0.25", -0.25},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // EXPECT_DOUBLE_EQ allows a difference of 4 units in the last place.
        EXPECT_DOUBLE_EQ(bazolit::DecValue(row.text), row.expected) << "engine";
        EXPECT_DOUBLE_EQ(bazolit::model::DecValue(row.text), row.expected) << "model";
    }
}

// Texts whose value no double or no whole number of DecText holds: a digit value or base read
// from a long numeral saturates, and a fraction far below the smallest double is 0.
TEST(DecValue, SaturatesBeyondTheRange) {
    // huge is 10^400, above the largest double of about 1.8 x 10^308, and tiny is 10^-401, below
    // the smallest of about 4.9 x 10^-324. The checks use exact equality, since the results must
    // be infinity or zero themselves.
    const double infinity = std::numeric_limits<double>::infinity();
    const std::string huge = "1" + std::string(400, '0');
    const std::string tiny = "0." + std::string(400, '0') + "1";
    EXPECT_EQ(bazolit::DecValue(huge), infinity);
    EXPECT_EQ(bazolit::model::DecValue(huge), infinity);
    EXPECT_EQ(bazolit::DecValue("-" + huge), -infinity);
    EXPECT_EQ(bazolit::model::DecValue("-" + huge), -infinity);
    EXPECT_EQ(bazolit::DecValue(tiny), 0);
    EXPECT_EQ(bazolit::model::DecValue(tiny), 0);

    struct Row {
        std::string letter;
        const char* expected;
    };
    // Twenty-one threes are about 3.3 x 10^20, too much for a long long, so the result stops at
    // 9.2 x 10^18, just under that type's limit of about 9.22 x 10^18. The last row stays below
    // the stop and loses only its fraction: doubles of that size lie 1024 apart, and 9 x 10^18 is
    // exactly one of them.
    const Row rows[] = {
        {std::string(21, '3'), "9200000000000000000"},
        {"-" + std::string(21, '3'), "-9200000000000000000"},
        {huge, "9200000000000000000"},
        {tiny, "0"},
        {"9000000000000000000.9", "9000000000000000000"},
    };
    for (const Row& row : rows) {
        // huge has 401 characters, so the trace shows only the start.
        SCOPED_TRACE(row.letter.substr(0, 30));
        EXPECT_BOTH(LettObr(row.letter), row.expected);
    }
}

TEST(DecText, WholeNumberToText) {
    struct Row {
        long long value;
        const char* expected;
    };
    // 1000000 must come out with all its digits; a stream with default settings would print a
    // double of that value as 1e+06.
    const Row rows[] = {{12, "12"}, {-3, "-3"}, {0, "0"}, {1000000, "1000000"}, {36, "36"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_BOTH(DecText(row.value), row.expected);
    }
}

// The order is strict: equal values give false both ways round, so a false result means "less or
// equal". Loops that subtract while the remainder is not smaller rely on that difference.
TEST(Bigger, Order) {
    struct Row {
        const char* name;
        const char* chisl1;
        const char* chisl2;
        bool expected;
    };
    // Integer parts are ordered by length first, which is why "05" is above "6": operands with
    // leading zeros need Chi beforehand. Fractions go place by place, so "0.5" beats "0.25" at the
    // first digit, 5 against 2, whatever their lengths, and a missing place equals "0", as in "5"
    // and "5.0". Between two negatives the order of magnitudes turns round.
    const Row rows[] = {
        {"greater", "5", "3", true},
        {"smaller", "3", "5", false},
        {"equal", "5", "5", false},
        {"longer integer part", "10", "9", true},
        {"shorter integer part", "9", "10", false},
        {"longer fraction, smaller value", "0.5", "0.25", true},
        {"shorter fraction, greater value", "0.25", "0.5", false},
        {"fraction against whole", "1.5", "1", true},
        {"whole against fraction", "1", "1.5", false},
        {"trailing fraction zero on the right", "5", "5.0", false},
        {"trailing fraction zero on the left", "5.0", "5", false},
        {"letter digit", "A", "9", true},
        {"top digit of base 36", "Z", "Y", true},
        {"both negative, larger magnitude", "-5", "-3", false},
        {"both negative, smaller magnitude", "-3", "-5", true},
        {"equal negatives", "-5", "-5", false},
        {"equal negatives, one with fraction zero", "-5", "-5.0", false},
        {"negative fractions", "-0.5", "-0.25", false},
        {"negative against positive", "-3", "2", false},
        {"positive against negative", "3", "-2", true},
        {"zero against negative", "0", "-5", true},
        {"zeros", "0", "0", false},
        {"zero against positive", "0", "12", false},
        {"leading zero counts as a digit", "05", "6", true},
        {"non-digit counts as 0", "1", "a", true},
        {"non-digit equals 0 in value", "a", "0", false},
        {"differs in the last fraction digit", "1.0000001", "1.0000002", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_BOTH(Bigger(row.chisl1, row.chisl2), row.expected);
    }
}

}  // namespace
