#pragma once
// The two division kernels behind limbs::divide, internal to the kernels: the schoolbook
// long division (limbs_div.cpp) and division by a Newton reciprocal (limbs_recip.cpp).

#include "kernels/kernels.hpp"

namespace bazolit::limbs {

// quotient = a / b, remainder = a % b, one quotient word at a time; a and b trimmed,
// b at least two words, a >= b. Either output may be null.
void divideSchoolbook(LimbSpan a, LimbSpan b, const Radix& radix, Limbs* quotient,
                      Limbs* remainder);

// Operands given up to a division, whose words it may scale in place or free; null where
// the caller keeps them. a and b are then the spans of *a and *b.
struct Given {
    Limbs* a = nullptr;
    Limbs* b = nullptr;
    void releaseB() const {
        if (b != nullptr) Limbs().swap(*b);
    }
};

// The words of a * b from the from-th on (a * b / B^from), the same as multiply's; b may be
// the words of *givenB, which the product then frees once read.
Limbs multiplyHigh(LimbSpan a, LimbSpan b, std::size_t from, const Radix& radix,
                   Limbs* givenB = nullptr);

// a * b modulo B^words, the product's lowest `words` words, trimmed; through the transforms
// only the residues of those words are kept.
Limbs multiplyLow(LimbSpan a, LimbSpan b, std::size_t words, const Radix& radix);

// The quotient and remainder of divideSchoolbook, by multiplications with a reciprocal of b;
// for long divisors and quotients.
void divideByReciprocal(LimbSpan a, LimbSpan b, const Radix& radix, Limbs* quotient,
                        Limbs* remainder, const Given& given = {});

// out[0, a.size()) = a * m but for the carry out of the top word, which is returned; m below
// the radix, out possibly a's own words. Long operands go in segments side by side.
std::uint64_t multiplySmallInto(LimbSpan a, std::uint32_t m, const Radix& radix, Limb* out);

// The remainder of a by a single word d, a / d in quotient (when not null).
std::uint64_t divideByWord(LimbSpan a, std::uint64_t d, const Radix& radix, Limbs* quotient);

}  // namespace bazolit::limbs
