#pragma once
// Texts outside what the operations define, for the tests that ask that every call returns
// a text of the right shape: signs where none belong, small letters, blanks, repeated
// points, digits not below the base, bytes that are not ASCII, and operands of a hundred
// thousand characters.

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "numerals/numeral.hpp"

namespace bazolit::model {

// The texts of oddNumerals() long enough that they meet only a few others, so that the
// tests stay fast.
inline bool isLong(const std::string& text) {
    return text.size() > 1000;
}

inline std::vector<std::string> oddNumerals() {
    std::vector<std::string> texts = {
        "",         "-",        ".",
        "-.",       "--5",      "+5",
        "5-",       "1-2",      "1..2",
        "..",       "...",      "a",
        "abc",      "ff",       " ",
        " 1 2 ",    "1 ",       "\t",
        "Z9z",      "1.2.3",    "-0.-0",
        "00000",    "0.00000",  "-.0",
        ".5",       "5.",       "-5.",
        "ZZZZ.ZZZ", "1e5",      "0x1F",
        "\xff\xfe", "\xd0\x91", "99999999999999999999999",
        "-ZZ.Z",
    };
    texts.push_back(
        std::string("1\0"
                    "2",
                    3));
    texts.push_back(std::string(100000, '7'));
    texts.push_back(std::string(100000, 'Z'));
    std::string mixed;
    for (int i = 0; i < 25000; ++i) mixed += "9.a-";
    texts.push_back(mixed);
    return texts;
}

// Base texts that are no base of 2..36, with a few that are.
inline std::vector<std::string> oddBases() {
    return {"0", "1", "37", "",  "abc", "-5", "2.5", "10.0", "+16", " 16", "99999999999999999999",
            "-", "2", "36", "10"};
}

// Numerals with a character that is no digit, beside the same numeral with "0" there: the
// non-digit counts as the digit 0, so every operation gives the same result for both.
inline std::vector<std::pair<std::string, std::string>> nonDigitTwins() {
    return {{"1a", "10"},
            {"1 5", "105"},
            {"2f3", "203"},
            {"7.a1", "7.01"},
            {"12.3z4", "12.304"},
            {"1-2", "102"},
            {"4\xd0\x91"
             "5",
             "4005"}};
}

// Whether the text holds more than one point.
inline bool hasSeveralPoints(std::string_view text) {
    const std::size_t first = text.find('.');
    return first != std::string_view::npos && text.find('.', first + 1) != std::string_view::npos;
}

// What every result of an operation is, whatever its operands: a text in normal form (Chi
// gives it back unchanged), made of digits, "-", "." and characters the operands brought.
// A non-digit may pass through unchanged (Summa("", "1-2") is Chi("1-2"), "1-2"), and a
// digit not below the base may leave a value of two characters ("-3" or "68"), so the
// result need not be a numeral; but the operations invent no character. With an operand
// of several points the normal form is not idempotent (Chi("...") is "0..", whose own normal
// form is "0."), so then only the characters are checked.
inline ::testing::AssertionResult isOddResult(std::string_view result,
                                              std::initializer_list<std::string_view> operands) {
    bool severalPoints = false;
    for (const std::string_view operand : operands) severalPoints |= hasSeveralPoints(operand);
    if (!severalPoints && ::bazolit::Chi(result) != result) {
        return ::testing::AssertionFailure()
               << '"' << result.substr(0, 40) << "\" is not in normal form";
    }
    for (const char c : result) {
        const bool digit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
        if (digit || c == '-' || c == '.') continue;
        bool brought = false;
        for (const std::string_view operand : operands) {
            brought |= operand.find(c) != std::string_view::npos;
        }
        if (!brought) {
            return ::testing::AssertionFailure()
                   << '"' << result.substr(0, 40) << "\" holds a character no operand brought: "
                   << static_cast<int>(static_cast<unsigned char>(c));
        }
    }
    return ::testing::AssertionSuccess();
}

// The arguments of a call for a trace line, each quoted and cut to its first 20 characters.
inline std::string describe(std::initializer_list<std::string_view> arguments) {
    std::ostringstream out;
    const char* separator = "";
    for (const std::string_view argument : arguments) {
        out << separator << '"' << argument.substr(0, 20) << '"';
        separator = ", ";
    }
    return out.str();
}

}  // namespace bazolit::model
