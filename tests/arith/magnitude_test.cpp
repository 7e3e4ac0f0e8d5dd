// Magnitude arithmetic, one table per operation, each row on the engine and on the model.

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.hpp"
#include "model/expect_both.hpp"
#include "model/literal_model.hpp"

namespace {

// Checks addition, subtraction, multiplication, division, whole quotient with remainder, and
// powers by feeding operand texts to the arithmetic and comparing the returned text exactly. The
// table tests loop over literal rows, name the row in the trace, make the call and compare; the
// checks are not fatal, so one failing row does not stop those after it. Calls inside EXPECT_BOTH
// carry no namespace, while those written with bazolit:: exercise the engine alone. Because texts
// are compared, the expected column also fixes the normal form: no needless zeros, no bare point
// and an unsigned 0. The tests share no mutable state and need no particular order.
struct BinaryRow {
    const char* name;
    const char* left;
    const char* right;
    // The base is itself a decimal text, so hexadecimal rows say 16, not 10. The operands are
    // spelled in this base, except for the exponent of Stepen, which stays decimal.
    const char* osn;
    // Spelled in base osn as well: FF + 1 in base 16 is expected as 100, meaning 256.
    const char* expected;
};

TEST(Summa, Table) {
    const BinaryRow rows[] = {
        {"carry into a new digit", "5", "7", "10", "12"},
        {"carry through every digit", "99", "1", "10", "100"},
        {"fractions summing to a whole", "0.5", "0.5", "10", "1"},
        {"fractions of unequal length", "12.25", "7.8", "10", "20.05"},
        {"whole plus short fraction", "1", "0.001", "10", "1.001"},
        {"fraction carry into the integer part", "1.5", "0.5", "10", "2"},
        {"base 16 carry", "FF", "1", "16", "100"},
        {"base 16 fractions", "A.8", "5.8", "16", "10"},
        {"base 2", "11", "1", "2", "100"},
        {"base 36 top digits", "ZZ", "1", "36", "100"},
        {"zero shortcut normalizes the other", "0", "007", "10", "7"},
        {"empty shortcut normalizes the other", "5.50", "", "10", "5.5"},
        {"both empty", "", "", "10", "0"},
        {"leading zeros on the left", "007", "3", "10", "10"},
        {"zero of another spelling", "0.0", "5", "10", "5"},
        {"two zero spellings", "00", "0.00", "10", "0"},
        {"long carry run in base 36", "ZZZZZZZZ", "1", "36", "100000000"},
        {"carry run through the point", "9.99", "0.01", "10", "10"},
        {"trailing fraction zeros", "1.50", "1.50", "10", "3"},
        {"base 2 fractions", "1.1", "0.1", "2", "10"},
        {"base 3 top digits", "2222", "2222", "3", "12221"},
    };
    for (const BinaryRow& row : rows) {
        // All rows fail on the same source line, so only this trace tells which row it was.
        SCOPED_TRACE(row.name);
        EXPECT_BOTH(Summa(row.left, row.right, row.osn), row.expected);
    }
}

// A larger subtrahend gives the opposite difference with a minus: 3.25 - 5 is -(5 - 3.25) = -1.75.
// Which operand is larger goes by value, not by text length, hence the rows 05 - 2 and 03 - 3.
// Operands equal in value but spelled differently, such as 12 and 12.0, must give 0 without a
// sign. In this table a signed operand appears only behind a zero minuend, where 0 - (-5) is 5.
TEST(Raznost, Table) {
    const BinaryRow rows[] = {
        {"plain", "7", "5", "10", "2"},
        {"larger subtrahend gives a sign", "5", "7", "10", "-2"},
        {"borrow removes a digit", "10", "1", "10", "9"},
        {"borrow through a fraction", "1", "0.001", "10", "0.999"},
        {"negative fraction", "0.001", "1", "10", "-0.999"},
        {"negative with fraction", "3.25", "5", "10", "-1.75"},
        {"equal", "5", "5", "10", "0"},
        {"equal, one with fraction zero", "12", "12.0", "10", "0"},
        {"base 2 borrow", "100", "1", "2", "11"},
        {"base 16 borrow", "10", "F", "16", "1"},
        {"zero subtrahend", "5", "0", "10", "5"},
        {"empty subtrahend", "5", "", "10", "5"},
        {"zero minuend negates", "0", "5", "10", "-5"},
        {"empty minuend negates", "", "5", "10", "-5"},
        {"zero minuend honours a sign on the subtrahend", "0", "-5", "10", "5"},
        {"zeros", "0", "0", "10", "0"},
        {"leading zero on a larger minuend", "05", "2", "10", "3"},
        {"leading zero on an equal minuend", "03", "3", "10", "0"},
        {"borrow run", "1000000", "1", "10", "999999"},
        {"borrow run in base 36", "100000", "1", "36", "ZZZZZ"},
        {"borrow run in base 2 fraction", "1", "0.0000001", "2", "0.1111111"},
        {"trailing zeros cancel", "0.5", "0.50", "10", "0"},
        {"zero minuend, fraction subtrahend", "0", "2.50", "10", "-2.5"},
    };
    for (const BinaryRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_BOTH(Raznost(row.left, row.right, row.osn), row.expected);
    }
}

// The fraction lengths of the operands add up. For 0.05 * 0.1 the digits give 5 * 1 = 5 with three
// places after the point, so zeros are needed in front: 0.005. For 100 * 0.001 the same count
// gives 0.100, trimmed to 0.1. In base 36, ZZ * Z is 1295 * 35 = 45325 = 34 * 1296 + 35 * 36 + 1,
// hence YZ1. A zero in any of the listed spellings, including 0. with a bare point, gives plain 0.
TEST(Proizv, Table) {
    const BinaryRow rows[] = {
        {"two digits each", "12", "34", "10", "408"},
        {"digit times digit", "9", "9", "10", "81"},
        {"top digits", "999", "999", "10", "998001"},
        {"by one", "7", "1", "10", "7"},
        {"half of three", "0.5", "3", "10", "1.5"},
        {"fractions to a whole", "2.5", "0.4", "10", "1"},
        {"zeros put in front of the point", "0.05", "0.1", "10", "0.005"},
        {"point moved back", "100", "0.001", "10", "0.1"},
        {"by the base", "123.45", "10", "10", "1234.5"},
        {"reciprocals", "16", "0.0625", "10", "1"},
        {"base 16 letter carries", "FF", "FF", "16", "FE01"},
        {"base 2 fractions", "1.1", "1.1", "2", "10.01"},
        {"base 8", "7", "7", "8", "61"},
        {"base 36 top digits", "ZZ", "Z", "36", "YZ1"},
        {"base 36 three top digits squared", "ZZZ", "ZZZ", "36", "ZZY001"},
        {"zero", "0", "123", "10", "0"},
        {"empty", "", "5", "10", "0"},
        {"zero of two digits", "00", "5", "10", "0"},
        {"zero with fraction", "0.0", "7", "10", "0"},
        {"zero with bare point", "0.", "16", "10", "0"},
        {"bare point", "5.", "3", "10", "15"},
        {"leading and trailing zeros", "007.50", "02", "10", "15"},
        {"fraction by fraction", "0.5", "0.5", "10", "0.25"},
    };
    for (const BinaryRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_BOTH(Proizv(row.left, row.right, row.osn), row.expected);
    }
}

// A digit not below the base is taken at its value, and the carry it makes must cross the
// boundaries of the packed words ("99999999A" is 10^9, one more digit than it has). The
// written steps leave such digits undefined; the slow model hands a lone "A" through its
// rows as Summa("", "A") gives it, so these rows are the engine's alone.
TEST(Proizv, DigitsNotBelowTheBaseCountAtTheirValue) {
    // The expected texts hold only digits below the base, even where the operand does not. Z
    // counts 35 = 32 + 2 + 1, so in base 2 one character becomes the six digits 100011.
    // Multiplying by 1 shows the carry alone; multiplying by 2 checks that it still lands right
    // when the product grows too.
    const BinaryRow rows[] = {
        {"a digit of ten in base 10", "A", "1", "10", "10"},
        {"carry through a whole word", "99999999A", "1", "10", "1000000000"},
        {"carry through two words", "999999999999999999A", "1", "10", "10000000000000000000"},
        {"doubled across the word", "99999999A", "2", "10", "2000000000"},
        {"Z in base 2", "Z", "1", "2", "100011"},
    };
    for (const BinaryRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(bazolit::Proizv(row.left, row.right, row.osn), row.expected);
    }
}

// The quotient is cut, not rounded, after k + 14 places, where k is the number of fraction digits
// in the dividend's spelling. So 1.50 / 7 shows 16 places and ends in 42, although the next digit
// is 8. A bare point counts as one place: 5. / 7 shows 15. The divisor's own fraction digits add
// none: 1 / 0.3 shows 14. Trailing zeros go after the cut, so 1 / 999, cut to 0.00100100100100,
// becomes 0.001001001001, and 1 / 10^15 becomes 0. A zero or empty divisor gives 0, not an error.
TEST(Delenie, Table) {
    const BinaryRow rows[] = {
        {"fourteen digits after the point", "1", "3", "10", "0.33333333333333"},
        {"repeating period cut", "22", "7", "10", "3.14285714285714"},
        {"one more digit for a fraction digit", "1.5", "7", "10", "0.214285714285714"},
        {"k + 14 digits", "0.001", "3", "10", "0.00033333333333333"},
        {"ends early", "10", "4", "10", "2.5"},
        {"ends early, longer", "100", "8", "10", "12.5"},
        {"one", "5", "5", "10", "1"},
        {"four fraction digits", "1", "16", "10", "0.0625"},
        {"too small to show", "1", "1000000000000000", "10", "0"},
        {"zero dividend", "0", "5", "10", "0"},
        {"empty dividend", "", "5", "10", "0"},
        {"base 16 repeating", "1", "3", "16", "0.55555555555555"},
        {"base 16 whole", "FF", "3", "16", "55"},
        {"base 16 fraction", "A", "4", "16", "2.8"},
        {"base 2 repeating", "1", "11", "2", "0.01010101010101"},
        {"base 3 ends", "2", "3", "3", "0.2"},
        {"trailing fraction zero counts a digit", "1.50", "7", "10", "0.2142857142857142"},
        {"bare point counts a digit", "5.", "7", "10", "0.714285714285714"},
        {"long whole quotient", "123456789012345678901234567890", "3", "10",
         "41152263004115226300411522630"},
        {"divisor longer than dividend", "1", "999", "10", "0.001001001001"},
        {"fractional divisor", "1", "0.3", "10", "3.33333333333333"},
        {"fractional divisor, exact", "2.5", "0.5", "10", "5"},
        {"fractional divisor and dividend", "0.01", "0.3", "10", "0.0333333333333333"},
        {"fractional divisor, exact fractions", "0.75", "0.25", "10", "3"},
        {"fractional divisor, repeating", "1.5", "0.7", "10", "2.142857142857142"},
        {"fractional divisor in base 2", "1", "0.1", "2", "10"},
        {"fractional divisor in base 16", "1", "0.8", "16", "2"},
        {"fractional divisor above one", "10", "2.5", "10", "4"},
        {"zero divisor", "5", "0", "10", "0"},
        {"empty divisor", "5", "", "10", "0"},
    };
    for (const BinaryRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_BOTH(Delenie(row.left, row.right, row.osn), row.expected);
    }
}

// Every operand here is whole. For a nonzero divisor the two results must satisfy dividend =
// quotient * divisor + remainder, with the remainder below the divisor: 10203 = 101 * 101 + 2. In
// base 36, ZZZZ / ZZ is (36^4 - 1) / (36^2 - 1) = 36^2 + 1, spelled 101. A zero divisor gives 0
// for both, so the identity does not hold for 25 and 0.
TEST(ChastnoeOstatok, Table) {
    struct Row {
        const char* name;
        const char* delimoe;
        const char* delitel;
        const char* osn;
        const char* chastnoe;
        const char* ostatok;
    };
    const Row rows[] = {
        {"remainder below divisor", "255", "16", "10", "15", "15"},
        {"exact", "256", "16", "10", "16", "0"},
        {"dividend below divisor", "15", "16", "10", "0", "15"},
        {"by seven", "100", "7", "10", "14", "2"},
        {"by the base", "1000", "10", "10", "100", "0"},
        {"two-digit remainder", "35", "36", "10", "0", "35"},
        {"zero dividend", "0", "16", "10", "0", "0"},
        {"empty dividend", "", "2", "10", "0", "0"},
        {"base 16", "FF", "10", "16", "F", "F"},
        {"base 2", "1101", "11", "2", "100", "1"},
        {"leading zeros on the dividend", "0100", "7", "10", "14", "2"},
        {"long divisor", "5", "123", "10", "0", "5"},
        {"quotient with inner zeros", "10203", "101", "10", "101", "2"},
        {"base 36 top digits", "ZZZZ", "ZZ", "36", "101", "0"},
        {"zero divisor", "25", "0", "10", "0", "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Quotient and remainder come from separate calls, so each is checked on the same
        // operands.
        EXPECT_BOTH(Chastnoe(row.delimoe, row.delitel, row.osn), row.chastnoe);
        EXPECT_BOTH(Ostatok(row.delimoe, row.delitel, row.osn), row.ostatok);
    }
}

// A negative exponent gives a reciprocal cut after 14 places: 2^-15 is 0.000030517578125, whose
// fifteenth place is dropped to leave 0.00003051757812. The exponent is read in base 10 whatever
// osn says, and its fraction is ignored, so 2 to the 2.5 is 4. An empty exponent acts as 0 and
// gives 1. Zero to the zero is 1, while zero to a negative power is 0, as with division by zero.
TEST(Stepen, Table) {
    const BinaryRow rows[] = {
        {"cube", "16", "3", "10", "4096"},
        {"tenth power", "2", "10", "10", "1024"},
        {"power zero", "16", "0", "10", "1"},
        {"zero to the zero", "0", "0", "10", "1"},
        {"zero squared", "0", "2", "10", "0"},
        {"reciprocal", "16", "-1", "10", "0.0625"},
        {"reciprocal square", "16", "-2", "10", "0.00390625"},
        {"reciprocal of eight", "8", "-1", "10", "0.125"},
        {"repeating reciprocal", "3", "-1", "10", "0.33333333333333"},
        {"reciprocal of the highest base", "36", "-1", "10", "0.02777777777777"},
        {"reciprocal cut before its last digit", "2", "-15", "10", "0.00003051757812"},
        {"exponent is decimal in any base", "10", "2", "16", "100"},
        {"empty exponent", "2", "", "10", "1"},
        {"fractional exponent runs the whole steps", "2", "2.5", "10", "4"},
        {"zero to a negative power", "0", "-1", "10", "0"},
        {"base 2", "10", "3", "2", "1000"},
        {"fraction squared", "1.5", "2", "10", "2.25"},
        {"base 36 square", "Z", "2", "36", "Y1"},
        {"reciprocal in base 3", "2", "-1", "3", "0.11111111111111"},
        {"power of one", "1", "40", "10", "1"},
    };
    for (const BinaryRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_BOTH(Stepen(row.left, row.right, row.osn), row.expected);
    }
}

// head, then `zeros` zeros, then tail.
std::string withZeros(const char* head, std::size_t zeros, const char* tail = "") {
    std::string text(head);
    text.append(zeros, '0');
    text += tail;
    return text;
}

// The longest power is measured on the power itself, not on the spelling of its base: a base
// of two characters may have a power of about as many digits as the exponent, and a base
// of one digit not below the base a power of several digits per unit. The model would take
// hours over these, so they are the engine's alone.
TEST(Stepen, PowersUpToTheLongestAreComputed) {
    // A power with more digits than this comes back as 0, so the rows below sit on both sides of
    // the limit.
    const std::size_t longest = bazolit::kMaxPowerDigits;
    struct Row {
        const char* name;
        const char* osnov;
        // An owned string, because some exponents are built with std::to_string; a const char*
        // into such a temporary would dangle once the table is initialized.
        std::string pokaz;
        const char* osn;
        std::string expected;
    };
    // 10^(longest - 1) is a 1 and longest - 1 zeros, exactly longest digits. 0.1^(longest - 1) has
    // longest - 1 places, which with the 0 before the point is again longest digits; one more
    // place gives 0. The exponent 99999999999999999999 does not fit in 64 bits, yet powers of 1
    // and 0 must still come out right. For the negative exponent the limit is cast to a signed
    // type first, since negating an unsigned value would wrap around.
    const Row rows[] = {
        {"half the longest", "10", "2097153", "10", withZeros("1", 2097153)},
        {"one spelled with a fraction zero", "1.0", "2097153", "10", "1"},
        {"one for an exponent beyond any length", "001.000", "99999999999999999999", "10", "1"},
        {"zero spelled long", "00.00", "99999999999999999999", "10", "0"},
        {"a digit not below the base, far too long", "Z", "4194304", "2", "0"},
        {"the longest whole power", "10", std::to_string(longest - 1), "10",
         withZeros("1", longest - 1)},
        {"one digit more", "10", std::to_string(longest), "10", "0"},
        {"the longest fraction", "0.1", std::to_string(longest - 1), "10",
         withZeros("0.", longest - 2, "1")},
        {"one fraction digit more", "0.1", std::to_string(longest), "10", "0"},
        {"its reciprocal", "10", std::to_string(-static_cast<long long>(longest)), "10", "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string power = bazolit::Stepen(row.osnov, row.pokaz, row.osn);
        // EXPECT_EQ would print both texts on failure, and these can run to millions of
        // characters; the length and the first 20 characters are enough to tell a wrong size from
        // wrong digits.
        EXPECT_TRUE(power == row.expected)
            << power.size() << " characters, beginning " << power.substr(0, 20);
    }
}

// Where the logarithm of the base is no whole number: 2^13933176 has exactly the longest
// length in base 10, and the next power one digit more.
TEST(Stepen, TheLongestPowerOfTwoInBaseTen) {
    const std::string power = bazolit::Stepen("2", "13933176", "10");
    // A whole positive power has neither sign nor point, so its text size is its digit count.
    EXPECT_EQ(power.size(), bazolit::kMaxPowerDigits);
    // The leading digits depend on the carries from all the lower ones, so together with the last
    // digit they check both ends of the number without storing it.
    EXPECT_EQ(power.substr(0, 12), "814451986394");
    EXPECT_EQ(power.back(), '6');  // 2^n ends in 6 for n a multiple of 4
    // Doubling a number that starts with 8.14 gives one that starts with 1.62 and is a digit
    // longer, which is past the limit.
    EXPECT_EQ(bazolit::Stepen("2", "13933177", "10"), "0");
}

}  // namespace
