#pragma once
// The hand-off of memory in a conversion: which blocks a product may free as it reads them,
// where a sum is written, and when pages go back to the system. A conversion's peak is at its
// top product, and what that peak holds is set here.
//
// A factor is an Operand: its words given up to the product (an owned block, freed once the
// product has read it for the last time, before the product's own peak) or borrowed from a
// holder that keeps them (the tower, or a longer factor cut into pieces). Into the radix 2^32
// a product by a transformed power is carried straight into the block of its sum, the low
// part's block given up to it first (lowWithRoom): one pass and one block where copying the
// product's words out, moving them into a longer block for the shift and adding the low part
// would take three passes and two blocks. A product's words are shifted into a block of the
// size they need (shiftLeft). At the top of a conversion the text's block is set aside as soon
// as the top product's buffers are free (TextAside), where at the end the freed heap around
// the value would not hold it and it would come from fresh pages; and the top level's spent
// blocks give their pages back (giveBack). The first call's pages are those of the heap's
// peak, at the top product: the powers' transforms (135 KiB at 10^5 digits, kept for the
// calls after), the high part, the sum and a piece's residues.
//
// At 10^7 digits the peaks of a conversion, with the text of the call before held, are
// 54.8 MiB (10 -> 16), 67.5 (16 -> 10) and 64.5 (10 -> 7), where GMP takes 54.1, 75.4 and
// 71.7 (bench/peers_call, median of 5; the texts of bench/peers).

#include <cstddef>
#include <optional>
#include <string>

#include "kernels/kernels.hpp"

namespace bazolit::radix {

// Conversions of more than this many digits keep every product's blocks on the heap (see
// limbs::ntt::HeapResidues) and their high parts through the plain products: the peaks of
// their top levels, at 10^7 digits, are tuned with the blocks so placed, and move by 3 to
// 5 MiB either way when the lower levels' blocks move. Shorter ones, whose first calls these
// serve, take the stack and give the high part up, so that the first call of 10^4 digits
// 16 -> 10 does not grow the heap past the end the C library set (237 us, GMP 260;
// bench/peers_call).
inline constexpr std::size_t kLongDigits = std::size_t{1} << 21;

// The words of a factor of a product: given up to it, or borrowed. Move-only; the words stay
// where they are as it moves.
class Operand {
public:
    static Operand given(limbs::Limbs words) { return Operand(std::move(words)); }
    static Operand borrowed(limbs::LimbSpan words) { return Operand(words); }
    Operand(Operand&&) noexcept = default;
    Operand& operator=(Operand&&) noexcept = default;
    Operand(const Operand&) = delete;
    Operand& operator=(const Operand&) = delete;

    limbs::LimbSpan words() const { return words_; }
    std::size_t size() const { return words_.size(); }
    // Whether the product may free the words.
    bool isGiven() const { return block_.has_value(); }
    // The block of given words, for a product that frees it; the operand holds nothing after.
    limbs::Limbs take();

private:
    explicit Operand(limbs::Limbs words) : block_(std::move(words)), words_(*block_) {}
    explicit Operand(limbs::LimbSpan words) : words_(words) {}

    std::optional<limbs::Limbs> block_;
    limbs::LimbSpan words_;
};

// Frees a spent block of the top level of a conversion, the whole pages inside it given back
// to the system first where it holds the tuning's givenBackBytes (a megabyte) or more.
void giveBack(limbs::Limbs& block);

// The low part in a block of `words` words (at least its own, and one more), the words above
// it zero, for a product to be added into: its own block where that holds them, else a block
// of the size that it moves to, so that its old one is free before the product's buffers are
// taken.
limbs::Limbs lowWithRoom(limbs::Limbs& low, std::size_t words);

// a 2^bits in the radix 2^32, in place, in a block grown to the words it needs.
void shiftLeft(limbs::Limbs& a, std::size_t bits);
// The words of x from `from` on times 2^rest, in place, rest below 32: the top word is free
// to take the bits shifted out of the one below it.
void shiftUp(limbs::Limbs& x, std::size_t from, unsigned rest);

// The block for the digits of a conversion's value, set aside once its top product is done.
class TextAside {
public:
    // Reserves the text of a value of `words` words, `digitsPerLimb` digits a word: the
    // top product's buffers are free then, and the text takes their place.
    void reserve(std::size_t words, int digitsPerLimb);
    // The block; empty where none was set aside.
    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

}  // namespace bazolit::radix
