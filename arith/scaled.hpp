#pragma once
// A numeral without sign read as a whole number of digits and a count of fraction digits:
// value = digits / base^fractionDigits. The bridge between texts and packed limbs.

#include <cstddef>
#include <string>
#include <string_view>

#include "kernels/kernels.hpp"

namespace bazolit::scaled {

// The numeral is read where it stands: only one with a point is copied, without it. A Parts
// thus views the text it was split from and must not outlive it.
struct Parts {
    std::string_view whole;  // the numeral, when it has no point
    std::string joined;      // the characters with the first point taken out
    bool hasPoint = false;
    std::size_t fractionDigits = 0;  // characters after the first point

    std::string_view digits() const { return hasPoint ? std::string_view(joined) : whole; }
};

// Takes out the first point. Characters are kept as they stand; what is no digit counts as
// the digit 0 when the digits are packed.
Parts split(std::string_view numeral);

// digits followed by `zeros` zero digits, packed: digits * base^zeros.
limbs::Limbs pack(std::string_view digits, std::size_t zeros, const limbs::Radix& radix);

// The normal form of value / base^fractionDigits.
std::string format(const limbs::Limbs& value, std::size_t fractionDigits,
                   const limbs::Radix& radix);

}  // namespace bazolit::scaled
