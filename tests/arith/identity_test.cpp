// Identities of the engine's arithmetic on operands of hundreds to thousands of digits,
// far beyond what the model can check in time: what one operation does, another undoes.

#include <gtest/gtest.h>

#include "engine/engine.hpp"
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

constexpr Shape kLong{.maxDigits = 3000, .fractionPercent = 50};
constexpr Shape kLongWhole{.maxDigits = 3000, .fractionPercent = 0, .emptyAllowed = false};

// "-" and the text, built by appending (GCC 12 warns falsely on "-" + text).
std::string negated(const std::string& text) {
    std::string out(1, '-');
    out += text;
    return out;
}

// A long nonzero numeral in normal form.
std::string longNonzero(RandomNumerals& random, int base, const Shape& shape) {
    for (;;) {
        std::string x = random.numeral(base, shape);
        if (Chi(x) != "0") return Chi(x);
    }
}

TEST(ArithIdentity, SummaThenRaznostGivesTheOperandBack) {
    RandomNumerals random(testSeed() + 10);
    MismatchLog log("Raznost(Summa(a, b), b)");
    for (std::size_t n = 0; n < caseCount(300); ++n) {
        const int base = random.base();
        const std::string osn = baseText(base);
        const std::string a = random.numeral(base, kLong);
        const std::string b = random.numeral(base, kLong);
        const std::string sum = Summa(a, b, osn);
        log.check(Raznost(sum, b, osn), Chi(a), {a, b, osn});
        log.check(Raznost(b, sum, osn), Chi(a) == "0" ? "0" : negated(Chi(a)), {b, sum, osn});
    }
}

TEST(ArithIdentity, ProductCommutes) {
    RandomNumerals random(testSeed() + 11);
    MismatchLog log("Proizv(a, b) = Proizv(b, a)");
    for (std::size_t n = 0; n < caseCount(300); ++n) {
        const int base = random.base();
        const std::string osn = baseText(base);
        const std::string a = random.numeral(base, kLong);
        const std::string b = random.numeral(base, kLong);
        log.check(Proizv(a, b, osn), Proizv(b, a, osn), {a, b, osn});
    }
}

// A numeral times itself (one reading, a square in the kernels) equals it times the same
// value written with a zero in front (two readings, a general product).
TEST(ArithIdentity, SquareIsTheProductByAnEqualNumeral) {
    RandomNumerals random(testSeed() + 12);
    MismatchLog log("Proizv(a, a) = Proizv(a, 0a)");
    for (std::size_t n = 0; n < caseCount(100); ++n) {
        const int base = random.base();
        const std::string osn = baseText(base);
        const std::string a = random.numeral(base, kLong);
        std::string padded(1, '0');
        padded += a;
        log.check(Proizv(a, a, osn), Proizv(a, padded, osn), {a, osn});
    }
}

// q x d + r = n with r below d.
TEST(ArithIdentity, QuotientTimesDivisorPlusRemainder) {
    RandomNumerals random(testSeed() + 12);
    MismatchLog log("Chastnoe/Ostatok");
    for (std::size_t n = 0; n < caseCount(300); ++n) {
        const int base = random.base();
        const std::string osn = baseText(base);
        const std::string a = random.numeral(base, kLongWhole);
        const std::string d = random.chance(30) ? random.positiveWhole(base, 3)
                                                : longNonzero(random, base, kLongWhole);
        const std::string q = Chastnoe(a, d, osn);
        const std::string r = Ostatok(a, d, osn);
        log.check(Summa(Proizv(d, q, osn), r, osn), Chi(a), {a, d, osn});
        log.require(Bigger(d, r), {a, d, osn}, "remainder " + r.substr(0, 60) + " not below d");
    }
}

// A product divided by one factor gives the other back, cut after the digits the division
// computes: 14 more than the product has after its point.
TEST(ArithIdentity, ProductDividedByAFactor) {
    RandomNumerals random(testSeed() + 13);
    MismatchLog log("Delenie(Proizv(a, d), d)");
    for (std::size_t n = 0; n < caseCount(200); ++n) {
        const int base = random.base();
        const std::string osn = baseText(base);
        const std::string a = random.numeral(base, kLong);
        const std::string d = longNonzero(random, base, kLong);
        const std::string product = Proizv(a, d, osn);
        const std::size_t digits = DrobChislo(product).size() + 14;
        std::string cut = Chi(a);
        if (DrobChislo(cut).size() > digits) cut.resize(CelChislo(cut).size() + 1 + digits);
        log.check(Delenie(product, d, osn), Chi(cut), {product, d, osn});
    }
}

// The quotient is cut, not rounded: q x d is not above n, and n - q x d is below one unit of
// the last computed digit times d.
TEST(ArithIdentity, QuotientIsCutAfterItsDigits) {
    RandomNumerals random(testSeed() + 14);
    MismatchLog log("Delenie cut");
    for (std::size_t n = 0; n < caseCount(200); ++n) {
        const int base = random.base();
        const std::string osn = baseText(base);
        const std::string a = longNonzero(random, base, kLong);
        const std::string d =
            random.chance(30) ? random.positiveWhole(base, 3) : longNonzero(random, base, kLong);
        const std::string q = Delenie(a, d, osn);
        const std::size_t digits = DrobChislo(a).size() + 14;
        const std::string unit = "0." + std::string(digits - 1, '0') + "1";
        const std::string rest = Raznost(a, Proizv(q, d, osn), osn);
        const bool cut = rest.front() != '-' && Bigger(Proizv(unit, d, osn), rest);
        log.require(cut && DrobChislo(q).size() <= digits, {a, d, osn},
                    "quotient " + q.substr(0, 80));
        // For whole operands the integer part is the integer quotient.
        if (!Drob(a) && !Drob(d)) log.check(CelChislo(q), Chastnoe(a, d, osn), {a, d, osn});
    }
}

// x^(m + n) = x^m x x^n, and a negative power is the cut reciprocal of the positive one.
TEST(ArithIdentity, PowersMultiply) {
    RandomNumerals random(testSeed() + 15);
    MismatchLog log("Stepen");
    for (std::size_t n = 0; n < caseCount(200); ++n) {
        const int base = random.base();
        const std::string osn = baseText(base);
        const std::string x = random.numeral(base, Shape{.maxDigits = 60});
        const int m = static_cast<int>(random.below(30));
        const int k = static_cast<int>(random.below(30));
        const std::string xm = Stepen(x, std::to_string(m), osn);
        const std::string xk = Stepen(x, std::to_string(k), osn);
        log.check(Stepen(x, std::to_string(m + k), osn), Proizv(xm, xk, osn), {x, osn});
        log.check(Stepen(x, negated(std::to_string(m)), osn), Delenie("1", xm, osn), {x, osn});
    }
}

}  // namespace
}  // namespace bazolit
