// Whole-number radix conversion.
//
// Divide and conquer. The source text is split so that its low half holds c * 2^j digits,
// c being the number of source digits whose value fits a word below 2^32. Then
//     value(text) = value(high) * from^(c * 2^j) + value(low),
// with both halves converted recursively and the powers from^(c * 2^j) kept in a tower of
// squares, held in the target radix. The cost is a few multiplications of every size up to
// n, each about n log n. Into the radix 2^32 the powers of an even base are kept without
// their factor of two, a shift (see tower). Where the high part is short beside the low
// one, the split goes a level lower (see splitsLower): 10^4 decimal digits are 784 + 9216,
// and rather than 784 digits times 10^9216 by the schoolbook they go as
// (h 10^4608 + mid) 10^4608 + low, h riding along in the product of mid, whose transform
// length it does not change (into the radix 2^32 the 5392 digits of h 10^4608 + mid go by
// Horner's rule whole, see hornerFives).
//
// The splits are planned before any work (see plan), so that every power knows how many
// products it takes at each transform length. A power met again at a length is kept as a
// limbs::FixedFactor and transformed once for it: a product by it needs six transforms, not
// nine. A power met once, as the top of a first conversion always is, takes a plain product:
// transformed, it would be fresh memory touched for one use; but where the power is
// transformed already at a length at most a third longer that holds the product unfolded,
// that transform serves it (FixedFactor::timesKept), for products up to 4096 words: the
// 140 x 240 words of a first conversion of 10^4 hex digits to decimal go through two
// transforms of 512 points, not three of 384.
//
// The low part is converted before the high one, so that when a subtree's longest product is
// formed every power below it has taken its last product; powers longer than the tower keeps
// are released then, with their transforms (see releaseSpent). Products past 3 2^18 transform
// points go in pieces (see plainTimesPlus), the top one into the radix 2^32 past 2^19 (see
// piecePoints). The last product of a power the tower does not keep frees the power and the
// high part as it reads them; the top product's pieces are summed, with the shift and the low
// part, into one block after their buffers are freed, the text's block set aside in their
// place first; and the top level's spent blocks give their pages back. At 10^7 digits the
// peaks of a conversion, with the text of the call before held, are 54.8 MiB (10 -> 16), 67.5
// (16 -> 10) and 64.5 (10 -> 7), where GMP takes 54.1, 75.4 and 71.7 (bench/peers_call,
// median of 5; the texts of bench/peers).
//
// A factor of at least twice a kept power's words is cut into pieces that fit the transform
// length of the power's square (see piecesOf), so that the power is transformed at one
// length: the top of 10^5 digits 10 -> 16, 6555 by 2675 words, goes as two products of 6144
// points by the spectrum its shorter product there builds, not through 8192 points, whose
// roots table would be built for that one product. A product's words are shifted into a block
// of the size they need (see shiftLeft). Into the radix 2^32, where a power's shift is whole
// words, a product by a transformed power is carried from its residues straight into the
// block of its sum, the low part's block given up to that one first (see timesPowerAt), and
// the top's pieces into one such block: one pass and one block where copying the product's
// words out, moving them into a longer block for the shift and adding the low part would
// take three passes and two blocks. The first call's pages are those of the heap's peak, at
// the top product: the powers' transforms (135 KiB at 10^5 digits, kept for the calls after),
// the high part, the sum and a piece's residues.
//
// The tower is kept across calls, in the thread that built it: the levels up to the
// tuning's towerKeptWords = 8192 words, for the last four base pairs (see towers), since
// building and transforming the powers is a third of a conversion of 10^4 digits, and a
// fifth of one of 10^5 digits, whose top levels (5300 words of 5^73728, 7700 of 16^57344)
// are all kept. A kept power is transformed from the second conversion that meets it on.
// The lowest levels of the towers of the pairs converted most (16 -> 10, 2 -> 10, 10 -> 2^k,
// 10 -> 7), up to 1024 words each (4096 for 10 -> 2^k), are written out in radix_tower.hpp
// (made by scripts/radix_tower.py, checked against their squares by the tests), so that a
// first conversion copies them rather than squaring: squaring them would be 40 to 60 us of a
// first call of 10^4 digits, with transform tables built at a length no other product
// takes. Of the hex-into-decimal levels of 120, 240 and 480 words the transforms are written
// out too, at the lengths of their squares and half as long again (radix_transforms.hpp,
// 53 KiB, made by the same script and checked against products by the tests), and kept with
// their levels as those are copied: the products by them in a first conversion take two
// transforms, as in the later ones, not three.
//
// Short pieces convert by Horner's rule on double words (see hornerWide): the value in 64-bit
// words of radix limbBase^2, a chunk of source digits taken in at every step: where every
// digit is below its base, 19 decimal digits into the radix 2^32 (a chunk needs only to fit
// a word), 17 into base 7's, 14 hex digits into the decimal one; other texts take shorter
// chunks where a digit up to 35 must fit too (17 decimal, 13 hex). A chunk's digits are read in two
// chains of half the chunk each, decimal ones eight from a load (see chunkValue), so that its
// products by `from` do not all wait on each other. Into the radix 2^32 a step is a product
// and a carry per word, on mulx where the processor has it (dispatch.hpp); into the other
// radixes every word product is split by limbBase^2 through a fixed-point ratio of the
// step's factor to it (see splitStep), a high and two low products rather than a division,
// its remainder left below 2D, and from a base 2^k the product is a shift. Into the radix
// 2^32 the loop waits on the multiplier, not on its chain of carries (two independent chains,
// or one block of assembly carrying its flag from word to word, measure no faster: 0.65 ns a
// word either way, where a mulx alone takes 0.5). So decimal digits 0..9 into the radix 2^32
// take fewer products instead (see hornerFives): 10^27 is 5^27 2^27, and a step by 5^27
// alone takes in 27 digits, the 2^27 being where its chunk is added, for 0.70 of the word
// products.
//
// The thresholds (limbs.cpp's tuning): Horner's rule up to hornerBinaryWords = 384 words into
// the radix 2^32 (4600 decimal digits) and up to hornerWords = 160 words into the others,
// from the times of one conversion by the threshold in words (microseconds, best of many
// runs, with the tower built for every conversion):
//     digits    16 -> 10:   64     96    128    160      10 -> 16:   64    128    256    512
//      1000                12.1   12.5   12.9    8.9                 4.3    2.8     -     2.8
//      3000                44.0   43.4   45.0   46.5                25.2   24.3   23.2   16.8
//     10000               205    204    215    216                   -      -     129    140
// With the tower kept and the splits by ratio, thresholds from 96 to 320 words (128 to 384
// into the radix 2^32) move the times only within the noise. Decimal digits 0..9 into the
// radix 2^32, by the steps of 5^27, go by Horner's rule up to hornerDecimalWords = 640 words
// (5760 digits; microseconds, best of 120 runs in one process, every threshold's runs
// interleaved, two runs on a shared machine):
//     digits   384          512          640          768          1024
//      5000    25.7  26.6   24.2  27.1   23.3  22.9   22.8  22.6   23.2  22.9
//     10000    74.6  79.7   74.5  73.0   65.5  70.7   68.9  70.6   70.5  70.3
//    100000    1850  1276   1744  1236   1754  1232   1702  1236   1877  1359
//
// Bases that are powers of one root (2, 4, 8, 16, 32; 3, 9, 27; 5, 25; 6, 36) need no
// arithmetic: every digit is a fixed group of root digits, so the text is regrouped in one
// pass from the right (bits for the powers of two). A digit not below its base would spill
// into its neighbour's group; such texts take the general road.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "kernels/dispatch.hpp"
#include "kernels/kernels.hpp"
#include "kernels/limbs_binary.hpp"
#include "kernels/limbs_ntt.hpp"
#include "kernels/limbs_wide.hpp"
#include "kernels/progress.hpp"
#include "kernels/radix_tower.hpp"
#include "kernels/radix_transforms.hpp"
#include "numerals/digits.hpp"

namespace bazolit::radix {

namespace {

using limbs::Limbs;

// log2 of the bases 2..36, for the estimates that choose the splits: written out, since the
// library's log2 costs a first call more than a small conversion takes.
constexpr double kLog2[] = {0,
                            0,
                            1.0,
                            1.584962500721156,
                            2.0,
                            2.321928094887362,
                            2.584962500721156,
                            2.807354922057604,
                            3.0,
                            3.169925001442312,
                            3.321928094887362,
                            3.4594316186372973,
                            3.584962500721156,
                            3.700439718141092,
                            3.807354922057604,
                            3.9068905956085187,
                            4.0,
                            4.087462841250339,
                            4.169925001442312,
                            4.247927513443585,
                            4.321928094887363,
                            4.392317422778761,
                            4.459431618637297,
                            4.523561956057013,
                            4.584962500721156,
                            4.643856189774724,
                            4.700439718141092,
                            4.754887502163468,
                            4.807354922057604,
                            4.857980995127572,
                            4.906890595608519,
                            4.954196310386875,
                            5.0,
                            5.044394119358453,
                            5.087462841250339,
                            5.129283016944966,
                            5.169925001442312};

double log2Of(unsigned base) {
    return kLog2[base];
}

struct Root {
    int root = 0;
    int exponent = 0;
};

// base = root^exponent with the least root.
Root rootOf(int base) {
    for (int r = 2;; ++r) {
        int power = r, e = 1;
        while (power < base) {
            power *= r;
            ++e;
        }
        if (power == base) return {r, e};
    }
}

// The digits of `from` regrouped as digits of `to`, both powers of one root; every digit of
// the text below `from`.
std::string regroup(std::string_view text, int from, int to) {
    const Root source = rootOf(from), target = rootOf(to);
    const std::size_t rootDigits = text.size() * static_cast<std::size_t>(source.exponent);
    const std::size_t outDigits = (rootDigits + static_cast<std::size_t>(target.exponent) - 1) /
                                  static_cast<std::size_t>(target.exponent);
    std::string out(outDigits, '0');
    std::size_t pos = outDigits;
    // acc holds `pending` root digits not yet written, at most exponents' sum of them.
    std::uint64_t acc = 0;
    int pending = 0;
    if (source.root == 2) {
        const int shiftIn = source.exponent, shiftOut = target.exponent;
        const std::uint64_t mask = (std::uint64_t{1} << shiftOut) - 1;
        for (std::size_t i = text.size(); i-- > 0;) {
            acc |= static_cast<std::uint64_t>(digits::valueOf(text[i])) << pending;
            pending += shiftIn;
            while (pending >= shiftOut) {
                out[--pos] = digits::charOf(static_cast<int>(acc & mask));
                acc >>= shiftOut;
                pending -= shiftOut;
            }
        }
    } else {
        std::uint64_t weight = 1;  // root^pending
        for (std::size_t i = text.size(); i-- > 0;) {
            acc += static_cast<std::uint64_t>(digits::valueOf(text[i])) * weight;
            weight *= static_cast<std::uint64_t>(from);
            pending += source.exponent;
            while (pending >= target.exponent) {
                out[--pos] = digits::charOf(static_cast<int>(acc % static_cast<std::uint64_t>(to)));
                acc /= static_cast<std::uint64_t>(to);
                weight /= static_cast<std::uint64_t>(to);
                pending -= target.exponent;
            }
        }
    }
    if (pending > 0) out[--pos] = digits::charOf(static_cast<int>(acc));
    const std::size_t first = out.find_first_not_of('0');
    return first == std::string::npos ? std::string() : out.substr(first);
}

// Whether every digit of the text is below `base` (other characters count as 0): no
// character from charOf(base) to 'Z' but those between '9' and 'A'. Written as byte
// comparisons and an or, so that the compiler checks many characters at a time.
bool digitsBelowBase(std::string_view text, int base) {
    if (base == digits::kMaxBase) return true;
    const unsigned char lowest = static_cast<unsigned char>(digits::charOf(base));
    const unsigned char span = static_cast<unsigned char>('Z' - lowest);
    unsigned char above = 0;
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        above |= static_cast<unsigned char>(static_cast<unsigned char>(c - lowest) <= span &&
                                            static_cast<unsigned char>(c - ':') >= 7);
    }
    return above == 0;
}

// The lowest levels of the tower of `from` into the radix of limbBase where
// radix_tower.hpp writes them out, else null.
const preset::Tower* presetTower(int from, std::uint64_t limbBase) {
    for (const preset::Tower& t : preset::kTowers) {
        if (t.from == from && t.limbBase == limbBase) return &t;
    }
    return nullptr;
}

Limbs fromWord(std::uint64_t value, const limbs::Radix& radix) {
    Limbs result;
    while (value != 0) {
        std::uint64_t low;
        value = radix.divideWord(value, low);
        result.push_back(static_cast<limbs::Limb>(low));
    }
    return result;
}

// The towers of the last few base pairs met on this thread, kept across conversions: at a
// few thousand digits, building the powers and their transforms is a third of the work.
// Only the levels up to towerKeptWords words stay, so a tower with its transforms keeps under
// a megabyte (about 0.7 MB after 10^5 digits, 0.5 MB with the levels bounded at 2048); the
// powers and their products do not depend on the tuning, so neither do the results.
// `met` marks the levels that a finished conversion multiplied by: a power is transformed
// once it is met again, in the same conversion or a later one (see Converter::timesPower).
struct Tower {
    int from = 0, to = 0;
    std::vector<limbs::FixedFactor> powers;
    std::vector<bool> met;
};
constexpr std::size_t kCachedTowers = 4;

std::vector<Tower>& towers() {
    thread_local std::vector<Tower> cache;
    return cache;
}

// The tower of from -> to, the most recently used first; the least recent one goes.
Tower& towerOf(int from, int to) {
    std::vector<Tower>& cache = towers();
    auto found = std::find_if(cache.begin(), cache.end(),
                              [&](const Tower& t) { return t.from == from && t.to == to; });
    if (found == cache.end()) {
        if (cache.size() == kCachedTowers) cache.pop_back();
        cache.insert(cache.begin(), Tower{from, to, {}, {}});
    } else {
        std::rotate(cache.begin(), found, found + 1);
    }
    return cache.front();
}

// Drops the levels above the tuning's towerKeptWords words from the tower of the last
// conversion.
void boundTower() {
    const std::size_t kept = limbs::tuning().towerKeptWords;
    Tower& tower = towers().front();
    std::vector<limbs::FixedFactor>& powers = tower.powers;
    // A released power (empty, see Converter::releaseSpent) lay above the bound too.
    while (!powers.empty() &&
           (powers.back().value().empty() || powers.back().value().size() > kept)) {
        powers.pop_back();
    }
    tower.met.resize(powers.size());
}

// One Horner step into the radix 2^64: every word becomes limb * scale + carry, its low
// half kept and its high half carried; returns the last carry. The sum is at most
// (2^64 - 1)(scale + 1) < 2^128, as limb, carry and scale are below 2^64, so the high half,
// at most scale, fits a word.
std::uint64_t binaryStep(std::uint64_t* acc, std::size_t n, std::uint64_t scale,
                         std::uint64_t carry) {
    for (std::size_t i = 0; i < n; ++i) {
        const limbs::Wide x = static_cast<limbs::Wide>(acc[i]) * scale + carry;
        acc[i] = static_cast<std::uint64_t>(x);
        carry = static_cast<std::uint64_t>(x >> 64);
    }
    return carry;
}

// The same step on mulx (dispatch.hpp) where it runs, four words at a time, the rest by the
// loop above.
std::uint64_t binaryStepFast(std::uint64_t* acc, std::size_t n, std::uint64_t scale,
                             std::uint64_t carry) {
    std::size_t done = 0;
    if constexpr (limbs::kX86Loops) {
        done = n - n % 4;
        carry = limbs::x86::scaleRowMulx(acc, done, scale, carry);
    }
    return binaryStep(acc + done, n - done, scale, carry);
}

// Conversions of more than this many digits keep every product's blocks on the heap (see
// limbs::ntt::HeapResidues) and their high parts through the plain products: the peaks of
// their top levels, at 10^7 digits, are tuned with the blocks so placed, and move by 3 to
// 5 MiB either way when the lower levels' blocks move. Shorter ones, whose first calls these
// serve, take the stack and give the high part up, so that the first call of 10^4 digits
// 16 -> 10 does not grow the heap past the end the C library set (237 us, GMP 260;
// bench/peers_call).
constexpr std::size_t kLongDigits = std::size_t{1} << 21;

class Converter {
public:
    // belowBase: every digit of the texts to convert is below `from` (see digitsBelowBase).
    Converter(int from, int to, bool belowBase)
        : from_(from),
          belowBase_(belowBase),
          target_(limbs::radixOf(to)),
          tower_(towerOf(from, to)) {
        // The largest c with from^c < 2^32, so that a chunk value and a multiplier fit a word.
        std::uint64_t power = 1;
        while (power * static_cast<std::uint64_t>(from) < (std::uint64_t{1} << 32)) {
            power *= static_cast<std::uint64_t>(from);
            ++chunkDigits_;
        }
        chunkPower_ = static_cast<std::uint32_t>(power);
        wordsPerDigit_ = log2Of(static_cast<unsigned>(from)) /
                         (target_.digitsPerLimb * log2Of(static_cast<unsigned>(to)));
        if (target_.limbBase == (std::uint64_t{1} << 32)) {
            while ((from >> twos_) % 2 == 0) ++twos_;
        }
        powerWordsPerDigit_ = wordsPerDigit_ * log2Of(static_cast<unsigned>(from >> twos_)) /
                              log2Of(static_cast<unsigned>(from));
        // Outside the binary radix, the largest c64 with from^c64 <= limbBase^2 / 36, so that a
        // chunk of c64 digits, each at most 35, stays below 36 from^c64 <= D; where every digit
        // is below the base, a chunk is below from^c64 and the bound D / 4 (see splitStep): 14
        // hex digits a step into the decimal radix, not 13. Into the binary radix the
        // only bound is that a chunk fits a word: 35 (from^c64 - 1) / (from - 1) < 2^64, 17
        // decimal digits a step, and from^c64 < 2^64 where the digits are below the base,
        // 19 decimal digits a step.
        const std::uint64_t f = static_cast<std::uint64_t>(from);
        const std::uint64_t d = target_.limbBase * target_.limbBase;
        if (target_.limbBase == (std::uint64_t{1} << 32)) {
            limbs::Wide power = f;  // from^(c64 + 1)
            while ((belowBase ? power : (power - 1) / (f - 1) * 35) <= ~std::uint64_t{0}) {
                ++wideChunkDigits_;
                power *= f;
            }
        } else {
            const std::uint64_t bound = belowBase && d < (std::uint64_t{1} << 63) ? d / 4 : d / 36;
            // wide * f <= bound, written so that wide * f does not wrap around.
            for (std::uint64_t wide = 1; wide <= bound / f; wide *= f) ++wideChunkDigits_;
        }
        smallPowers_.assign(wideChunkDigits_ + 1, 1);
        for (std::size_t i = 1; i <= wideChunkDigits_; ++i)
            smallPowers_[i] = smallPowers_[i - 1] * f;
        if ((from & (from - 1)) == 0) {
            while ((1 << rootBits_) < from) ++rootBits_;
        }
    }

    // The value of the text: the splits are planned first, so that every power knows how
    // many products it takes in this conversion (see timesPower).
    Limbs convert(std::string_view text) {
        const limbs::Tuning& t = limbs::tuning();
        // At least a word's worth by Horner's rule, so that the low half below is shorter
        // than the text.
        const std::size_t hornerWords = !binary()   ? t.hornerWords
                                        : byFives() ? t.hornerDecimalWords
                                                    : t.hornerBinaryWords;
        hornerDigits_ = chunkDigits_ * std::max<std::size_t>(hornerWords, 1);
        builtLevels_ = tower_.powers.size();
        plan(text.size());
        if (tower_.met.size() < uses_.size()) tower_.met.resize(uses_.size());
        metBefore_ = tower_.met;
        transformed_.assign(uses_.size(), false);
        topSize_ = text.size();
        return split(text);
    }

    // The block for the text of the value, set aside after its longest product (see
    // setTextAside); empty where the conversion took none.
    std::string takeText() { return std::move(text_); }

private:
    bool binary() const { return target_.limbBase == (std::uint64_t{1} << 32); }
    // Whether Horner's rule goes by steps of 5^27 (see hornerFives).
    bool byFives() const { return binary() && from_ == 10 && belowBase_; }

    // The level at which a text of `size` digits splits (its low part c 2^level digits), or
    // kHorner where Horner's rule takes it whole. It depends on the size and on the levels
    // the tower held when the conversion began, so that plan and split agree.
    static constexpr std::size_t kHorner = ~std::size_t{0};
    std::size_t levelFor(std::size_t size) const {
        if (size <= hornerDigits_) return kHorner;
        std::size_t level = 0;
        while (chunkDigits_ << (level + 1) < size) ++level;
        if (level > 0 && splitsLower(size, level)) --level;
        return level;
    }

    // Counts the products by each power that converting `size` digits takes.
    void plan(std::size_t size) {
        const std::size_t level = levelFor(size);
        if (level == kHorner) return;
        if (uses_.size() <= level) uses_.resize(level + 1, 0);
        ++uses_[level];
        const std::size_t lowDigits = chunkDigits_ << level;
        const std::size_t highWords = wordsOf(size - lowDigits), powerWords = powerWordsOf(level);
        const std::size_t pieces = piecesOf(highWords, powerWords);
        usesAt(level, productLengthOf(pieceOf(highWords, pieces), powerWords)).count += pieces;
        plan(size - lowDigits);
        plan(lowDigits);
    }

    // value(text) = value(high) P + value(low). The low part goes first, so that when the
    // product by P, the longest of its subtree, is formed, every power below it has taken
    // its last product and is gone where the tower does not keep it.
    Limbs split(std::string_view text) {
        const std::size_t level = levelFor(text.size());
        if (level == kHorner) return horner(text);
        const std::size_t lowDigits = chunkDigits_ << level;
        const std::string_view high = text.substr(0, text.size() - lowDigits);
        Limbs low = split(text.substr(high.size()));
        const bool top = text.size() == topSize_;
        Limbs result = timesPowerPlus(level, split(high), low, top);
        if (top) giveBack(low);
        return result;
    }

    // Frees a spent block of the top level of a conversion, the whole pages inside it given
    // back to the system first where it holds the tuning's givenBackBytes (a megabyte) or
    // more. The C library keeps freed heap resident, and at the end of a long conversion
    // that heap (the low part, the top product's pieces, 8 MiB at 10^7 digits into base 7)
    // could not hold the text's block, which then came from fresh pages beside it. Only the
    // top level's blocks go: they are freed once a conversion, where the lower levels' blocks
    // are taken again at once by the next subtree, and giving their pages back would cost a
    // fresh page for each.
    static void giveBack(Limbs& block) {
#if defined(__linux__)
        static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        const std::size_t bytes = block.capacity() * sizeof(limbs::Limb);
        if (bytes >= limbs::tuning().givenBackBytes) {
            const auto start = reinterpret_cast<std::uintptr_t>(block.data());
            const std::uintptr_t begin = (start + page - 1) & ~(page - 1);
            const std::uintptr_t end = (start + bytes) & ~(page - 1);
            if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
        }
#endif
        Limbs().swap(block);
    }

    // x 2^bits + low, where bits is the shift of an even base's power into the radix 2^32
    // (0 elsewhere, see tower).
    Limbs plus(Limbs x, std::size_t bits, limbs::LimbSpan low) const {
        if (bits != 0) shiftLeft(x, bits);
        limbs::addShifted(x, low, 0, target_);
        limbs::trim(x);
        return x;
    }

    // The products planned by the power of a level at a transform length.
    // `transformed`: the power took a product at that length by its transform in this
    // conversion, so that its spectrum there is kept.
    struct LengthUses {
        std::size_t level, length, count;
        bool transformed = false;
    };
    LengthUses& usesAt(std::size_t level, std::size_t length) {
        for (LengthUses& u : lengthUses_) {
            if (u.level == level && u.length == length) return u;
        }
        return lengthUses_.emplace_back(LengthUses{level, length, 0});
    }

    // The pieces a product of a by the power P of a level goes in, a cut into equal parts:
    // where a has at least twice P's words, as the factor of the last product of a split a
    // level lower into the radix 2^32 has (it holds h P, shifted by P's factor of two, plus
    // mid; see splitsLower), a product longer than P's square gives way to pieces that fit
    // the square's transform length. P is then transformed at one length for all of
    // them and for the shorter products of its level; a transform longer than 4096 points
    // would also build its roots table for that one product. Only the powers the tower
    // keeps are cut for: past them, products are few and go in pieces of their own where
    // they are long (see plainTimesPlus).
    static std::size_t piecesOf(std::size_t aWords, std::size_t powerWords) {
        const limbs::Tuning& t = limbs::tuning();
        if (aWords < 2 * powerWords || powerWords < t.nttWords || powerWords > t.towerKeptWords)
            return 1;
        const std::size_t target = productLengthOf(powerWords, powerWords);
        if (target == 0 || productLengthOf(aWords, powerWords) <= target) return 1;
        std::size_t pieces = 2;
        while (productLengthOf(pieceOf(aWords, pieces), powerWords) > target) ++pieces;
        return pieces;
    }
    static std::size_t pieceOf(std::size_t aWords, std::size_t pieces) {
        return (aWords + pieces - 1) / pieces;
    }

    // The transform length of a product of na by nb words (0 where none is taken); the
    // key under which the plan counts the products of a power.
    static std::size_t productLengthOf(std::size_t na, std::size_t nb) {
        const std::size_t words = na + nb;
        return words <= limbs::ntt::maxProductWords() ? limbs::ntt::productLength(na, nb) : 0;
    }

    // a P for the power P of the level. A power is transformed (FixedFactor::times) where that
    // pays: where it takes another product of the same transform length in this conversion, or
    // was met by an earlier one, which a later one will likely repeat, and for its last product
    // at a length where it is transformed already, or written out (radix_transforms.hpp; a plain
    // product there takes three times as long in a first conversion of 10^4 digits 16 -> 10). A
    // power met once at a length, as the top of a first conversion always is, takes a plain
    // product instead: its transforms would be fresh memory touched for one use. After its last
    // product, a power longer than the tower keeps goes, with its transforms. Returns a P
    // 2^bits + low, bits the shift of the level (see shiftBitsOf).
    Limbs timesPowerPlus(std::size_t level, Limbs a, Limbs& low, bool isTop) {
        const limbs::FixedFactor& power = tower(level);
        BAZOLIT_CHECK(uses_[level] != 0);  // the plan counted every product
        --uses_[level];
        releaseSpent(level);
        const std::size_t pieces = piecesOf(a.size(), power.value().size());
        const std::size_t bits = shiftBitsOf(level);
        Limbs result;
        if (pieces == 1) {
            result = timesPowerAt(level, power, a, &a, bits, low, isTop);
        } else {
            // Into the radix 2^32, where the shift is whole words, the pieces' products are
            // added into one block that holds the low part already (see timesPowerAt); else
            // they are summed, then shifted.
            const std::size_t piece = pieceOf(a.size(), pieces);
            const bool wholeWords = binary() && bits % 32 == 0;
            const std::size_t shift = wholeWords ? bits / 32 : 0;
            const std::size_t productWords = a.size() + power.value().size();
            if (wholeWords) {
                result = lowWithRoom(low, shift + productWords + 1);
            } else {
                // Room for the shift that follows, so that it needs no second block.
                result.reserve(productWords + bits / 32 + 1);
                result.assign(productWords, 0);
            }
            const limbs::LimbSpan whole(a);
            Limbs noLow;
            for (std::size_t offset = 0; offset < a.size(); offset += piece) {
                const limbs::LimbSpan part =
                    limbs::trimmed(whole.subspan(offset, std::min(piece, a.size() - offset)));
                if (part.empty()) continue;
                // Empty where the product went into the result already.
                const Limbs product = timesPowerAt(level, power, part, nullptr, 0, noLow, false,
                                                   wholeWords ? &result : nullptr, shift + offset);
                limbs::addShifted(result, product, shift + offset, target_);
            }
            limbs::trim(result);
            if (!wholeWords) result = plus(std::move(result), bits, low);
        }
        tower_.met[level] = true;
        releaseSpent(kHorner);
        return result;
    }

    // The low part in a block of `words` words (at least its own, and one more), the words
    // above it zero, for a product to be added into: its own block where that holds them,
    // else a block of the size that it moves to, so that its old one is free before the
    // product's buffers are taken.
    static Limbs lowWithRoom(Limbs& low, std::size_t words) {
        const std::size_t size = std::max(words, low.size() + 1);
        Limbs block = std::move(low);
        block.reserve(size);
        block.resize(size, 0);
        return block;
    }

    // One product a P 2^bits + low of timesPowerPlus, by P's transform or plainly, as above.
    // ownedA: the words of a where the product may free them (null where they are a
    // piece of a longer factor). With `into` (bits 0, low empty), a product by P's transform
    // is added into *into at intoOffset words instead and the empty block returned; a plain
    // one is returned as without it. Into the radix 2^32, by P's transform with a shift of
    // whole words, the product's words go from its residues straight into the block of the
    // sum, the low part's block given up to it (FixedFactor::addTimes, lowWithRoom), not into
    // a block of their own and then a longer one for the shift: a pass and two blocks less at
    // every level, for products up to kFusedWords. The other radixes take no shift, and
    // their products keep the order of blocks that their peaks at 10^7 digits are tuned with
    // (taken there, it would hold 16 -> 10 at 69.4 MiB, not 67.6, and 1.02 times slower).
    Limbs timesPowerAt(std::size_t level, const limbs::FixedFactor& power, limbs::LimbSpan a,
                       Limbs* ownedA, std::size_t bits, Limbs& low, bool isTop,
                       Limbs* into = nullptr, std::size_t intoOffset = 0) {
        const std::size_t length = productLengthOf(a.size(), power.value().size());
        LengthUses& atLength = usesAt(level, length);
        // A product the plan put at another length (its estimate of the words was off by
        // one across a boundary) counts as met once.
        const bool more = atLength.count > 1;
        if (atLength.count != 0) --atLength.count;
        const bool transform =
            length <= limbs::tuning().conversionPoints &&
            (more || metBefore_[level] || atLength.transformed || power.keepsTransformAt(length));
        if (transform) transformed_[level] = atLength.transformed = true;
        if (transform && into != nullptr) {
            power.addTimes(a, *into, intoOffset);
            return {};
        }
        if (transform && binary() && bits % 32 == 0 &&
            a.size() + power.value().size() <= kFusedWords) {
            Limbs sum = lowWithRoom(low, bits / 32 + a.size() + power.value().size() + 1);
            power.addTimes(a, sum, bits / 32);
            limbs::trim(sum);
            return sum;
        }
        if (transform) return plus(power.times(a), bits, low);
        // A power met once at this length may still be transformed at a length a little
        // longer for its other products: the first conversion of 10^4 digits 16 -> 10
        // multiplies 140 words by the 240-word power, transformed at 512 points for its
        // products by 240 words, rather than through 384 points afresh. Only for short
        // products: longer plain ones give up their factors as they read them, which held
        // the peaks of 10^7 digits 16 -> 10 and 10 -> 7 3 to 5 MiB lower.
        Limbs product;
        if (a.size() + power.value().size() <= kKeptTransformWords &&
            length <= limbs::tuning().conversionPoints && power.timesKept(a, product))
            return plus(std::move(product), bits, low);
        if (ownedA != nullptr && goesAfter(level)) {
            // Its last product: the power's words and a are freed as the product reads them,
            // and its transforms at other lengths before it.
            Limbs p = tower_.powers[level].releaseValue();
            tower_.powers[level] = limbs::FixedFactor({}, target_);
            return plainTimesPlus(a, ownedA, p, &p, bits, low, isTop);
        }
        return plainTimesPlus(a, ownedA, power.value(), nullptr, bits, low, isTop);
    }

    // The longest product, in words, whose sum with the low part takes its block before the
    // product's buffers (see timesPowerAt): past it that order would hold the peak of 10^7
    // digits 10 -> 16 at 58.1 MiB, not 53.7, where a product's words copied out beside its
    // buffers leave no such hole (bench/peers_call).
    static constexpr std::size_t kFusedWords = std::size_t{1} << 16;

    // The longest product, in words, that a transform of a power kept at a longer length
    // serves for a plain product (see timesPowerAt).
    static constexpr std::size_t kKeptTransformWords = 4096;

    // Whether the power of a level has taken its last product and goes after it, as
    // releaseSpent will release it with its transforms: longer than the tower keeps, with
    // no more products to take and its square built or not needed.
    bool goesAfter(std::size_t level) const {
        const std::vector<limbs::FixedFactor>& powers = tower_.powers;
        return uses_[level] == 0 && powers[level].value().size() > limbs::tuning().towerKeptWords &&
               (level + 1 < powers.size() || level + 1 >= uses_.size());
    }

    // a p 2^bits + low, p not transformed: by rows where no transform table is built yet (see
    // rowsBeforeTables), and a cut into pieces where the product would pass the tuning's
    // conversionPoints (see piecePoints), so that each piece's product fits it: a transform of
    // 2^20 points builds a 4 MiB roots table afresh for each of the three primes, one of 3 2^18
    // points reads the 3 MiB of roots kept between operations, and its buffers are three
    // quarters as long: at 10^7 digits a fifth of the peak memory of a conversion's top
    // products. givenP: p's words, given up to the product like a's, so that both
    // leave before its peak (null where the tower keeps p). The pieces above the first go
    // first, into a block of their own, and the first, the longest, last, so that the words of
    // a and p are freed in its product; the sum, shift and low part included, is then written
    // into one block of its words. At the top of the conversion (isTop) the text's block is set
    // aside just before that one, in the place of the product's buffers (see setTextAside), and
    // the blocks the sum is made of are given back (see giveBack).
    Limbs plainTimesPlus(limbs::LimbSpan a, Limbs* ownedA, const Limbs& p, Limbs* givenP,
                         std::size_t bits, limbs::LimbSpan low, bool isTop) {
        // Both factors given up or neither.
        BAZOLIT_CHECK(givenP == nullptr || ownedA != nullptr);
        if (rowsBeforeTables(a.size(), p.size())) {
            Limbs result(a.size() + p.size());
            if (a.size() >= p.size()) {
                limbs::binary::multiply(a, p, result.data());
            } else {
                limbs::binary::multiply(p, a, result.data());
            }
            limbs::trim(result);
            return plus(std::move(result), bits, low);
        }
        const std::size_t longest = piecePoints(p.size(), isTop);
        // Pieces shorter than an eighth of the length would cost more than they save.
        if (productLengthOf(a.size(), p.size()) <= longest || p.size() + longest / 8 > longest) {
            Limbs product = givenP != nullptr ? limbs::multiplyTaking(std::move(*ownedA),
                                                                      std::move(*givenP), target_)
                            : ownedA != nullptr && topSize_ <= kLongDigits
                                ? limbs::multiplyTakingFirst(std::move(*ownedA), p, target_)
                                : limbs::multiply(p, a, target_);
            return plus(std::move(product), bits, low);
        }
        const std::size_t piece = longest - p.size();
        const std::size_t size = a.size() + p.size();
        Limbs upper(size - piece, 0);  // the product of a's words from `piece` on, over B^piece
        for (std::size_t offset = piece; offset < a.size(); offset += piece) {
            const limbs::LimbSpan part = a.subspan(offset, std::min(piece, a.size() - offset));
            limbs::addShifted(upper, limbs::multiply(p, part, target_), offset - piece, target_);
        }
        Limbs first;
        if (givenP != nullptr) {
            ownedA->resize(piece);
            first = limbs::multiplyTaking(std::move(*ownedA), std::move(*givenP), target_);
        } else {
            first = limbs::multiply(p, a.first(piece), target_);
        }
        if (isTop) setTextAside(size + bits / 32 + 2);
        const std::size_t words = bits / 32;
        // a p 2^bits + low < (a + 1) p 2^bits: a word above the product's holds the shift.
        Limbs result(words + size + (bits % 32 != 0 ? 1 : 0), 0);
        std::copy(first.begin(), first.end(), result.begin() + static_cast<std::ptrdiff_t>(words));
        limbs::addShifted(result, upper, words + piece, target_);
        if (isTop) {
            giveBack(first);
            giveBack(upper);
        }
        shiftUp(result, words, static_cast<unsigned>(bits % 32));
        limbs::addShifted(result, low, 0, target_);
        limbs::trim(result);
        return result;
    }

    // The longest piece of a plain product by p, in transform points: the tuning's
    // conversionPoints, and into the radix 2^32 its topBinaryPoints (2^19, not 3 2^18) for the
    // top product, where a conversion's memory peaks, its text set aside beside the product's
    // buffers: pieces of 2^19 points need two thirds of the residues, for three products by p
    // rather than two at 10^7 digits: the peak of 10^7 digits 10 -> 16 is 55.0 MiB, not 56.1
    // (GMP: 55.4), for 1.06 times the time (bench/peers_call, texts of 10^7 digits with
    // 13.7 MiB held before the call). Lower levels, and tops whose power would leave pieces
    // shorter than an eighth of 2^19 points, keep the longer pieces: a top product that goes
    // whole for want of pieces peaks higher still.
    std::size_t piecePoints(std::size_t powerWords, bool isTop) const {
        const limbs::Tuning& t = limbs::tuning();
        const std::size_t top = t.topBinaryPoints;
        if (isTop && binary() && powerWords + top / 8 <= top)
            return std::min(t.conversionPoints, top);
        return t.conversionPoints;
    }

    // The words of x from `from` on times 2^rest, in place, rest below 32: the top word is
    // free to take the bits shifted out of the one below it.
    static void shiftUp(Limbs& x, std::size_t from, unsigned rest) {
        if (rest == 0) return;
        for (std::size_t i = x.size(); i-- > from + 1;) {
            x[i] = static_cast<limbs::Limb>(
                (std::uint64_t{x[i]} << rest | x[i - 1] >> (32 - rest)) & 0xFFFFFFFFu);
        }
        x[from] = static_cast<limbs::Limb>(std::uint64_t{x[from]} << rest);
    }

    // Into the radix 2^32, while this thread has built no transform tables (its first long
    // operation), a product up to twice the crossover of the rows (the tuning's
    // nttBinaryCost) goes by rows: building the roots and twiddles of its transform costs
    // more than the rows lose there (the first conversion of 10^4 decimal digits to base 16
    // takes 0.137 ms so, 0.160 through the transforms; peers_call, median of 15).
    bool rowsBeforeTables(std::size_t na, std::size_t nb) const {
        if (!binary() || na == 0 || nb == 0 || limbs::ntt::tableBytes() != 0) return false;
        const std::size_t length = limbs::ntt::lengthFor(na + nb);
        std::size_t log = 0;
        while ((std::size_t{1} << log) < length) ++log;
        return na * nb < 2 * limbs::tuning().nttBinaryCost * length * log;
    }

    // Releases the powers but `inUse` above towerKeptWords words that have taken their last
    // product: with their transforms where their square is built or not needed, else their
    // transforms alone (the square of the power is built from its value).
    void releaseSpent(std::size_t inUse) {
        std::vector<limbs::FixedFactor>& powers = tower_.powers;
        for (std::size_t level = 0; level < powers.size(); ++level) {
            const bool spent = level != inUse && (level >= uses_.size() || uses_[level] == 0);
            if (!spent || powers[level].value().size() <= limbs::tuning().towerKeptWords) continue;
            const bool squared = level + 1 < powers.size() || level + 1 >= uses_.size();
            if (squared) {
                powers[level] = limbs::FixedFactor({}, target_);
            } else if (transformed_[level]) {
                powers[level] = limbs::FixedFactor(powers[level].value(), target_);
                transformed_[level] = false;
            }
        }
    }

    // Words of the target radix that `count` digits take, about.
    std::size_t wordsOf(std::size_t count) const {
        return static_cast<std::size_t>(static_cast<double>(count) * wordsPerDigit_) + 1;
    }

    // Whether a text of `size` digits, split at `level` into a short high part h and a low
    // part of two halves, each of m = c 2^(level - 1) digits, goes faster split one level
    // lower: as (h P + mid) P + low, P = from^m, rather than h P^2 + (mid P + low). The
    // product h P^2 gives way to h P, and h joins the product of mid by P, which costs
    // nothing more while its transform length stays. Where h is long enough for h P^2 to
    // go through the transforms too, the lower split costs no more even where the length
    // grows: h P^2 is as long as (h P + mid) P, and h P is shorter than mid P; P^2 is not
    // needed at all then (first calls of 10^4 digits 16 -> 10 and 10 -> 7 take 0.9 of the
    // time of the higher split, later ones the same). Where P^2 is longer than the tower
    // keeps and not built yet, the lower split saves its square as well, a product as long as
    // the whole, and is taken whenever h is shorter than mid. (Taken for the powers the tower
    // keeps too, it would make the first conversion no faster and every later one of 10^5
    // digits 3 to 5% slower, as the lower split then stays.)
    bool splitsLower(std::size_t size, std::size_t level) const {
        const std::size_t half = chunkDigits_ << (level - 1);
        const std::size_t high = size - 2 * half;
        if (high >= half) return false;
        if (level >= builtLevels_ && powerWordsOf(level) > limbs::tuning().towerKeptWords)
            return true;
        if (wordsOf(high) >= limbs::tuning().nttWords) return true;
        const std::size_t power = powerWordsOf(level - 1);
        return limbs::ntt::lengthFor(wordsOf(high + half) + power) ==
               limbs::ntt::lengthFor(wordsOf(half) + power);
    }

    // The factor of two the powers of a level are kept without, in bits (see tower).
    std::size_t shiftBitsOf(std::size_t level) const {
        return (chunkDigits_ * twos_) << level;
    }

    // The words of the power of a level, about (without its factor of two, see tower).
    std::size_t powerWordsOf(std::size_t level) const {
        return static_cast<std::size_t>(static_cast<double>(chunkDigits_ << level) *
                                        powerWordsPerDigit_) +
               1;
    }

    // from^(c * 2^level) in the target radix, kept with its transforms: every power is met
    // by all the pieces of its level. Into the radix 2^32 an even base's power is kept
    // without its factor 2^(twos c 2^level), which is a shift: for base 10 the powers of 5,
    // 30% shorter than those of 10. The levels radix_tower.hpp writes out are copied from
    // there, the ones above squared.
    const limbs::FixedFactor& tower(std::size_t level) {
        std::vector<limbs::FixedFactor>& powers = tower_.powers;
        const preset::Tower* written = presetTower(from_, target_.limbBase);
        while (written != nullptr && powers.size() <= level && powers.size() < written->count) {
            const preset::Level& next = written->levels[powers.size()];
            powers.emplace_back(Limbs(next.words, next.words + next.size), target_);
            keepWrittenTransforms(powers.size() - 1);
        }
        if (powers.empty()) {
            powers.emplace_back(fromWord(chunkPower_ >> (chunkDigits_ * twos_), target_), target_);
        }
        while (powers.size() <= level) {
            const limbs::Limbs& last = powers.back().value();
            BAZOLIT_CHECK(!last.empty());  // a released power is never squared again
            powers.emplace_back(limbs::multiply(last, last, target_), target_);
        }
        return powers[level];
    }

    // The transforms of a level copied from radix_tower.hpp that radix_transforms.hpp writes out.
    void keepWrittenTransforms(std::size_t level) {
        for (const preset::Transform& t : preset::kTransforms) {
            if (t.from == from_ && t.limbBase == target_.limbBase && t.level == level)
                tower_.powers[level].keepWrittenTransform(t.residues, t.length);
        }
    }

    // a 2^bits in the radix 2^32, in place.
    static void shiftLeft(Limbs& a, std::size_t bits) {
        if (a.empty()) return;
        const std::size_t words = bits / 32;
        const unsigned rest = static_cast<unsigned>(bits % 32);
        const std::size_t n = a.size();
        // Grown to the words it needs: resize alone would take a block of twice its length
        // (the library grows a vector by at least its size), so the reserve stays.
        a.reserve(n + words + 1);
        a.resize(n + words + 1, 0);
        std::uint32_t* w = a.data();
        // From the top down, so that every word is read before it is written.
        w[n + words] = rest == 0 ? 0 : w[n - 1] >> (32 - rest);
        for (std::size_t i = n; i-- > 1;) {
            w[i + words] = static_cast<limbs::Limb>(
                (std::uint64_t{w[i]} << rest | std::uint64_t{w[i - 1]} >> (32 - rest)) &
                0xFFFFFFFFu);
        }
        w[words] = static_cast<limbs::Limb>(std::uint64_t{w[0]} << rest);
        std::fill(w, w + words, 0u);
        limbs::trim(a);
    }

    Limbs horner(std::string_view text) {
        if (!binary()) return hornerWide<false>(text);
        return byFives() ? hornerFives(text) : hornerWide<true>(text);
    }

    // Decimal digits 0..9 into the radix 2^32. 10^27 = 5^27 2^27 with 5^27 below 2^63, so
    // that value = sum of c_k 10^(27 k) over chunks c_k of 27 digits is Horner's rule in
    // 5^27 with every chunk taken in 27 k bits up: acc = acc 5^27 + c_k 2^(27 k), from the
    // top chunk down. After that step acc is a multiple of 2^(27 k), so the words below bit
    // 27 k stay zero and the step's product skips them. A step's product by one word takes
    // in 27 digits, not the 19 of a step by 10^19, on a value about as long: a conversion
    // takes 0.70 of the word products (sum of the lengths: 89.7 bits a chunk of 27 against
    // 63.1 a chunk of 19, over 19^2 / 27^2 of the steps squared).
    Limbs hornerFives(std::string_view text) const {
        constexpr std::size_t kChunk = 27;
        constexpr std::uint64_t kFive27 = 7450580596923828125u;  // 5^27
        // The value is below 10^size < 2^(3.322 size), and every acc on the way is at most
        // the value; three words more hold the last chunk's words past the top.
        std::vector<std::uint64_t> acc((text.size() * 3322 / 1000 + 1) / 64 + 4, 0);
        std::size_t top = 0;  // acc[top ..) are zero
        const bool mulx = limbs::mulxLoops();
        const std::size_t chunks = (text.size() + kChunk - 1) / kChunk;
        for (std::size_t k = chunks; k-- > 0;) {
            const std::size_t end = text.size() - kChunk * k;
            const std::size_t begin = end > kChunk ? end - kChunk : 0;
            const limbs::Wide chunk = wideChunkValue(text.substr(begin, end - begin));
            // acc 5^27 + chunk 2^(27 k), chunk < 10^27 < 2^90 three words from bit 27 k on:
            // acc's words below them are zero, so the product starts there and takes them in
            // with its first three words; limb 5^27 + word + carry < 2^128.
            const std::size_t at = kChunk * k / 64;
            const unsigned shift = static_cast<unsigned>(kChunk * k % 64);
            const limbs::Wide shifted = chunk << shift;  // its low two words
            const std::uint64_t words[3] = {
                static_cast<std::uint64_t>(shifted), static_cast<std::uint64_t>(shifted >> 64),
                shift == 0 ? 0 : static_cast<std::uint64_t>(chunk >> (128 - shift))};
            std::uint64_t* w = acc.data() + at;
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < 3; ++j) {
                const limbs::Wide x = static_cast<limbs::Wide>(w[j]) * kFive27 + words[j] + carry;
                w[j] = static_cast<std::uint64_t>(x);
                carry = static_cast<std::uint64_t>(x >> 64);
            }
            top = std::max(top, at + 3);
            carry = mulx ? binaryStepFast(w + 3, top - at - 3, kFive27, carry)
                         : binaryStep(w + 3, top - at - 3, kFive27, carry);
            acc[top] = carry;
            top += carry != 0;
        }
        Limbs result(2 * top);
        for (std::size_t i = 0; i < top; ++i) {
            result[2 * i] = static_cast<limbs::Limb>(acc[i]);
            result[2 * i + 1] = static_cast<limbs::Limb>(acc[i] >> 32);
        }
        limbs::trim(result);
        return result;
    }

    // The value of up to 27 decimal digits: a whole chunk's last 24 from three loads of
    // eight where they are all 0..9 (limbs_wide.hpp), the others as hornerWide's chunks.
    limbs::Wide wideChunkValue(std::string_view chunk) const {
        constexpr std::size_t kTail = 19;
        if (chunk.size() == 27) {
            const std::int64_t a = limbs::eightDecimals(chunk.data() + 3);
            const std::int64_t b = limbs::eightDecimals(chunk.data() + 11);
            const std::int64_t c = limbs::eightDecimals(chunk.data() + 19);
            if ((a | b | c) >= 0) {
                const std::uint64_t head =
                    (digits::valueOf(chunk[0]) * 10u + digits::valueOf(chunk[1])) * 10u +
                    digits::valueOf(chunk[2]);
                const std::uint64_t high =
                    (head * 100000000 + static_cast<std::uint64_t>(a)) * 100000000 +
                    static_cast<std::uint64_t>(b);  // below 10^19
                return static_cast<limbs::Wide>(high) * 100000000 + static_cast<std::uint64_t>(c);
            }
        }
        if (chunk.size() <= kTail) return chunkValue(chunk);
        const std::size_t head = chunk.size() - kTail;
        return static_cast<limbs::Wide>(chunkValue(chunk.substr(0, head))) * smallPowers_[kTail] +
               chunkValue(chunk.substr(head));
    }

    // Horner's rule on double words: the value is kept in the radix D = limbBase^2 (2^64 for
    // the binary radix) in 64-bit words, and every step multiplies it by S = from^c64 and
    // adds the next c64 digits (17 decimal digits into the binary radix, 13 hex digits into
    // the decimal one). S is at most 2^64 / 36 and, outside the binary radix, D / 36, so that
    // a chunk of digits not below the base (each at most 35) stays below 36 S.
    //
    // In the binary radix a step is a 64 by 64-bit product per word and a carry. Elsewhere
    // the carries are not chained: word i becomes (w_i S) mod D + floor(w_{i-1} S / D), words
    // are kept lazily above D (below 3D, see splitStep), and the splits
    // of one step are independent of each other, so that they overlap in the processor. One
    // pass at the end brings the words below D.
    template <bool Binary>
    Limbs hornerWide(std::string_view text) {
        std::vector<std::uint64_t> acc;
        acc.reserve(text.size() / wideChunkDigits_ + 2);
        const std::size_t first = text.size() % wideChunkDigits_;
        const std::uint64_t d = target_.limbBase * target_.limbBase;  // D, unused when binary
        const auto ratioOf = [d](std::uint64_t scale) {
            return static_cast<std::uint64_t>((static_cast<limbs::Wide>(scale) << 64) / d);
        };
        const std::vector<std::uint64_t>& powers = smallPowers_;
        const std::uint64_t fullScale = powers[wideChunkDigits_];
        const std::uint64_t fullRatio = Binary ? 0 : ratioOf(fullScale);
        const limbs::DoubleWordDivider divider(d);
        const bool mulx = limbs::mulxLoops();
        for (std::size_t begin = 0; begin < text.size();) {
            const std::size_t length = begin == 0 && first != 0 ? first : wideChunkDigits_;
            std::uint64_t carry = chunkValue(text.substr(begin, length));
            const std::uint64_t scale = powers[length];
            begin += length;
            if constexpr (Binary) {
                // limb * scale + carry <= (2^64 - 1)(scale + 1) < 2^128, as limb, carry and
                // scale are below 2^64; the high part, at most scale, is the next carry.
                carry = mulx ? binaryStepFast(acc.data(), acc.size(), scale, carry)
                             : binaryStep(acc.data(), acc.size(), scale, carry);
                if (carry != 0) acc.push_back(carry);
            } else if (d < (std::uint64_t{1} << 63)) {
                // f = floor(S 2^64 / D) estimates the quotients of the splits (splitStep).
                const std::uint64_t f = scale == fullScale ? fullRatio : ratioOf(scale);
                // From a base 2^k the product limb S is a shift, one product fewer a word.
                carry = d <= kLazyBound ? split<true>(acc, length, scale, f, d, carry)
                                        : split<false>(acc, length, scale, f, d, carry);
                if (carry != 0) acc.push_back(carry);
            } else {
                // D above 2^63 (radixes 3^20 and 23^7), where a remainder plus the chunk
                // (below D each) may pass 2^64: every word is brought below D at once, its
                // excess carried up. So limb * scale < D 2^64, and the quotients are below S.
                // The divider's shift rides on the factor (S 2^shift < 2^64 / 36).
                const int shift = divider.shift();
                const std::uint64_t shiftedScale = scale << shift;
                for (std::uint64_t& limb : acc) {
                    std::uint64_t low;
                    const std::uint64_t high =
                        divider.divideShifted(static_cast<limbs::Wide>(limb) * shiftedScale, low);
                    std::uint64_t v = (low >> shift) + carry;  // modulo 2^64
                    const bool excess = v < carry || v >= d;
                    if (excess) v -= d;
                    limb = v;
                    carry = high + excess;
                }
                if (carry != 0) acc.push_back(carry);
            }
        }
        if constexpr (!Binary) {
            std::uint64_t carry = 0;
            for (std::uint64_t& limb : acc) {
                std::uint64_t v = limb + carry;  // at most 3D < 2^64 (D + 1 above 2^63)
                carry = 0;
                while (v >= d) {
                    v -= d;
                    ++carry;
                    BAZOLIT_CHECK(carry <= 2);
                }
                limb = v;
            }
            if (carry != 0) acc.push_back(carry);
        }
        Limbs result(2 * acc.size());
        for (std::size_t i = 0; i < acc.size(); ++i) {
            std::uint64_t low = acc[i], high;
            if constexpr (Binary) {
                high = low >> 32;
                low = static_cast<std::uint32_t>(low);
            } else {
                high = target_.divideWord(acc[i], low);  // acc[i] < limbBase^2
            }
            result[2 * i] = static_cast<limbs::Limb>(low);
            result[2 * i + 1] = static_cast<limbs::Limb>(high);
        }
        limbs::trim(result);
        return result;
    }

    // The value of a chunk of digits, read in two chains of half the digits each: the
    // products by `from` of one chain overlap those of the other, where one chain waited on
    // every product before it (a fifth of a conversion of 10^3 digits in one chain).
    // A decimal chunk of 16 digits or more takes its last 16 from two 64-bit loads where they
    // are all 0..9 (limbs_wide.hpp): loaded one by one, the characters would take a quarter
    // of a conversion of 10^4 digits into base 16.
    std::uint64_t chunkValue(std::string_view chunk) const {
        if (from_ == 10 && chunk.size() >= 16) {
            const std::size_t head = chunk.size() - 16;
            const std::int64_t middle = limbs::eightDecimals(chunk.data() + head);
            const std::int64_t last = limbs::eightDecimals(chunk.data() + head + 8);
            if (middle >= 0 && last >= 0) {
                std::uint64_t top = 0;
                for (std::size_t i = 0; i < head; ++i) top = top * 10 + digits::valueOf(chunk[i]);
                return (top * 100000000 + static_cast<std::uint64_t>(middle)) * 100000000 +
                       static_cast<std::uint64_t>(last);
            }
        }
        const std::uint64_t from = static_cast<std::uint64_t>(from_);
        const std::size_t half = chunk.size() / 2, rest = chunk.size() - half;
        std::uint64_t high = 0, low = 0;
        for (std::size_t i = 0; i < half; ++i) {
            high = high * from + digits::valueOf(chunk[i]);
            low = low * from + digits::valueOf(chunk[half + i]);
        }
        if (rest > half) low = low * from + digits::valueOf(chunk.back());
        return high * smallPowers_[rest] + low;
    }

    // One Horner step outside the binary radix, the word products limb S split by D into a
    // remainder, kept in the word, and a quotient, carried to the next word; returns the last
    // carry. q = floor(limb S / D) is estimated as floor(limb f / 2^64), f = floor(S 2^64 /
    // D): as limb < 2^64, the estimate is q or q - 1, so that limb S - q D is below 2D < 2^64
    // and comes out of the low words of the products. Where 3D fits a word (kLazyBound) the
    // remainder is left below 2D, not corrected: the first word is r + chunk, the chunk below
    // 36S <= D (below S <= D / 4 where the digits are below the base), the others r + q with
    // q <= w S / D for a word w of the step before, so that every word stays below 3D (below
    // 2D / (1 - S / D) <= 8D / 3 for the others), and the pass at the end of hornerWide brings
    // the words below D. A high and two low
    // products a word, not a division's two full ones and a low one; from a base 2^k, a high
    // and one low; and no compare (a correction would be half the loop's instructions).
    struct MultiplyBy {
        std::uint64_t scale;
        std::uint64_t operator()(std::uint64_t limb) const { return limb * scale; }
    };
    struct ShiftBy {
        std::size_t bits;
        std::uint64_t operator()(std::uint64_t limb) const { return limb << bits; }
    };
    template <bool Lazy, class Scale>
    static std::uint64_t splitStep(std::vector<std::uint64_t>& acc, Scale scaled, std::uint64_t f,
                                   std::uint64_t d, std::uint64_t carry) {
        for (std::uint64_t& limb : acc) {
            std::uint64_t q =
                static_cast<std::uint64_t>((static_cast<limbs::Wide>(limb) * f) >> 64);
            std::uint64_t r = scaled(limb) - q * d;  // modulo 2^64, below 2D
            if constexpr (!Lazy) {
                const std::uint64_t over = 0 - static_cast<std::uint64_t>(r >= d);
                r -= over & d;
                q -= over;
            }
            limb = r + carry;
            carry = q;
        }
        return carry;
    }

    // Below this D the words of splitStep may stay below 3D, uncorrected; above it (the
    // radixes 15^8 and 22^7, D between 2^64 / 3 and 2^63) every remainder is corrected below
    // D at once, and a word stays below D / (1 - S / D) + S <= 2D.
    static constexpr std::uint64_t kLazyBound = ~std::uint64_t{0} / 3;

    template <bool Lazy>
    std::uint64_t split(std::vector<std::uint64_t>& acc, std::size_t length, std::uint64_t scale,
                        std::uint64_t f, std::uint64_t d, std::uint64_t carry) const {
        return rootBits_ != 0 ? splitStep<Lazy>(acc, ShiftBy{rootBits_ * length}, f, d, carry)
                              : splitStep<Lazy>(acc, MultiplyBy{scale}, f, d, carry);
    }

    // The block for the digits of a value of `words` words, set aside once the top product
    // is done: its buffers are free then, and the text takes their place, where at the end
    // the freed heap around the value would not hold it and it came from fresh pages.
    void setTextAside(std::size_t words) {
        text_.reserve(words * static_cast<std::size_t>(target_.digitsPerLimb));
    }

    std::size_t topSize_ = 0;  // the digits of the whole text
    std::string text_;
    int from_;
    bool belowBase_;
    const limbs::Radix& target_;
    std::vector<std::uint64_t> smallPowers_;  // from^i for the digits of one Horner step
    std::size_t rootBits_ = 0;                // k where from = 2^k, else 0
    std::size_t wideChunkDigits_ = 0;
    std::size_t chunkDigits_ = 0;
    std::uint32_t chunkPower_ = 1;
    double wordsPerDigit_ = 0;  // log(from) / log(limbBase), for the choice of splits only
    std::size_t twos_ = 0;      // the power of 2 in `from` split off the tower (radix 2^32 only)
    double powerWordsPerDigit_ = 0;       // the same for the powers of the tower
    Tower& tower_;                        // the cached tower of this base pair
    std::size_t hornerDigits_ = 0;        // texts up to here go by Horner's rule
    std::size_t builtLevels_ = 0;         // the levels the tower held when the conversion began
    std::vector<std::size_t> uses_;       // the products by each power still to come
    std::vector<LengthUses> lengthUses_;  // ... and at each transform length
    std::vector<bool> metBefore_;         // the levels met by earlier conversions
    std::vector<bool> transformed_;       // the levels transformed in this conversion
};

}  // namespace

namespace {

// The foreseen work of a conversion of `digits` digits, for its progress: three fifths of a
// product of the value's two halves by the transforms for each level of the split above
// Horner's rule (the levels' products are shorter and some go by a power's kept transform;
// the share measured at 10^5 to 10^7 digits was 0.45 to 0.66 of a whole product a level).
std::uint64_t conversionCost(std::size_t digits, int from, int to) {
    const double words = static_cast<double>(digits) * std::log2(from) /
                         (limbs::radixOf(to).digitsPerLimb * std::log2(to));
    const auto half = static_cast<std::size_t>(words / 2) + 1;
    std::uint64_t levels = 0;
    for (std::size_t w = half; w > limbs::tuning().hornerWords; w /= 2) ++levels;
    return levels * limbs::ntt::productCost(half, half) / 5 * 3;
}

}  // namespace

std::string convertWhole(std::string_view digitText, int from, int to) {
    BAZOLIT_CHECK(from >= 2 && from <= digits::kMaxBase);
    const limbs::Radix& target = limbs::radixOf(to);
    if (from == to) return limbs::toDigits(limbs::fromDigits(digitText, target), target);
    const bool belowBase = digitsBelowBase(digitText, from);
    if (rootOf(from).root == rootOf(to).root && belowBase) return regroup(digitText, from, to);
    std::optional<limbs::ntt::HeapResidues> onHeap;
    if (digitText.size() > kLongDigits) onHeap.emplace();
    const progress::Estimate estimate(conversionCost(digitText.size(), from, to));
    Converter converter(from, to, belowBase);
    const Limbs value = converter.convert(digitText);
    boundTower();
    return limbs::toDigits(value, target, converter.takeText());
}

// A thread's first use of a thread_local with a destructor registers that destructor with
// the C library, which takes 5 to 7 us of the window's first conversion: made at start-up
// instead, empty.
void prepareThread() {
    towers();
}

}  // namespace bazolit::radix
