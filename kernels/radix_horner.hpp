#pragma once
// Horner's rule, the base case of a conversion: the value of a short text in the target radix,
// a chunk of source digits taken in at every step.
//
// Short pieces convert by Horner's rule on double words (see hornerWide): the value in 64-bit
// words of radix limbBase^2, a chunk of source digits taken in at every step: where every
// digit is below its base, 19 decimal digits into the radix 2^32 (a chunk needs only to fit
// a word), 17 into base 7's, 14 hex digits into the decimal one; other texts take shorter
// chunks where a digit up to 35 must fit too (17 decimal, 13 hex). A chunk's digits are read in two
// chains of half the chunk each, decimal ones eight from a load (see chunkValue), so that its
// products by `from` do not all wait on each other. Into the radix 2^32 a step is a product
// and a carry per word, on mulx where the processor has it (dispatch.hpp); into the other
// radixes every word product is split by limbBase^2 through a fixed-point ratio of the
// step's factor to it (see splitStep), a high and two low products rather than a division,
// its remainder left below 2D, and from a base 2^k the product is a shift. Into the radix
// 2^32 the loop waits on the multiplier, not on its chain of carries (two independent chains,
// or one block of assembly carrying its flag from word to word, measure no faster: 0.65 ns a
// word either way, where a mulx alone takes 0.5). So decimal digits 0..9 into the radix 2^32
// take fewer products instead (see hornerFives): 10^27 is 5^27 2^27, and a step by 5^27
// alone takes in 27 digits, the 2^27 being where its chunk is added, for 0.70 of the word
// products.
//
// The thresholds (limbs.cpp's tuning): Horner's rule up to hornerBinaryWords = 384 words into
// the radix 2^32 (4600 decimal digits) and up to hornerWords = 160 words into the others,
// from the times of one conversion by the threshold in words (microseconds, best of many
// runs, with the tower built for every conversion):
//     digits    16 -> 10:   64     96    128    160      10 -> 16:   64    128    256    512
//      1000                12.1   12.5   12.9    8.9                 4.3    2.8     -     2.8
//      3000                44.0   43.4   45.0   46.5                25.2   24.3   23.2   16.8
//     10000               205    204    215    216                   -      -     129    140
// With the tower kept and the splits by ratio, thresholds from 96 to 320 words (128 to 384
// into the radix 2^32) move the times only within the noise. Decimal digits 0..9 into the
// radix 2^32, by the steps of 5^27, go by Horner's rule up to hornerDecimalWords = 640 words
// (5760 digits; microseconds, best of 120 runs in one process, every threshold's runs
// interleaved, two runs on a shared machine):
//     digits   384          512          640          768          1024
//      5000    25.7  26.6   24.2  27.1   23.3  22.9   22.8  22.6   23.2  22.9
//     10000    74.6  79.7   74.5  73.0   65.5  70.7   68.9  70.6   70.5  70.3
//    100000    1850  1276   1744  1236   1754  1232   1702  1236   1877  1359
//
// The thresholds (limbs.cpp's tuning): Horner's rule up to hornerBinaryWords = 384 words into
// the radix 2^32 (4600 decimal digits) and up to hornerWords = 160 words into the others,
// from the times of one conversion by the threshold in words (microseconds, best of many
// runs, with the tower built for every conversion):
//     digits    16 -> 10:   64     96    128    160      10 -> 16:   64    128    256    512
//      1000                12.1   12.5   12.9    8.9                 4.3    2.8     -     2.8
//      3000                44.0   43.4   45.0   46.5                25.2   24.3   23.2   16.8
//     10000               205    204    215    216                   -      -     129    140
// With the tower kept and the splits by ratio, thresholds from 96 to 320 words (128 to 384
// into the radix 2^32) move the times only within the noise. Decimal digits 0..9 into the
// radix 2^32, by the steps of 5^27, go by Horner's rule up to hornerDecimalWords = 640 words
// (5760 digits; microseconds, best of 120 runs in one process, every threshold's runs
// interleaved, two runs on a shared machine):
//     digits   384          512          640          768          1024
//      5000    25.7  26.6   24.2  27.1   23.3  22.9   22.8  22.6   23.2  22.9
//     10000    74.6  79.7   74.5  73.0   65.5  70.7   68.9  70.6   70.5  70.3
//    100000    1850  1276   1744  1236   1754  1232   1702  1236   1877  1359

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "kernels/dispatch.hpp"
#include "kernels/kernels.hpp"

namespace bazolit::radix {

class HornerConverter {
public:
    // belowBase: every digit of the texts to convert is below `from` (see digitsBelowBase).
    HornerConverter(int from, const limbs::Radix& target, bool belowBase);

    // The longest piece, in words of the target radix, that Horner's rule takes whole: the
    // tuning's threshold for this radix and, for decimal digits into the radix 2^32, for the
    // steps of 5^27.
    std::size_t longestWords() const;

    // The value of the text in the target radix, trimmed.
    limbs::Limbs convert(std::string_view text) const;

private:
    bool binary() const { return target_.limbBase == (std::uint64_t{1} << 32); }
    // Whether Horner's rule goes by steps of 5^27 (see hornerFives).
    bool byFives() const { return binary() && from_ == 10 && belowBase_; }

    limbs::Limbs hornerFives(std::string_view text) const;
    template <bool Binary>
    limbs::Limbs hornerWide(std::string_view text) const;
    limbs::Wide wideChunkValue(std::string_view chunk) const;
    std::uint64_t chunkValue(std::string_view chunk) const;
    template <bool Lazy>
    std::uint64_t split(std::vector<std::uint64_t>& acc, std::size_t length, std::uint64_t scale,
                        std::uint64_t f, std::uint64_t d, std::uint64_t carry) const;

    // from^i, i up to the digits of one step.
    const std::array<std::uint64_t, 64>& smallPowers() const;

    int from_;
    bool belowBase_;
    const limbs::Radix& target_;
    std::size_t wideChunkDigits_ = 0;  // the digits of one step
    std::size_t rootBits_ = 0;         // k where from = 2^k, else 0
};

}  // namespace bazolit::radix
