#pragma once
// The two division kernels behind limbs::divide, internal to the kernels: the schoolbook
// long division (limbs_div.cpp) and division by a Newton reciprocal (limbs_recip.cpp).

#include "kernels/kernels.hpp"

namespace bazolit::limbs {

// quotient = a / b, remainder = a % b, one quotient word at a time; a and b trimmed,
// b at least two words, a >= b. Either output may be null.
void divideSchoolbook(LimbSpan a, LimbSpan b, const Radix& radix, Limbs* quotient,
                      Limbs* remainder);

// The same, by multiplications with a reciprocal of b; for long divisors and quotients.
void divideByReciprocal(LimbSpan a, LimbSpan b, const Radix& radix, Limbs* quotient,
                        Limbs* remainder);

// The remainder of a by a single word d, a / d in quotient (when not null).
std::uint64_t divideByWord(LimbSpan a, std::uint64_t d, const Radix& radix, Limbs* quotient);

}  // namespace bazolit::limbs
