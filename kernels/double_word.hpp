#pragma once
// DoubleWord: an unsigned 128-bit number as two 64-bit halves, for compilers without
// unsigned __int128 (every 32-bit target). It has what the kernels do with double words and
// nothing more: sums, differences, products (a 64 by 64-bit product is four 32-bit ones),
// shifts, comparisons, quotients, and the cut to one word with static_cast; every result is
// the one unsigned __int128 gives, modulo 2^128. dispatch.hpp chooses between the two.

#include <cstdint>

namespace bazolit::limbs {

class DoubleWord {
public:
    constexpr DoubleWord() = default;
    // Implicit, as a 64-bit word widens to unsigned __int128.
    constexpr DoubleWord(std::uint64_t low) : low_(low) {}

    // The low word, or its low half, as static_cast cuts unsigned __int128.
    constexpr explicit operator std::uint64_t() const { return low_; }
    constexpr explicit operator std::uint32_t() const { return static_cast<std::uint32_t>(low_); }
    constexpr explicit operator bool() const { return (low_ | high_) != 0; }

    // a * b, exact: the four products of their 32-bit halves, the middle ones' carries
    // gathered in one word (below 3 2^32).
    static constexpr DoubleWord product(std::uint64_t a, std::uint64_t b) {
        const std::uint64_t a0 = a & kLow32, a1 = a >> 32, b0 = b & kLow32, b1 = b >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        const std::uint64_t middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
        return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kLow32)};
    }

    friend constexpr DoubleWord operator+(DoubleWord x, DoubleWord y) {
        const std::uint64_t low = x.low_ + y.low_;
        return {x.high_ + y.high_ + (low < x.low_), low};
    }
    friend constexpr DoubleWord operator-(DoubleWord x, DoubleWord y) {
        return {x.high_ - y.high_ - (x.low_ < y.low_), x.low_ - y.low_};
    }
    friend constexpr DoubleWord operator*(DoubleWord x, DoubleWord y) {
        DoubleWord p = product(x.low_, y.low_);
        p.high_ += x.high_ * y.low_ + x.low_ * y.high_;
        return p;
    }
    friend constexpr DoubleWord operator<<(DoubleWord x, int shift) {
        if (shift == 0) return x;
        if (shift >= 64) return {x.low_ << (shift - 64), 0};
        return {(x.high_ << shift) | (x.low_ >> (64 - shift)), x.low_ << shift};
    }
    friend constexpr DoubleWord operator>>(DoubleWord x, int shift) {
        if (shift == 0) return x;
        if (shift >= 64) return {0, x.high_ >> (shift - 64)};
        return {x.high_ >> shift, (x.low_ >> shift) | (x.high_ << (64 - shift))};
    }
    friend constexpr DoubleWord operator~(DoubleWord x) { return {~x.high_, ~x.low_}; }
    friend constexpr DoubleWord operator/(DoubleWord x, DoubleWord d) {
        DoubleWord remainder;
        return divide(x, d, remainder);
    }
    friend constexpr DoubleWord operator%(DoubleWord x, DoubleWord d) {
        DoubleWord remainder;
        divide(x, d, remainder);
        return remainder;
    }

    constexpr DoubleWord& operator+=(DoubleWord y) { return *this = *this + y; }
    constexpr DoubleWord& operator-=(DoubleWord y) { return *this = *this - y; }
    constexpr DoubleWord& operator*=(DoubleWord y) { return *this = *this * y; }
    constexpr DoubleWord& operator--() { return *this = *this - 1; }
    constexpr DoubleWord& operator++() { return *this = *this + 1; }

    friend constexpr bool operator==(DoubleWord x, DoubleWord y) {
        return x.high_ == y.high_ && x.low_ == y.low_;
    }
    friend constexpr bool operator<(DoubleWord x, DoubleWord y) {
        return x.high_ != y.high_ ? x.high_ < y.high_ : x.low_ < y.low_;
    }
    friend constexpr bool operator>(DoubleWord x, DoubleWord y) { return y < x; }
    friend constexpr bool operator<=(DoubleWord x, DoubleWord y) { return !(y < x); }
    friend constexpr bool operator>=(DoubleWord x, DoubleWord y) { return !(x < y); }

private:
    static constexpr std::uint64_t kLow32 = 0xFFFFFFFF;

    constexpr DoubleWord(std::uint64_t high, std::uint64_t low) : low_(low), high_(high) {}

    // x / d, with x % d in remainder; d != 0. A divisor below 2^32, as every one on a path
    // that runs per word, goes by four divisions of 64 by 32 bits; a larger one bit by bit
    // (the kernels divide so only to set up a reciprocal).
    static constexpr DoubleWord divide(DoubleWord x, DoubleWord d, DoubleWord& remainder) {
        if (d.high_ == 0 && d.low_ <= kLow32) {
            const std::uint64_t divisor = d.low_;
            std::uint64_t r = 0;
            std::uint64_t parts[4] = {x.high_ >> 32, x.high_ & kLow32, x.low_ >> 32,
                                      x.low_ & kLow32};
            for (std::uint64_t& part : parts) {
                const std::uint64_t current = (r << 32) | part;  // r < divisor < 2^32
                part = current / divisor;
                r = current % divisor;
            }
            remainder = r;
            return {(parts[0] << 32) | parts[1], (parts[2] << 32) | parts[3]};
        }
        DoubleWord q, r;
        for (int bit = 127; bit >= 0; --bit) {
            // r < d before the shift; r 2^1 + the next bit fits 128 bits unless d's top bit
            // is set, where the bit shifted out says r >= d.
            const bool over = (r.high_ >> 63) != 0;
            r = (r << 1) + ((x >> bit).low_ & 1);
            if (over || r >= d) {
                r -= d;
                q = q + (DoubleWord{1} << bit);
            }
        }
        remainder = r;
        return q;
    }

    std::uint64_t low_ = 0, high_ = 0;
};

}  // namespace bazolit::limbs
