#pragma once
// Runs of digit characters added and subtracted eight positions at a time, straight from
// text to text: the kernel under Summa and Raznost.
//
// Eight characters are read as one 64-bit word, byte-swapped so that its lowest byte holds
// the last (least significant) digit, and turned into their values. The sum of two value
// words plus (256 - base) in every byte is then one machine addition: a byte overflows into
// the next exactly when its digit sum and incoming carry reach the base, which is the
// carry of paper addition, and the carry out of the top byte is the carry of the word. A
// byte that did not overflow still holds its bias, told by its high bit (the bias is at
// least 220, a digit at most 35) and taken off again. Subtraction is the same with the
// borrows of one machine subtraction. So the carry chain costs one add-with-carry per
// eight digits.
//
// The kernel only sees digits below the base: a character that is no digit, or a digit
// not below the base, is recorded as it is read, and the caller then takes the literal
// digit loop instead for the whole operation (such digits spill over in ways no word
// arithmetic mirrors).

#include <cstddef>
#include <cstdint>

namespace bazolit::digitruns {

// DigitRuns: the runs of one base, and whether every character read so far was a digit
// below it. A run covers n positions of equal weight in its operands, walked from the
// last character to the first; a carry or borrow is 0 or 1. A null operand stands for
// zeros.
class DigitRuns {
public:
    explicit DigitRuns(int base);

    // add: out = x + y + carry, digit by digit; returns the carry out of the first position.
    unsigned add(const char* x, const char* y, char* out, std::size_t n, unsigned carry);

    // subtract: out = x - y - borrow; returns the borrow out of the first position.
    unsigned subtract(const char* x, const char* y, char* out, std::size_t n, unsigned borrow);

    // allDigits: every character read was a digit below the base, so the runs are exact.
    bool allDigits() const { return odd_ == 0; }

private:
    template <bool kLetters>
    std::uint64_t values(std::uint64_t chars);
    template <bool kLetters>
    static std::uint64_t characters(std::uint64_t values);
    unsigned valueAt(const char* p, std::size_t i);
    template <bool kLetters, bool kSubtract>
    unsigned run(const char* x, const char* y, char* out, std::size_t n, unsigned carry);

    int base_;
    std::uint64_t bias_;  // 256 - base in every byte
    std::uint64_t odd_ = 0;
};

}  // namespace bazolit::digitruns
