/*
 * Turns the display line into the labelled lines of its tooltip. The length is judged first, since
 * converting is the costly step; a line within the limit is then converted afresh from CurOsn for
 * each base shown, and each numeral is shortened before its label goes on. Nothing is kept between
 * calls.
 */
#include "display/number_tip.hpp"

#include <cstddef>
#include <optional>

#include "display/bases.hpp"
#include "display/machine_word.hpp"
#include "engine/engine.hpp"

namespace bazolit {
namespace {

constexpr std::size_t kLongestShown = 64;  // digits shown in full
// Twice this stays below kLongestShown, so the two ends of a shortened numeral cannot overlap:
// with 65 digits, 65 - 60 = 5 drop out between them.
constexpr std::size_t kKeptAtEachEnd = 30;

// The byte just after the n-th digit from the start (n >= 1).
std::size_t afterDigit(std::string_view text, std::size_t n) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isNumeralDigit(text[i]) && ++seen == n) return i + 1;
    }
    return text.size();
}

// The byte at which the n-th digit from the end starts (n >= 1).
std::size_t atDigitFromEnd(std::string_view text, std::size_t n) {
    std::size_t seen = 0;
    // The test reads i before lowering it, so byte 0 is still looked at and the loop ends there.
    for (std::size_t i = text.size(); i-- > 0;) {
        if (isNumeralDigit(text[i]) && ++seen == n) return i;
    }
    return 0;
}

}  // namespace

std::string convertedTo(std::string_view display, std::string_view CurOsn, int base) {
    return Perevod(display, oldBaseText(CurOsn), DecText(base));
}

std::string shortenedNumeral(std::string_view numeral, const TipTexts& texts) {
    std::size_t digits = 0;
    for (const char c : numeral) digits += isNumeralDigit(c) ? 1 : 0;
    if (digits <= kLongestShown) return std::string(numeral);
    // The head starts at byte 0, not at the first digit, which keeps a sign. Both cuts fall right
    // beside a kept digit, so a point bordering the gap drops out with it.
    std::string ends(numeral.substr(0, afterDigit(numeral, kKeptAtEachEnd)));
    ends += "…";
    ends += numeral.substr(atDigitFromEnd(numeral, kKeptAtEachEnd));
    return filledIn(texts.shortened, {ends, std::to_string(digits)});
}

std::vector<std::string> numberTipLines(std::string_view display, std::string_view CurOsn,
                                        OtherBase other, QuotientNote note, std::size_t longestLine,
                                        const TipTexts& texts) {
    std::vector<std::string> lines;
    // A line of exactly longestLine characters is still converted. This branch returns early, so
    // it has to add the quotient note itself.
    if (display.size() > longestLine) {
        lines.push_back(filledIn(texts.tooLong, {std::to_string(display.size())}));
        if (note == QuotientNote::Cut) lines.emplace_back(texts.cutQuotient);
        return lines;
    }
    // The captions of the options are the same in every language.
    for (const NamedBase& common : kNamedBases) {
        lines.push_back(std::string(common.caption) + ": " +
                        shortenedNumeral(convertedTo(display, CurOsn, common.base), texts));
    }
    if (other == OtherBase::Chosen) {
        const int base = static_cast<int>(DecValue(CurOsn));
        lines.push_back(
            filledIn(texts.otherBase,
                     {DecText(base), shortenedNumeral(convertedTo(display, CurOsn, base), texts)}));
    }
    if (const std::optional<MachineWord> word = machineWordOf(display, CurOsn)) {
        const std::string_view pattern =
            word->other == MachineWord::OtherReading::Signed     ? texts.signedWord
            : word->other == MachineWord::OtherReading::Unsigned ? texts.unsignedWord
                                                                 : texts.word;
        lines.push_back(machineWordLine(*word, pattern));
    }
    if (note == QuotientNote::Cut) lines.emplace_back(texts.cutQuotient);
    return lines;
}

}  // namespace bazolit
