// Base conversion against the model on random numerals and random pairs of bases, and
// whole numbers there and back, short ones on both sides and long ones on the engine.
// BAZOLIT_SEED repeats a run, BAZOLIT_CASES lengthens it.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.hpp"
#include "model/literal_model.hpp"
#include "model/mismatch_log.hpp"
#include "model/random_numerals.hpp"

namespace bazolit {
namespace {

using model::baseText;
using model::caseCount;
using model::MismatchLog;
using model::RandomNumerals;
using model::Shape;
using model::testSeed;

// Two bases: base 10 on one side a third of the time (the routes that skip a step), the
// same base now and then.
std::pair<int, int> basePair(RandomNumerals& random) {
    const int from = random.base();
    switch (random.below(9)) {
        case 0:
            return {from, from};
        case 1:
        case 2:
            return {10, from};
        case 3:
            return {from, 10};
        default:
            return {from, random.base()};
    }
}

TEST(ConvertDifferential, Perevod) {
    RandomNumerals random(testSeed() + 30);
    MismatchLog log("Perevod");
    const Shape shape{.maxDigits = 40,
                      .fractionPercent = 40,
                      .leadingZerosPercent = 15,
                      .trailingZerosPercent = 15,
                      .negativePercent = 40};
    for (std::size_t n = 0; n < caseCount(3000); ++n) {
        const auto [from, to] = basePair(random);
        const std::string oldOsn = baseText(from);
        const std::string newOsn = baseText(to);
        std::string x = random.displayForm(random.numeral(from, shape));
        if (random.chance(5)) x = random.chance(50) ? "1" : "-1";
        log.check(Perevod(x, oldOsn, newOsn), model::Perevod(x, oldOsn, newOsn),
                  {x, oldOsn, newOsn});
    }
}

// A whole numeral converted to another base and back is its own normal form again.
TEST(ConvertDifferential, WholeRoundTrip) {
    RandomNumerals random(testSeed() + 31);
    MismatchLog log("Perevod there and back");
    for (std::size_t n = 0; n < caseCount(1000); ++n) {
        const auto [from, to] = basePair(random);
        const std::string b1 = baseText(from);
        const std::string b2 = baseText(to);
        const std::string x = random.numeral(
            from, Shape{.maxDigits = 40, .fractionPercent = 0, .negativePercent = 30});
        const std::string there = Perevod(x, b1, b2);
        log.check(Perevod(there, b2, b1), model::Chi(x), {x, b1, b2});
    }
}

// The same for numerals of up to 3000 digits, beyond the model's reach.
TEST(ConvertDifferential, LongWholeRoundTrip) {
    RandomNumerals random(testSeed() + 32);
    MismatchLog log("Perevod there and back, long");
    for (std::size_t n = 0; n < caseCount(300); ++n) {
        const auto [from, to] = basePair(random);
        const std::string b1 = baseText(from);
        const std::string b2 = baseText(to);
        const std::string x = random.numeral(
            from, Shape{.maxDigits = 3000, .fractionPercent = 0, .negativePercent = 30});
        const std::string there = Perevod(x, b1, b2);
        log.check(Perevod(there, b2, b1), model::Chi(x), {x, b1, b2});
    }
}

// The first `length` decimals of k / base^15 for a random k below base^15, rounded up:
// a fraction whose leading decimals lie below k units of base^-15 and whose last one
// lifts it to k, so that the whole part of x base^15 hangs on every digit.
std::string justAboveUnits(RandomNumerals& random, int base, std::size_t length) {
    const std::string osn = baseText(base);
    const std::string k = Perevod(random.positiveWhole(base, 15), osn, "10");
    const std::string unit = Stepen(osn, "15", "10");
    std::string tenToLength(length + 1, '0');
    tenToLength[0] = '1';
    const std::string scaled = Proizv(k, tenToLength, "10");
    std::string digits = Summa(Chastnoe(scaled, unit, "10"), "1", "10");
    digits.insert(0, length - digits.size(), '0');
    return digits;
}

// Long decimal fractions out of base 10, where only their leading digits are multiplied
// unless the digits beyond could carry: random ones, and ones built to carry (runs of nines,
// a half less a trace, k units of base^-15 reached only by the last digit).
TEST(ConvertDifferential, LongFractionsOutOfBase10) {
    RandomNumerals random(testSeed() + 33);
    MismatchLog log("TransFrom10D, long");
    for (int base = 2; base <= 36; ++base) {
        const std::string osn = baseText(base);
        for (const std::size_t length : {std::size_t{49}, std::size_t{64}, std::size_t{300}}) {
            // Each from a run of one digit with a head of others written over it.
            const auto headed = [length](char fill, std::string_view head) {
                std::string text(length, fill);
                std::copy(head.begin(), head.end(), text.begin());
                return text;
            };
            const std::string fractions[] = {
                random.digits(length, 10),
                headed('9', ""),
                headed('9', "4"),
                headed('0', "5"),
                headed('9', random.digits(20, 10)),
                random.digits(length, 10).replace(0, 47, 47, '9'),
                justAboveUnits(random, base, length),
            };
            for (const std::string& fraction : fractions) {
                log.check(TransFrom10D(fraction, osn), model::TransFrom10D(fraction, osn),
                          {fraction, osn});
            }
        }
    }
}

}  // namespace
}  // namespace bazolit
