#pragma once
// Arithmetic on double words for the kernels that work in the radix limbBase^2: division of
// a 128-bit number by a fixed 64-bit divisor without a division instruction.

#include <bit>
#include <cstdint>
#include <cstring>

#include "kernels/kernels.hpp"

namespace bazolit::limbs {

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
        // branch; the second is rare.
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
