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
    // list's base is the chosen one. The tooltip's conversions run through runStep, the copy
    // entries' through runJob; alert sounds when one runs out of memory.
    NumberTipMenu(const Calculator& calculator, const DisplayLine& text1,
                  const QButtonGroup& optPerevod, RunInline runStep, RunJob runJob,
                  std::function<void()> alert);

    // numberTip: the tooltip's lines (numberTipLines), then "Pending: 12 +" while an operation
    // waits for its second operand, joined by line breaks; empty when memory runs out, no
    // tooltip rather than no program.
    QString numberTip() const;
    // numberTipLater: the same text, worked out through runJob, on the worker for a long line:
    // returns at once and hands the text to show once it is ready (an empty one when memory
    // ran out).
    void numberTipLater(std::function<void(const QString& tip)> show) const;
    // addCopyActions: a separator, then "Copy as Hex", "Copy as Dec", "Copy as Oct" and
    // "Copy as Bin", then the same as literals, "Copy as 0x…", "Copy as 0o…", "Copy as 0b…"
    // ("-0x1F"), then, for an integer that fits 64 bits, its machine word's pattern ("Copy
    // as 8-bit word: 0xFF"), appended to menu. An entry whose text would be longer than the
    // longest line, or that runs out of memory, alerts and leaves the clipboard as it was.
    void addCopyActions(QMenu& menu) const;

private:
    enum class Literal { Plain, Prefixed };

    void addLiteralCopyActions(QMenu& menu) const;
    void copyConverted(int base, Literal literal = Literal::Plain) const;
    // The tooltip's last line while an operation waits for its second operand, else empty.
    QString pendingLine() const;
    QString withPendingLine(const QString& tip) const;

    const Calculator& calculator_;
    const DisplayLine& text1_;
    const QButtonGroup& optPerevod_;
    RunInline runStep_;
    RunJob runJob_;
    std::function<void()> alert_;
};

}  // namespace bazolit
