#pragma once
// Exact conversion of whole numbers between bases 2..36.

#include <string>
#include <string_view>

namespace bazolit::radix {

// The digit characters of a whole number of base `from` (most significant first; digits not
// below the base taken at their value, other characters as 0) as digits of base `to`,
// without leading zeros; "" for zero.
std::string convertWhole(std::string_view digits, int from, int to);

}  // namespace bazolit::radix
