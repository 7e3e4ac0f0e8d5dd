// Division of long packed naturals by a Newton reciprocal.
//
// The method. The divisor d (n words in radix B) is first scaled by a small factor so that
// its top word is at least floor(B / 2), as the schoolbook division does; the quotient is
// unchanged and the remainder is scaled back at the end. Then Y, about B^(2L) / d, is
// found by Newton's iteration Y' = Y + Y (B^(2L) - d Y) / B^(2L), in exact integers: the
// reciprocal of the top h = L/2 + 1 words gives the first half of the digits, and one step
// of the iteration, with one product d * Y_h and one short product by the error, gives
// the rest. Below the threshold the reciprocal is a schoolbook division of B^(2L).
//
// Y lies within 2 of X = B^(2L) / d at every length. The base case is X cut. A step starts
// from Y0 = yh B^(L-h), within (c + k) B^(L-h) of X when yh is within k of its own X: the
// top h words of d cut lose less than B^(L-h), which moves X by less than B^(2L) over their
// value times d's, and both are at least floor(B / 2) / B of a power of B, so c =
// 4 B^2 / (B - 1)^2 < 4.01 (B is odd in the odd bases, and above 2^27 in all). Newton's step
// leaves (X - Y0)^2 / X, below (c + k)^2 B^(L-2h) <= (c + k)^2 / B, as X >= B^L and
// 2h >= L + 1; and the words of the error dropped and the correction cut add less than 2 / B
// and 1. So k stays below 2. The iteration is a recursion on the top h words, ceil(log2 L)
// steps deep, with no loop of its own: what it leaves is held to its bound where the
// estimate it gives is corrected (correct), which refuses a step past kMaxCorrections.
//
// A quotient no longer than the divisor comes from the top L = m + 2 words of both
// operands (m + 1 quotient words): q ~ (a_top * Y) / B^(2L); up to a quarter longer, from
// both shifted up to L words. A longer quotient is taken n words at a time, each block from the
// remainder so far and the next n words of the dividend, with the one reciprocal of the whole
// divisor.
//
// A quotient at least three quarters as long as the divisor, or longer than 2^18 words, is
// found in blocks of equal length from the top (divideInBlocks): each block is the short
// quotient of the remainder so far and the next words of the dividend, from the top words of
// both and the one reciprocal of the divisor's top block + 2 words. The reciprocal and the
// estimates are then a block long, and only the check of each block, a product whose
// transform length the divisor alone sets, reads the whole divisor: in two halves
// the reciprocal is half as long and each estimate's product half as long as the whole
// quotient's, for one more check (see quotientBlocks for the figures and where it stops
// paying).
//
// The estimate is then made exact: r = a - q d is computed with one more product, and q is
// stepped down while q d > a and up while r >= d. As r is known to lie within a few d of
// zero, only q d modulo B^L - 1 is needed, L the least transform length above n + 1 words:
// a cyclic convolution of L points with no zero padding, half the length of the full
// product (2n words) wherever that passes a power of two, which at a quotient of 2n by n
// words it nearly always does. The estimate is within 2 units (see kMaxCorrections), so
// these steps are few, and a bound of 4 holds them; the quotient returned satisfies
// q d <= a < (q + 1) d.
//
// Two more products go short. In the Newton step d yh is known to lie within B^(L+1) of
// B^(L+h), so it is taken modulo B^N - 1 for N = lengthFor(L + 3), as the check above; and
// the estimate leaves out the lowest L - 2 words of the dividend (see estimateQuotient), a
// product of 2L words, not 3L. Against the full products (runs interleaved, best of twenty)
// quotients of 10^4 by 5000 decimal digits take 0.91 of the time, and of 10^5 by 50000 0.69.
//
// Memory: the operands are read in place, copied only where the scale changes them, and a
// dividend shifted up to L words is read as it stands (estimateQuotient's shift). Where the
// caller gives its operands up (divideTaking), they are scaled in place; a divisor shifted up
// is scaled into the shifted block, which then serves as the divisor too, and the reciprocal
// is freed as soon as the estimate's product has read it. The Newton step reads B^(L+h)
// modulo B^N - 1 as the short power it is (no block of L + h words), and the wrapped product
// allocates its words after its transforms. In three blocks, rewritten in place in the
// dividend's words, the longest product is a block's check (3 * 2^18 points, 7 MiB of
// residues, cut to the divisor's words + 2: see lowDifference), not the estimate of the whole
// quotient (2^20 points, 13 MiB of residues and the 4 MiB roots table the primes share), and
// the quotient's own words are written only once the products are done. The peak of a
// quotient of 10^7 by 5 * 10^6 decimal digits is 52.9 MiB, the benchmark's second call with
// the first one's text held (GMP's 56.5).
//
// Cost: the reciprocal about two products of its length, the estimate and the check one
// each, so a quotient of 2n by n words costs a few products of n words (limbs_ntt.cpp).
// The threshold (limbs.cpp's tuning, newtonWords) is where this overtakes the schoolbook.

#include <algorithm>
#include <vector>

#include "kernels/kernels.hpp"
#include "kernels/limbs_div.hpp"
#include "kernels/limbs_ntt.hpp"
#include "kernels/limbs_wide.hpp"
#include "kernels/parallel.hpp"
#include "kernels/work.hpp"

namespace bazolit::limbs {

namespace {

Limbs radixPower(std::size_t k) {
    Limbs r(k + 1, 0);
    r[k] = 1;
    return r;
}

Limbs shiftedUp(LimbSpan a, std::size_t k) {
    a = trimmed(a);
    if (a.empty()) return {};
    Limbs r(k + a.size(), 0);
    std::copy(a.begin(), a.end(), r.begin() + static_cast<std::ptrdiff_t>(k));
    return r;
}

LimbSpan shiftedDown(LimbSpan a, std::size_t k) {
    return a.size() > k ? a.subspan(k) : LimbSpan{};
}

// B^length - 1 - x, word by word (no borrows), for x of at most `length` words.
Limbs complement(LimbSpan x, std::size_t length, const Radix& radix) {
    Limbs r(length);
    for (std::size_t i = 0; i < length; ++i) {
        r[i] = static_cast<Limb>(radix.limbBase - 1 - (i < x.size() ? x[i] : 0));
    }
    trim(r);
    return r;
}

// out[from, to) = x - y over those words from no borrow in, x and y read as zero past their
// ends; returns the borrow out of out[to - 1].
bool differenceRange(LimbSpan x, LimbSpan y, std::size_t from, std::size_t to, Limb* out,
                     const Radix& radix) {
    const std::int64_t limbBase = static_cast<std::int64_t>(radix.limbBase);
    std::int64_t borrow = 0;
    for (std::size_t i = from; i < to; ++i) {
        const std::int64_t d =
            std::int64_t{i < x.size() ? x[i] : 0} - std::int64_t{i < y.size() ? y[i] : 0} - borrow;
        borrow = d < 0;
        out[i] = static_cast<Limb>(borrow ? d + limbBase : d);
    }
    return borrow != 0;
}

// out[0, words) = x - y modulo B^words, for x and y of at most `words` words; out may be the
// words of x or of y. Returns whether the difference went below zero. Long ones go in
// segments side by side, each from no borrow in, each segment's borrow then taken from the
// words above it, in order: the same number, so the same words.
bool differenceInto(LimbSpan x, LimbSpan y, std::size_t words, Limb* out, const Radix& radix) {
    const std::size_t grain = tuning().parallelWords;
    if (!parallel::enabled() || words < 2 * grain)
        return differenceRange(x, y, 0, words, out, radix);
    std::vector<char> borrows((words + grain - 1) / grain);
    parallel::forEach(words, grain, [&](std::size_t from, std::size_t to) {
        borrows[from / grain] = differenceRange(x, y, from, to, out, radix);
    });
    bool below = false;
    for (std::size_t s = 0; s < borrows.size(); ++s) {
        bool borrow = borrows[s] != 0;
        for (std::size_t i = (s + 1) * grain; borrow && i < words; ++i) {
            borrow = out[i] == 0;
            out[i] = static_cast<Limb>(borrow ? radix.limbBase - 1 : out[i] - 1);
        }
        below = below || borrow;
    }
    return below;
}

// u modulo B^length - 1, in at most `length` words: the sum of u's slices of `length` words.
Limbs folded(LimbSpan u, std::size_t length, const Radix& radix) {
    Limbs r(u.begin(), u.begin() + static_cast<std::ptrdiff_t>(std::min(u.size(), length)));
    for (std::size_t offset = length; offset < u.size(); offset += length) {
        addShifted(r, u.subspan(offset, std::min(length, u.size() - offset)), 0, radix);
    }
    while (r.size() > length) {
        const Limbs high(r.begin() + static_cast<std::ptrdiff_t>(length), r.end());
        r.resize(length);
        addShifted(r, high, 0, radix);
    }
    trim(r);
    return r;
}

// u - a b, known to lie within B^bound of zero, through the product modulo B^L - 1 with
// L = lengthFor(bound + 1): the difference is far inside the range that B^L - 1 tells
// apart, and the wrapped product costs a transform shorter than that of a b wherever the
// product's own length passes L. The result is the magnitude, with `negative` set below
// zero. False, and nothing set, where it does not pay.
// u is given as foldedU(L), u modulo B^L - 1 (folded, or a power of B, whose residue is a
// shorter power: the Newton step's B^(L+h) then needs no block of its own).
template <typename FoldedU>
bool wrappedDifference(FoldedU foldedU, LimbSpan a, LimbSpan b, std::size_t bound, Limbs& r,
                       bool& negative, const Radix& radix) {
    const Tuning& t = tuning();
    const std::size_t length = ntt::lengthFor(bound + 1);
    if (std::min(a.size(), b.size()) < t.nttWords || a.size() > length || b.size() > length ||
        length >= ntt::lengthFor(a.size() + b.size()) || length > ntt::maxProductWords()) {
        return false;
    }
    const Limbs product = ntt::multiplyWrapped(a, b, length, radix);
    const Limbs x = foldedU(length);
    // (x - product) mod B^L - 1, in [0, B^L - 1].
    r = compare(x, product) >= 0 ? subtract(x, product, radix)
                                 : add(x, complement(product, length, radix), radix);
    trim(r);
    negative = r.size() > bound;
    if (negative) r = complement(r, length, radix);
    return true;
}

// The same from the lowest bound + 1 words alone, where the product goes through the
// transforms and is longer than that: (u - a b) mod B^(bound+1) tells apart every value
// within B^bound of zero, and the product keeps only the residues of its lowest words, as
// the carries run upwards only. A quotient's block at 10^7 by 5 * 10^6 decimal digits is
// checked so with 3 * 2^18 points that keep 5.6 * 10^5 words a prime, not 7.4 * 10^5.
bool lowDifference(LimbSpan u, LimbSpan a, LimbSpan b, std::size_t bound, Limbs& r, bool& negative,
                   const Radix& radix) {
    const std::size_t words = bound + 1;
    if (std::min(a.size(), b.size()) < tuning().nttWords || a.size() + b.size() <= words) {
        return false;
    }
    r = multiplyLow(a, b, words, radix);
    const LimbSpan low = trimmed(u.first(std::min(u.size(), words)));
    // u - a b = +-x modulo B^words; x or B^words - x, whichever lies below B^bound, is it.
    // Both are formed in the product's own words, which no longer serve once read.
    negative = compare(low, r) < 0;
    const std::size_t longer = std::max(low.size(), r.size());
    r.resize(longer, 0);
    if (negative) {
        differenceInto(r, low, longer, r.data(), radix);
    } else {
        differenceInto(low, r, longer, r.data(), radix);
    }
    trim(r);
    if (r.size() > bound) {
        r.resize(words, 0);
        differenceInto({}, r, words, r.data(), radix);  // B^words - x
        negative = !negative;
    }
    trim(r);
    return true;
}

// About B^(2L) / d for d of L words whose top word is at least floor(B / 2), as the scale of
// divideByReciprocal leaves every divisor (in the odd radixes that can be (B - 1) / 2, as
// for 2600 digits 2 in base 5): within 2 units.
Limbs reciprocal(LimbSpan d, const Radix& radix) {
    const std::size_t length = d.size();
    BAZOLIT_CHECK(length >= 1 && 2 * std::uint64_t{d.back()} + 1 >= radix.limbBase);
    // The base case is short: below the division threshold the iteration still beats the
    // schoolbook on B^(2L), as the figures in limbs.cpp show.
    if (length <= std::max<std::size_t>(std::min<std::size_t>(tuning().newtonWords, 32), 4)) {
        Limbs y;
        divideSchoolbook(radixPower(2 * length), d, radix, &y, nullptr);
        return y;
    }
    const std::size_t h = length / 2 + 1;  // h < length, as length > 4
    const Limbs yh = reciprocal(d.subspan(length - h), radix);
    // With Y0 = yh * B^(L-h): d Y0 - B^(2L) = (d yh - B^(L+h)) B^(L-h), and e = B^(L+h) -
    // d yh lies within B^(L+1) of zero (yh is within a few units of B^(2h) over d's top h
    // words): the wrapped product finds it from L + 3 words.
    const std::size_t k = length + h;
    Limbs e;
    bool low;  // d yh <= B^(L+h)
    bool over = false;
    const auto powerFolded = [k](std::size_t wrap) { return radixPower(k % wrap); };
    if (wrappedDifference(powerFolded, d, yh, length + 2, e, over, radix)) {
        low = !over;
    } else {
        const Limbs t = radixPower(k);
        const Limbs p = multiply(d, yh, radix);
        low = compare(p, t) <= 0;
        e = low ? subtract(t, p, radix) : subtract(p, t, radix);
    }
    // Y0 e B^(L-h) / B^(2L) = yh e / B^(2h); the lowest h - 1 words of e move it by less
    // than one unit.
    const Limbs step = multiply(yh, shiftedDown(e, h - 1), radix);
    const LimbSpan correction = shiftedDown(step, h + 1);
    Limbs y = shiftedUp(yh, length - h);
    if (low) {
        addShifted(y, correction, 0, radix);
    } else {
        subtractInPlace(y, correction, radix);  // the correction is far below y
    }
    trim(y);
    return y;
}

// About u / d for y about B^(2L) / d, d of L words and u below d B^L: floor(u y / B^(2L)),
// from all but the lowest L - 2 words of u. Those would add less than B^(L-2) B^(L+1) /
// B^(2L) = 1 / B to the quotient, so the estimate is at most one unit lower, and its product
// is about 2L words where the whole u makes it 3L. With `shift`, u stands for u B^shift, so
// that a dividend shifted up to L words needs no copy: its `shift` lowest words are zero
// and among those dropped. Only the product's words that make the estimate are kept, and y,
// where given (givenY), is freed once the product has read it.
Limbs estimateQuotient(LimbSpan u, LimbSpan y, std::size_t length, const Radix& radix,
                       std::size_t shift = 0, Limbs* givenY = nullptr) {
    const std::size_t dropped = length > 2 ? length - 2 : 0;
    BAZOLIT_CHECK(shift <= dropped);
    Limbs estimate =
        multiplyHigh(shiftedDown(u, dropped - shift), y, 2 * length - dropped, radix, givenY);
    trim(estimate);
    return estimate;
}

// How far an estimate of estimateQuotient may miss the quotient of the operands it stands
// for, in units. Y is within 1 + 2^-21 of X = B^(2L) / d: the essay's k < 2, put back into
// its step, gives k < (c + 2)^2 / B + 2 / B + 1 < 1 + 39 / 2^27. Then:
// - A quotient taken n words at a time (L = n, each block u below d B^n < B^(2n)): Y's error
//   moves u Y / B^(2L) by less than (1 + 2^-21) u / B^(2n) < 1 + 2^-21, the dropped words of
//   u by less than 2 / B^2, and the floor by less than one: the estimate is within 2, on
//   either side. Two below is reached (d = B^6 - B^3 + 1, u = (B^6 - 3) d, in every base:
//   the kernels' divide tests).
// - A short quotient, or a block of divideInBlocks: the estimate is below B^(L-1) and its
//   dividend's words below B^L, so Y's error moves it by less than 2 / B^2, and cutting both
//   operands to their top words by less than 4 / B: the estimate is within 1.
// So a sound product takes at most 2 steps. The refusal comes at twice that, so that a slip
// in this reckoning would cost a broken product two steps more, never refuse a sound one.
constexpr int kMaxCorrections = 4;

// Makes the estimate q of u / d exact; returns u - q d in remainder. Each step moves q by
// one unit towards u / d, so with q within kMaxCorrections of it the steps of all three
// loops together are at most that many; one more refuses the step, in every build (a broken
// product would otherwise step on for as long as its remainder lasts, or without end).
void correct(LimbSpan u, LimbSpan d, Limbs& q, Limbs& remainder, const Radix& radix) {
    static const Limb kOne[] = {1};
    int steps = 0;
    const auto step = [&steps] {
        if (++steps > kMaxCorrections) work::refuse();
    };
    trim(q);
    bool negative = false;
    // u - q d lies within B^(n+1) of zero, n the divisor's words.
    const auto uFolded = [&](std::size_t wrap) { return folded(u, wrap, radix); };
    if (wrappedDifference(uFolded, q, d, d.size() + 1, remainder, negative, radix) ||
        lowDifference(u, q, d, d.size() + 1, remainder, negative, radix)) {
        // Below zero by `remainder`: step q down until d covers it.
        while (negative && !remainder.empty()) {
            step();
            subtractInPlace(q, kOne, radix);
            if (compare(remainder, d) <= 0) {
                remainder = subtract(d, remainder, radix);
                negative = false;
            } else {
                subtractInPlace(remainder, d, radix);
            }
        }
    } else {
        Limbs product = multiply(q, d, radix);
        while (compare(product, u) > 0) {
            step();
            subtractInPlace(q, kOne, radix);
            subtractInPlace(product, d, radix);
        }
        remainder = subtract(u, product, radix);
    }
    while (compare(remainder, d) >= 0) {
        step();
        subtractInPlace(remainder, d, radix);
        addShifted(q, kOne, 0, radix);
    }
    trim(remainder);
    trim(q);
}

// a * m in place, for m below the radix.
void scaleInPlace(Limbs& a, std::uint32_t m, const Radix& radix) {
    appendCarry(a, multiplySmallInto(a, m, radix, a.data()), radix);
    trim(a);
}

// The blocks a quotient of m + 1 words by a divisor of n words is found in: as few as keep
// each within the tuning's quotientBlockWords, and two at least where the quotient is as long
// as three quarters of the divisor (the tuning's quotientHalves), so long as a block and the
// two words of its estimate fit the divisor. Each block costs a check against the whole
// divisor, of the same length whatever the block's, while the reciprocal and the estimates
// shrink with the blocks: in halves, quotients of 2n by n decimal digits take 0.85 to 0.88 of
// the time at n = 2000 to 5 * 10^5 (warm; first calls 0.8 to 0.9), of 10^5 by 4 * 10^4 the
// same, of 10^5 by 3 * 10^4 1.03 and by 2 * 10^4 1.19 (one process each, best of 100 calls).
// As the checks do not shrink, blocks past a few would make a quotient's time grow with the
// square of its length: the tuning's quotientMostBlocks (3) holds them. Quotients of 2n by n
// decimal digits in three blocks against blocks of 2^18 words (nine and seventeen blocks):
// n = 2 * 10^7, 0.53 of the time; 4 * 10^7, 0.29. Two blocks are as quick there and 6 %
// quicker at n = 5 * 10^6, but peak 7 % higher (58.6 MiB, not 54.6); four blocks take 1.11
// of three's time at n = 2 * 10^7 and 4 * 10^7.
std::size_t quotientBlocks(std::size_t m, std::size_t n) {
    const Tuning& t = tuning();
    const std::size_t most = std::max<std::size_t>(t.quotientBlockWords, 1);
    std::size_t blocks = (m + 1 + most - 1) / most;
    blocks = std::min(blocks, std::max<std::size_t>(t.quotientMostBlocks, 1));
    if (t.quotientHalves && 4 * (m + 1) >= 3 * n) blocks = std::max<std::size_t>(blocks, 2);
    if (blocks < 2) return 1;
    const std::size_t words = (m + 1 + blocks - 1) / blocks;
    return words + 2 <= n ? blocks : 1;
}

// u / d in `blocks` blocks of quotient words, from the top, u's words w[0 .. size) rewritten
// in place: each block is the quotient of the remainder so far, which stands where the
// dividend's words it replaces stood, and the next words below it. Every block takes the
// same reciprocal, that of d's top words + 2, so the reciprocal and the estimates are a
// block long, not the whole quotient, and the longest product is the one that checks a
// block against the whole divisor. At 10^7 by 5 * 10^6 decimal digits that product (3 * 2^18
// points) replaces the estimate's of 2^20, and with it the roots table that longer transforms
// share. A block's quotient words go where its dividend's words stood above the remainder,
// quotient word i at w[n + i], so that the quotient takes no block of its own until the
// products are done; its top word, which has no room there, is kept apart. The remainder is
// left in w[0 .. n).
Limbs divideInBlocks(Limb* w, std::size_t size, LimbSpan d, std::size_t blocks,
                     const Radix& radix) {
    const std::size_t n = d.size();
    const std::size_t m = size - n;
    const std::size_t words = (m + 1 + blocks - 1) / blocks;
    const std::size_t length = words + 2;
    Limbs y = reciprocal(d.subspan(n - length), radix);
    Limb top = 0;  // quotient word m
    for (std::size_t block = blocks; block-- > 0;) {
        // current < d B^words: the remainder above (below d) and `words` words of u, or for
        // the top block u's top words, whose quotient is no longer. Below d its quotient
        // words, at w[n + begin ..), are zero already.
        const std::size_t begin = block * words;
        const std::size_t end = std::min(size, begin + n + words);
        const LimbSpan current = trimmed(LimbSpan(w + begin, end - begin));
        if (compare(current, d) < 0) continue;
        Limbs qBlock = estimateQuotient(current.subspan(n - length), y, length, radix);
        Limbs r;
        correct(current, d, qBlock, r, radix);
        std::copy(r.begin(), r.end(), w + begin);
        std::fill(w + begin + r.size(), w + end, Limb{0});
        for (std::size_t i = 0; i < qBlock.size(); ++i) {
            (begin + i < m ? w[n + begin + i] : top) = qBlock[i];
        }
    }
    Limbs q(m + 1);
    std::copy(w + n, w + size, q.begin());
    q[m] = top;
    trim(q);
    return q;
}

}  // namespace

void divideByReciprocal(LimbSpan a, LimbSpan b, const Radix& radix, Limbs* quotient,
                        Limbs* remainder, const Given& given) {
    const std::uint32_t scale =
        static_cast<std::uint32_t>(radix.limbBase / (std::uint64_t{b.back()} + 1));
    // The scale keeps the divisor's length: its top word becomes at least floor(B / 2).
    const std::size_t n = b.size();
    // The dividend is scaled in place where it is given up, else copied where the scale
    // changes it.
    Limbs uScaled;
    LimbSpan u = a;
    if (scale != 1) {
        if (given.a != nullptr) {
            scaleInPlace(*given.a, scale, radix);
            u = *given.a;
        } else {
            uScaled = multiplySmall(a, scale, radix);
            u = uScaled;
        }
    }
    const std::size_t m = u.size() - n;  // the quotient is below B^(m+1)
    // A short quotient takes L = m + 2 words of both operands: the top ones when the divisor
    // is longer, else both shifted up by the missing words (the quotient is the same). The
    // divisor, scaled, is then one block with those zeros below it, d a view above them.
    const bool shortQuotient = m + 2 <= n + n / 4;
    const std::size_t blocks = shortQuotient ? quotientBlocks(m, n) : 1;
    const std::size_t shift = blocks == 1 && shortQuotient && m + 2 > n ? m + 2 - n : 0;
    Limbs dBlock;
    LimbSpan d = b;
    if (scale != 1 || shift > 0) {
        if (scale != 1 && shift == 0 && given.b != nullptr) {
            scaleInPlace(*given.b, scale, radix);
            d = *given.b;
        } else {
            dBlock = multiplySmall(b, scale, radix, shift);
            given.releaseB();
            d = LimbSpan(dBlock).subspan(shift);
        }
    }
    BAZOLIT_CHECK(d.size() == n);
    Limbs q, r;
    if (blocks > 1) {
        // The blocks rewrite the dividend's words: those given up or scaled, else a copy.
        Limb* words = given.a != nullptr ? given.a->data() : uScaled.data();
        if (given.a == nullptr && scale == 1) {
            uScaled.assign(a.begin(), a.end());
            words = uScaled.data();
        }
        q = divideInBlocks(words, u.size(), d, blocks, radix);
        if (remainder) r = Limbs(words, words + n);
        trim(r);
    } else if (shortQuotient) {
        const std::size_t length = m + 2;
        const LimbSpan dTop = shift > 0 ? LimbSpan(dBlock) : d.subspan(n - length);
        Limbs y = reciprocal(dTop, radix);
        q = shift > 0 ? estimateQuotient(u, y, length, radix, shift, &y)
                      : estimateQuotient(u.subspan(n - length), y, length, radix, 0, &y);
        Limbs().swap(y);
        correct(u, d, q, r, radix);
    } else {
        const Limbs y = reciprocal(d, radix);
        q.assign(u.size(), 0);
        // Blocks of n words from the bottom; the top one may be shorter.
        for (std::size_t block = (u.size() - 1) / n + 1; block-- > 0;) {
            const std::size_t begin = block * n;
            const std::size_t end = std::min(u.size(), begin + n);
            Limbs current = shiftedUp(r, end - begin);
            if (current.empty()) current.assign(end - begin, 0);
            std::copy(u.begin() + static_cast<std::ptrdiff_t>(begin),
                      u.begin() + static_cast<std::ptrdiff_t>(end), current.begin());
            trim(current);
            // current < d B^(end - begin) <= B^(2n), so the estimate is within a few units.
            Limbs qBlock = estimateQuotient(current, y, n, radix);
            correct(current, d, qBlock, r, radix);
            addShifted(q, qBlock, begin, radix);
        }
        trim(q);
    }
    if (quotient) *quotient = std::move(q);
    if (remainder) {
        if (scale != 1) divideByWord(r, scale, radix, &r);
        *remainder = std::move(r);
    }
}

}  // namespace bazolit::limbs
