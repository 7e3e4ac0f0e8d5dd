// Products: every method against the column-by-column schoolbook on seeded operands, then
// identities on long operands where no schoolbook can follow.

#include <gtest/gtest.h>

#include "kernel_fixtures.hpp"
#include "kernels/kernels.hpp"
#include "kernels/limbs_div.hpp"
#include "kernels/limbs_ntt.hpp"

namespace bazolit::kernels_test {
namespace {

using limbs::Limbs;

struct Method {
    const char* name;
    limbs::Tuning tuning;
};

// The lowest `words` words of x, trimmed: x modulo B^words.
Limbs lowWords(const Limbs& x, std::size_t words) {
    Limbs low(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(std::min(words, x.size())));
    limbs::trim(low);
    return low;
}

limbs::Tuning with(std::size_t karatsuba, std::size_t ntt) {
    limbs::Tuning t = schoolbookOnly();
    t.karatsubaWords = t.karatsubaBinaryWords = karatsuba;
    t.nttWords = ntt;
    return t;
}

// The outer level of three forms its twiddles from the two short tables at every length.
limbs::Tuning shortTwiddles(limbs::Tuning t) {
    t.nttLongTwiddles = 0;
    return t;
}

// Every transform reads the roots table that the three primes share and rebuild in turn.
limbs::Tuning sharedRoots(limbs::Tuning t) {
    t.nttOwnRoots = 0;
    return t;
}

// Every transform from 64 points on takes the second factor's transforms by parts.
limbs::Tuning byParts(limbs::Tuning t) {
    t.nttSplitPoints = 0;
    return t;
}

TEST(Multiply, EveryMethodAgreesWithSchoolbook) {
    const Method methods[] = {
        {"karatsuba", with(2, kOutOfReach)},
        // Thresholds below two words still end in the columns.
        {"karatsuba from 1 word", with(1, kOutOfReach)},
        {"karatsuba from 0 words", with(0, kOutOfReach)},
        // Halves down to rows of several words, their tails of fewer than four included.
        {"karatsuba from 16 words", with(16, kOutOfReach)},
        {"transform", with(kOutOfReach, 1)},
        {"transform, short twiddle tables", shortTwiddles(with(kOutOfReach, 1))},
        {"transform, shared roots table", sharedRoots(with(kOutOfReach, 1))},
        {"transform by parts", byParts(with(kOutOfReach, 1))},
        {"karatsuba then transform", with(3, 24)},
    };
    const std::pair<std::size_t, std::size_t> sizes[] = {
        {1, 1},   {2, 1},   {3, 3},   {17, 5},    {40, 39},
        {64, 64}, {65, 63}, {130, 7}, {257, 255}, {300, 120},
    };
    Operands gen(1);
    for (const int base : kTestBases) {
        const limbs::Radix& radix = limbs::radixOf(base);
        for (const auto& [na, nb] : sizes) {
            const Limbs a = gen.words(na, radix), b = gen.words(nb, radix);
            Limbs expected;
            {
                TuningGuard guard(schoolbookOnly());
                expected = limbs::multiply(a, b, radix);
            }
            for (const Method& m : methods) {
                TuningGuard guard(m.tuning);
                EXPECT_EQ(limbs::multiply(a, b, radix), expected)
                    << m.name << ", base " << base << ", " << na << " x " << nb << " words, seed "
                    << testSeed();
                EXPECT_EQ(limbs::multiply(a, a, radix), limbs::multiply(a, Limbs(a), radix))
                    << m.name << " square, base " << base << ", " << na << " words";
                // Factors given up to the product, freed once read, either way round.
                EXPECT_EQ(limbs::multiplyTaking(b, a, radix), expected)
                    << m.name << ", given up, base " << base << ", " << na << " x " << nb;
                EXPECT_EQ(limbs::squareTaking(a, radix), limbs::multiply(a, a, radix))
                    << m.name << " square given up, base " << base << ", " << na << " words";
                // Cut below its top word, at its middle and at one word: only the residues of
                // the words below the cut are kept.
                for (const std::size_t cut : {na + nb - 1, (na + nb) / 2, std::size_t{1}}) {
                    EXPECT_EQ(limbs::multiplyLow(a, b, cut, radix), lowWords(expected, cut))
                        << m.name << ", cut at " << cut << ", base " << base << ", " << na << " x "
                        << nb << " words";
                }
            }
        }
    }
}

// The AVX2 loops (where this processor has them) against the portable ones: the transforms
// at lengths below, at and above the vector width and the cache block, of powers of two and
// of three times one (48 points, the least, then 96, 192, 6144 and 12288), squares
// included, and the schoolbook's rows, whose tails of fewer than four rows or vector lanes
// differ.
TEST(Multiply, WideAndPortableLoopsAgree) {
    limbs::Tuning portable = with(kOutOfReach, 1);
    portable.wideInstructions = false;
    const limbs::Tuning wide = with(kOutOfReach, 1);
    limbs::Tuning rowsPortable = schoolbookOnly();
    rowsPortable.wideInstructions = false;
    const std::pair<std::size_t, std::size_t> sizes[] = {
        {3, 2},   {9, 8},    {13, 4},      {24, 24},     {17, 16},     {33, 31},
        {48, 48}, {100, 29}, {2049, 2047}, {3000, 3144}, {5000, 4000},
    };
    Operands gen(3);
    for (const int base : kTestBases) {
        const limbs::Radix& radix = limbs::radixOf(base);
        for (const auto& [na, nb] : sizes) {
            const Limbs a = gen.words(na, radix), b = gen.words(nb, radix);
            Limbs expected, square;
            {
                TuningGuard guard(portable);
                expected = limbs::multiply(a, b, radix);
                square = limbs::multiply(a, a, radix);
            }
            for (const limbs::Tuning& t :
                 {wide, shortTwiddles(wide), shortTwiddles(portable), sharedRoots(wide),
                  sharedRoots(portable), byParts(wide), byParts(shortTwiddles(portable))}) {
                TuningGuard guard(t);
                EXPECT_EQ(limbs::multiply(a, b, radix), expected)
                    << "transforms, base " << base << ", " << na << " x " << nb << " words, seed "
                    << testSeed() << ", long twiddles from " << t.nttLongTwiddles
                    << (t.wideInstructions ? ", wide" : ", portable");
                EXPECT_EQ(limbs::multiply(a, a, radix), square) << "base " << base << ", " << na;
            }
            if (na <= 100) {
                TuningGuard guard(rowsPortable);
                EXPECT_EQ(limbs::multiply(a, b, radix), expected)
                    << "portable rows, base " << base << ", " << na << " x " << nb << " words";
            }
        }
    }
}

// Products whose top coefficients fold onto the lowest ones of a shorter transform, taken
// apart again by a short product: balanced and unbalanced factors, squares and products by
// a fixed factor, against the schoolbook; the folded part from a few words to a quarter of
// the transform.
TEST(Multiply, FoldedProductsAgreeWithSchoolbook) {
    limbs::Tuning transforms = with(kOutOfReach, 1);
    Operands gen(4);
    int folded = 0;
    for (const int base : {2, 7, 10}) {
        const limbs::Radix& radix = limbs::radixOf(base);
        for (const std::size_t words : {std::size_t{421}, std::size_t{780}, std::size_t{1700},
                                        std::size_t{3300}, std::size_t{6500}}) {
            for (const std::size_t nb : {words / 2, words / 3, words / 2 - 1}) {
                const std::size_t na = words - nb;
                if (limbs::ntt::productLength(na, nb) == limbs::ntt::lengthFor(words)) continue;
                ++folded;
                const Limbs a = gen.words(na, radix), b = gen.words(nb, radix);
                Limbs expected, square;
                {
                    TuningGuard guard(schoolbookOnly());
                    expected = limbs::multiply(a, b, radix);
                    square = limbs::multiply(a, Limbs(a), radix);
                }
                for (const limbs::Tuning& t :
                     {transforms, sharedRoots(transforms), byParts(shortTwiddles(transforms))}) {
                    TuningGuard guard(t);
                    EXPECT_EQ(limbs::multiply(a, b, radix), expected)
                        << "base " << base << ", " << na << " x " << nb
                        << " words, own roots up to " << t.nttOwnRoots;
                    EXPECT_EQ(limbs::FixedFactor(b, radix).times(a), expected)
                        << "fixed factor, base " << base << ", " << na << " x " << nb << " words";
                    // The short product reads copies of the lowest words of factors given up.
                    EXPECT_EQ(limbs::multiplyTaking(a, b, radix), expected)
                        << "given up, base " << base << ", " << na << " x " << nb << " words";
                    EXPECT_EQ(limbs::multiplyLow(a, b, words / 2, radix),
                              lowWords(expected, words / 2))
                        << "cut, base " << base << ", " << na << " x " << nb << " words";
                }
                TuningGuard guard(transforms);
                if (limbs::ntt::productLength(na, na) < limbs::ntt::lengthFor(2 * na)) {
                    EXPECT_EQ(limbs::multiply(a, a, radix), square)
                        << "square, base " << base << ", " << na << " words";
                    EXPECT_EQ(limbs::squareTaking(a, radix), square)
                        << "square given up, base " << base << ", " << na << " words";
                }
            }
        }
    }
    EXPECT_GE(folded, 12);  // the sizes above must keep reaching the folded road
}

// Short products keep their transforms' residues on the stack, long ones, and every one
// while a HeapResidues lives, on the heap: the same words either way, on both sides of the
// stack's bounds (the residues, the second factor's scratch, a fold's short product), a
// first factor given up alone included.
TEST(Multiply, ResiduesOnStackOrHeapAgree) {
    const limbs::Tuning transforms = with(kOutOfReach, 1);
    Operands gen(5);
    const limbs::Radix& radix = limbs::radixOf(10);
    for (const std::size_t na : {std::size_t{400}, std::size_t{700}, std::size_t{1100},
                                 std::size_t{1400}, std::size_t{2100}}) {
        const std::size_t nb = na - na / 20;
        const Limbs a = gen.words(na, radix), b = gen.words(nb, radix);
        Limbs expected;
        {
            TuningGuard guard(schoolbookOnly());
            expected = limbs::multiply(a, b, radix);
        }
        TuningGuard guard(transforms);
        EXPECT_EQ(limbs::multiply(a, b, radix), expected) << na << " x " << nb << " words";
        EXPECT_EQ(limbs::multiplyTakingFirst(a, b, radix), expected)
            << na << " x " << nb << " words, the first given up";
        limbs::ntt::HeapResidues onHeap;
        { const limbs::ntt::HeapResidues nested; }
        EXPECT_EQ(limbs::multiply(a, b, radix), expected)
            << na << " x " << nb << " words on the heap";
        EXPECT_EQ(limbs::FixedFactor(b, radix).times(a), expected)
            << na << " x " << nb << " words by a fixed factor on the heap";
    }
}

// A fixed factor transformed for one product serves a shorter one from the same transform
// where its length is at most 4/3 of the shorter product's own, and the product's
// coefficients fit it unfolded; otherwise it declines, leaving the product untouched.
TEST(Multiply, KeptTransformServesShorterProducts) {
    struct Case {
        std::size_t first, second;  // factor words of the product that transforms b, then a's
        bool served;
    };
    // b has 240 words: 240 x 240 go through 512 points, 140 x 240 and 100 x 240 would take
    // 384, 271 x 240 fill 511 coefficients of 512; 60 x 240 fold into 256 points and 784 x
    // 240 go through 1024, each too long a transform to serve the other.
    const Case cases[] = {{240, 140, true}, {240, 100, true},  {240, 271, true},
                          {240, 60, false}, {784, 140, false}, {240, 10, false}};
    Operands gen(5);
    for (const int base : {2, 7, 10}) {
        const limbs::Radix& radix = limbs::radixOf(base);
        const Limbs b = gen.words(240, radix);
        for (const Case& c : cases) {
            const Limbs first = gen.words(c.first, radix), a = gen.words(c.second, radix);
            Limbs expected;
            {
                TuningGuard guard(schoolbookOnly());
                expected = limbs::multiply(a, b, radix);
            }
            TuningGuard guard(with(kOutOfReach, 32));
            const limbs::FixedFactor fixed(b, radix);
            Limbs product{7};
            EXPECT_FALSE(fixed.timesKept(a, product)) << "nothing kept yet, base " << base;
            fixed.times(first);
            EXPECT_EQ(fixed.timesKept(a, product), c.served)
                << "base " << base << ", " << c.second << " words after " << c.first;
            EXPECT_EQ(product, c.served ? expected : Limbs{7})
                << "base " << base << ", " << c.second << " words after " << c.first;
        }
    }
}

// A fixed factor's product added into a sum in place, through its transform or not: into
// words that are all B - 1, so that the carry out of the product's top word runs past the
// sum's last word, and into an empty sum, which then grows.
TEST(Multiply, FixedFactorAddsIntoSum) {
    Operands gen(6);
    for (const int base : {2, 10}) {
        const limbs::Radix& radix = limbs::radixOf(base);
        const Limbs b = gen.words(300, radix);
        for (const std::size_t aWords : {std::size_t{5}, std::size_t{250}}) {
            const Limbs a = gen.words(aWords, radix);
            for (const std::size_t ntt : {kOutOfReach, std::size_t{1}}) {
                TuningGuard guard(with(kOutOfReach, ntt));
                const limbs::FixedFactor fixed(b, radix);
                for (const std::size_t offset : {std::size_t{0}, std::size_t{3}}) {
                    const std::size_t words = offset + aWords + 300 + 4;
                    for (const bool full : {true, false}) {
                        Limbs sum(full ? words : 0, static_cast<limbs::Limb>(radix.limbBase - 1));
                        Limbs expected = sum;
                        limbs::addShifted(expected, limbs::multiply(a, b, radix), offset, radix);
                        fixed.addTimes(a, sum, offset);
                        limbs::trim(sum);
                        limbs::trim(expected);
                        EXPECT_EQ(sum, expected)
                            << "base " << base << ", " << aWords << " words, transforms from "
                            << ntt << ", offset " << offset << (full ? ", into B - 1" : "");
                    }
                }
            }
        }
    }
}

// (B^n - 1)^2 = B^2n - 2 B^n + 1: every convolution coefficient at its largest.
TEST(Multiply, AllTopWordsSquare) {
    for (const int base : {2, 10, 36}) {
        const limbs::Radix& radix = limbs::radixOf(base);
        for (const std::size_t n : {std::size_t{300}, std::size_t{70000}}) {
            const Limbs a(n, static_cast<limbs::Limb>(radix.limbBase - 1));
            Limbs expected(2 * n, 0);
            expected[0] = 1;
            expected[n] = static_cast<limbs::Limb>(radix.limbBase - 2);
            for (std::size_t i = n + 1; i < 2 * n; ++i) {
                expected[i] = static_cast<limbs::Limb>(radix.limbBase - 1);
            }
            EXPECT_EQ(limbs::multiply(a, a, radix), expected) << "base " << base << ", " << n;
            EXPECT_EQ(limbs::multiply(a, Limbs(a), radix), expected)
                << "base " << base << ", " << n;
        }
    }
}

// Sizes up to where only the transforms run: a * b = b * a, and (a + b)^2 by squaring
// equals a^2 + 2ab + b^2 by general products.
TEST(Multiply, IdentitiesOnLongOperands) {
    Operands gen(2);
    for (const int base : kTestBases) {
        const limbs::Radix& radix = limbs::radixOf(base);
        for (std::size_t n = 500; n <= 40000; n *= 3) {
            const Limbs a = gen.words(n, radix), b = gen.words(n / 2 + gen.below(n), radix);
            const Limbs ab = limbs::multiply(a, b, radix);
            EXPECT_EQ(ab, limbs::multiply(b, a, radix)) << "base " << base << ", " << n;
            const Limbs sum = limbs::add(a, b, radix);
            Limbs expanded = limbs::add(limbs::multiply(a, Limbs(a), radix),
                                        limbs::multiply(b, Limbs(b), radix), radix);
            expanded = limbs::add(expanded, limbs::add(ab, ab, radix), radix);
            EXPECT_EQ(limbs::multiply(sum, sum, radix), expanded) << "base " << base << ", " << n;
        }
    }
}

// Products past the transforms whose tables stay warm: their tables are built for the
// operation, released when its scope ends, and built again from the kept ones, with the
// same products every time; (a + b)^2 = a^2 + 2ab + b^2 checks the long roots themselves.
TEST(Multiply, LongTablesReleasedAndBuiltAgain) {
    Operands gen(3);
    const limbs::Radix& radix = limbs::radixOf(10);
    const Limbs a = gen.words(400000, radix), b = gen.words(300000, radix);
    Limbs first;
    std::size_t grown = 0;
    {
        const limbs::TablesScope operation;
        first = limbs::multiply(a, b, radix);
        grown = limbs::keptTableBytes();
    }
    const std::size_t kept = limbs::keptTableBytes();
    EXPECT_LT(kept, grown);
    EXPECT_LE(kept, std::size_t{24} << 20);
    const limbs::TablesScope operation;
    EXPECT_EQ(limbs::multiply(a, b, radix), first);
    const Limbs sum = limbs::add(a, b, radix);
    Limbs expanded =
        limbs::add(limbs::multiply(a, Limbs(a), radix), limbs::multiply(b, Limbs(b), radix), radix);
    expanded = limbs::add(expanded, limbs::add(first, first, radix), radix);
    EXPECT_EQ(limbs::multiply(sum, sum, radix), expanded);
}

}  // namespace
}  // namespace bazolit::kernels_test
