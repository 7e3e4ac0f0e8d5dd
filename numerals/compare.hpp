#pragma once
// The ordering of numerals.

#include <string_view>

namespace bazolit {

// Bigger: whether Chisl1 is strictly greater than Chisl2, both numerals of one base with an
// optional leading "-", in normal form (extra trailing fraction zeros are fine). The length
// of the integer part decides before any digit is looked at, so leading zeros count as
// digits ("05" is greater than "6"); a character that is no digit counts as the value 0.
// Needs no base: digit values order alike in every base.
bool Bigger(std::string_view Chisl1, std::string_view Chisl2);

}  // namespace bazolit
