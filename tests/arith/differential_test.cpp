// The engine's magnitude arithmetic against the slow model, on random operands of up to 40
// digits in every base 2..36: with and without fractions, with extra leading zeros and
// trailing fraction zeros where the operation takes them, and with long runs of the top
// digit and of "0". BAZOLIT_SEED repeats a run, BAZOLIT_CASES lengthens it.

#include <gtest/gtest.h>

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

// Operands as the additions take them: "" and "0" included, decorated now and then.
constexpr Shape kDecorated{
    .maxDigits = 40, .fractionPercent = 50, .leadingZerosPercent = 15, .trailingZerosPercent = 15};

// A normal numeral that is not zero: a divisor.
std::string divisor(RandomNumerals& random, int base) {
    if (random.chance(50)) return random.positiveWhole(base, 1 + random.below(6));
    for (;;) {
        std::string d = random.numeral(base, Shape{.maxDigits = 40, .emptyAllowed = false});
        if (model::Chi(d) != "0") return d;
    }
}

TEST(ArithDifferential, Summa) {
    RandomNumerals random(testSeed());
    MismatchLog log("Summa");
    for (std::size_t n = 0; n < caseCount(4000); ++n) {
        const int base = random.base();
        const std::string osn = baseText(base);
        const std::string a = random.numeral(base, kDecorated);
        const std::string b = random.numeral(base, kDecorated);
        log.check(Summa(a, b, osn), model::Summa(a, b, osn), {a, b, osn});
    }
}

TEST(ArithDifferential, Raznost) {
    RandomNumerals random(testSeed() + 1);
    MismatchLog log("Raznost");
    for (std::size_t n = 0; n < caseCount(4000); ++n) {
        const int base = random.base();
        const std::string osn = baseText(base);
        std::string a = random.numeral(base, Shape{.maxDigits = 40, .trailingZerosPercent = 15});
        std::string b = random.numeral(base, Shape{.maxDigits = 40, .trailingZerosPercent = 15});
        // The order test counts leading zeros as digits, so only a minuend that is not the
        // smaller may carry them.
        if (!model::Bigger(model::Chi(b), model::Chi(a)) && !a.empty() && random.chance(20))
            a.insert(0, 1 + random.below(3), '0');
        // A sign on the subtrahend is honoured when the minuend is zero.
        if ((a.empty() || a == "0") && random.chance(50)) b.insert(b.begin(), '-');
        log.check(Raznost(a, b, osn), model::Raznost(a, b, osn), {a, b, osn});
    }
}

// One character of a numeral swapped for one that is no digit below the base: a digit of
// the base's top and beyond, a small letter, a blank, a sign, a second point, a byte past
// ASCII. The additions take such texts one digit at a time, so these find where the word
// loops fail to notice them.
std::string withStrayCharacter(RandomNumerals& random, int base, std::string text) {
    if (text.empty()) return text;
    const std::string strays = std::string("Z a-.") + '\xc3';
    char stray = strays[random.below(strays.size())];
    if (stray == 'Z' && base < 36)
        stray = static_cast<char>(base < 10 ? '0' + base : 'A' + base - 10);
    text[random.below(text.size())] = stray;
    return text;
}

TEST(ArithDifferential, AdditionsOfStrayCharacters) {
    RandomNumerals random(testSeed() + 7);
    MismatchLog sums("Summa");
    MismatchLog differences("Raznost");
    for (std::size_t n = 0; n < caseCount(3000); ++n) {
        const int base = random.base();
        const std::string osn = baseText(base);
        std::string a = random.numeral(base, kDecorated);
        std::string b = random.numeral(base, kDecorated);
        std::string& spoilt = random.chance(50) ? a : b;
        spoilt = withStrayCharacter(random, base, spoilt);
        sums.check(Summa(a, b, osn), model::Summa(a, b, osn), {a, b, osn});
        differences.check(Raznost(a, b, osn), model::Raznost(a, b, osn), {a, b, osn});
    }
}

TEST(ArithDifferential, Proizv) {
    RandomNumerals random(testSeed() + 2);
    MismatchLog log("Proizv");
    for (std::size_t n = 0; n < caseCount(2500); ++n) {
        const int base = random.base();
        const std::string osn = baseText(base);
        std::string a = random.numeral(base, kDecorated);
        std::string b = random.numeral(base, kDecorated);
        // A point with no digit after it is taken too.
        if (!a.empty() && a.find('.') == std::string::npos && random.chance(10)) a += '.';
        log.check(Proizv(a, b, osn), model::Proizv(a, b, osn), {a, b, osn});
    }
}

TEST(ArithDifferential, Delenie) {
    RandomNumerals random(testSeed() + 3);
    MismatchLog log("Delenie");
    for (std::size_t n = 0; n < caseCount(2500); ++n) {
        const int base = random.base();
        const std::string osn = baseText(base);
        std::string a = random.numeral(
            base, Shape{.maxDigits = 40, .leadingZerosPercent = 10, .trailingZerosPercent = 10});
        // A bare point at the end adds one computed digit.
        if (!a.empty() && a.find('.') == std::string::npos && random.chance(5)) a += '.';
        const std::string d = divisor(random, base);
        log.check(Delenie(a, d, osn), model::Delenie(a, d, osn), {a, d, osn});
    }
}

TEST(ArithDifferential, ChastnoeOstatok) {
    RandomNumerals random(testSeed() + 4);
    MismatchLog quotients("Chastnoe");
    MismatchLog remainders("Ostatok");
    for (std::size_t n = 0; n < caseCount(2500); ++n) {
        const int base = random.base();
        const std::string osn = baseText(base);
        const std::string a = random.numeral(
            base, Shape{.maxDigits = 40, .fractionPercent = 0, .leadingZerosPercent = 10});
        const std::string d =
            random.chance(50) ? random.positiveWhole(base, 3) : random.positiveWhole(base, 40);
        quotients.check(Chastnoe(a, d, osn), model::Chastnoe(a, d, osn), {a, d, osn});
        remainders.check(Ostatok(a, d, osn), model::Ostatok(a, d, osn), {a, d, osn});
    }
}

TEST(ArithDifferential, Stepen) {
    RandomNumerals random(testSeed() + 5);
    MismatchLog log("Stepen");
    for (std::size_t n = 0; n < caseCount(2000); ++n) {
        const int base = random.base();
        const std::string osn = baseText(base);
        const std::string x = random.numeral(base, Shape{.maxDigits = 5, .fractionPercent = 30});
        const std::string pokaz = std::to_string(static_cast<int>(random.below(21)) - 8);
        log.check(Stepen(x, pokaz, osn), model::Stepen(x, pokaz, osn), {x, pokaz, osn});
    }
}

}  // namespace
}  // namespace bazolit
