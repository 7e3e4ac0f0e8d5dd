#pragma once
// "Paste number": the line's context-menu entry and Ctrl+Shift+V, anywhere in the window.
// Both come to pasteFromClipboard, which runs the whole paste as one step: the clipboard read
// as a number literal and its value put into the line as a new number (display/number_paste),
// or, when it cannot be read, one alert and the reason in the line's tooltip.

#include <QObject>
#include <QString>
#include <cstddef>
#include <optional>
#include <string>

#include "ui/window_step.hpp"

class QMenu;
class QWidget;

namespace bazolit {

class Calculator;
class DisplayLine;
class WindowPort;

class NumberPaste : public QObject {
    Q_OBJECT
public:
    // Pastes into text1 for calculator, whose window port is port; the shortcut is window's.
    NumberPaste(Calculator& calculator, WindowPort& port, DisplayLine& text1, QWidget& window,
                RunInline runStep);

    // The paste, as one step through runStep: the one road of both the entry and the key.
    void pasteFromClipboard();

    // Puts the entry "Paste number" into the line's menu, after its "Paste"; enabled when the
    // clipboard holds text.
    void addMenuEntry(QMenu& menu);

    // Why the last paste could not be read, while the line is as that paste left it (the
    // same text in the same base); empty otherwise.
    QString faultNote() const;

private:
    // The line as a refused paste left it, to tell when it has changed.
    struct Fault {
        QString message;
        std::size_t lineHash = 0;
        std::size_t lineSize = 0;
        std::string CurOsn;
    };

    void showFault(const QString& message);
    bool lineIsAsLeftBy(const Fault& fault) const;

    Calculator& calculator_;
    WindowPort& port_;
    DisplayLine& text1_;
    RunInline runStep_;
    std::optional<Fault> fault_;
};

}  // namespace bazolit
