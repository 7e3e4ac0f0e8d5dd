// Products of long packed naturals by number-theoretic transforms.
//
// The method. A product of words a[i], b[j] in radix B is the convolution
// c[k] = sum a[i] * b[k - i], followed by carrying c in radix B. Every c[k] is below
// min(na, nb) * B^2 <= 3 * 2^22 * 2^64 < 2^87.6 for products of up to 3 * 2^23 words, so it
// is fixed by its residues modulo three primes whose product exceeds 2^87.6:
//     p0 = 45 * 2^23 + 1,  p1 = 90 * 2^23 + 1,  p2 = 105 * 2^23 + 1    (all below 2^30).
// Modulo each prime the convolution is a cyclic one of length L >= na + nb, formed by a
// transform of each operand, a product point by point and an inverse transform. L is a
// power of two or three times one: 3 * 2^23 divides every p - 1, so roots of unity of
// every order 2^k and 3 * 2^k up to there exist, and the longest lengths are 2^23,
// 3 * 2^22 and 3 * 2^23 (products of 1.28 * 10^8 decimal digits need the last two). A transform of
// 3m points is one outer level of three, which splits it into three of m points (see difThird), so
// that a product of 1100 words goes through transforms of 1536 points, not 2048: against powers of
// two alone, products of 10^4 and 10^5 decimal digits take 0.84 and 0.81 of the time, text
// to text, and quotients of as many digits 0.93 and 0.80 (runs interleaved, best of twenty).
//
// A product a little longer than a length goes through that length all the same (see
// productLength and convolveFolded): its top coefficients fold onto the lowest ones, and a
// short product of the factors' lowest words takes them apart, all modulo the primes. 1700
// words go through 1536 points and a short product of 384 (the lowest 163 words of each),
// not 2048. Products of 10^4 decimal digits (2222 words: 2048 points and 384) and of 10^5
// hex digits (25000 words: 24576 and 1024) take 0.83 of the time of the longer transform,
// conversions of 10^5 digits 10 -> 16 0.97.
//
// The three residues are joined by Garner's rule, c = r0 + p0 * t1 + p0 * p1 * t2, into a 128-bit
// number and carried in radix B. The result is exact: no rounding happens anywhere, and
// the radix B (10^9, 2^32, 7^11, ...) is never left.
//
// The arithmetic. Products go through Montgomery's reduction with R = 2^32: the roots are
// stored as w * R mod p, so that reduce(x * wR) = x * w mod p with one 64-bit product, one
// 32-bit product and one 64-bit product-add, and no division. The primes are below 2^30,
// so residues can be kept lazily in [0, 2p) and a butterfly needs one conditional
// subtraction instead of three (a reduction of a product below 4p * p lands in [0, 2p)). The
// forward transform is decimation in frequency (natural order in, bit-reversed order out), the
// inverse decimation in time (bit-reversed in, natural out), so no bit-reversal pass is needed; the
// factor 1 / L of the inverse is folded into the point-by-point product. Each level of the
// transform reads its roots from a table of its own (roots[h + j] = w_{2h}^j), so the inner loops
// are unit-stride and the compiler vectorizes them. The inverse reads the same table: run with
// w in place of w^-1 it gives the values at -j mod L, and one pass reversing points 1 .. L-1
// puts them back, for half the tables' memory. Above kBlock points the transforms recurse, so
// that the lower levels run on blocks that stay in the first-level cache.
//
// Where the processor has AVX2 (and the tuning allows, wideLoops()), the transforms, the
// point-by-point products, the loading of words and Garner's rule run eight residues at a time
// (limbs_ntt_avx2.cpp); the portable loops stay for every other processor and for the tests,
// and both leave the same residues in the same order. The carrying that follows Garner's rule
// needs one division by the radix per word, no 128-bit arithmetic (see carryOut), and into
// the radix 2^32 a shift (see carryBinary); it runs as one chain, since four chains over four
// segments of the product measure 2 to 8% slower in decimal products, quotients and
// conversions. A product by a kept transform may be added into a sum as it is carried, with no
// block of its own (multiplyBy).
//
// Memory: the three primes' residues of a product, each prime keeping only the points the
// product needs once its inverse is done (2 P + L words for a product of P words, see
// keptPoints; a product wanted modulo B^k alone keeps k points, as its carries run upwards
// only), and a scratch block for the second factor,
// of L words, or past 2^20 points a third or a half of L, its transforms taken by parts
// (multiplyByParts). For the first two primes that scratch is the top of the residues'
// block, not yet written; the last prime has one of its own. A short product's blocks are
// on the stack (see Residues), a long one's on the heap. Where the caller gives its
// factors up (multiplyTaking, multiplyTakingFirst, squareTaking), their words are freed as
// soon as the last prime has read them. The product's words are carried in place over the lowest
// residues and copied out once everything else is gone (carried). The roots of transforms up to
// 2^12 points and the outer level's twiddles up to 3 * 2^11 are constants of the program
// (kFixedRoots), so that a first quotient of 10^4 digits in a process builds no table. Past
// them each prime's roots
// table grows to transforms of 2^19 points (kKeptPoints) and stays between operations; a longer
// transform reads one table that the three primes share and rebuild in turn (L words, or L/3 for
// lengths of 3m), released when the operation ends, as are the outer level's tables past
// 3 * 2^17 points. A Spectrum keeps an operand's residues (3 L words) for products by it
// that follow, or reads them where a table of the program holds them (Spectrum::written).
// Peaks of the peers benchmark's processes at 10^7 digits (MiB, operands' text and the first
// result included; GMP's in brackets): product base 16 86 (91), base 10 98 (125), base 7 83.
// The base-10 product folds its top coefficients (2^21 points for 2.2 * 10^6 words): the
// short product of the fold reads copies of the factors' lowest words.
//
// On several cores (kernels/parallel.hpp). A transform of at least the tuning's
// parallelPoints = 2^15 points runs its top two levels in one pass, in ranges of
// parallelGrain = 2^14 points side by side, and then its four quarters (its three thirds,
// after the outer level of three) as tasks, which split again down to 2^15 points: the same
// butterflies as the recursion on one thread, in another order, so the same residues. The
// two levels in one pass read and write the block once where one level at a time did twice:
// split over the cores, the top levels wait on memory. The loading of words, the point-by-point
// products, Garner's rule, the fold's fix-up and a long roots table go in ranges too, and
// the carrying of at least 2 parallelWords = 2^15 words in segments carried from no carry in,
// each segment's carry added into the words above it after, in order. Products through
// transforms of parallelPrimesPoints = 2^14 up to 3 * 2^16 points (kSideBySidePoints), which
// split into few tasks or none, run their three primes side by side, and in each prime the
// transforms of a and b side by side: each prime has a block and a scratch of its own, 6 L
// words where in turn they take about 2 P + 2 L, P the product's words. Longer products keep
// the primes one after another, their transforms splitting well by themselves: side by side
// their blocks would come back as fresh pages in every product, and past 2^19 points each
// prime would need a roots table of its own. There a prime's transforms of a and b still go
// side by side, up to the products whose b goes by parts. A product through transforms
// shorter than 2^14 points (factors below some 7 10^4 decimal digits) never leaves the
// calling thread, and a transform shorter than 2^15 points never splits: 10^3 and 10^4
// digits take the same time with one thread and with eight, and thresholds of 2^13 to 2^16
// points moved products and quotients of 10^5 to 3 10^5 digits on eight cores by less than
// the spread of a shared machine. Every task reads the tables of the thread that made it,
// built before the tasks start; none builds its own. From 2^18 points, about 2 ms, the
// transforms go so on one thread too, with a checkpoint (work.hpp) in every range, so that a
// cancel is seen within milliseconds at any length.
//
// The threshold against the schoolbook and Karatsuba (limbs_mul.cpp) is in limbs.cpp's
// tuning, with its figures in limbs_mul.cpp.

#include "kernels/limbs_ntt.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "kernels/dispatch.hpp"
#include "kernels/kernels.hpp"
#include "kernels/limbs_ntt_kernels.hpp"
#include "kernels/limbs_wide.hpp"
#include "kernels/parallel.hpp"
#include "kernels/progress.hpp"
#include "kernels/work.hpp"

namespace bazolit::limbs::ntt {

namespace {

using U32 = std::uint32_t;
using U64 = std::uint64_t;

// 2^kLogMaxLength is the longest power of two that divides every p - 1, and so the longest
// power-of-two length; three times it is the longest length of all.
constexpr int kLogMaxLength = 23;
constexpr std::size_t kMaxLength = std::size_t{3} << kLogMaxLength;
// Roots tables are kept between operations up to transforms of 2^19 and 3 * 2^17 points:
// 6 MiB of roots and at most 3 MiB of outer-level twiddles for the three primes, enough for the
// products, quotients and conversions of a million digits. Longer ones are released when
// the operation ends (releaseLargeTables). Building them again costs little arithmetic
// (see prepare), but their memory comes back fresh: at about 2.7 us a page on the machine
// measured, tables released after every product of 10^6 digits would make it 1.15 to 1.5
// times slower, while at 10^7 digits they are a tenth of the product's own memory traffic.
constexpr std::size_t kKeptPoints = std::size_t{1} << 19;
constexpr std::size_t kKeptThirds = std::size_t{1} << 17;
// Blocks of up to this many points go through all their levels at once: 16 KiB.
constexpr std::size_t kBlock = 4096;
// Transforms of at least this many points put a checkpoint between their halves on one
// thread too (see splits): a transform of 2^18 points takes about 2 ms.
constexpr std::size_t kCheckedPoints = std::size_t{1} << 18;

// The points of one pass that a task takes: the tuning's grain, a multiple of 8 (and of
// `align`).
std::size_t grainOf(std::size_t align = 8) {
    const std::size_t grain = std::max<std::size_t>(tuning().parallelGrain, align);
    return (grain + align - 1) / align * align;
}

// Whether a transform of n points goes by its top levels in ranges and its quarters (halves,
// below 64 points) as tasks (see forwardPowerOfTwo): from the tuning's parallelPoints where
// more than one thread may run, and from kCheckedPoints on one thread too, for the
// checkpoints between its parts. The butterflies are the ones the plain recursion runs, in
// another order, so the residues are the same.
bool splits(std::size_t n) {
    return n >= 8 && (n >= kCheckedPoints || (parallel::enabled() && n >= tuning().parallelPoints));
}

std::size_t log2Of(std::size_t n) {
    std::size_t k = 0;
    while ((std::size_t{1} << k) < n) ++k;
    return k;
}

constexpr U64 powMod(U64 x, U64 e, U64 p) {
    U64 r = 1;
    x %= p;
    for (; e != 0; e >>= 1) {
        if (e & 1) r = r * x % p;
        x = x * x % p;
    }
    return r;
}

// A prime's constants for Montgomery's arithmetic, its least generator, the roots of unity
// of every transform length and the lengths' inverses, worked out by the compiler: found at
// run time they would take a fifth of the first operation of a process (some fifty powers by
// `%`), even one too short to reach the transforms, and the roots and inverses, a power by `%`
// for each length and prime (some fifty in the first quotient of 10^4 digits), a few percent
// of the first quotient.
struct PrimeConstants {
    U32 p = 0;
    U32 negInverse = 0;  // -p^-1 mod 2^32
    U32 r2 = 0;          // R^2 mod p
    U32 r1 = 0;          // R mod p
    U32 generator = 0;
    // For the lengths n = 2^k and 3 * 2^k: a primitive n-th root of unity (plain, not in
    // Montgomery form), and n^-1 R^2 mod p (see Prime::scaleFor).
    std::array<U32, kLogMaxLength + 1> unityRoots{}, unityThirdRoots{};
    std::array<U32, kLogMaxLength + 1> inverseScales{}, inverseThirdScales{};
    U32 cubeRoot = 0;  // w_3 * R mod p, the outer level's omega of every length 3m
};

// x * R mod p, fully reduced.
constexpr U32 montgomeryOf(U64 x, const PrimeConstants& c) {
    return static_cast<U32>((x % c.p) * c.r1 % c.p);
}

constexpr PrimeConstants constantsOf(U32 p) {
    PrimeConstants c;
    c.p = p;
    U32 inv = p;  // Newton's iteration for p^-1 mod 2^32; each step doubles the bits
    for (int i = 0; i < 5; ++i) inv *= 2 - p * inv;
    c.negInverse = 0 - inv;
    const U64 r = (U64{1} << 32) % p;
    c.r1 = static_cast<U32>(r);
    c.r2 = static_cast<U32>(r * r % p);
    // The least generator: no x^((p - 1) / q) is 1 for a prime factor q of p - 1.
    std::array<U64, 16> factors{};
    std::size_t count = 0;
    U64 m = p - 1;
    for (U64 q = 2; q * q <= m; ++q) {
        if (m % q != 0) continue;
        factors[count++] = q;
        while (m % q == 0) m /= q;
    }
    if (m > 1) factors[count++] = m;
    for (U32 g = 2;; ++g) {
        bool ok = true;
        for (std::size_t i = 0; i < count; ++i) ok = ok && powMod(g, (p - 1) / factors[i], p) != 1;
        if (ok) {
            c.generator = g;
            break;
        }
    }
    const auto montgomery = [&c](U64 x) { return montgomeryOf(x, c); };
    for (int k = 0; k <= kLogMaxLength; ++k) {
        const U64 n = U64{1} << k;
        c.unityRoots[k] = static_cast<U32>(powMod(c.generator, (p - 1) / n, p));
        c.unityThirdRoots[k] = static_cast<U32>(powMod(c.generator, (p - 1) / (3 * n), p));
        c.inverseScales[k] = montgomery(montgomery(powMod(n, p - 2, p)));
        c.inverseThirdScales[k] = montgomery(montgomery(powMod(3 * n, p - 2, p)));
    }
    c.cubeRoot = montgomery(powMod(c.generator, (p - 1) / 3, p));
    return c;
}

constexpr std::array<PrimeConstants, 3> kPrimes{constantsOf(377487361u), constantsOf(754974721u),
                                                constantsOf(880803841u)};

// The roots tables of the short transforms, worked out by the compiler as well: transforms of
// up to kFixedPoints points read table[h + j] = w_{2h}^j * R mod p (the layout of
// Prime::roots, whose values they are), and the outer level of those of 3m points, m up to
// kFixedThirds, the twiddles w_{3m}^i * R mod p at [m + i]. Built at run time they would be
// the first quotient's and product's of 10^4 digits largest cost after the transforms
// themselves (tables grown length by length, each a chain of products on fresh pages); read
// from the program's image they cost a page fault per 64 KiB at most.
constexpr std::size_t kFixedPoints = std::size_t{1} << 12;
constexpr std::size_t kFixedThirds = std::size_t{1} << 11;

struct FixedRoots {
    std::array<U32, kFixedPoints> roots{};
    std::array<U32, 2 * kFixedThirds> thirds{};
};

// w^j * R mod p, fully reduced, at out[j] for j < n.
constexpr void fixedPowers(U32* out, std::size_t n, U64 w, const PrimeConstants& c) {
    U64 x = 1;
    for (std::size_t j = 0; j < n; ++j) {
        out[j] = montgomeryOf(x, c);
        x = x * w % c.p;
    }
}

constexpr FixedRoots fixedRootsOf(const PrimeConstants& c) {
    FixedRoots f;
    for (std::size_t k = 0; (std::size_t{1} << (k + 1)) <= kFixedPoints; ++k) {
        const std::size_t h = std::size_t{1} << k;
        fixedPowers(f.roots.data() + h, h, c.unityRoots[k + 1], c);
    }
    for (std::size_t k = 0; (std::size_t{1} << k) <= kFixedThirds; ++k) {
        const std::size_t m = std::size_t{1} << k;
        fixedPowers(f.thirds.data() + m, m, c.unityThirdRoots[k], c);
    }
    return f;
}

constexpr std::array<FixedRoots, 3> kFixedRoots{fixedRootsOf(kPrimes[0]), fixedRootsOf(kPrimes[1]),
                                                fixedRootsOf(kPrimes[2])};

// The roots table of transforms longer than kKeptPoints, one for the three primes, built for
// one of them at a time (Prime::prepare), released when the operation ends.
struct Prime;
struct LongRoots {
    std::unique_ptr<U32[]> table;
    std::size_t capacity = 0;  // words
    std::size_t built = 0;     // the length of transform built for `owner`
    const Prime* owner = nullptr;
};

// A prime's constants with its tables, and the arithmetic modulo it.
struct Prime : PrimeConstants {
    std::vector<U32> roots;  // [h + j] = w_{2h}^j * R mod p, for transforms up to kKeptPoints
    // The roots table the transforms of this prime read now: `roots`, or for a longer
    // transform the table shared by the three primes (LongRoots), set by prepare().
    const U32* active = nullptr;

    const FixedRoots* fixed = nullptr;

    Prime(const PrimeConstants& c, const FixedRoots& f) : PrimeConstants(c), fixed(&f) {}

    // t / R mod p in [0, 2p), for t < 2^32 p: (t + m p) < 2^33 p < 2^64.
    U32 reduce(U64 t) const {
        const U32 m = static_cast<U32>(t) * negInverse;
        return static_cast<U32>((t + U64{m} * p) >> 32);
    }
    // x * y / R mod p in [0, 2p), for x < 2^32 and y < p, or x, y < 2p.
    U32 mul(U32 x, U32 y) const { return reduce(U64{x} * y); }
    // x in [0, 4p) to [0, 2p).
    U32 fold(U32 x) const { return std::min(x, x - 2 * p); }
    // x in [0, 2p) to [0, p).
    U32 full(U32 x) const { return std::min(x, x - p); }
    U32 toMontgomery(U32 x) const { return full(mul(x, r2)); }
    // Lazy sums and differences, [0, 2p) in and out.
    U32 add(U32 x, U32 y) const { return fold(x + y); }
    U32 sub(U32 x, U32 y) const { return fold(x - y + 2 * p); }

    // n^-1 * R^2 for a transform of n = 2^k or 3 * 2^k points, so that
    // reduce(reduce(x * y) * scale) = x * y / n.
    U32 scaleFor(std::size_t n) const {
        return n % 3 == 0 ? inverseThirdScales[log2Of(n / 3)] : inverseScales[log2Of(n)];
    }

    // The roots of the outer level of a transform of 3m points, built on first use like the
    // roots table: omega = w^m and the twiddles w^i, w^2i (i < m). Up to the lengths whose
    // tables are kept (the tuning's nttLongTwiddles, kKeptThirds) they are a table of the m
    // twiddles w^i, read as they stand, with w^2i their squares, one product in the loop (a
    // table of w^2i too would cost a first product of 10^4 digits 7% in fresh pages for 1 to 2%
    // on the later ones). Past them, where a table of 2m words would be 24 MiB of the three
    // primes' at 3 * 2^20 points and come back as fresh pages in every operation, two short
    // ones: w^j for j below a block of B (about the square root of m) and w^{kB}, so that
    // w^i = w^{kB} w^j and w^2i cost two products in the loop; at 10^7 digits that is 0.9 of
    // the time of the long table, at 10^4 and 10^5 digits, where the long table stays in the
    // cache, 1.05.
    ThirdRoots thirdRootsFor(std::size_t m) const {
        std::vector<U32>& table = thirdTwiddles[log2Of(m)];
        U32& omega = thirdOmegas[log2Of(m)];
        bool& built = thirdWhole[log2Of(m)];
        const bool whole = m <= tuning().nttLongTwiddles;
        if (whole && m <= kFixedThirds)
            return {fixed->thirds.data() + m, nullptr, nullptr, 0, cubeRoot};
        const std::size_t blockLog = std::max<std::size_t>(3, (log2Of(m) + 1) / 2);
        const std::size_t block = std::size_t{1} << blockLog;
        if (omega == 0 || built != whole) {
            built = whole;
            const U64 w = unityThirdRoots[log2Of(m)];
            if (whole) {
                table.resize(m);
                powersInto(table.data(), m, w);
            } else {
                table.resize(block + m / block);
                powersInto(table.data(), block, w);
                powersInto(table.data() + block, m / block,
                           unityThirdRoots[log2Of(m) - blockLog]);  // w^block
            }
            omega = cubeRoot;  // w^m
        }
        if (whole) return {table.data(), nullptr, nullptr, 0, omega};
        return {nullptr, table.data(), table.data() + block, blockLog, omega};
    }
    mutable std::array<std::vector<U32>, kLogMaxLength + 1> thirdTwiddles;
    mutable std::array<U32, kLogMaxLength + 1> thirdOmegas{};
    mutable std::array<bool, kLogMaxLength + 1> thirdWhole{};  // the form built

    PrimeView view() const { return {p, negInverse, active}; }

    // Drops the outer-level tables past 3 kKeptThirds points; one cut off loses its omega,
    // which marks it to be built again.
    void release() {
        for (std::size_t k = 0; k <= kLogMaxLength; ++k) {
            if ((std::size_t{1} << k) <= kKeptThirds) continue;
            std::vector<U32>().swap(thirdTwiddles[k]);
            thirdOmegas[k] = 0;
        }
    }
    // Drops every table the prime built, its own roots too.
    void releaseAll() {
        release();
        std::vector<U32>().swap(roots);
        for (std::size_t k = 0; k <= kLogMaxLength; ++k) {
            std::vector<U32>().swap(thirdTwiddles[k]);
            thirdOmegas[k] = 0;
        }
        active = nullptr;
    }
    std::size_t bytes() const {
        std::size_t words = roots.capacity();
        for (const std::vector<U32>& table : thirdTwiddles) words += table.capacity();
        return words * sizeof(U32);
    }

    // Makes `active` the roots table of transforms of `length` points: those of its power of
    // two, as a transform of 3m points runs three of m. Up to kKeptPoints (and the tuning's
    // nttOwnRoots) the prime's own table grows to it and stays. A longer one is built in `shared`,
    // the one table of its kind for the three primes, which the transforms of one prime after
    // another rebuild in place: at 10^7 digits a third of the fresh pages and of the memory of
    // three own tables, for a rebuild that costs about 1% of a product's time.
    //
    // A thread lent another's roots (RootsLoan) reads that prime's own table where it holds
    // the length, rather than building one of its own; the lender's table, frozen while lent,
    // grows no further and a longer transform takes the shared form.
    void prepare(std::size_t length, LongRoots& shared, const Prime* lent, bool frozen) {
        if (length % 3 == 0) length /= 3;
        if (length <= std::min(kKeptPoints, tuning().nttOwnRoots)) {
            if (length <= kFixedPoints) {
                active = fixed->roots.data();
                return;
            }
            if (lent != nullptr && lent->roots.size() >= length) {
                active = lent->roots.data();
                return;
            }
            const std::size_t built = roots.size();
            if (built >= length || !frozen) {
                if (built < length) {
                    roots.resize(length);
                    fillRoots(roots.data(), built, length);
                }
                active = roots.data();
                return;
            }
        }
        if (shared.owner != this || shared.built < length) {
            if (shared.capacity < length) {
                shared.table.reset();
                shared.table = std::make_unique_for_overwrite<U32[]>(length);
                shared.capacity = length;
            }
            shared.table[0] = 0;  // read by no level
            fillRoots(shared.table.get(), 0, length);
            shared.owner = this;
            shared.built = length;
        }
        active = shared.table.get();
    }

    // table[h + j] = w_{2h}^j for the levels h from length / 2 down to those above `built`
    // words (already there). Only the top level is multiplied out, along eight chains of
    // products at once, so that their latencies overlap: every level below takes every other
    // root of the one above (w_{2h}^j = w_{4h}^{2j}).
    void fillRoots(U32* table, std::size_t built, std::size_t length) const {
        if (length < 2) return;  // no level below a transform of one point
        const std::size_t top = length / 2;
        powersInto(table + top, top, unityRoots[log2Of(2 * top)]);
        for (std::size_t h = top / 2; h >= 1 && 2 * h > built; h /= 2) {
            parallel::forEach(h, splits(h) ? grainOf() : h, [&](std::size_t from, std::size_t to) {
                for (std::size_t j = from; j < to; ++j) table[h + j] = table[2 * h + 2 * j];
            });
        }
    }

    // out[j] = w^j * R mod p, fully reduced, for j < n, a long table in ranges side by side.
    void powersInto(U32* out, std::size_t n, U64 w) const {
        parallel::forEach(n, splits(n) ? grainOf() : n, [&](std::size_t from, std::size_t to) {
            powersFrom(out + from, from, to - from, w);
        });
    }

    // out[j] = w^(start + j) * R mod p, fully reduced, for j < n: eight chains of products by
    // w^8. Fully reduced, the values do not depend on where a chain starts.
    void powersFrom(U32* out, std::size_t start, std::size_t n, U64 w) const {
        constexpr std::size_t kChains = 8;
        const U32 wR = toMontgomery(static_cast<U32>(w));
        std::array<U32, kChains> x{};
        x[0] = toMontgomery(static_cast<U32>(powMod(w, start, p)));
        for (std::size_t k = 1; k < kChains; ++k) x[k] = full(mul(x[k - 1], wR));
        const U32 step = toMontgomery(static_cast<U32>(powMod(w, kChains, p)));
        std::size_t j = 0;
        for (; j + kChains <= n; j += kChains) {
            for (std::size_t k = 0; k < kChains; ++k) {
                out[j + k] = full(x[k]);
                x[k] = mul(x[k], step);
            }
        }
        for (std::size_t k = 0; j < n; ++j, ++k) out[j] = full(x[k]);
    }
};

struct Primes {
    std::array<Prime, 3> prime{Prime(kPrimes[0], kFixedRoots[0]), Prime(kPrimes[1], kFixedRoots[1]),
                               Prime(kPrimes[2], kFixedRoots[2])};
    LongRoots longRoots;
    void prepare(std::size_t i, std::size_t length) {
        prime[i].prepare(length, longRoots, lent != nullptr ? &lent->prime[i] : nullptr,
                         lending != 0);
    }
    // The set whose own roots this thread reads (RootsLoan), and how many loans of this set's
    // own roots are open, which freeze them.
    const Primes* lent = nullptr;
    int lending = 0;
    // Garner's constants, in Montgomery form.
    static constexpr U64 p0 = kPrimes[0].p, p1 = kPrimes[1].p, p2 = kPrimes[2].p;
    static constexpr U32 inv0Mod1 = montgomeryOf(powMod(p0, p1 - 2, p1), kPrimes[1]);
    static constexpr U32 inv0Mod2 = montgomeryOf(powMod(p0, p2 - 2, p2), kPrimes[2]);
    static constexpr U32 inv1Mod2 = montgomeryOf(powMod(p1, p2 - 2, p2), kPrimes[2]);
    static constexpr U64 p0p1 = p0 * p1;
};

// The tables are built on first use and only grow. One set per thread, so that callers on
// several threads never share a table that is growing.
Primes& threadPrimes() {
    thread_local Primes instance;
    return instance;
}

// This thread's set once a transform has asked for it: an operation that never reached the
// transforms has nothing to release or count, and leaves the set's memory alone.
thread_local Primes* builtPrimes = nullptr;

Primes& primes() {
    Primes& set = threadPrimes();
    builtPrimes = &set;
    return set;
}

// The pairs (j, j + h) of one level, for j below count (h for the whole level).
void difLevel(U32* a, std::size_t h, const U32* w, const Prime& P, std::size_t count) {
    for (std::size_t j = 0; j < count; ++j) {
        const U32 x = a[j], y = a[j + h];
        a[j] = P.add(x, y);
        a[j + h] = P.mul(x - y + 2 * P.p, w[j]);
    }
}

void ditLevel(U32* a, std::size_t h, const U32* w, const Prime& P, std::size_t count) {
    for (std::size_t j = 0; j < count; ++j) {
        const U32 x = a[j], y = P.mul(a[j + h], w[j]);
        a[j] = P.add(x, y);
        a[j + h] = P.sub(x, y);
    }
}

// The two lowest levels of a forward transform of n points (a multiple of 4) in one pass:
// their roots are 1 and w_4 = roots[3].
void difLast(U32* a, std::size_t n, const Prime& P) {
    const U32 w4 = P.active[3];
    for (std::size_t i = 0; i < n; i += 4) {
        const U32 x0 = a[i], x1 = a[i + 1], x2 = a[i + 2], x3 = a[i + 3];
        const U32 y0 = P.add(x0, x2), y2 = P.sub(x0, x2);
        const U32 y1 = P.add(x1, x3), y3 = P.mul(x1 - x3 + 2 * P.p, w4);
        a[i] = P.add(y0, y1);
        a[i + 1] = P.sub(y0, y1);
        a[i + 2] = P.add(y2, y3);
        a[i + 3] = P.sub(y2, y3);
    }
}

// The two lowest levels of an inverse transform, the mirror of difLast.
void ditFirst(U32* a, std::size_t n, const Prime& P) {
    const U32 w4 = P.active[3];
    for (std::size_t i = 0; i < n; i += 4) {
        const U32 x0 = a[i], x1 = a[i + 1], x2 = a[i + 2], x3 = a[i + 3];
        const U32 y0 = P.add(x0, x1), y1 = P.sub(x0, x1);
        const U32 y2 = P.add(x2, x3), y3 = P.mul(P.sub(x2, x3), w4);
        a[i] = P.add(y0, y2);
        a[i + 2] = P.sub(y0, y2);
        a[i + 1] = P.add(y1, y3);
        a[i + 3] = P.sub(y1, y3);
    }
}

// One radix-3 butterfly: with omega^2 = -1 - omega, x + omega y + omega^2 z and
// x + omega^2 y + omega z are (x - z) + t and (x - y) - t for t = omega (y - z).
void butterflyThree(U32& x, U32& y, U32& z, U32 omega, const Prime& P) {
    const U32 t = P.mul(y - z + 2 * P.p, omega);
    const U32 s0 = P.add(P.add(x, y), z);
    const U32 s1 = P.add(P.sub(x, z), t);
    const U32 s2 = P.sub(P.sub(x, y), t);
    x = s0;
    y = s1;
    z = s2;
}

// Calls step(i, w^i, w^2i) for every point i < m of the outer level of three: the twiddles
// read from the long table, or formed block by block from the short ones (fully reduced, so
// that they are the same numbers either way).
// Only the points [from, to), aligned to the short tables' block where they are read.
template <class Step>
void forEachThirdTwiddle(std::size_t from, std::size_t to, const ThirdRoots& roots, const Prime& P,
                         Step step) {
    if (roots.twiddles != nullptr) {
        for (std::size_t i = from; i < to; ++i) {
            const U32 w1 = roots.twiddles[i];
            step(i, w1, P.full(P.mul(w1, w1)));
        }
        return;
    }
    const std::size_t block = std::size_t{1} << roots.blockLog;
    for (std::size_t k = from / block; k < to / block; ++k) {
        const U32 high = roots.high[k];
        for (std::size_t j = 0; j < block; ++j) {
            const U32 w1 = P.full(P.mul(high, roots.low[j]));
            step(k * block + j, w1, P.full(P.mul(w1, w1)));
        }
    }
}

// The outer level of a forward transform of 3m points: point i of the three thirds
// a[0, m), a[m, 2m), a[2m, 3m) goes through the butterfly and the thirds take the twiddles
// 1, w^i and w^2i; each third then needs a transform of m points, whose root w^3 is the one
// prepare() keeps for m.
void difThird(U32* a, std::size_t m, const ThirdRoots& roots, const Prime& P, std::size_t from,
              std::size_t to) {
    forEachThirdTwiddle(from, to, roots, P, [&](std::size_t i, U32 w1, U32 w2) {
        butterflyThree(a[i], a[m + i], a[2 * m + i], roots.omega, P);
        a[m + i] = P.mul(a[m + i], w1);
        a[2 * m + i] = P.mul(a[2 * m + i], w2);
    });
}

// The outer level of an inverse transform of 3m points, after those of its thirds.
void ditThird(U32* a, std::size_t m, const ThirdRoots& roots, const Prime& P, std::size_t from,
              std::size_t to) {
    forEachThirdTwiddle(from, to, roots, P, [&](std::size_t i, U32 w1, U32 w2) {
        a[m + i] = P.mul(a[m + i], w1);
        a[2 * m + i] = P.mul(a[2 * m + i], w2);
        butterflyThree(a[i], a[m + i], a[2 * m + i], roots.omega, P);
    });
}

void forwardPortable(U32* a, std::size_t n, const Prime& P);
void inversePortable(U32* a, std::size_t n, const Prime& P);

// Whether the AVX2 loops run: where the build has them (a constant false elsewhere, so that
// the branches to them are never compiled) and the processor too, unless the tuning says no.
// Every call of avx2:: is inside `if constexpr (kX86Loops)`.
bool wide() {
    return wideLoops();
}

// One level of a transform, the pairs (j, j + h) for j < h, in ranges side by side.
template <bool Forward>
void levelInRanges(U32* a, std::size_t h, const Prime& P) {
    parallel::forEach(h, grainOf(), [&](std::size_t from, std::size_t to) {
        work::checkpoint();
        const U32* w = P.active + h + from;
        if constexpr (kX86Loops) {
            if (h >= 8 && wide()) {
                if constexpr (Forward)
                    return avx2::forwardLevel(a + from, h, to - from, w, P.view());
                else
                    return avx2::inverseLevel(a + from, h, to - from, w, P.view());
            }
        }
        if constexpr (Forward)
            difLevel(a + from, h, w, P, to - from);
        else
            ditLevel(a + from, h, w, P, to - from);
    });
}

// The outer level of three of a transform of 3m points, in ranges side by side.
template <bool Forward>
void thirdInRanges(U32* a, std::size_t m, const ThirdRoots& roots, const Prime& P) {
    const std::size_t align = roots.twiddles != nullptr ? 8 : std::size_t{1} << roots.blockLog;
    parallel::forEach(m, splits(3 * m) ? grainOf(align) : m, [&](std::size_t from, std::size_t to) {
        work::checkpoint();
        if constexpr (kX86Loops) {
            if (wide()) {
                if constexpr (Forward)
                    return avx2::forwardThird(a, m, roots, P.view(), from, to);
                else
                    return avx2::inverseThird(a, m, roots, P.view(), from, to);
            }
        }
        if constexpr (Forward)
            difThird(a, m, roots, P, from, to);
        else
            ditThird(a, m, roots, P, from, to);
    });
}

// The top two levels of a transform of n points (at least 64) in one pass over ranges side
// by side: a pass over memory in place of two, where the top levels of a long transform wait
// on memory more than on arithmetic.
template <bool Forward>
void twoLevelsInRanges(U32* a, std::size_t n, const Prime& P) {
    const std::size_t h1 = n / 2, h2 = n / 4;
    parallel::forEach(h2, grainOf(), [&](std::size_t from, std::size_t to) {
        work::checkpoint();
        if constexpr (kX86Loops) {
            if (wide()) {
                if constexpr (Forward)
                    return avx2::forwardTwoLevels(a, n, from, to, P.view());
                else
                    return avx2::inverseTwoLevels(a, n, from, to, P.view());
            }
        }
        const U32* r1 = P.active + h1;
        const U32* r2 = P.active + h2;
        for (std::size_t j = from; j < to; ++j) {
            const U32 x0 = a[j], x1 = a[j + h2], x2 = a[j + h1], x3 = a[j + h1 + h2];
            if constexpr (Forward) {
                const U32 y0 = P.add(x0, x2), y2 = P.mul(x0 - x2 + 2 * P.p, r1[j]);
                const U32 y1 = P.add(x1, x3), y3 = P.mul(x1 - x3 + 2 * P.p, r1[h2 + j]);
                a[j] = P.add(y0, y1);
                a[j + h2] = P.mul(y0 - y1 + 2 * P.p, r2[j]);
                a[j + h1] = P.add(y2, y3);
                a[j + h1 + h2] = P.mul(y2 - y3 + 2 * P.p, r2[j]);
            } else {
                const U32 t1 = P.mul(x1, r2[j]), t3 = P.mul(x3, r2[j]);
                const U32 y0 = P.add(x0, t1), y1 = P.sub(x0, t1);
                const U32 y2 = P.add(x2, t3), y3 = P.sub(x2, t3);
                const U32 u2 = P.mul(y2, r1[j]), u3 = P.mul(y3, r1[h2 + j]);
                a[j] = P.add(y0, u2);
                a[j + h1] = P.sub(y0, u2);
                a[j + h2] = P.add(y1, u3);
                a[j + h1 + h2] = P.sub(y1, u3);
            }
        }
    });
}

// A transform of n = 2^k points. A long one runs its top two levels in ranges and then its
// four quarters as tasks (its top level and two halves where it is short), which split again
// down to the tuning's parallelPoints.
void forwardPowerOfTwo(U32* a, std::size_t n, const Prime& P) {
    if (splits(n) && n >= 64) {
        twoLevelsInRanges<true>(a, n, P);
        const std::size_t q = n / 4;
        parallel::invoke([&] { forwardPowerOfTwo(a, q, P); },
                         [&] { forwardPowerOfTwo(a + q, q, P); },
                         [&] { forwardPowerOfTwo(a + 2 * q, q, P); },
                         [&] { forwardPowerOfTwo(a + 3 * q, q, P); });
        return;
    }
    if (splits(n)) {
        levelInRanges<true>(a, n / 2, P);
        parallel::invoke([&] { forwardPowerOfTwo(a, n / 2, P); },
                         [&] { forwardPowerOfTwo(a + n / 2, n / 2, P); });
        return;
    }
    if constexpr (kX86Loops) {
        if (n >= 16 && wide()) return avx2::forward(a, n, P.view());
    }
    forwardPortable(a, n, P);
}

void inversePowerOfTwo(U32* a, std::size_t n, const Prime& P) {
    if (splits(n) && n >= 64) {
        const std::size_t q = n / 4;
        parallel::invoke([&] { inversePowerOfTwo(a, q, P); },
                         [&] { inversePowerOfTwo(a + q, q, P); },
                         [&] { inversePowerOfTwo(a + 2 * q, q, P); },
                         [&] { inversePowerOfTwo(a + 3 * q, q, P); });
        twoLevelsInRanges<false>(a, n, P);
        return;
    }
    if (splits(n)) {
        parallel::invoke([&] { inversePowerOfTwo(a, n / 2, P); },
                         [&] { inversePowerOfTwo(a + n / 2, n / 2, P); });
        levelInRanges<false>(a, n / 2, P);
        return;
    }
    if constexpr (kX86Loops) {
        if (n >= 16 && wide()) return avx2::inverse(a, n, P.view());
    }
    inversePortable(a, n, P);
}

// The three thirds' transforms of m points each, side by side where they split.
template <bool Forward>
void thirdsTransformed(U32* a, std::size_t m, const Prime& P) {
    const auto one = [&](std::size_t j) {
        if constexpr (Forward)
            forwardPowerOfTwo(a + j * m, m, P);
        else
            inversePowerOfTwo(a + j * m, m, P);
    };
    if (splits(m)) {
        parallel::invoke([&] { one(0); }, [&] { one(1); }, [&] { one(2); });
    } else {
        for (std::size_t j = 0; j < 3; ++j) one(j);
    }
}

// A transform of n = 2^k or 3 * 2^k points (then at least 48, so that every third fills
// whole vectors): the outer level of three, then three transforms of a power of two.
void forward(U32* a, std::size_t n, const Prime& P) {
    if (n % 3 != 0) {
        forwardPowerOfTwo(a, n, P);
        return;
    }
    const std::size_t m = n / 3;
    const ThirdRoots roots = P.thirdRootsFor(m);
    thirdInRanges<true>(a, m, roots, P);
    thirdsTransformed<true>(a, m, P);
}

// Points 1 .. n-1 of a in reverse order, in ranges side by side.
void reverseTail(U32* a, std::size_t n) {
    if (n < 3) return;
    const std::size_t pairs = (n - 1) / 2;
    parallel::forEach(pairs, splits(n) ? grainOf() : pairs, [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) std::swap(a[1 + i], a[n - 1 - i]);
    });
}

// The inverse transform: the decimation in time, run with the forward roots, gives
// sum_k X_k w^{jk} = n x_{-j mod n} at j, so that the points 1 .. n-1 come out in reverse.
void inverse(U32* a, std::size_t n, const Prime& P) {
    if (n % 3 != 0) {
        inversePowerOfTwo(a, n, P);
    } else {
        const std::size_t m = n / 3;
        thirdsTransformed<false>(a, m, P);
        const ThirdRoots roots = P.thirdRootsFor(m);
        thirdInRanges<false>(a, m, roots, P);
    }
    reverseTail(a, n);
}

void forwardPortable(U32* a, std::size_t n, const Prime& P) {
    if (n > kBlock) {
        difLevel(a, n / 2, P.active + n / 2, P, n / 2);
        forwardPortable(a, n / 2, P);
        forwardPortable(a + n / 2, n / 2, P);
        return;
    }
    if (n < 4) {
        if (n == 2) difLevel(a, 1, P.active + 1, P, 1);
        return;
    }
    for (std::size_t h = n / 2; h >= 4; h /= 2) {
        for (std::size_t s = 0; s < n; s += 2 * h) difLevel(a + s, h, P.active + h, P, h);
    }
    difLast(a, n, P);
}

void inversePortable(U32* a, std::size_t n, const Prime& P) {
    if (n > kBlock) {
        inversePortable(a, n / 2, P);
        inversePortable(a + n / 2, n / 2, P);
        ditLevel(a, n / 2, P.active + n / 2, P, n / 2);
        return;
    }
    if (n < 4) {
        if (n == 2) ditLevel(a, 1, P.active + 1, P, 1);
        return;
    }
    ditFirst(a, n, P);
    for (std::size_t h = 4; h < n; h *= 2) {
        for (std::size_t s = 0; s < n; s += 2 * h) ditLevel(a + s, h, P.active + h, P, h);
    }
}

// a's words modulo P, zero-padded to n points, transformed.
void load(U32* out, LimbSpan a, std::size_t n, const Prime& P) {
    // x * (R mod p) / R = x mod p, in [0, 2p).
    parallel::forEach(n, splits(n) ? grainOf() : n, [&](std::size_t from, std::size_t to) {
        const std::size_t words = std::clamp(a.size(), from, to) - from;
        bool done = false;
        if constexpr (kX86Loops) {
            if ((done = wide())) avx2::load(out + from, a.data() + from, words, P.r1, P.view());
        }
        if (!done) {
            for (std::size_t i = from; i < from + words; ++i) out[i] = P.mul(a[i], P.r1);
        }
        std::fill(out + from + words, out + to, 0u);
    });
    forward(out, n, P);
}

// a[i] = a[i] * b[i] / length for i < n, for the inverse transform of `length` points that
// follows (n itself unless a part of the points is given).
void pointwise(U32* a, const U32* b, std::size_t n, const Prime& P, std::size_t length = 0) {
    const U32 scale = P.scaleFor(length == 0 ? n : length);
    parallel::forEach(n, splits(n) ? grainOf() : n, [&](std::size_t from, std::size_t to) {
        if constexpr (kX86Loops) {
            if (wide()) return avx2::pointwise(a + from, b + from, to - from, scale, P.view());
        }
        for (std::size_t i = from; i < to; ++i) a[i] = P.mul(P.mul(a[i], b[i]), scale);
    });
}

// carryOut's carrying into the radix 2^32, where p0 < B makes a1 = 0 and p0 p1 < B^2 makes
// b2 = 0: a coefficient adds d0 = x0 + t1 a0 + t2 b0 < 2^63 to its word and d1 = t2 b1 to the
// next one. Everything but the carry is summed before the carry joins it, so that the chain
// from word to word is one addition and one shift, not the general loop's five products and
// its tests of the radix and the word's place (7% of a conversion of 10^5 decimal digits into
// base 16). Adding: the words are added to those in out, and the carry
// out of the last one is returned.
template <bool Adding>
U64 carryBinary(const U32* r0, const U32* r1, const U32* r2, std::size_t count, Limb* out,
                std::size_t words, U64 a0, U64 b0, U64 b1, bool cut) {
    U64 carry = 0, next1 = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const U64 t1 = r1[k], t2 = r2[k];
        U64 own = next1 + r0[k] + t1 * a0 + t2 * b0;  // below 2^62 + 2^60 + 2^58 + 2^30
        if constexpr (Adding) own += out[k];
        next1 = t2 * b1;
        const U64 acc = carry + own;  // the carry below 2^32
        out[k] = static_cast<Limb>(acc);
        carry = acc >> 32;
    }
    for (std::size_t k = count; k < words; ++k) {
        U64 acc = carry + next1;
        if constexpr (Adding) acc += out[k];
        next1 = 0;
        out[k] = static_cast<Limb>(acc);
        carry = acc >> 32;
    }
    BAZOLIT_CHECK(cut || (next1 == 0 && (Adding || carry == 0)));
    return carry;
}

// The digits of p0 and p0 p1 in the radix, by which the carrying spreads a coefficient over
// its word and the two above it (see carryOut).
struct CarryDigits {
    U64 a0, a1, b0, b1, b2;
};

// What a segment of the carrying leaves to the words above it: `low` to its first word
// above, `high` to the one after.
struct CarriedOut {
    U64 low = 0, high = 0;
};

// Coefficients [from, to) carried as carryOut carries them, from no carry in, into
// out[from, to); into the radix 2^32 a1 and b2 are 0 and the division is a shift.
template <bool Binary>
CarriedOut carrySegment(const U32* r0, const U32* r1, const U32* r2, std::size_t from,
                        std::size_t to, Limb* out, const Radix& radix, const CarryDigits& d) {
    U64 carry = 0, next1 = 0, next2 = 0;
    for (std::size_t k = from; k < to; ++k) {
        const U64 t1 = r1[k], t2 = r2[k];
        const U64 acc = carry + next1 + r0[k] + t1 * d.a0 + t2 * d.b0;
        if constexpr (Binary) {
            next1 = t2 * d.b1;
            out[k] = static_cast<Limb>(acc);
            carry = acc >> 32;
        } else {
            next1 = next2 + t1 * d.a1 + t2 * d.b1;
            next2 = t2 * d.b2;
            U64 low;
            carry = radix.divideWord(acc, low);
            out[k] = static_cast<Limb>(low);
        }
    }
    return {carry + next1, next2};
}

// out[index ..) += value, the carry run up to out[words); returns what passes out[words).
U64 addInto(Limb* out, std::size_t words, std::size_t index, U64 value, const Radix& radix) {
    const bool binary = radix.limbBase == (U64{1} << 32);
    for (; value != 0 && index < words; ++index) {
        const U64 x = out[index] + value;  // value below 2^63
        U64 low;
        value = binary ? x >> 32 : radix.divideWord(x, low);
        out[index] = static_cast<Limb>(binary ? x : low);
    }
    return value;
}

// carryOut's carrying in segments side by side: each carries its coefficients from no
// carry in, and what it leaves to the words above is added into them after, in order. The
// sum is the same number, and so are its words. The words past `count` come from carries
// alone; they are written only after every segment has read its residues, as out may be
// res and those words the second prime's first residues.
void carryInSegments(const U32* r0, const U32* r1, const U32* r2, std::size_t count, Limb* out,
                     std::size_t words, const Radix& radix, const CarryDigits& d, bool cut) {
    const bool binary = radix.limbBase == (U64{1} << 32);
    const std::size_t grain = tuning().parallelWords;
    std::vector<CarriedOut> passed((count + grain - 1) / grain);
    parallel::forEach(count, grain, [&](std::size_t from, std::size_t to) {
        passed[from / grain] = binary ? carrySegment<true>(r0, r1, r2, from, to, out, radix, d)
                                      : carrySegment<false>(r0, r1, r2, from, to, out, radix, d);
    });
    std::fill(out + count, out + words, Limb{0});
    U64 beyond = 0;
    for (std::size_t s = 0; s < passed.size(); ++s) {
        const std::size_t to = std::min((s + 1) * grain, count);
        beyond |= addInto(out, words, to, passed[s].low, radix);
        beyond |= addInto(out, words, to + 1, passed[s].high, radix);
    }
    // The product fits `words` words, so nothing passes them, unless it was cut there.
    BAZOLIT_CHECK(cut || beyond == 0);
}

// The residues of the three convolutions in res (3 n words) are joined and carried into
// out[0 .. words); res is overwritten.
//
// Garner's rule first gives every coefficient as c = x0 + p0 t1 + p0 p1 t2, with x0 < p0,
// t1 < p1, t2 < p2, each block of res replaced by its digit (in AVX2 where it runs). The
// carrying then needs no 128-bit division: with p0 = a0 + a1 B and p0 p1 = b0 + b1 B + b2 B^2
// written in the radix, c contributes d0 = x0 + t1 a0 + t2 b0 to its own word,
// d1 = t1 a1 + t2 b1 to the next and d2 = t2 b2 to the one after. B > 2^32 / 36 > 2^26 makes
// a1 <= 3 and b2 <= 25, so d0 < 2^63 + 2^29, d1 < 2^62 + 2^32, d2 < 2^35, and a word's sum
// with the carry (below 2^38) stays below 2^64: one division by the radix per word.
//
// Into the radix 2^32 alone, `adding` adds the words to those in out, which must not be res,
// and returns the carry out of the last one (carryBinary); otherwise it returns 0.
U64 carryOut(U32* res, std::size_t n, Limb* out, std::size_t words, const Radix& radix,
             bool cut = false, bool adding = false) {
    const Primes& ps = primes();
    const Prime &P0 = ps.prime[0], &P1 = ps.prime[1], &P2 = ps.prime[2];
    U32* r0 = res;
    U32* r1 = res + n;
    U32* r2 = res + 2 * n;
    const std::size_t count = std::min(words, n);
    parallel::forEach(
        count, splits(count) ? grainOf() : count, [&](std::size_t from, std::size_t to) {
            if constexpr (kX86Loops) {
                if (wide()) {
                    return avx2::garner(r0 + from, r1 + from, r2 + from, to - from,
                                        {P0.view(), P1.view(), P2.view()},
                                        {ps.inv0Mod1, ps.inv0Mod2, ps.inv1Mod2});
                }
            }
            for (std::size_t k = from; k < to; ++k) {
                // The inverse transforms leave [0, 2p). Once r0 < p0 < p1 < p2, r0 is a residue
                // modulo p1 and p2 as it stands.
                const U32 x0 = P0.full(r0[k]);
                const U32 t1 = P1.full(P1.mul(P1.sub(r1[k], x0), ps.inv0Mod1));
                // t2 = ((r2 - r0) / p0 - t1) / p1 mod p2; t1 < p1 < p2.
                r2[k] = P2.full(
                    P2.mul(P2.sub(P2.mul(P2.sub(r2[k], x0), ps.inv0Mod2), t1), ps.inv1Mod2));
                r0[k] = x0;
                r1[k] = t1;
            }
        });
    const U64 limbBase = radix.limbBase;
    const U64 p0 = P0.p, p0p1 = ps.p0p1;
    const U64 a0 = p0 % limbBase, a1 = p0 / limbBase;
    const U64 b0 = p0p1 % limbBase, b1 = p0p1 / limbBase % limbBase,
              b2 = p0p1 / limbBase / limbBase;
    BAZOLIT_CHECK(a1 <= 3 && b2 <= 25);
    const bool binary = limbBase == (U64{1} << 32);
    BAZOLIT_CHECK(binary || !adding);
    if (!adding && parallel::enabled() && count >= 2 * tuning().parallelWords) {
        carryInSegments(r0, r1, r2, count, out, words, radix, {a0, a1, b0, b1, b2}, cut);
        return 0;
    }
    if (binary) {
        return adding ? carryBinary<true>(r0, r1, r2, count, out, words, a0, b0, b1, cut)
                      : carryBinary<false>(r0, r1, r2, count, out, words, a0, b0, b1, cut);
    }
    U64 carry = 0, next1 = 0, next2 = 0;
    for (std::size_t k = 0; k < words; ++k) {
        U64 acc = carry + next1;
        if (k < count) {
            const U64 t1 = r1[k], t2 = r2[k];
            acc += r0[k] + t1 * a0 + t2 * b0;
            next1 = next2 + t1 * a1 + t2 * b1;
            next2 = t2 * b2;
        } else {
            next1 = next2;
            next2 = 0;
        }
        U64 low;
        carry = radix.divideWord(acc, low);
        out[k] = static_cast<Limb>(low);
    }
    // The product fits `words` words, so nothing is left to carry, unless it was cut there.
    BAZOLIT_CHECK(cut || (carry == 0 && next1 == 0 && next2 == 0));
    return 0;
}

// The transforms of b's words, one part at a time, multiplied into r, a's transforms of n
// points: b's scratch then takes a third of n points (a half where n is a power of two),
// not n. Each part comes straight from the words through its share of the first
// level (loadThirdPart, loadHalfPart), whose arithmetic is that of load and the level, so
// the residues are the same; reading the words once per part costs 1 to 3% of a product
// at 10^7 digits (warm, in one process) and keeps 8 MiB off the decimal product's peak
// (tuning().nttSplitPoints).
void multiplyByParts(U32* r, LimbSpan b, std::size_t n, U32* scratch, const Prime& P) {
    const bool third = n % 3 == 0;
    const std::size_t partLength = third ? n / 3 : n / 2;
    const ThirdRoots roots = third ? P.thirdRootsFor(partLength) : ThirdRoots{};
    const std::size_t align =
        third && roots.twiddles == nullptr ? std::size_t{1} << roots.blockLog : 8;
    for (int part = 0; part < (third ? 3 : 2); ++part) {
        const std::size_t grain = splits(n) ? grainOf(align) : partLength;
        parallel::forEach(partLength, grain, [&](std::size_t from, std::size_t to) {
            if constexpr (kX86Loops) {
                if (wide()) {
                    if (third) {
                        return avx2::loadThirdPart(scratch, b.data(), b.size(), partLength, part,
                                                   roots, P.r1, P.view(), from, to);
                    }
                    return avx2::loadHalfPart(scratch, b.data(), b.size(), partLength, part, P.r1,
                                              P.view(), from, to);
                }
            }
            const auto residue = [&](std::size_t k) -> U32 {
                return k < b.size() ? P.mul(b[k], P.r1) : 0u;
            };
            if (third) {
                forEachThirdTwiddle(from, to, roots, P, [&](std::size_t i, U32 w1, U32 w2) {
                    U32 x = residue(i), y = residue(partLength + i),
                        z = residue(2 * partLength + i);
                    butterflyThree(x, y, z, roots.omega, P);
                    scratch[i] = part == 0 ? x : part == 1 ? P.mul(y, w1) : P.mul(z, w2);
                });
            } else {
                const U32* w = P.active + partLength;
                for (std::size_t j = from; j < to; ++j) {
                    const U32 x = residue(j), y = residue(partLength + j);
                    scratch[j] = part == 0 ? P.add(x, y) : P.mul(x - y + 2 * P.p, w[j]);
                }
            }
        });
        forwardPowerOfTwo(scratch, partLength, P);
        pointwise(r + static_cast<std::size_t>(part) * partLength, scratch, partLength, P, n);
    }
}

// The words of res that convolve needs for n points, `stride` of them kept a prime.
std::size_t residueWords(std::size_t n, std::size_t stride) {
    return 2 * stride + std::max(n, stride);
}

// Blocks of residues left uninitialised: every one is written (by load, the fix-up of the
// folded coefficients or the convolutions) before it is read, and zeroing them first would
// be a pass over the product's largest buffers.
//
// A short product's blocks are made on the stack (BAZOLIT_STACK_RESIDUES), up to kStackResidues
// words for its residues and kStackScratch for a scratch or the short product of its fold,
// 35 KiB at most at once (the scratch and the fold's blocks never live together). On the
// heap, the first conversion of 10^4 hex digits to decimal in a process would push the heap
// past the end the C library set, growing it by a system call in the middle of the top
// product and shrinking it twice by others as its blocks are freed, the pages given back
// coming fresh again: about 20 us of the first call. The stack keeps its pages, so that
// later products find them resident. A long conversion keeps them on the heap all the same
// (HeapResidues, in limbs_ntt.hpp).
struct Release {
    bool heap = true;
    void operator()(U32* block) const {
        if (heap) delete[] block;
    }
};
using Residues = std::unique_ptr<U32[], Release>;
Residues residues(std::size_t count) {
    return Residues(new U32[count]);
}
thread_local bool residuesOnHeap = false;  // see HeapResidues
constexpr std::size_t kStackResidues = 6144;
constexpr std::size_t kStackScratch = 2048;
// A block of `count` residues on the stack of the function that calls it, where count is at
// most `bound`, else on the heap. A macro, as the stack block lives in the frame that makes
// it; `count` is a variable.
#define BAZOLIT_STACK_RESIDUES(count, bound)                                                    \
    ((count) <= (bound) && !residuesOnHeap                                                      \
         ? Residues(static_cast<U32*>(__builtin_alloca((count) * sizeof(U32))), Release{false}) \
         : residues(count))

double transformCost(std::size_t length);

// The longest transform whose three primes go side by side (see primesSideBySide): each then
// has a block of its own, and a scratch for the second factor, 6 L words in all where they
// take their turns in 2 P + 2 L (P the product's words).
constexpr std::size_t kSideBySidePoints = std::size_t{3} << 16;

// Whether a product through transforms of n points runs its three primes, and in each the
// transforms of its two factors, side by side: from the tuning's parallelPrimesPoints, where
// a transform splits into few tasks or none and the primes in turn would leave most threads
// idle, up to kSideBySidePoints, past which the blocks of their own cost more memory than the
// transforms, split well by themselves, gain. Those still take their roots tables of their own
// (up to kKeptPoints) and take b's transform whole (below nttSplitPoints).
bool primesSideBySide(std::size_t n) {
    const Tuning& t = tuning();
    return parallel::enabled() && n >= std::max<std::size_t>(t.parallelPrimesPoints, 8) &&
           n <= kSideBySidePoints && n < std::max<std::size_t>(t.nttSplitPoints, 64) &&
           (n % 3 == 0 ? n / 3 : n) <= std::min(kKeptPoints, t.nttOwnRoots);
}

// The points between one prime's block and the next in a product's residues: `kept`
// (keptPoints) where the primes take their turns, each over the points of the one before
// that it no longer reads; n at least where they go side by side, each in a block of its own.
std::size_t blockStride(std::size_t n, std::size_t kept) {
    return primesSideBySide(n) ? std::max(n, kept) : kept;
}

// The three primes' roots made ready for transforms of n points; whether each reads a table
// that is not another's: a thread whose own tables are lent, and so frozen, takes a length
// they lack in the one table the primes share, rebuilt for each in turn, and its primes then
// take their turns too.
bool tablesOfTheirOwn(Primes& ps, std::size_t n) {
    for (std::size_t i = 0; i < 3; ++i) ps.prepare(i, n);
    const U32* shared = ps.longRoots.table.get();
    return shared == nullptr || std::none_of(ps.prime.begin(), ps.prime.end(),
                                             [&](const Prime& P) { return P.active == shared; });
}

// convolve's three primes side by side, and in each prime the transforms of a and b, for
// blocks of stride >= n points: each prime's tables are made before the tasks start
// (tablesOfTheirOwn, the outer level's twiddles here), which then only read them, and b's
// transforms go to scratches of their own.
void convolveSideBySide(LimbSpan a, LimbSpan bWords, const U32* bResidues, std::size_t n, U32* res,
                        std::size_t stride, const Owned& owned, bool square) {
    Primes& ps = primes();
    if (n % 3 == 0) {
        for (const Prime& P : ps.prime) P.thirdRootsFor(n / 3);
    }
    const bool needsScratch = bResidues == nullptr && !square;
    const Residues scratch =
        needsScratch ? BAZOLIT_STACK_RESIDUES(3 * n, kStackScratch) : Residues(nullptr);
    const auto prime = [&](std::size_t i) {
        work::checkpoint();
        const Prime& P = ps.prime[i];
        U32* r = res + i * stride;
        if (needsScratch) {
            U32* b = scratch.get() + i * n;
            parallel::invoke([&] { load(r, a, n, P); }, [&] { load(b, bWords, n, P); });
            pointwise(r, b, n, P);
        } else {
            load(r, a, n, P);
            pointwise(r, bResidues != nullptr ? bResidues + i * n : r, n, P);
        }
        inverse(r, n, P);
    };
    parallel::invoke([&] { prime(0); }, [&] { prime(1); }, [&] { prime(2); });
    owned.releaseA();
    owned.releaseB();
    const int transforms = bResidues != nullptr || square ? 2 : 3;
    progress::done(static_cast<std::uint64_t>(3 * transforms * transformCost(n)));
}

// The three cyclic convolutions of a with b, of n points each, the one of prime i from
// res + i stride, b given either as words (bWords, possibly a itself) or as its transforms
// (bResidues, n points a prime). A stride below n keeps only the lowest `stride` points of
// each: prime i + 1 works over the rest of prime i's points, which are no longer read, so
// that res needs 2 stride + max(n, stride) words (keptPoints, residueWords).
//
// b's scratch for the first two primes is the top of res, which the last prime's block
// takes only after them; the last prime has a scratch of its own, allocated once `owned`
// (the factors' words, where the caller gives them up) has let go of a after its last load.
// At 10^7 digits that keeps 4 MiB off the peak for the scratch and 5 MiB for a.
void convolve(LimbSpan a, LimbSpan bWords, const U32* bResidues, std::size_t n, U32* res,
              std::size_t stride, const Owned& owned = {}) {
    Primes& ps = primes();
    const bool square =
        bResidues == nullptr && bWords.data() == a.data() && bWords.size() == a.size();
    if (primesSideBySide(n) && stride >= n && tablesOfTheirOwn(ps, n)) {
        convolveSideBySide(a, bWords, bResidues, n, res, stride, owned, square);
        return;
    }
    // Past nttSplitPoints, b's transforms go by parts (multiplyByParts), each a third or a
    // half of n; below, whole, in a scratch block of n.
    const bool byParts = n >= std::max<std::size_t>(tuning().nttSplitPoints, 64);
    const std::size_t scratchLength = byParts ? (n % 3 == 0 ? n / 3 : n / 2) : n;
    const bool needsScratch = bResidues == nullptr && !square;
    // The top of res is clear of prime 0's block [0, n) and of prime 1's [stride, stride + n)
    // where scratchLength <= stride (residueWords).
    U32* const top = res + residueWords(n, stride) - scratchLength;
    const bool scratchOnTop = scratchLength <= stride;
    // Where b's transform is whole and the transforms split, a's and b's run side by side.
    const bool loadsTogether = needsScratch && !byParts && parallel::enabled() &&
                               n >= std::max<std::size_t>(tuning().parallelPoints, 8);
    Residues own;
    for (int i = 0; i < 3; ++i) {
        // Each prime's pass is one block of work for a caller that may cancel.
        work::checkpoint();
        Prime& P = ps.prime[static_cast<std::size_t>(i)];
        ps.prepare(static_cast<std::size_t>(i), n);
        U32* r = res + static_cast<std::size_t>(i) * stride;
        const bool last = i == 2;
        U32* scratch = top;
        if (loadsTogether) {
            // b's scratch is made before a's transform, and a is let go only after it. The
            // outer level's twiddles are made here, so that the two tasks only read them.
            if (last || !scratchOnTop) {
                if (own == nullptr) own = BAZOLIT_STACK_RESIDUES(scratchLength, kStackScratch);
                scratch = own.get();
            }
            if (n % 3 == 0) P.thirdRootsFor(n / 3);
            parallel::invoke([&] { load(r, a, n, P); }, [&] { load(scratch, bWords, n, P); });
            if (last) owned.releaseA();
            pointwise(r, scratch, n, P);
        } else {
            load(r, a, n, P);
            if (last && !square) owned.releaseA();
            if (needsScratch && (last || !scratchOnTop)) {
                if (own == nullptr) own = BAZOLIT_STACK_RESIDUES(scratchLength, kStackScratch);
                scratch = own.get();
            }
            if (bResidues != nullptr) {
                pointwise(r, bResidues + static_cast<std::size_t>(i) * n, n, P);
            } else if (square) {
                pointwise(r, r, n, P);
            } else if (byParts) {
                multiplyByParts(r, bWords, n, scratch, P);
            } else {
                load(scratch, bWords, n, P);
                pointwise(r, scratch, n, P);
            }
        }
        if (last) {
            own.reset();
            owned.releaseA();
            owned.releaseB();
        }
        inverse(r, n, P);
        // The transforms of a, of b where it had none, and the inverse.
        const int transforms = bResidues != nullptr || square ? 2 : 3;
        progress::done(static_cast<std::uint64_t>(transforms * transformCost(n)));
    }
}

void convolve(LimbSpan a, LimbSpan bWords, const U32* bResidues, std::size_t n, U32* res) {
    convolve(a, bWords, bResidues, n, res, n);
}

// The length below `length` among those the transforms support.
std::size_t lengthBelow(std::size_t length) {
    std::size_t below = length / 2;
    for (const std::size_t c : {length / 4 * 3, length / 3 * 2}) {
        if (c < length && c > below && lengthFor(c) == c) below = c;
    }
    return below;
}

// A transform of L points and its share of the carrying, in butterflies, about.
double transformCost(std::size_t length) {
    // log2 of 2^k or 3 * 2^k without the library's logarithm, whose first call in a process
    // (its symbol bound on first use) cost a product of 10^4 digits a few percent.
    const bool third = length % 3 == 0;
    const double log = static_cast<double>(log2Of(third ? length / 3 : length)) +
                       (third ? 1.584962500721156 : 0.0);
    return static_cast<double>(length) * (log + 3);
}

// The coefficients of a product that fold onto the lowest ones in a transform of
// productLength(words) points.
std::size_t foldedOf(std::size_t words, std::size_t length) {
    return words - 1 > length ? words - 1 - length : 0;
}

// The points a prime's convolution keeps for a product of `words` words through n points
// and `folded` coefficients folded (foldedOf): its n + folded coefficients, or where none
// fold, those below `words`, as the higher ones are zero. A product's residues so take
// 2 words + n a prime, not 3 n (n - words is up to a third of n).
std::size_t keptPoints(std::size_t words, std::size_t n, std::size_t folded) {
    return folded > 0 ? n + folded : std::min(n, words);
}

// A product whose coefficients pass the transform's n points by `folded`: the cyclic
// convolution adds coefficient n + k onto coefficient k, for k < folded, and the linear
// convolution of the lowest `folded` words of a and b, whose coefficients below `folded`
// are those of the product, takes them apart again. res holds 3 blocks of `stride`
// residues (keptPoints), the product's coefficients in order; everything stays modulo the
// primes.
void convolveFolded(LimbSpan a, LimbSpan b, const U32* bResidues, std::size_t n, std::size_t folded,
                    U32* res, std::size_t stride, const Owned& owned = {}) {
    BAZOLIT_CHECK(folded == 0 || stride == n + folded);
    const bool square = b.data() == a.data() && b.size() == a.size();
    // The short product reads the factors' lowest words after the long one: where the
    // factors are given up, those words are copied first (a tenth of the factors at 10^7
    // decimal digits), so that the long one may free them.
    const bool copyLow = folded > 0 && (owned.a != nullptr || owned.b != nullptr);
    const Limbs aCopy =
        copyLow ? Limbs(a.begin(), a.begin() + std::min(folded, a.size())) : Limbs{};
    const Limbs bCopy =
        copyLow && !square ? Limbs(b.begin(), b.begin() + std::min(folded, b.size())) : Limbs{};
    convolve(a, b, bResidues, n, res, stride, owned);
    if (folded == 0) return;
    const LimbSpan aLow = copyLow ? LimbSpan(aCopy) : a.first(std::min(folded, a.size()));
    // The same span twice where a product is a square, so that the short one is one too.
    const LimbSpan bLow = square    ? aLow
                          : copyLow ? LimbSpan(bCopy)
                                    : b.first(std::min(folded, b.size()));
    const std::size_t shortLength = lengthFor(aLow.size() + bLow.size() - 1);
    const std::size_t lowWords = 3 * shortLength;
    const Residues low = BAZOLIT_STACK_RESIDUES(lowWords, kStackScratch);
    convolve(aLow, bLow, nullptr, shortLength, low.get());
    Primes& ps = primes();
    for (std::size_t i = 0; i < 3; ++i) {
        const Prime& P = ps.prime[i];
        U32* r = res + i * stride;
        const U32* l = low.get() + i * shortLength;
        parallel::forEach(folded, splits(folded) ? grainOf() : folded,
                          [&](std::size_t from, std::size_t to) {
                              for (std::size_t k = from; k < to; ++k) {
                                  r[n + k] = P.sub(r[k], l[k]);
                                  r[k] = l[k];
                              }
                          });
    }
}

}  // namespace

void releaseLargeTables() {
    if (builtPrimes == nullptr) return;
    Primes& ps = *builtPrimes;
    for (Prime& P : ps.prime) P.release();
    ps.longRoots = LongRoots{};
    for (Prime& P : ps.prime) P.active = nullptr;
}

RootsLoan::RootsLoan(std::size_t words) {
    Primes& own = primes();
    lender_ = own.lent != nullptr ? own.lent : &own;
    if (lender_ != &own) return;  // lent already: the tables are frozen where they stand
    // The own tables grown to the longest power of two they keep that the products take (a
    // transform of 3m points reads the table of m), then frozen.
    std::size_t length = lengthFor(words);
    if (length % 3 == 0) length /= 3;
    length = std::min({length, kKeptPoints, tuning().nttOwnRoots});
    for (std::size_t i = 0; i < own.prime.size(); ++i) {
        if (length > kFixedPoints) own.prepare(i, length);
    }
    ++own.lending;
}

RootsLoan::~RootsLoan() {
    Primes& own = threadPrimes();
    if (lender_ == &own) --own.lending;
}

BorrowedRoots::BorrowedRoots(const RootsLoan& loan) {
    Primes& own = primes();
    before_ = own.lent;
    own.lent = static_cast<const Primes*>(loan.lender_);
}

BorrowedRoots::~BorrowedRoots() {
    threadPrimes().lent = static_cast<const Primes*>(before_);
}

void releaseThreadTables() {
    if (builtPrimes == nullptr) return;
    builtPrimes->longRoots = LongRoots{};
    for (Prime& P : builtPrimes->prime) P.releaseAll();
}

std::size_t tableBytes() {
    if (builtPrimes == nullptr) return 0;
    const Primes& ps = *builtPrimes;
    std::size_t total = ps.longRoots.capacity * sizeof(U32);
    for (const Prime& P : ps.prime) total += P.bytes();
    return total;
}

HeapResidues::HeapResidues() : before_(residuesOnHeap) {
    residuesOnHeap = true;
}
HeapResidues::~HeapResidues() {
    residuesOnHeap = before_;
}

// A thread's first use of a thread_local with a destructor registers that destructor with
// the C library, which takes 5 to 7 us of the window's first operation to reach the
// transforms: made at start-up instead, its tables empty.
void prepareThread() {
    threadPrimes();
}

std::size_t maxProductWords() {
    return kMaxLength;
}

std::size_t lengthFor(std::size_t words) {
    std::size_t n = 1;
    while (n < words) n *= 2;
    // Three quarters of the power of two where they hold the words, from 48 points on.
    if (n >= 64 && n / 4 * 3 >= words) return n / 4 * 3;
    // Past 2^23 points no power of two has its roots, and 3 * 2^23 follows 3 * 2^22 (words
    // beyond it, which no transform holds, keep their power of two, for estimates only).
    if (n > (std::size_t{1} << kLogMaxLength) && words <= kMaxLength) return kMaxLength;
    return n;
}

std::size_t productLength(std::size_t na, std::size_t nb) {
    const std::size_t words = na + nb;
    const std::size_t full = lengthFor(words);
    if (full < 64) return full;
    const std::size_t below = lengthBelow(full);
    // Each factor must fit the transform as it stands.
    if (std::max(na, nb) > below) return full;
    const std::size_t folded = foldedOf(words, below);
    if (folded == 0) return below;
    if (folded > below / 4) return full;
    const double cost = transformCost(below) + transformCost(lengthFor(2 * folded - 1));
    return cost < 0.9 * transformCost(full) ? below : full;
}

std::uint64_t productCost(std::size_t na, std::size_t nb) {
    if (na == 0 || nb == 0 || na + nb > kMaxLength) return 0;
    const std::size_t n = productLength(na, nb), folded = foldedOf(na + nb, n);
    const double fold = folded > 0 ? transformCost(lengthFor(2 * folded - 1)) : 0.0;
    return static_cast<std::uint64_t>(9 * (transformCost(n) + fold));
}

bool fitsUnfolded(std::size_t na, std::size_t nb, std::size_t length) {
    return na != 0 && nb != 0 && std::max(na, nb) <= length && foldedOf(na + nb, length) == 0;
}

Spectrum::Spectrum(LimbSpan a, std::size_t length)
    : length_(length),
      words_(a.size()),
      owned_(std::make_unique_for_overwrite<std::uint32_t[]>(3 * length)),
      residues_(owned_.get()) {
    BAZOLIT_CHECK(a.size() <= length && length <= kMaxLength);
    Primes& ps = primes();
    for (std::size_t i = 0; i < 3; ++i) {
        work::checkpoint();
        ps.prepare(i, length);
        load(owned_.get() + i * length, a, length, ps.prime[i]);
        progress::done(static_cast<std::uint64_t>(transformCost(length)));
    }
}

Spectrum Spectrum::written(const std::uint32_t* residues, std::size_t length, std::size_t words) {
    BAZOLIT_CHECK(words <= length && length <= kMaxLength && length == lengthFor(length));
    Spectrum s;
    s.length_ = length;
    s.words_ = words;
    s.residues_ = residues;
    return s;
}

namespace {

// The product's words are carried in place over the lowest residues of res, which carryOut
// has read before it writes each word, then copied out into a block of their own once the
// factors' words and the scratch are gone: at 10^7 digits the copy's 10 MiB of words stand
// beside the 33 MiB of residues alone, not beside the 10 MiB of factors too. The words are
// not left in the residues' block with its tail given back (madvise): that block would
// outlive the product's text, and its pages would come back fresh in every later product.
Limbs carried(Residues res, std::size_t stride, std::size_t words, const Radix& radix,
              std::size_t from = 0, bool cut = false) {
    carryOut(res.get(), stride, res.get(), words, radix, cut);
    Limbs product(res.get() + std::min(from, words), res.get() + words);
    res.reset();
    trim(product);
    return product;
}

}  // namespace

Limbs multiplyBy(LimbSpan a, const Spectrum& b, LimbSpan bWords, const Radix& radix, Limbs* addTo,
                 std::size_t offset) {
    const std::size_t n = b.length_, words = a.size() + b.words_;
    BAZOLIT_CHECK(bWords.size() == b.words_ &&
                  (n == productLength(a.size(), b.words_) || fitsUnfolded(a.size(), b.words_, n)));
    const std::size_t folded = foldedOf(words, n),
                      stride = blockStride(n, keptPoints(words, n, folded));
    const std::size_t resWords = residueWords(n, stride);
    Residues res = BAZOLIT_STACK_RESIDUES(resWords, kStackResidues);
    convolveFolded(a, bWords, b.residues_, n, folded, res.get(), stride);
    if (addTo == nullptr) return carried(std::move(res), stride, words, radix);
    if (radix.limbBase != (U64{1} << 32)) {
        carryOut(res.get(), stride, res.get(), words, radix);
        addShifted(*addTo, LimbSpan(res.get(), words), offset, radix);
        return {};
    }
    // Into the radix 2^32 the words are carried into the sum's words as they are added.
    if (addTo->size() < offset + words) addTo->resize(offset + words, 0);
    const Limb top = static_cast<Limb>(
        carryOut(res.get(), stride, addTo->data() + offset, words, radix, false, true));
    addShifted(*addTo, LimbSpan(&top, 1), offset + words, radix);
    return {};
}

Limbs multiply(LimbSpan a, LimbSpan b, const Radix& radix, const Owned& owned, std::size_t from,
               std::size_t to) {
    const std::size_t words = a.size() + b.size();
    BAZOLIT_CHECK(words <= kMaxLength);
    const std::size_t n = productLength(a.size(), b.size());
    const std::size_t folded = foldedOf(words, n);
    // Cut at `to`, a prime keeps the points below it alone: the carries run upwards only.
    const std::size_t kept = to != 0 && to < words ? to : words;
    // A folded product needs all its points to take its coefficients apart.
    const std::size_t carriedWords = folded == 0 ? kept : words;
    const std::size_t stride = blockStride(n, keptPoints(carriedWords, n, folded));
    const std::size_t resWords = residueWords(n, stride);
    Residues res = BAZOLIT_STACK_RESIDUES(resWords, kStackResidues);
    convolveFolded(a, b, nullptr, n, folded, res.get(), stride, owned);
    Limbs product =
        carried(std::move(res), stride, carriedWords, radix, from, carriedWords < words);
    if (kept < words && product.size() + from > kept) {
        product.resize(kept > from ? kept - from : 0);
        trim(product);
    }
    return product;
}

Limbs multiplyWrapped(LimbSpan a, LimbSpan b, std::size_t length, const Radix& radix) {
    BAZOLIT_CHECK(a.size() <= length && b.size() <= length && lengthFor(length) == length);
    const std::size_t resWords = 3 * length;
    Residues res = BAZOLIT_STACK_RESIDUES(resWords, kStackResidues);
    convolve(a, b, nullptr, length, res.get());
    // The carried coefficients pass B^length by less than 2^86 / B < B^3. They are carried
    // in place, as a product's are (carried), and the words are allocated only then.
    U32* const carried = res.get();
    carryOut(res.get(), length, carried, length + 3, radix);
    Limbs result(carried, carried + length);
    Limb* const out = result.data();
    const U64 limbBase = radix.limbBase;
    U64 carry = 0;
    for (std::size_t k = 0; k < length && (k < 3 || carry != 0); ++k) {
        const U64 s = U64{out[k]} + (k < 3 ? carried[length + k] : 0) + carry;  // below 2B
        carry = s >= limbBase;
        out[k] = static_cast<Limb>(carry ? s - limbBase : s);
    }
    // A carry out of the top wraps to the bottom again; after one more pass none is left
    // unless every word was B - 1, and then the next pass ends at once.
    while (carry != 0) {
        for (std::size_t k = 0; k < length && carry != 0; ++k) {
            const U64 s = U64{out[k]} + carry;
            carry = s >= limbBase;
            out[k] = static_cast<Limb>(carry ? s - limbBase : s);
        }
    }
    trim(result);
    return result;
}

}  // namespace bazolit::limbs::ntt
