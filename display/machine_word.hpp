#pragma once
// The display line's number as a machine word, for the tooltip and "Copy as": the smallest
// of the 8-, 16-, 32- and 64-bit words that holds it, signed or unsigned, with its two's
// complement pattern and the other reading of that pattern where it differs. Only integers
// from -2^63 to 2^64 - 1 have one. Computed from the digits by a small exact routine that
// stops at the first significant digit past 64 bits: no conversion, at most one pass over a
// long line's leading or trailing zeros. Nothing here changes any state.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "display/texts.hpp"

namespace bazolit {

struct MachineWord {
    // The reading of the pattern that differs from the number shown: a pattern with its top
    // bit set reads as a negative number when signed; a negative number's pattern as a
    // positive one when unsigned.
    enum class OtherReading { None, Signed, Unsigned };

    int bits = 8;               // 8, 16, 32 or 64
    std::uint64_t pattern = 0;  // the two's complement pattern in the low `bits` bits
    OtherReading other = OtherReading::None;

    // The pattern as bits/4 hex digits and as `bits` binary digits, leading zeros kept.
    std::string hex() const;
    std::string binary() const;
    // The other reading in decimal, negative with "−" (U+2212); "" for OtherReading::None.
    std::string otherValue() const;
};

// machineWordOf: the machine word of the display line's number, read in base CurOsn as a base
// switch reads it (a lone "-" and the empty line are 0; a point followed by zeros only is no
// fraction); nothing for a fraction or an integer outside -2^63..2^64 - 1.
std::optional<MachineWord> machineWordOf(std::string_view display, std::string_view CurOsn);

// The tooltip's line of a word; %1 bits, %2 hex, %3 binary, %4 the other reading.
inline constexpr const char* kWordText = BAZOLIT_TEXT("bazolit::NumberTip", "%1-bit: %2 = %3");
inline constexpr const char* kSignedWordText =
    BAZOLIT_TEXT("bazolit::NumberTip", "%1-bit: %2 = %3, signed %4");
inline constexpr const char* kUnsignedWordText =
    BAZOLIT_TEXT("bazolit::NumberTip", "%1-bit: %2 = %3, unsigned %4");

// machineWordLine: "8-bit: FF = 11111111, signed −1"; pattern defaults to the English one for
// the word's reading (kWordText, kSignedWordText, kUnsignedWordText).
std::string machineWordLine(const MachineWord& word, std::string_view pattern = {});

}  // namespace bazolit
