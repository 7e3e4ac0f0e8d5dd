// Addition and subtraction of packed naturals: one pass, carry or borrow of 0 or 1.

#include <algorithm>

#include "kernels/kernels.hpp"
#include "kernels/limbs_wide.hpp"

namespace bazolit::limbs {

namespace {

// Words i and i + 1 of w as one 64-bit word, the higher one on top: built by shifts, not
// read through memory, so that it holds on either byte order (on a little-endian processor
// the compiler makes it one load, and the store one store).
std::uint64_t pairAt(const Limb* w, std::size_t i) {
    return std::uint64_t{w[i]} | std::uint64_t{w[i + 1]} << 32;
}
void storePair(Limb* w, std::size_t i, std::uint64_t pair) {
    w[i] = static_cast<Limb>(pair);
    w[i + 1] = static_cast<Limb>(pair >> 32);
}

// dst[0 .. n) += x[0 .. n) in the radix 2^32, two words at a time as one 64-bit addition;
// returns the carry out. The carry chain runs through one addition with carry per two
// words, where a word's carry would be a comparison and a select.
std::uint64_t addBinary(Limb* dst, const Limb* x, std::size_t n) {
    std::uint64_t carry = 0;
    std::size_t i = 0;
    for (; i + 2 <= n; i += 2) {
        const Wide s = static_cast<Wide>(pairAt(dst, i)) + pairAt(x, i) + carry;
        storePair(dst, i, static_cast<std::uint64_t>(s));
        carry = static_cast<std::uint64_t>(s >> 64);
    }
    for (; i < n; ++i) {
        const std::uint64_t s = std::uint64_t{dst[i]} + x[i] + carry;
        dst[i] = static_cast<Limb>(s);
        carry = s >> 32;
    }
    return carry;
}

}  // namespace

void addShifted(Limbs& acc, LimbSpan x, std::size_t offset, const Radix& radix) {
    x = trimmed(x);
    if (x.empty()) return;
    if (acc.size() < offset + x.size()) acc.resize(offset + x.size(), 0);
    const std::uint64_t limbBase = radix.limbBase;
    std::uint64_t carry = 0;
    std::size_t i = 0;
    if (limbBase == (std::uint64_t{1} << 32)) {
        carry = addBinary(acc.data() + offset, x.data(), x.size());
        i = x.size();
    }
    for (; i < x.size(); ++i) {
        std::uint64_t s = std::uint64_t{acc[offset + i]} + x[i] + carry;
        carry = s >= limbBase;
        acc[offset + i] = static_cast<Limb>(carry ? s - limbBase : s);
    }
    for (std::size_t j = offset + i; carry != 0; ++j) {
        if (j == acc.size()) acc.push_back(0);
        std::uint64_t s = std::uint64_t{acc[j]} + carry;
        carry = s >= limbBase;
        acc[j] = static_cast<Limb>(carry ? s - limbBase : s);
    }
}

Limbs add(LimbSpan a, LimbSpan b, const Radix& radix) {
    if (a.size() < b.size()) std::swap(a, b);
    Limbs result(a.begin(), a.end());
    addShifted(result, b, 0, radix);
    trim(result);
    return result;
}

void subtractInPlace(Limbs& acc, LimbSpan x, const Radix& radix) {
    x = trimmed(x);
    BAZOLIT_CHECK(compare(acc, x) >= 0);
    const std::int64_t limbBase = static_cast<std::int64_t>(radix.limbBase);
    std::int64_t borrow = 0;
    std::size_t i = 0;
    for (; i < x.size(); ++i) {
        std::int64_t d = std::int64_t{acc[i]} - x[i] - borrow;
        borrow = d < 0;
        acc[i] = static_cast<Limb>(borrow ? d + limbBase : d);
    }
    for (; borrow != 0 && i < acc.size(); ++i) {
        std::int64_t d = std::int64_t{acc[i]} - borrow;
        borrow = d < 0;
        acc[i] = static_cast<Limb>(borrow ? d + limbBase : d);
    }
    BAZOLIT_CHECK(borrow == 0);
    trim(acc);
}

Limbs subtract(LimbSpan a, LimbSpan b, const Radix& radix) {
    Limbs result(a.begin(), a.end());
    subtractInPlace(result, b, radix);
    return result;
}

}  // namespace bazolit::limbs
