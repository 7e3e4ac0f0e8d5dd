#pragma once
// The number on the display line in the other bases, worked out only when it is asked for:
// as the line's tooltip, and as the "Copy as Hex" .. "Copy as Bin" entries of its context
// menu, which put it on the clipboard. The tooltip also shows the operation waiting for its
// second operand.

#include <QCoreApplication>
#include <QString>
#include <functional>

#include "ui/window_step.hpp"

class QButtonGroup;
class QMenu;

namespace bazolit {

class Calculator;
class DisplayLine;

class NumberTipMenu {
    Q_DECLARE_TR_FUNCTIONS(bazolit::NumberTipMenu)

public:
    // Reads the number from text1 in the Calculator's base; optPerevod tells whether the
    // list's base is the chosen one. Conversions run through runStep; alert sounds when one
    // runs out of memory.
    NumberTipMenu(const Calculator& calculator, const DisplayLine& text1,
                  const QButtonGroup& optPerevod, RunStep runStep, std::function<void()> alert);

    // numberTip: the tooltip's lines (numberTipLines), then "Pending: 12 +" while an operation
    // waits for its second operand, joined by line breaks; empty when memory runs out, no
    // tooltip rather than no program.
    QString numberTip() const;
    // addCopyActions: a separator, then "Copy as Hex", "Copy as Dec", "Copy as Oct" and
    // "Copy as Bin", appended to menu. An entry that runs out of memory alerts and leaves
    // the clipboard as it was.
    void addCopyActions(QMenu& menu) const;

private:
    void copyConverted(int base) const;
    QString pendingLine() const;

    const Calculator& calculator_;
    const DisplayLine& text1_;
    const QButtonGroup& optPerevod_;
    RunStep runStep_;
    std::function<void()> alert_;
};

}  // namespace bazolit
