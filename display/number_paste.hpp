#pragma once
// "Paste number": a literal from the clipboard read (display/number_literal.hpp) and its
// value put into the display line as a new number, in the current base. The value goes in
// the way a user's paste goes, as an edit of the line that the filter sees; before it, when
// NewNum is set, the digit key 0 starts the new number as the first digit of one would, so
// that the pasted number is the one being entered and the next digit is appended to it.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "display/calculator.hpp"
#include "display/number_literal.hpp"
#include "display/window_port.hpp"

namespace bazolit {

// Replaces the whole display line as a user's paste over the whole line does: the window
// raises FilterDisplay before it returns. False when the window refused the edit (it then
// alerted itself).
using LineReplacer = std::function<bool(const std::string& text)>;

struct PasteOutcome {
    enum class Kind {
        Pasted,      // the line holds the number
        Unreadable,  // the literal could not be read: `fault` says why
        Refused,     // too long for the line, or memory ran out
    };
    Kind kind = Kind::Pasted;
    std::optional<LiteralFault> fault;
};

// pasteNumber: reads `clipboard` as a literal and puts its value, converted into CurOsn,
// into the display line as a new number, through replaceLine. A literal that cannot be read,
// or whose value could be longer than the longest line, changes nothing and raises one alert
// through window; so does a step that runs out of memory, after which the line and every
// state variable are as they were.
PasteOutcome pasteNumber(Calculator& calculator, WindowPort& window, std::string_view clipboard,
                         const LineReplacer& replaceLine);

}  // namespace bazolit
