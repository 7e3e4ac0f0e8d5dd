#pragma once
// What the fuzz targets share: numerals drawn from the fuzzer's bytes, the shapes a display
// line may take, and a check that stops the run with a readable report. libFuzzer keeps the
// input of a run that aborts, so every failed check leaves a reproducer behind.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display/numeral_shape.hpp"
#include "robustness/shown.hpp"

namespace bazolit::fuzz {

inline constexpr std::string_view kDigitChars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// A text for a report line, escaped and cut short (the same as the robustness tables print).
using robustness::shown;

// Check: the texts of one case, named, and the checks on it. A failed check prints what
// failed and every text of the case, then aborts.
class Check {
public:
    // with: a text to show when a check of this case fails.
    // Const, so that a check passed on as const can still name what it looks at.
    const Check& with(std::string_view name, std::string_view text) const {
        texts_.emplace_back(std::string(name), std::string(text));
        return *this;
    }

    void holds(bool ok, std::string_view what) const {
        if (!ok) fail(what, {});
    }

    void equal(std::string_view what, std::string_view got, std::string_view expected) const {
        if (got != expected)
            fail(what, {{"got", std::string(got)}, {"expected", std::string(expected)}});
    }

private:
    [[noreturn]] void fail(std::string_view what,
                           const std::vector<std::pair<std::string, std::string>>& more) const {
        std::fprintf(stderr, "\n*** check failed: %.*s\n", static_cast<int>(what.size()),
                     what.data());
        using Texts = std::vector<std::pair<std::string, std::string>>;
        for (const Texts* list : {static_cast<const Texts*>(&texts_), &more}) {
            for (const auto& [name, text] : *list) {
                std::fprintf(stderr, "    %-10s %s\n", name.c_str(), shown(text).c_str());
            }
        }
        std::abort();
    }

    mutable std::vector<std::pair<std::string, std::string>> texts_;
};

// The digit values and the shape of the display line, shared with the random walk.
using testing::digitValue;
using testing::isNumeralOf;

// isNormalOf: a numeral of base in normal form: "0", or an optional "-", an integer part
// without leading zeros ("0" before a fraction), and a fraction without trailing zeros.
inline bool isNormalOf(std::string_view text, int base) {
    if (!isNumeralOf(text, base)) return false;
    if (text == "0") return true;
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    if (whole.empty() || (whole.size() > 1 && whole.front() == '0')) return false;
    if (point == std::string_view::npos) return whole != "0";
    const std::string_view fraction = text.substr(point + 1);
    return !fraction.empty() && fraction.back() != '0';
}

// The number of digits after the point; 0 without a point.
inline std::size_t fractionDigits(std::string_view text) {
    const std::size_t point = text.find('.');
    return point == std::string_view::npos ? 0 : text.size() - point - 1;
}

// Numerals built from the fuzzer's bytes. Lengths up to kShortDigits are common; longer
// ones up to kLongDigits come from a short pattern of the input repeated, so that a few
// bytes make a numeral of thousands of digits with long runs of one digit.
class NumeralSource {
public:
    static constexpr std::size_t kShortDigits = 30;
    static constexpr std::size_t kLongDigits = 20000;

    explicit NumeralSource(FuzzedDataProvider& in) : in_(in) {}

    // A number of digits: mostly 0..kShortDigits, one time in eight up to kLongDigits.
    std::size_t digitCount() {
        const auto pick = in_.ConsumeIntegral<std::uint8_t>();
        if (pick < 224) return pick % (kShortDigits + 1);
        return kShortDigits + 1 + in_.ConsumeIntegralInRange<std::size_t>(0, kLongDigits);
    }

    // `count` digits of base: bytes 0x00..0x0F give "0", 0xF0..0xFF the top digit, the rest
    // their value modulo the base. The fuzzer loves 0x00 and 0xFF, and runs of "0" and of
    // the top digit are where carries and borrows go wrong.
    std::string digits(std::size_t count, int base) {
        if (count == 0) return {};
        const std::string pattern =
            in_.ConsumeBytesAsString(in_.ConsumeIntegralInRange<std::size_t>(1, 16));
        std::string out(count, '0');
        if (pattern.empty()) return out;
        for (std::size_t i = 0; i < count; ++i) {
            const auto byte = static_cast<unsigned char>(pattern[i % pattern.size()]);
            const int value = byte < 0x10 ? 0 : byte >= 0xF0 ? base - 1 : byte % base;
            out[i] = kDigitChars[static_cast<std::size_t>(value)];
        }
        return out;
    }

    // An unsigned numeral in normal form with at most about count digits, fraction or not.
    std::string normal(int base, bool fraction = true) {
        std::string whole = digits(digitCount(), base);
        std::string part;
        if (fraction && in_.ConsumeBool()) part = digits(digitCount(), base);
        whole.erase(0, whole.find_first_not_of('0'));
        if (whole.empty()) whole = "0";
        part.erase(part.find_last_not_of('0') + 1);
        return part.empty() ? whole : whole + "." + part;
    }

    // As normal, but never zero: a zero becomes "1".
    std::string positive(int base, bool fraction = true) {
        std::string text = normal(base, fraction);
        return text == "0" ? "1" : text;
    }

    // An unsigned operand in one of the loose forms the magnitude operations accept: "" or
    // "0", or digits with extra leading zeros and trailing fraction zeros, and with
    // barePoint a point with nothing after it ("5.").
    std::string loose(int base, bool barePoint) {
        switch (in_.ConsumeIntegralInRange(0, 7)) {
            case 0:
                return "";
            case 1:
                return "0";
            default:
                break;
        }
        // One draw per statement: the order in which the bytes are read must not be left to
        // the compiler, or an input would not mean the same to every build.
        std::string whole(in_.ConsumeIntegralInRange(0, 3), '0');
        whole += digits(digitCount(), base);
        if (whole.empty()) whole = "0";
        if (!in_.ConsumeBool()) return whole;
        std::string part = digits(digitCount(), base);
        part += std::string(in_.ConsumeIntegralInRange(0, 3), '0');
        if (part.empty() && !barePoint) return whole;
        return whole + "." + part;
    }

    // A numeral in normal form that may carry extra trailing fraction zeros; or "" or "0".
    std::string trailingZeros(int base) {
        switch (in_.ConsumeIntegralInRange(0, 7)) {
            case 0:
                return "";
            case 1:
                return "0";
            default:
                break;
        }
        std::string text = normal(base);
        const int zeros = in_.ConsumeIntegralInRange(0, 3);
        if (zeros == 0) return text;
        if (text.find('.') == std::string::npos) text += '.';
        return text + std::string(zeros, '0');
    }

    // Anything the display line may hold: an optional "-", digits with leading zeros, a
    // point with or without digits on either side; "", "-", "." and "-." included.
    std::string display(int base) {
        std::string text = in_.ConsumeBool() ? "-" : "";
        text += std::string(in_.ConsumeIntegralInRange(0, 2), '0');
        text += digits(digitCount(), base);
        if (in_.ConsumeBool()) {
            text += '.';
            text += digits(digitCount(), base);
        }
        return text;
    }

    // A base 2..36.
    int base() { return in_.ConsumeIntegralInRange(2, 36); }

private:
    FuzzedDataProvider& in_;
};

// The number of digit characters of a numeral, sign and point not counted.
inline std::size_t digitLength(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text) n += digitValue(c) >= 0 ? 1 : 0;
    return n;
}

}  // namespace bazolit::fuzz
