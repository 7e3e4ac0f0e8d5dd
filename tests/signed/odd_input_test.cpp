// Texts and bases outside what the signed operations define: every call returns, none
// crashes or hangs, and a character that is no digit counts as the digit 0.

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "model/odd_texts.hpp"

namespace {

using bazolit::model::describe;
using bazolit::model::isLong;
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
                (void)bazolit::OpSumma(a, b, osn);
                (void)bazolit::OpRaznost(a, b, osn);
                (void)bazolit::OpProizv(a, b, osn);
                (void)bazolit::OpDelenie(a, b, osn);
                (void)bazolit::OpDelenie(a, b, osn, [] {});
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
