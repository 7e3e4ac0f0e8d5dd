#pragma once
// Where the main window's keys stand and how they look: the keypad, the operators and the
// option buttons as tables in twips, the names assistive technology reads for the keys, and
// their rest and pressed colours. Data only; the window builds its frames from it.

#include <QColor>
#include <QString>
#include <array>
#include <iterator>

#include "display/bases.hpp"

namespace bazolit {

// The oval keys' size, in twips.
inline constexpr double kKeyWidth = 495;
inline constexpr double kKeyHeight = 375;

// One oval key and its caption, in twips relative to the key's frame.
struct KeyPlace {
    int index;
    const char* caption;
    double left, top;
    double captionLeft, captionTop, captionWidth;
};

// The keypad (frmNum): the digits, "_" (change sign), "," (point), and Backspace, CE and C.
inline constexpr KeyPlace kKeypad[] = {
    {7, "7", 240, 1200, 120, 1200, 135},        {8, "8", 960, 1200, 840, 1200, 135},
    {9, "9", 1680, 1200, 1560, 1200, 135},      {4, "4", 240, 1680, 120, 1680, 135},
    {5, "5", 960, 1680, 840, 1680, 135},        {6, "6", 1680, 1680, 1560, 1680, 135},
    {1, "1", 240, 2160, 120, 2160, 135},        {2, "2", 960, 2160, 840, 2160, 135},
    {3, "3", 1680, 2160, 1560, 2160, 135},      {0, "0", 240, 2640, 120, 2640, 135},
    {14, "_", 960, 2640, 840, 2520, 135},       {10, ",", 1680, 2640, 1560, 2640, 135},
    {12, "Backspace", 240, 480, 120, 240, 855}, {13, "CE", 960, 480, 1080, 240, 255},
    {11, "C", 1680, 480, 1800, 240, 135},
};

// The operators (frmOp), below the about key.
inline constexpr KeyPlace kOperators[] = {
    {4, "/", 240, 720, 120, 720, 135},   {3, "*", 240, 1200, 120, 1200, 135},
    {2, "_", 240, 1680, 120, 1560, 135}, {1, "+", 240, 2160, 120, 2160, 135},
    {0, "=", 240, 2640, 120, 2640, 135},
};

// The option buttons: index (the base they stand for, 0 for the list), caption, left, width.
struct BaseOption {
    int index;
    const char* caption;
    double left, width;
};

// The named bases' buttons in their order, 720 apart, and "Other" after them.
inline constexpr std::array<BaseOption, std::size(kNamedBases) + 1> kBaseOptions = [] {
    constexpr double kNamedLeft[] = {120, 840, 1560, 2280};
    static_assert(std::size(kNamedLeft) == std::size(kNamedBases));
    std::array<BaseOption, std::size(kNamedBases) + 1> options{};
    for (std::size_t i = 0; i < std::size(kNamedBases); ++i) {
        options[i] = {kNamedBases[i].base, kNamedBases[i].caption, kNamedLeft[i], 615};
    }
    options.back() = {kOtherOption, kOtherCaption, 3000, 975};
    return options;
}();

// keypadKeyName, operatorKeyName: the names assistive technology reads for the key of that
// index ("Point", "Change sign", "Plus", a digit as itself); the captions "_" and "," say
// little.
QString keypadKeyName(int index);
QString operatorKeyName(int index);

// The fill of the key of that index at rest and while it is held: C, Backspace and CE red,
// the other keypad keys blue; "=" red, the other operators green; each paler while held.
QColor keypadRestColour(int index);
QColor keypadPressedColour(int index);
QColor operatorRestColour(int index);
QColor operatorPressedColour(int index);
// The about key: yellow, paler while held.
QColor aboutKeyRestColour();
QColor aboutKeyPressedColour();

}  // namespace bazolit
