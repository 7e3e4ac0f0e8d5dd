#pragma once
// The inner loops of the transforms (limbs_ntt.cpp) in a second version for processors with
// AVX2, chosen at run time (limbs_ntt_avx2.cpp), defined only where the build has x86 loops
// (dispatch.hpp). Internal to the transforms.

#include <cstddef>
#include <cstdint>

namespace bazolit::limbs::ntt {

// What the loops need of one prime: the modulus below 2^30, -p^-1 mod 2^32 and the roots
// table, [h + j] = w_{2h}^j * 2^32 mod p, fully reduced; the inverse transforms read it too.
struct PrimeView {
    std::uint32_t p = 0;
    std::uint32_t negInverse = 0;
    const std::uint32_t* roots = nullptr;
};

// The constants of Garner's rule for three primes, in Montgomery form: p0^-1 mod p1,
// p0^-1 mod p2, p1^-1 mod p2.
struct GarnerConstants {
    std::uint32_t inv0Mod1 = 0, inv0Mod2 = 0, inv1Mod2 = 0;
};

// The roots of the outer level of a transform of 3m points (see limbs_ntt.cpp), times
// 2^32 mod p and fully reduced, for w a primitive 3m-th root, and omega = w^m, a primitive
// cube root of unity. The twiddles w^i and w^2i (i < m) come in one of two forms: a long
// table, twiddles[i] = w^i, with w^2i its square, fully reduced; or, where twiddles is null, two
// short ones, low[j] = w^j for j below B = 2^blockLog (at least 8) and high[k] = w^{kB} for
// k < m / B, so that w^i is full(high[i / B] * low[i % B]) and w^2i its square, fully
// reduced. The inverse transforms read them too.
struct ThirdRoots {
    const std::uint32_t* twiddles = nullptr;
    const std::uint32_t* low = nullptr;
    const std::uint32_t* high = nullptr;
    std::size_t blockLog = 0;
    std::uint32_t omega = 0;
};

struct ThreePrimes {
    PrimeView p0, p1, p2;
};

namespace avx2 {

// The same transforms as the portable ones, residues lazily in [0, 2p) in and out: forward
// from natural to bit-reversed order, inverse back (with the forward roots, so that points
// 1 .. n-1 come out reversed, see limbs_ntt.cpp). n a power of two, at least 16.
void forward(std::uint32_t* a, std::size_t n, const PrimeView& prime);
void inverse(std::uint32_t* a, std::size_t n, const PrimeView& prime);

// One level of a transform: the pairs (j, j + h) for j below count, a multiple of 8, with
// the roots w[j]: a part of the level that the forward recursion runs before its halves, the
// inverse after them, so that parts of one level may run side by side.
void forwardLevel(std::uint32_t* a, std::size_t h, std::size_t count, const std::uint32_t* w,
                  const PrimeView& prime);
void inverseLevel(std::uint32_t* a, std::size_t h, std::size_t count, const std::uint32_t* w,
                  const PrimeView& prime);

// The top two levels of a transform of n points (a power of two, at least 64) in one pass:
// for j in [from, to) (multiples of 8, below n / 4) the four points j + i n / 4 through the
// top level and then the second one of each half, forward; the inverse's mirror after its
// quarters. The same butterflies as the two levels one after the other.
void forwardTwoLevels(std::uint32_t* a, std::size_t n, std::size_t from, std::size_t to,
                      const PrimeView& prime);
void inverseTwoLevels(std::uint32_t* a, std::size_t n, std::size_t from, std::size_t to,
                      const PrimeView& prime);

// The outer level of a transform of 3m points, m a multiple of 8, on the thirds a[0, m),
// a[m, 2m) and a[2m, 3m), for the points [from, to) of each third (multiples of 8, and of
// the short tables' block where roots has no long table): forward before the three
// transforms of m points, inverse after them, with the same roots.
void forwardThird(std::uint32_t* a, std::size_t m, const ThirdRoots& roots, const PrimeView& prime,
                  std::size_t from, std::size_t to);
void inverseThird(std::uint32_t* a, std::size_t m, const ThirdRoots& roots, const PrimeView& prime,
                  std::size_t from, std::size_t to);

// One part of the first level of a forward transform, straight from the words of an
// operand a (count words, zero-padded): out[0, m) = the third `part` (0, 1 or 2) of a
// transform of 3m points after its outer level of three; or out[0, h) = the half `part`
// (0 or 1) of a transform of 2h points after its top level (roots h .. 2h-1 of the table).
// The residues are those load and the level would leave; m and h multiples of 8. Only the
// points [from, to) of the part, aligned as forwardThird's.
void loadThirdPart(std::uint32_t* out, const std::uint32_t* a, std::size_t count, std::size_t m,
                   int part, const ThirdRoots& roots, std::uint32_t r1, const PrimeView& prime,
                   std::size_t from, std::size_t to);
void loadHalfPart(std::uint32_t* out, const std::uint32_t* a, std::size_t count, std::size_t h,
                  int part, std::uint32_t r1, const PrimeView& prime, std::size_t from,
                  std::size_t to);

// a[i] = a[i] * b[i] * scale / 2^64 mod p, in [0, 2p); a[i], b[i] below 2p, scale below p.
void pointwise(std::uint32_t* a, const std::uint32_t* b, std::size_t n, std::uint32_t scale,
               const PrimeView& prime);

// out[i] = a[i] * r1 / 2^32 mod p, in [0, 2p), for i < count; r1 = 2^32 mod p makes it a[i]
// mod p.
void load(std::uint32_t* out, const std::uint32_t* a, std::size_t count, std::uint32_t r1,
          const PrimeView& prime);

// The residues r0, r1, r2 (in [0, 2p) of their primes) of count coefficients c replaced by
// the digits of c = x0 + p0 t1 + p0 p1 t2: x0 < p0, t1 < p1, t2 < p2.
void garner(std::uint32_t* r0, std::uint32_t* r1, std::uint32_t* r2, std::size_t count,
            const ThreePrimes& primes, const GarnerConstants& constants);

}  // namespace avx2

}  // namespace bazolit::limbs::ntt
