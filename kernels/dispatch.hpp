#pragma once
// The one gate to processor-specific code. Every loop written for one processor (AVX2, mulx
// in assembly) and every question to the processor sits behind the switch below, and the
// portable kernels reach those loops only in branches `if constexpr (kX86Loops)` that also
// ask wideLoops() or mulxLoops(). A build for any other processor, or one with
// BAZOLIT_PORTABLE defined, compiles none of it: the portable loops run, the same words
// come out.
//
// The double word Wide is chosen here too: the compiler's unsigned __int128 where it has one
// (every 64-bit target), else DoubleWord (double_word.hpp), the same arithmetic on two
// 64-bit halves (32-bit targets, and BAZOLIT_PORTABLE builds, so that the tests on x86-64
// run it as well).

#include <cstddef>
#include <cstdint>

#include "kernels/double_word.hpp"

#if defined(__x86_64__) && !defined(BAZOLIT_PORTABLE)
#define BAZOLIT_X86_LOOPS 1
#else
#define BAZOLIT_X86_LOOPS 0
#endif

#if defined(__SIZEOF_INT128__) && !defined(BAZOLIT_PORTABLE)
#define BAZOLIT_NATIVE_WIDE 1
#else
#define BAZOLIT_NATIVE_WIDE 0
#endif

namespace bazolit::limbs {

inline constexpr bool kX86Loops = BAZOLIT_X86_LOOPS != 0;

#if BAZOLIT_NATIVE_WIDE
__extension__ typedef unsigned __int128 Wide;
#else
using Wide = DoubleWord;
#endif

// Whether the processor has AVX2; false where the build has no x86 loops. Chooses the
// crossovers of tuning() on its first use.
bool processorHasAvx2();

// Whether the AVX2 loops run: the processor has them and the tuning allows them.
bool wideLoops();
// Whether the loops on mulx (BMI2) run: the processor has it and the tuning allows it.
bool mulxLoops();

// The loops on mulx. mulx multiplies without touching the flags, so the carries of four
// products run in one chain of adds with carry; the compiler's loop on 128-bit products
// keeps a chain of two additions a word. Measured against that loop (scripts/ab.sh, interleaved,
// one core, with mulxLoops() returning false on the new side): products of 1000 hexadecimal
// digits 1.38x slower without, conversions of 10^4 and 10^5 decimal digits to base 16 1.43x
// and 1.16x; the same loop compiled with target("bmi2,adx") recovers little of it (1.41x, 1.12x).
//
// Defined only where kX86Loops and run only when mulxLoops() says yes; inline, as the
// callers run them once a row. n is a multiple of 4.
namespace x86 {

// r[0 .. n) += x[0 .. n) * y + carry, on 64-bit words; returns the word carried out.
inline std::uint64_t addMulRowMulx(std::uint64_t* r, const std::uint64_t* x, std::size_t n,
                                   std::uint64_t y, std::uint64_t carry);

// acc[i] = low half of acc[i] * scale + carry, the high half carried on; returns the last
// carry (one Horner step into the radix 2^64).
inline std::uint64_t scaleRowMulx(std::uint64_t* acc, std::size_t n, std::uint64_t scale,
                                  std::uint64_t carry);

#if BAZOLIT_X86_LOOPS

// Four words a step: one chain of adds with carry joins the four products and the carry in,
// a second adds them into r, five additions each for four words. What the two chains carry
// out joins the top product's high half: the four words' sum stays below 2^320, so that
// never overflows.
inline std::uint64_t addMulRowMulx(std::uint64_t* r, const std::uint64_t* x, std::size_t n,
                                   std::uint64_t y, std::uint64_t carry) {
    for (std::size_t i = 0; i < n; i += 4) {
        std::uint64_t l0, h0, l1, h1, l2, h2, l3, h3;
        // The words go by one pointer each, not as memory operands, so that the registers
        // suffice without optimization too; hence the memory clobber.
        asm("mulx (%[x]), %[l0], %[h0]\n\t"
            "mulx 8(%[x]), %[l1], %[h1]\n\t"
            "mulx 16(%[x]), %[l2], %[h2]\n\t"
            "mulx 24(%[x]), %[l3], %[h3]\n\t"
            "add %[c], %[l0]\n\t"
            "adc %[h0], %[l1]\n\t"
            "adc %[h1], %[l2]\n\t"
            "adc %[h2], %[l3]\n\t"
            "adc $0, %[h3]\n\t"
            "add %[l0], (%[r])\n\t"
            "adc %[l1], 8(%[r])\n\t"
            "adc %[l2], 16(%[r])\n\t"
            "adc %[l3], 24(%[r])\n\t"
            "adc $0, %[h3]"
            : [l0] "=&r"(l0), [h0] "=&r"(h0), [l1] "=&r"(l1), [h1] "=&r"(h1), [l2] "=&r"(l2),
              [h2] "=&r"(h2), [l3] "=&r"(l3), [h3] "=&r"(h3)
            : [c] "r"(carry), [x] "r"(x + i), [r] "r"(r + i), "d"(y)
            : "cc", "memory");
        carry = h3;
    }
    return carry;
}

// Four words a step: one add and four adds with carry join the four products and the carry.
inline std::uint64_t scaleRowMulx(std::uint64_t* acc, std::size_t n, std::uint64_t scale,
                                  std::uint64_t carry) {
    for (std::size_t i = 0; i < n; i += 4) {
        std::uint64_t l0, h0, l1, h1, l2, h2, l3, h3;
        asm("mulx %[a0], %[l0], %[h0]\n\t"
            "mulx %[a1], %[l1], %[h1]\n\t"
            "mulx %[a2], %[l2], %[h2]\n\t"
            "mulx %[a3], %[l3], %[h3]\n\t"
            "add %[c], %[l0]\n\t"
            "adc %[h0], %[l1]\n\t"
            "adc %[h1], %[l2]\n\t"
            "adc %[h2], %[l3]\n\t"
            "adc $0, %[h3]"
            : [l0] "=&r"(l0), [h0] "=&r"(h0), [l1] "=&r"(l1), [h1] "=&r"(h1), [l2] "=&r"(l2),
              [h2] "=&r"(h2), [l3] "=&r"(l3), [h3] "=&r"(h3), [c] "+r"(carry)
            : [a0] "m"(acc[i]), [a1] "m"(acc[i + 1]), [a2] "m"(acc[i + 2]), [a3] "m"(acc[i + 3]),
              "d"(scale)
            : "cc");
        acc[i] = l0;
        acc[i + 1] = l1;
        acc[i + 2] = l2;
        acc[i + 3] = l3;
        carry = h3;
    }
    return carry;
}

#endif

}  // namespace x86

}  // namespace bazolit::limbs
