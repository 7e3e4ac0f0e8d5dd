// Products in the radix 2^32, below the lengths where the transforms pay.
//
// The 32-bit words are paired into 64-bit ones, so that one 128-bit product does the work
// of four word products of the radix-generic rows. Two methods:
//  - the schoolbook by rows, each row one factor times a word of the other added into the
//    product, on mulx where the processor has it (mulxLoops());
//  - Karatsuba's three half-size products in place of four, from karatsubaBinaryWords of the
//    shorter factor, with the middle one formed from the differences of the halves, so
//    that every operand stays within its half's length; all of it in one scratch block.
//    A long factor goes in slices of the short one's length.
//
// The thresholds, from products of two n-word factors of random words (g++ 12 -O2, one core
// of an AMD EPYC, microseconds, the best of nine runs, every method's runs interleaved; n in
// 32-bit words; GMP 6.2's mpn_mul_n on the same words beside):
//      n    rows on mulx  Karatsuba  transforms    GMP
//     64        0.88        0.90         -        0.61
//     96        1.82        1.70         -        1.33
//    128        3.18        2.68        4.24      1.85
//    192        7.17        5.11        6.84      3.48
//    256       12.64        8.09        8.75      5.88
//    384       28.90       15.53       14.33     10.43
//    512       51.74       24.57       19.69     15.88
//   1024      203.27       75.61       40.50     43.04
// so Karatsuba from 64 words (32 of 64 bits; from 48 to 96 alike within 3%) and the
// transforms where na nb >= 16 L log2 L (nttBinaryCost), about 300 words for balanced
// factors, where the other radixes take them from 7 L log2 L. The rows on mulx cost
// 0.72 ns a product of 64-bit words from 16 words on, the compiler's loop 1.5; two carry
// chains side by side on adcx and adox measure no faster.

#include "kernels/limbs_binary.hpp"

#include <algorithm>
#include <vector>

#include "kernels/dispatch.hpp"

namespace bazolit::limbs::binary {

namespace {

using Word = std::uint64_t;

// r[0 .. n) += x[0 .. n) * y + carry; returns the word carried out. A word's sum is at most
// (2^64 - 1)^2 + 2 (2^64 - 1) < 2^128, so the carry fits a word.
Word addMulRow(Word* r, const Word* x, std::size_t n, Word y, Word carry) {
    for (std::size_t i = 0; i < n; ++i) {
        const Wide t = static_cast<Wide>(x[i]) * y + r[i] + carry;
        r[i] = static_cast<Word>(t);
        carry = static_cast<Word>(t >> 64);
    }
    return carry;
}

// The same row on mulx (dispatch.hpp) where it runs, four words at a time, the rest by the
// loop above.
Word addMulRowFast(Word* r, const Word* x, std::size_t n, Word y) {
    Word carry = 0;
    std::size_t done = 0;
    if constexpr (kX86Loops) {
        done = n - n % 4;
        carry = x86::addMulRowMulx(r, x, done, y, carry);
    }
    return addMulRow(r + done, x + done, n - done, y, carry);
}

// r[0 .. nx + ny) = x * y by rows; nx, ny >= 1.
void multiplyRows(const Word* x, std::size_t nx, const Word* y, std::size_t ny, Word* r) {
    std::fill(r, r + nx, Word{0});
    const bool mulx = mulxLoops();
    for (std::size_t j = 0; j < ny; ++j) {
        r[j + nx] = mulx ? addMulRowFast(r + j, x, nx, y[j]) : addMulRow(r + j, x, nx, y[j], 0);
    }
}

// a[0 .. n) += b[0 .. nb), nb <= n, the carry run through a; returns the carry out of it.
Word addInto(Word* a, std::size_t n, const Word* b, std::size_t nb) {
    Word carry = 0;
    std::size_t i = 0;
    for (; i < nb; ++i) {
        const Wide s = static_cast<Wide>(a[i]) + b[i] + carry;
        a[i] = static_cast<Word>(s);
        carry = static_cast<Word>(s >> 64);
    }
    for (; carry != 0 && i < n; ++i) carry = ++a[i] == 0;
    return carry;
}

// a[0 .. n) -= b[0 .. n); returns the borrow out of it.
Word subtractFrom(Word* a, const Word* b, std::size_t n) {
    Word borrow = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Wide d = static_cast<Wide>(a[i]) - b[i] - borrow;
        a[i] = static_cast<Word>(d);
        borrow = static_cast<Word>(d >> 64) & 1;
    }
    return borrow;
}

// d[0 .. n) = |u - v| for u of n words and v of nv <= n; returns whether u < v.
bool absDifference(const Word* u, std::size_t n, const Word* v, std::size_t nv, Word* d) {
    bool below = false;
    for (std::size_t i = n; i-- > 0;) {
        const Word vi = i < nv ? v[i] : 0;
        if (u[i] != vi) {
            below = u[i] < vi;
            break;
        }
    }
    if (below) {  // then u's words from nv on are zero, as v's are
        std::copy(v, v + nv, d);
        subtractFrom(d, u, nv);
        std::fill(d + nv, d + n, Word{0});
    } else {
        std::copy(u, u + n, d);
        Word borrow = subtractFrom(d, v, nv);
        for (std::size_t i = nv; borrow != 0 && i < n; ++i) borrow = d[i]-- == 0;
    }
    return below;
}

// Where Karatsuba starts, in 64-bit words of the shorter factor; it needs two at least.
std::size_t karatsubaFrom() {
    return std::max<std::size_t>(tuning().karatsubaBinaryWords / 2, 2);
}

// The low half's length of an n-word factor; the high half has n - lowHalf(n) <= it.
std::size_t lowHalf(std::size_t n) {
    return (n + 1) / 2;
}

// The scratch words of multiplyEqual for n-word factors.
std::size_t equalScratch(std::size_t n, std::size_t from) {
    if (n < from) return 0;
    const std::size_t m = lowHalf(n);
    return 6 * m + 1 + equalScratch(m, from);
}

// r[0 .. 2n) = x * y, both of n words; scratch of equalScratch(n) words. With x = x1 B^m +
// x0 and y alike, x y = z2 B^2m + (z0 + z2 + (x0 - x1)(y1 - y0)) B^m + z0, z0 = x0 y0 and
// z2 = x1 y1.
void multiplyEqual(const Word* x, const Word* y, std::size_t n, Word* r, Word* scratch,
                   std::size_t from) {
    if (n < from) {
        multiplyRows(x, n, y, n, r);
        return;
    }
    const std::size_t m = lowHalf(n), h = n - m;
    Word* dx = scratch;
    Word* dy = dx + m;
    Word* z1 = dy + m;
    Word* middle = z1 + 2 * m;
    Word* rest = middle + 2 * m + 1;
    const bool xNegative = absDifference(x, m, x + m, h, dx);  // |x0 - x1|
    const bool yNegative = absDifference(y, m, y + m, h, dy);  // |y0 - y1|, = -(y1 - y0)
    multiplyEqual(dx, dy, m, z1, rest, from);
    multiplyEqual(x, y, m, r, rest, from);
    multiplyEqual(x + m, y + m, h, r + 2 * m, rest, from);
    // middle = z0 + z2 -+ |x0 - x1| |y0 - y1|, below 2 B^2m: (x0 - x1)(y1 - y0) is at most
    // zero where x0 - x1 and y0 - y1 have one sign, and then the borrow never passes the top.
    std::copy(r, r + 2 * m, middle);
    middle[2 * m] = addInto(middle, 2 * m, r + 2 * m, 2 * h);
    if (xNegative == yNegative) {
        middle[2 * m] -= subtractFrom(middle, z1, 2 * m);
    } else {
        middle[2 * m] += addInto(middle, 2 * m, z1, 2 * m);
    }
    // The whole product fits 2n words, so the middle's words beyond r + m's are zero.
    addInto(r + m, 2 * n - m, middle, std::min(2 * m + 1, 2 * n - m));
}

// The scratch words of multiplyWords for factors of nx >= ny words.
std::size_t wordsScratch(std::size_t nx, std::size_t ny, std::size_t from) {
    if (ny < from) return 0;
    std::size_t need = equalScratch(ny, from);
    if (nx > ny) need = std::max(need, 2 * ny + equalScratch(ny, from));
    if (const std::size_t last = nx % ny; nx > ny && last != 0) {
        need = std::max(need, last + ny + wordsScratch(ny, last, from));
    }
    return need;
}

// r[0 .. nx + ny) = x * y, nx >= ny >= 1: x in slices of ny words, each slice times y.
void multiplyWords(const Word* x, std::size_t nx, const Word* y, std::size_t ny, Word* r,
                   Word* scratch, std::size_t from) {
    if (ny < from) {
        multiplyRows(x, nx, y, ny, r);
        return;
    }
    multiplyEqual(x, y, ny, r, scratch, from);
    std::fill(r + 2 * ny, r + nx + ny, Word{0});
    for (std::size_t offset = ny; offset < nx; offset += ny) {
        const std::size_t length = std::min(ny, nx - offset);
        Word* slice = scratch;
        if (length == ny) {
            multiplyEqual(x + offset, y, ny, slice, scratch + 2 * ny, from);
        } else {
            multiplyWords(y, ny, x + offset, length, slice, scratch + length + ny, from);
        }
        addInto(r + offset, nx + ny - offset, slice, length + ny);
    }
}

}  // namespace

void multiply(LimbSpan a, LimbSpan b, Limb* out) {
    const std::size_t nx = (a.size() + 1) / 2, ny = (b.size() + 1) / 2;
    const std::size_t from = karatsubaFrom();
    // Both factors, the product and the scratch; short products stay on the stack.
    const std::size_t need = 2 * (nx + ny) + wordsScratch(nx, ny, from);
    constexpr std::size_t kStack = 256;
    Word stack[kStack];
    std::vector<Word> heap(need > kStack ? need : 0);
    Word* x = need > kStack ? heap.data() : stack;
    Word* y = x + nx;
    Word* r = y + ny;
    const auto pack = [](LimbSpan w, Word* d, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            d[i] = w[2 * i] | (2 * i + 1 < w.size() ? Word{w[2 * i + 1]} << 32 : 0);
        }
    };
    pack(a, x, nx);
    pack(b, y, ny);
    multiplyWords(x, nx, y, ny, r, r + nx + ny, from);
    // The product has a.size() + b.size() words; the unpacked tail beyond them is zero.
    for (std::size_t k = 0; k < a.size() + b.size(); ++k) {
        out[k] = static_cast<Limb>(r[k / 2] >> (32 * (k % 2)));
    }
}

}  // namespace bazolit::limbs::binary
