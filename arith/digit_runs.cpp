#include "arith/digit_runs.hpp"

#include <bit>
#include <cstring>

#include "numerals/digits.hpp"

namespace bazolit::digitruns {
namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHigh = 0x8080808080808080ULL;

std::uint64_t swapToDigitOrder(std::uint64_t w) {
    if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(w);
    return w;
}

// load: eight characters, the last of them in the lowest byte.
std::uint64_t load(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return swapToDigitOrder(w);
}

void store(char* p, std::uint64_t w) {
    w = swapToDigitOrder(w);
    std::memcpy(p, &w, sizeof w);
}

// Every byte of a word set to a small constant.
constexpr std::uint64_t everyByte(unsigned value) {
    return kOnes * value;
}

}  // namespace

DigitRuns::DigitRuns(int base) : base_(base), bias_(everyByte(256 - static_cast<unsigned>(base))) {}

// values: the digit values of eight characters. A byte that is no digit below the base
// sets bits of odd_; its value (and its neighbours', through borrows) is then meaningless.
// Each sum below stays inside its byte: the characters are cut to seven bits first.
template <bool kLetters>
std::uint64_t DigitRuns::values(std::uint64_t chars) {
    odd_ |= chars & kHigh;
    const std::uint64_t c = chars & ~kHigh;
    odd_ |= ~(c + everyByte(0x80 - '0')) & kHigh;  // below "0"
    std::uint64_t v = c - everyByte('0');
    if constexpr (kLetters) {
        const std::uint64_t letter = (v + everyByte(0x80 - ('A' - '0'))) & kHigh;
        odd_ |= (v + everyByte(0x80 - 10)) & ~letter & kHigh;  // between "9" and "A"
        v -= (letter >> 7) * ('A' - '0' - 10);
    }
    odd_ |= (v + everyByte(0x80 - static_cast<unsigned>(base_))) & kHigh;  // not below the base
    return v;
}

template <bool kLetters>
std::uint64_t DigitRuns::characters(std::uint64_t values) {
    std::uint64_t c = values + everyByte('0');
    if constexpr (kLetters) {
        c += (((values + everyByte(0x80 - 10)) & kHigh) >> 7) * ('A' - '0' - 10);
    }
    return c;
}

unsigned DigitRuns::valueAt(const char* p, std::size_t i) {
    const int v = digits::valueOf(p[i]);
    if (!digits::isDigitChar(p[i]) || v >= base_) odd_ |= 1;
    return static_cast<unsigned>(v);
}

template <bool kLetters, bool kSubtract>
unsigned DigitRuns::run(const char* x, const char* y, char* out, std::size_t n, unsigned carry) {
    std::uint64_t c = carry;
    std::size_t i = n;
    while (i >= 8) {
        i -= 8;
        const std::uint64_t vx = x != nullptr ? values<kLetters>(load(x + i)) : 0;
        const std::uint64_t vy = y != nullptr ? values<kLetters>(load(y + i)) : 0;
        std::uint64_t t;
        bool first, second;
        if constexpr (kSubtract) {
            first = __builtin_sub_overflow(vx, vy, &t);
            second = __builtin_sub_overflow(t, c, &t);
        } else {
            first = __builtin_add_overflow(vx + vy, bias_, &t);
            second = __builtin_add_overflow(t, c, &t);
        }
        c = first || second;
        // High bits: the bytes of a sum that did not carry, of a difference that borrowed;
        // both hold their digit plus 256 - base.
        const std::uint64_t biased = (t & kHigh) >> 7;
        store(out + i, characters<kLetters>(t - biased * (256 - static_cast<unsigned>(base_))));
    }
    // The first few positions one at a time.
    const unsigned base = static_cast<unsigned>(base_);
    while (i-- > 0) {
        const unsigned dx = x != nullptr ? valueAt(x, i) : 0;
        const unsigned dy = y != nullptr ? valueAt(y, i) : 0;
        unsigned v;
        if constexpr (kSubtract) {
            const unsigned taken = dy + static_cast<unsigned>(c);
            c = dx < taken;
            v = dx + (c ? base : 0) - taken;
        } else {
            v = dx + dy + static_cast<unsigned>(c);
            c = v >= base;
            v -= c ? base : 0;
        }
        out[i] = digits::charOf(static_cast<int>(v % digits::kMaxBase));
    }
    return static_cast<unsigned>(c);
}

unsigned DigitRuns::add(const char* x, const char* y, char* out, std::size_t n, unsigned carry) {
    return base_ > 10 ? run<true, false>(x, y, out, n, carry)
                      : run<false, false>(x, y, out, n, carry);
}

unsigned DigitRuns::subtract(const char* x, const char* y, char* out, std::size_t n,
                             unsigned borrow) {
    return base_ > 10 ? run<true, true>(x, y, out, n, borrow)
                      : run<false, true>(x, y, out, n, borrow);
}

}  // namespace bazolit::digitruns
