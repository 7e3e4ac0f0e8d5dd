#pragma once
// What the display line must always hold, for the tests that drive it at random (the random
// walk of the keys and the display fuzzer).

#include <string_view>

namespace bazolit::testing {

// The value of a digit character of our alphabet, or -1 for any other character.
inline int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return -1;
}

// isNumeralOf: an optional leading "-", then digits below base with at most one "." among
// them; "", "-" and "." count.
inline bool isNumeralOf(std::string_view text, int base) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    bool point = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        const int value = digitValue(c);
        if (value < 0 || value >= base) return false;
    }
    return true;
}

}  // namespace bazolit::testing
