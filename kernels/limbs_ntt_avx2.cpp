// The transforms' inner loops on eight residues at once, for processors with AVX2.
//
// The arithmetic is that of limbs_ntt.cpp lane by lane: Montgomery's reduction with
// R = 2^32 and residues kept lazily in [0, 2p). AVX2 multiplies 32-bit lanes into 64-bit
// products only in the even lanes, so a product of eight lanes is formed as two of four,
// the odd lanes shifted down first, and the two halves blended back: six multiplications
// for eight Montgomery products, where the portable loops need three per product.
//
// The levels of a transform with butterflies at least eight points apart run on whole
// vectors. The three lowest levels (points 4, 2 and 1 apart) pair residues inside one
// vector; they run on two vectors at a time, the pairs first gathered into one vector of
// "upper" and one of "lower" points by 128-bit, 64-bit and 32-bit shuffles, then scattered
// back, so that the residues leave in exactly the order the portable loops leave them. A
// spectrum made by either version can be used by the other.
//
// Every function carries the target attribute, so this file builds with the baseline flags
// and its code runs only when wideLoops() has said yes; for any other processor, and with
// BAZOLIT_PORTABLE, it compiles to nothing (dispatch.hpp). It uses no library template, whose
// instances could be shared with the portable code.
//
// Figures (g++ 12 -O2, one core of an AMD EPYC; products of two n-word factors in the radix
// 2^32, whole, text aside):
//          n       L       portable loops   these loops
//       1000    2048         0.151 ms         0.050 ms
//      16000   32768         2.99 ms          0.91 ms
//     131000  262144        26.7 ms           8.9 ms

#include "kernels/dispatch.hpp"

#if BAZOLIT_X86_LOOPS

#include <immintrin.h>

#include "kernels/limbs_ntt_kernels.hpp"

namespace bazolit::limbs::ntt::avx2 {

namespace {

using U32 = std::uint32_t;
using V = __m256i;

// Blocks of up to this many points go through all their levels at once: 16 KiB.
constexpr std::size_t kBlock = 4096;

#define BAZOLIT_AVX2 __attribute__((target("avx2"), always_inline)) inline

struct Mod {
    V p, p2, negInverse;
};

BAZOLIT_AVX2 Mod modOf(const PrimeView& prime) {
    return {_mm256_set1_epi32(static_cast<int>(prime.p)),
            _mm256_set1_epi32(static_cast<int>(2 * prime.p)),
            _mm256_set1_epi32(static_cast<int>(prime.negInverse))};
}

// x * y / R mod p in [0, 2p), lane by lane; x * y below 2^32 p.
BAZOLIT_AVX2 V mul(V x, V y, const Mod& m) {
    const V xOdd = _mm256_srli_epi64(x, 32);
    const V yOdd = _mm256_srli_epi64(y, 32);
    V even = _mm256_mul_epu32(x, y);
    V odd = _mm256_mul_epu32(xOdd, yOdd);
    const V mEven = _mm256_mul_epu32(even, m.negInverse);
    const V mOdd = _mm256_mul_epu32(odd, m.negInverse);
    even = _mm256_add_epi64(even, _mm256_mul_epu32(mEven, m.p));
    odd = _mm256_add_epi64(odd, _mm256_mul_epu32(mOdd, m.p));
    return _mm256_blend_epi32(_mm256_srli_epi64(even, 32), odd, 0xAA);
}

// [0, 4p) to [0, 2p).
BAZOLIT_AVX2 V fold(V x, const Mod& m) {
    return _mm256_min_epu32(x, _mm256_sub_epi32(x, m.p2));
}
// [0, 2p) to [0, p).
BAZOLIT_AVX2 V full(V x, const Mod& m) {
    return _mm256_min_epu32(x, _mm256_sub_epi32(x, m.p));
}
BAZOLIT_AVX2 V add(V x, V y, const Mod& m) {
    return fold(_mm256_add_epi32(x, y), m);
}
// x - y + 2p, in [0, 4p): the difference before a product.
BAZOLIT_AVX2 V diff(V x, V y, const Mod& m) {
    return _mm256_add_epi32(_mm256_sub_epi32(x, y), m.p2);
}
BAZOLIT_AVX2 V sub(V x, V y, const Mod& m) {
    return fold(diff(x, y, m), m);
}

BAZOLIT_AVX2 V loadV(const U32* p) {
    return _mm256_loadu_si256(reinterpret_cast<const V*>(p));
}
BAZOLIT_AVX2 void storeV(U32* p, V v) {
    _mm256_storeu_si256(reinterpret_cast<V*>(p), v);
}

// The pairs of one level as "upper" points x and "lower" points y, from two vectors and back.
BAZOLIT_AVX2 void split4(V v0, V v1, V& x, V& y) {
    x = _mm256_permute2x128_si256(v0, v1, 0x20);
    y = _mm256_permute2x128_si256(v0, v1, 0x31);
}
BAZOLIT_AVX2 void split2(V v0, V v1, V& x, V& y) {
    x = _mm256_unpacklo_epi64(v0, v1);
    y = _mm256_unpackhi_epi64(v0, v1);
}
BAZOLIT_AVX2 void split1(V v0, V v1, V& x, V& y) {
    x = _mm256_blend_epi32(v0, _mm256_shuffle_epi32(v1, 0xB1), 0xAA);
    y = _mm256_blend_epi32(_mm256_shuffle_epi32(v0, 0xB1), v1, 0xAA);
}
// split4 and split2 are their own inverses; split1's inverse is the same blend.

// The pairs (j, j + h) of one level for j below count (h itself for the whole level).
__attribute__((target("avx2"))) void difLevel(U32* a, std::size_t h, const U32* w, const Mod& m,
                                              std::size_t count) {
    for (std::size_t j = 0; j < count; j += 8) {
        const V x = loadV(a + j), y = loadV(a + j + h);
        storeV(a + j, add(x, y, m));
        storeV(a + j + h, mul(diff(x, y, m), loadV(w + j), m));
    }
}

__attribute__((target("avx2"))) void ditLevel(U32* a, std::size_t h, const U32* w, const Mod& m,
                                              std::size_t count) {
    for (std::size_t j = 0; j < count; j += 8) {
        const V x = loadV(a + j), y = mul(loadV(a + j + h), loadV(w + j), m);
        storeV(a + j, add(x, y, m));
        storeV(a + j + h, sub(x, y, m));
    }
}

// The roots of the second and third lowest levels across the lanes: w4 holds r[4..7]
// twice, w2 holds r[2..3] four times.
__attribute__((target("avx2"))) void lowLevelRoots(const U32* r, V& w4, V& w2) {
    auto lane = [r](int i) { return static_cast<int>(r[i]); };
    w4 = _mm256_setr_epi32(lane(4), lane(5), lane(6), lane(7), lane(4), lane(5), lane(6), lane(7));
    w2 = _mm256_setr_epi32(lane(2), lane(3), lane(2), lane(3), lane(2), lane(3), lane(2), lane(3));
}

// The three lowest levels of a forward transform, sixteen points at a time.
__attribute__((target("avx2"))) void difLast(U32* a, std::size_t n, const PrimeView& prime,
                                             const Mod& m) {
    const U32* r = prime.roots;
    V w4, w2;
    lowLevelRoots(r, w4, w2);
    for (std::size_t i = 0; i < n; i += 16) {
        V v0 = loadV(a + i), v1 = loadV(a + i + 8), x, y, s, t;
        split4(v0, v1, x, y);
        s = add(x, y, m);
        t = mul(diff(x, y, m), w4, m);
        split4(s, t, v0, v1);
        split2(v0, v1, x, y);
        s = add(x, y, m);
        t = mul(diff(x, y, m), w2, m);
        split2(s, t, v0, v1);
        split1(v0, v1, x, y);
        s = add(x, y, m);
        t = sub(x, y, m);  // the root is 1
        split1(s, t, v0, v1);
        storeV(a + i, v0);
        storeV(a + i + 8, v1);
    }
}

// The three lowest levels of an inverse transform, the mirror of difLast.
__attribute__((target("avx2"))) void ditFirst(U32* a, std::size_t n, const PrimeView& prime,
                                              const Mod& m) {
    const U32* r = prime.roots;
    V w4, w2;
    lowLevelRoots(r, w4, w2);
    for (std::size_t i = 0; i < n; i += 16) {
        V v0 = loadV(a + i), v1 = loadV(a + i + 8), x, y;
        split1(v0, v1, x, y);
        split1(add(x, y, m), sub(x, y, m), v0, v1);  // the root is 1
        split2(v0, v1, x, y);
        y = mul(y, w2, m);
        split2(add(x, y, m), sub(x, y, m), v0, v1);
        split4(v0, v1, x, y);
        y = mul(y, w4, m);
        split4(add(x, y, m), sub(x, y, m), v0, v1);
        storeV(a + i, v0);
        storeV(a + i + 8, v1);
    }
}

__attribute__((target("avx2"))) void forwardFrom(U32* a, std::size_t n, const PrimeView& prime,
                                                 const Mod& m) {
    if (n > kBlock) {
        difLevel(a, n / 2, prime.roots + n / 2, m, n / 2);
        forwardFrom(a, n / 2, prime, m);
        forwardFrom(a + n / 2, n / 2, prime, m);
        return;
    }
    for (std::size_t h = n / 2; h >= 8; h /= 2) {
        for (std::size_t s = 0; s < n; s += 2 * h) difLevel(a + s, h, prime.roots + h, m, h);
    }
    difLast(a, n, prime, m);
}

__attribute__((target("avx2"))) void inverseFrom(U32* a, std::size_t n, const PrimeView& prime,
                                                 const Mod& m) {
    if (n > kBlock) {
        inverseFrom(a, n / 2, prime, m);
        inverseFrom(a + n / 2, n / 2, prime, m);
        ditLevel(a, n / 2, prime.roots + n / 2, m, n / 2);
        return;
    }
    ditFirst(a, n, prime, m);
    for (std::size_t h = 8; h < n; h *= 2) {
        for (std::size_t s = 0; s < n; s += 2 * h) ditLevel(a + s, h, prime.roots + h, m, h);
    }
}

// One radix-3 butterfly on eight triples: with omega^2 = -1 - omega, the sums
// x + omega y + omega^2 z and x + omega^2 y + omega z are (x - z) + t and (x - y) - t for
// t = omega (y - z): one product for the pair.
BAZOLIT_AVX2 void butterflyThree(V x, V y, V z, V omega, const Mod& m, V& s0, V& s1, V& s2) {
    const V t = mul(diff(y, z, m), omega, m);
    s0 = add(add(x, y, m), z, m);
    s1 = add(sub(x, z, m), t, m);
    s2 = sub(sub(x, y, m), t, m);
}

// The twiddles w^i and w^2i of eight points of the outer level of three, fully reduced:
// high = w^{kB} in every lane times w^j .. w^{j+7}.
BAZOLIT_AVX2 void twiddles(V high, const U32* low, const Mod& m, V& w1, V& w2) {
    w1 = full(mul(high, loadV(low), m), m);
    w2 = full(mul(w1, w1, m), m);
}

enum class Level { Forward, Inverse };

// Eight points i .. i+7 of the outer level of three: the forward level's butterfly and then
// its twiddles w1, w2 on the second and third thirds, or the inverse level's twiddles and
// then its butterfly.
template <Level level>
BAZOLIT_AVX2 void thirdPoints(U32* a, std::size_t m, std::size_t i, V w1, V w2, V omega,
                              const Mod& md) {
    V s0, s1, s2;
    if constexpr (level == Level::Forward) {
        butterflyThree(loadV(a + i), loadV(a + m + i), loadV(a + 2 * m + i), omega, md, s0, s1, s2);
        s1 = mul(s1, w1, md);
        s2 = mul(s2, w2, md);
    } else {
        butterflyThree(loadV(a + i), mul(loadV(a + m + i), w1, md),
                       mul(loadV(a + 2 * m + i), w2, md), omega, md, s0, s1, s2);
    }
    storeV(a + i, s0);
    storeV(a + m + i, s1);
    storeV(a + 2 * m + i, s2);
}

// The outer level of three over all m points, its twiddles read from the long table or
// formed block by block from the short ones.
template <Level level>
__attribute__((target("avx2"))) void outerThird(U32* a, std::size_t m, const ThirdRoots& roots,
                                                const PrimeView& prime, std::size_t from,
                                                std::size_t to) {
    const Mod md = modOf(prime);
    const V omega = _mm256_set1_epi32(static_cast<int>(roots.omega));
    if (roots.twiddles != nullptr) {
        for (std::size_t i = from; i < to; i += 8) {
            const V w1 = loadV(roots.twiddles + i);
            thirdPoints<level>(a, m, i, w1, full(mul(w1, w1, md), md), omega, md);
        }
        return;
    }
    const std::size_t block = std::size_t{1} << roots.blockLog;
    for (std::size_t k = from / block; k < to / block; ++k) {
        const V high = _mm256_set1_epi32(static_cast<int>(roots.high[k]));
        for (std::size_t j = 0; j < block; j += 8) {
            V w1, w2;
            twiddles(high, roots.low + j, md, w1, w2);
            thirdPoints<level>(a, m, k * block + j, w1, w2, omega, md);
        }
    }
}

// Words k .. k+7 of a (count words, zero past them), as residues: times r / R.
BAZOLIT_AVX2 V residuesAt(const U32* a, std::size_t count, std::size_t k, V r, const Mod& m) {
    if (k + 8 <= count) return mul(loadV(a + k), r, m);
    U32 words[8] = {};
    for (std::size_t i = 0; k + i < count && i < 8; ++i) words[i] = a[k + i];
    return mul(loadV(words), r, m);
}

// Eight points i .. i+7 of one part of the forward outer level of three over a's words.
BAZOLIT_AVX2 V thirdPart(const U32* a, std::size_t count, std::size_t m, std::size_t i, int part,
                         V r, V w1, V w2, V omega, const Mod& md) {
    V s0, s1, s2;
    butterflyThree(residuesAt(a, count, i, r, md), residuesAt(a, count, m + i, r, md),
                   residuesAt(a, count, 2 * m + i, r, md), omega, md, s0, s1, s2);
    return part == 0 ? s0 : part == 1 ? mul(s1, w1, md) : mul(s2, w2, md);
}

}  // namespace

__attribute__((target("avx2"))) void loadThirdPart(U32* out, const U32* a, std::size_t count,
                                                   std::size_t m, int part, const ThirdRoots& roots,
                                                   U32 r1, const PrimeView& prime, std::size_t from,
                                                   std::size_t to) {
    const Mod md = modOf(prime);
    const V r = _mm256_set1_epi32(static_cast<int>(r1));
    const V omega = _mm256_set1_epi32(static_cast<int>(roots.omega));
    if (roots.twiddles != nullptr) {
        for (std::size_t i = from; i < to; i += 8) {
            const V w1 = loadV(roots.twiddles + i);
            storeV(out + i,
                   thirdPart(a, count, m, i, part, r, w1, full(mul(w1, w1, md), md), omega, md));
        }
        return;
    }
    const std::size_t block = std::size_t{1} << roots.blockLog;
    for (std::size_t k = from / block; k < to / block; ++k) {
        const V high = _mm256_set1_epi32(static_cast<int>(roots.high[k]));
        for (std::size_t j = 0; j < block; j += 8) {
            V w1, w2;
            twiddles(high, roots.low + j, md, w1, w2);
            storeV(out + k * block + j,
                   thirdPart(a, count, m, k * block + j, part, r, w1, w2, omega, md));
        }
    }
}

__attribute__((target("avx2"))) void loadHalfPart(U32* out, const U32* a, std::size_t count,
                                                  std::size_t h, int part, U32 r1,
                                                  const PrimeView& prime, std::size_t from,
                                                  std::size_t to) {
    const Mod m = modOf(prime);
    const V r = _mm256_set1_epi32(static_cast<int>(r1));
    const U32* w = prime.roots + h;
    for (std::size_t j = from; j < to; j += 8) {
        const V x = residuesAt(a, count, j, r, m), y = residuesAt(a, count, j + h, r, m);
        storeV(out + j, part == 0 ? add(x, y, m) : mul(diff(x, y, m), loadV(w + j), m));
    }
}

__attribute__((target("avx2"))) void forward(U32* a, std::size_t n, const PrimeView& prime) {
    forwardFrom(a, n, prime, modOf(prime));
}

__attribute__((target("avx2"))) void inverse(U32* a, std::size_t n, const PrimeView& prime) {
    inverseFrom(a, n, prime, modOf(prime));
}

__attribute__((target("avx2"))) void forwardLevel(U32* a, std::size_t h, std::size_t count,
                                                  const U32* w, const PrimeView& prime) {
    difLevel(a, h, w, modOf(prime), count);
}

__attribute__((target("avx2"))) void inverseLevel(U32* a, std::size_t h, std::size_t count,
                                                  const U32* w, const PrimeView& prime) {
    ditLevel(a, h, w, modOf(prime), count);
}

__attribute__((target("avx2"))) void forwardTwoLevels(U32* a, std::size_t n, std::size_t from,
                                                      std::size_t to, const PrimeView& prime) {
    const Mod m = modOf(prime);
    const std::size_t h1 = n / 2, h2 = n / 4;
    const U32* r1 = prime.roots + h1;
    const U32* r2 = prime.roots + h2;
    for (std::size_t j = from; j < to; j += 8) {
        const V x0 = loadV(a + j), x1 = loadV(a + j + h2), x2 = loadV(a + j + h1),
                x3 = loadV(a + j + h1 + h2);
        const V y0 = add(x0, x2, m), y2 = mul(diff(x0, x2, m), loadV(r1 + j), m);
        const V y1 = add(x1, x3, m), y3 = mul(diff(x1, x3, m), loadV(r1 + h2 + j), m);
        const V w = loadV(r2 + j);
        storeV(a + j, add(y0, y1, m));
        storeV(a + j + h2, mul(diff(y0, y1, m), w, m));
        storeV(a + j + h1, add(y2, y3, m));
        storeV(a + j + h1 + h2, mul(diff(y2, y3, m), w, m));
    }
}

__attribute__((target("avx2"))) void inverseTwoLevels(U32* a, std::size_t n, std::size_t from,
                                                      std::size_t to, const PrimeView& prime) {
    const Mod m = modOf(prime);
    const std::size_t h1 = n / 2, h2 = n / 4;
    const U32* r1 = prime.roots + h1;
    const U32* r2 = prime.roots + h2;
    for (std::size_t j = from; j < to; j += 8) {
        const V x0 = loadV(a + j), x1 = loadV(a + j + h2), x2 = loadV(a + j + h1),
                x3 = loadV(a + j + h1 + h2);
        const V w = loadV(r2 + j);
        const V t1 = mul(x1, w, m), t3 = mul(x3, w, m);
        const V y0 = add(x0, t1, m), y1 = sub(x0, t1, m);
        const V y2 = add(x2, t3, m), y3 = sub(x2, t3, m);
        const V u2 = mul(y2, loadV(r1 + j), m), u3 = mul(y3, loadV(r1 + h2 + j), m);
        storeV(a + j, add(y0, u2, m));
        storeV(a + j + h1, sub(y0, u2, m));
        storeV(a + j + h2, add(y1, u3, m));
        storeV(a + j + h1 + h2, sub(y1, u3, m));
    }
}

__attribute__((target("avx2"))) void forwardThird(U32* a, std::size_t m, const ThirdRoots& roots,
                                                  const PrimeView& prime, std::size_t from,
                                                  std::size_t to) {
    outerThird<Level::Forward>(a, m, roots, prime, from, to);
}

__attribute__((target("avx2"))) void inverseThird(U32* a, std::size_t m, const ThirdRoots& roots,
                                                  const PrimeView& prime, std::size_t from,
                                                  std::size_t to) {
    outerThird<Level::Inverse>(a, m, roots, prime, from, to);
}

__attribute__((target("avx2"))) void pointwise(U32* a, const U32* b, std::size_t n, U32 scale,
                                               const PrimeView& prime) {
    const Mod m = modOf(prime);
    const V s = _mm256_set1_epi32(static_cast<int>(scale));
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) storeV(a + i, mul(mul(loadV(a + i), loadV(b + i), m), s, m));
    for (; i < n; ++i) {
        const auto reduce = [&prime](std::uint64_t t) {
            const U32 q = static_cast<U32>(t) * prime.negInverse;
            return static_cast<U32>((t + std::uint64_t{q} * prime.p) >> 32);
        };
        a[i] = reduce(std::uint64_t{reduce(std::uint64_t{a[i]} * b[i])} * scale);
    }
}

__attribute__((target("avx2"))) void load(U32* out, const U32* a, std::size_t count, U32 r1,
                                          const PrimeView& prime) {
    const Mod m = modOf(prime);
    const V r = _mm256_set1_epi32(static_cast<int>(r1));
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) storeV(out + i, mul(loadV(a + i), r, m));
    for (; i < count; ++i) {
        const std::uint64_t t = std::uint64_t{a[i]} * r1;
        const U32 q = static_cast<U32>(t) * prime.negInverse;
        out[i] = static_cast<U32>((t + std::uint64_t{q} * prime.p) >> 32);
    }
}

__attribute__((target("avx2"))) void garner(U32* r0, U32* r1, U32* r2, std::size_t count,
                                            const ThreePrimes& primes,
                                            const GarnerConstants& constants) {
    const Mod m0 = modOf(primes.p0), m1 = modOf(primes.p1), m2 = modOf(primes.p2);
    const V inv0Mod1 = _mm256_set1_epi32(static_cast<int>(constants.inv0Mod1));
    const V inv0Mod2 = _mm256_set1_epi32(static_cast<int>(constants.inv0Mod2));
    const V inv1Mod2 = _mm256_set1_epi32(static_cast<int>(constants.inv1Mod2));
    std::size_t k = 0;
    for (; k + 8 <= count; k += 8) {
        const V x0 = full(loadV(r0 + k), m0);
        const V t1 = full(mul(sub(loadV(r1 + k), x0, m1), inv0Mod1, m1), m1);
        const V u = mul(sub(loadV(r2 + k), x0, m2), inv0Mod2, m2);
        const V t2 = full(mul(sub(u, t1, m2), inv1Mod2, m2), m2);
        storeV(r0 + k, x0);
        storeV(r1 + k, t1);
        storeV(r2 + k, t2);
    }
    // The tail, one lane at a time through the same vector code.
    if (k < count) {
        U32 b0[8] = {}, b1[8] = {}, b2[8] = {};
        for (std::size_t i = k; i < count; ++i) {
            b0[i - k] = r0[i];
            b1[i - k] = r1[i];
            b2[i - k] = r2[i];
        }
        garner(b0, b1, b2, 8, primes, constants);
        for (std::size_t i = k; i < count; ++i) {
            r0[i] = b0[i - k];
            r1[i] = b1[i - k];
            r2[i] = b2[i - k];
        }
    }
}

#undef BAZOLIT_AVX2

}  // namespace bazolit::limbs::ntt::avx2

#endif
