#pragma once
// The plan of a conversion's splits: where a text of n digits splits, and how many products
// each power of the tower takes, at each transform length, before any work is done.
//
// A text longer than Horner's rule takes splits so that its low part holds c 2^level digits,
// c the source digits whose value fits a word below 2^32, at the highest level whose low part
// is shorter than the text; where the high part is short beside the low one, a level lower
// (see splitsLower). Counting the products first lets every power know, as it takes one,
// whether another of the same transform length follows: only then does transforming it pay
// (see timesPowerAt in radix.cpp), and after its last one a long power can go. The counts are
// kept by transform length, since a power transformed at one length serves no other, and a
// product by a long factor is counted as the pieces it goes in (see piecesOf).
//
// The lengths are estimated from the digits (wordsOf, powerWordsOf: log2 of the bases written
// out), so that planning costs no arithmetic; an estimate off by one word across a length's
// boundary only costs that product a transform it did not need.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kernels/kernels.hpp"

namespace bazolit::radix {

// A base pair's shape in the target radix: the source digits of a tower step, and the words
// that values and powers take, about.
struct RadixPair {
    RadixPair(int from, int to);

    int from;
    const limbs::Radix& target;
    std::size_t chunkDigits = 0;   // the largest c with from^c < 2^32
    std::uint32_t chunkPower = 1;  // from^c
    // The power of 2 in `from` that the tower's powers are kept without (radix 2^32 only).
    std::size_t twos = 0;
    double wordsPerDigit = 0;       // log(from) / log(limbBase), for the choice of splits only
    double powerWordsPerDigit = 0;  // the same for the powers of the tower

    bool binary() const { return target.limbBase == (std::uint64_t{1} << 32); }
    // The source digits of the low part at a level: c 2^level.
    std::size_t lowDigitsAt(std::size_t level) const { return chunkDigits << level; }
    // The factor of two the powers of a level are kept without, in bits (see
    // radix_tower_cache.hpp).
    std::size_t shiftBitsOf(std::size_t level) const { return (chunkDigits * twos) << level; }
    // Words of the target radix that `count` digits take, about.
    std::size_t wordsOf(std::size_t count) const;
    // The words of the power of a level, about (without its factor of two).
    std::size_t powerWordsOf(std::size_t level) const;
};

// log2 of a base 2..36.
double log2Of(unsigned base);

class SplitPlan {
public:
    // The level of a text that Horner's rule takes whole.
    static constexpr std::size_t kHorner = ~std::size_t{0};

    // The plan of a text of `size` digits: texts up to hornerDigits go by Horner's rule, and
    // the tower held builtLevels levels when the conversion began.
    SplitPlan(const RadixPair& pair, std::size_t hornerDigits, std::size_t builtLevels,
              std::size_t size);

    // The level at which a text of `size` digits splits (its low part c 2^level digits), or
    // kHorner. It depends on the size and on the levels built before, so that the plan and
    // the conversion agree.
    std::size_t levelFor(std::size_t size) const;

    // The plan of a part of the text, `size` digits long, as this plan splits it: its counts
    // are those of the part alone, for a part converted on a thread of its own.
    // The lengths this plan counted as taken elsewhere too stay so marked in the part's.
    SplitPlan partOf(std::size_t size) const;
    // The lengths at which both parts' plans count products by a power marked in each as
    // taken elsewhere too: a power multiplied there once in each part is transformed once,
    // for both, as it is where the parts go in turn under one plan.
    static void markShared(SplitPlan& one, SplitPlan& other);
    // The products that a part's plan took (`planned` as partOf made it, `done` after the
    // part's conversion) taken here too, and its transformed lengths marked.
    void settle(const SplitPlan& planned, const SplitPlan& done);

    // The transform lengths at which the plan counts products by the power of a level.
    std::size_t lengthsAt(std::size_t level) const;

    // The levels the plan multiplies by.
    std::size_t levels() const { return uses_.size(); }
    // The products by the power of a level still to come.
    std::size_t usesLeft(std::size_t level) const {
        return level < uses_.size() ? uses_[level] : 0;
    }
    // One product by the power of a level taken.
    void takeProduct(std::size_t level);

    // The products planned by the power of a level at a transform length. `transformed`:
    // the power took a product at that length by its transform in this conversion, so that
    // its spectrum there is kept. `elsewhere`: a part converted beside this one takes products
    // there too (see markShared).
    struct LengthUses {
        std::size_t level, length, count;
        bool transformed = false;
        bool elsewhere = false;
    };
    LengthUses& usesAt(std::size_t level, std::size_t length);

    // The pieces a product of aWords by a power of powerWords goes in (see the .cpp), and
    // the words of each.
    static std::size_t piecesOf(std::size_t aWords, std::size_t powerWords);
    static std::size_t pieceOf(std::size_t aWords, std::size_t pieces) {
        return (aWords + pieces - 1) / pieces;
    }
    // The transform length of a product of na by nb words (0 where none holds it); the key
    // under which the plan counts the products of a power.
    static std::size_t productLengthOf(std::size_t na, std::size_t nb);

private:
    void count(std::size_t size);
    bool splitsLower(std::size_t size, std::size_t level) const;

    const RadixPair& pair_;
    std::size_t hornerDigits_;
    std::size_t builtLevels_;
    std::vector<std::size_t> uses_;       // the products by each power still to come
    std::vector<LengthUses> lengthUses_;  // ... and at each transform length
};

}  // namespace bazolit::radix
