#pragma once
// The number on the display line in the other common bases, for the line's tooltip and its
// copy actions. Each text is the one a switch to that base would write: Perevod from the
// current base, exactly as the base selection calls it. Nothing here changes any state, and
// nothing is computed until it is asked for.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "display/machine_word.hpp"
#include "display/texts.hpp"

namespace bazolit {

// convertedTo: the display line's text, shown in base CurOsn, as a switch to `base` (2..36)
// would show it; the whole text, however long.
std::string convertedTo(std::string_view display, std::string_view CurOsn, int base);

// The patterns of the tooltip's own words, in English; the window hands their translations.
// %1, %2 are filled in as each says.
struct TipTexts {
    // %1 the numeral's first and last digits around "…", %2 its length in digits.
    std::string_view shortened = BAZOLIT_TEXT("bazolit::NumberTip", "%1 (%2 digits)");
    // The line of the base of "Other": %1 the base, %2 the number.
    std::string_view otherBase = BAZOLIT_TEXT("bazolit::NumberTip", "Base %1: %2");
    // A line too long to convert: %1 its length in characters.
    std::string_view tooLong =
        BAZOLIT_TEXT("bazolit::NumberTip",
                     "%1 characters: too long to convert here; the menu copies them in any base");
    std::string_view cutQuotient =
        BAZOLIT_TEXT("bazolit::NumberTip", "Quotient cut: further digits dropped");
    // The machine word's line (machine_word.hpp), for each of its readings.
    std::string_view word = kWordText;
    std::string_view signedWord = kSignedWordText;
    std::string_view unsignedWord = kUnsignedWordText;
};

// shortenedNumeral: a numeral of more than 64 digits as its first 30 and last 30 digits around
// "…", followed by its length: "-123…789 (100 digits)". The sign and a point within the kept
// digits stay where they are; the point and the sign are no digits. Shorter numerals are
// returned as they are.
std::string shortenedNumeral(std::string_view numeral, const TipTexts& texts = {});

// Whether the tooltip is to say that the number is a cut quotient.
enum class QuotientNote { None, Cut };
// Whether "Other" is chosen, so that the tooltip also shows the number in its base, CurOsn.
enum class OtherBase { NotChosen, Chosen };

// The longest line converted for the tooltip, in characters. A hover should not hold the
// window: four conversions of a million digits take about 0.15 s (bench/window_bench), and
// the time grows faster than the length.
inline constexpr std::size_t kLongestLineForTip = 1'000'000;

// numberTipLines: one labelled line per base, "Hex: FF", "Dec: 255", "Oct: 377", "Bin:
// 11111111", then "Base 5: 2010" in the base CurOsn when "Other" is chosen, each shortened;
// then the machine word of an integer that fits 64 bits ("8-bit: FF = 11111111, signed −1",
// machine_word.hpp); then, for QuotientNote::Cut, one line saying the quotient was cut. A line
// longer than longestLine is not converted: one line gives its length and points to the copy
// entries.
// The lines' own words are those of texts.
std::vector<std::string> numberTipLines(std::string_view display, std::string_view CurOsn,
                                        OtherBase other, QuotientNote note,
                                        std::size_t longestLine = kLongestLineForTip,
                                        const TipTexts& texts = {});

// The line that says the number is a cut quotient, in English.
inline constexpr std::string_view kCutQuotientLine = TipTexts{}.cutQuotient;

}  // namespace bazolit
