#pragma once
// Products in the radix 2^32 on 64-bit words (limbs_binary.cpp). Internal to the kernels:
// callers outside kernels/ go through limbs::multiply.

#include "kernels/kernels.hpp"

namespace bazolit::limbs::binary {

// out[0 .. a.size() + b.size()) = a * b in the radix 2^32; a.size() >= b.size() >= 1.
void multiply(LimbSpan a, LimbSpan b, Limb* out);

}  // namespace bazolit::limbs::binary
