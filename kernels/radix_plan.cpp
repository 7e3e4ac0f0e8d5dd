// The plan of a conversion's splits (see radix_plan.hpp).

#include "kernels/radix_plan.hpp"

#include <algorithm>
#include <array>

#include "kernels/limbs_ntt.hpp"
#include "numerals/digits.hpp"

namespace bazolit::radix {

namespace {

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

}  // namespace

double log2Of(unsigned base) {
    return kLog2[base];
}

namespace {

// Of each base: the largest c with base^c < 2^32, so that a chunk value and a multiplier fit
// a word, base^c, and the power of 2 in the base. Worked out by the compiler, as a short
// conversion would spend a fair share of its time on the loops.
struct Chunk {
    std::size_t digits = 0;
    std::uint32_t power = 1;
    std::size_t twos = 0;
};
constexpr auto kChunks = [] {
    std::array<Chunk, digits::kMaxBase + 1> table{};
    for (std::size_t base = 2; base < table.size(); ++base) {
        std::uint64_t power = 1;
        while (power * base < (std::uint64_t{1} << 32)) {
            power *= base;
            ++table[base].digits;
        }
        table[base].power = static_cast<std::uint32_t>(power);
        while ((base >> table[base].twos) % 2 == 0) ++table[base].twos;
    }
    return table;
}();

}  // namespace

RadixPair::RadixPair(int from, int to) : from(from), target(limbs::radixOf(to)) {
    const Chunk& chunk = kChunks[static_cast<std::size_t>(from)];
    chunkDigits = chunk.digits;
    chunkPower = chunk.power;
    wordsPerDigit = log2Of(static_cast<unsigned>(from)) /
                    (target.digitsPerLimb * log2Of(static_cast<unsigned>(to)));
    if (binary()) twos = chunk.twos;
    powerWordsPerDigit = wordsPerDigit * log2Of(static_cast<unsigned>(from >> twos)) /
                         log2Of(static_cast<unsigned>(from));
}

std::size_t RadixPair::wordsOf(std::size_t count) const {
    return static_cast<std::size_t>(static_cast<double>(count) * wordsPerDigit) + 1;
}

std::size_t RadixPair::powerWordsOf(std::size_t level) const {
    return static_cast<std::size_t>(static_cast<double>(chunkDigits << level) *
                                    powerWordsPerDigit) +
           1;
}

SplitPlan::SplitPlan(const RadixPair& pair, std::size_t hornerDigits, std::size_t builtLevels,
                     std::size_t size)
    : pair_(pair), hornerDigits_(hornerDigits), builtLevels_(builtLevels) {
    count(size);
}

std::size_t SplitPlan::levelFor(std::size_t size) const {
    if (size <= hornerDigits_) return kHorner;
    std::size_t level = 0;
    while (pair_.chunkDigits << (level + 1) < size) ++level;
    if (level > 0 && splitsLower(size, level)) --level;
    return level;
}

// Counts the products by each power that converting `size` digits takes.
void SplitPlan::count(std::size_t size) {
    const std::size_t level = levelFor(size);
    if (level == kHorner) return;
    if (uses_.size() <= level) uses_.resize(level + 1, 0);
    ++uses_[level];
    const std::size_t lowDigits = pair_.lowDigitsAt(level);
    const std::size_t highWords = pair_.wordsOf(size - lowDigits);
    const std::size_t powerWords = pair_.powerWordsOf(level);
    const std::size_t pieces = piecesOf(highWords, powerWords);
    usesAt(level, productLengthOf(pieceOf(highWords, pieces), powerWords)).count += pieces;
    count(size - lowDigits);
    count(lowDigits);
}

void SplitPlan::takeProduct(std::size_t level) {
    BAZOLIT_CHECK(usesLeft(level) != 0);  // the plan counted every product
    --uses_[level];
}

SplitPlan SplitPlan::partOf(std::size_t size) const {
    SplitPlan part(pair_, hornerDigits_, builtLevels_, size);
    for (LengthUses& u : part.lengthUses_) {
        for (const LengthUses& here : lengthUses_) {
            if (here.level == u.level && here.length == u.length) u.elsewhere = here.elsewhere;
        }
    }
    return part;
}

std::size_t SplitPlan::lengthsAt(std::size_t level) const {
    return static_cast<std::size_t>(
        std::count_if(lengthUses_.begin(), lengthUses_.end(),
                      [level](const LengthUses& u) { return u.level == level && u.count != 0; }));
}

void SplitPlan::markShared(SplitPlan& one, SplitPlan& other) {
    for (LengthUses& u : one.lengthUses_) {
        for (LengthUses& v : other.lengthUses_) {
            if (u.level != v.level || u.length != v.length || u.count == 0 || v.count == 0)
                continue;
            u.elsewhere = v.elsewhere = true;
        }
    }
}

void SplitPlan::settle(const SplitPlan& planned, const SplitPlan& done) {
    for (std::size_t level = 0; level < planned.levels(); ++level) {
        const std::size_t taken = planned.usesLeft(level) - done.usesLeft(level);
        BAZOLIT_CHECK(taken <= usesLeft(level));  // this plan counted the part's products
        uses_[level] -= taken;
    }
    for (const LengthUses& after : done.lengthUses_) {
        std::size_t before = 0;
        for (const LengthUses& u : planned.lengthUses_) {
            if (u.level == after.level && u.length == after.length) before = u.count;
        }
        LengthUses& here = usesAt(after.level, after.length);
        here.count -= std::min(here.count, before - std::min(before, after.count));
        here.transformed = here.transformed || after.transformed;
    }
}

SplitPlan::LengthUses& SplitPlan::usesAt(std::size_t level, std::size_t length) {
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
std::size_t SplitPlan::piecesOf(std::size_t aWords, std::size_t powerWords) {
    const limbs::Tuning& t = limbs::tuning();
    if (aWords < 2 * powerWords || powerWords < t.nttWords || powerWords > t.towerKeptWords)
        return 1;
    const std::size_t target = productLengthOf(powerWords, powerWords);
    if (target == 0 || productLengthOf(aWords, powerWords) <= target) return 1;
    std::size_t pieces = 2;
    while (productLengthOf(pieceOf(aWords, pieces), powerWords) > target) ++pieces;
    return pieces;
}
// The transform length of a product of na by nb words (0 where none is taken); the
// key under which the plan counts the products of a power.
std::size_t SplitPlan::productLengthOf(std::size_t na, std::size_t nb) {
    const std::size_t words = na + nb;
    return words <= limbs::ntt::maxProductWords() ? limbs::ntt::productLength(na, nb) : 0;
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
bool SplitPlan::splitsLower(std::size_t size, std::size_t level) const {
    const std::size_t half = pair_.chunkDigits << (level - 1);
    const std::size_t high = size - 2 * half;
    if (high >= half) return false;
    if (level >= builtLevels_ && pair_.powerWordsOf(level) > limbs::tuning().towerKeptWords)
        return true;
    if (pair_.wordsOf(high) >= limbs::tuning().nttWords) return true;
    const std::size_t power = pair_.powerWordsOf(level - 1);
    return limbs::ntt::lengthFor(pair_.wordsOf(high + half) + power) ==
           limbs::ntt::lengthFor(pair_.wordsOf(half) + power);
}

}  // namespace bazolit::radix
