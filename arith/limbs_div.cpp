// Division of packed naturals: schoolbook long division, one quotient word at a time.
//
// Each quotient word is estimated from the top two words of the partial remainder and the
// top word of the divisor, then corrected (Knuth, TAOCP vol. 2, 4.3.1, algorithm D). The
// divisor is first scaled so that its top word is at least half the radix; the estimate is
// then never more than 2 too large, and the rare overshoot is repaired by adding back.

#include "arith/limbs_div.hpp"

#include <algorithm>

#include "arith/limbs.hpp"

namespace bazolit::limbs {

std::uint64_t divideByWord(LimbSpan a, std::uint64_t d, const Radix& radix, Limbs* quotient) {
    Limbs q(a.size());
    std::uint64_t r = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        const std::uint64_t current = r * radix.limbBase + a[i];  // r < d <= limbBase - 1
        q[i] = static_cast<Limb>(current / d);
        r = current % d;
    }
    if (quotient) {
        trim(q);
        *quotient = std::move(q);
    }
    return r;
}

namespace {

// u[j .. j+n] -= q * v; returns whether the result went below zero.
bool multiplySubtract(Limb* u, LimbSpan v, std::uint64_t q, const Radix& radix) {
    const std::int64_t limbBase = static_cast<std::int64_t>(radix.limbBase);
    std::uint64_t carry = 0;
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::uint64_t low;
        carry = radix.divideWord(q * v[i] + carry, low);
        std::int64_t d = std::int64_t{u[i]} - static_cast<std::int64_t>(low) - borrow;
        borrow = d < 0;
        u[i] = static_cast<Limb>(borrow ? d + limbBase : d);
    }
    std::int64_t top = std::int64_t{u[v.size()]} - static_cast<std::int64_t>(carry) - borrow;
    const bool negative = top < 0;
    u[v.size()] = static_cast<Limb>(negative ? top + limbBase : top);
    return negative;
}

// u[j .. j+n] += v, dropping the carry out of the top word (it cancels the borrow that
// made the partial remainder negative).
void addBack(Limb* u, LimbSpan v, const Radix& radix) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::uint64_t s = std::uint64_t{u[i]} + v[i] + carry;
        carry = s >= radix.limbBase;
        u[i] = static_cast<Limb>(carry ? s - radix.limbBase : s);
    }
    std::uint64_t s = std::uint64_t{u[v.size()]} + carry;
    u[v.size()] = static_cast<Limb>(s >= radix.limbBase ? s - radix.limbBase : s);
}

// The estimate of one quotient word from the top words of u and v, corrected so that it is
// at most one too large.
std::uint64_t estimateQuotientWord(const Limb* u, LimbSpan v, const Radix& radix) {
    const std::size_t n = v.size();
    const std::uint64_t limbBase = radix.limbBase;
    const std::uint64_t top = std::uint64_t{u[n]} * limbBase + u[n - 1];
    std::uint64_t q = top / v[n - 1];
    std::uint64_t r = top % v[n - 1];
    while (q >= limbBase ||
           static_cast<Wide>(q) * v[n - 2] > static_cast<Wide>(r) * limbBase + u[n - 2]) {
        --q;
        r += v[n - 1];
        if (r >= limbBase) break;
    }
    return q;
}

}  // namespace

void divideSchoolbook(LimbSpan a, LimbSpan b, const Radix& radix, Limbs* quotient,
                      Limbs* remainder) {
    // Scale both so the divisor's top word is at least half the radix.
    const std::uint32_t scale =
        static_cast<std::uint32_t>(radix.limbBase / (std::uint64_t{b.back()} + 1));
    Limbs v = scale == 1 ? Limbs(b.begin(), b.end()) : multiplySmall(b, scale, radix);
    Limbs u = scale == 1 ? Limbs(a.begin(), a.end()) : multiplySmall(a, scale, radix);
    const std::size_t n = v.size();
    u.resize(std::max(u.size(), a.size()) + 1, 0);
    const std::size_t m = u.size() - n - 1;
    Limbs q(m + 1, 0);
    for (std::size_t j = m + 1; j-- > 0;) {
        std::uint64_t qWord = estimateQuotientWord(u.data() + j, v, radix);
        if (qWord != 0 && multiplySubtract(u.data() + j, v, qWord, radix)) {
            --qWord;
            addBack(u.data() + j, v, radix);
        }
        q[j] = static_cast<Limb>(qWord);
    }
    if (quotient) {
        trim(q);
        *quotient = std::move(q);
    }
    if (remainder) {
        u.resize(n);
        trim(u);
        if (scale != 1) divideByWord(u, scale, radix, &u);
        *remainder = std::move(u);
    }
}

void divide(LimbSpan a, LimbSpan b, const Radix& radix, Limbs* quotient, Limbs* remainder) {
    a = trimmed(a);
    b = trimmed(b);
    if (compare(a, b) < 0) {
        if (quotient) quotient->clear();
        if (remainder) remainder->assign(a.begin(), a.end());
        return;
    }
    if (b.size() == 1) {
        const std::uint64_t r = divideByWord(a, b[0], radix, quotient);
        if (remainder) {
            remainder->clear();
            if (r != 0) remainder->push_back(static_cast<Limb>(r));
        }
        return;
    }
    // The reciprocal pays once both the divisor and the quotient are long.
    const std::size_t n = tuning().newtonWords;
    if (b.size() >= n && a.size() - b.size() + 1 >= n) {
        divideByReciprocal(a, b, radix, quotient, remainder);
    } else {
        divideSchoolbook(a, b, radix, quotient, remainder);
    }
}

}  // namespace bazolit::limbs
