#pragma once
// How assistive technology sees the windows. Both are frames. The oval keys are painted
// shapes, not widgets, so the frames that hold them report them as push buttons of their
// own, each with its name, its oval's place, and a press action that clicks it as the mouse
// does; a digit key whose digit the base lacks is reported unavailable (it still works, as
// its black oval does). A selection-only list is reported by its accessible name: Qt's own
// interface gives its current entry as its name on Linux.
//
// The line is heard through a LineAnnouncer. The toolkit has no event that asks a screen
// reader to say something, and the screen readers of the day say a changed line only when
// they can tie the change to a key they saw typed into it: a click on an option, a pick from
// the list, Escape or F5 change the line unheard. What they do say, wherever the focus is,
// is a notification that shows. So the main window's frame holds one, invisible, named with
// the line's new value, and shows it after every step that changed the line.

#include <QObject>
#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "display/calculator.hpp"

class QWidget;

namespace bazolit {

class DisplayLine;

// installAccessibility: makes the interfaces above known to Qt; once per program, before the
// first window is read by assistive technology. Further calls do nothing.
void installAccessibility();

// pendingOperation: the operation an operation key left waiting for its second operand
// (Chislo1 in the base Osn1 is its first); none after "=", after "C", and at start.
std::optional<Operation> pendingOperation(const DisplayState& state);

// What an edit of the line by the user was: a character typed or erased, or anything else (a
// paste, a cut, a dropped text, a selection deleted).
enum class LineEdit { Keystroke, Other };

// Tells assistive technology what the display line holds: after every step that changed it,
// the new value, as a notification that shows for an instant; and all the time, as the
// line's accessible description, the current base and the pending operation ("base 16;
// pending 1A plus"). Steps are told once they are done, however many writes they made.
class LineAnnouncer : public QObject {
    Q_OBJECT
public:
    // Reads line and calculator, which must outlive it; a child of window, whose frame
    // reports it among its children. What they show now counts as told.
    LineAnnouncer(QWidget& window, DisplayLine& line, const Calculator& calculator);

    // The program wrote the line: its value is told once the step is done.
    void lineWritten();
    // The user edited the line. A keystroke's character is not told, since the screen
    // reader says that key itself; any other edit is told as a write is.
    void lineEdited(LineEdit edit);

    // The last value told, as it was said; empty before the first.
    const QString& announcement() const { return announcement_; }

    // spokenNumeral: a numeral as it is to be said: itself while it has at most
    // kLongestSpoken digits, its length, the digits after the point and its first five digits
    // when longer ("2,000,000 digits, starting 1 2 3 4 5"; "minus 30 digits, 14 after the
    // point, starting 1 0 0 0 0"), "empty" for the empty text.
    static QString spokenNumeral(std::string_view numeral);
    // lineDescription: the base of the line, and the operation waiting for its second
    // operand with its first: "base 10", "base 16; pending 1A plus"; an operand kept in
    // another base says so: "base 10; pending 1A in base 16 times".
    static QString lineDescription(const DisplayState& state);

    static constexpr std::size_t kLongestSpoken = 24;

signals:
    // A value was told, with the words it was told in; raised whether or not assistive
    // technology is listening.
    void told(const QString& announcement);

private:
    void reviewLater();
    void review();
    void tell(const QString& announcement);

    DisplayLine& line_;
    const Calculator& calculator_;
    QString announcement_;
    std::string toldBase_;  // the base the last value was told in
    bool reviewQueued_ = false;
    bool changed_ = false;  // a write, or an edit to tell, since the last review
};

}  // namespace bazolit
