/*
 * Reads a base text through DecValue and clamps the double before narrowing it.
 */
#include "numerals/digits.hpp"

#include "numerals/numeral.hpp"

namespace bazolit::digits {

int baseOf(std::string_view Osn) {
    const double value = DecValue(Osn);
    if (!(value >= kMinBase)) return kMinBase;  // also NaN
    if (value >= kMaxBase) return kMaxBase;
    // Infinity was caught above, so the cast is defined; it drops a fraction: "10.7" gives 10.
    return static_cast<int>(value);
}

}  // namespace bazolit::digits
