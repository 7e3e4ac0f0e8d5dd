// Multiplication of packed naturals.
//
// Three methods, chosen by the length of the shorter factor (limbs::tuning()):
//  - below karatsubaWords the product is formed column by column (Comba): every word
//    product of a column is summed into a 128-bit accumulator and the column is reduced to
//    a word once, so the inner loop is a multiply and an add with carry;
//  - from there, Karatsuba's three half-size products replace four, and a long factor is
//    cut into slices of the short one's length;
//  - from nttWords on, number-theoretic transforms (limbs_ntt.cpp), whose cost grows as
//    n log n, but in steps: the transform length is the next power of two above na + nb.
//
// The thresholds, from products of two n-word factors of random words (radix 2^32 and
// 10^9 alike, g++ 12 -O3, x86-64 baseline, microseconds):
//      n     columns  Karatsuba  transforms
//     48       1.9       2.1        7.0
//     64       3.5       3.2        7.3
//     96       7.6       6.9       14.2
//    128      12.8      10.5       14.5
//    192      27.7      22.3       29.6
//    224      37.3      28.2       30.1
//    256      51.5      34.9       30.8
//    300        -       58         61
//    400        -       92         63
//    512        -      135         66
// so Karatsuba from 64 words and transforms from 240. Between 257 and about 300 words the
// transforms run at length 1024 for products that would fit 512 and tie with Karatsuba.

#include <algorithm>

#include "arith/limbs.hpp"
#include "arith/limbs_ntt.hpp"

namespace bazolit::limbs {

namespace {

// out[0 .. a.size() + b.size()) = a * b, both non-empty.
void multiplyColumns(LimbSpan a, LimbSpan b, Limb* out, const Radix& radix) {
    const std::size_t na = a.size();
    const std::size_t nb = b.size();
    const Wide limbBase = radix.limbBase;
    Wide carry = 0;
    for (std::size_t k = 0; k + 1 < na + nb; ++k) {
        Wide column = carry;
        const std::size_t first = k + 1 > nb ? k + 1 - nb : 0;
        const std::size_t last = std::min(k, na - 1);
        for (std::size_t i = first; i <= last; ++i) {
            column += static_cast<std::uint64_t>(a[i]) * b[k - i];
        }
        out[k] = static_cast<Limb>(column % limbBase);
        carry = column / limbBase;
    }
    // The product has na + nb words at most, so what is left fits the last one.
    out[na + nb - 1] = static_cast<Limb>(carry);
}

Limbs multiplyRecursive(LimbSpan a, LimbSpan b, const Radix& radix);

// A long factor times a short one: the long one in slices of the short one's length.
Limbs multiplyUnbalanced(LimbSpan a, LimbSpan b, const Radix& radix) {
    Limbs result(a.size() + b.size(), 0);
    for (std::size_t offset = 0; offset < a.size(); offset += b.size()) {
        const LimbSpan slice = a.subspan(offset, std::min(b.size(), a.size() - offset));
        addShifted(result, multiplyRecursive(slice, b, radix), offset, radix);
    }
    trim(result);
    return result;
}

Limbs multiplyKaratsuba(LimbSpan a, LimbSpan b, const Radix& radix) {
    const std::size_t half = std::max(a.size(), b.size()) / 2;
    const LimbSpan a0 = trimmed(a.first(half)), a1 = a.subspan(half);
    const LimbSpan b0 = trimmed(b.first(half)), b1 = b.subspan(half);
    const Limbs low = multiplyRecursive(a0, b0, radix);
    const Limbs high = multiplyRecursive(a1, b1, radix);
    Limbs middle = multiplyRecursive(add(a0, a1, radix), add(b0, b1, radix), radix);
    subtractInPlace(middle, low, radix);
    subtractInPlace(middle, high, radix);
    Limbs result(a.size() + b.size(), 0);
    addShifted(result, low, 0, radix);
    addShifted(result, middle, half, radix);
    addShifted(result, high, 2 * half, radix);
    trim(result);
    return result;
}

Limbs multiplyRecursive(LimbSpan a, LimbSpan b, const Radix& radix) {
    a = trimmed(a);
    b = trimmed(b);
    if (a.empty() || b.empty()) return {};
    if (a.size() < b.size()) std::swap(a, b);
    const Tuning& t = tuning();
    if (b.size() < t.karatsubaWords) {
        Limbs result(a.size() + b.size());
        multiplyColumns(a, b, result.data(), radix);
        trim(result);
        return result;
    }
    if (b.size() >= t.nttWords && a.size() + b.size() <= ntt::maxProductWords()) {
        Limbs result(a.size() + b.size());
        ntt::multiply(a, b, result.data(), radix);
        trim(result);
        return result;
    }
    if (a.size() >= 2 * b.size()) return multiplyUnbalanced(a, b, radix);
    return multiplyKaratsuba(a, b, radix);
}

}  // namespace

Limbs multiply(LimbSpan a, LimbSpan b, const Radix& radix) {
    return multiplyRecursive(a, b, radix);
}

Limbs multiplySmall(LimbSpan a, std::uint32_t m, const Radix& radix) {
    Limbs result;
    result.reserve(a.size() + 2);
    std::uint64_t carry = 0;
    for (const Limb limb : a) {
        std::uint64_t low;
        // limb * m + carry < 2^64 as long as m < limbBase <= 2^32.
        carry = radix.divideWord(std::uint64_t{limb} * m + carry, low);
        result.push_back(static_cast<Limb>(low));
    }
    while (carry != 0) {
        std::uint64_t low;
        carry = radix.divideWord(carry, low);
        result.push_back(static_cast<Limb>(low));
    }
    trim(result);
    return result;
}

Limbs power(LimbSpan a, unsigned long long n, const Radix& radix) {
    Limbs result{1};
    Limbs square(a.begin(), a.end());
    while (n != 0) {
        if (n & 1) result = multiply(result, square, radix);
        n >>= 1;
        if (n != 0) square = multiply(square, square, radix);
    }
    trim(result);
    return result;
}

}  // namespace bazolit::limbs
