// Whole-number radix conversion by divide and conquer.
//
// The source text is split so that its low half holds c * 2^j digits, c being the number
// of source digits whose value fits a word below 2^32. Then
//     value(text) = value(high) * from^(c * 2^j) + value(low),
// with both halves converted recursively and the powers from^(c * 2^j) kept in a tower of
// squares, held in the target radix. Short pieces convert by Horner's rule, one word of
// source digits at a time. The cost is a few multiplications of every size up to n.

#include "convert/radix.hpp"

#include <vector>

#include "arith/limbs.hpp"
#include "numerals/digits.hpp"

namespace bazolit::radix {

namespace {

using limbs::Limbs;

// Pieces up to this many words of source digits go by Horner's rule.
constexpr std::size_t kHornerWords = 32;

Limbs fromWord(std::uint64_t value, const limbs::Radix& radix) {
    Limbs result;
    while (value != 0) {
        std::uint64_t low;
        value = radix.divideWord(value, low);
        result.push_back(static_cast<limbs::Limb>(low));
    }
    return result;
}

class Converter {
public:
    Converter(int from, int to) : from_(from), target_(limbs::radixOf(to)) {
        // The largest c with from^c < 2^32, so that a chunk value and a multiplier fit a word.
        std::uint64_t power = 1;
        while (power * static_cast<std::uint64_t>(from) < (std::uint64_t{1} << 32)) {
            power *= static_cast<std::uint64_t>(from);
            ++chunkDigits_;
        }
        chunkPower_ = static_cast<std::uint32_t>(power);
    }

    Limbs convert(std::string_view text) {
        if (text.size() <= chunkDigits_ * kHornerWords) return horner(text);
        std::size_t level = 0;
        while (chunkDigits_ << (level + 1) < text.size()) ++level;
        const std::size_t lowDigits = chunkDigits_ << level;
        const std::string_view high = text.substr(0, text.size() - lowDigits);
        Limbs result = limbs::multiply(convert(high), tower(level), target_);
        limbs::addShifted(result, convert(text.substr(high.size())), 0, target_);
        limbs::trim(result);
        return result;
    }

private:
    // from^(c * 2^level) in the target radix.
    const Limbs& tower(std::size_t level) {
        if (powers_.empty()) powers_.push_back(fromWord(chunkPower_, target_));
        while (powers_.size() <= level) {
            powers_.push_back(limbs::multiply(powers_.back(), powers_.back(), target_));
        }
        return powers_[level];
    }

    Limbs horner(std::string_view text) {
        Limbs result;
        const std::size_t first = text.size() % chunkDigits_;
        for (std::size_t begin = 0; begin < text.size();) {
            const std::size_t length = begin == 0 && first != 0 ? first : chunkDigits_;
            std::uint64_t chunk = 0;
            std::uint64_t scale = 1;
            for (std::size_t i = begin; i < begin + length; ++i) {
                chunk = chunk * static_cast<std::uint64_t>(from_) + digits::valueOf(text[i]);
                scale *= static_cast<std::uint64_t>(from_);
            }
            // Digits not below the base may make a chunk exceed a word; it still fits 64 bits.
            result = limbs::multiplySmall(result, static_cast<std::uint32_t>(scale), target_);
            limbs::addShifted(result, fromWord(chunk, target_), 0, target_);
            begin += length;
        }
        limbs::trim(result);
        return result;
    }

    int from_;
    const limbs::Radix& target_;
    std::size_t chunkDigits_ = 0;
    std::uint32_t chunkPower_ = 1;
    std::vector<Limbs> powers_;
};

}  // namespace

std::string convertWhole(std::string_view digitText, int from, int to) {
    const limbs::Radix& target = limbs::radixOf(to);
    if (from == to) return limbs::toDigits(limbs::fromDigits(digitText, target), target);
    Converter converter(from, to);
    return limbs::toDigits(converter.convert(digitText), target);
}

}  // namespace bazolit::radix
