// The text-level arithmetic. Addition and subtraction walk the aligned texts once, from the
// last digit to the first, exactly as on paper: eight positions at a time on digit runs
// (digit_runs.hpp) while every character is a digit below the base, else one digit at a
// time, which also spells out digits not below the base the way the paper loop does;
// the result text is written once, in its final length. Multiplication and division pack
// the digits into words (kernels/kernels.hpp) and place the point back by counting
// fraction digits.

#include "arith/magnitude.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "arith/digit_runs.hpp"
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

namespace {

// ---- The literal digit loops, for operands the digit runs do not take ----

std::string literalSum(std::string_view sl1, std::string_view sl2, int base) {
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

std::string literalDifference(std::string_view umens, std::string_view vicit, int base) {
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

std::string negatedText(std::string_view text) {
    if (!text.empty() && text.front() == '-') return std::string(text.substr(1));
    return digits::withMinus(text);
}

// ---- The same on digit runs, eight positions at a time (digit_runs.hpp) ----

// A numeral cut at its point. Texts whose point comes first (".5") are left to the literal
// loops, whose alignment counts all of such a text as its integer part.
struct Split {
    std::string_view integer, fraction;
};

std::optional<Split> splitAtPoint(std::string_view s) {
    const auto point = s.find('.');
    if (point == std::string_view::npos) return Split{s, {}};
    if (point == 0) return std::nullopt;
    return Split{s.substr(0, point), s.substr(point + 1)};
}

// The layout of a result of two aligned operands: I integer positions, then a point and F
// fraction positions when F > 0, after `lead` characters (a sign, a carried "1").
struct Layout {
    std::size_t integer = 0, fraction = 0, lead = 0;
    std::size_t size() const { return lead + integer + (fraction > 0 ? 1 + fraction : 0); }
};

// The digit value of x at an aligned position: k counts from the top of the integer part,
// whose length is I; the fraction's positions follow.
unsigned alignedDigit(const Split& x, std::size_t k, std::size_t I) {
    if (k < I) {
        const std::size_t pad = I - x.integer.size();
        return k < pad ? 0 : static_cast<unsigned>(valueOf(x.integer[k - pad]));
    }
    const std::size_t j = k - I;
    return j < x.fraction.size() ? static_cast<unsigned>(valueOf(x.fraction[j])) : 0;
}

// Whether a + b carries out of its first position, found from the top: the first position
// whose digits do not sum to base - 1 decides (and the bottom takes in no carry), so a
// single look almost always settles it.
bool carriesOut(const Split& a, const Split& b, std::size_t I, std::size_t F, unsigned base) {
    for (std::size_t k = 0; k < I + F; ++k) {
        const unsigned s = alignedDigit(a, k, I) + alignedDigit(b, k, I);
        if (s != base - 1) return s >= base;
    }
    return false;
}

// normalize: the result in `out` brought to normal form in place: trailing fraction zeros
// and a bare point cut, leading zeros after the sign (`lead` characters) dropped but one
// before the point, a zero without its sign.
void normalize(std::string& out, std::size_t signLength, std::size_t pointAt) {
    std::size_t end = out.size();
    if (pointAt < end) {
        while (end > pointAt + 1 && out[end - 1] == '0') --end;
        if (end == pointAt + 1) --end;
        out.resize(end);
    }
    std::size_t zeros = 0;
    const std::size_t integerEnd = std::min(pointAt, end);
    while (signLength + zeros + 1 < integerEnd && out[signLength + zeros] == '0') ++zeros;
    if (zeros > 0) out.erase(signLength, zeros);
    if (out.size() == signLength + 1 && out.back() == '0') out = "0";
}

// runSum: sign and a + b on digit runs; nullopt when a character is no digit below the
// base (the literal loop then decides).
std::optional<std::string> runSum(const Split& a, const Split& b, int base, Sign sign) {
    Layout layout;
    layout.integer = std::max(a.integer.size(), b.integer.size());
    layout.fraction = std::max(a.fraction.size(), b.fraction.size());
    const std::size_t signLength = sign == Sign::Minus ? 1 : 0;
    const bool carry =
        carriesOut(a, b, layout.integer, layout.fraction, static_cast<unsigned>(base));
    layout.lead = signLength + (carry ? 1 : 0);
    std::string out(layout.size(), '0');
    char* const integer = out.data() + layout.lead;
    char* const fraction = integer + layout.integer + 1;
    digitruns::DigitRuns runs(base);
    // The fraction: where only the longer one has digits, then where both have.
    const std::size_t fractions = std::min(a.fraction.size(), b.fraction.size());
    const Split& longFraction = a.fraction.size() >= b.fraction.size() ? a : b;
    runs.add(longFraction.fraction.data() + fractions, nullptr, fraction + fractions,
             layout.fraction - fractions, 0);
    unsigned c = runs.add(a.fraction.data(), b.fraction.data(), fraction, fractions, 0);
    // The integer part: where both have digits, then the longer one's lead.
    const std::size_t integers = std::min(a.integer.size(), b.integer.size());
    c = runs.add(a.integer.data() + a.integer.size() - integers,
                 b.integer.data() + b.integer.size() - integers,
                 integer + layout.integer - integers, integers, c);
    const Split& longInteger = a.integer.size() >= b.integer.size() ? a : b;
    c = runs.add(longInteger.integer.data(), nullptr, integer, layout.integer - integers, c);
    if (!runs.allDigits() || (c != 0) != carry) return std::nullopt;
    if (carry) integer[-1] = '1';
    if (sign == Sign::Minus) out[0] = '-';
    if (layout.fraction > 0) integer[layout.integer] = '.';
    normalize(out, signLength, layout.lead + layout.integer);
    return out;
}

// Whether x is greater than y as Bigger finds it for texts of digits: the longer integer
// part, else the first digit that differs, the shorter fraction padded with zeros.
bool greaterDigits(const Split& x, const Split& y) {
    if (x.integer.size() != y.integer.size()) return x.integer.size() > y.integer.size();
    if (const int c = x.integer.compare(y.integer); c != 0) return c > 0;
    const std::size_t common = std::min(x.fraction.size(), y.fraction.size());
    if (const int c = x.fraction.substr(0, common).compare(y.fraction.substr(0, common)); c != 0)
        return c > 0;
    const std::string_view rest = x.fraction.substr(common);
    return rest.find_first_not_of('0') != std::string_view::npos;
}

// runDifference: sign and a - b on digit runs, as the literal loop gives it: the larger
// by Bigger's order first, the sign turned when the operands were swapped.
std::optional<std::string> runDifference(const Split& a, const Split& b, int base, Sign sign) {
    const bool swapped = greaterDigits(b, a);
    const Split& x = swapped ? b : a;
    const Split& y = swapped ? a : b;
    // Bigger's order puts the longer integer part first.
    const bool negative = swapped != (sign == Sign::Minus);
    Layout layout;
    layout.integer = x.integer.size();
    layout.fraction = std::max(x.fraction.size(), y.fraction.size());
    layout.lead = negative ? 1 : 0;
    std::string out(layout.size(), '0');
    char* const integer = out.data() + layout.lead;
    char* const fraction = integer + layout.integer + 1;
    digitruns::DigitRuns runs(base);
    const std::size_t fractions = std::min(x.fraction.size(), y.fraction.size());
    const std::size_t tail = layout.fraction - fractions;
    unsigned borrow =
        x.fraction.size() >= y.fraction.size()
            ? runs.subtract(x.fraction.data() + fractions, nullptr, fraction + fractions, tail, 0)
            : runs.subtract(nullptr, y.fraction.data() + fractions, fraction + fractions, tail, 0);
    borrow = runs.subtract(x.fraction.data(), y.fraction.data(), fraction, fractions, borrow);
    const std::size_t integers = y.integer.size();
    borrow = runs.subtract(x.integer.data() + layout.integer - integers, y.integer.data(),
                           integer + layout.integer - integers, integers, borrow);
    // x is not smaller, so a borrow left over its first digit is dropped, as on paper.
    runs.subtract(x.integer.data(), nullptr, integer, layout.integer - integers, borrow);
    if (!runs.allDigits()) return std::nullopt;
    if (negative) out[0] = '-';
    if (layout.fraction > 0) integer[layout.integer] = '.';
    normalize(out, layout.lead, layout.lead + layout.integer);
    return out;
}

}  // namespace

std::string signedSum(std::string_view sl1, std::string_view sl2, std::string_view Osn, Sign sign) {
    const bool minus = sign == Sign::Minus;
    if (isZeroText(sl1)) return minus ? Chi(digits::withMinus(Chi(sl2))) : Chi(sl2);
    if (isZeroText(sl2)) return minus ? Chi(digits::withMinus(Chi(sl1))) : Chi(sl1);
    const int base = digits::baseOf(Osn);
    const std::optional<Split> a = splitAtPoint(sl1), b = splitAtPoint(sl2);
    if (a && b) {
        if (std::optional<std::string> sum = runSum(*a, *b, base, sign)) return std::move(*sum);
    }
    std::string sum = literalSum(sl1, sl2, base);
    if (minus) return Chi(digits::withMinus(sum));
    return sum;
}

std::string signedDifference(std::string_view umens, std::string_view vicit, std::string_view Osn,
                             Sign sign) {
    const bool minus = sign == Sign::Minus;
    std::string difference;
    if (isZeroText(vicit)) {
        difference = Chi(umens);
    } else if (isZeroText(umens)) {
        difference = vicit.front() == '-' ? Chi(vicit.substr(1)) : Chi(digits::withMinus(vicit));
    } else {
        const int base = digits::baseOf(Osn);
        const std::optional<Split> a = splitAtPoint(umens), b = splitAtPoint(vicit);
        if (a && b) {
            if (std::optional<std::string> d = runDifference(*a, *b, base, sign))
                return std::move(*d);
        }
        difference = literalDifference(umens, vicit, base);
    }
    return minus ? Chi(negatedText(difference)) : difference;
}

std::string Summa(std::string_view sl1, std::string_view sl2, std::string_view Osn) {
    return signedSum(sl1, sl2, Osn, Sign::Plus);
}

std::string Raznost(std::string_view umens, std::string_view vicit, std::string_view Osn) {
    return signedDifference(umens, vicit, Osn, Sign::Plus);
}

std::string Proizv(std::string_view mn1, std::string_view mn2, std::string_view Osn) {
    const limbs::TablesScope tables;
    if (isZeroText(mn1) || isZeroText(mn2)) return "0";
    const limbs::Radix& radix = limbs::radixOf(digits::baseOf(Osn));
    const scaled::Parts a = scaled::split(mn1);
    const scaled::Parts b = scaled::split(mn2);
    // The same text twice is read once and squared: the transforms then take one operand's
    // transform fewer. The factors' words are given up to the product, which frees them
    // before its last transforms.
    limbs::Limbs x = limbs::fromDigits(a.digits(), radix);
    const limbs::Limbs product =
        mn1 == mn2
            ? limbs::squareTaking(std::move(x), radix)
            : limbs::multiplyTaking(std::move(x), limbs::fromDigits(b.digits(), radix), radix);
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
    const limbs::TablesScope tables;
    if (isZeroText(Delimoe)) return "0";
    const limbs::Radix& radix = limbs::radixOf(digits::baseOf(Osn));
    const scaled::Parts dividend = scaled::split(Delimoe);
    const scaled::Parts divisor = scaled::split(Delitel);
    limbs::Limbs divisorValue = limbs::fromDigits(divisor.digits(), radix);
    if (divisorValue.empty()) return "0";
    const std::size_t steps = kStepsPastDividend + (Delimoe.back() == '.' ? 1 : 0);
    // Exact quotient, cut after dividend.fractionDigits + steps digits: a divisor's own
    // fraction digits scale the dividend up by as many places. The operands' words are given
    // up to the division (scaled in place there) and gone before the quotient's text is
    // written.
    limbs::Limbs quotient;
    limbs::divideTaking(scaled::pack(dividend.digits(), divisor.fractionDigits + steps, radix),
                        std::move(divisorValue), radix, &quotient, remainder);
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
    limbs::Limbs divisor = scaled::pack(d.digits(), result.scale - d.fractionDigits, radix);
    if (divisor.empty()) {
        result.zeroDivisor = true;
        return result;
    }
    // Both given up, so that the division scales them and writes its blocks in place.
    limbs::divideTaking(scaled::pack(a.digits(), result.scale - a.fractionDigits, radix),
                        std::move(divisor), radix, &result.quotient, &result.remainder);
    return result;
}

}  // namespace

std::string Chastnoe(std::string_view Delimoe, std::string_view Delitel, std::string_view Osn) {
    const limbs::TablesScope tables;
    if (isZeroText(Delimoe)) return "0";
    const limbs::Radix& radix = limbs::radixOf(digits::baseOf(Osn));
    const WholeDivision division = divideWhole(Delimoe, Delitel, radix);
    if (division.zeroDivisor) return "0";
    return scaled::format(division.quotient, 0, radix);
}

std::string Ostatok(std::string_view Delimoe, std::string_view Delitel, std::string_view Osn) {
    const limbs::TablesScope tables;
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
    PowerBase reduced{limbs::toDigits(limbs::fromDigits(parts.digits(), radix), radix),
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
    // Not a conditional expression: its plain branch would copy the power.
    if (digitCount(power) > kMaxPowerDigits) return "0";
    return power;
}

}  // namespace

std::string Stepen(std::string_view Osnov, std::string_view Pokaz, std::string_view Osn) {
    const limbs::TablesScope tables;
    const bool negative = Bigger("0", Pokaz);
    const std::string_view exponent = negative && !Pokaz.empty() ? Pokaz.substr(1) : Pokaz;
    const unsigned long long count = multiplicationCount(exponent);
    std::string power =
        count == 0 ? "1" : wholePower(Osnov, count, limbs::radixOf(digits::baseOf(Osn)));
    if (negative) power = Delenie("1", power, Osn);
    return power;
}

}  // namespace bazolit
