#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include "kernels/dispatch.hpp"
#include "kernels/kernels.hpp"
#include "kernels/limbs_ntt.hpp"
#include "kernels/limbs_wide.hpp"
#include "kernels/parallel.hpp"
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

constexpr int digitsPerWord(int base) {
    int k = 0;
    for (std::uint64_t power = 1;
         power * static_cast<std::uint64_t>(base) <= (std::uint64_t{1} << 32);
         power *= static_cast<std::uint64_t>(base)) {
        ++k;
    }
    return k;
}

// Text to words and back for one base, with the digits per word known to the compiler, so
// that the loops unroll and the divisions are by constants. Words are written two digits at
// a time from a table of digit pairs; decimal words are read eight digits at a time from
// one 64-bit load where they are all 0..9 (the other characters by the loop).
template <int Base>
struct Codec {
    static constexpr int kDigits = digitsPerWord(Base);
    static constexpr std::uint32_t kPair = Base * Base;
    static constexpr std::array<char, 2 * kPair> kPairs = [] {
        std::array<char, 2 * kPair> table{};
        for (std::uint32_t v = 0; v < kPair; ++v) {
            table[2 * v] = digits::charOf(static_cast<int>(v / Base));
            table[2 * v + 1] = digits::charOf(static_cast<int>(v % Base));
        }
        return table;
    }();

    static void writePair(std::uint32_t pair, char* out) { std::memcpy(out, &kPairs[2 * pair], 2); }

    // The `count` lowest digits of v, most significant first.
    static void write(std::uint32_t v, char* out, int count) {
        int i = count;
        for (; i >= 2; i -= 2) {
            const std::uint32_t pair = v % kPair;
            v /= kPair;
            writePair(pair, out + i - 2);
        }
        if (i == 1) out[0] = digits::charOf(static_cast<int>(v % Base));
    }
    // Nine decimal digits at once: the word split into its top digit and two halves of
    // four, each half into two pairs, so that the divisions (products by constants) do not
    // wait on each other as the pairs taken one by one from the bottom did.
    static void writeWord(std::uint32_t v, char* out) {
        if constexpr (Base == 10) {
            const std::uint32_t top = v / 100000000, rest = v % 100000000;
            const std::uint32_t high = rest / 10000, low = rest % 10000;
            out[0] = static_cast<char>('0' + top);
            writePair(high / 100, out + 1);
            writePair(high % 100, out + 3);
            writePair(low / 100, out + 5);
            writePair(low % 100, out + 7);
        } else {
            write(v, out, kDigits);
        }
    }

    // The value of kDigits characters; digits not below the base make it larger than a word
    // can hold only in base 2..3, so the sum is kept in 64 bits.
    static std::uint64_t readWord(const char* in) {
        if constexpr (Base == 10) {
            const std::int64_t rest = eightDecimals(in + 1);
            if (rest >= 0 && in[0] >= '0' && in[0] <= '9') {
                return static_cast<std::uint64_t>(in[0] - '0') * 100000000 +
                       static_cast<std::uint64_t>(rest);
            }
        }
        std::uint64_t v = 0;
        for (int i = 0; i < kDigits; ++i) {
            v = v * Base + digits::kValueOf[static_cast<unsigned char>(in[i])];
        }
        return v;
    }

    // Words [from, to) of the text's value, from no carry in; returns the carry out of the
    // last one.
    static std::uint64_t readWords(std::string_view text, Limb* words, std::size_t from,
                                   std::size_t to, const Radix& radix) {
        constexpr std::size_t k = kDigits;
        std::uint64_t carry = 0;
        for (std::size_t i = from; i < to; ++i) {
            const std::size_t end = text.size() - i * k;
            std::uint64_t v;
            if (end >= k) {
                v = readWord(text.data() + end - k);
            } else {
                v = 0;
                for (std::size_t j = 0; j < end; ++j) v = v * Base + digits::valueOf(text[j]);
            }
            v += carry;
            carry = 0;
            // Only digits not below the base can overflow a word.
            if (v >= radix.limbBase) {
                std::uint64_t low;
                carry = radix.divideWord(v, low);
                v = low;
            }
            words[i] = static_cast<Limb>(v);
        }
        return carry;
    }

    // A long text goes in ranges of words side by side, each range's carry (from digits not
    // below the base) added into the words above it after.
    static Limbs fromText(std::string_view text, const Radix& radix) {
        constexpr std::size_t k = kDigits;
        Limbs result((text.size() + k - 1) / k);
        const std::size_t grain = tuning().parallelWords;
        if (!parallel::enabled() || result.size() < 2 * grain) {
            appendCarry(result, readWords(text, result.data(), 0, result.size(), radix), radix);
            trim(result);
            return result;
        }
        std::vector<std::uint64_t> carries((result.size() + grain - 1) / grain);
        parallel::forEach(result.size(), grain, [&](std::size_t from, std::size_t to) {
            carries[from / grain] = readWords(text, result.data(), from, to, radix);
        });
        std::uint64_t carry = 0;
        for (std::size_t r = 0; r < carries.size(); ++r) {
            for (std::size_t i = (r + 1) * grain; carries[r] != 0 && i < result.size(); ++i) {
                std::uint64_t low;
                carries[r] = radix.divideWord(result[i] + carries[r], low);
                result[i] = static_cast<Limb>(low);
            }
            carry += carries[r];  // only the last range's can be left
        }
        appendCarry(result, carry, radix);
        trim(result);
        return result;
    }

    // Into text, in its block where it holds the digits.
    static void toText(LimbSpan a, std::string& text) {
        int topDigits = 0;
        for (std::uint64_t top = a.back(); top != 0; top /= Base) ++topDigits;
        const std::size_t length = static_cast<std::size_t>(topDigits) +
                                   (a.size() - 1) * static_cast<std::size_t>(kDigits);
        if (text.capacity() >= length) {
            text.assign(length, '0');
        } else {
            text = std::string(length, '0');
        }
        char* out = text.data();
        write(a.back(), out, topDigits);
        out += topDigits;
        // Word i's digits stand at (a.size() - 2 - i) kDigits; every word is written alone.
        const std::size_t below = a.size() - 1;
        const std::size_t grain =
            below >= 2 * tuning().parallelWords ? tuning().parallelWords : below;
        parallel::forEach(below, grain, [&](std::size_t from, std::size_t to) {
            for (std::size_t i = from; i < to; ++i)
                writeWord(a[i], out + (below - 1 - i) * static_cast<std::size_t>(kDigits));
        });
    }
};

using Reader = Limbs (*)(std::string_view, const Radix&);
using Writer = void (*)(LimbSpan, std::string&);

template <std::size_t... Bases>
constexpr std::array<Reader, sizeof...(Bases)> makeReaders(std::index_sequence<Bases...>) {
    return {&Codec<(Bases < 2 ? 2 : static_cast<int>(Bases))>::fromText...};
}
template <std::size_t... Bases>
constexpr std::array<Writer, sizeof...(Bases)> makeWriters(std::index_sequence<Bases...>) {
    return {&Codec<(Bases < 2 ? 2 : static_cast<int>(Bases))>::toText...};
}

constexpr auto kReaders = makeReaders(std::make_index_sequence<digits::kMaxBase + 1>{});
constexpr auto kWriters = makeWriters(std::make_index_sequence<digits::kMaxBase + 1>{});

}  // namespace

// The division threshold, from quotients of 2n by n words of random decimal words
// (microseconds; schoolbook in double words, reciprocal with its base case at 32 words and
// the transforms in AVX2):
//      n    schoolbook  reciprocal
//    100       14.6        18.8
//    120       20.4        24.4
//    150       29.0        29.7
//    200       50.9        47.0
//    300      110.9        70.3
//    400      196.1       112.5
// so the reciprocal from 180 words of divisor and quotient. The other thresholds are in
// limbs_mul.cpp and radix.cpp; with AVX2 the products take other crossovers than on
// the baseline, set here at the first use.
Tuning& tuning() {
    static Tuning instance = [] {
        Tuning t;
        if (processorHasAvx2()) {
            t.karatsubaWords = 400;
            t.nttWords = 96;
            t.nttCost = 7;
            t.nttBinaryCost = 16;
        }
        return t;
    }();
    return instance;
}

namespace {

// How deep this thread is in text operations over the kernels.
thread_local int operationDepth = 0;

}  // namespace

TablesScope::TablesScope() {
    ++operationDepth;
}

TablesScope::~TablesScope() {
    if (--operationDepth == 0) ntt::releaseLargeTables();
}

std::size_t keptTableBytes() {
    return ntt::tableBytes();
}

const Radix& radixOf(int base) {
    BAZOLIT_CHECK(base >= 2 && base <= digits::kMaxBase);
    return kRadixes[static_cast<std::size_t>(base)];
}

Limbs fromDigits(std::string_view text, const Radix& radix) {
    return kReaders[static_cast<std::size_t>(radix.base)](text, radix);
}

namespace {

void writeDigits(LimbSpan a, const Radix& radix, std::string& text) {
    a = trimmed(a);
    BAZOLIT_CHECK(wordsBelowRadix(a, radix));
    if (a.empty()) {
        text.clear();
        return;
    }
    kWriters[static_cast<std::size_t>(radix.base)](a, text);
}

}  // namespace

std::string toDigits(LimbSpan a, const Radix& radix) {
    std::string text;
    writeDigits(a, radix, text);
    return text;
}

std::string toDigits(LimbSpan a, const Radix& radix, std::string buffer) {
    writeDigits(a, radix, buffer);
    return buffer;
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
