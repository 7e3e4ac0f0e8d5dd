#pragma once
// Arithmetic on numerals without sign, in a base given as decimal text ("2".."36").
//
// Operands are digit strings with at most one point; extra leading zeros and trailing
// fraction zeros are allowed. Exactly "" and "0" are taken as zero before any digit work.
// A character that is no digit counts as the digit 0. A base text outside 2..36 is taken
// as the nearest base inside it. For operands of digits of the base every result is a
// numeral of the base in normal form (see Chi). Any other text still gives a text that Chi
// leaves as it is, but not always a numeral: a zero operand hands the other back as Chi
// makes it, non-digits and all (Summa("", "1-2") is "1-2"), and a digit not below the base
// may leave its value as decimal text ("-3" or "68" in place of one digit). The one
// exception is an operand of several points, whose normal form Chi changes once more
// (Chi("...") is "0..", and Chi("0..") is "0.").

#include <string>
#include <string_view>

namespace bazolit {

// Summa: sl1 + sl2, exact.
std::string Summa(std::string_view sl1, std::string_view sl2, std::string_view Osn);

// Raznost: umens - vicit, exact, with a leading "-" when vicit is the larger. When umens is
// exactly "" or "0" the result is the negation of vicit (a leading "-" on vicit honoured).
// umens may carry leading zeros only when it is not smaller than vicit: the order is found
// with Bigger, which counts leading zeros as digits.
std::string Raznost(std::string_view umens, std::string_view vicit, std::string_view Osn);

// The sign the signed operations put in front of a sum or a difference.
enum class Sign { Plus, Minus };

// signedSum: Summa with the sign in front: for Sign::Minus, Chi of "-" and the sum (so a
// zero keeps no sign), written at once rather than copied behind the "-".
std::string signedSum(std::string_view sl1, std::string_view sl2, std::string_view Osn, Sign sign);

// signedDifference: Raznost, and for Sign::Minus its negation (Chi of the difference with
// its "-" taken off or put on), written at once.
std::string signedDifference(std::string_view umens, std::string_view vicit, std::string_view Osn,
                             Sign sign);

// Proizv: mn1 * mn2, exact. "0." counts as zero.
std::string Proizv(std::string_view mn1, std::string_view mn2, std::string_view Osn);

// Delenie: Delimoe / Delitel, cut (never rounded) after k + 14 digits after the point, k
// being the number of fraction digits of the dividend (one more when the dividend ends in
// a bare point). A divisor with a fraction gives the exact quotient cut the same way. A
// zero divisor gives "0".
std::string Delenie(std::string_view Delimoe, std::string_view Delitel, std::string_view Osn);

// A quotient as Delenie gives it, and whether its cut dropped digits that are not 0.
struct CutQuotient {
    std::string text;
    bool cut = false;
};

// DelenieWithCut: Delenie(Delimoe, Delitel, Osn) as text, with cut true when the exact
// quotient has a digit other than 0 beyond the last one kept. A zero divisor or dividend gives
// "0", not cut.
CutQuotient DelenieWithCut(std::string_view Delimoe, std::string_view Delitel,
                           std::string_view Osn);

// Chastnoe: the whole part of Delimoe / Delitel. A zero divisor gives "0".
std::string Chastnoe(std::string_view Delimoe, std::string_view Delitel, std::string_view Osn);

// Ostatok: Delimoe - Delitel * Chastnoe(Delimoe, Delitel, Osn), below the divisor. A zero
// divisor gives "0".
std::string Ostatok(std::string_view Delimoe, std::string_view Delitel, std::string_view Osn);

// Stepen: Osnov to the power Pokaz. The exponent is decimal text read with DecValue ("" is
// 0, "2.5" multiplies twice); a leading "-" gives the reciprocal, divided as Delenie divides
// "1" (at most 14 digits after the point). A power whose normal form has more than
// kMaxPowerDigits digits (the point not counted), which no conversion ever needs, gives "0"
// (exact for the reciprocal of a whole power); what counts is the value of Osnov, so the
// powers of "1.0" are "1" and those of "0.0" are "0" for any exponent.
std::string Stepen(std::string_view Osnov, std::string_view Pokaz, std::string_view Osn);

// The longest power Stepen computes, in digits.
inline constexpr std::size_t kMaxPowerDigits = std::size_t{1} << 22;

}  // namespace bazolit
