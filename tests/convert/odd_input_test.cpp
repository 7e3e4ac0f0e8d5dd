// Texts and bases outside what the conversion defines: every call returns a text of the shape
// its contract gives, none crashes or hangs, and a character that is no digit counts as the
// digit 0.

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

TEST(ConvertOddInput, EveryConversionReturns) {
    const auto bases = oddBases();
    for (const std::string& text : oddNumerals()) {
        for (const std::string& from : bases) {
            for (const std::string& to : bases) {
                // Long texts go through a few routes only: to, from and around base 10.
                if (isLong(text) && !((from == "36" && to == "10") || (from == "10" && to == "2") ||
                                      (from == "37" && to == "1") || (from == "2" && to == "36")))
                    continue;
                SCOPED_TRACE(describe({text, from, to}));
                EXPECT_TRUE(isOddResult(bazolit::Perevod(text, from, to), {text})) << "Perevod";
                EXPECT_TRUE(isOddResult(bazolit::Trans(text, from, to), {text})) << "Trans";
            }
            if (isLong(text) && from != "10" && from != "1") continue;
            SCOPED_TRACE(describe({text, from}));
            const std::string decimal = bazolit::TransTo10(text, from);
            if (text.empty()) {
                EXPECT_EQ(decimal, "") << "TransTo10";
            } else {
                EXPECT_TRUE(isOddResult(decimal, {text})) << "TransTo10";
            }
            EXPECT_TRUE(isOddResult(bazolit::TransFrom10(text, from), {text})) << "TransFrom10";
            EXPECT_TRUE(isOddResult(bazolit::TransFrom10C(text, from), {text})) << "TransFrom10C";
            // The fraction digits alone: "" or a point and digits, which "0" makes a numeral.
            const std::string fraction = bazolit::TransFrom10D(text, from);
            if (!fraction.empty()) {
                EXPECT_EQ(fraction.front(), '.') << "TransFrom10D";
                EXPECT_TRUE(isOddResult("0" + fraction, {text})) << "TransFrom10D";
            }
        }
    }
}

TEST(ConvertOddInput, NonDigitCountsAsZero) {
    for (const auto& [odd, zeroed] : nonDigitTwins()) {
        for (const char* to : {"10", "2", "36"}) {
            SCOPED_TRACE(odd + " to base " + to);
            EXPECT_EQ(bazolit::Perevod(odd, "16", to), bazolit::Perevod(zeroed, "16", to));
            EXPECT_EQ(bazolit::Perevod(std::string(1, '-') + odd, "8", to),
                      bazolit::Perevod(std::string(1, '-') + zeroed, "8", to));
        }
        EXPECT_EQ(bazolit::TransTo10(odd, "16"), bazolit::TransTo10(zeroed, "16")) << odd;
    }
}

}  // namespace
