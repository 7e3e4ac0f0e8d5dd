#pragma once
// Texts that no user should put on the display line, and what the input filter must leave
// of each: one table for the display logic behind the fake window and for the real window.
//
// The filter keeps "0".."9", "A".."Z" below the base, the first "." (or ASCII ","), and a
// "-" in front; it upper-cases "a".."z" and nothing else. So every character outside ASCII
// goes, whatever it looks like or what Unicode's case mapping would make of it: no
// Arabic-Indic or full-width digit becomes a digit, "ſ" never turns into "S", "ı" never
// into "I", "ß" never into "SS", a ligature "ﬀ" never into "FF". Texts are UTF-8; invalid
// sequences included, which the real window receives as U+FFFD and drops as well.

#include <string>
#include <vector>

namespace bazolit::robustness {

struct HostileText {
    std::string name;
    int base;
    std::string text;      // as it reaches the display line
    std::string expected;  // the display line after the filter
};

// Texts of a million characters and more, with what must be kept of them: every valid
// character, in order.
inline std::vector<HostileText> hugeTexts() {
    constexpr std::size_t kMillion = 1'000'000;
    std::vector<HostileText> rows;
    std::string digits;
    digits.reserve(kMillion);
    for (std::size_t i = 0; i < kMillion; ++i) digits += static_cast<char>('0' + (i + 1) % 10);
    rows.push_back({"a million decimal digits", 10, digits, digits});

    rows.push_back(
        {"a million small z", 36, std::string(kMillion, 'z'), std::string(kMillion, 'Z')});

    std::string every2nd;
    every2nd.reserve(kMillion);
    for (std::size_t i = 0; i < kMillion / 2; ++i) every2nd += "1x";
    rows.push_back({"a million characters, every second one valid", 2, every2nd,
                    std::string(kMillion / 2, '1')});

    std::string arabic;
    for (std::size_t i = 0; i < kMillion; ++i) arabic += "\xD9\xA3";  // ٣, Arabic-Indic three
    rows.push_back({"a million Arabic-Indic threes and one 3", 10, arabic + "3", "3"});

    std::string emoji;
    for (std::size_t i = 0; i < kMillion / 2; ++i)
        emoji +=
            "\xF0\x9F\x98\x80"
            "7";  // 😀7
    rows.push_back(
        {"half a million emoji between sevens", 8, emoji, std::string(kMillion / 2, '7')});

    rows.push_back({"a million points", 10, std::string(kMillion, '.'), "."});
    rows.push_back({"a million minus signs", 10, std::string(kMillion, '-'), "-"});
    rows.push_back({"a million commas after a minus", 10, "-" + std::string(kMillion, ','), "-."});
    rows.push_back({"a million NUL characters", 10, std::string(kMillion, '\0'), ""});
    return rows;
}

// Short hostile texts, grouped by what they try.
inline std::vector<HostileText> shortTexts() {
    using namespace std::string_literals;
    return {
        // NUL and control characters
        {"NUL between digits", 10,
         "1\0"
         "2\0"
         "3"s,
         "123"},
        {"NUL alone", 10, "\0"s, ""},
        {"NUL before a minus", 10, "\0-5"s, "5"},
        {"minus before NUL", 10,
         "-\0"
         "5"s,
         "-5"},
        {"C0 controls", 10,
         "\x01\x02\x07\x08\x0B\x0C\x0D\x1B\x1F"
         "5",
         "5"},
        {"tab and newline", 10, "-\t1\n2\r\n", "-12"},
        {"DEL", 10,
         "4\x7F"
         "2",
         "42"},
        {"C1 controls NEL and CSI", 10,
         "1\xC2\x85"
         "2\xC2\x9B"
         "3",
         "123"},
        {"an escape sequence keeps its digits", 10, "\x1B[31m7\x1B[0m", "3170"},

        // digits of other scripts
        {"Arabic-Indic digits", 10, "٠١٢٣٤٥٦٧٨٩", ""},
        {"extended Arabic-Indic digits", 10, "۰۱۲۳۴۵۶۷۸۹", ""},
        {"Devanagari digits", 10, "०१२३४५६७८९", ""},
        {"Thai digits", 10, "๐๑๒๓", ""},
        {"full-width digits", 10, "０１２３４５６７８９", ""},
        {"full-width letters", 16, "ＡＢＣａｂｃ", ""},
        {"mathematical bold digits", 10, "𝟎𝟏𝟐", ""},
        {"superscripts and subscripts", 10, "²³¹⁴₀₉", ""},
        {"circled, Roman and fraction numbers", 36, "①⑳Ⅻⅻ½", ""},
        {"ASCII digits among foreign ones", 10, "1٢3４5", "135"},

        // what Unicode's case mapping would change
        {"sharp s is not SS", 36, "ß", ""},
        {"sharp s inside a word", 36, "straße", "STRAE"},
        {"capital sharp s", 36, "ẞ", ""},
        {"dotless i is not I", 36, "ı", ""},
        {"dotless i beside i", 36, "ıi", "I"},
        {"dotted capital I is not i", 36, "İ", ""},
        {"long s is not S", 36, "ſ", ""},
        {"long s beside s", 36, "ſs", "S"},
        {"Kelvin sign is not K", 36, "\u212A", ""},
        {"Angstrom sign is not A", 36, "\u212B", ""},
        {"ligature ff is not FF", 16, "ﬀ", ""},
        {"ligatures fi, fl, ffi, st", 36, "ﬁﬂﬃﬆ", ""},
        {"title-case dz", 36, "ǅǄǆ", ""},
        {"n preceded by apostrophe", 36, "ŉ", ""},
        {"micro sign", 36, "µ", ""},
        {"y with diaeresis", 36, "ÿ", ""},
        {"Cyrillic look-alikes of A, B, C, E, O", 36, "АВСЕО", ""},
        {"Greek look-alikes of A, B, E, Z", 36, "ΑΒΕΖ", ""},
        {"ASCII small letters are digits", 36, "abcxyz", "ABCXYZ"},

        // combining marks
        {"combining acute after a digit", 10, "1\u0301", "1"},
        {"combining diaeresis after a letter", 16, "a\u0308", "A"},
        {"keycap one", 10, "1\uFE0F\u20E3", "1"},
        {"a digit under twenty marks", 10,
         "7\u0300\u0301\u0302\u0303\u0304\u0305\u0306\u0307\u0308\u0309"
         "\u030A\u030B\u030C\u030D\u030E\u030F\u0310\u0311\u0312\u0313",
         "7"},
        {"a lone combining mark", 10, "\u0301", ""},

        // direction marks and invisible characters
        {"right-to-left and left-to-right marks", 10, "\u200F1\u200E2", "12"},
        {"right-to-left override does not reorder", 10, "\u202E21\u202C", "21"},
        {"direction isolates", 10, "\u20661\u2069\u20682\u2069", "12"},
        {"Arabic letter mark", 10, "\u061C5", "5"},
        {"byte order mark in front", 10, "\uFEFF-7", "7"},
        {"zero-width space, joiner and non-joiner", 10, "1\u200B2\u200D3\u200C4", "1234"},
        {"no-break and narrow spaces", 10, "1\u00A0000\u202F000", "1000000"},

        // minus, point and comma that are not ours
        {"minus sign", 10, "\u22125", "5"},
        {"minus sign before a hyphen-minus", 10, "\u2212-5", "5"},
        {"full-width hyphen-minus", 10, "\uFF0D5", "5"},
        {"en dash and hyphen", 10, "\u2013\u20105", "5"},
        {"soft hyphen", 10, "\u00AD5", "5"},
        {"a blank before the minus loses it", 10, " -5", "5"},
        {"full-width full stop", 10, "5\uFF0E5", "55"},
        {"ideographic full stop", 10, "5\u30025", "55"},
        {"Arabic decimal separator", 10, "5\u066B5", "55"},
        {"full-width comma", 10, "5\uFF0C5", "55"},
        {"middle dot", 10, "5\u00B75", "55"},
        {"full-width plus", 10, "\uFF0B5", "5"},

        // emoji
        {"emoji alone", 10, "😀", ""},
        {"emoji between digits", 10, "1😀2", "12"},
        {"flag", 10, "🇩🇪", ""},
        {"family joined by ZWJ", 10, "👨\u200D👩\u200D👧", ""},
        {"keycap ten and hundred points", 10, "🔟💯", ""},

        // bytes that are no UTF-8
        {"lone continuation byte", 10,
         "1\x80"
         "2",
         "12"},
        {"lead byte without its tail", 10, "1\xC3", "1"},
        {"overlong 1 in two bytes", 10, "\xC0\xB1", ""},
        {"overlong 1 in three bytes", 10, "\xE0\x80\xB1", ""},
        {"overlong 1 in four bytes", 10, "\xF0\x80\x80\xB1", ""},
        {"encoded surrogate halves", 10,
         "1\xED\xA0\x80"
         "2\xED\xB0\x80",
         "12"},
        {"bytes FF FE", 10,
         "\xFF\xFE"
         "3",
         "3"},
        {"beyond U+10FFFF", 10,
         "\xF4\x90\x80\x80"
         "9",
         "9"},
        {"private use and noncharacter", 10,
         "\uE000\uFFFF\uFFFD"
         "4",
         "4"},
    };
}

}  // namespace bazolit::robustness
