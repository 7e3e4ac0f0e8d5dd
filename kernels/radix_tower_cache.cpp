// The tower of powers of a conversion and its cache (see radix_tower_cache.hpp).

#include "kernels/radix_tower_cache.hpp"

#include <algorithm>
#include <cstdint>

#include "kernels/limbs_wide.hpp"
#include "kernels/radix_tower.hpp"
#include "kernels/radix_transforms.hpp"

namespace bazolit::radix {

namespace {

using limbs::Limbs;

constexpr std::size_t kCachedTowers = 4;

std::vector<Tower>& towers() {
    thread_local std::vector<Tower> cache;
    return cache;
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

}  // namespace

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

void boundLastTower() {
    const std::size_t kept = limbs::tuning().towerKeptWords;
    Tower& tower = towers().front();
    std::vector<limbs::FixedFactor>& powers = tower.powers;
    // A released power (empty, see PowerTower::releaseSpent) lay above the bound too.
    while (!powers.empty() &&
           (powers.back().value().empty() || powers.back().value().size() > kept)) {
        powers.pop_back();
    }
    tower.met.resize(powers.size());
}

// A thread's first use of a thread_local with a destructor registers that destructor with
// the C library, which takes 5 to 7 us of the window's first conversion: made at start-up
// instead, empty.
void prepareThread() {
    towers();
}

PowerTower::PowerTower(const RadixPair& pair, Tower& cached) : pair_(pair), tower_(cached) {}

void PowerTower::begin(const SplitPlan& plan) {
    if (tower_.met.size() < plan.levels()) tower_.met.resize(plan.levels());
    metBefore_ = tower_.met;
    transformed_.assign(plan.levels(), false);
}

const limbs::FixedFactor& PowerTower::power(std::size_t level) {
    std::vector<limbs::FixedFactor>& powers = tower_.powers;
    const limbs::Radix& target = pair_.target;
    const preset::Tower* written = presetTower(pair_.from, target.limbBase);
    while (written != nullptr && powers.size() <= level && powers.size() < written->count) {
        const preset::Level& next = written->levels[powers.size()];
        powers.emplace_back(Limbs(next.words, next.words + next.size), target);
        keepWrittenTransforms(powers.size() - 1);
    }
    if (powers.empty()) {
        powers.emplace_back(fromWord(pair_.chunkPower >> (pair_.chunkDigits * pair_.twos), target),
                            target);
    }
    while (powers.size() <= level) {
        const limbs::Limbs& last = powers.back().value();
        BAZOLIT_CHECK(!last.empty());  // a released power is never squared again
        powers.emplace_back(limbs::multiply(last, last, target), target);
    }
    return powers[level];
}

// The transforms of a level copied from radix_tower.hpp that radix_transforms.hpp writes out.
void PowerTower::keepWrittenTransforms(std::size_t level) {
    for (const preset::Transform& t : preset::kTransforms) {
        if (t.from == pair_.from && t.limbBase == pair_.target.limbBase && t.level == level)
            tower_.powers[level].keepWrittenTransform(t.residues, t.length);
    }
}

bool PowerTower::goesAfter(std::size_t level, const SplitPlan& plan) const {
    const std::vector<limbs::FixedFactor>& powers = tower_.powers;
    return plan.usesLeft(level) == 0 &&
           powers[level].value().size() > limbs::tuning().towerKeptWords &&
           (level + 1 < powers.size() || level + 1 >= plan.levels());
}

Limbs PowerTower::takeLast(std::size_t level) {
    Limbs words = tower_.powers[level].releaseValue();
    tower_.powers[level] = limbs::FixedFactor({}, pair_.target);
    return words;
}

void PowerTower::releaseSpent(std::size_t inUse, const SplitPlan& plan) {
    std::vector<limbs::FixedFactor>& powers = tower_.powers;
    for (std::size_t level = 0; level < powers.size(); ++level) {
        const bool spent = level != inUse && plan.usesLeft(level) == 0;
        if (!spent || powers[level].value().size() <= limbs::tuning().towerKeptWords) continue;
        const bool squared = level + 1 < powers.size() || level + 1 >= plan.levels();
        if (squared) {
            powers[level] = limbs::FixedFactor({}, pair_.target);
        } else if (transformed_[level]) {
            powers[level] = limbs::FixedFactor(powers[level].value(), pair_.target);
            transformed_[level] = false;
        }
    }
}

}  // namespace bazolit::radix
