#pragma once
// The bases the window names, and what counts as a digit of a numeral. The option buttons,
// the keys F5..F8 and the tooltip's lines all take the named bases from here.

#include <string>
#include <string_view>

namespace bazolit {

// A base with an option button of its own: the base, which is also the button's index, and
// the button's caption.
struct NamedBase {
    int base;
    const char* caption;
};

// The four named bases in the order their buttons stand, which is also the order of the keys
// F5..F8 and of the tooltip's lines.
inline constexpr NamedBase kNamedBases[] = {{16, "Hex"}, {10, "Dec"}, {8, "Oct"}, {2, "Bin"}};

// The option "Other", which takes its base from the list: its index and caption.
inline constexpr int kOtherOption = 0;
inline constexpr const char* kOtherCaption = "Other";

// oldBaseText: CurOsn as a base change passes it to Perevod as the old base: DecText of its
// DecValue, so that the empty CurOsn before start-up reads "0" and "016" reads "16".
std::string oldBaseText(std::string_view CurOsn);

// Whether c is a digit character of some base: "0".."9" or "A".."Z". The sign, the point,
// blanks and small letters are not.
constexpr bool isNumeralDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

}  // namespace bazolit
