#pragma once
// Conversion of numerals between bases 2..36, through base 10.
//
// Whole parts convert exactly. Fractions are cut, never rounded: into base 10 each fraction
// digit's weight base^-i is cut to 14 decimals and the cut terms are summed exactly; out of
// base 10 a fraction gets its first 15 digits, trailing zeros dropped. Digits not below the
// base are taken at their value; a character that is no digit counts as 0.

#include <string>
#include <string_view>

namespace bazolit {

// Perevod: Chislo (base OldOsn, possibly signed, possibly not normal) in base NewOsn. Equal
// base texts, and a numeral whose normal form is "0" or "1", give the normal form at once
// (so the start-up base "0" never reaches the arithmetic).
std::string Perevod(std::string_view Chislo, std::string_view OldOsn, std::string_view NewOsn);

// Trans: an unsigned normal numeral from OldOsn to NewOsn, through base 10.
std::string Trans(std::string_view Chislo, std::string_view OldOsn, std::string_view NewOsn);

// TransTo10: an unsigned normal numeral of base Osn as a base-10 numeral ("" gives "").
std::string TransTo10(std::string_view Chislo, std::string_view Osn);

// TransFrom10: an unsigned normal base-10 numeral in base Osn.
std::string TransFrom10(std::string_view Chislo, std::string_view Osn);

// TransFrom10C: a whole base-10 number in base Osn; "0" for zero.
std::string TransFrom10C(std::string_view Chislo, std::string_view Osn);

// TransFrom10D: the fraction digits of a base-10 numeral (without the point) as "." and the
// first 15 digits in base Osn, trailing zeros dropped; "" when all 15 are zero.
std::string TransFrom10D(std::string_view Chislo, std::string_view Osn);

}  // namespace bazolit
