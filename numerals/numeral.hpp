#pragma once
// The numeral: a number written as text. Digits "0".."9" then "A".."Z" for the values 0..35
// (small letters are no digits), at most one "." as the fraction point and an optional
// leading "-". A numeral never carries its base; the base travels beside it as decimal text.
//
// Every function here is pure: it reads its arguments and returns a new value.

#include <string>
#include <string_view>

namespace bazolit {

// Chi: the normal form of a numeral.
// Drops a leading "-" of a zero, leading zeros (keeping one before the point), trailing
// fraction zeros and a bare point: "-007.10" -> "-7.1", "00.500" -> "0.5", "" / "-" / "."
// -> "0". Characters are not checked for being digits; only one leading "-" is handled.
std::string Chi(std::string_view Chislo);

// NormalParts: Chi's result in pieces, without copying the text: "-" when `negative`, "0"
// when `zeroBeforePoint`, then `body`, a part of the argument (or "0" for zero). Only the
// ends of the text are read, unless it ends in "0" or ".", where the point is looked for.
struct NormalParts {
    bool negative = false;
    bool zeroBeforePoint = false;
    std::string_view body;
};
NormalParts normalParts(std::string_view Chislo);

// Drob: whether the text contains a "." anywhere.
bool Drob(std::string_view Chislo);

// CelChislo: the text before the first "."; the whole text when that is empty (no point at
// all, or the point comes first: ".5" gives ".5").
std::string CelChislo(std::string_view Chislo);

// DrobChislo: the text after the first "."; "" when there is no point.
std::string DrobChislo(std::string_view Chislo);

// Lett: a digit value given as decimal text to its digit character. "10".."35" give
// "A".."Z"; any other text comes back unchanged (so "0".."9" are their own digits).
std::string Lett(std::string_view N);

// LettObr: a digit character to its value as decimal text. "A".."Z" give "10".."35"; any
// other text gives DecText(DecValue(Letter)), so "7" gives "7" and "f", ".", "" give "0".
std::string LettObr(std::string_view Letter);

// DecValue: the decimal number written at the start of the text: an optional "-" or "+",
// then digits with at most one "." among them, up to the first other character. 0 when no
// digit is read ("", ".", "-", "A"). Values too large for a double saturate to infinity,
// fractions too small for one give 0.
double DecValue(std::string_view text);

// DecText: a whole number as decimal text: "-" for a negative value, no leading zeros,
// "0" for zero.
std::string DecText(long long value);

}  // namespace bazolit
