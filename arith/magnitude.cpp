// The text-level arithmetic. Addition and subtraction walk the aligned texts once, digit by
// digit, exactly as on paper; multiplication and division pack the digits into words
// (kernels/kernels.hpp) and place the point back by counting fraction digits.

#include "arith/magnitude.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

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

namespace {

// Delenie's long division; with `remainder`, also what is left of the dividend after the last
// digit kept (zero exactly when no digit that is not 0 was cut off).
std::string cutQuotient(std::string_view Delimoe, std::string_view Delitel, std::string_view Osn,
                        limbs::Limbs* remainder) {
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
                  divisorValue, radix, &quotient, remainder);
    return scaled::format(quotient, dividend.fractionDigits + steps, radix);
}

}  // namespace

std::string Delenie(std::string_view Delimoe, std::string_view Delitel, std::string_view Osn) {
    return cutQuotient(Delimoe, Delitel, Osn, nullptr);
}

CutQuotient DelenieWithCut(std::string_view Delimoe, std::string_view Delitel,
                           std::string_view Osn) {
    limbs::Limbs remainder;
    CutQuotient result;
    result.text = cutQuotient(Delimoe, Delitel, Osn, &remainder);
    // Words of zero are never kept at the top, so a zero remainder has no words.
    result.cut = !remainder.empty();
    return result;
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

// A power's base as the value it stands for: digits / base^fractionDigits, the digits
// canonical (each below the base, no leading zero, "" for zero) and no factor of the base
// left in them while fraction digits remain. "1.0", "01" and "1" all reduce to the digits
// "1"; "0.5A" in base 10 (a digit of ten, taken at its value) to "6" and one fraction digit.
struct PowerBase {
    std::string digits;
    std::size_t fractionDigits = 0;
};

PowerBase reducedBase(std::string_view Osnov, const limbs::Radix& radix) {
    const scaled::Parts parts = scaled::split(Osnov);
    PowerBase reduced{limbs::toDigits(limbs::fromDigits(parts.digits, radix), radix),
                      parts.fractionDigits};
    std::size_t end = reduced.digits.size();
    while (reduced.fractionDigits > 0 && end > 0 && reduced.digits[end - 1] == '0') {
        --end;
        --reduced.fractionDigits;
    }
    reduced.digits.resize(end);
    return reduced;
}

// log_base of the whole number that canonical digits spell (not zero): the number is
// base^(size - 1) * lead with 1 <= lead < base, and the digits after the 64th change lead by
// less than base^-62, far below what a double resolves.
double logOfDigits(std::string_view digits, int base) {
    const std::size_t used = std::min<std::size_t>(digits.size(), 64);
    double lead = 0;
    for (std::size_t i = used; i-- > 0;) lead = lead / base + valueOf(digits[i]);
    return static_cast<double>(digits.size() - 1) + std::log(lead) / std::log(base);
}

// How many times the prime p divides the number that canonical digits spell, counted up to
// `cap` times: the digits are read modulo p^cap.
int timesDivisible(std::string_view digits, int base, int p, int cap) {
    int modulus = 1;
    for (int i = 0; i < cap; ++i) modulus *= p;
    int rest = 0;
    for (const char c : digits) rest = (rest * base + valueOf(c)) % modulus;
    int times = 0;
    while (times < cap && rest % p == 0) {
        rest /= p;
        ++times;
    }
    return times;
}

// An upper bound of the zeros that end the digits of m^count in base `base`, for digits m
// that the base does not divide. The base divides m^count exactly t times for t the least,
// over the primes p of the base, of count * (times p divides m) / (times p divides the
// base), cut to a whole number; since the base does not divide m, one prime divides m fewer
// times than the base, so the counts are needed only up to the base's own.
double trailingZerosOfPower(std::string_view digits, unsigned long long count, int base) {
    double least = std::numeric_limits<double>::infinity();
    int rest = base;
    for (int p = 2; p <= rest; ++p) {
        int inBase = 0;
        for (; rest % p == 0; rest /= p) ++inBase;
        if (inBase == 0) continue;
        const int inDigits = timesDivisible(digits, base, p, inBase);
        least = std::min(least, static_cast<double>(count) * inDigits / inBase);
    }
    return least;
}

// Whether base^count, in normal form, surely has more than kMaxPowerDigits digits (the point
// not counted). Its digits m^count, m the reduced digits, number floor(count log m) + 1, to
// within the error of the logarithm; a fraction of f digits makes f * count fraction digits
// less the zeros that end m^count, with a "0" in front when nothing is left of the whole part.
// A lower bound of that length, so that a power that fits is never refused; one that comes
// close is computed and measured.
bool surelyTooLong(const PowerBase& reduced, unsigned long long count, int base) {
    const double exponent = static_cast<double>(count) * logOfDigits(reduced.digits, base);
    // The slack is far beyond the rounding of the logarithm and of the products below.
    const double leastDigits = std::floor(exponent * (1 - 1e-9) - 1e-6) + 1;
    double leastLength = leastDigits;
    if (reduced.fractionDigits > 0) {
        const double fraction = static_cast<double>(reduced.fractionDigits) * count;
        const double mostZeros = trailingZerosOfPower(reduced.digits, count, base) * (1 + 1e-9) + 1;
        leastLength = std::max(leastDigits, fraction + 1) - mostZeros;
    }
    return leastLength > static_cast<double>(kMaxPowerDigits);
}

// The number of digits of a numeral in normal form, the point not counted.
std::size_t digitCount(std::string_view numeral) {
    return numeral.size() - (Drob(numeral) ? 1 : 0);
}

// Osnov multiplied `count` times (count >= 1), in normal form; "0" when that has more than
// kMaxPowerDigits digits. The powers of 0 and 1 are known at once, whatever their spelling.
std::string wholePower(std::string_view Osnov, unsigned long long count,
                       const limbs::Radix& radix) {
    if (isZeroText(Osnov)) return "0";
    const PowerBase reduced = reducedBase(Osnov, radix);
    if (reduced.digits.empty()) return "0";
    if (reduced.digits == "1" && reduced.fractionDigits == 0) return "1";
    if (surelyTooLong(reduced, count, radix.base)) return "0";
    const limbs::Limbs value = limbs::fromDigits(reduced.digits, radix);
    std::string power =
        scaled::format(limbs::power(value, count, radix), reduced.fractionDigits * count, radix);
    return digitCount(power) > kMaxPowerDigits ? "0" : power;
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
