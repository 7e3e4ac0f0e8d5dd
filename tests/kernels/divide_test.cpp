// Quotients and remainders: division by reciprocal against the schoolbook on seeded
// operands, and q * d + r = n with r < d on long ones.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel_fixtures.hpp"
#include "kernels/kernels.hpp"
#include "kernels/limbs_wide.hpp"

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
        t.quotientMostBlocks = 1000;
        methods.push_back({wrapped ? "wrapped blocks" : "blocks", t});
        // Blocks longer than quotientBlockWords once their count is held.
        t.quotientMostBlocks = 3;
        methods.push_back({wrapped ? "wrapped three blocks" : "three blocks", t});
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

// Long operands whose quotient and remainder have a closed form: b^2n - 1 = (b^n - 1)(b^n + 1)
// in base 16 (where a big-endian processor's binary addition once went wrong and the
// correction of the quotient ran without end), one less than that, and in every odd base
// (b^2n - 1) / ((b^n - 1) / 2) = 2 b^n + 2, whose divisor's top word is (B - 1) / 2: the
// scale leaves it so, below B / 2.
TEST(Divide, ClosedFormsOfLongOperands) {
    struct Row {
        int base;
        std::string dividend, divisor, quotient, remainder;
    };
    // Runs of one digit joined: {'1', 1, '0', 3816, '1', 1} is 1 0...0 1 with 3816 zeros.
    const auto runs = [](std::initializer_list<std::pair<char, std::size_t>> parts) {
        std::string text;
        for (const auto& [digit, count] : parts) text.append(count, digit);
        return text;
    };
    const std::string sum3816 = runs({{'1', 1}, {'0', 3816}, {'1', 1}});
    std::vector<Row> rows = {
        {16, runs({{'F', 7634}}), sum3816, runs({{'F', 3817}}), ""},
        {16, runs({{'F', 7680}}), runs({{'1', 1}, {'0', 3839}, {'1', 1}}), runs({{'F', 3840}}), ""},
        {16, runs({{'F', 7633}, {'E', 1}}), sum3816, runs({{'F', 3816}, {'E', 1}}),
         runs({{'1', 1}, {'0', 3817}})},
    };
    for (int base = 3; base <= 35; base += 2) {
        const char top =
            limbs::toDigits(Limbs{static_cast<limbs::Limb>(base - 1)}, limbs::radixOf(base))[0];
        const char half = limbs::toDigits(Limbs{static_cast<limbs::Limb>((base - 1) / 2)},
                                          limbs::radixOf(base))[0];
        const std::size_t n = base == 5 ? 2600 : 200 * limbs::radixOf(base).digitsPerLimb;
        rows.push_back({base, runs({{top, 2 * n}}), runs({{half, n}}),
                        runs({{'2', 1}, {'0', n - 1}, {'2', 1}}), ""});
    }
    for (const Row& row : rows) {
        const limbs::Radix& radix = limbs::radixOf(row.base);
        const Division got = divide(limbs::fromDigits(row.dividend, radix),
                                    limbs::fromDigits(row.divisor, radix), radix);
        EXPECT_EQ(limbs::toDigits(got.quotient, radix), row.quotient)
            << "base " << row.base << ", " << row.dividend.size() << " digits";
        EXPECT_EQ(limbs::toDigits(got.remainder, radix), row.remainder)
            << "base " << row.base << ", " << row.dividend.size() << " digits";
    }
}

// The worst case of each estimate of a quotient word: with the divisor's top word B / 2, the
// next B - 1, and the dividend's top words B / 2 and B - 2, the first estimate is B + 1, two
// above the quotient B - 1, and both corrections run; the same in double words.
TEST(Divide, EstimateTwoAboveItsWordIsCorrected) {
    struct Case {
        int base;
        bool doubles;
    };
    for (const Case c : {Case{16, false}, Case{10, false}, Case{10, true}, Case{36, true}}) {
        const limbs::Radix& radix = limbs::radixOf(c.base);
        const auto top = static_cast<limbs::Limb>(radix.limbBase - 1);
        const auto half = static_cast<limbs::Limb>(radix.limbBase / 2);
        const auto belowTop = static_cast<limbs::Limb>(radix.limbBase - 2);
        Limbs a, b;
        if (!c.doubles) {
            a = {7, belowTop, half};
            b = {top, half};
        } else {
            // In the radix D = B^2: the top double word D / 2, D - 1 below it.
            const std::uint64_t halfD = radix.limbBase * radix.limbBase / 2;
            const auto high = static_cast<limbs::Limb>(halfD / radix.limbBase);
            const auto low = static_cast<limbs::Limb>(halfD % radix.limbBase);
            a = {7, 0, belowTop, top, low, high};
            b = {top, top, low, high};
        }
        limbs::Tuning t = schoolbookOnly();
        if (c.doubles) t.doubleWords = 3;
        TuningGuard guard(t);
        const Division got = divide(a, b, radix);
        EXPECT_EQ(got.quotient.size(), c.doubles ? 2u : 1u) << "base " << c.base;
        EXPECT_LT(limbs::compare(got.remainder, b), 0) << "base " << c.base;
        EXPECT_EQ(limbs::add(limbs::multiply(got.quotient, b, radix), got.remainder, radix), a)
            << "base " << c.base << (c.doubles ? ", double words" : "");
    }
}

// The worst case of the reciprocal's estimate, two units below the quotient, in every base:
// a quotient more than a quarter longer than the divisor goes n words at a time, each block
// estimated from floor(B^(2n) / d) and the dividend's words but its lowest n - 2. With n = 6,
// d = B^6 - B^3 + 1 and u = q d for q = B^6 - 3, the reciprocal Y = B^6 + B^3 - 1 is
// 1 - B^3 / d below B^12 / d, which leaves u Y / B^12 about 2 / B^3 above q - 1, and the
// dropped words (3 B^3 - 3) take about 3 / B^3 from it: the estimate is q - 2, and two
// corrections run. The remainder is found through a plain product and, with the transforms
// on, through one of their shortened ones.
TEST(Divide, ReciprocalEstimateTwoBelowItsQuotientIsCorrected) {
    limbs::Tuning plain = schoolbookOnly();
    plain.newtonWords = 6;  // the reciprocal of 6 words is then the schoolbook's, exact
    limbs::Tuning wrapped = plain;
    wrapped.nttWords = 1;
    for (int base = 2; base <= 36; ++base) {
        const limbs::Radix& radix = limbs::radixOf(base);
        const auto top = static_cast<limbs::Limb>(radix.limbBase - 1);
        const Limbs d = {1, 0, 0, top, top, top};
        const Limbs q = {static_cast<limbs::Limb>(radix.limbBase - 3), top, top, top, top, top};
        const Limbs u = limbs::multiply(q, d, radix);
        {
            // The case is the worst one: floor(floor(u / B^4) Y / B^8) = q - 2.
            const TuningGuard guard(schoolbookOnly());
            Limbs power(13, 0), y;
            power[12] = 1;
            limbs::divide(power, d, radix, &y, nullptr);
            const Limbs product = limbs::multiply(Limbs(u.begin() + 4, u.end()), y, radix);
            ASSERT_EQ(limbs::add(Limbs(product.begin() + 8, product.end()), Limbs{2}, radix), q)
                << "base " << base;
        }
        for (const limbs::Tuning& tuning : {plain, wrapped}) {
            const TuningGuard guard(tuning);
            const Division got = divide(u, d, radix);
            EXPECT_EQ(got.quotient, q) << "base " << base << ", nttWords " << tuning.nttWords;
            EXPECT_TRUE(got.remainder.empty())
                << "base " << base << ", nttWords " << tuning.nttWords;
        }
    }
}

// A word divided by the radix: the estimate through the reciprocal is one short at 2^64 - 1
// in every radix, the most it can be, and the one correction makes it exact.
TEST(Divide, WordByRadixAtItsWorstCase) {
    for (int base = 2; base <= 36; ++base) {
        const limbs::Radix& radix = limbs::radixOf(base);
        const std::uint64_t x = ~std::uint64_t{0};
        const auto estimate =
            static_cast<std::uint64_t>((static_cast<limbs::Wide>(x) * radix.reciprocal) >> 64);
        EXPECT_EQ(estimate + 1, x / radix.limbBase) << "base " << base;
        std::uint64_t remainder = 0;
        EXPECT_EQ(radix.divideWord(x, remainder), x / radix.limbBase) << "base " << base;
        EXPECT_EQ(remainder, x % radix.limbBase) << "base " << base;
    }
}

}  // namespace
}  // namespace bazolit::kernels_test
