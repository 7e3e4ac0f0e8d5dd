// DoubleWord, the double word of the 32-bit targets, against the compiler's unsigned __int128
// where there is one: every operation the kernels use, on operands with runs of ones and
// zeros in both halves (where carries and borrows cross the middle).

#include "kernels/double_word.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "support/knobs.hpp"

namespace bazolit::kernels_test {
namespace {

using limbs::DoubleWord;

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Native;

DoubleWord fromNative(Native x) {
    return (DoubleWord{static_cast<std::uint64_t>(x >> 64)} << 64) + static_cast<std::uint64_t>(x);
}

void expectSame(DoubleWord got, Native expected, const char* what) {
    EXPECT_TRUE(got == fromNative(expected))
        << what << ": high " << static_cast<std::uint64_t>(got >> 64) << " low "
        << static_cast<std::uint64_t>(got) << ", expected high "
        << static_cast<std::uint64_t>(expected >> 64) << " low "
        << static_cast<std::uint64_t>(expected) << ", seed " << knobs::testSeed();
}

TEST(DoubleWord, AgreesWithUnsignedInt128) {
    std::mt19937_64 random(knobs::testSeed());
    // Words of every shape: random, all ones, zero, one bit, one bit less than a power.
    const auto word = [&random] {
        switch (random() % 5) {
            case 0:
                return ~std::uint64_t{0};
            case 1:
                return std::uint64_t{0};
            case 2:
                return std::uint64_t{1} << (random() % 64);
            case 3:
                return (std::uint64_t{1} << (random() % 64)) - 1;
            default:
                return static_cast<std::uint64_t>(random());
        }
    };
    for (std::size_t i = 0; i < knobs::caseCount(20000); ++i) {
        const Native x = (static_cast<Native>(word()) << 64) | word();
        const Native y = (static_cast<Native>(word()) << 64) | word();
        const std::uint64_t a = word(), b = word();
        const int shift = static_cast<int>(random() % 128);
        const DoubleWord dx = fromNative(x), dy = fromNative(y);
        expectSame(DoubleWord::product(a, b), static_cast<Native>(a) * b, "a * b");
        expectSame(dx + dy, x + y, "x + y");
        expectSame(dx - dy, x - y, "x - y");
        expectSame(dx * dy, x * y, "x * y");
        expectSame(dx << shift, x << shift, "x << s");
        expectSame(dx >> shift, x >> shift, "x >> s");
        expectSame(~dx, ~x, "~x");
        if (y != 0) {
            expectSame(dx / dy, x / y, "x / y");
            expectSame(dx % dy, x % y, "x % y");
        }
        const std::uint64_t small = b >> (32 + random() % 32);  // below 2^32: the fast path
        if (small != 0) {
            expectSame(dx / small, x / small, "x / small");
            expectSame(dx % small, x % small, "x % small");
        }
        EXPECT_EQ(dx < dy, x < y);
        EXPECT_EQ(dx == dy, x == y);
        EXPECT_EQ(dx >= dy, x >= y);
        EXPECT_EQ(static_cast<std::uint64_t>(dx), static_cast<std::uint64_t>(x));
        EXPECT_EQ(static_cast<std::uint32_t>(dx), static_cast<std::uint32_t>(x));
    }
}
#else
TEST(DoubleWord, AgreesWithUnsignedInt128) {
    GTEST_SKIP() << "no unsigned __int128 here: the kernels' tests run DoubleWord instead";
}
#endif

}  // namespace
}  // namespace bazolit::kernels_test
