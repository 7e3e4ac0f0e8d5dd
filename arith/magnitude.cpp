// The text-level arithmetic. Addition and subtraction walk the aligned texts once, digit by
// digit, exactly as on paper; multiplication and division pack the digits into words
// (kernels/kernels.hpp) and place the point back by counting fraction digits.

#include "arith/magnitude.hpp"

#include <algorithm>
#include <cmath>

#include "arith/scaled.hpp"
#include "kernels/kernels.hpp"
#include "numerals/compare.hpp"
#include "numerals/digits.hpp"
#include "numerals/numeral.hpp"

namespace bazolit {

namespace {

using digits::isZeroText;
using digits::valueOf;

std::size_t integerLength(std::string_view s) {
    const auto point = s.find('.');
    return point == std::string_view::npos || point == 0 ? s.size() : point;
}

std::size_t fractionLength(std::string_view s) {
    const auto point = s.find('.');
    return point == std::string_view::npos ? 0 : s.size() - point - 1;
}

// Gives a and b points at the same position and the same number of fraction digits, by
// appending a point and zeros, then the same integer length, by putting zeros in front.
void alignOperands(std::string& a, std::string& b) {
    const bool pointA = Drob(a);
    const bool pointB = Drob(b);
    if (pointA && !pointB) {
        b += '.';
        b.append(fractionLength(a), '0');
    } else if (pointB && !pointA) {
        a += '.';
        a.append(fractionLength(b), '0');
    } else if (pointA && pointB) {
        const std::size_t fa = fractionLength(a);
        const std::size_t fb = fractionLength(b);
        (fa < fb ? a : b).append(fa < fb ? fb - fa : fa - fb, '0');
    }
    const std::size_t ia = integerLength(a);
    const std::size_t ib = integerLength(b);
    (ia < ib ? a : b).insert(0, ia < ib ? ib - ia : ia - ib, '0');
}

// Appends, reversed, the digit character of a value; a value that is no digit of any base
// (only digits not below the base give one) is written as its decimal text.
void appendDigitReversed(std::string& reversed, int value) {
    if (value >= 0 && value <= digits::kMaxBase - 1) {
        reversed += digits::charOf(value);
        return;
    }
    const std::string text = DecText(value);
    reversed.append(text.rbegin(), text.rend());
}

int digitAt(const std::string& s, std::size_t i) {
    return i < s.size() ? valueOf(s[i]) : 0;
}

std::string finish(std::string reversed) {
    std::reverse(reversed.begin(), reversed.end());
    return Chi(reversed);
}

}  // namespace

std::string Summa(std::string_view sl1, std::string_view sl2, std::string_view Osn) {
    if (isZeroText(sl1)) return Chi(sl2);
    if (isZeroText(sl2)) return Chi(sl1);
    const int base = digits::baseOf(Osn);
    std::string a(sl1), b(sl2);
    alignOperands(a, b);
    std::string reversed;
    reversed.reserve(a.size() + 1);
    int carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] == '.') {
            reversed += '.';
            continue;
        }
        const int n = carry + valueOf(a[i]) + digitAt(b, i);
        carry = n >= base;
        appendDigitReversed(reversed, carry ? n - base : n);
    }
    if (carry) reversed += '1';
    return finish(std::move(reversed));
}

std::string Raznost(std::string_view umens, std::string_view vicit, std::string_view Osn) {
    if (isZeroText(vicit)) return Chi(umens);
    if (isZeroText(umens)) {
        if (vicit.front() == '-') return Chi(vicit.substr(1));
        return Chi(digits::withMinus(vicit));
    }
    const int base = digits::baseOf(Osn);
    std::string a(umens), b(vicit);
    const bool negative = Bigger(b, a);
    if (negative) std::swap(a, b);
    alignOperands(a, b);
    std::string reversed;
    reversed.reserve(a.size() + 1);
    int borrow = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] == '.') {
            reversed += '.';
            continue;
        }
        const int n = valueOf(a[i]) - digitAt(b, i) - borrow;
        borrow = n < 0;
        appendDigitReversed(reversed, borrow ? n + base : n);
    }
    // a is not smaller than b, so no borrow is left over the first digit.
    if (negative) reversed += '-';
    return finish(std::move(reversed));
}

std::string Proizv(std::string_view mn1, std::string_view mn2, std::string_view Osn) {
    if (isZeroText(mn1) || isZeroText(mn2)) return "0";
    const limbs::Radix& radix = limbs::radixOf(digits::baseOf(Osn));
    const scaled::Parts a = scaled::split(mn1);
    const scaled::Parts b = scaled::split(mn2);
    const limbs::Limbs x = limbs::fromDigits(a.digits, radix);
    // The same text twice is read once and squared: the transforms then take one operand's
    // transform fewer.
    const limbs::Limbs product =
        mn1 == mn2 ? limbs::multiply(x, x, radix)
                   : limbs::multiply(x, limbs::fromDigits(b.digits, radix), radix);
    return scaled::format(product, a.fractionDigits + b.fractionDigits, radix);
}

namespace {

// The long division runs 14 digit steps past the dividend's last digit (15 when the
// dividend ends in a bare point, whose removal is no digit step).
constexpr std::size_t kStepsPastDividend = 14;

}  // namespace

std::string Delenie(std::string_view Delimoe, std::string_view Delitel, std::string_view Osn) {
    if (isZeroText(Delimoe)) return "0";
    const limbs::Radix& radix = limbs::radixOf(digits::baseOf(Osn));
    const scaled::Parts dividend = scaled::split(Delimoe);
    const scaled::Parts divisor = scaled::split(Delitel);
    const limbs::Limbs divisorValue = limbs::fromDigits(divisor.digits, radix);
    if (divisorValue.empty()) return "0";
    const std::size_t steps = kStepsPastDividend + (Delimoe.back() == '.' ? 1 : 0);
    // Exact quotient, cut after dividend.fractionDigits + steps digits: a divisor's own
    // fraction digits scale the dividend up by as many places.
    limbs::Limbs quotient;
    limbs::divide(scaled::pack(dividend.digits, divisor.fractionDigits + steps, radix),
                  divisorValue, radix, &quotient, nullptr);
    return scaled::format(quotient, dividend.fractionDigits + steps, radix);
}

namespace {

struct WholeDivision {
    limbs::Limbs quotient, remainder;
    std::size_t scale = 0;  // fraction digits of the remainder
    bool zeroDivisor = false;
};

// Delimoe / Delitel to a whole quotient. Both are brought to one scale first, so a fraction
// in either still gives floor(Delimoe / Delitel) and the exact remainder.
WholeDivision divideWhole(std::string_view Delimoe, std::string_view Delitel,
                          const limbs::Radix& radix) {
    const scaled::Parts a = scaled::split(Delimoe);
    const scaled::Parts d = scaled::split(Delitel);
    WholeDivision result;
    result.scale = std::max(a.fractionDigits, d.fractionDigits);
    const limbs::Limbs divisor = scaled::pack(d.digits, result.scale - d.fractionDigits, radix);
    if (divisor.empty()) {
        result.zeroDivisor = true;
        return result;
    }
    limbs::divide(scaled::pack(a.digits, result.scale - a.fractionDigits, radix), divisor, radix,
                  &result.quotient, &result.remainder);
    return result;
}

}  // namespace

std::string Chastnoe(std::string_view Delimoe, std::string_view Delitel, std::string_view Osn) {
    if (isZeroText(Delimoe)) return "0";
    const limbs::Radix& radix = limbs::radixOf(digits::baseOf(Osn));
    const WholeDivision division = divideWhole(Delimoe, Delitel, radix);
    if (division.zeroDivisor) return "0";
    return scaled::format(division.quotient, 0, radix);
}

std::string Ostatok(std::string_view Delimoe, std::string_view Delitel, std::string_view Osn) {
    if (isZeroText(Delimoe)) return "0";
    const limbs::Radix& radix = limbs::radixOf(digits::baseOf(Osn));
    const WholeDivision division = divideWhole(Delimoe, Delitel, radix);
    if (division.zeroDivisor) return "0";
    return scaled::format(division.remainder, division.scale, radix);
}

namespace {

// The number of whole multiplications an exponent text asks for: its value cut to a whole
// number, none for a value below 1.
unsigned long long multiplicationCount(std::string_view exponent) {
    const double value = DecValue(exponent);
    if (!(value >= 1)) return 0;
    if (value >= 1e18) return 1'000'000'000'000'000'000ULL;
    return static_cast<unsigned long long>(std::floor(value));
}

// Osnov multiplied `count` times (count >= 1), in normal form; "0" when it would be longer
// than kMaxPowerDigits.
std::string wholePower(std::string_view Osnov, unsigned long long count,
                       const limbs::Radix& radix) {
    if (isZeroText(Osnov)) return "0";
    const scaled::Parts parts = scaled::split(Osnov);
    const limbs::Limbs value = limbs::fromDigits(parts.digits, radix);
    if (value.empty()) return "0";
    if (value == limbs::Limbs{1} && parts.fractionDigits == 0) return "1";
    const std::size_t length = std::max<std::size_t>(parts.digits.size(), 1);
    if (count > kMaxPowerDigits / length) return "0";
    return scaled::format(limbs::power(value, count, radix), parts.fractionDigits * count, radix);
}

}  // namespace

std::string Stepen(std::string_view Osnov, std::string_view Pokaz, std::string_view Osn) {
    const bool negative = Bigger("0", Pokaz);
    const std::string_view exponent = negative && !Pokaz.empty() ? Pokaz.substr(1) : Pokaz;
    const unsigned long long count = multiplicationCount(exponent);
    std::string power =
        count == 0 ? "1" : wholePower(Osnov, count, limbs::radixOf(digits::baseOf(Osn)));
    if (negative) power = Delenie("1", power, Osn);
    return power;
}

}  // namespace bazolit
