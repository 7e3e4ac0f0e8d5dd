#pragma once
// Random numerals for the differential tests, drawn from the seed of support/knobs.hpp
// (BAZOLIT_SEED repeats a run, BAZOLIT_CASES lengthens it).
//
// Digit strings come in shapes that find carry and borrow faults: long runs of the highest
// digit and of "0" (as GMP's mpz_rrandomb draws them), all-top strings, sparse strings,
// and plain uniform digits.

#include <cstdint>
#include <random>
#include <string>

#include "support/knobs.hpp"

namespace bazolit::model {

using knobs::caseCount;
using knobs::testSeed;

// How a random numeral may look beyond its digits.
struct Shape {
    std::size_t maxDigits = 40;    // integer and fraction digits together, 0..maxDigits
    int fractionPercent = 50;      // chance of a fraction part
    int leadingZerosPercent = 0;   // chance of extra "0" in front
    int trailingZerosPercent = 0;  // chance of extra "0" after the fraction (or ".0..")
    bool emptyAllowed = true;      // a length of 0 gives ""; otherwise it gives "0"
    int negativePercent = 0;       // chance of a leading "-"
};

class RandomNumerals {
public:
    explicit RandomNumerals(std::uint64_t seed) : engine_(seed) {}

    // A whole number in [0, n).
    std::size_t below(std::size_t n);
    // True with the given chance in percent.
    bool chance(int percent);
    // A base 2..36, with the everyday bases 2, 10 and 16 drawn a little more often.
    int base();
    // `length` digit characters of the base, of a randomly chosen shape; the first may be 0.
    std::string digits(std::size_t length, int base);
    // A whole numeral in normal form with 1..maxDigits digits (never "0").
    std::string positiveWhole(int base, std::size_t maxDigits);
    // A numeral of the given shape; its digits are in normal form before decoration.
    std::string numeral(int base, const Shape& shape);
    // The numeral as the display line may hold it: now and then one of the texts that mean
    // zero ("", "-", ".", "-0", ...), or without the "0" before its point ("-.5"), or with a
    // point and nothing after it ("5.").
    std::string displayForm(std::string numeral);

private:
    char digit(int value) const;
    std::mt19937_64 engine_;
};

// The decimal text of a base, as the operations take it.
std::string baseText(int base);

}  // namespace bazolit::model
