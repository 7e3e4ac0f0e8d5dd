// Conversion between bases through base 10.
//
// Whole parts convert exactly and directly (radix.cpp); the detour through base 10 would
// give the same digits. Fractions follow the two cuts users see:
//  - into base 10, digit i of the fraction weighs base^-i cut to 14 decimals, and the cut
//    weights are summed exactly. A weight is zero once base^i exceeds 10^14, so at most 46
//    digits of any fraction count, and the sum is a 64-bit number of 10^-14 units.
//  - out of base 10, the fraction x gets the first 15 digits of x * base^15, cut. Of a long
//    fraction only the leading decimals are multiplied, unless those beyond could carry.

#include "convert/conversion.hpp"

#include <cstdint>
#include <string>

#include "arith/magnitude.hpp"
#include "kernels/kernels.hpp"
#include "numerals/digits.hpp"
#include "numerals/numeral.hpp"

namespace bazolit {

namespace {

constexpr std::uint64_t kTenTo14 = 100'000'000'000'000ULL;
constexpr std::size_t kFractionDigitsOut = 15;
// The digits of a long fraction that go into its product, and the nines that must open the
// product's fraction before the digits beyond them are needed (see fractionTimesPower).
constexpr std::size_t kLeadingDigits = 48;
constexpr std::size_t kCarryGuardDigits = 24;

// Not a conditional expression: its branch with the digits would copy them, a second block
// as long as the result (8 MiB for 10^7 digits into base 16).
std::string wholeOrZero(std::string digits) {
    if (digits.empty()) return "0";
    return digits;
}

// The fraction digits of base `base` in base 10, in units of 10^-14: the sum of
// digit * floor(10^14 / base^i). Below 10^14 for digits below the base.
std::uint64_t fractionUnits(std::string_view fraction, int base) {
    std::uint64_t sum = 0;
    std::uint64_t power = static_cast<std::uint64_t>(base);
    for (std::size_t i = 0; i < fraction.size() && power <= kTenTo14; ++i) {
        sum += static_cast<std::uint64_t>(digits::valueOf(fraction[i])) * (kTenTo14 / power);
        power *= static_cast<std::uint64_t>(base);
    }
    return sum;
}

// Fourteen decimals of a count of 10^-14 units below one.
std::string fourteenDecimals(std::uint64_t units) {
    std::string text = std::to_string(units);
    text.insert(0, 14 - text.size(), '0');
    return text;
}

// The decimal digits of F * base^15 for the digits F (three products by base^5).
std::string timesPower(std::string_view decimalDigits, std::uint32_t base) {
    const limbs::Radix& decimal = limbs::radixOf(10);
    std::uint32_t fifth = 1;
    for (int i = 0; i < 5; ++i) fifth *= base;
    limbs::Limbs scaled = limbs::fromDigits(decimalDigits, decimal);
    for (int i = 0; i < 3; ++i) scaled = limbs::multiplySmall(scaled, fifth, decimal);
    return limbs::toDigits(scaled, decimal);
}

// The whole part of product / 10^fractionDigits, in decimal digits ("" for zero).
std::string dropDigits(const std::string& product, std::size_t fractionDigits) {
    return product.size() > fractionDigits ? product.substr(0, product.size() - fractionDigits)
                                           : std::string();
}

// floor(x * base^15) for x = 0.fraction, in decimal digits ("" for zero). Only the first
// kLeadingDigits digits are multiplied where the rest cannot reach the whole part: they add
// less than 4 base^15 units of 10^-kLeadingDigits (each digit at most 35), below 10^24, so
// they carry into it only where the leading product's fraction starts with 24 nines, and
// then every digit is multiplied. Long fractions thus cost their reading, not a product.
std::string fractionTimesPower(std::string_view fraction, std::uint32_t base) {
    if (fraction.size() > kLeadingDigits) {
        const std::string product = timesPower(fraction.substr(0, kLeadingDigits), base);
        // Its fraction is its last kLeadingDigits digits, with zeros in front where it is
        // shorter.
        if (product.size() < kLeadingDigits) return "";
        const std::size_t fractionStart = product.size() - kLeadingDigits;
        if (product.find_first_not_of('9', fractionStart) < fractionStart + kCarryGuardDigits) {
            return dropDigits(product, kLeadingDigits);
        }
    }
    return dropDigits(timesPower(fraction, base), fraction.size());
}

// A numeral without its sign, read in place: CelChislo, DrobChislo and Drob of its text,
// as views, so that a long numeral is never copied to be taken apart.
struct Pieces {
    std::string_view whole;
    std::string_view fraction;
    bool pointed = false;
};

Pieces piecesOf(std::string_view Chislo) {
    const auto point = Chislo.find('.');
    if (point == std::string_view::npos) return {Chislo, {}, false};
    // As in CelChislo, a point in front leaves the whole text as the whole part.
    return {point == 0 ? Chislo : Chislo.substr(0, point), Chislo.substr(point + 1), true};
}

std::string transTo10(const Pieces& number, int base) {
    std::string whole = wholeOrZero(radix::convertWhole(number.whole, base, 10));
    if (!number.pointed) return whole;
    const std::uint64_t units = fractionUnits(number.fraction, base);
    if (units >= kTenTo14) whole = Summa(whole, std::to_string(units / kTenTo14), "10");
    return Chi(whole + "." + fourteenDecimals(units % kTenTo14));
}

std::string transFrom10(const Pieces& number, std::string_view Osn) {
    if (!number.pointed) return TransFrom10C(number.whole, Osn);
    return TransFrom10C(number.whole, Osn) + TransFrom10D(number.fraction, Osn);
}

std::string trans(const Pieces& number, std::string_view OldOsn, std::string_view NewOsn) {
    const int from = digits::baseOf(OldOsn);
    const int to = digits::baseOf(NewOsn);
    if (!number.pointed) return wholeOrZero(radix::convertWhole(number.whole, from, to));
    const std::uint64_t units = fractionUnits(number.fraction, from);
    // Only digits not below the base can carry the fraction into the whole part; then the
    // detour through base 10 is taken as it stands.
    if (units >= kTenTo14) return transFrom10(piecesOf(transTo10(number, from)), NewOsn);
    const std::string whole = wholeOrZero(radix::convertWhole(number.whole, from, to));
    if (units == 0) return whole;
    return whole + TransFrom10D(fourteenDecimals(units), NewOsn);
}

}  // namespace

std::string Perevod(std::string_view Chislo, std::string_view OldOsn, std::string_view NewOsn) {
    const limbs::TablesScope tables;
    // The normal form is read in place: its sign, a "0" it may need before the point, and
    // the rest, a part of Chislo.
    const NormalParts normal = normalParts(Chislo);
    const bool zeroOrOne =
        !normal.negative && !normal.zeroBeforePoint && (normal.body == "0" || normal.body == "1");
    if (OldOsn == NewOsn || zeroOrOne) return Chi(Chislo);
    const Pieces magnitude =
        normal.zeroBeforePoint ? Pieces{"0", normal.body.substr(1), true} : piecesOf(normal.body);
    std::string r;
    if (DecValue(OldOsn) == 10) {
        r = transFrom10(magnitude, NewOsn);
    } else if (DecValue(NewOsn) == 10) {
        r = transTo10(magnitude, digits::baseOf(OldOsn));
    } else {
        r = trans(magnitude, OldOsn, NewOsn);
    }
    // Not a conditional expression: its plain branch would copy the result.
    if (normal.negative && r != "0") return digits::withMinus(r);
    return r;
}

std::string Trans(std::string_view Chislo, std::string_view OldOsn, std::string_view NewOsn) {
    const limbs::TablesScope tables;
    return trans(piecesOf(Chislo), OldOsn, NewOsn);
}

std::string TransTo10(std::string_view Chislo, std::string_view Osn) {
    const limbs::TablesScope tables;
    if (Chislo.empty()) return "";
    return transTo10(piecesOf(Chislo), digits::baseOf(Osn));
}

std::string TransFrom10(std::string_view Chislo, std::string_view Osn) {
    const limbs::TablesScope tables;
    return transFrom10(piecesOf(Chislo), Osn);
}

std::string TransFrom10C(std::string_view Chislo, std::string_view Osn) {
    const limbs::TablesScope tables;
    return wholeOrZero(radix::convertWhole(Chislo, 10, digits::baseOf(Osn)));
}

std::string TransFrom10D(std::string_view Chislo, std::string_view Osn) {
    const limbs::TablesScope tables;
    const int base = digits::baseOf(Osn);
    std::string digitsOut = wholeOrZero(radix::convertWhole(
        fractionTimesPower(Chislo, static_cast<std::uint32_t>(base)), 10, base));
    if (digitsOut.size() < kFractionDigitsOut) {
        digitsOut.insert(0, kFractionDigitsOut - digitsOut.size(), '0');
    }
    while (!digitsOut.empty() && digitsOut.back() == '0') digitsOut.pop_back();
    if (digitsOut.empty()) return "";
    return "." + digitsOut;
}

}  // namespace bazolit
