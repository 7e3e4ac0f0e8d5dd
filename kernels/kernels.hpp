#pragma once
// The word kernels: natural numbers packed into machine words, for the arithmetic behind the
// text functions, and the exact conversion of whole numbers between bases. The one header
// through which arith/ and convert/ reach them; every other header of kernels/ is the
// kernels' own.
//
// A numeral of base b is held in the radix B = b^k, the largest power of b that fits a
// 32-bit word (10^9 for base 10, 2^32 for bases 2, 4, 16, 7^11 for base 7). Digits map to
// words by plain grouping, so reading and writing text are linear and exact, and no value
// ever leaves its own base: a product in base 7 is computed in base 7^11.
//
// Limbs are little-endian and trimmed: the most significant word is never zero, and zero
// is the empty vector. The kernels live in files of their own, one family each, the method
// and its thresholds written at the top of each: limbs.cpp (text and radix), limbs_add.cpp,
// limbs_mul.cpp with limbs_binary.cpp (products in the radix 2^32 on 64-bit words),
// limbs_ntt.cpp (long products) with limbs_ntt_avx2.cpp (its loops in AVX2), limbs_div.cpp
// and limbs_recip.cpp (division), limbs_wide.hpp (double words: division by an invariant
// divisor), radix.cpp (conversion between bases, by divide and conquer) with radix_plan.cpp
// (the plan of its splits), radix_tower_cache.cpp (its tower of powers, kept across calls),
// radix_horner.cpp (Horner's rule for the short pieces) and radix_handoff.cpp (the hand-off
// of memory between its products). dispatch.hpp is the one gate to the loops written for one
// processor; everywhere else the portable loops run. parallel.hpp cuts long work into tasks
// over the cores, progress.hpp reports how far a long call has got.
//
// The kernels check their contracts and invariants with BAZOLIT_CHECK, on in the tests.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "numerals/check.hpp"

namespace bazolit::limbs {

using Limb = std::uint32_t;
using Limbs = std::vector<Limb>;
using LimbSpan = std::span<const Limb>;

// The word radix of one base: limbBase = base^digitsPerLimb <= 2^32.
struct Radix {
    int base = 0;
    int digitsPerLimb = 0;
    std::uint64_t limbBase = 0;
    std::uint64_t reciprocal = 0;  // floor((2^64 - 1) / limbBase), for divideWord

    // x / limbBase, with x % limbBase in remainder: a multiply by the reciprocal and at most
    // two corrections (limbs_wide.hpp, for the kernels that divide so).
    inline std::uint64_t divideWord(std::uint64_t x, std::uint64_t& remainder) const;
};

// Where the kernels change method, in words. The defaults are the measured crossovers of the
// baseline build; where the processor has AVX2, tuning() moves the product crossovers on its
// first use (limbs.cpp). The figures that chose them are in the essays of limbs_mul.cpp,
// limbs_div.cpp, limbs.cpp and radix.cpp. For tests only: they lower them to run the fast
// methods on small operands, and switch the processor's own loops off; results never depend
// on them. One instance for all threads, set without synchronisation.
struct Tuning {
    std::size_t karatsubaWords = 64;        // the shorter factor, from here on Karatsuba,
    std::size_t karatsubaBinaryWords = 64;  // ... and in the radix 2^32 (limbs_binary.cpp)
    std::size_t nttWords = 240;             // the shorter factor, from here on transforms
    // ... where they pay: na nb >= nttCost L log2 L, L the transform length (0: always),
    // and in the radix 2^32, whose products below the transforms run faster, nttBinaryCost.
    std::size_t nttCost = 0;
    std::size_t nttBinaryCost = 0;
    std::size_t newtonWords = 180;  // divisor and quotient, from here on by reciprocal
    // A quotient by reciprocal no longer than about its divisor is found in blocks of at most
    // this many words, from the top, with one reciprocal of their length, and in two blocks at
    // least where it is as long as three quarters of the divisor, but in quotientMostBlocks
    // at most: each block is checked against the whole divisor (limbs_recip.cpp).
    std::size_t quotientBlockWords = std::size_t{1} << 18;
    std::size_t quotientMostBlocks = 3;
    bool quotientHalves = true;
    std::size_t doubleWords = 8;           // divisor, from here on the schoolbook in radix B^2
    std::size_t hornerWords = 160;         // conversion pieces up to here go by Horner's rule,
    std::size_t hornerBinaryWords = 384;   // ... and up to here into the radix 2^32,
    std::size_t hornerDecimalWords = 640;  // ... decimal digits 0..9 up to here
    // Conversions keep the powers of their towers up to here between calls and release
    // longer ones after their last product; they cut products longer than conversionPoints
    // transform points into pieces (radix.cpp).
    std::size_t towerKeptWords = 8192;
    std::size_t conversionPoints = std::size_t{3} << 18;
    // ... and into the radix 2^32 the top product of a conversion in pieces of at most this
    // many, where its power leaves them an eighth of it or more.
    std::size_t topBinaryPoints = std::size_t{1} << 19;
    // ... and give the pages of the top level's spent blocks of at least this many bytes
    // back to the system before they free them.
    std::size_t givenBackBytes = std::size_t{1} << 20;
    // Transforms of 3m points with m up to here read their outer level's twiddles from one
    // long table; longer ones form them from two short tables (limbs_ntt.cpp).
    std::size_t nttLongTwiddles = std::size_t{1} << 17;
    // Transforms of up to this many points (of their power of two) read roots tables of their
    // own prime, kept between operations up to 2^19 points; longer ones one table that the
    // three primes share, rebuilt for each in turn (limbs_ntt.cpp).
    std::size_t nttOwnRoots = std::size_t{1} << 19;
    // Transforms of at least this many points take the second factor's transforms by parts,
    // in a scratch block of a third or a half of the points (limbs_ntt.cpp).
    std::size_t nttSplitPoints = std::size_t{1} << 20;
    // The AVX2 versions of the inner loops and the loops on mulx (BMI2), where the processor
    // has them; off, the portable loops run everywhere.
    bool wideInstructions = true;
    // Where more than one thread may run (kernels/parallel.hpp): transforms of at least
    // parallelPoints points split their levels and halves into tasks, each pass over
    // points or words in ranges of parallelGrain (a multiple of 8); texts and carries of at
    // least parallelWords words go in ranges of as many. Shorter work stays on the calling
    // thread (limbs_ntt.cpp). Products through transforms of parallelPrimesPoints points up
    // to 3 * 2^16 run their three primes, and each prime the transforms of its two factors,
    // side by side.
    std::size_t parallelPoints = std::size_t{1} << 15;
    std::size_t parallelPrimesPoints = std::size_t{1} << 14;
    std::size_t parallelGrain = std::size_t{1} << 14;
    std::size_t parallelWords = std::size_t{1} << 14;
    // A conversion's split whose halves both have at least this many digits converts them
    // side by side (radix.cpp): from 2^15 the tasks' cost is lost in the halves' work, and
    // 10^6 digits split side by side on their third level as well as the second.
    std::size_t parallelConversionDigits = std::size_t{1} << 15;
};
Tuning& tuning();

// The radix of a base 2..36.
const Radix& radixOf(int base);

// prepare: what bazolit::prepareEngine (engine/engine.hpp) does, the kernels being all of it
// (dispatch.cpp).
void prepare();

// TablesScope: the span of one text operation over the kernels. The tables the kernels keep
// between calls (the transforms' roots, the conversion towers) grow to the longest operand
// met; when the outermost scope of a thread ends, those grown past what products of a
// million digits need (9 MiB of transform roots) are released, so that a window that has computed
// with long numerals gives their memory back once the operation returns, while the tables of
// everyday lengths stay warm.
class TablesScope {
public:
    TablesScope();
    ~TablesScope();
    TablesScope(const TablesScope&) = delete;
    TablesScope& operator=(const TablesScope&) = delete;
};

// keptTableBytes: the bytes of tables the kernels of this thread hold now.
std::size_t keptTableBytes();

// Appends the words of carry in the radix to a (limbs_wide.hpp).
inline void appendCarry(Limbs& a, std::uint64_t carry, const Radix& radix);

inline void trim(Limbs& a) {
    while (!a.empty() && a.back() == 0) a.pop_back();
}
inline LimbSpan trimmed(LimbSpan a) {
    while (!a.empty() && a.back() == 0) a = a.first(a.size() - 1);
    return a;
}

// Whether every word of a is a digit of the radix, as every kernel leaves its words: the
// invariant that the checks hold the kernels to.
inline bool wordsBelowRadix(LimbSpan a, const Radix& radix) {
    return std::all_of(a.begin(), a.end(), [&](Limb w) { return w < radix.limbBase; });
}

// The value of digit characters, most significant first. A character that is no digit
// counts as 0; a digit not below the base is taken at its value (carries propagate).
Limbs fromDigits(std::string_view text, const Radix& radix);

// The digit characters of a, most significant first, without leading zeros; "" for zero.
std::string toDigits(LimbSpan a, const Radix& radix);
// The same, written into buffer's block where it holds them: a long conversion sets its
// text's block aside at a moment of its own choosing (radix.cpp).
std::string toDigits(LimbSpan a, const Radix& radix, std::string buffer);

// -1, 0 or 1 as a is below, equal to or above b.
int compare(LimbSpan a, LimbSpan b);

Limbs add(LimbSpan a, LimbSpan b, const Radix& radix);
// a - b; requires a >= b.
Limbs subtract(LimbSpan a, LimbSpan b, const Radix& radix);
// acc += x * limbBase^offset.
void addShifted(Limbs& acc, LimbSpan x, std::size_t offset, const Radix& radix);
// acc -= x; requires acc >= x.
void subtractInPlace(Limbs& acc, LimbSpan x, const Radix& radix);

Limbs multiply(LimbSpan a, LimbSpan b, const Radix& radix);
// a * b and a * a, the same words as multiply gives, from factors given up to the product:
// their words are freed once it has read them for the last time, before its peak.
Limbs multiplyTaking(Limbs a, Limbs b, const Radix& radix);
// The same from a alone given up, b kept by the caller.
Limbs multiplyTakingFirst(Limbs a, LimbSpan b, const Radix& radix);
Limbs squareTaking(Limbs a, const Radix& radix);
// a * m * limbBase^shift, for m below the radix, in one block.
Limbs multiplySmall(LimbSpan a, std::uint32_t m, const Radix& radix, std::size_t shift = 0);

namespace ntt {
class Spectrum;
}

// Products by one factor met many times, as a power in a conversion tower: where the products
// go through the transforms, the factor is transformed once for every transform length.
class FixedFactor {
public:
    FixedFactor(Limbs b, const Radix& radix);
    ~FixedFactor();
    FixedFactor(FixedFactor&&) noexcept;
    FixedFactor& operator=(FixedFactor&&) noexcept;

    const Limbs& value() const { return value_; }
    // The factor's words, given up to a last product that frees them as it reads them; the
    // factor keeps no words after, and its transforms go where it is replaced.
    Limbs releaseValue() { return std::move(value_); }
    // a * b, the same words as multiply(a, b) gives.
    Limbs times(LimbSpan a) const;
    // acc += a * b * B^offset, acc grown where the sum passes its words (zero words may stay
    // on top): a transform's product is carried straight into acc, with no block of its own.
    void addTimes(LimbSpan a, Limbs& acc, std::size_t offset) const;
    // a * b by a transform of b kept from earlier products, where one is kept that serves
    // a's product at no more than 4/3 of the length the product would take: two transforms
    // of that length cost less than the three of a plain product, and touch no fresh memory
    // for b. False, and `product` untouched, where none is kept.
    bool timesKept(LimbSpan a, Limbs& product) const;
    // Takes a transform of b at `length` points written out beforehand (radix_transforms.hpp:
    // the three primes' residues one after another, as the transforms leave them) as kept;
    // it is read where it stands.
    void keepWrittenTransform(const std::uint32_t* residues, std::size_t length);
    // Whether a transform of b at `length` points is kept.
    bool keepsTransformAt(std::size_t length) const;

    // Room for `more` transforms of b beyond those kept, made before products on several
    // threads begin.
    void reserveTransforms(std::size_t more) const;
    // Shared: while one lives on a thread, the products there by any factor that other
    // threads multiply by too make no transform past the room reserved (they go plainly,
    // the same words), so that the transforms others read stay where they are. The factors'
    // lists are locked for every look-up and addition.
    class Shared {
    public:
        Shared();
        ~Shared();
        Shared(const Shared&) = delete;
        Shared& operator=(const Shared&) = delete;
    };

private:
    struct Spectra;
    // The transform of b that a product by a takes, made where none is kept yet; null where
    // the product does not go through the transforms.
    const ntt::Spectrum* spectrumFor(LimbSpan a) const;
    // The transform of b kept at `length` points, else null.
    const ntt::Spectrum* keptAt(std::size_t length) const;
    Limbs value_;
    const Radix* radix_;
    std::unique_ptr<Spectra> spectra_;
};
// a^n. Callers bound the size of the result.
Limbs power(LimbSpan a, unsigned long long n, const Radix& radix);

// quotient = a / b, remainder = a % b; b must not be zero. Either output may be null.
void divide(LimbSpan a, LimbSpan b, const Radix& radix, Limbs* quotient, Limbs* remainder);
// The same, from operands given up to the division: they are scaled in place where the
// reciprocal needs it, and the divisor's words freed where a copy of them takes their place.
void divideTaking(Limbs a, Limbs b, const Radix& radix, Limbs* quotient, Limbs* remainder);

}  // namespace bazolit::limbs

namespace bazolit::radix {

// The digit characters of a whole number of base `from` (most significant first; digits not
// below the base taken at their value, other characters as 0) as digits of base `to`,
// without leading zeros; "" for zero. Exact, between bases 2..36 (radix.cpp).
std::string convertWhole(std::string_view digits, int from, int to);

// prepareThread: the calling thread's cache of conversion towers made, empty (see
// limbs::prepare).
void prepareThread();

}  // namespace bazolit::radix
