/*
 * Draws test numerals that repeat for a given seed: below() is the one place that advances
 * engine_, and the other choices go through it. numeral() takes its two parts from digits(),
 * brings them to normal form and only then adds extra zeros and a sign; displayForm() rewrites a
 * finished numeral. Adding, dropping or reordering a draw changes what the same seed gives from
 * there on.
 */
#include "model/random_numerals.hpp"

#include <iterator>
#include <string_view>

namespace bazolit::model {

namespace {

constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

}  // namespace

std::string baseText(int base) {
    return std::to_string(base);
}

std::size_t RandomNumerals::below(std::size_t n) {
    // For n = 0 this also keeps n - 1 from wrapping round to the largest size_t. No draw is used
    // up here.
    if (n <= 1) return 0;
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(engine_);
}

bool RandomNumerals::chance(int percent) {
    // below(100) gives 0..99, so 0 percent never holds and 100 percent always does.
    return static_cast<int>(below(100)) < percent;
}

int RandomNumerals::base() {
    switch (below(8)) {
        case 0:
            return 2;
        case 1:
            return 10;
        case 2:
            return 16;
        default:
            // This range holds 2, 10 and 16 again, so each of them comes up in about 14 percent of
            // draws (1/8 + 5/8 x 1/35) and each other base in about 1.8.
            return 2 + static_cast<int>(below(35));
    }
}

char RandomNumerals::digit(int value) const {
    return kDigits[static_cast<std::size_t>(value)];
}

std::string RandomNumerals::digits(std::size_t length, int base) {
    const int top = base - 1;
    std::string out;
    out.reserve(length);
    const auto uniform = [&] {
        return digit(static_cast<int>(below(static_cast<std::size_t>(base))));
    };
    // Out of ten draws, four are uniform, three are runs, and one each is all top digits, mostly
    // "0" and mostly top digits.
    switch (below(10)) {
        case 0:
        case 1:
        case 2:
        case 3:
            while (out.size() < length) out += uniform();
            break;
        case 4:
        case 5:
        case 6: {
            // Alternating runs of the top digit and of "0", an odd digit now and then where
            // one run meets the next.
            bool high = chance(50);
            while (out.size() < length) {
                // A run may be as long as the whole text; the inner length check cuts it off at
                // the end.
                const std::size_t run = 1 + below(length);
                for (std::size_t i = 0; i < run && out.size() < length; ++i)
                    out += high ? digit(top) : '0';
                if (out.size() < length && chance(30)) out += uniform();
                high = !high;
            }
            break;
        }
        case 7:
            out.assign(length, digit(top));
            break;
        case 8:
            while (out.size() < length) out += chance(15) ? uniform() : '0';
            break;
        default:
            while (out.size() < length) out += chance(15) ? uniform() : digit(top);
            break;
    }
    return out;
}

std::string RandomNumerals::positiveWhole(int base, std::size_t maxDigits) {
    std::string out = digits(1 + below(maxDigits), base);
    if (out.front() == '0')
        out.front() = digit(1 + static_cast<int>(below(static_cast<std::size_t>(base - 1))));
    return out;
}

std::string RandomNumerals::numeral(int base, const Shape& shape) {
    const std::size_t total = below(shape.maxDigits + 1);
    std::string out;
    if (total == 0) {
        if (!shape.emptyAllowed || chance(50)) out.push_back('0');
    } else {
        const bool fraction = chance(shape.fractionPercent);
        const std::size_t fractionLength = fraction ? 1 + below(total) : 0;
        const std::size_t wholeLength = total - fractionLength;
        // A wholeLength of 0 gives "" here, which becomes "0" below, so the text never starts with
        // its point.
        std::string whole = digits(wholeLength, base);
        // Normal form: no leading zero in the integer part, which is "0" when empty.
        const std::size_t firstNonzero = whole.find_first_not_of('0');
        whole = firstNonzero == std::string::npos ? "0" : whole.substr(firstNonzero);
        out = whole;
        if (fractionLength > 0) {
            std::string part = digits(fractionLength, base);
            const std::size_t lastNonzero = part.find_last_not_of('0');
            // A fraction of zeros only becomes one nonzero digit; otherwise the zeros at its end
            // go, "2500" to "25".
            if (lastNonzero == std::string::npos)
                part = std::string(
                    1, digit(1 + static_cast<int>(below(static_cast<std::size_t>(base - 1)))));
            else
                part.resize(lastNonzero + 1);
            out += '.';
            out += part;
        }
    }
    // Zeros go in before the sign, so "7.5" can become "007.5" and then "-007.5". An empty text
    // gets no zeros but may still become "-".
    if (!out.empty() && chance(shape.leadingZerosPercent)) out.insert(0, 1 + below(3), '0');
    if (!out.empty() && chance(shape.trailingZerosPercent)) {
        // Without the point the zeros would change the value: "12" must become "12.00", not
        // "1200".
        if (out.find('.') == std::string::npos) out += '.';
        out.append(1 + below(3), '0');
    }
    if (chance(shape.negativePercent)) out.insert(out.begin(), '-');
    return out;
}

std::string RandomNumerals::displayForm(std::string x) {
    static const char* const zeros[] = {"", "-", ".", "-.", "-0", "0.", "-0.0", "00"};
    if (chance(6)) return zeros[below(std::size(zeros))];
    const std::size_t zeroPoint = x.find("0.");
    // The position test spares a "0" that belongs to a longer integer part: "0.5" and "-0.5" lose
    // it, while "10.5", with the match at 1 but no "-" in front, stays.
    if (chance(10) && (zeroPoint == 0 || (zeroPoint == 1 && x.front() == '-')))
        x.erase(zeroPoint, 1);
    if (chance(5) && !x.empty() && x.find('.') == std::string::npos) x += '.';
    return x;
}

}  // namespace bazolit::model
