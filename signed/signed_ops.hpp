#pragma once
// The four operations behind the operator keys, on numerals that may carry a leading "-"
// and need not be in normal form ("", "-", "." and "007." are accepted; the first three are
// zero). Each normalizes its operands, settles zeros and signs, and hands the magnitudes to
// the arithmetic of arith/. For numerals of the base, results are numerals in normal form
// and a zero result never has a sign. Other texts give what arith/magnitude.hpp says of
// them, a text that Chi leaves as it is unless an operand has several points; a zero
// written with non-digits may then keep a sign (OpRaznost("", "a") is "-a").

#include <functional>
#include <string>
#include <string_view>

#include "arith/magnitude.hpp"

namespace bazolit {

// Told once for every division by a zero divisor (the caller sounds the alert).
using ZeroDivisorSink = std::function<void()>;

// OpSumma: sl1 + sl2.
std::string OpSumma(std::string_view sl1, std::string_view sl2, std::string_view Osn);

// OpRaznost: umens - vicit.
std::string OpRaznost(std::string_view umens, std::string_view vicit, std::string_view Osn);

// OpProizv: mn1 * mn2.
std::string OpProizv(std::string_view mn1, std::string_view mn2, std::string_view Osn);

// OpDelenie: Delimoe / Delitel, cut as Delenie cuts. A zero dividend gives "0" at once, also
// for a zero divisor; otherwise a zero divisor gives "0" and calls onZeroDivisor once.
std::string OpDelenie(std::string_view Delimoe, std::string_view Delitel, std::string_view Osn,
                      const ZeroDivisorSink& onZeroDivisor = {});

// OpDelenieWithCut: OpDelenie(Delimoe, Delitel, Osn, onZeroDivisor) as text, with cut true
// when the division dropped digits other than 0 (see DelenieWithCut).
CutQuotient OpDelenieWithCut(std::string_view Delimoe, std::string_view Delitel,
                             std::string_view Osn, const ZeroDivisorSink& onZeroDivisor = {});

}  // namespace bazolit
