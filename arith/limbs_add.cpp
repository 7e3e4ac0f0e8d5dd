// Addition and subtraction of packed naturals: one pass, carry or borrow of 0 or 1.

#include <algorithm>

#include "arith/limbs.hpp"

namespace bazolit::limbs {

// Sums and differences of numbers held as words in radix limbBase, lowest word first. addShifted
// and subtractInPlace update an accumulator; add and subtract run them on a copy of one operand.
// addShifted adds x * limbBase^offset and may reallocate acc, so x must not view acc's words.
void addShifted(Limbs& acc, LimbSpan x, std::size_t offset, const Radix& radix) {
    x = trimmed(x);
    if (x.empty()) return;
    if (acc.size() < offset + x.size()) acc.resize(offset + x.size(), 0);
    const std::uint64_t limbBase = radix.limbBase;
    std::uint64_t carry = 0;
    std::size_t i = 0;
    for (; i < x.size(); ++i) {
        std::uint64_t s = std::uint64_t{acc[offset + i]} + x[i] + carry;
        carry = s >= limbBase;
        acc[offset + i] = static_cast<Limb>(carry ? s - limbBase : s);
    }
    // With limbBase 10^9, a carry into 999999999 leaves 0 and moves on, past the top into a new
    // word.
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

// acc must not be less than x: the first loop indexes acc by x's length, and a borrow past the top
// is dropped.
void subtractInPlace(Limbs& acc, LimbSpan x, const Radix& radix) {
    x = trimmed(x);
    const std::int64_t limbBase = static_cast<std::int64_t>(radix.limbBase);
    std::int64_t borrow = 0;
    std::size_t i = 0;
    for (; i < x.size(); ++i) {
        std::int64_t d = std::int64_t{acc[i]} - x[i] - borrow;
        // d is at least 0 - (limbBase - 1) - 1 = -limbBase, so adding limbBase once suffices.
        borrow = d < 0;
        acc[i] = static_cast<Limb>(borrow ? d + limbBase : d);
    }
    for (; borrow != 0 && i < acc.size(); ++i) {
        std::int64_t d = std::int64_t{acc[i]} - borrow;
        borrow = d < 0;
        acc[i] = static_cast<Limb>(borrow ? d + limbBase : d);
    }
    trim(acc);
}

Limbs subtract(LimbSpan a, LimbSpan b, const Radix& radix) {
    Limbs result(a.begin(), a.end());
    subtractInPlace(result, b, radix);
    return result;
}

}  // namespace bazolit::limbs
