// The slow model: each operation follows its written steps one by one, on text.

#include "model/literal_model.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace bazolit::model {

namespace {

// Index 0 stands for the value 10, so Lett subtracts 10 from a value and LettObr adds 9 to its
// one-based position: "F" is at index 5 and means 15.
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// A test of spelling, not of value: "00", "0.0" and "-0" do not pass. Callers that must catch
// those run Chi first or use hasZeroValue.
bool isZeroText(std::string_view s) {
    return s.empty() || s == "0";
}

// The digit value of one character, as the steps take it: DecValue of LettObr. Looked up in
// a table that is filled by exactly that call, since it is asked for millions of times.
long long digitValue(char c) {
    // Filled once, on the first call. Characters that are neither digits nor capital letters, such
    // as '-', '.' or 'a', get the value 0, because DecValue finds no digit in them.
    static const std::array<long long, 256> table = [] {
        std::array<long long, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const char ch = static_cast<char>(i);
            t[static_cast<unsigned char>(ch)] =
                static_cast<long long>(DecValue(LettObr(std::string_view(&ch, 1))));
        }
        return t;
    }();
    // The cast keeps a char with a negative value from indexing before the start of the table.
    return table[static_cast<unsigned char>(c)];
}

// The digit value at position i of s; a position beyond the end reads as "", the digit 0.
long long digitValueAt(const std::string& s, std::size_t i) {
    if (i >= s.size()) return static_cast<long long>(DecValue(LettObr("")));
    return digitValue(s[i]);
}

// The digit character of a value: Lett of its DecText (more than one character when the
// value is above 35, which only digits not below the base can bring about).
std::string digitText(long long value) {
    // Holds one-character texts for 0..35. Anything outside goes through Lett unchanged, so 36
    // yields the two characters "36".
    static const std::array<std::string, 36> table = [] {
        std::array<std::string, 36> t;
        for (long long v = 0; v < 36; ++v) t[static_cast<std::size_t>(v)] = Lett(DecText(v));
        return t;
    }();
    if (value >= 0 && value < 36) return table[static_cast<std::size_t>(value)];
    return Lett(DecText(value));
}

// The alignment shared by Summa and Raznost: equal fraction lengths, then equal integer
// lengths, so that both texts have the same length and the point at the same place.
void align(std::string& a, std::string& b) {
    // With "12.5" and "3", the second becomes "3.0" here and "03.0" at the end. Fractions grow on
    // the right and integer parts on the left, so neither value changes.
    if (Drob(a) && !Drob(b)) {
        b += '.';
        b.append(DrobChislo(a).size(), '0');
    } else if (Drob(b) && !Drob(a)) {
        a += '.';
        a.append(DrobChislo(b).size(), '0');
    } else if (Drob(a) && Drob(b)) {
        const std::size_t fa = DrobChislo(a).size();
        const std::size_t fb = DrobChislo(b).size();
        if (fa < fb) a.append(fb - fa, '0');
        if (fb < fa) b.append(fa - fb, '0');
    }
    const std::size_t la = CelChislo(a).size();
    const std::size_t lb = CelChislo(b).size();
    if (la < lb) a.insert(0, lb - la, '0');
    if (lb < la) b.insert(0, la - lb, '0');
}

// s = "", then d times s = Summa(s, x, Osn): a digit added to itself. The same (x, d, base)
// comes up again and again in every product, so the sum is kept once computed.
std::string repeatedSum(char x, long long d, std::string_view Osn) {
    // One map per thread, so no lock is needed. The key joins base, digit and count with '|', for
    // example "10|7|3", whose sum runs through "7", "14" and "21". A count of 0 gives the empty
    // text, which Summa takes as zero.
    thread_local std::map<std::string, std::string> known;
    std::string key(Osn);
    key += '|';
    key += x;
    key += '|';
    key += DecText(d);
    const auto found = known.find(key);
    if (found != known.end()) return found->second;
    std::string s;
    const std::string xs(1, x);
    for (long long k = 0; k < d; ++k) s = Summa(s, xs, Osn);
    known.emplace(key, s);
    return s;
}

// The products of one divisor by the candidate digits, each computed with Proizv the first
// time it is asked for. The divisor stays the same for a whole division, so the products do.
class CandidateProducts {
public:
    // Both texts are copied, so the object does not depend on the caller's views. The divisor must
    // be nonzero and already in the form Chi gives, because reaches compares it as text.
    CandidateProducts(std::string_view Delitel, std::string_view Osn)
        : divisor_(Delitel), base_(Osn) {}

    // The reference holds until a call with a larger d resizes the vector. quotientDigit asks for
    // the largest digit first, so its later requests find the vector long enough.
    const std::string& product(long long d) {
        const auto i = static_cast<std::size_t>(d);
        if (i >= products_.size()) products_.resize(i + 1);
        if (!products_[i]) products_[i] = Proizv(divisor_, digitText(d), base_);
        return *products_[i];
    }

    // Gives the largest digit whose product with the divisor does not exceed r, together with that
    // product, which the caller then subtracts.
    QuotientStep quotientDigit(std::string_view r) {
        const std::string current = Chi(r);
        // Going down from base - 1 makes the first product that fits the right one. For divisor 7
        // and r "23" in base 10, 63 down to 28 are too large and 21 fits, giving the digit 3.
        for (long long d = static_cast<long long>(DecValue(base_)) - 1; d >= 1; --d) {
            const std::string& p = product(d);
            if (current == p || Bigger(current, p)) return {digitText(d), p};
        }
        // Not reached for a nonzero divisor: the divisor times 1 is the divisor itself, and
        // the search is entered only when r is not below it.
        assert(false);
        // With asserts compiled out, the digit 0 and product "0" leave r as it was.
        return {"0", "0"};
    }

    bool reaches(std::string_view r) const {
        // Bigger decides by integer length first, so "007" would outrank "10". Chi removes the
        // leading zeros that r gathers when a remainder of "0" is followed by the next digit.
        const std::string current = Chi(r);
        return current == divisor_ || Bigger(current, divisor_);
    }

private:
    std::string divisor_;
    std::string base_;
    // Indexed by digit value; an empty slot means the product has not been computed yet.
    std::vector<std::optional<std::string>> products_;
};

// Whether every digit of the text has the value 0 (points aside).
bool hasZeroValue(std::string_view s) {
    for (const char c : s)
        if (c != '.' && digitValue(c) != 0) return false;
    return true;
}

// The whole long division without points that Chastnoe and Ostatok share.
struct WholeDivision {
    std::string quotient;
    std::string remainder;
};

// Expects unsigned digit strings without points. For 157 / 12 in base 10, r goes "1", "15", "37",
// the digits are 0, 1, 3, and the result is quotient "13" with remainder "1".
WholeDivision wholeDivision(std::string_view Delimoe, std::string_view Delitel,
                            std::string_view Osn) {
    if (isZeroText(Delimoe)) return {"0", "0"};
    // Tested by value, because the digit search below relies on a divisor that is not zero in any
    // spelling.
    if (hasZeroValue(Delitel)) return {"0", "0"};
    CandidateProducts candidates(Delitel, Osn);
    std::string rest(Delimoe);
    std::string r;
    std::string q;
    while (!rest.empty()) {
        // Appending a digit on the right is the "bring down" of written division: r becomes r
        // times the base plus that digit.
        r += rest.front();
        rest.erase(0, 1);
        if (candidates.reaches(r)) {
            const QuotientStep step = candidates.quotientDigit(r);
            q += step.digit;
            r = Raznost(r, step.product, Osn);
        } else {
            // A zero is written even before the first nonzero digit, so each dividend digit yields
            // one quotient digit. Chi drops the leading ones at the end.
            q += '0';
        }
    }
    return {Chi(q), Chi(r)};
}

std::string withoutPoint(std::string_view s) {
    const std::size_t point = s.find('.');
    if (point == std::string_view::npos) return std::string(s);
    std::string out(s.substr(0, point));
    out += s.substr(point + 1);
    return out;
}

// "3." and "3" both give 0; a caller that has to tell them apart asks Drob as well.
std::size_t fractionLength(std::string_view s) {
    const std::size_t point = s.find('.');
    return point == std::string_view::npos ? 0 : s.size() - point - 1;
}

// A value as the whole number DecText writes: cut toward zero, and held within
// +-9200000000000000000 (the whole numbers a long long holds, with a margin that a double
// reaches exactly), so that a numeral's worth of digits read as one value is no fault.
long long wholeNumber(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 9.2e18;
    // Cutting and clamping come before the cast, since converting an infinity or an out-of-range
    // double to long long is undefined. DecValue can return infinity for a very long numeral.
    return static_cast<long long>(std::clamp(std::trunc(value), -kLimit, kLimit));
}

}  // namespace

// ---- Numerals ----------------------------------------------------------------------------

std::string Chi(std::string_view Chislo) {
    std::string s(Chislo);
    if (s == "-") s = "0";
    bool negative = false;
    if (!s.empty() && s.front() == '-') {
        s.erase(0, 1);
        negative = true;
    }
    if (s.size() != 1) {
        // Trailing zeros go only when there is a point; without this test "100" would shrink to
        // "1".
        if (Drob(s)) {
            while (!s.empty() && s.back() == '0') s.pop_back();
            if (!s.empty() && s.back() == '.') s.pop_back();
        }
        while (!s.empty() && s.front() == '0') s.erase(0, 1);
        // The loop above also eats the zero before the point, turning "0.5" into ".5", so it is
        // put back here.
        if (!s.empty() && s.front() == '.') s.insert(0, "0");
    } else if (s == ".") {
        s = "0";
    }
    // Zero is returned before the sign is added back, so "-0" never comes out.
    if (s.empty() || s == "0") return "0";
    return negative ? "-" + s : s;
}

bool Drob(std::string_view Chislo) {
    return Chislo.find('.') != std::string_view::npos;
}

// Without a point the whole text is the integer part. A text that starts with a point has nothing
// before it and is returned whole, so callers that need an integer part pass numerals with a
// written zero, as in "0.5".
std::string CelChislo(std::string_view Chislo) {
    const std::string_view before = Chislo.substr(0, Chislo.find('.'));
    return std::string(before.empty() ? Chislo : before);
}

// The result is empty both for "5" and for "5.".
std::string DrobChislo(std::string_view Chislo) {
    const std::size_t point = Chislo.find('.');
    if (point == std::string_view::npos) return "";
    return std::string(Chislo.substr(point + 1));
}

// Takes the decimal text of a value and gives its digit character: "15" becomes "F". Texts outside
// 10..35 or with a fraction come back unchanged.
std::string Lett(std::string_view N) {
    const double value = DecValue(N);
    // The steps name a letter only for the whole values 10..35.
    if (value >= 10 && value <= 35 && value == static_cast<double>(static_cast<long long>(value)))
        return std::string(1, kLetters[static_cast<std::size_t>(value) - 10]);
    return std::string(N);
}

// The inverse of Lett, giving decimal text: "F" matches at i = 6 and yields "15". Other text is
// read as a number and cut to a whole one, so "7" stays "7" and a lowercase letter gives "0".
std::string LettObr(std::string_view Letter) {
    for (std::size_t i = 1; i <= kLetters.size(); ++i)
        if (Letter == kLetters.substr(i - 1, 1)) return DecText(static_cast<long long>(i + 9));
    return DecText(wholeNumber(DecValue(Letter)));
}

// Reads the longest numeral at the start of the text and ignores the rest: "12x" gives 12, "1.2.3"
// gives 1.2, and a text without a leading numeral gives 0.
double DecValue(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string number;
    bool digitSeen = false;
    bool pointSeen = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            number += c;
            digitSeen = true;
        } else if (c == '.' && !pointSeen) {
            number += c;
            pointSeen = true;
        } else {
            break;
        }
    }
    // Past this point number holds at least one digit, so front() and back() below are valid.
    if (!digitSeen) return 0;
    if (number.front() == '.') number.insert(0, "0");
    if (number.back() == '.') number.pop_back();
    // from_chars leaves value untouched when the result is out of range, which is why that case is
    // settled from the text itself.
    double value = 0;
    if (std::from_chars(number.data(), number.data() + number.size(), value).ec ==
        std::errc::result_out_of_range) {
        // Beyond the range of a double: a whole part of any worth is too large (infinity), a
        // fraction with only zeros before the point too small (zero).
        const bool wholeWorth = number.find_first_not_of('0') < number.find('.');
        // Without a point, find returns npos, the largest size_t, so a nonzero digit anywhere
        // counts as part of the whole number.
        value = wholeWorth ? std::numeric_limits<double>::infinity() : 0;
    }
    return negative ? -value : value;
}

std::string DecText(long long value) {
    return std::to_string(value);
}

// A strict comparison: sign first, then integer length, then digit by digit. It needs no base,
// since digit values order the same way in each, but the integer parts must have no leading zeros.
bool Bigger(std::string_view Chisl1, std::string_view Chisl2) {
    std::string a(Chisl1);
    std::string b(Chisl2);
    bool result = false;
    const bool aNegative = !a.empty() && a.front() == '-';
    const bool bNegative = !b.empty() && b.front() == '-';
    if (aNegative && !bNegative) {
        result = false;
    } else if (bNegative && !aNegative) {
        result = true;
    } else {
        const bool bothNegative = aNegative && bNegative;
        if (bothNegative) {
            a.erase(0, 1);
            b.erase(0, 1);
        }
        const std::size_t la = CelChislo(a).size();
        const std::size_t lb = CelChislo(b).size();
        if (la != lb) {
            result = la > lb;
        } else {
            if (Drob(a) || Drob(b)) {
                // Gives both texts a point and then equal length, so equal indexes mean equal
                // places: "3" against "3.5" is compared as "3.0" against "3.5".
                if (Drob(a) && !Drob(b)) b += '.';
                if (Drob(b) && !Drob(a)) a += '.';
                if (a.size() < b.size()) a.append(b.size() - a.size(), '0');
                if (b.size() < a.size()) b.append(a.size() - b.size(), '0');
            }
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (a[i] == '.') continue;
                const long long da = digitValueAt(a, i);
                const long long db = digitValueAt(b, i);
                if (da > db) {
                    result = true;
                    break;
                }
                if (db > da) {
                    result = false;
                    break;
                }
            }
        }
        // Among negatives the larger magnitude is the smaller number. The flip also turns "equal"
        // into true, which the test for a == b below takes back.
        if (bothNegative) result = !result;
    }
    if (a == b) result = false;
    return result;
}

// ---- Magnitude arithmetic ----------------------------------------------------------------

std::string Summa(std::string_view sl1, std::string_view sl2, std::string_view Osn) {
    if (isZeroText(sl1)) return Chi(sl2);
    if (isZeroText(sl2)) return Chi(sl1);
    std::string a(sl1);
    std::string b(sl2);
    align(a, b);
    const double base = DecValue(Osn);
    std::string result;
    long long carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] == '.') {
            // The point is copied without touching the carry, which passes on to the integer part:
            // in 0.9 + 0.2 the tenths give 11, so 1 is written and 1 carried, ending in "1.1".
            result.insert(0, ".");
            continue;
        }
        const long long n = carry + digitValueAt(a, i) + digitValueAt(b, i);
        // With digits below the base, n is at most 2 * base - 1, so one subtraction is enough and
        // the carry is 0 or 1. F + 1 in base 16 makes 16: digit 0, carry 1.
        if (static_cast<double>(n) >= base) {
            result.insert(0, digitText(n - static_cast<long long>(base)));
            carry = 1;
        } else {
            result.insert(0, digitText(n));
            carry = 0;
        }
    }
    if (carry == 1) result.insert(0, "1");
    return Chi(result);
}

// Column subtraction of magnitudes whose result may be negative. The larger operand goes on top,
// and the sign records whether they were exchanged.
std::string Raznost(std::string_view umens, std::string_view vicit, std::string_view Osn) {
    if (isZeroText(vicit)) return Chi(umens);
    if (isZeroText(umens)) {
        // Zero minus a negative number is its magnitude, so the sign is dropped rather than
        // doubled.
        if (vicit.front() == '-') return Chi(vicit.substr(1));
        return Chi("-" + std::string(vicit));
    }
    std::string a(umens);
    std::string b(vicit);
    bool negative = false;
    // With the larger number on top no borrow is left over after the leftmost column. 5 - 12 is
    // worked as 12 - 05, giving "07", and the sign and Chi make it "-7".
    if (Bigger(b, a)) {
        std::swap(a, b);
        negative = true;
    }
    align(a, b);
    const double base = DecValue(Osn);
    std::string result;
    long long borrow = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] == '.') {
            result.insert(0, ".");
            continue;
        }
        const long long n = digitValueAt(a, i) - digitValueAt(b, i) - borrow;
        if (n < 0) {
            // A negative column borrows one base from the next place: 2 - 5 is -3, so 7 is written
            // and 1 is taken from the column to the left.
            result.insert(0, digitText(n + static_cast<long long>(base)));
            borrow = 1;
        } else {
            result.insert(0, digitText(n));
            borrow = 0;
        }
    }
    if (negative) result.insert(0, "-");
    return Chi(result);
}

// Written column multiplication of unsigned numerals: points are taken out, one row R is formed
// per digit of the second factor, the rows are summed in P, and the point goes back f1 + f2 places
// from the right.
std::string Proizv(std::string_view mn1, std::string_view mn2, std::string_view Osn) {
    if (isZeroText(mn1) || isZeroText(mn2)) return "0";
    std::string a(mn1);
    std::size_t f1 = 0;
    if (Drob(mn1)) {
        f1 = DrobChislo(mn1).size();
        a = withoutPoint(mn1);
    }
    std::string b(mn2);
    std::size_t f2 = 0;
    if (Drob(mn2)) {
        f2 = DrobChislo(mn2).size();
        b = withoutPoint(mn2);
    }

    std::string P;
    for (std::size_t j = b.size(); j-- > 0;) {
        const long long d = digitValue(b[j]);
        std::string R;
        std::string c;
        for (std::size_t i = a.size(); i-- > 0;) {
            std::string s = repeatedSum(a[i], d, Osn);
            // Adding the empty carry runs the text through Chi, so s has at least one character
            // and s.back() is valid even when d is 0.
            s = Summa(s, c, Osn);
            R.insert(0, 1, s.back());
            // For digits below the base, s is at most (base - 1) * base, which fits in two digits;
            // the first is the carry and the last belongs to this column.
            c = s.size() == 2 ? s.substr(0, 1) : "";
        }
        // The zeros shift the row to its place, as in written multiplication. The last carry then
        // goes in front as the leading digit.
        R.append(b.size() - 1 - j, '0');
        R.insert(0, c);
        P = Summa(P, R, Osn);
    }

    const std::size_t f = f1 + f2;
    // Summa strips leading zeros, so P may be shorter than the fraction. In 0.2 * 0.3 P is "6"
    // with f = 2, padded to "06" and then "0.06".
    if (P.size() <= f) {
        P.insert(0, f - P.size(), '0');
        P.insert(0, "0.");
    } else if (f > 0) {
        P.insert(P.size() - f, ".");
    }
    return Chi(P);
}

// The same downward search as CandidateProducts::quotientDigit, but it computes each product anew
// and may be called with r below the divisor, where it gives the digit 0.
QuotientStep QuotientDigit(std::string_view r, std::string_view Delitel, std::string_view Osn) {
    const std::string current = Chi(r);
    for (long long d = static_cast<long long>(DecValue(Osn)) - 1; d >= 1; --d) {
        const std::string D = digitText(d);
        const std::string P = Proizv(Delitel, D, Osn);
        if (current == P || Bigger(current, P)) return {D, P};
    }
    return {"0", "0"};
}

// Division digit by digit for a nonzero divisor without a point; Delenie sends other divisors
// elsewhere. The quotient is cut, not rounded: 1 / 3 gives "0." and fourteen threes.
std::string longDivision(std::string_view Delimoe, std::string_view Delitel, std::string_view Osn) {
    if (isZeroText(Delimoe)) return "0";
    CandidateProducts candidates(Delitel, Osn);
    std::string rest(Delimoe);
    std::string r;
    std::string q;
    bool pointAdded = false;
    int counter = 0;
    while (counter != 15) {
        // The dividend's own point moves into the quotient at the same place. This pass brings
        // down no digit, so it leaves the counter alone.
        if (!rest.empty() && rest.front() == '.') {
            rest.erase(0, 1);
            q += '.';
            continue;
        }
        if (!rest.empty()) {
            r += rest.front();
            rest.erase(0, 1);
        } else {
            r += '0';
            // Runs once, when the dividend's digits are used up. If the dividend had a point of
            // its own, q now holds two, and the cleanup after the loop keeps the first: 2.5 / 2
            // builds "1.2.5..." and ends as "1.25".
            if (!pointAdded) {
                q += '.';
                pointAdded = true;
            }
        }
        if (candidates.reaches(r)) {
            const QuotientStep step = candidates.quotientDigit(r);
            q += step.digit;
            r = Raznost(r, step.product, Osn);
        } else {
            q += '0';
        }
        // The step that brings down the last dividend character already counts, so fourteen more
        // follow it.
        if (rest.empty()) ++counter;
    }
    const std::size_t first = q.find('.');
    if (first != std::string::npos) {
        // Goes from the end backwards, so an erase does not shift the positions still to be
        // visited.
        for (std::size_t i = q.size(); i-- > first + 1;)
            if (q[i] == '.') q.erase(i, 1);
    }
    return Chi(q);
}

// Tells CutQuotient where longDivision would stop for this dividend: "1" gives 14 digits, "2.5"
// gives 15, and "5." also gives 15.
std::size_t quotientFractionDigits(std::string_view Delimoe) {
    // The counted steps start with the one that brings down the last character; a bare point
    // at the end is no digit, so the step after it is the first counted one.
    const std::size_t k = fractionLength(Delimoe);
    const bool barePoint = Drob(Delimoe) && k == 0;
    return k + 14 + (barePoint ? 1 : 0);
}

std::string CutQuotient(std::string_view Delimoe, std::string_view Delitel, std::string_view Osn,
                        std::size_t fractionDigits) {
    // Delimoe x b^K / Delitel = (A x b^(K - k + m)) / D with A and D the digit strings
    // without points, k and m their fraction lengths: a division of whole numbers.
    const std::size_t k = fractionLength(Delimoe);
    const std::size_t m = fractionLength(Delitel);
    // The difference below is unsigned, so a smaller fractionDigits would wrap around to a huge
    // length.
    assert(fractionDigits >= k);
    std::string dividend = withoutPoint(Delimoe);
    // For 1 / 0.4 with two fraction digits, k = 0 and m = 1, so the division is 1000 / 4 = 250.
    // Placing the point gives "2.50", and Chi makes it "2.5".
    dividend.append(fractionDigits - k + m, '0');
    std::string q = wholeDivision(dividend, Chi(withoutPoint(Delitel)), Osn).quotient;
    if (fractionDigits == 0) return Chi(q);
    // Leaves at least one digit before the point: "5" with two fraction digits becomes "005" and
    // then "0.05".
    if (q.size() <= fractionDigits) q.insert(0, fractionDigits + 1 - q.size(), '0');
    q.insert(q.size() - fractionDigits, ".");
    return Chi(q);
}

// Settles zero operands first, because both division paths rely on a nonzero divisor, then chooses
// the path by whether the divisor has a point.
std::string Delenie(std::string_view Delimoe, std::string_view Delitel, std::string_view Osn) {
    if (isZeroText(Delimoe)) return "0";
    if (hasZeroValue(Delitel)) return "0";
    if (Drob(Delitel)) return CutQuotient(Delimoe, Delitel, Osn, quotientFractionDigits(Delimoe));
    return longDivision(Delimoe, Delitel, Osn);
}

std::string Chastnoe(std::string_view Delimoe, std::string_view Delitel, std::string_view Osn) {
    return wholeDivision(Delimoe, Delitel, Osn).quotient;
}

std::string Ostatok(std::string_view Delimoe, std::string_view Delitel, std::string_view Osn) {
    return wholeDivision(Delimoe, Delitel, Osn).remainder;
}

// Repeated multiplication, with the reciprocal taken for a negative exponent: 2 to the -3 is 1 / 8
// = "0.125" in base 10. Pokaz is read as decimal text whatever Osn is, and exponent 0 gives "1".
std::string Stepen(std::string_view Osnov, std::string_view Pokaz, std::string_view Osn) {
    std::string r = "1";
    std::string exponent(Pokaz);
    bool negative = false;
    if (Bigger("0", exponent)) {
        // An empty exponent also gets here, since Bigger ranks "0" above the shorter empty text.
        // There is no sign to erase then, and the result is 1 / 1.
        if (!exponent.empty()) exponent.erase(0, 1);
        negative = true;
    }
    const double times = DecValue(exponent);
    // A fractional exponent counts by its whole part: 2.5 multiplies twice.
    for (long long i = 1; static_cast<double>(i) <= times; ++i) r = Proizv(r, Osnov, Osn);
    if (negative) r = Delenie("1", r, Osn);
    return Chi(r);
}

// ---- Signed operations -------------------------------------------------------------------

namespace {

bool isNegative(const std::string& s) {
    return !s.empty() && s.front() == '-';
}

// Expects text already passed through Chi, so that a sign can only be the first character.
std::string magnitude(const std::string& s) {
    return isNegative(s) ? s.substr(1) : s;
}

}  // namespace

// Reduces signed addition to Summa and Raznost on magnitudes. With one negative operand, its
// magnitude is subtracted from the other: -5 + 3 becomes Raznost("3", "5"), which is "-2".
std::string OpSumma(std::string_view sl1, std::string_view sl2, std::string_view Osn) {
    const std::string x = Chi(sl1);
    const std::string y = Chi(sl2);
    const std::string a = magnitude(x);
    const std::string b = magnitude(y);
    std::string text;
    if (x == "0")
        text = y;
    else if (y == "0")
        text = x;
    else if (isNegative(x) && isNegative(y))
        text = "-" + Summa(a, b, Osn);
    else if (isNegative(x))
        text = Raznost(b, a, Osn);
    else if (isNegative(y))
        text = Raznost(a, b, Osn);
    else
        text = Summa(a, b, Osn);
    return Chi(text);
}

// The zero cases come first, so that the sign cases below see two nonzero numbers and can work on
// magnitudes alone.
std::string OpRaznost(std::string_view umens, std::string_view vicit, std::string_view Osn) {
    const std::string x = Chi(umens);
    const std::string y = Chi(vicit);
    const std::string a = magnitude(x);
    const std::string b = magnitude(y);
    std::string text;
    if (y == "0") {
        text = x;
    } else if (x == "0") {
        text = isNegative(y) ? b : "-" + y;
    } else if (isNegative(x) && isNegative(y)) {
        const std::string t = Raznost(a, b, Osn);
        // Uses -a - (-b) = -(a - b), so the sign of the difference is turned: for -3 - (-5), t is
        // "-2" and the result "2". Equal operands make "-0", which the final Chi turns into "0".
        text = isNegative(t) ? t.substr(1) : "-" + t;
    } else if (isNegative(x)) {
        text = "-" + Summa(b, a, Osn);
    } else if (isNegative(y)) {
        text = Summa(a, b, Osn);
    } else {
        text = Raznost(a, b, Osn);
    }
    return Chi(text);
}

// Multiplies magnitudes and adds a minus when the signs differ. Chi at the end clears the sign if
// a product comes out as zero.
std::string OpProizv(std::string_view mn1, std::string_view mn2, std::string_view Osn) {
    const std::string x = Chi(mn1);
    const std::string y = Chi(mn2);
    std::string text;
    if (x == "0" || y == "0")
        text = "0";
    else if (isNegative(x) != isNegative(y))
        text = "-" + Proizv(magnitude(x), magnitude(y), Osn);
    else
        text = Proizv(magnitude(x), magnitude(y), Osn);
    return Chi(text);
}

std::string OpDelenie(std::string_view Delimoe, std::string_view Delitel, std::string_view Osn,
                      const std::function<void()>& onZeroDivisor) {
    const std::string x = Chi(Delimoe);
    const std::string y = Chi(Delitel);
    std::string text;
    // The dividend is tested first, so 0 / 0 gives "0" without calling onZeroDivisor.
    if (x == "0") {
        text = "0";
    } else if (y == "0") {
        // The callback is optional; calling an empty std::function would throw. If it returns
        // normally, the result is "0".
        if (onZeroDivisor) onZeroDivisor();
        text = "0";
    } else if (isNegative(x) != isNegative(y)) {
        text = "-" + Delenie(magnitude(x), magnitude(y), Osn);
    } else {
        text = Delenie(magnitude(x), magnitude(y), Osn);
    }
    return Chi(text);
}

// ---- Base conversion ---------------------------------------------------------------------

std::string Perevod(std::string_view Chislo, std::string_view OldOsn, std::string_view NewOsn) {
    std::string c = Chi(Chislo);
    // 0 and 1 are written alike in each base, and equal bases need no conversion beyond Chi.
    if (OldOsn == NewOsn || c == "0" || c == "1") return c;
    bool negative = false;
    if (c.front() == '-') {
        c.erase(0, 1);
        negative = true;
    }
    std::string r;
    // Ten is the working base of all conversions, so a number already in it or bound for it needs
    // just one half of the route.
    if (DecValue(OldOsn) == 10)
        r = TransFrom10(c, NewOsn);
    else if (DecValue(NewOsn) == 10)
        r = TransTo10(c, OldOsn);
    else
        r = Trans(c, OldOsn, NewOsn);
    // A tiny fraction can be cut to "0" on the way, and then the sign must not come back.
    if (negative && r != "0") return "-" + r;
    return r;
}

std::string Trans(std::string_view Chislo, std::string_view OldOsn, std::string_view NewOsn) {
    return TransFrom10(TransTo10(Chislo, OldOsn), NewOsn);
}

// Sums each digit times its power of Osn, all in decimal: "1F" from base 16 is 15 * 1 + 1 * 16 =
// "31". Expects an unsigned numeral.
std::string TransTo10(std::string_view Chislo, std::string_view Osn) {
    std::string S;
    const std::size_t n = CelChislo(Chislo).size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view d = Chislo.substr(n - 1 - i, 1);
        const std::string w = Stepen(Osn, DecText(static_cast<long long>(i)), "10");
        S = Summa(S, Proizv(LettObr(d), w, "10"), "10");
    }
    if (!Drob(Chislo)) return S;
    const std::string F = DrobChislo(Chislo);
    const std::size_t m = F.size();
    for (std::size_t i = 1; i <= m; ++i) {
        const std::string_view d = std::string_view(F).substr(i - 1, 1);
        // Negative exponents give the weights right of the point: "0.8" in base 16 is 8 * 0.0625 =
        // "0.5". Weights that do not end, such as 1 / 3, are cut by Delenie, so the sum is cut as
        // well.
        const std::string w = Stepen(Osn, DecText(-static_cast<long long>(i)), "10");
        S = Summa(S, Proizv(LettObr(d), w, "10"), "10");
    }
    return S;
}

// The two parts convert independently and are then joined. TransFrom10D brings its own point, or
// nothing when no fraction is left: "31.5" to base 16 is "1F" + ".8".
std::string TransFrom10(std::string_view Chislo, std::string_view Osn) {
    if (!Drob(Chislo)) return TransFrom10C(Chislo, Osn);
    return TransFrom10C(CelChislo(Chislo), Osn) + TransFrom10D(DrobChislo(Chislo), Osn);
}

std::string TransFrom10C(std::string_view Chislo, std::string_view Osn) {
    std::string q(Chislo);
    std::string digits;
    // Remainders come out lowest digit first, so each goes in front: 31 in base 16 leaves 15, then
    // 1, giving "1F". The quotient shrinks to "0" for an Osn above 1; an input of "0" skips the
    // loop.
    while (q != "0") {
        const std::string r = Ostatok(q, Osn, "10");
        digits.insert(0, Lett(r));
        q = Chastnoe(q, Osn, "10");
    }
    return digits.empty() ? "0" : digits;
}

// Takes just the digits after the point. Each multiplication by Osn pushes the next digit into the
// integer part: 0.625 in base 2 gives 1.25, 0.5 and 1, hence ".101".
std::string TransFrom10D(std::string_view Chislo, std::string_view Osn) {
    std::string m = "0." + std::string(Chislo);
    std::string s = ".";
    // The point counts towards the 16 characters, so with one-character digits the fraction is cut
    // after 15 places.
    while (s.size() < 16) {
        const std::string t = Proizv(m, Osn, "10");
        // Keeps the fraction alone for the next round. When t is whole this is "0.", which Proizv
        // multiplies to "0", so the remaining places fill with zeros.
        m = "0." + DrobChislo(t);
        s += Lett(CelChislo(t));
    }
    while (s.back() == '0' || s.back() == '.') {
        // Checked before pop_back, so s never becomes empty under back(). A fraction of zeros
        // alone gives "", and no bare point is joined to the integer part.
        if (s == ".") return "";
        s.pop_back();
    }
    return s;
}

}  // namespace bazolit::model
