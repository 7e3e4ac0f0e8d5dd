// Division of packed naturals: schoolbook long division, one quotient word at a time.
//
// Each quotient word is estimated from the top two words of the partial remainder and the
// top word of the divisor, then corrected (Knuth, TAOCP vol. 2, 4.3.1, algorithm D). The
// divisor is first scaled so that its top word is at least half the radix; the estimate is
// then never more than 2 too large, and the rare overshoot is repaired by adding back.
//
// In the radix 2^32 a word product and its carry split by shifts. In any other radix B the
// division goes to double words (radix D = B^2 < 2^64) once the divisor has doubleWords
// words: a quarter of the word products, and no 128-bit library division anywhere. The
// products of a row split independently of each other, so that no division waits on the
// carry of the one before, through a ratio fixed for the row (SplitByRatio: a high and two
// low products), and each quotient word is estimated through the reciprocal of the
// divisor's top double word (limbs_wide.hpp). Where D <= 2^63 / 3 (10^18 among them) a
// row's products are left lax, their low parts below 2D, and subtracted in signed words
// with one borrow of 0 to 3 (subtractRowSigned), some twenty instructions a word where two
// borrow chains (subtractRowUnsigned, for the larger D) take some thirty-five.
//
// The threshold doubleWords = 8 (limbs.cpp's tuning), from quotients of 2n by n decimal
// words (microseconds, the best of many runs, with the products of the rows in double words
// split by division; by the ratio they are faster still):
//      n    words   double words
//     20     1.35       1.05
//     50     6.5        4.3
//    200    87         52

#include "kernels/limbs_div.hpp"

#include <algorithm>
#include <vector>

#include "kernels/kernels.hpp"
#include "kernels/limbs_ntt.hpp"
#include "kernels/limbs_wide.hpp"
#include "kernels/progress.hpp"
#include "kernels/work.hpp"

namespace bazolit::limbs {

std::uint64_t divideByWord(LimbSpan a, std::uint64_t d, const Radix& radix, Limbs* quotient) {
    BAZOLIT_CHECK(d != 0 && d < radix.limbBase);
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
//
// In the radix 2^32 the carry of q v[i] + carry is a shift. Elsewhere the division by the
// radix would sit on the chain of carries, so every word product q v[i] is split into
// hi B + lo by itself, no division waiting on the one before, and word i loses
// s = lo_i + hi_(i-1) (below 2B) and the borrow; the borrow (0, 1 or 2) then comes from two
// comparisons, the only step that waits on the word before.
template <bool Binary>
bool multiplySubtractIn(Limb* u, LimbSpan v, std::uint64_t q, const Radix& radix) {
    const std::int64_t limbBase = static_cast<std::int64_t>(radix.limbBase);
    std::uint64_t carry = 0;  // the carry (binary) or the high part of the product before
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::int64_t d;
        if constexpr (Binary) {
            // q, v[i] <= B - 1 and carry < B: the sum stays below B^2 = 2^64.
            const std::uint64_t p = q * v[i] + carry;
            carry = p >> 32;
            d = std::int64_t{u[i]} - static_cast<std::int64_t>(p & 0xFFFFFFFFu) - borrow;
            borrow = d < 0;
        } else {
            std::uint64_t lo;
            const std::uint64_t hi = radix.divideWord(q * v[i], lo);
            d = std::int64_t{u[i]} - static_cast<std::int64_t>(lo + carry) - borrow;
            carry = hi;
            // d >= -2B: s <= 2B - 2 and the borrow <= 2.
            BAZOLIT_CHECK(d >= -2 * limbBase);
            borrow = static_cast<std::int64_t>(d < 0) + static_cast<std::int64_t>(d < -limbBase);
        }
        BAZOLIT_CHECK(d + borrow * limbBase >= 0 && d + borrow * limbBase < limbBase);
        u[i] = static_cast<Limb>(d + borrow * limbBase);
    }
    std::int64_t top = std::int64_t{u[v.size()]} - static_cast<std::int64_t>(carry) - borrow;
    const bool negative = top < 0;
    u[v.size()] = static_cast<Limb>(negative ? top + limbBase : top);
    return negative;
}

bool multiplySubtract(Limb* u, LimbSpan v, std::uint64_t q, const Radix& radix) {
    return radix.limbBase == (std::uint64_t{1} << 32) ? multiplySubtractIn<true>(u, v, q, radix)
                                                      : multiplySubtractIn<false>(u, v, q, radix);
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
    // With v's top word at least floor(B / 2) the first estimate is at most 2 too large
    // (Knuth's theorem B), and each step below is taken only while it is too large: two
    // steps at most, a third refuses.
    int steps = 0;
    while (q >= limbBase ||
           static_cast<Wide>(q) * v[n - 2] > static_cast<Wide>(r) * limbBase + u[n - 2]) {
        if (++steps > 2) work::refuse();
        --q;
        r += v[n - 1];
        if (r >= limbBase) break;
    }
    return q;
}

}  // namespace

namespace {

using Doubles = std::vector<std::uint64_t>;

// Words in the radix B as double words in the radix D = B^2: w[2i] + w[2i + 1] B.
Doubles pack(LimbSpan a, std::uint64_t limbBase) {
    Doubles d((a.size() + 1) / 2);
    for (std::size_t i = 0; i < a.size(); ++i) {
        d[i / 2] += i % 2 == 0 ? a[i] : a[i] * limbBase;
    }
    return d;
}

// Double words back into trimmed words.
Limbs unpack(const Doubles& d, const Radix& radix) {
    Limbs words(2 * d.size());
    for (std::size_t i = 0; i < d.size(); ++i) {
        std::uint64_t low;
        words[2 * i + 1] = static_cast<Limb>(radix.divideWord(d[i], low));  // d[i] < B^2
        words[2 * i] = static_cast<Limb>(low);
    }
    trim(words);
    return words;
}

// q v[i] split by D through a ratio fixed for the row, f = floor(q 2^64 / D): floor(v[i] f /
// 2^64) is the quotient or one less, as v[i] < 2^64, so the low word of q v[i] less that
// times D is below 2D (the split is "lax"). A high and two low products, where a divider
// takes two high ones and a low one. Needs D < 2^63.
struct SplitByRatio {
    std::uint64_t q, ratio, base;
    SplitByRatio(std::uint64_t q_, const DoubleWordDivider& byBase)
        : q(q_), base(byBase.divisor()) {
        std::uint64_t unused;
        ratio = byBase.divide(static_cast<Wide>(q) << 64, unused);  // q < D
    }
    std::uint64_t lax(std::uint64_t v, std::uint64_t& low) const {
        const std::uint64_t hi = static_cast<std::uint64_t>((static_cast<Wide>(v) * ratio) >> 64);
        low = q * v - hi * base;  // modulo 2^64
        return hi;
    }
    std::uint64_t operator()(std::uint64_t v, std::uint64_t& low) const {
        std::uint64_t hi = lax(v, low);
        const std::uint64_t over = 0 - static_cast<std::uint64_t>(low >= base);
        low -= over & base;
        return hi - over;
    }
};

// q v[i] split by the divider, v given shifted by the divider's shift; for any D.
struct SplitByDivider {
    std::uint64_t q;
    const DoubleWordDivider& byBase;
    std::uint64_t operator()(std::uint64_t vShifted, std::uint64_t& low) const {
        const std::uint64_t hi = byBase.divideShifted(static_cast<Wide>(q) * vShifted, low);
        low >>= byBase.shift();
        return hi;
    }
};

// w[0 .. n] -= q v in the radix D = B^2 <= 2^63 / 3, for the word q of a row; returns
// whether the result went below zero (by one D at the top exactly, as q is at most one too
// large). Word i loses the lax low part of its product, the high part of the one below and
// the borrow, in signed arithmetic: the difference lies in [-3D, D), inside 64 bits, and
// three comparisons give the borrow (0 to 3) of the next, the only step that waits on the
// word before. A row of kTwoChainWords words or more goes as two chains, its lower and upper
// halves side by side, the upper one starting with no borrow; the lower one's last borrow
// is then taken from the upper words, where it stops at the first word that holds it. The
// chains wait on each other nowhere, so that the processor runs their steps together: the
// quotient of 1000 by 500 decimal digits takes 0.93 of the time of one chain (scripts/ab.sh;
// 1.00 from 10^4 digits on, where the rows are the reciprocal's base case).
constexpr std::size_t kTwoChainWords = 8;

bool subtractRowSigned(std::uint64_t* w, const std::uint64_t* v, std::size_t n,
                       const SplitByRatio& split) {
    const std::int64_t d = static_cast<std::int64_t>(split.base);
    const auto step = [&](std::size_t i, std::uint64_t& high, std::int64_t& borrow) {
        std::uint64_t low;
        const std::uint64_t hi = split.lax(v[i], low);
        const std::int64_t x = static_cast<std::int64_t>(w[i]) - static_cast<std::int64_t>(low) -
                               static_cast<std::int64_t>(high) - borrow;
        BAZOLIT_CHECK(x >= -3 * d && x < d);
        borrow = static_cast<std::int64_t>(x < 0) + static_cast<std::int64_t>(x < -d) +
                 static_cast<std::int64_t>(x < -2 * d);
        BAZOLIT_CHECK(x + borrow * d >= 0 && x + borrow * d < d);
        w[i] = static_cast<std::uint64_t>(x + borrow * d);
        high = hi;
    };
    std::uint64_t high = 0;
    std::int64_t borrow = 0;
    if (n < kTwoChainWords) {
        for (std::size_t i = 0; i < n; ++i) step(i, high, borrow);
    } else {
        const std::size_t half = n / 2;
        std::uint64_t unused;
        std::uint64_t upperHigh = split.lax(v[half - 1], unused);
        std::int64_t upperBorrow = 0;
        for (std::size_t i = 0; i < half; ++i) {
            step(i, high, borrow);
            step(half + i, upperHigh, upperBorrow);
        }
        for (std::size_t i = 2 * half; i < n; ++i) step(i, upperHigh, upperBorrow);
        // The lower chain's borrow (0 to 3) into the upper words: a word of at least it ends
        // the run; past the first word it is 0 or 1.
        for (std::size_t i = half; borrow != 0 && i < n; ++i) {
            const std::int64_t x = static_cast<std::int64_t>(w[i]) - borrow;
            borrow = static_cast<std::int64_t>(x < 0);
            w[i] = static_cast<std::uint64_t>(x + borrow * d);
        }
        high = upperHigh;
        borrow += upperBorrow;
    }
    const std::int64_t top =
        static_cast<std::int64_t>(w[n]) - static_cast<std::int64_t>(high) - borrow;
    w[n] = static_cast<std::uint64_t>(top < 0 ? top + d : top);
    return top < 0;
}

// The same for any D below 2^64, the products split exactly: word i loses the low part of
// its product and the high part of the one below, each with a borrow chain of its own, so
// that no sum of two double words (which could pass 2^64) is formed.
template <class Split>
bool subtractRowUnsigned(std::uint64_t* w, const std::uint64_t* v, std::size_t n,
                         std::uint64_t base, const Split& split) {
    std::uint64_t high = 0, borrowLow = 0, borrowHigh = 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint64_t low;
        const std::uint64_t hi = split(v[i], low);
        const std::uint64_t s1 = low + borrowLow;  // <= D
        borrowLow = w[i] < s1;
        std::uint64_t t = w[i] - s1 + (borrowLow ? base : 0);
        const std::uint64_t s2 = high + borrowHigh;  // <= D
        borrowHigh = t < s2;
        w[i] = t - s2 + (borrowHigh ? base : 0);
        BAZOLIT_CHECK(w[i] < base);
        high = hi;
    }
    // The top: w[n] - high - both borrows; below zero by one D exactly when q was one too
    // large.
    const std::uint64_t s1 = borrowLow + borrowHigh;
    const bool first = w[n] < s1;
    std::uint64_t t = w[n] - s1 + (first ? base : 0);
    const bool second = t < high;
    w[n] = t - high + (second ? base : 0);
    return first || second;
}

// The schoolbook division in the radix D = B^2 of a radix B other than 2^32: the same steps
// as in words (estimate from the top double words, correct, multiply and subtract, add back),
// with a quarter of the word products, each a 64 by 64-bit product divided by D through its
// reciprocal. b has at least two double words.
void divideSchoolbookDoubles(LimbSpan a, LimbSpan b, const Radix& radix, Limbs* quotient,
                             Limbs* remainder) {
    const std::uint64_t base = radix.limbBase * radix.limbBase;  // B < 2^32, so D < 2^64
    const DoubleWordDivider byBase(base);
    Doubles v = pack(b, radix.limbBase);
    Doubles u = pack(a, radix.limbBase);
    u.push_back(0);
    // Scaling by floor(D / (top + 1)) brings the divisor's top double word to D / 2 at least.
    const std::uint64_t scale = base / (v.back() + 1);
    const auto scaleUp = [&](Doubles& x) {
        std::uint64_t carry = 0;
        for (std::uint64_t& limb : x) {
            // limb scale + carry < D D / 2 + D < D 2^64.
            carry = byBase.divide(static_cast<Wide>(limb) * scale + carry, limb);
        }
        return carry;
    };
    if (scale != 1) {
        // Nothing carries out: the scaled divisor's top stays within its double word, and u
        // has a spare zero double word on top.
        [[maybe_unused]] const std::uint64_t outV = scaleUp(v);
        [[maybe_unused]] const std::uint64_t outU = scaleUp(u);
        BAZOLIT_CHECK(outV == 0 && outU == 0);
    }
    const std::size_t n = v.size();
    const std::size_t m = u.size() - n - 1;
    const std::uint64_t top = v[n - 1], next = v[n - 2];
    const DoubleWordDivider byTop(top);
    // How a row's products are split and subtracted: by the ratio in signed arithmetic, by
    // the ratio with two borrow chains, or by the divider (radixes 3^20 and 23^7).
    const bool signedRows = base <= (std::uint64_t{1} << 63) / 3;
    const bool byRatio = base < (std::uint64_t{1} << 63);
    Doubles vShifted;
    if (!byRatio) {
        vShifted = v;
        for (std::uint64_t& x : vShifted) x <<= byBase.shift();  // v[i] < D < 2^(64 - shift)
    }
    Doubles q(m + 1, 0);
    for (std::size_t j = m + 1; j-- > 0;) {
        std::uint64_t* w = u.data() + j;
        // w[n] <= top, so the numerator is below top 2^64 and the estimate below D + 2.
        const Wide numerator = static_cast<Wide>(w[n]) * base + w[n - 1];
        std::uint64_t remainderOfTop;
        Wide qHat = byTop.divide(numerator, remainderOfTop);
        Wide rHat = remainderOfTop;
        // As in words: the estimate is at most 2 too large, and this brings it to at most 1,
        // in two steps at most; a third refuses. qHat * next and rHat * D stay below
        // D^2 < 2^128 where they are formed.
        int steps = 0;
        while (qHat >= base || qHat * next > rHat * base + w[n - 2]) {
            if (++steps > 2) work::refuse();
            --qHat;
            rHat += top;
            if (rHat >= base) break;
        }
        const std::uint64_t qWord = static_cast<std::uint64_t>(qHat);
        if (qWord == 0) continue;
        bool negative;  // w[0 .. n] -= qWord v went below zero
        if (signedRows) {
            negative = subtractRowSigned(w, v.data(), n, SplitByRatio(qWord, byBase));
        } else if (byRatio) {
            negative = subtractRowUnsigned(w, v.data(), n, base, SplitByRatio(qWord, byBase));
        } else {
            negative =
                subtractRowUnsigned(w, vShifted.data(), n, base, SplitByDivider{qWord, byBase});
        }
        q[j] = qWord;
        if (negative) {
            // One too many: add v back, dropping the carry out of the top.
            --q[j];
            std::uint64_t c = 0;
            for (std::size_t i = 0; i <= n; ++i) {
                const Wide t = static_cast<Wide>(w[i]) + (i < n ? v[i] : 0) + c;
                c = t >= base;
                w[i] = static_cast<std::uint64_t>(c ? t - base : t);
            }
        }
        // The row leaves w[0 .. n] in the radix D and below v, so its top word zero: one
        // adding back suffices, as the estimate is at most one too large; a top word left
        // means it was not, and refuses the step.
        if (w[n] != 0) work::refuse();
        BAZOLIT_CHECK(std::all_of(w, w + n, [base](std::uint64_t x) { return x < base; }));
    }
    if (quotient) *quotient = unpack(q, radix);
    if (remainder) {
        u.resize(n);
        if (scale != 1) {
            std::uint64_t r = 0;
            for (std::size_t i = n; i-- > 0;) {
                const Wide t = static_cast<Wide>(r) * base + u[i];  // r < scale
                u[i] = static_cast<std::uint64_t>(t / scale);
                r = static_cast<std::uint64_t>(t % scale);
            }
        }
        *remainder = unpack(u, radix);
    }
}

}  // namespace

void divideSchoolbook(LimbSpan a, LimbSpan b, const Radix& radix, Limbs* quotient,
                      Limbs* remainder) {
    BAZOLIT_CHECK(b.size() >= 2 && b.back() != 0 && compare(a, b) >= 0);
    // Three words make two double words, the least the estimate needs.
    if (radix.limbBase != (std::uint64_t{1} << 32) &&
        b.size() >= std::max<std::size_t>(tuning().doubleWords, 3)) {
        divideSchoolbookDoubles(a, b, radix, quotient, remainder);
        return;
    }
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
        // The row leaves u[j .. j + n] in the radix and below v, so its top word zero: one
        // adding back suffices (see estimateQuotientWord); a top word left refuses the step.
        if (u[j + n] != 0) work::refuse();
        BAZOLIT_CHECK(qWord < radix.limbBase && wordsBelowRadix(LimbSpan(u).subspan(j, n), radix));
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

namespace {

void divideTrimmed(LimbSpan a, LimbSpan b, const Radix& radix, Limbs* quotient, Limbs* remainder,
                   const Given& given) {
    BAZOLIT_CHECK(!b.empty());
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
        divideByReciprocal(a, b, radix, quotient, remainder, given);
    } else {
        divideSchoolbook(a, b, radix, quotient, remainder);
    }
}

}  // namespace

namespace {

// The foreseen work of a quotient, for its progress: where it goes by the reciprocal, about
// kReciprocalProducts products of the quotient's length by the divisor's (the reciprocal's
// refinements, each block's estimate and its check; measured at 10^5 to 10^7 digits).
std::uint64_t divisionCost(std::size_t na, std::size_t nb) {
    const std::size_t n = tuning().newtonWords;
    if (nb < n || na < nb || na - nb + 1 < n) return 0;
    constexpr std::uint64_t kReciprocalProducts = 4;
    return kReciprocalProducts * ntt::productCost(na - nb + 1, nb);
}

}  // namespace

void divide(LimbSpan a, LimbSpan b, const Radix& radix, Limbs* quotient, Limbs* remainder) {
    a = trimmed(a);
    b = trimmed(b);
    const progress::Estimate estimate(divisionCost(a.size(), b.size()));
    divideTrimmed(a, b, radix, quotient, remainder, {});
    BAZOLIT_CHECK(remainder == nullptr || compare(*remainder, b) < 0);
}

void divideTaking(Limbs a, Limbs b, const Radix& radix, Limbs* quotient, Limbs* remainder) {
    trim(a);
    trim(b);
    const progress::Estimate estimate(divisionCost(a.size(), b.size()));
    divideTrimmed(a, b, radix, quotient, remainder, {&a, &b});
}

}  // namespace bazolit::limbs
