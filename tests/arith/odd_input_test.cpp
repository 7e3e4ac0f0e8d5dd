// Texts and bases outside what the arithmetic defines: every call returns a text in normal
// form, none crashes or hangs, and a character that is no digit counts as the digit 0.

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "model/odd_texts.hpp"

namespace {

using bazolit::model::describe;
using bazolit::model::isLong;
using bazolit::model::isOddResult;
using bazolit::model::nonDigitTwins;
using bazolit::model::oddBases;
using bazolit::model::oddNumerals;

// Calls the arithmetic with malformed numerals, exponents and bases and checks the shape of each
// result rather than its value, since no value is defined there. One helper runs the six
// two-operand operations on a pair of texts, and powers get a test of their own because their cost
// grows with the exponent. The last test does compare values: it pairs a text holding a non-digit
// with its twin holding 0 and expects equal results.
void callAll(const std::string& a, const std::string& b, const std::string& osn) {
    EXPECT_TRUE(isOddResult(bazolit::Summa(a, b, osn), {a, b})) << "Summa";
    EXPECT_TRUE(isOddResult(bazolit::Raznost(a, b, osn), {a, b})) << "Raznost";
    EXPECT_TRUE(isOddResult(bazolit::Proizv(a, b, osn), {a, b})) << "Proizv";
    EXPECT_TRUE(isOddResult(bazolit::Delenie(a, b, osn), {a, b})) << "Delenie";
    EXPECT_TRUE(isOddResult(bazolit::Chastnoe(a, b, osn), {a, b})) << "Chastnoe";
    EXPECT_TRUE(isOddResult(bazolit::Ostatok(a, b, osn), {a, b})) << "Ostatok";
}

TEST(ArithOddInput, EveryOperationReturns) {
    const auto texts = oddNumerals();
    for (const std::string& osn : oddBases()) {
        for (const std::string& a : texts) {
            for (const std::string& b : texts) {
                // The long texts meet every short one in a few bases, and themselves in base 10.
                if ((isLong(a) || isLong(b)) && osn != "10" && osn != "37" && osn != "0") continue;
                // Two long texts meet only when they are the same text, so the expensive pairs
                // grow with the number of long texts and not with its square.
                if (isLong(a) && isLong(b) && (osn != "10" || a != b)) continue;
                SCOPED_TRACE(describe({a, b, osn}));
                callAll(a, b, osn);
            }
        }
    }
}

TEST(ArithOddInput, PowersOfOddExponentsReturn) {
    // 99999999999999999999 does not fit in 64 bits. 1000000000 fits in 32, but 2 to that power
    // would have 301029996 decimal digits, so the call has to return without working it out.
    const char* exponents[] = {
        "99999999999999999999", "1e9",         "-99999999999", "abc",  "--3", "+4",
        "1000000000",           "-1000000000", "3.99",         "-0.5", " 2",  "-"};
    // 1, 0 and 1.0 have short powers for any whole positive exponent, while 2 and ZZ outgrow any
    // limit quickly; both kinds meet every exponent above.
    const char* bases[] = {"1", "0", "2", "", "ZZ", "0.5", "-3", "1.0", "a"};
    for (const char* pokaz : exponents)
        for (const char* osnov : bases)
            for (const char* osn : {"10", "2", "36", "0", "37", "abc"}) {
                SCOPED_TRACE(std::string(osnov) + " ^ " + pokaz + " in " + osn);
                EXPECT_TRUE(isOddResult(bazolit::Stepen(osnov, pokaz, osn), {osnov}));
            }
    for (const std::string& text : oddNumerals()) {
        SCOPED_TRACE(describe({text}));
        EXPECT_TRUE(isOddResult(bazolit::Stepen(text, "3", "10"), {text}));
        // Here the odd text is the exponent and not an operand, so the list handed to isOddResult
        // is empty.
        EXPECT_TRUE(isOddResult(bazolit::Stepen("2", text, "10"), {}));
    }
}

TEST(ArithOddInput, NonDigitCountsAsZero) {
    const char* others[] = {"1", "7", "10", "0.5", "123"};
    for (const auto& [odd, zeroed] : nonDigitTwins()) {
        for (const char* other : others) {
            SCOPED_TRACE(odd + " with " + other);
            EXPECT_EQ(bazolit::Summa(odd, other, "10"), bazolit::Summa(zeroed, other, "10"));
            EXPECT_EQ(bazolit::Proizv(odd, other, "10"), bazolit::Proizv(zeroed, other, "10"));
            // Multiplication is tried with the odd text on either side, as the two operands need
            // not be read the same way.
            EXPECT_EQ(bazolit::Proizv(other, odd, "10"), bazolit::Proizv(other, zeroed, "10"));
            EXPECT_EQ(bazolit::Delenie(odd, other, "10"), bazolit::Delenie(zeroed, other, "10"));
            // Subtraction from the larger, which may carry leading zeros only when larger.
            EXPECT_EQ(bazolit::Raznost(odd, "0.25", "10"), bazolit::Raznost(zeroed, "0.25", "10"));
            EXPECT_EQ(bazolit::Raznost("1000", odd, "10"), bazolit::Raznost("1000", zeroed, "10"));
        }
        // The whole quotient and remainder are compared only where Drob is false for the zeroed
        // twin.
        if (!bazolit::Drob(zeroed)) {
            SCOPED_TRACE(odd);
            EXPECT_EQ(bazolit::Chastnoe(odd, "7", "10"), bazolit::Chastnoe(zeroed, "7", "10"));
            EXPECT_EQ(bazolit::Ostatok(odd, "7", "10"), bazolit::Ostatok(zeroed, "7", "10"));
        }
    }
}

}  // namespace
