// Whole-number conversion: divide and conquer against Horner's rule, regrouping between
// powers of one root against the road through another base, and conversion there and back
// on long texts.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "kernel_fixtures.hpp"
#include "kernels/kernels.hpp"
#include "kernels/limbs_ntt.hpp"
#include "kernels/radix_tower.hpp"
#include "kernels/radix_transforms.hpp"

namespace bazolit::kernels_test {
namespace {

using limbs::Limbs;
using radix::convertWhole;

std::string stripZeros(const std::string& s) {
    const std::size_t first = s.find_first_not_of('0');
    return first == std::string::npos ? "" : s.substr(first);
}

TEST(Convert, DivideAndConquerAgreesWithHorner) {
    limbs::Tuning fast = schoolbookOnly();
    fast.karatsubaWords = fast.karatsubaBinaryWords = 3;
    fast.nttWords = 8;
    Operands gen(5);
    for (const int from : kTestBases) {
        for (const int to : kTestBases) {
            for (const std::size_t n :
                 {std::size_t{1}, std::size_t{9}, std::size_t{40}, std::size_t{333}}) {
                const std::string text = gen.digits(n, from);
                std::string expected;
                {
                    TuningGuard guard(schoolbookOnly());
                    expected = convertWhole(text, from, to);
                }
                for (const std::size_t horner : {std::size_t{1}, std::size_t{0}}) {
                    fast.hornerWords = fast.hornerBinaryWords = fast.hornerDecimalWords =
                        horner;  // 0: 1
                    TuningGuard guard(fast);
                    EXPECT_EQ(convertWhole(text, from, to), expected)
                        << from << " -> " << to << ", " << n << " digits, Horner below " << horner
                        << " words, seed " << testSeed();
                }
            }
        }
    }
}

// Between powers of one root the digits are regrouped; the road through base 10 (or 7)
// must give the same digits. Leading zeros, all-zero texts and a digit not below its base
// (which must carry into its neighbour) are included.
TEST(Convert, RegroupingAgreesWithArithmetic) {
    const int families[][5] = {
        {2, 4, 8, 16, 32}, {3, 9, 27, 0, 0}, {5, 25, 0, 0, 0}, {6, 36, 0, 0, 0}};
    Operands gen(6);
    for (const auto& family : families) {
        for (const int from : family) {
            for (const int to : family) {
                if (from == 0 || to == 0 || from == to) continue;
                for (const std::size_t n : {std::size_t{1}, std::size_t{7}, std::size_t{100}}) {
                    for (const std::string& text :
                         {gen.digits(n, from), "00" + gen.digits(n, from), std::string(n, '0')}) {
                        const std::string expected =
                            convertWhole(convertWhole(text, from, 7), 7, to);
                        EXPECT_EQ(convertWhole(text, from, to), expected)
                            << from << " -> " << to << ": " << text;
                    }
                }
            }
        }
    }
    EXPECT_EQ(convertWhole("1G", 16, 2), "100000");  // 16 + 16
    EXPECT_EQ(convertWhole("Z", 4, 16), "23");       // 35
}

// Digit by digit in the target radix, by products with a word: slow and independent of the
// double-word Horner steps and of the tower.
std::string slowConvert(std::string_view text, int from, int to) {
    const limbs::Radix& radix = limbs::radixOf(to);
    limbs::Limbs acc;
    for (const char c : text) {
        acc = limbs::multiplySmall(acc, static_cast<std::uint32_t>(from), radix);
        const int value = c >= 'A' ? c - 'A' + 10 : c - '0';
        acc = limbs::add(acc, limbs::Limbs{static_cast<limbs::Limb>(value)}, radix);
    }
    return limbs::toDigits(acc, radix);
}

// Every target radix, those whose double word lies above 2^63 (3^20, 23^7) included, on
// texts of the largest digit, of digits not below the base and of random digits: the
// Horner steps keep their words near their bounds there. The longest texts go through the
// tower, met again from one call to the next.
TEST(Convert, EveryTargetAgreesWithDigitByDigit) {
    Operands gen(8);
    for (const int from : {2, 10, 16, 36}) {
        for (int to = 2; to <= 36; ++to) {
            if (to == from) continue;
            for (const std::size_t n :
                 {std::size_t{1}, std::size_t{14}, std::size_t{300}, std::size_t{3000}}) {
                const char top = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[from - 1];
                for (const std::string& text :
                     {std::string(n, top), std::string(n, 'Z'), gen.digits(n, from)}) {
                    EXPECT_EQ(convertWhole(text, from, to), slowConvert(text, from, to))
                        << from << " -> " << to << ", " << n << " digits of " << text.substr(0, 3);
                }
            }
        }
    }
}

// Decimal chunks are read eight characters from a load where all of them are digits; a
// character that is no digit of the base but counts as 0 (a small letter, a point, a byte
// above 0x7F, a neighbour of the digits in the ASCII table), wherever it falls in a chunk,
// must read as 0 there and in the character loop.
TEST(Convert, CharactersCountingAsZeroReadAsZero) {
    Operands gen(11);
    for (const int from : {10, 16}) {
        const std::string digits = gen.digits(400, from);
        for (const char odd : {'a', 'f', '.', '@', '/', ':', '\xC3'}) {
            for (const std::size_t at : {std::size_t{0}, std::size_t{5}, std::size_t{13},
                                         std::size_t{200}, std::size_t{399}}) {
                std::string text = digits, zero = digits;
                text[at] = odd;
                zero[at] = '0';
                for (const int to : {7, 10, 16}) {
                    if (to == from) continue;
                    EXPECT_EQ(convertWhole(text, from, to), convertWhole(zero, from, to))
                        << from << " -> " << to << ", '" << odd << "' at " << at;
                }
            }
        }
    }
}

// Decimal digits into the radix 2^32 go by steps of 27 digits, each chunk taken in 27 bits
// higher than the one above it: texts that end a chunk exactly, one digit either side of
// that, sparse ones whose chunks are mostly zero, and long runs of nines that carry far.
TEST(Convert, DecimalChunksAgreeWithDigitByDigit) {
    Operands gen(12);
    for (const std::size_t n : {std::size_t{26}, std::size_t{27}, std::size_t{28}, std::size_t{54},
                                std::size_t{64}, std::size_t{190}, std::size_t{1729}}) {
        std::string sparse(n, '0');
        sparse[0] = '1';
        sparse[n / 2] = '3';
        const std::string texts[] = {gen.digits(n, 10), std::string(n, '9'), sparse,
                                     std::string(n / 2, '9') + std::string(n - n / 2, '0'),
                                     "000" + gen.digits(n, 10)};
        for (const std::string& text : texts) {
            for (const int to : {2, 16}) {
                EXPECT_EQ(convertWhole(text, 10, to), slowConvert(text, 10, to))
                    << "10 -> " << to << ": " << text;
            }
        }
    }
}

// Into the radix 2^32 the Horner step has a loop on mulx, two words at a time, where the
// processor has it; the portable loop must give the same words, odd lengths included.
TEST(Convert, MulxAndPortableHornerAgree) {
    limbs::Tuning portable;
    portable.wideInstructions = false;
    Operands gen(9);
    for (const int from : {3, 10, 36}) {
        for (const std::size_t n : {std::size_t{1}, std::size_t{20}, std::size_t{41},
                                    std::size_t{300}, std::size_t{3001}}) {
            for (const std::string& text : {std::string(n, 'Z'), gen.digits(n, from)}) {
                std::string expected;
                {
                    TuningGuard guard(portable);
                    expected = convertWhole(text, from, 16);
                }
                EXPECT_EQ(convertWhole(text, from, 16), expected)
                    << from << " -> 16, " << n << " digits of " << text.substr(0, 3);
            }
        }
    }
}

// Long conversions plan their products: a power met once at a length takes a plain
// product, one met again is transformed, spent powers longer than the tower keeps are
// released (their transforms alone where their square is still to be built), and products
// past the transform bound go in pieces. With the bounds forced down, texts of a few
// thousand digits take every one of those roads, on the first call and on those after it.
TEST(Convert, PlannedProductsAgreeWithHorner) {
    limbs::Tuning fast = schoolbookOnly();
    fast.karatsubaWords = fast.karatsubaBinaryWords = 3;
    fast.nttWords = 8;
    fast.hornerWords = fast.hornerBinaryWords = fast.hornerDecimalWords = 4;
    fast.towerKeptWords = 24;
    Operands gen(10);
    const std::pair<int, int> pairs[] = {{10, 16}, {16, 10}, {10, 7}, {36, 3}};
    for (const auto& [from, to] : pairs) {
        for (const std::size_t n : {std::size_t{700}, std::size_t{5000}}) {
            const std::string text = gen.digits(n, from);
            std::string expected;
            {
                TuningGuard guard(schoolbookOnly());
                expected = convertWhole(text, from, to);
            }
            // 96 points: the long products in pieces; the default: every power transformed.
            for (const std::size_t points : {std::size_t{96}, limbs::Tuning{}.conversionPoints}) {
                fast.conversionPoints = points;
                TuningGuard guard(fast);
                for (int call = 1; call <= 3; ++call) {
                    EXPECT_EQ(convertWhole(text, from, to), expected)
                        << from << " -> " << to << ", " << n << " digits, products in pieces past "
                        << points << " points, call " << call << ", seed " << testSeed();
                }
            }
        }
    }
}

// The top product of a long conversion in pieces: the pieces are summed with the shift and
// the low part into one block, the text's block set aside first, and the top level's spent
// blocks give their pages back before they are freed (every block here, the bound forced
// down); the texts are long enough for those blocks to span whole pages.
TEST(Convert, TopProductInPiecesAgreesWithHorner) {
    limbs::Tuning fast;
    fast.givenBackBytes = 0;
    Operands gen(11);
    for (const auto& [from, to] : {std::pair{10, 16}, std::pair{10, 7}}) {
        const std::string text = gen.digits(40000, from);
        std::string expected;
        {
            TuningGuard guard(schoolbookOnly());
            expected = convertWhole(text, from, to);
        }
        // Into the radix 2^32 the top product's pieces may be shorter than the others'. At
        // 1200 points the 992 words of 10^9216 in base 7 would leave pieces of 208 words, and
        // the products below the top by it go at twice its length instead.
        const std::pair<std::size_t, std::size_t> bounds[] = {
            {2048, limbs::Tuning{}.topBinaryPoints}, {3072, 3072}, {3072, 2048}, {1200, 1200}};
        for (const auto& [points, topPoints] : bounds) {
            fast.conversionPoints = points;
            fast.topBinaryPoints = topPoints;
            TuningGuard guard(fast);
            for (int call = 1; call <= 2; ++call) {
                EXPECT_EQ(convertWhole(text, from, to), expected)
                    << from << " -> " << to << ", pieces past " << points << " points (top "
                    << topPoints << "), call " << call << ", seed " << testSeed();
            }
        }
    }
}

// The tower levels written out in radix_tower.hpp: level 0 is from^c (without its factor of
// two into the radix 2^32), c the most digits whose value stays below 2^32, and every level
// the square of the one below, each in words below the limb base with no leading zero.
TEST(Convert, WrittenTowerLevelsAreSquares) {
    for (const radix::preset::Tower& tower : radix::preset::kTowers) {
        const int target = tower.limbBase == 1000000000u   ? 10
                           : tower.limbBase == 1977326743u ? 7
                                                           : 16;
        const limbs::Radix& radix = limbs::radixOf(target);
        ASSERT_EQ(radix.limbBase, tower.limbBase);
        std::uint64_t power = 1;
        while (power * static_cast<std::uint64_t>(tower.from) < (std::uint64_t{1} << 32))
            power *= static_cast<std::uint64_t>(tower.from);
        while (radix.limbBase == (std::uint64_t{1} << 32) && power % 2 == 0) power /= 2;
        limbs::Limbs expected;
        for (; power != 0; power /= radix.limbBase)
            expected.push_back(static_cast<limbs::Limb>(power % radix.limbBase));
        ASSERT_GT(tower.count, 0u);
        for (std::size_t level = 0; level < tower.count; ++level) {
            const radix::preset::Level& written = tower.levels[level];
            const limbs::Limbs words(written.words, written.words + written.size);
            EXPECT_EQ(words, expected)
                << tower.from << " into " << tower.limbBase << ", level " << level;
            EXPECT_TRUE(limbs::wordsBelowRadix(words, radix));
            expected = limbs::multiply(expected, expected, radix);
        }
    }
}

// The transforms written out in radix_transforms.hpp give their level's products by factors
// from the shortest to the longest whose products take their length, folded ones too, the
// same words as the schoolbook: a transform in another order, of other words or modulo
// other primes gives other words.
TEST(Convert, WrittenTransformsGiveTheirLevelsProducts) {
    ASSERT_GT(std::size(radix::preset::kTransforms), 0u);
    Operands gen(11);
    for (const radix::preset::Transform& t : radix::preset::kTransforms) {
        const limbs::Radix& radix = limbs::radixOf(t.limbBase == 1000000000u ? 10 : 16);
        ASSERT_EQ(radix.limbBase, t.limbBase);
        const radix::preset::Tower* tower = nullptr;
        for (const radix::preset::Tower& w : radix::preset::kTowers) {
            if (w.from == t.from && w.limbBase == t.limbBase) tower = &w;
        }
        ASSERT_TRUE(tower != nullptr && t.level < tower->count);
        const radix::preset::Level& level = tower->levels[t.level];
        const limbs::Limbs b(level.words, level.words + level.size);
        const auto written = limbs::ntt::Spectrum::written(t.residues, t.length, b.size());
        std::vector<std::size_t> sizes;
        for (std::size_t na = 1; na <= 2 * t.length; ++na) {
            if (limbs::ntt::productLength(na, b.size()) == t.length) sizes.push_back(na);
        }
        ASSERT_FALSE(sizes.empty()) << t.level << " at " << t.length;
        for (const std::size_t na : {sizes.front(), sizes[sizes.size() / 2], sizes.back()}) {
            const limbs::Limbs a = gen.words(na, radix);
            limbs::Limbs expected;
            {
                TuningGuard guard(schoolbookOnly());
                expected = limbs::multiply(a, b, radix);
            }
            EXPECT_EQ(limbs::ntt::multiplyBy(a, written, b, radix), expected)
                << t.from << " level " << t.level << " at " << t.length << ", " << na << " words";
        }
    }
}

TEST(Convert, ThereAndBackOnLongTexts) {
    Operands gen(7);
    const std::pair<int, int> pairs[] = {{10, 16}, {16, 10}, {10, 7}, {7, 36}, {36, 2}, {2, 10}};
    for (const auto& [from, to] : pairs) {
        for (const std::size_t n : {std::size_t{2000}, std::size_t{60000}}) {
            const std::string text = gen.digits(n, from);
            const std::string there = convertWhole(text, from, to);
            EXPECT_EQ(convertWhole(there, to, from), stripZeros(text))
                << from << " -> " << to << ", " << n << " digits, seed " << testSeed();
        }
    }
}

// b^n - 1 written with n digits b - 1, into a base whose radix is a power of two: the value
// comes from the power itself, so no conversion stands on both sides. Where a processor of
// the other byte order once went wrong (from the 999th hex digit of 5761 nines).
TEST(Convert, PowersLessOneIntoBinaryRadixes) {
    for (const auto& [from, n, to] : {std::tuple{10, 5761, 16}, std::tuple{10, 20000, 2},
                                      std::tuple{7, 9000, 4}, std::tuple{36, 3000, 16}}) {
        const limbs::Radix& radix = limbs::radixOf(to);
        Limbs expected = limbs::power(Limbs{static_cast<limbs::Limb>(from)},
                                      static_cast<unsigned long long>(n), radix);
        limbs::subtractInPlace(expected, Limbs{1}, radix);
        const char top = from == 10 ? '9' : from == 7 ? '6' : 'Z';
        EXPECT_EQ(convertWhole(std::string(static_cast<std::size_t>(n), top), from, to),
                  limbs::toDigits(expected, radix))
            << n << " digits " << top << " from base " << from << " to " << to;
    }
}

}  // namespace
}  // namespace bazolit::kernels_test
