/*
 * Works out where the drawn gaps of a numeral fall: a group size chosen from the base, then a test
 * of each boundary by its distance from the point.
 */
#include "display/digit_groups.hpp"

#include <algorithm>
#include <cassert>

#include "display/bases.hpp"
#include "engine/engine.hpp"

namespace bazolit {

int digitGroupSize(std::string_view CurOsn) {
    const double base = DecValue(CurOsn);
    if (!(base >= 2 && base <= 36)) return 0;
    switch (static_cast<int>(base)) {
        case 2:
        case 4:
        case 16:
        case 32:
            return 4;
        default:
            return 3;
    }
}

DigitGroups::DigitGroups(std::string_view numeral, int size)
    : point_(std::min(numeral.find('.'), numeral.size())), size_(static_cast<std::size_t>(size)) {
    assert(size >= 1);
}

bool DigitGroups::gapBefore(std::string_view numeral, std::size_t at) const {
    // Only between two digits: never next to the sign or the point, nor at either end.
    if (at == 0 || at >= numeral.size()) return false;
    if (!isNumeralDigit(numeral[at - 1]) || !isNumeralDigit(numeral[at])) return false;
    // In "1234567.1234" with groups of three the point is at 7, so gaps stand before 1, 4 and 11.
    // Splitting at the point keeps the unsigned subtraction from wrapping.
    return at <= point_ ? (point_ - at) % size_ == 0 : (at - point_ - 1) % size_ == 0;
}

}  // namespace bazolit
