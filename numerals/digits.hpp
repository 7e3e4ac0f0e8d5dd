#pragma once
// Digit characters and base texts as small numbers: the engine's shared lookups.

#include <array>
#include <string>
#include <string_view>

namespace bazolit::digits {

inline constexpr int kMinBase = 2;
inline constexpr int kMaxBase = 36;

// The value of a digit character: "0".."9" give 0..9, "A".."Z" give 10..35, and every other
// character (small letters, ".", "-", blanks, bytes of non-ASCII text) gives 0.
inline constexpr std::array<unsigned char, 256> kValueOf = [] {
    std::array<unsigned char, 256> table{};
    for (int c = '0'; c <= '9'; ++c) table[c] = static_cast<unsigned char>(c - '0');
    for (int c = 'A'; c <= 'Z'; ++c) table[c] = static_cast<unsigned char>(c - 'A' + 10);
    return table;
}();

inline constexpr int valueOf(char c) {
    return kValueOf[static_cast<unsigned char>(c)];
}

// The digit character of a value 0..35.
inline constexpr char charOf(int value) {
    return static_cast<char>(value < 10 ? '0' + value : 'A' + value - 10);
}

inline constexpr bool isDigitChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

// Exactly "" and "0" are zero operands before any digit work is done.
inline constexpr bool isZeroText(std::string_view text) {
    return text.empty() || text == "0";
}

// "-" followed by the text.
inline std::string withMinus(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 1);
    result += '-';
    result += text;
    return result;
}

// The base a base text spells. A text outside 2..36 (which no caller of the program passes)
// is taken as the nearest base inside, so that no arithmetic ever runs in base 0 or 1.
int baseOf(std::string_view Osn);

}  // namespace bazolit::digits
