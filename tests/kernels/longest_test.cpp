// Products at the transforms' longest lengths and past them: operands of millions of words,
// in a program of their own, so that the everyday kernel tests stay quick in every build.

#include <gtest/gtest.h>

#include "kernel_fixtures.hpp"
#include "kernels/kernels.hpp"
#include "kernels/limbs_ntt.hpp"

namespace bazolit::kernels_test {
namespace {

using limbs::Limbs;

// x modulo the prime q = 2^32 - 5, x in the radix 2^32.
std::uint64_t modQ(const Limbs& x) {
    constexpr std::uint64_t q = 4294967291u;
    std::uint64_t r = 0;
    for (std::size_t i = x.size(); i-- > 0;) r = ((r << 32) + x[i]) % q;
    return r;
}

// The longest lengths: 3 * 2^22 and 3 * 2^23 points, past the longest power of two whose roots
// the primes have, and products longer than any transform, split until their parts fit. No
// schoolbook follows these, so the products are checked modulo a prime.
TEST(Multiply, LongestTransformsAndPastThem) {
    const std::size_t m = std::size_t{1} << 23;
    struct Row {
        std::size_t words, length;
    } lengths[] = {
        {m, m}, {m + 1, 3 * m / 2}, {3 * m / 2 + 1, 3 * m}, {2 * m, 3 * m}, {3 * m, 3 * m}};
    for (const Row& row : lengths) {
        EXPECT_EQ(limbs::ntt::lengthFor(row.words), row.length) << row.words << " words";
    }
    EXPECT_EQ(limbs::ntt::maxProductWords(), 3 * m);
    Operands gen(6);
    const limbs::Radix& radix = limbs::radixOf(16);
    constexpr std::uint64_t q = 4294967291u;
    for (const std::size_t na : {m / 2 + 1000, m + 1000, 3 * m - 1000}) {
        const std::size_t nb = na > 2 * m ? 2000 : na - 500;
        const Limbs a = gen.words(na, radix), b = gen.words(nb, radix);
        const Limbs product = limbs::multiply(a, b, radix);
        EXPECT_EQ(modQ(product), modQ(a) * modQ(b) % q) << na << " x " << nb << " words";
        EXPECT_TRUE(product.size() + 1 >= na + nb && product.size() <= na + nb)
            << na << " x " << nb << " words";
    }
}

}  // namespace
}  // namespace bazolit::kernels_test
