#pragma once
// A second, slow implementation of the engine, for the tests to check the engine against.
//
// Every operation here is written the way a person does it on paper: on text, one digit
// character at a time, in the order of the written steps, with no machine number holding
// more than one digit value. Multiplication is repeated addition in rows with carries,
// division tries every candidate quotient digit from the top and compares products,
// conversion adds digit x power terms with each power computed anew. Nothing is clever, so
// a disagreement with the engine points at the engine, once the row in question has been
// checked by hand.
//
// Speed is not a goal. Operands up to about 40 digits take milliseconds; for longer ones
// the tests use identities on the engine instead. Two pure results are remembered
// rather than recomputed, which changes no text: the sum of a digit added to itself d
// times (per base), and, within one long division, the products of the fixed divisor by
// each candidate digit.
//
// Where the written steps leave a choice, the model takes the engine's:
// - a divisor with a point is divided exactly: the quotient is cut (never rounded) after
//   the same number of fraction digits that the digit-by-digit division gives for a whole
//   divisor (k + 14 for a dividend with k fraction digits, one more for a bare point);
// - a divisor of value zero given to Delenie, Chastnoe or Ostatok gives "0".
//
// Signatures mirror the engine's, so a test can run one table against both.

#include <functional>
#include <string>
#include <string_view>

namespace bazolit::model {

std::string Chi(std::string_view Chislo);
bool Drob(std::string_view Chislo);
std::string CelChislo(std::string_view Chislo);
std::string DrobChislo(std::string_view Chislo);
std::string Lett(std::string_view N);
std::string LettObr(std::string_view Letter);
double DecValue(std::string_view text);
std::string DecText(long long value);

bool Bigger(std::string_view Chisl1, std::string_view Chisl2);

std::string Summa(std::string_view sl1, std::string_view sl2, std::string_view Osn);
std::string Raznost(std::string_view umens, std::string_view vicit, std::string_view Osn);
std::string Proizv(std::string_view mn1, std::string_view mn2, std::string_view Osn);

// One quotient digit: the highest digit D whose product P = Delitel x D is not above r.
struct QuotientStep {
    std::string digit;
    std::string product;
};
// Only meaningful when Chi(r) is not below a nonzero Delitel.
QuotientStep QuotientDigit(std::string_view r, std::string_view Delitel, std::string_view Osn);

std::string Delenie(std::string_view Delimoe, std::string_view Delitel, std::string_view Osn);
std::string Chastnoe(std::string_view Delimoe, std::string_view Delitel, std::string_view Osn);
std::string Ostatok(std::string_view Delimoe, std::string_view Delitel, std::string_view Osn);
std::string Stepen(std::string_view Osnov, std::string_view Pokaz, std::string_view Osn);

std::string OpSumma(std::string_view sl1, std::string_view sl2, std::string_view Osn);
std::string OpRaznost(std::string_view umens, std::string_view vicit, std::string_view Osn);
std::string OpProizv(std::string_view mn1, std::string_view mn2, std::string_view Osn);
// onZeroDivisor is called once for every zero divisor met with a nonzero dividend.
std::string OpDelenie(std::string_view Delimoe, std::string_view Delitel, std::string_view Osn,
                      const std::function<void()>& onZeroDivisor = {});

std::string Perevod(std::string_view Chislo, std::string_view OldOsn, std::string_view NewOsn);
std::string Trans(std::string_view Chislo, std::string_view OldOsn, std::string_view NewOsn);
std::string TransTo10(std::string_view Chislo, std::string_view Osn);
std::string TransFrom10(std::string_view Chislo, std::string_view Osn);
std::string TransFrom10C(std::string_view Chislo, std::string_view Osn);
std::string TransFrom10D(std::string_view Chislo, std::string_view Osn);

// The exact quotient of two numerals cut after `fractionDigits` digits after the point,
// by moving both points and one whole long division. Delenie uses it for a divisor with a
// point; the tests use it to show that it agrees with the digit-by-digit division.
std::string CutQuotient(std::string_view Delimoe, std::string_view Delitel, std::string_view Osn,
                        std::size_t fractionDigits);

// The number of fraction digits Delenie computes for this dividend.
std::size_t quotientFractionDigits(std::string_view Delimoe);

// Delenie by the digit-by-digit steps only, whatever the divisor (for the tests above).
std::string longDivision(std::string_view Delimoe, std::string_view Delitel, std::string_view Osn);

}  // namespace bazolit::model
