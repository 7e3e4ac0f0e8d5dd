// Horner's rule, the base case of a conversion (see radix_horner.hpp).

#include "kernels/radix_horner.hpp"

#include <algorithm>

#include "kernels/dispatch.hpp"
#include "kernels/limbs_wide.hpp"
#include "numerals/digits.hpp"

namespace bazolit::radix {

namespace {

using limbs::Limbs;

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
std::uint64_t splitStep(std::vector<std::uint64_t>& acc, Scale scaled, std::uint64_t f,
                        std::uint64_t d, std::uint64_t carry) {
    for (std::uint64_t& limb : acc) {
        std::uint64_t q = static_cast<std::uint64_t>((static_cast<limbs::Wide>(limb) * f) >> 64);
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
constexpr std::uint64_t kLazyBound = ~std::uint64_t{0} / 3;

// base^i for the bases 2..36 and i below 64, worked out by the compiler: the digits of one
// Horner step and their halves are weighed by them (entries past 2^64 wrap and are never
// read), and a chain of products would cost a short conversion more than its step.
// The digits of a Horner step into the binary radix, of each base (see the constructor):
// [0] for any digits, [1] for digits below the base.
constexpr auto kBinaryStepDigits = [] {
    std::array<std::array<std::size_t, 2>, digits::kMaxBase + 1> table{};
    for (std::size_t base = 2; base < table.size(); ++base) {
        for (std::size_t below = 0; below < 2; ++below) {
            limbs::Wide power = base;  // base^(c64 + 1)
            while ((below != 0 ? power : (power - 1) / (base - 1) * 35) <= ~std::uint64_t{0}) {
                ++table[base][below];
                power *= base;
            }
        }
    }
    return table;
}();

constexpr auto kSmallPowers = [] {
    std::array<std::array<std::uint64_t, 64>, digits::kMaxBase + 1> table{};
    for (std::size_t base = 2; base < table.size(); ++base) {
        std::uint64_t power = 1;
        for (std::uint64_t& entry : table[base]) {
            entry = power;
            power *= base;
        }
    }
    return table;
}();

}  // namespace

HornerConverter::HornerConverter(int from, const limbs::Radix& target, bool belowBase)
    : from_(from), belowBase_(belowBase), target_(target) {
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
        wideChunkDigits_ = kBinaryStepDigits[static_cast<std::size_t>(from)][belowBase ? 1 : 0];
    } else {
        const std::uint64_t bound = belowBase && d < (std::uint64_t{1} << 63) ? d / 4 : d / 36;
        // wide * f <= bound, written so that wide * f does not wrap around.
        for (std::uint64_t wide = 1; wide <= bound / f; wide *= f) ++wideChunkDigits_;
    }
    // from^c64 < 2^64 and from >= 2: c64 < 64.
    BAZOLIT_CHECK(wideChunkDigits_ < kSmallPowers[0].size());
    if ((from & (from - 1)) == 0) {
        while ((1 << rootBits_) < from) ++rootBits_;
    }
}

const std::array<std::uint64_t, 64>& HornerConverter::smallPowers() const {
    return kSmallPowers[static_cast<std::size_t>(from_)];
}

std::size_t HornerConverter::longestWords() const {
    const limbs::Tuning& t = limbs::tuning();
    return !binary() ? t.hornerWords : byFives() ? t.hornerDecimalWords : t.hornerBinaryWords;
}

Limbs HornerConverter::convert(std::string_view text) const {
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
Limbs HornerConverter::hornerFives(std::string_view text) const {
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
limbs::Wide HornerConverter::wideChunkValue(std::string_view chunk) const {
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
    return static_cast<limbs::Wide>(chunkValue(chunk.substr(0, head))) * smallPowers()[kTail] +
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
Limbs HornerConverter::hornerWide(std::string_view text) const {
    std::vector<std::uint64_t> acc;
    acc.reserve(text.size() / wideChunkDigits_ + 2);
    const std::size_t first = text.size() % wideChunkDigits_;
    const std::uint64_t d = target_.limbBase * target_.limbBase;  // D, unused when binary
    const auto ratioOf = [d](std::uint64_t scale) {
        return static_cast<std::uint64_t>((static_cast<limbs::Wide>(scale) << 64) / d);
    };
    const std::array<std::uint64_t, 64>& powers = smallPowers();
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
std::uint64_t HornerConverter::chunkValue(std::string_view chunk) const {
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
    return high * smallPowers()[rest] + low;
}

template <bool Lazy>
std::uint64_t HornerConverter::split(std::vector<std::uint64_t>& acc, std::size_t length,
                                     std::uint64_t scale, std::uint64_t f, std::uint64_t d,
                                     std::uint64_t carry) const {
    return rootBits_ != 0 ? splitStep<Lazy>(acc, ShiftBy{rootBits_ * length}, f, d, carry)
                          : splitStep<Lazy>(acc, MultiplyBy{scale}, f, d, carry);
}

}  // namespace bazolit::radix
