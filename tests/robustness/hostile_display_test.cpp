// Numerals of a million digits through the display logic: pasted, keyed, converted and
// computed with, every digit kept and the answers exact.

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.hpp"
#include "fake_line.hpp"
#include "shown.hpp"

namespace bazolit::robustness {
namespace {

constexpr std::size_t kMillion = 1'000'000;

#define EXPECT_LINE(line, expected)               \
    EXPECT_TRUE((line).window.text == (expected)) \
        << "got " << shown((line).window.text) << ", expected " << shown(expected)

TEST(LongNumerals, AMillionNinesPlusOneCarriesThroughEveryDigit) {
    FakeLine line;
    line.window.replaceText(std::string(kMillion, '9'));
    line.calc.OpKeyPress(OperKey::Plus);
    line.calc.NumKeyPress(NumKey::Digit1);
    line.calc.OpKeyPress(OperKey::Equals);
    EXPECT_LINE(line, "1" + std::string(kMillion, '0'));
    // Repeated "=" adds the kept 1 again.
    line.calc.OpKeyPress(OperKey::Equals);
    EXPECT_LINE(line, "1" + std::string(kMillion - 1, '0') + "1");
}

TEST(LongNumerals, AMillionHexDigitsGoToBinaryAndBack) {
    FakeLine line;
    line.calc.BaseOptionPick(16);
    line.window.replaceText(std::string(kMillion, 'f'));
    EXPECT_LINE(line, std::string(kMillion, 'F'));
    line.calc.BaseOptionPick(2);
    EXPECT_LINE(line, std::string(4 * kMillion, '1'));
    line.calc.BaseOptionPick(16);
    EXPECT_LINE(line, std::string(kMillion, 'F'));
}

TEST(LongNumerals, AMillionDigitOperandKeptInOneBaseIsUsedInAnother) {
    // 10^(10^6) kept in base 10, then 1 added in base 16: the kept operand is converted.
    FakeLine line;
    const std::string power = "1" + std::string(kMillion, '0');
    line.window.replaceText(power);
    line.calc.OpKeyPress(OperKey::Plus);
    line.calc.BaseOptionPick(16);
    line.calc.NumKeyPress(NumKey::Digit1);
    line.calc.OpKeyPress(OperKey::Equals);
    const std::string expected = OpSumma(Perevod(power, "10", "16"), "1", "16");
    EXPECT_LINE(line, expected);
    line.calc.BaseOptionPick(10);
    EXPECT_LINE(line, power.substr(0, power.size() - 1) + "1");
}

TEST(LongNumerals, SignAndBackspaceWorkOnAMillionDigits) {
    FakeLine line;
    const std::string ones(kMillion, '1');
    line.window.replaceText(ones);
    line.calc.NumKeyPress(NumKey::Sign);
    EXPECT_LINE(line, "-" + ones);
    line.calc.NumKeyPress(NumKey::Backspace);
    line.calc.RepeatTick();
    line.calc.NumKeyRelease();
    EXPECT_LINE(line, "-" + std::string(kMillion - 2, '1'));
    line.calc.NumKeyPress(NumKey::Sign);
    EXPECT_LINE(line, std::string(kMillion - 2, '1'));
}

TEST(LongNumerals, AMillionDigitsSquaredAndDividedByASmallNumber) {
    std::string digits(kMillion, '0');
    for (std::size_t i = 0; i < digits.size(); ++i) digits[i] = "7310492685"[i % 10];
    FakeLine line;
    line.window.replaceText(digits);
    line.calc.OpKeyPress(OperKey::Times);
    line.calc.OpKeyPress(OperKey::Equals);  // the display serves as the second operand
    const std::string square = Proizv(digits, digits, "10");
    EXPECT_EQ(square.size(), 2 * kMillion);
    EXPECT_LINE(line, square);
    line.calc.OpKeyPress(OperKey::Divide);
    line.calc.NumKeyPress(NumKey::Digit7);
    line.calc.OpKeyPress(OperKey::Equals);
    // q = square / 7 cut after 14 digits: q * 7 is not above the square, and less than one
    // unit of the last digit times 7 below it.
    const std::string q = line.window.text;
    ASSERT_NE(q.find('.'), std::string::npos);
    EXPECT_LE(q.size() - q.find('.') - 1, 14u);
    const std::string back = Proizv(q, "7", "10");
    EXPECT_FALSE(Bigger(back, square));
    EXPECT_TRUE(Bigger(Proizv(Summa(q, "0.00000000000001", "10"), "7", "10"), square));
}

}  // namespace
}  // namespace bazolit::robustness
