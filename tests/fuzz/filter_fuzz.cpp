// Fuzz target for the input filter. Any bytes, in any base, reach the display line the two
// ways a user puts text there: pasted over the whole line, or typed at a caret that was
// moved somewhere into it first. The calculator runs behind a fake window that raises the
// filter on every change, as the real one does.
//
// After the change the line must hold only what the base allows (digits below the base, at
// most one ".", a "-" only in front), must have lost no valid character (it is exactly the
// valid characters of the text in their order, after "a".."z" are upper-cased and "," is
// read as "."), and a second run of the filter must leave it as it is.

#include <string>
#include <string_view>

#include "display/calculator.hpp"
#include "display/fake_window.hpp"
#include "engine/engine.hpp"
#include "fuzz_support.hpp"

namespace bazolit::fuzz {
namespace {

// The filter's rules read one by one, straight from their wording, with no shortcut: only
// the ASCII letters a..z change case, "," becomes ".", a leading "-" is put aside, then each
// character is kept when it is "0", a digit or capital letter below the base, or the first
// ".".
std::string validCharacters(std::string text, int base) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c == ',') c = '.';
    }
    std::string kept;
    std::size_t from = 0;
    if (!text.empty() && text.front() == '-') {
        kept = "-";
        from = 1;
    }
    bool pointTaken = false;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !pointTaken) {
            pointTaken = true;
            kept += c;
        } else if (const int value = digitValue(c); value >= 0 && value < base) {
            kept += c;
        }
    }
    return kept;
}

}  // namespace
}  // namespace bazolit::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace bazolit;
    using namespace bazolit::fuzz;
    using bazolit::testing::FakeWindow;

    FuzzedDataProvider in(data, size);
    const int base = in.ConsumeIntegralInRange(2, 36);
    const bool typed = in.ConsumeBool();
    const auto caretPick = in.ConsumeIntegral<std::uint16_t>();

    FakeWindow window;
    Calculator calculator(window);
    window.attach(calculator);
    calculator.StartUp();
    window.pickListEntry(base - 2);

    Check check;
    check.with("base", DecText(base));
    check.equal("the base is in force", calculator.state().CurOsn, DecText(base));

    std::string before;
    if (typed) {
        // Something pasted first, then the caret put anywhere in it and the rest typed there.
        const std::string first = in.ConsumeRandomLengthString(64);
        const std::string rest = in.ConsumeRemainingBytesAsString();
        window.replaceText(first);
        window.caret = caretPick % (FakeWindow::characterCount(window.text) + 1);
        before = window.text;
        before.insert(FakeWindow::byteOffset(before, window.caret), rest);
        check.with("line", window.text).with("typed", rest);
        window.type(rest);
    } else {
        before = in.ConsumeRemainingBytesAsString();
        check.with("pasted", before);
        window.replaceText(before);
    }
    const std::string after = window.text;
    check.with("after", after);

    check.holds(isNumeralOf(after, base), "only digits of the base, one point, a minus in front");
    check.equal("every valid character kept, nothing else", after, validCharacters(before, base));
    check.holds(window.caretAtEnd(), "the caret stands at the end");
    check.holds(!calculator.state().NoFilter, "the filter is switched on again");
    check.holds(window.maxFilterDepth <= 2, "the filter's own write is not filtered again");

    const std::size_t writes = window.writes.size();
    calculator.FilterDisplay();
    check.equal("a second run changes nothing", window.text, after);
    check.holds(window.writes.size() == writes, "a second run writes nothing");
    window.replaceText(after);
    check.equal("pasting the result again changes nothing", window.text, after);
    return 0;
}
