#pragma once
// The number on the display line in the other bases, worked out only when it is asked for:
// as the line's tooltip, and as the "Copy as Hex" .. "Copy as Bin" entries of its context
// menu, which put it on the clipboard.

#include <QString>
#include <functional>

#include "ui/window_step.hpp"

class QButtonGroup;
class QMenu;

namespace bazolit {

class Calculator;
class DisplayLine;

class NumberTipMenu {
public:
    // Reads the number from text1 in the Calculator's base; optPerevod tells whether the
    // list's base is the chosen one. Conversions run through runStep; alert sounds when one
    // runs out of memory.
    NumberTipMenu(const Calculator& calculator, const DisplayLine& text1,
                  const QButtonGroup& optPerevod, RunStep runStep, std::function<void()> alert);

    // numberTip: the tooltip's lines (numberTipLines) joined by line breaks; empty when
    // memory runs out, no tooltip rather than no program.
    QString numberTip() const;
    // addCopyActions: a separator, then "Copy as Hex", "Copy as Dec", "Copy as Oct" and
    // "Copy as Bin", then the same as literals, "Copy as 0x…", "Copy as 0o…", "Copy as 0b…"
    // ("-0x1F"), then, for an integer that fits 64 bits, its machine word's pattern ("Copy
    // as 8-bit word: 0xFF"), appended to menu. An entry that runs out of memory alerts and
    // leaves the clipboard as it was.
    void addCopyActions(QMenu& menu) const;

private:
    enum class Literal { Plain, Prefixed };

    void addLiteralCopyActions(QMenu& menu) const;
    void copyConverted(int base, Literal literal = Literal::Plain) const;

    const Calculator& calculator_;
    const DisplayLine& text1_;
    const QButtonGroup& optPerevod_;
    RunStep runStep_;
    std::function<void()> alert_;
};

}  // namespace bazolit
