// The model against itself, where it has two ways to one answer. Its agreement with the
// written steps is shown by the tables of the engine's tests, which every row runs through
// the model too.

#include <gtest/gtest.h>

#include "model/literal_model.hpp"
#include "model/mismatch_log.hpp"
#include "model/random_numerals.hpp"

namespace bazolit::model {
namespace {

// For a whole divisor the digit-by-digit division and the exact quotient cut after as many
// fraction digits must be the same text: the cut division is what Delenie means.
TEST(ModelDivision, LongDivisionEqualsCutQuotientForWholeDivisors) {
    RandomNumerals random(testSeed());
    MismatchLog log("Delenie");
    const Shape dividend{.maxDigits = 30, .fractionPercent = 50, .trailingZerosPercent = 10};
    for (std::size_t n = 0; n < caseCount(400); ++n) {
        const int base = random.base();
        const std::string osn = baseText(base);
        const std::string a = random.numeral(base, dividend);
        const std::string d = random.positiveWhole(base, 12);
        log.check(longDivision(a, d, osn), CutQuotient(a, d, osn, quotientFractionDigits(a)),
                  {a, d, osn});
    }
}

// The digit counts the two routes share, including the bare point that adds a step.
TEST(ModelDivision, FractionDigitCount) {
    struct Row {
        const char* name;
        const char* dividend;
        std::size_t digits;
    };
    const Row rows[] = {
        {"whole", "1", 14},       {"one fraction digit", "1.5", 15}, {"trailing zero", "1.50", 16},
        {"bare point", "5.", 15}, {"leading point", ".5", 15},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(quotientFractionDigits(row.dividend), row.digits);
        // The digit-by-digit division shows the same count on a quotient with no end.
        const std::string q = longDivision(row.dividend, "7", "10");
        EXPECT_EQ(DrobChislo(q).size(), row.digits) << q;
    }
}

// The candidate search: the highest digit whose product is not above the remainder, which
// may carry leading zeros.
TEST(ModelDivision, QuotientDigit) {
    struct Row {
        const char* r;
        const char* delitel;
        const char* osn;
        const char* digit;
        const char* product;
    };
    const Row rows[] = {
        {"25", "7", "10", "3", "21"},  {"025", "7", "10", "3", "21"}, {"7", "7", "10", "1", "7"},
        {"FF", "10", "16", "F", "F0"}, {"99", "11", "10", "9", "99"}, {"11", "1", "2", "1", "1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.r);
        const QuotientStep step = QuotientDigit(row.r, row.delitel, row.osn);
        EXPECT_EQ(step.digit, row.digit);
        EXPECT_EQ(step.product, row.product);
    }
}

}  // namespace
}  // namespace bazolit::model
