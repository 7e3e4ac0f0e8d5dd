#pragma once
// Digit grouping as the display line draws it: which boundaries of a numeral get a gap. The
// gap is drawn only; the text keeps every character it has.

#include <cstddef>
#include <string_view>

namespace bazolit {

// digitGroupSize: the digits in one group for a line shown in base CurOsn (its decimal text):
// four in bases 2, 4, 16 and 32, where a group is a whole number of bits (a nibble in base 2,
// a byte in base 4, sixteen bits in base 16); three in base 8 and in every other base. 0 for
// a text that names no base from 2 to 36.
int digitGroupSize(std::string_view CurOsn);

// Where the gaps fall in one numeral: between two digits whose boundary lies a whole number of
// groups from the point, counted outward both ways (from the end of the text when it has no
// point). "-1234567.12345" in groups of three reads "-1 234 567.123 45".
class DigitGroups {
public:
    // Finds the point of numeral: one pass over it. size is at least 1.
    DigitGroups(std::string_view numeral, int size);

    // Whether a gap stands just before the byte at `at` of the same numeral.
    bool gapBefore(std::string_view numeral, std::size_t at) const;

private:
    std::size_t point_;  // the byte of the point, or the numeral's length without one
    std::size_t size_;
};

}  // namespace bazolit
