#include "numerals/numeral.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "numerals/digits.hpp"

namespace bazolit {

NormalParts normalParts(std::string_view Chislo) {
    constexpr NormalParts kZero{false, false, "0"};
    if (Chislo == "-") return kZero;
    const bool negative = !Chislo.empty() && Chislo.front() == '-';
    std::string_view s = negative ? Chislo.substr(1) : Chislo;
    if (s.size() != 1) {
        // Zeros are taken from the right only while a fraction is there to lose them:
        // the removal stops at the point, so "100.00" keeps its integer zeros. A text that
        // ends in neither loses nothing there, so its point need not be looked for.
        if (!s.empty() && (s.back() == '0' || s.back() == '.') && Drob(s)) {
            while (!s.empty() && s.back() == '0') s.remove_suffix(1);
            if (!s.empty() && s.back() == '.') s.remove_suffix(1);
        }
        while (!s.empty() && s.front() == '0') s.remove_prefix(1);
    } else if (s == ".") {
        s = "0";
    }
    if (s.empty() || s == "0") return kZero;
    return {negative, s.front() == '.', s};
}

std::string Chi(std::string_view Chislo) {
    const NormalParts parts = normalParts(Chislo);
    std::string result;
    result.reserve(parts.body.size() + 2);
    if (parts.negative) result += '-';
    if (parts.zeroBeforePoint) result += '0';
    result += parts.body;
    return result;
}

bool Drob(std::string_view Chislo) {
    return Chislo.find('.') != std::string_view::npos;
}

std::string CelChislo(std::string_view Chislo) {
    const auto point = Chislo.find('.');
    if (point == std::string_view::npos || point == 0) return std::string(Chislo);
    return std::string(Chislo.substr(0, point));
}

std::string DrobChislo(std::string_view Chislo) {
    const auto point = Chislo.find('.');
    if (point == std::string_view::npos) return {};
    return std::string(Chislo.substr(point + 1));
}

namespace {

// A double as a whole number for DecText: cut toward zero, saturated to the range.
long long wholePart(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 9.2e18;
    return static_cast<long long>(std::clamp(std::trunc(value), -kLimit, kLimit));
}

// The value of decimal digits (with at most one point) that a double cannot hold: infinity
// when the whole part is worth anything, else, for a fraction far below the smallest
// double, zero.
double outOfRange(std::string_view number) {
    const bool wholeWorth = number.find_first_not_of('0') < number.find('.');
    return wholeWorth ? std::numeric_limits<double>::infinity() : 0;
}

}  // namespace

std::string Lett(std::string_view N) {
    const double value = DecValue(N);
    if (value >= 10 && value <= 35 && value == std::trunc(value)) {
        return std::string(1, digits::charOf(static_cast<int>(value)));
    }
    return std::string(N);
}

std::string LettObr(std::string_view Letter) {
    if (Letter.size() == 1 && Letter[0] >= 'A' && Letter[0] <= 'Z') {
        return DecText(Letter[0] - 'A' + 10);
    }
    return DecText(wholePart(DecValue(Letter)));
}

double DecValue(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const std::size_t start = i;
    bool point = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit) return 0;
    // A whole number of up to 15 digits (every base text) is exact in a double, so it is
    // read here; the library's reader, whose first call costs more than the operation
    // that asks, takes the rest.
    if (!point && i - start <= 15) {
        std::int64_t whole = 0;
        for (std::size_t k = start; k < i; ++k) whole = whole * 10 + (text[k] - '0');
        const double value = static_cast<double>(whole);
        return negative ? -value : value;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + i, value);
    if (error == std::errc::result_out_of_range) value = outOfRange(text.substr(start, i - start));
    (void)end;
    return negative ? -value : value;
}

std::string DecText(long long value) {
    return std::to_string(value);
}

}  // namespace bazolit
