#include "arith/limbs.hpp"

#include <array>
#include <utility>

#include "numerals/digits.hpp"

namespace bazolit::limbs {

namespace {

Radix makeRadix(int base) {
    Radix radix;
    radix.base = base;
    radix.limbBase = 1;
    while (radix.limbBase * static_cast<std::uint64_t>(base) <= (std::uint64_t{1} << 32)) {
        radix.limbBase *= static_cast<std::uint64_t>(base);
        ++radix.digitsPerLimb;
    }
    radix.reciprocal = ~std::uint64_t{0} / radix.limbBase;
    return radix;
}

const std::array<Radix, digits::kMaxBase + 1> kRadixes = [] {
    std::array<Radix, digits::kMaxBase + 1> table{};
    for (int base = digits::kMinBase; base <= digits::kMaxBase; ++base) {
        table[static_cast<std::size_t>(base)] = makeRadix(base);
    }
    return table;
}();

// Writes the `count` lowest digits of v, most significant first. One instance per base, so
// that the divisions are by constants.
template <int Base>
void writeDigits(std::uint32_t v, char* out, int count) {
    for (int i = count - 1; i >= 0; --i) {
        out[i] = digits::charOf(static_cast<int>(v % Base));
        v /= Base;
    }
}

using DigitWriter = void (*)(std::uint32_t, char*, int);

template <std::size_t... Bases>
constexpr std::array<DigitWriter, sizeof...(Bases)> makeWriters(std::index_sequence<Bases...>) {
    return {&writeDigits<(Bases < 2 ? 2 : static_cast<int>(Bases))>...};
}

constexpr auto kWriters = makeWriters(std::make_index_sequence<digits::kMaxBase + 1>{});

}  // namespace

// The division threshold, from quotients of 2n by n words of random decimal words
// (microseconds; reciprocal with its base case at 32 words):
//      n    schoolbook  reciprocal
//    200        122        250
//    300        215        292
//    400        378        404
//    600        847        694
//   1000       2300       1008
//   2000       8941       2182
//   5000      56150       6943
// so the reciprocal from 500 words of divisor and quotient. The other thresholds are in
// limbs_mul.cpp and convert/radix.cpp.
Tuning& tuning() {
    static Tuning instance;
    return instance;
}

const Radix& radixOf(int base) {
    return kRadixes[static_cast<std::size_t>(base)];
}

Limbs fromDigits(std::string_view text, const Radix& radix) {
    const std::size_t k = static_cast<std::size_t>(radix.digitsPerLimb);
    const std::uint64_t base = static_cast<std::uint64_t>(radix.base);
    Limbs result((text.size() + k - 1) / k);
    std::uint64_t carry = 0;
    std::size_t end = text.size();
    for (Limb& limb : result) {
        const std::size_t begin = end >= k ? end - k : 0;
        std::uint64_t v = 0;
        for (std::size_t i = begin; i < end; ++i) v = v * base + digits::valueOf(text[i]);
        v += carry;
        carry = 0;
        // Only digits not below the base can overflow a word.
        if (v >= radix.limbBase) {
            std::uint64_t low;
            carry = radix.divideWord(v, low);
            v = low;
        }
        limb = static_cast<Limb>(v);
        end = begin;
    }
    while (carry != 0) {
        std::uint64_t low;
        carry = radix.divideWord(carry, low);
        result.push_back(static_cast<Limb>(low));
    }
    trim(result);
    return result;
}

std::string toDigits(LimbSpan a, const Radix& radix) {
    a = trimmed(a);
    if (a.empty()) return {};
    const int k = radix.digitsPerLimb;
    const DigitWriter write = kWriters[static_cast<std::size_t>(radix.base)];
    int topDigits = 0;
    for (std::uint64_t top = a.back(); top != 0; top /= static_cast<std::uint64_t>(radix.base)) {
        ++topDigits;
    }
    std::string text(
        static_cast<std::size_t>(topDigits) + (a.size() - 1) * static_cast<std::size_t>(k), '0');
    char* out = text.data();
    write(a.back(), out, topDigits);
    out += topDigits;
    for (std::size_t i = a.size() - 1; i-- > 0; out += k) write(a[i], out, k);
    return text;
}

int compare(LimbSpan a, LimbSpan b) {
    a = trimmed(a);
    b = trimmed(b);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

}  // namespace bazolit::limbs
