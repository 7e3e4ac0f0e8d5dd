#pragma once
// The tower of powers of a conversion, from^(c 2^level) in the target radix, and the cache
// that keeps the lowest levels of the last base pairs between conversions.
//
// Level 0 is from^c, c the source digits of a word (see RadixPair); each level above is the
// square of the one below. Into the radix 2^32 the powers of an even base are kept without
// their factor of two, which is a shift: for base 10 the powers of 5, 30% shorter than those
// of 10. Every power is a limbs::FixedFactor, so that its transforms, once made at a length,
// serve all its later products there.
//
// The towers of the last four base pairs met on a thread stay, with the levels up to the
// tuning's towerKeptWords = 8192 words (under a megabyte with their transforms, about 0.7 MB
// after 10^5 digits): building and transforming the powers is a third of a conversion of
// 10^4 digits, and a fifth of one of 10^5 digits, whose top levels (5300 words of 5^73728,
// 7700 of 16^57344) are all kept. A kept power is transformed from the second conversion that
// meets it on (`met`). The powers and their products do not depend on the tuning, so neither
// do the results.
//
// The lowest levels of the towers of the pairs converted most (16 -> 10, 2 -> 10, 10 -> 2^k,
// 10 -> 7), up to 1024 words each (4096 for 10 -> 2^k), are written out in radix_tower.hpp
// (made by scripts/radix_tower.py, checked against their squares by the tests), so that a
// first conversion copies them rather than squaring: squaring them would be 40 to 60 us of a
// first call of 10^4 digits, with transform tables built at a length no other product takes.
// Of the hex-into-decimal levels of 120, 240 and 480 words the transforms are written out
// too, at the lengths of their squares and half as long again (radix_transforms.hpp, 53 KiB,
// made by the same script and checked against products by the tests), and kept with their
// levels as those are copied: the products by them in a first conversion take two
// transforms, as in the later ones, not three.
//
// Within a conversion, a power longer than the tower keeps goes, with its transforms, once it
// has taken its last product and its square is built or not needed (releaseSpent), so that
// the long powers of the lower levels are gone before the top products peak.

#include <cstddef>
#include <vector>

#include "kernels/kernels.hpp"
#include "kernels/radix_plan.hpp"

namespace bazolit::radix {

// The tower of one base pair as the cache keeps it. `met` marks the levels that a finished
// conversion multiplied by.
struct Tower {
    int from = 0, to = 0;
    std::vector<limbs::FixedFactor> powers;
    std::vector<bool> met;
};

// The cached tower of from -> to on this thread, made empty where none is kept; it becomes
// the most recently used, and the least recent one of a full cache goes.
Tower& towerOf(int from, int to);

// Drops the levels above the tuning's towerKeptWords words from the tower of the last
// conversion.
void boundLastTower();

// The tower as one conversion uses it: its powers built as they are first asked for, the
// levels it transforms and multiplies by marked, and its long powers released once spent.
class PowerTower {
public:
    PowerTower(const RadixPair& pair, Tower& cached);

    // The levels the tower holds now.
    std::size_t builtLevels() const { return tower_.powers.size(); }
    // Takes the plan of the conversion: the levels it multiplies by, and which of them
    // earlier conversions met.
    void begin(const SplitPlan& plan);

    // from^(c 2^level), without its factor of two into the radix 2^32; built, by copying the
    // written levels and squaring above them, where the tower does not hold it yet.
    const limbs::FixedFactor& power(std::size_t level);

    // Whether a conversion before this one multiplied by the level's power.
    bool metBefore(std::size_t level) const { return metBefore_[level]; }
    // The level's power took a product by its transform in this conversion.
    void markTransformed(std::size_t level) { transformed_[level] = true; }
    // The level's power took a product in this conversion.
    void markMet(std::size_t level) { tower_.met[level] = true; }

    // Whether the level's power has taken its last product and goes after it, as
    // releaseSpent will release it with its transforms: longer than the tower keeps, with no
    // more products to take and its square built or not needed.
    bool goesAfter(std::size_t level, const SplitPlan& plan) const;
    // The level's words, given up to its last product (goesAfter); the level keeps none.
    limbs::Limbs takeLast(std::size_t level);
    // Releases the powers but `inUse` above towerKeptWords words that have taken their last
    // product: with their transforms where their square is built or not needed, else their
    // transforms alone (the square is built from the value).
    void releaseSpent(std::size_t inUse, const SplitPlan& plan);

private:
    void keepWrittenTransforms(std::size_t level);

    const RadixPair& pair_;
    Tower& tower_;
    std::vector<bool> metBefore_;    // the levels met by earlier conversions
    std::vector<bool> transformed_;  // the levels transformed in this conversion
};

}  // namespace bazolit::radix
