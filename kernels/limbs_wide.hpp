#pragma once
// Arithmetic on double words (Wide, dispatch.hpp): a word divided by the radix, and for the
// kernels that work in the radix limbBase^2 the division of a 128-bit number by a fixed
// 64-bit divisor without a division instruction.

#include <bit>
#include <cstdint>
#include <cstring>

#include "kernels/dispatch.hpp"
#include "kernels/kernels.hpp"
#include "kernels/work.hpp"

namespace bazolit::limbs {

// The estimate q = floor(x R / 2^64), R = floor((2^64 - 1) / B) >= 2^64 / B - 1, is never
// above x / B (R < 2^64 / B) and above x / B - 1 - 1 (x R / 2^64 >= x / B - x / 2^64, and
// x < 2^64): one integer short of floor(x / B) at most, for every x, so one correction
// makes it exact (the tests take the worst x, 2^64 - 1, one short in every radix); a second
// would mean a broken reciprocal, and refuses the step. The correction is a branch that the
// processor predicts (for x far below 2^64 the estimate is nearly always exact): made
// branch-free, it would lengthen every chain of carries that runs through here.
inline std::uint64_t Radix::divideWord(std::uint64_t x, std::uint64_t& remainder) const {
    std::uint64_t q = static_cast<std::uint64_t>((static_cast<Wide>(x) * reciprocal) >> 64);
    std::uint64_t r = x - q * limbBase;
    int steps = 0;
    while (r >= limbBase) {
        if (++steps > 1) work::refuse();
        ++q;
        r -= limbBase;
    }
    remainder = r;
    return q;
}

// At most three words, as every radix is above 2^27.
inline void appendCarry(Limbs& a, std::uint64_t carry, const Radix& radix) {
    while (carry != 0) {
        std::uint64_t low;
        carry = radix.divideWord(carry, low);
        a.push_back(static_cast<Limb>(low));
    }
}

// Division of 128-bit numbers by one fixed divisor d < 2^64 through its reciprocal (Moller and
// Granlund, "Improved division by invariant integers", 2011): two 64-bit products and two
// corrections, no division instruction. d = 0 stands for 2^64 and is never divided by.
class DoubleWordDivider {
public:
    explicit DoubleWordDivider(std::uint64_t d) {
        if (d == 0) return;
        shift_ = __builtin_clzll(d);
        d_ = d << shift_;
        inverse_ = static_cast<std::uint64_t>(~Wide{0} / d_ - (Wide{1} << 64));
    }

    // x / d, with x % d in remainder; x < d 2^64.
    std::uint64_t divide(Wide x, std::uint64_t& remainder) const {
        const std::uint64_t q = divideShifted(x << shift_, remainder);  // no bit is lost
        remainder >>= shift_;
        return q;
    }

    // The same for u = x 2^shift() given as it stands, with the remainder also times 2^shift():
    // a caller that multiplies can fold the shift into its factor.
    std::uint64_t divideShifted(Wide u, std::uint64_t& remainder) const {
        const std::uint64_t u1 = static_cast<std::uint64_t>(u >> 64);
        const std::uint64_t u0 = static_cast<std::uint64_t>(u);
        // (q1, q0) = inverse u1 + u, in two words, so that nothing goes through memory.
        const Wide p = static_cast<Wide>(inverse_) * u1;
        const std::uint64_t q0 = static_cast<std::uint64_t>(p) + u0;
        std::uint64_t q1 = static_cast<std::uint64_t>(p >> 64) + u1 + (q0 < u0) + 1;
        std::uint64_t r = u0 - q1 * d_;
        // The first correction goes either way about as often, so it is made without a
        // branch; the second is rare. The paper proves that these two make the quotient exact
        // for every u < d 2^64, so there is no loop to bound.
        const std::uint64_t mask = 0 - static_cast<std::uint64_t>(r > q0);
        q1 += mask;
        r += mask & d_;
        if (r >= d_) {
            ++q1;
            r -= d_;
        }
        remainder = r;
        return q1;
    }

    int shift() const { return shift_; }
    std::uint64_t divisor() const { return d_ >> shift_; }

private:
    int shift_ = 0;
    std::uint64_t d_ = 0, inverse_ = 0;
};

// The value of eight decimal digit characters, or -1 where one is not 0..9 (or where the
// processor's words are not little-endian): the bytes of one word combined in three
// products, pairs, then fours, then the eight.
inline std::int64_t eightDecimals(const char* in) {
    if constexpr (std::endian::native != std::endian::little) return -1;
    std::uint64_t x;
    std::memcpy(&x, in, 8);
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0, kZeros = 0x3030303030303030;
    if ((x & kHigh) != kZeros || ((x + 0x0606060606060606) & kHigh) != kZeros) return -1;
    x -= kZeros;
    x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FF;
    x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFF;
    x = (x * 10000 + (x >> 32)) & 0xFFFFFFFF;
    return static_cast<std::int64_t>(x);
}

}  // namespace bazolit::limbs
