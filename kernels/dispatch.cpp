// The questions to the processor, asked once each.

#include "kernels/dispatch.hpp"

#include "kernels/kernels.hpp"

namespace bazolit::limbs {

bool processorHasAvx2() {
#if BAZOLIT_X86_LOOPS
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
#else
    return false;
#endif
}

namespace {

bool processorHasBmi2() {
#if BAZOLIT_X86_LOOPS
    static const bool yes = __builtin_cpu_supports("bmi2");
    return yes;
#else
    return false;
#endif
}

}  // namespace

bool wideLoops() {
    return processorHasAvx2() && tuning().wideInstructions;
}

bool mulxLoops() {
    return processorHasBmi2() && tuning().wideInstructions;
}

}  // namespace bazolit::limbs
