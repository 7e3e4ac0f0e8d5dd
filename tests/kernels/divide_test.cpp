// Quotients and remainders: division by reciprocal against the schoolbook on seeded
// operands, and q * d + r = n with r < d on long ones.

#include <gtest/gtest.h>

#include <vector>

#include "kernel_fixtures.hpp"
#include "kernels/kernels.hpp"

namespace bazolit::kernels_test {
namespace {

using limbs::Limbs;

struct Division {
    Limbs quotient, remainder;
};

Division divide(const Limbs& a, const Limbs& b, const limbs::Radix& radix) {
    Division d;
    limbs::divide(a, b, radix, &d.quotient, &d.remainder);
    return d;
}

// Every size class of the reciprocal: short quotients (from truncated operands), quotients
// as long as the divisor, and long ones taken block by block; divisors whose top word is
// small (scaled) or already at least half the radix.
TEST(Divide, ReciprocalAgreesWithSchoolbook) {
    const std::pair<std::size_t, std::size_t> sizes[] = {
        {8, 5},   {9, 5},   {12, 6},   {30, 9},    {40, 20},
        {41, 20}, {100, 7}, {150, 60}, {200, 190}, {333, 100},
    };
    // The quotient in one block, so that short ones also go through operands shifted up; in
    // two halves; in blocks of a few words. Each with the remainder through a plain product
    // and, with the transforms, through the product modulo B^L - 1.
    struct Method {
        const char* name;
        limbs::Tuning tuning;
    };
    std::vector<Method> methods;
    for (const bool wrapped : {false, true}) {
        limbs::Tuning t = schoolbookOnly();
        t.newtonWords = 5;
        if (wrapped) t.nttWords = 1;
        t.quotientHalves = false;
        methods.push_back({wrapped ? "wrapped" : "reciprocal", t});
        t.quotientHalves = true;
        methods.push_back({wrapped ? "wrapped halves" : "halves", t});
        t.quotientBlockWords = 4;
        methods.push_back({wrapped ? "wrapped blocks" : "blocks", t});
    }
    Operands gen(3);
    for (const int base : kTestBases) {
        const limbs::Radix& radix = limbs::radixOf(base);
        for (const auto& [na, nb] : sizes) {
            const Limbs a = gen.words(na, radix);
            Limbs b = gen.words(nb, radix);
            if (gen.below(2) == 0) b.back() = static_cast<limbs::Limb>(radix.limbBase - 1);
            Division expected;
            {
                TuningGuard guard(schoolbookOnly());
                expected = divide(a, b, radix);
            }
            // A dividend just below a multiple of the divisor: the estimate's worst case.
            Limbs near = limbs::multiply(expected.quotient, b, radix);
            limbs::subtractInPlace(near, Limbs{1}, radix);
            Limbs nearQuotient = expected.quotient;
            limbs::subtractInPlace(nearQuotient, Limbs{1}, radix);
            for (const auto& [method, tuning] : methods) {
                TuningGuard guard(tuning);
                const Division got = divide(a, b, radix);
                EXPECT_EQ(got.quotient, expected.quotient)
                    << method << ", base " << base << ", " << na << " / " << nb << " words, seed "
                    << testSeed();
                EXPECT_EQ(got.remainder, expected.remainder)
                    << method << ", base " << base << ", " << na << " / " << nb << " words, seed "
                    << testSeed();
                // Operands given up: scaled in place, or the divisor's words freed for a
                // shifted copy.
                Division given;
                limbs::divideTaking(a, b, radix, &given.quotient, &given.remainder);
                EXPECT_EQ(given.quotient, expected.quotient)
                    << method << " given up, base " << base << ", " << na << " / " << nb;
                EXPECT_EQ(given.remainder, expected.remainder)
                    << method << " given up, base " << base << ", " << na << " / " << nb;
                Limbs q;
                limbs::divide(near, b, radix, &q, nullptr);
                EXPECT_EQ(q, nearQuotient)
                    << method << ", base " << base << ", " << na << " / " << nb;
            }
        }
    }
}

// The schoolbook in double words against the one in words, for the radixes other than 2^32,
// one for each way a row is subtracted: base 10's double-word radix 10^18 in signed words,
// 7^22 and 36^12 (above 2^63 / 3) with two borrow chains, and base 3's 3^40, above 2^63,
// where sums of two double words overflow, through the divider.
// Divisors of odd length have a small top double word (a large scale); near-multiples give
// the estimate its worst case.
TEST(Divide, DoubleWordsAgreeWithWords) {
    const std::pair<std::size_t, std::size_t> sizes[] = {
        {3, 3}, {4, 3}, {7, 4}, {9, 5}, {20, 6}, {41, 20}, {64, 63}, {150, 60}, {301, 150},
    };
    limbs::Tuning doubles = schoolbookOnly();
    doubles.doubleWords = 3;
    Operands gen(5);
    for (const int base : {3, 7, 10, 36}) {
        const limbs::Radix& radix = limbs::radixOf(base);
        for (const auto& [na, nb] : sizes)
            for (const bool sparse : {false, true}) {
                Limbs a = gen.words(na, radix);
                Limbs b = gen.words(nb, radix);
                if (gen.below(2) == 0) b.back() = static_cast<limbs::Limb>(radix.limbBase - 1);
                // Operands zero but for their lowest and top words, long enough for a row to go
                // as two chains: the lower chain's borrow then runs through the upper words that
                // the row leaves zero.
                if (sparse) {
                    if (nb < 20) continue;
                    std::fill(a.begin() + 3, a.end() - 1, 0);
                    std::fill(b.begin() + 3, b.end() - 1, 0);
                }
                Division expected, nearExpected;
                Limbs near;
                {
                    TuningGuard guard(schoolbookOnly());
                    expected = divide(a, b, radix);
                    near = limbs::multiply(expected.quotient, b, radix);
                    if (!near.empty()) limbs::subtractInPlace(near, Limbs{1}, radix);
                    nearExpected = divide(near, b, radix);
                }
                TuningGuard guard(doubles);
                const Division got = divide(a, b, radix), nearGot = divide(near, b, radix);
                const char* const shape = sparse ? " words, sparse" : " words";
                EXPECT_EQ(got.quotient, expected.quotient)
                    << "base " << base << ", " << na << " / " << nb << shape << ", seed "
                    << testSeed();
                EXPECT_EQ(got.remainder, expected.remainder)
                    << "base " << base << ", " << na << " / " << nb << shape << ", seed "
                    << testSeed();
                EXPECT_EQ(nearGot.quotient, nearExpected.quotient) << "base " << base << ", near";
                EXPECT_EQ(nearGot.remainder, nearExpected.remainder) << "base " << base << ", near";
            }
    }
}

// q * d + r = n and r < d, at the default thresholds, on sizes the schoolbook would take
// long for.
TEST(Divide, IdentityOnLongOperands) {
    Operands gen(4);
    for (const int base : kTestBases) {
        const limbs::Radix& radix = limbs::radixOf(base);
        for (std::size_t n = 600; n <= 60000; n *= 10) {
            for (const std::size_t dn : {n / 2, n / 7, n - 3}) {
                const Limbs a = gen.words(n, radix), b = gen.words(dn, radix);
                const Division got = divide(a, b, radix);
                EXPECT_LT(limbs::compare(got.remainder, b), 0) << "base " << base << ", " << n;
                EXPECT_EQ(limbs::add(limbs::multiply(got.quotient, b, radix), got.remainder, radix),
                          a)
                    << "base " << base << ", " << n << " / " << dn << " words, seed " << testSeed();
            }
        }
    }
}

}  // namespace
}  // namespace bazolit::kernels_test
