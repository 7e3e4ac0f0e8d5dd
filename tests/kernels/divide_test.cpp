// Quotients and remainders: division by reciprocal against the schoolbook on seeded
// operands, and q * d + r = n with r < d on long ones.

#include <gtest/gtest.h>

#include "arith/limbs.hpp"
#include "tests/kernels/kernel_fixtures.hpp"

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
    limbs::Tuning fast = schoolbookOnly();
    fast.newtonWords = 5;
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
            TuningGuard guard(fast);
            const Division got = divide(a, b, radix);
            EXPECT_EQ(got.quotient, expected.quotient)
                << "base " << base << ", " << na << " / " << nb << " words, seed " << testSeed();
            EXPECT_EQ(got.remainder, expected.remainder)
                << "base " << base << ", " << na << " / " << nb << " words, seed " << testSeed();
            // A dividend just below a multiple of the divisor: the estimate's worst case.
            Limbs near = limbs::multiply(expected.quotient, b, radix);
            limbs::subtractInPlace(near, Limbs{1}, radix);
            Limbs q;
            limbs::divide(near, b, radix, &q, nullptr);
            limbs::subtractInPlace(expected.quotient, Limbs{1}, radix);
            EXPECT_EQ(q, expected.quotient) << "base " << base << ", " << na << " / " << nb;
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
