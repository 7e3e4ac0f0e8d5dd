// Texts that are no numerals: every helper returns a text of the shape its contract gives,
// and never crashes or hangs.

#include <gtest/gtest.h>

#include <climits>

#include "engine/engine.hpp"
#include "model/odd_texts.hpp"

namespace {

using bazolit::model::isOddResult;
using bazolit::model::nonDigitTwins;
using bazolit::model::oddNumerals;

// Drob, CelChislo, DrobChislo, DecValue and Bigger have their results dropped: for them the test
// asks only that the call comes back.
TEST(NumeralsOddInput, EveryHelperReturns) {
    const auto texts = oddNumerals();
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 20));
        EXPECT_TRUE(isOddResult(bazolit::Chi(text), {text})) << "Chi";
        (void)bazolit::Drob(text);
        (void)bazolit::CelChislo(text);
        (void)bazolit::DrobChislo(text);
        const std::string letter = bazolit::Lett(text);
        EXPECT_TRUE(letter == text || (letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z'))
            << "Lett gives a letter or the text itself";
        // A whole number in decimal, as DecText writes one.
        const std::string value = bazolit::LettObr(text);
        // std::stoll throws when no number leads the text or it exceeds long long, which also
        // fails the test. The round trip then rejects spare characters: "007" would come back as
        // "7".
        EXPECT_EQ(bazolit::DecText(std::stoll(value)), value) << "LettObr";
        (void)bazolit::DecValue(text);
        // Pairs each text with the whole list, itself included, so both argument orders run.
        for (const std::string& other : texts) (void)bazolit::Bigger(text, other);
    }
    EXPECT_EQ(bazolit::DecText(LLONG_MAX), "9223372036854775807");
    // LLONG_MIN has no positive counterpart in long long, so negating it before taking digits
    // would overflow.
    EXPECT_EQ(bazolit::DecText(LLONG_MIN), "-9223372036854775808");
}

TEST(NumeralsOddInput, NonDigitOrdersAsZero) {
    const char* others[] = {"0", "1", "10", "100", "7.01", "12.304", "99", "-5"};
    for (const auto& [odd, zeroed] : nonDigitTwins()) {
        for (const char* other : others) {
            SCOPED_TRACE(odd + " vs " + other);
            // The zeroed twin supplies the expected answer, so no table of results is needed.
            EXPECT_EQ(bazolit::Bigger(odd, other), bazolit::Bigger(zeroed, other));
            EXPECT_EQ(bazolit::Bigger(other, odd), bazolit::Bigger(other, zeroed));
        }
    }
}

}  // namespace
