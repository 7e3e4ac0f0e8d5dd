#include "display/number_tip.hpp"

#include <cstddef>
#include <optional>

#include "display/machine_word.hpp"
#include "engine/engine.hpp"

namespace bazolit {
namespace {

constexpr std::size_t kLongestShown = 64;  // digits shown in full
constexpr std::size_t kKeptAtEachEnd = 30;

bool isDigitCharacter(char c) {
    return c != '-' && c != '.';
}

// The byte just after the n-th digit from the start (n >= 1).
std::size_t afterDigit(std::string_view text, std::size_t n) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isDigitCharacter(text[i]) && ++seen == n) return i + 1;
    }
    return text.size();
}

// The byte at which the n-th digit from the end starts (n >= 1).
std::size_t atDigitFromEnd(std::string_view text, std::size_t n) {
    std::size_t seen = 0;
    for (std::size_t i = text.size(); i-- > 0;) {
        if (isDigitCharacter(text[i]) && ++seen == n) return i;
    }
    return 0;
}

struct LabelledBase {
    const char* label;
    int base;
};

constexpr LabelledBase kCommonBases[] = {{"Hex", 16}, {"Dec", 10}, {"Oct", 8}, {"Bin", 2}};

}  // namespace

std::string convertedTo(std::string_view display, std::string_view CurOsn, int base) {
    // The base selection reads the old base through DecValue and writes both as DecText.
    const std::string OldOsn = DecText(static_cast<long long>(DecValue(CurOsn)));
    return Perevod(display, OldOsn, DecText(base));
}

std::string shortenedNumeral(std::string_view numeral) {
    std::size_t digits = 0;
    for (const char c : numeral) digits += isDigitCharacter(c) ? 1 : 0;
    if (digits <= kLongestShown) return std::string(numeral);
    std::string shown(numeral.substr(0, afterDigit(numeral, kKeptAtEachEnd)));
    shown += "…";
    shown += numeral.substr(atDigitFromEnd(numeral, kKeptAtEachEnd));
    shown += " (" + std::to_string(digits) + " digits)";
    return shown;
}

std::vector<std::string> numberTipLines(std::string_view display, std::string_view CurOsn,
                                        OtherBase other, QuotientNote note,
                                        std::size_t longestLine) {
    std::vector<std::string> lines;
    if (display.size() > longestLine) {
        lines.push_back(std::to_string(display.size()) +
                        " characters: too long to convert here; the menu copies them in any base");
        if (note == QuotientNote::Cut) lines.emplace_back(kCutQuotientLine);
        return lines;
    }
    for (const LabelledBase& common : kCommonBases) {
        lines.push_back(std::string(common.label) + ": " +
                        shortenedNumeral(convertedTo(display, CurOsn, common.base)));
    }
    if (other == OtherBase::Chosen) {
        const int base = static_cast<int>(DecValue(CurOsn));
        lines.push_back("Base " + DecText(base) + ": " +
                        shortenedNumeral(convertedTo(display, CurOsn, base)));
    }
    if (const std::optional<MachineWord> word = machineWordOf(display, CurOsn)) {
        lines.push_back(machineWordLine(*word));
    }
    if (note == QuotientNote::Cut) lines.emplace_back(kCutQuotientLine);
    return lines;
}

}  // namespace bazolit
