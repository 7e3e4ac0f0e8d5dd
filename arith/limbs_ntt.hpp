#pragma once
// Products of long packed naturals by number-theoretic transforms (limbs_ntt.cpp). Internal
// to the kernels: callers outside arith/ go through limbs::multiply.

#include <cstddef>
#include <vector>

#include "arith/limbs.hpp"

namespace bazolit::limbs::ntt {

// The longest product, in words, that one transform can hold.
std::size_t maxProductWords();

// The transform length used for a product of `words` words: the least length the
// transforms support that is at least `words`.
std::size_t lengthFor(std::size_t words);

// The transforms of one operand at one length, kept so that an operand met many times (a
// power in a conversion tower) is transformed once.
class Spectrum {
public:
    Spectrum() = default;
    // a, transformed at `length` (a value of lengthFor); a.size() <= length.
    Spectrum(LimbSpan a, std::size_t length);

    std::size_t length() const { return length_; }
    std::size_t words() const { return words_; }

private:
    friend void multiplyInto(LimbSpan a, const Spectrum& b, Limb* out, const Radix& radix);
    std::size_t length_ = 0;
    std::size_t words_ = 0;                // the operand's length in words
    std::vector<std::uint32_t> residues_;  // one block of length_ per prime
};

// out[0 .. a.size() + b.words()) = a * b, for a.size() + b.words() <= b.length().
void multiplyInto(LimbSpan a, const Spectrum& b, Limb* out, const Radix& radix);

// out[0 .. a.size() + b.size()) = a * b, for a.size() + b.size() <= maxProductWords(). When
// a and b are the same words the product is formed as a square, one transform fewer.
void multiply(LimbSpan a, LimbSpan b, Limb* out, const Radix& radix);

// out[0 .. length) = a * b modulo B^length - 1, for a and b of at most `length` words and
// `length` a value of lengthFor: the cyclic convolution wraps the words of the product above
// `length` onto the lowest ones, as B^length = 1 there. Zero may come out as B^length - 1.
void multiplyWrapped(LimbSpan a, LimbSpan b, Limb* out, std::size_t length, const Radix& radix);

}  // namespace bazolit::limbs::ntt
