// Whole-number radix conversion by divide and conquer.
//
// The source text is split so that its low half holds c * 2^j digits, c being the number
// of source digits whose value fits a word below 2^32. Then
//     value(text) = value(high) * from^(c * 2^j) + value(low),
// with both halves converted recursively and the powers from^(c * 2^j) kept in a tower of
// squares, held in the target radix. Short pieces convert by Horner's rule, one word of
// source digits at a time, multiplied into the words in place. The cost is a few
// multiplications of every size up to n, and with the transforms of limbs_ntt.cpp a
// product of n words costs about n log n; the Horner threshold (hornerWords) is where the
// quadratic rule stops paying (0.06 ms for 32 words of decimal digits into 2^32).
//
// Bases that are powers of one root (2, 4, 8, 16, 32; 3, 9, 27; 5, 25; 6, 36) need no
// arithmetic: every digit is a fixed group of root digits, so the text is regrouped in one
// pass from the right (bits for the powers of two). A digit not below its base would spill
// into its neighbour's group; such texts take the general road.

#include "convert/radix.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "arith/limbs.hpp"
#include "numerals/digits.hpp"

namespace bazolit::radix {

namespace {

using limbs::Limbs;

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
        if (text.size() <= chunkDigits_ * limbs::tuning().hornerWords) return horner(text);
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
            begin += length;
            if (chunk >> 32 != 0) {
                // Digits not below the base made the chunk exceed a word; it still fits 64 bits.
                result = limbs::multiplySmall(result, static_cast<std::uint32_t>(scale), target_);
                limbs::addShifted(result, fromWord(chunk, target_), 0, target_);
                continue;
            }
            // result = result * scale + chunk in place. Each carry stays below scale + 32, so
            // limb * scale + carry fits 64 bits.
            std::uint64_t carry = chunk;
            for (limbs::Limb& limb : result) {
                std::uint64_t low;
                carry = target_.divideWord(std::uint64_t{limb} * scale + carry, low);
                limb = static_cast<limbs::Limb>(low);
            }
            while (carry != 0) {
                std::uint64_t low;
                carry = target_.divideWord(carry, low);
                result.push_back(static_cast<limbs::Limb>(low));
            }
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
    if (rootOf(from).root == rootOf(to).root &&
        std::all_of(digitText.begin(), digitText.end(),
                    [from](char c) { return digits::valueOf(c) < from; })) {
        return regroup(digitText, from, to);
    }
    Converter converter(from, to);
    return limbs::toDigits(converter.convert(digitText), target);
}

}  // namespace bazolit::radix
