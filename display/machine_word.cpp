/*
 * Finds the smallest two's complement word that holds the integer on the display line, and renders
 * that word as text. machineWordOf takes off the sign, reads the whole digits into a 64-bit
 * magnitude and tries the widths from narrow to wide. The word it returns holds only a width, a
 * pattern and the kind of the other reading; hex, binary and otherValue work out their texts from
 * these on each call, and machineWordLine fills them into a pattern.
 */
#include "display/machine_word.hpp"

#include <array>
#include <limits>

#include "display/texts.hpp"
#include "engine/engine.hpp"

namespace bazolit {
namespace {

// Ascending, because machineWordOf returns the first width that fits.
constexpr std::array<int, 4> kWordBits = {8, 16, 32, 64};

// 2^bits - 1, for bits from 1 to 64.
constexpr std::uint64_t lowBits(int bits) {
    // Shifting a 64-bit value by 64 is undefined, so the full width is a case of its own.
    return bits >= 64 ? std::numeric_limits<std::uint64_t>::max() : (std::uint64_t{1} << bits) - 1;
}

// The value of a character as Perevod reads it: "0".."9", "A".."Z"; anything else 0.
unsigned digitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned>(c - 'A') + 10;
    return 0;
}

// The magnitude of the whole digits in base `base`; nothing past 2^64 - 1. Stops at the first
// digit that passes it, so the cost is at most 64 significant digits.
std::optional<std::uint64_t> magnitudeOf(std::string_view digits, unsigned base) {
    std::uint64_t value = 0;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    for (const char c : digits) {
        const unsigned digit = digitValue(c);
        // Tested before multiplying, so value never wraps: in base 10, 1844674407370955161 may
        // still take a 5 (2^64 - 1) but not a 6.
        if (value > (kMax - digit) / base) return std::nullopt;
        value = value * base + digit;
    }
    return value;
}

// Decimal digits of a 64-bit value; written out here because the engine's numerals carry no
// machine integers.
std::string decimal(std::uint64_t value) {
    std::string out;
    // The body runs once even for 0, which gives "0" and not an empty text.
    do {
        out.insert(out.begin(), static_cast<char>('0' + value % 10));
        value /= 10;
    } while (value != 0);
    return out;
}

std::string patternDigits(std::uint64_t pattern, int bits, int bitsPerDigit) {
    std::string out(static_cast<std::size_t>(bits / bitsPerDigit), '0');
    const std::uint64_t mask = (std::uint64_t{1} << bitsPerDigit) - 1;
    // Filled from the last digit back, lowest bits first; digits the pattern does not reach stay
    // '0'.
    for (std::size_t i = out.size(); i-- > 0;) {
        out[i] = "0123456789ABCDEF"[pattern & mask];
        pattern >>= bitsPerDigit;
    }
    return out;
}

}  // namespace

std::string MachineWord::hex() const {
    return patternDigits(pattern, bits, 4);
}

std::string MachineWord::binary() const {
    return patternDigits(pattern, bits, 1);
}

std::string MachineWord::otherValue() const {
    switch (other) {
        // 2^64 does not fit in the type, so the difference is complement plus one: FF in 8 bits
        // gives 0 + 1, "−1".
        case OtherReading::Signed:
            // The top bit is set: the signed reading is -(2^bits - pattern).
            return "−" + decimal(((~pattern) & lowBits(bits)) + 1);
        case OtherReading::Unsigned:
            return decimal(pattern);
        case OtherReading::None:
            break;
    }
    return {};
}

std::optional<MachineWord> machineWordOf(std::string_view display, std::string_view CurOsn) {
    const double base = DecValue(CurOsn);
    // Written as a negation so that a NaN is refused too.
    if (!(base >= 2 && base <= 36)) return std::nullopt;
    bool negative = !display.empty() && display.front() == '-';
    if (negative) display.remove_prefix(1);
    const std::size_t point = display.find('.');
    std::string_view whole = display.substr(0, point);
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    const std::optional<std::uint64_t> magnitude = magnitudeOf(whole, static_cast<unsigned>(base));
    if (!magnitude) return std::nullopt;
    // "5." and "5.00" pass as 5.
    if (point != std::string_view::npos &&
        display.find_first_not_of('0', point + 1) != std::string_view::npos) {
        return std::nullopt;  // a fraction
    }
    // "-0" is plain 0, with no other reading.
    negative = negative && *magnitude != 0;
    for (const int bits : kWordBits) {
        const std::uint64_t topBit = std::uint64_t{1} << (bits - 1);
        MachineWord word;
        word.bits = bits;
        if (negative) {
            // The top bit itself still fits: -128 is 80 in 8 bits, while -129 needs 16 and becomes
            // FF7F.
            if (*magnitude > topBit) continue;
            word.pattern = ((~*magnitude) + 1) & lowBits(bits);
            word.other = MachineWord::OtherReading::Unsigned;
        } else {
            if (*magnitude > lowBits(bits)) continue;
            word.pattern = *magnitude;
            // 200 is C8 in 8 bits, signed −56; 127 reads the same both ways.
            if (*magnitude >= topBit) word.other = MachineWord::OtherReading::Signed;
        }
        return word;
    }
    // Reached only by negative numbers below -2^63.
    return std::nullopt;
}

std::string machineWordLine(const MachineWord& word, std::string_view pattern) {
    if (pattern.empty()) {
        pattern = word.other == MachineWord::OtherReading::Signed     ? kSignedWordText
                  : word.other == MachineWord::OtherReading::Unsigned ? kUnsignedWordText
                                                                      : kWordText;
    }
    return filledIn(pattern,
                    {std::to_string(word.bits), word.hex(), word.binary(), word.otherValue()});
}

}  // namespace bazolit
