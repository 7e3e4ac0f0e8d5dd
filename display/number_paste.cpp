#include "display/number_paste.hpp"

#include <new>
#include <utility>
#include <variant>

namespace bazolit {
namespace {

PasteOutcome refusedBy(WindowPort& window, PasteOutcome outcome) {
    window.alert();
    return outcome;
}

}  // namespace

PasteOutcome pasteNumber(Calculator& calculator, WindowPort& window, std::string_view clipboard,
                         const LineReplacer& replaceLine) {
    using Kind = PasteOutcome::Kind;
    std::string value;
    std::optional<std::string> lineBefore;
    try {
        LiteralReading reading = readNumberLiteral(clipboard, calculator.state().CurOsn);
        if (auto* fault = std::get_if<LiteralFault>(&reading)) {
            return refusedBy(window, {Kind::Unreadable, std::move(*fault)});
        }
        std::optional<std::string> converted = numberInBase(
            std::get<NumberLiteral>(reading), calculator.state().CurOsn, calculator.longestLine());
        if (!converted) return refusedBy(window, {Kind::Refused, std::nullopt});
        value = std::move(*converted);
        // The digit key below replaces the line; it comes back if the paste cannot finish.
        if (calculator.state().NewNum) lineBefore = window.displayText();
    } catch (const std::bad_alloc&) {
        return refusedBy(window, {Kind::Refused, std::nullopt});
    }
    Calculator::Memento before = calculator.memento();
    if (lineBefore) {
        calculator.NumKeyPress(NumKey::Digit0);
        calculator.NumKeyRelease();
        // A refused key alerted and changed nothing.
        if (calculator.lastStepRefused()) return {Kind::Refused, std::nullopt};
    }
    if (replaceLine(value) && !calculator.lastStepRefused()) return {Kind::Pasted, std::nullopt};
    // The window or the filter refused the edit and alerted. The digit key's "0" goes, and
    // the line before it comes back; the filter passed that line once and leaves it as it is.
    if (lineBefore) {
        calculator.restore(std::move(before));
        window.setDisplayText(*lineBefore);
    }
    return {Kind::Refused, std::nullopt};
}

}  // namespace bazolit
