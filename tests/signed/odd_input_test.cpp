// Texts and bases outside what the signed operations define: every call returns a text in
// normal form, none crashes or hangs, and a character that is no digit counts as the digit 0.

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

TEST(SignedOddInput, EveryOperationReturns) {
    const auto texts = oddNumerals();
    for (const std::string& osn : oddBases()) {
        for (const std::string& a : texts) {
            for (const std::string& b : texts) {
                // The long texts meet every short one in two bases, and themselves in base 10.
                if ((isLong(a) || isLong(b)) && osn != "10" && osn != "1") continue;
                if (isLong(a) && isLong(b) && (osn != "10" || a != b)) continue;
                SCOPED_TRACE(describe({a, b, osn}));
                EXPECT_TRUE(isOddResult(bazolit::OpSumma(a, b, osn), {a, b})) << "OpSumma";
                EXPECT_TRUE(isOddResult(bazolit::OpRaznost(a, b, osn), {a, b})) << "OpRaznost";
                EXPECT_TRUE(isOddResult(bazolit::OpProizv(a, b, osn), {a, b})) << "OpProizv";
                const std::string quotient = bazolit::OpDelenie(a, b, osn);
                EXPECT_TRUE(isOddResult(quotient, {a, b})) << "OpDelenie";
                int beeps = 0;
                EXPECT_EQ(bazolit::OpDelenie(a, b, osn, [&beeps] { ++beeps; }), quotient);
                EXPECT_LE(beeps, 1) << "one beep at most";
            }
        }
    }
}

TEST(SignedOddInput, NonDigitCountsAsZero) {
    const char* others[] = {"1", "-7", "10", "-0.5", "123"};
    for (const auto& [odd, zeroed] : nonDigitTwins()) {
        for (const char* other : others) {
            SCOPED_TRACE(odd + " with " + other);
            EXPECT_EQ(bazolit::OpSumma(odd, other, "10"), bazolit::OpSumma(zeroed, other, "10"));
            EXPECT_EQ(bazolit::OpRaznost(other, odd, "10"),
                      bazolit::OpRaznost(other, zeroed, "10"));
            EXPECT_EQ(bazolit::OpProizv(odd, other, "10"), bazolit::OpProizv(zeroed, other, "10"));
            EXPECT_EQ(bazolit::OpDelenie(odd, other, "10"),
                      bazolit::OpDelenie(zeroed, other, "10"));
        }
    }
}

}  // namespace
