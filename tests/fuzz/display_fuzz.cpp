// Fuzz target for the display logic: the bytes are a sequence of window events (keypad
// presses and releases, operator keys, repeat ticks while the timer runs, option buttons,
// list picks while the list is enabled, typed and pasted text, caret moves and clicks, the
// about key) fed to the calculator behind a fake window.
//
// After every event: the display line is a numeral of the current base; the base is the one
// last chosen, and the digit keys and the list show it; "=" and a pending operation are
// never both in force; the filter is switched on and nested no deeper than its own write;
// the caret is at the end (unless the event only moved it); after an operator key or a
// base choice the line is in normal form; the kept first operand is a normal numeral of its
// base. Nothing may throw.

#include <string>

#include "display/calculator.hpp"
#include "display/fake_window.hpp"
#include "engine/engine.hpp"
#include "fuzz_support.hpp"

namespace bazolit::fuzz {
namespace {

using bazolit::testing::FakeWindow;

enum class Event : std::uint8_t {
    Digit,
    Point,
    Clear,
    Backspace,
    ClearEntry,
    Sign,
    Operator,
    Release,
    Tick,
    Option,
    ListPick,
    Type,
    Paste,
    CaretMove,
    Click,
    AboutPress,
    AboutRelease,
    kMaxValue = AboutRelease
};

constexpr const char* kEventNames[] = {
    "digit",  "point", "C",    "Backspace", "CE",    "sign",  "operator",    "release",      "tick",
    "option", "list",  "type", "paste",     "caret", "click", "about press", "about release"};

// A line longer than this is cleared before the next event: a chain of "*" squares the
// line at every press, and the checks are about what the keys do, not about how long
// numbers get (the engine's own target takes those).
constexpr std::size_t kLongestLine = 2000;

constexpr int kOptionIndexes[] = {16, 10, 8, 2, 0};

class Session {
public:
    Session() {
        window_.attach(calculator_);
        calculator_.StartUp();
        check("start-up", true);
    }

    void run(FuzzedDataProvider& in) {
        if (window_.text.size() > kLongestLine) calculator_.NumKeyPress(NumKey::ClearEntry);
        const Event event = in.ConsumeEnum<Event>();
        std::string detail;
        bool normalAfter = false;
        const int filterRuns = window_.filterRuns;
        window_.maxFilterDepth = 0;
        switch (event) {
            case Event::Digit: {
                const int digit = in.ConsumeIntegralInRange(0, 9);
                detail = DecText(digit);
                calculator_.NumKeyPress(digitKey(digit));
                break;
            }
            case Event::Point:
                calculator_.NumKeyPress(NumKey::Point);
                break;
            case Event::Clear:
                calculator_.NumKeyPress(NumKey::Clear);
                break;
            case Event::Backspace:
                calculator_.NumKeyPress(NumKey::Backspace);
                break;
            case Event::ClearEntry:
                calculator_.NumKeyPress(NumKey::ClearEntry);
                break;
            case Event::Sign:
                calculator_.NumKeyPress(NumKey::Sign);
                break;
            case Event::Operator: {
                const int key = in.ConsumeIntegralInRange(0, 4);
                detail = DecText(key);
                calculator_.OpKeyPress(static_cast<OperKey>(key));
                normalAfter = true;
                break;
            }
            case Event::Release:
                calculator_.NumKeyRelease();
                break;
            case Event::Tick:
                // A stopped timer does not tick.
                if (window_.timer == Timer::Enabled) calculator_.RepeatTick();
                break;
            case Event::Option: {
                const int index = kOptionIndexes[in.ConsumeIntegralInRange(0, 4)];
                detail = DecText(index);
                calculator_.BaseOptionPick(index);
                base_ = index == 0 ? window_.listIndex + 2 : index;
                listEnabled_ = index == 0;
                normalAfter = true;
                break;
            }
            case Event::ListPick: {
                // A disabled list takes no pick.
                const int entry = in.ConsumeIntegralInRange(0, 34);
                detail = DecText(entry + 2);
                if (!listEnabled_) break;
                window_.pickListEntry(entry);
                base_ = entry + 2;
                normalAfter = true;
                break;
            }
            case Event::Type:
                detail = in.ConsumeRandomLengthString(16);
                window_.type(detail);
                break;
            case Event::Paste:
                detail = in.ConsumeRandomLengthString(64);
                window_.replaceText(detail);
                break;
            case Event::CaretMove: {
                const auto position = in.ConsumeIntegral<std::uint16_t>();
                window_.caret = position % (FakeWindow::characterCount(window_.text) + 1);
                caretAway_ = true;
                break;
            }
            case Event::Click:
                calculator_.CaretToEnd();
                caretAway_ = false;
                break;
            case Event::AboutPress:
                calculator_.AboutKeyDown();
                aboutDown_ = true;
                break;
            case Event::AboutRelease: {
                const bool inside = in.ConsumeBool();
                detail = inside ? "inside" : "outside";
                const bool opens =
                    calculator_.AboutKeyUp(inside ? Release::InsideAboutKey : Release::Elsewhere);
                Check()
                    .with("event", "about release")
                    .holds(opens == (inside && aboutDown_),
                           "the about window opens after a click on its key only");
                aboutDown_ = false;
                break;
            }
        }
        history_ += std::string(kEventNames[static_cast<int>(event)]);
        if (!detail.empty()) history_ += ":" + shown(detail);
        history_ += ' ';
        if (history_.size() > 600) history_.erase(0, history_.size() - 600);
        // A moved caret stays where it is until the line changes or is clicked.
        if (window_.filterRuns != filterRuns) caretAway_ = false;
        check(detail, normalAfter);
    }

private:
    void check(const std::string& detail, bool normalAfter) const {
        const DisplayState& s = calculator_.state();
        Check c;
        c.with("events", history_).with("last detail", detail).with("display", window_.text);
        c.with("CurOsn", s.CurOsn).with("Chislo1", s.Chislo1).with("Osn1", s.Osn1);
        c.equal("the base last chosen is in force", s.CurOsn, DecText(base_));
        c.holds(isNumeralOf(window_.text, base_),
                "the display line is a numeral of the current base");
        c.holds(!(s.AfterEq && s.OpPending),
                "\"=\" and a pending operation are never both in force");
        c.holds(!s.NoFilter, "the filter is switched on between events");
        c.holds(window_.maxFilterDepth <= 2, "the filter's own write is not filtered again");
        c.holds(caretAway_ || window_.caretAtEnd(), "the caret stands at the end");
        c.holds(s.Oper == Operation::None || isOperation(s.Oper),
                "the pending operation is one of the four or none");
        c.holds(!s.AboutDown || aboutDown_, "the about key is down only after a press on it");
        if (normalAfter) c.equal("the line is in normal form", window_.text, Chi(window_.text));
        if (!s.Osn1.empty()) {
            c.holds(isNormalOf(s.Chislo1, static_cast<int>(DecValue(s.Osn1))),
                    "the kept first operand is a normal numeral of its base");
        }
        for (int digit = 2; digit <= 9; ++digit) {
            const Fill expected = digit <= base_ - 1 ? Fill::Solid : Fill::Transparent;
            c.holds(window_.fills.at(digit) == expected, "the digit keys show the base");
        }
        c.holds(listEnabled_ ? window_.listAvailability == Availability::Enabled
                             : window_.listAvailability != Availability::Enabled,
                "the list is enabled exactly while \"Other\" is chosen");
    }

    FakeWindow window_;
    Calculator calculator_{window_};
    int base_ = 10;
    bool listEnabled_ = false;
    bool aboutDown_ = false;
    bool caretAway_ = false;  // the caret was moved and the line has not changed since
    std::string history_;
};

}  // namespace
}  // namespace bazolit::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    bazolit::fuzz::Session session;
    while (in.remaining_bytes() > 0) session.run(in);
    return 0;
}
