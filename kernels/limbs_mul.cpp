// Multiplication of packed naturals.
//
// Products in the radix 2^32 below the transforms go by 64-bit words (limbs_binary.cpp).
// In every other radix, three methods (limbs::tuning()):
//  - the schoolbook, by rows: every word of the shorter factor times all of the longer one is
//    added into per-column sums, the low and high halves of the word products summed apart,
//    so that no carry chain binds one product to the next and the compiler vectorizes the
//    rows (four at a time, so that a column's sums are loaded and stored once for four
//    products); one pass at the end carries the columns in the radix by two multiplications
//    with the reciprocal of the radix, never by a 128-bit library division. The loop is
//    built twice, for the baseline and for AVX2, and the latter runs where the processor
//    has it (wideLoops());
//  - Karatsuba's three half-size products in place of four, from karatsubaWords of the
//    shorter factor, a long factor cut into slices of the short one's length;
//  - number-theoretic transforms (limbs_ntt.cpp) from nttWords of the shorter factor, where
//    they pay: their cost grows as L log L in steps, L the next power of two above na + nb,
//    so with nttCost set they are taken only while na nb >= nttCost L log2 L, and a product
//    just past a power of two stays with the schoolbook. A product longer than one transform
//    holds (3 * 2^23 words) goes by Karatsuba or in slices, in every radix, until its parts
//    fit the transforms again.
//
// The thresholds, from products of two n-word factors of random words (g++ 12 -O2, one core
// of an AMD EPYC, microseconds, the best of many runs on a shared machine). With AVX2:
//      n    schoolbook  Karatsuba  transforms     (radix 10^9)
//     32       0.77       0.77        1.15
//     64       1.88       2.71        2.30
//     96       3.52       4.46        4.31
//    128       5.23       9.24        4.68        L = 256
//    136       5.94      10.22        8.72        L = 512
//    160       7.62      11.98        9.00
//    192      10.21      15.07        9.11
//    256      16.93      29.79        9.76
//    264      17.37      31.46       18.50        L = 1024
//    300      21.83      35.15       19.03
//    384      34.24      47.64       19.84
// so the transforms from 96 words where 7 L log2 L <= na nb (the schoolbook costs about
// 0.28 ns a word product, a transform about 2 ns a point and level), and Karatsuba, which
// the vectorized rows outrun, only beyond 400 words, where the transforms always pay. On the
// baseline, without the wide loops: Karatsuba from 64 words, transforms from 240, whatever the
// fill (nttCost 0), from these figures of the columns without vector instructions:
//      n     columns  Karatsuba  transforms
//     64       3.5       3.2        7.3
//    128      12.8      10.5       14.5
//    256      51.5      34.9       30.8
//    400        -       92         63

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#include "kernels/dispatch.hpp"
#include "kernels/kernels.hpp"
#include "kernels/limbs_binary.hpp"
#include "kernels/limbs_div.hpp"
#include "kernels/limbs_ntt.hpp"
#include "kernels/limbs_wide.hpp"
#include "kernels/parallel.hpp"
#include "kernels/progress.hpp"

namespace bazolit::limbs {

namespace {

// column / limbBase, with column % limbBase in low; column < 2^64 limbBase, so the quotient
// fits 64 bits. Two steps of long division by the word radix, each a multiplication by its
// reciprocal (Radix::divideWord), none of them a 128-bit library division.
inline std::uint64_t divideColumn(Wide column, const Radix& radix, std::uint64_t& low) {
    const std::uint64_t top = static_cast<std::uint64_t>(column >> 32);  // below 2^32 limbBase
    std::uint64_t r;
    const std::uint64_t q1 = radix.divideWord(top, r);
    const std::uint64_t q0 = radix.divideWord((r << 32) | static_cast<std::uint32_t>(column), low);
    return (q1 << 32) + q0;
}

// out[0 .. na + nb) = a * b, both non-empty, by rows: every word of b times all of a is
// added into the columns, whose sums are kept as lo[k] + hi[k] * 2^32, the low and high
// halves of the word products summed apart. No carry chain binds one step to the next, so
// the row loop vectorizes (two products per instruction with SSE2, four with AVX2); each half
// stays below nb 2^32, far from 2^64. One pass at the end carries the columns in the radix.
__attribute__((always_inline)) inline void rowsBody(const Limb* ap, std::size_t na, const Limb* b,
                                                    std::size_t nb, std::uint64_t* lo,
                                                    std::uint64_t* hi, Limb* out,
                                                    const Radix& radix) {
    for (std::size_t k = 0; k < na + nb; ++k) lo[k] = hi[k] = 0;
    std::size_t j = 0;
    // Four rows at a time, so that a column's sums are loaded and stored once for four
    // products; ap is a with three zero words on either side, so that ap[i + 3 - r] = a[i - r]
    // for every i of the rows' span.
    for (; j + 4 <= nb; j += 4) {
        const std::uint64_t b0 = b[j], b1 = b[j + 1], b2 = b[j + 2], b3 = b[j + 3];
        std::uint64_t* l = lo + j;
        std::uint64_t* h = hi + j;
        for (std::size_t i = 0; i < na + 3; ++i) {
            const std::uint64_t p0 = ap[i + 3] * b0, p1 = ap[i + 2] * b1;
            const std::uint64_t p2 = ap[i + 1] * b2, p3 = ap[i] * b3;
            l[i] +=
                (p0 & 0xFFFFFFFFu) + (p1 & 0xFFFFFFFFu) + (p2 & 0xFFFFFFFFu) + (p3 & 0xFFFFFFFFu);
            h[i] += (p0 >> 32) + (p1 >> 32) + (p2 >> 32) + (p3 >> 32);
        }
    }
    for (; j < nb; ++j) {
        const std::uint64_t bj = b[j];
        std::uint64_t* l = lo + j;
        std::uint64_t* h = hi + j;
        for (std::size_t i = 0; i < na; ++i) {
            const std::uint64_t p = ap[i + 3] * bj;
            l[i] += p & 0xFFFFFFFFu;
            h[i] += p >> 32;
        }
    }
    // The carry out of a column is below nb limbBase + 1 < 2^64.
    std::uint64_t carry = 0;
    for (std::size_t k = 0; k + 1 < na + nb; ++k) {
        const Wide column = (static_cast<Wide>(hi[k]) << 32) + lo[k] + carry;
        std::uint64_t low;
        carry = divideColumn(column, radix, low);
        out[k] = static_cast<Limb>(low);
    }
    // The product has na + nb words at most, so what is left fits the last one.
    out[na + nb - 1] = static_cast<Limb>(carry);
}

void rowsPortable(const Limb* ap, std::size_t na, const Limb* b, std::size_t nb, std::uint64_t* lo,
                  std::uint64_t* hi, Limb* out, const Radix& radix) {
    rowsBody(ap, na, b, nb, lo, hi, out, radix);
}

}  // namespace

namespace x86 {

// The same rows compiled for AVX2, four products an instruction; defined only where the
// build has x86 loops (dispatch.hpp).
void rowsWide(const Limb* ap, std::size_t na, const Limb* b, std::size_t nb, std::uint64_t* lo,
              std::uint64_t* hi, Limb* out, const Radix& radix);
#if BAZOLIT_X86_LOOPS
__attribute__((target("avx2"))) void rowsWide(const Limb* ap, std::size_t na, const Limb* b,
                                              std::size_t nb, std::uint64_t* lo, std::uint64_t* hi,
                                              Limb* out, const Radix& radix) {
    rowsBody(ap, na, b, nb, lo, hi, out, radix);
}
#endif

}  // namespace x86

namespace {

// out[0 .. a.size() + b.size()) = a * b, both non-empty, in a radix other than 2^32.
void multiplyColumns(LimbSpan a, LimbSpan b, Limb* out, const Radix& radix) {
    constexpr std::size_t kStack = 256;
    const std::size_t words = a.size() + b.size();
    const bool large = words > kStack;
    // The column sums, two double words each, and a with three zero words either side.
    std::uint64_t sumsStack[2 * kStack];
    Limb paddedStack[kStack + 6];
    std::vector<std::uint64_t> sumsHeap(large ? 2 * words : 0);
    std::vector<Limb> paddedHeap(large ? a.size() + 6 : 0);
    std::uint64_t* lo = large ? sumsHeap.data() : sumsStack;
    std::uint64_t* hi = lo + words;
    Limb* ap = large ? paddedHeap.data() : paddedStack;
    ap[0] = ap[1] = ap[2] = 0;
    std::copy(a.begin(), a.end(), ap + 3);
    ap[a.size() + 3] = ap[a.size() + 4] = ap[a.size() + 5] = 0;
    if constexpr (kX86Loops) {
        if (wideLoops()) return x86::rowsWide(ap, a.size(), b.data(), b.size(), lo, hi, out, radix);
    }
    rowsPortable(ap, a.size(), b.data(), b.size(), lo, hi, out, radix);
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

// Past the longest transform, a product of two factors (not a square) may go as slices of the
// longer factor a, each within one transform with the whole of b, b transformed once and
// kept for every slice (FixedFactor): 1 + 2k transforms of the longest length for k slices,
// where Karatsuba's step takes three products of half the length, nine transforms of at
// least half the longest length, and its sums. Two slices pay: products of 1.28 * 10^8
// digits take 0.90 of Karatsuba's time in base 10 and 0.64 in base 16 on one thread (0.85
// and 0.66 on seven), for peaks 1.33 and 1.23 times as high (1.31 and 1.36 GiB: b's kept
// transform beside each slice's); three would cost seven transforms of the longest length.
// Squares keep Karatsuba, whose halves are squares again. The slices' words, under 3 * 2^22,
// keep the transforms' coefficients within their bound. 0: no such split.
std::size_t keptFactorSlices(std::size_t na, std::size_t nb, bool square) {
    const std::size_t most = ntt::maxProductWords();
    if (square || nb >= most) return 0;
    const std::size_t room = most - nb;
    constexpr std::size_t kMostSlices = 2;
    const std::size_t slices = (na + room - 1) / room;
    return slices <= kMostSlices ? slices : 0;
}

bool isSquare(LimbSpan a, LimbSpan b) {
    return a.data() == b.data() && a.size() == b.size();
}

Limbs multiplyByKeptFactor(LimbSpan a, LimbSpan b, std::size_t slices, const Radix& radix) {
    const std::size_t words = (a.size() + slices - 1) / slices;
    const FixedFactor factor(Limbs(b.begin(), b.end()), radix);
    Limbs result(a.size() + b.size(), 0);
    for (std::size_t offset = 0; offset < a.size(); offset += words)
        factor.addTimes(a.subspan(offset, std::min(words, a.size() - offset)), result, offset);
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

// Whether a transform of the product beats the methods below it: na nb word products
// against cost L log2 L for the transform length L (a cost of 0 makes it always so).
bool transformPays(std::size_t na, std::size_t nb, std::size_t cost) {
    if (cost == 0) return true;
    const std::size_t length = ntt::lengthFor(na + nb);
    std::size_t log = 0;
    while ((std::size_t{1} << log) < length) ++log;
    return na * nb >= cost * length * log;
}

// Whether a product of na by nb words may go through the transforms at all: neither factor
// empty or shorter than the tuning's nttWords, the product within the transforms' longest.
bool transformable(std::size_t na, std::size_t nb) {
    return na != 0 && nb != 0 && std::min(na, nb) >= tuning().nttWords &&
           na + nb <= ntt::maxProductWords();
}

// Whether a product of na >= nb words goes through the transforms.
bool throughTransforms(std::size_t na, std::size_t nb, const Radix& radix) {
    const Tuning& t = tuning();
    return transformable(na, nb) &&
           transformPays(na, nb,
                         radix.limbBase == (std::uint64_t{1} << 32) ? t.nttBinaryCost : t.nttCost);
}

// The same for factors in either order, either of them possibly empty.
bool throughTransforms(LimbSpan a, LimbSpan b, const Radix& radix) {
    return throughTransforms(std::max(a.size(), b.size()), std::min(a.size(), b.size()), radix);
}

Limbs multiplyRecursive(LimbSpan a, LimbSpan b, const Radix& radix) {
    a = trimmed(a);
    b = trimmed(b);
    if (a.empty() || b.empty()) return {};
    if (a.size() < b.size()) std::swap(a, b);
    if (throughTransforms(a.size(), b.size(), radix)) return ntt::multiply(a, b, radix);
    const Tuning& t = tuning();
    // A product longer than the transforms hold, of factors they would take, splits into
    // slices or by Karatsuba until its parts fit them again: in the radix 2^32 the 64-bit
    // Karatsuba below goes down to its rows, at n^1.58 where the transforms grow as n log n.
    if (a.size() + b.size() > ntt::maxProductWords() && b.size() >= t.nttWords) {
        if (const std::size_t slices = keptFactorSlices(a.size(), b.size(), isSquare(a, b));
            slices != 0)
            return multiplyByKeptFactor(a, b, slices, radix);
        if (a.size() >= 2 * b.size()) return multiplyUnbalanced(a, b, radix);
        return multiplyKaratsuba(a, b, radix);
    }
    if (radix.limbBase == (std::uint64_t{1} << 32)) {
        Limbs result(a.size() + b.size());
        binary::multiply(a, b, result.data());
        trim(result);
        return result;
    }
    // Karatsuba splits at half the longer factor; below two words the halves would not be
    // shorter than the whole, so the columns take every factor shorter than that.
    if (b.size() < std::max<std::size_t>(t.karatsubaWords, 2)) {
        Limbs result(a.size() + b.size());
        multiplyColumns(a, b, result.data(), radix);
        trim(result);
        return result;
    }
    if (a.size() >= 2 * b.size()) return multiplyUnbalanced(a, b, radix);
    return multiplyKaratsuba(a, b, radix);
}

}  // namespace

namespace {

// The foreseen work of a product, for its progress: that of its transforms, where it takes
// them (a shorter one reports nothing); past the longest transform, that of its slices'
// products, or of the three products of half the length that Karatsuba's step makes of it.
std::uint64_t costOf(std::size_t na, std::size_t nb, const Radix& radix, bool square = false) {
    if (na == 0 || nb == 0) return 0;
    if (na < nb) std::swap(na, nb);
    if (na + nb > ntt::maxProductWords()) {
        if (const std::size_t slices = keptFactorSlices(na, nb, square); slices != 0)
            return slices * costOf((na + slices - 1) / slices, nb, radix);
        return 3 * costOf((na + 1) / 2, (nb + 1) / 2, radix, square);
    }
    return throughTransforms(std::max(na, nb), std::min(na, nb), radix) ? ntt::productCost(na, nb)
                                                                        : 0;
}

}  // namespace

Limbs multiply(LimbSpan a, LimbSpan b, const Radix& radix) {
    const bool square = isSquare(a, b);
    const std::uint64_t cost = costOf(a.size(), b.size(), radix, square);
    const progress::Estimate estimate(square ? cost / 3 * 2 : cost);
    return multiplyRecursive(a, b, radix);
}

Limbs multiplyTaking(Limbs a, Limbs b, const Radix& radix) {
    trim(a);
    trim(b);
    const progress::Estimate estimate(costOf(a.size(), b.size(), radix));
    if (a.size() < b.size()) std::swap(a, b);
    if (!b.empty() && throughTransforms(a.size(), b.size(), radix))
        return ntt::multiply(a, b, radix, {&a, &b});
    return multiplyRecursive(a, b, radix);
}

Limbs multiplyTakingFirst(Limbs a, LimbSpan b, const Radix& radix) {
    trim(a);
    b = trimmed(b);
    const progress::Estimate estimate(costOf(a.size(), b.size(), radix));
    if (throughTransforms(a, b, radix)) return ntt::multiply(a, b, radix, {&a, nullptr});
    return multiplyRecursive(a, b, radix);
}

Limbs multiplyHigh(LimbSpan a, LimbSpan b, std::size_t from, const Radix& radix, Limbs* givenB) {
    a = trimmed(a);
    b = trimmed(b);
    if (throughTransforms(a, b, radix)) return ntt::multiply(a, b, radix, {nullptr, givenB}, from);
    Limbs product = multiplyRecursive(a, b, radix);
    product.erase(product.begin(),
                  product.begin() + static_cast<std::ptrdiff_t>(std::min(from, product.size())));
    return product;
}

Limbs multiplyLow(LimbSpan a, LimbSpan b, std::size_t words, const Radix& radix) {
    a = trimmed(a);
    b = trimmed(b);
    if (throughTransforms(a, b, radix)) return ntt::multiply(a, b, radix, {}, 0, words);
    Limbs product = multiplyRecursive(a, b, radix);
    if (product.size() > words) {
        product.resize(words);
        trim(product);
    }
    return product;
}

Limbs squareTaking(Limbs a, const Radix& radix) {
    trim(a);
    const progress::Estimate estimate(costOf(a.size(), a.size(), radix) / 3 * 2);
    if (!a.empty() && throughTransforms(a.size(), a.size(), radix))
        return ntt::multiply(a, a, radix, {&a, nullptr});
    return multiplyRecursive(a, a, radix);
}

struct FixedFactor::Spectra {
    std::vector<ntt::Spectrum> byLength;
};

namespace {

// A conversion's two halves may multiply by one power on two threads at once. The list of a
// factor's transforms is guarded by one of these locks, chosen by the list's address (kept
// out of the list's own block, whose size the peaks of one thread are tuned with), and while
// a thread shares its factors (FixedFactor::Shared) the list grows only into the room
// reserved for it, so that a transform stays where it was made while others are added.
std::mutex& lockOf(const void* spectra) {
    static std::mutex locks[64];
    return locks[(reinterpret_cast<std::uintptr_t>(spectra) / 64) % 64];
}

thread_local int sharedFactors = 0;

}  // namespace

FixedFactor::Shared::Shared() {
    ++sharedFactors;
}
FixedFactor::Shared::~Shared() {
    --sharedFactors;
}

void FixedFactor::reserveTransforms(std::size_t more) const {
    const std::lock_guard<std::mutex> held(lockOf(spectra_.get()));
    spectra_->byLength.reserve(spectra_->byLength.size() + more);
}

FixedFactor::FixedFactor(Limbs b, const Radix& radix)
    : value_(std::move(b)), radix_(&radix), spectra_(std::make_unique<Spectra>()) {
    trim(value_);
}
FixedFactor::~FixedFactor() = default;
FixedFactor::FixedFactor(FixedFactor&&) noexcept = default;
FixedFactor& FixedFactor::operator=(FixedFactor&&) noexcept = default;

const ntt::Spectrum* FixedFactor::spectrumFor(LimbSpan a) const {
    const LimbSpan b = value_;
    // With the factor transformed once, the transforms pay from the lower cost in every radix.
    if (!transformable(a.size(), b.size()) ||
        !transformPays(std::max(a.size(), b.size()), std::min(a.size(), b.size()),
                       tuning().nttCost)) {
        return nullptr;
    }
    const std::size_t length = ntt::productLength(a.size(), b.size());
    // Held while a missing transform is made, so that a product by it on another thread
    // waits for it rather than making it twice.
    const std::lock_guard<std::mutex> held(lockOf(spectra_.get()));
    if (const ntt::Spectrum* kept = keptAt(length)) return kept;
    std::vector<ntt::Spectrum>& list = spectra_->byLength;
    // Past the room reserved the product goes plainly: the same words.
    if (sharedFactors != 0 && list.size() == list.capacity()) return nullptr;
    return &list.emplace_back(b, length);
}

const ntt::Spectrum* FixedFactor::keptAt(std::size_t length) const {
    for (const ntt::Spectrum& s : spectra_->byLength) {
        if (s.length() == length) return &s;
    }
    return nullptr;
}

Limbs FixedFactor::times(LimbSpan a) const {
    a = trimmed(a);
    const ntt::Spectrum* spectrum = spectrumFor(a);
    if (spectrum == nullptr) return multiplyRecursive(a, value_, *radix_);
    return ntt::multiplyBy(a, *spectrum, value_, *radix_);
}

void FixedFactor::addTimes(LimbSpan a, Limbs& acc, std::size_t offset) const {
    a = trimmed(a);
    if (a.empty() || value_.empty()) return;
    const ntt::Spectrum* spectrum = spectrumFor(a);
    if (spectrum == nullptr) {
        addShifted(acc, multiplyRecursive(a, value_, *radix_), offset, *radix_);
    } else {
        ntt::multiplyBy(a, *spectrum, value_, *radix_, &acc, offset);
    }
}

bool FixedFactor::timesKept(LimbSpan a, Limbs& product) const {
    a = trimmed(a);
    const LimbSpan b = value_;
    if (!transformable(a.size(), b.size())) return false;
    const std::size_t length = ntt::productLength(a.size(), b.size());
    const ntt::Spectrum* best = nullptr;
    const std::lock_guard<std::mutex> held(lockOf(spectra_.get()));
    for (const ntt::Spectrum& s : spectra_->byLength) {
        const bool serves =
            s.length() == length ||
            (3 * s.length() <= 4 * length && ntt::fitsUnfolded(a.size(), b.size(), s.length()));
        if (serves && (best == nullptr || s.length() < best->length())) best = &s;
    }
    if (best == nullptr) return false;
    // A kept transform is never changed or dropped while the factor lives; the lock is for
    // the list only.
    product = ntt::multiplyBy(a, *best, b, *radix_);
    return true;
}

void FixedFactor::keepWrittenTransform(const std::uint32_t* residues, std::size_t length) {
    const std::lock_guard<std::mutex> held(lockOf(spectra_.get()));
    if (keptAt(length) == nullptr)
        spectra_->byLength.push_back(ntt::Spectrum::written(residues, length, value_.size()));
}

bool FixedFactor::keepsTransformAt(std::size_t length) const {
    const std::lock_guard<std::mutex> held(lockOf(spectra_.get()));
    return keptAt(length) != nullptr;
}

namespace {

// out[from, to) = a[from, to) * m from no carry in; returns the carry out of out[to - 1].
std::uint64_t multiplySmallRange(const Limb* a, std::size_t from, std::size_t to, std::uint32_t m,
                                 const Radix& radix, Limb* out) {
    std::uint64_t carry = 0;
    for (std::size_t i = from; i < to; ++i) {
        std::uint64_t low;
        // a[i] * m + carry < 2^64 as long as m < limbBase <= 2^32.
        carry = radix.divideWord(std::uint64_t{a[i]} * m + carry, low);
        out[i] = static_cast<Limb>(low);
    }
    return carry;
}

}  // namespace

std::uint64_t multiplySmallInto(LimbSpan a, std::uint32_t m, const Radix& radix, Limb* out) {
    BAZOLIT_CHECK(m < radix.limbBase);
    const std::size_t n = a.size(), grain = tuning().parallelWords;
    if (!parallel::enabled() || n < 2 * grain)
        return multiplySmallRange(a.data(), 0, n, m, radix, out);
    std::vector<std::uint64_t> carries((n + grain - 1) / grain);
    parallel::forEach(n, grain, [&](std::size_t from, std::size_t to) {
        carries[from / grain] = multiplySmallRange(a.data(), from, to, m, radix, out);
    });
    // Each segment's carry (below m) joins the words above it, in order; what passes the top
    // sums to the carry of the whole product, which is below m too.
    std::uint64_t top = 0;
    for (std::size_t s = 0; s < carries.size(); ++s) {
        std::uint64_t carry = carries[s];
        for (std::size_t i = (s + 1) * grain; carry != 0 && i < n; ++i) {
            std::uint64_t low;
            carry = radix.divideWord(out[i] + carry, low);
            out[i] = static_cast<Limb>(low);
        }
        top += carry;
    }
    return top;
}

Limbs multiplySmall(LimbSpan a, std::uint32_t m, const Radix& radix, std::size_t shift) {
    BAZOLIT_CHECK(m < radix.limbBase);
    Limbs result;
    result.reserve(shift + a.size() + 2);
    result.resize(shift + a.size());  // the shift's zero words, and words to overwrite
    const std::uint64_t carry = multiplySmallInto(a, m, radix, result.data() + shift);
    appendCarry(result, carry, radix);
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
