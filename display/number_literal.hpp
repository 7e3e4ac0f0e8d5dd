#pragma once
// Number literals as programmers write them, read for "Paste number" and written for the
// prefixed "Copy as" entries. A literal is, around blanks and line ends that do not count:
//
//   an optional sign "-", "+" or "−";
//   a base: a prefix "0x" (16), "0o" (8), "0b" (2) in either case, or "B#" for a base B
//   from 2 to 36 ("36#ZZ"), or a subscript base after the digits ("FF₁₆"); without one the
//   digits are read in the current base. A prefix always wins: in base 16 "0B101" is 5;
//   a prefix and a subscript together must name the same base;
//   the digits of that base, small letters counting as their capitals, with separators
//   between them: blanks (also no-break and thin spaces), "_" and "'";
//   at most one point: "." when no "," is present, a lone "," when no "." is, and when both
//   are present the kind that comes last ("1.234,5" and "1,234.5" are both 1234.5); the
//   other kind, and "," that stands more than once without a ".", are separators.
//
// Anything else is not read: the literal is refused as a whole, never cut to what could be
// read. Reading is one pass over the text, in time proportional to its length.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "display/texts.hpp"

namespace bazolit {

// A literal read: its value as a numeral of its own base, not yet normalized ("-007.50").
struct NumberLiteral {
    std::string numeral;  // an optional "-", capital digits of `base`, at most one "."
    int base = 10;
};

// A literal that could not be read.
struct LiteralFault {
    enum class Kind { Empty, NotANumber };
    Kind kind = Kind::Empty;
    int base = 10;  // the base its digits were read in
    // The literal as a message shows it: whole up to 64 characters, else the 30 characters on
    // either side of the first one that could not be read, with "…" where it is cut; control
    // characters as their visible pictures ("␊" for a line end).
    std::string shown;
};

using LiteralReading = std::variant<NumberLiteral, LiteralFault>;

// readNumberLiteral: the literal in `text` (UTF-8), with digits without a base read in base
// CurOsn (decimal text "2".."36"). Invalid UTF-8 is a character that cannot be read.
LiteralReading readNumberLiteral(std::string_view text, std::string_view CurOsn);

// numberInBase: the literal's value as a numeral of base CurOsn, converted by Perevod as a
// switch of the base converts the display line (fraction digits beyond the fifteenth are cut,
// never rounded), and in normal form; nothing when the result could be longer than
// longestLine, which is judged before anything is converted.
std::optional<std::string> numberInBase(const NumberLiteral& literal, std::string_view CurOsn,
                                        std::size_t longestLine);

// The messages for a fault; %1 is the base, %2 the literal as shown. The window translates
// the pattern and hands it to literalFaultMessage.
inline constexpr const char* kEmptyLiteralText =
    BAZOLIT_TEXT("bazolit::NumberPaste", "Nothing to read as a number");
inline constexpr const char* kNotANumberText =
    BAZOLIT_TEXT("bazolit::NumberPaste", "Not a number in base %1: %2");

// literalFaultMessage: the message for `fault`, its pattern's %1 and %2 filled in
// ("Not a number in base 16: 0x1G"). The pattern defaults to the English one of its kind.
std::string literalFaultMessage(const LiteralFault& fault, std::string_view pattern = {});

// withBasePrefix: a numeral of base 16, 8 or 2 with its prefix, after the sign: "-1F" in base
// 16 gives "-0x1F". Numerals of other bases take "B#": "36#ZZ".
std::string withBasePrefix(std::string_view numeral, int base);

}  // namespace bazolit
