// The display logic works on the display line only through WindowPort. Every write of the line
// comes back here at once as FilterDisplay, so the order of the steps in each handler matters:
// NoFilter must be raised before a write that has to stand as written, and CurOsn may change
// only after the converted text is on the line.

#include "display/calculator.hpp"

#include <array>
#include <cassert>
#include <string_view>

#include "engine/engine.hpp"

namespace bazolit {
namespace {

constexpr std::string_view kBackSpace = "BackSpace";
constexpr int kListBaseOffset = 2;  // list entry k stands for the base k + 2
constexpr int kStartListIndex = 8;  // the entry "10"

// The digit value of every ASCII character, as LettObr gives it: "1".."9" and "A".."Z" have
// their values, everything else 0. Taken from LettObr once, so the filter and the arithmetic
// never disagree about what a digit is, and the filter stays one table look-up per character.
const std::array<double, 128>& digitValues() {
    static const std::array<double, 128> values = [] {
        std::array<double, 128> table{};
        for (std::size_t c = 0; c < table.size(); ++c) {
            table[c] = DecValue(LettObr(std::string(1, static_cast<char>(c))));
        }
        return table;
    }();
    return values;
}

// The character as the filter reads it: small ASCII letters upper-cased, "," as the point.
char mapped(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    return c == ',' ? '.' : c;
}

// Whether the mapped character c is kept in base `base`. Bytes from 0x80 up are never kept:
// every valid character is ASCII, so dropping them all can never leave half a UTF-8 sequence.
bool keeps(char c, double base, bool& pointTaken) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= digitValues().size()) return false;
    if (c == '.') {
        const bool first = !pointTaken;
        pointTaken = true;
        return first;
    }
    if (c == '0') return true;
    const double value = digitValues()[byte];
    return value >= 1 && value <= base - 1;
}

// FilteredText: the text reduced to a numeral of base `base`: a leading "-" kept, the digits
// of the base and the first point kept, every other character dropped. One pass, so a long
// paste costs time in proportion to its length. Does not normalize ("007." stays).
std::string filteredText(std::string_view text, double base) {
    std::string clean;
    clean.reserve(text.size());
    std::size_t from = 0;
    // Mapping never produces or removes a "-", so the sign can be judged on the raw text.
    if (!text.empty() && text.front() == '-') {
        clean.push_back('-');
        from = 1;
    }
    bool pointTaken = false;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = mapped(text[i]);
        if (keeps(c, base, pointTaken)) clean.push_back(c);
    }
    return clean;
}

// The text without its last character; "" for a text of at most one character. A UTF-8
// sequence goes as a whole, so a Backspace never leaves a broken character behind.
std::string withoutLastCharacter(const std::string& text) {
    if (text.empty()) return text;
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// The text with its sign changed: a leading "-" removed (a lone "-" gives ""), or put in front.
std::string signChanged(const std::string& text) {
    if (!text.empty() && text.front() == '-') return text.substr(1);
    return "-" + text;
}

bool isBase(int base) {
    return base >= 2 && base <= 36;
}

// Oper applied to left and right in base Osn; left is always the first argument.
std::string combined(Operation oper, const std::string& left, const std::string& right,
                     const std::string& Osn, const ZeroDivisorSink& onZeroDivisor) {
    switch (oper) {
        case Operation::Addition:
            return OpSumma(left, right, Osn);
        case Operation::Subtraction:
            return OpRaznost(left, right, Osn);
        case Operation::Multiplication:
            return OpProizv(left, right, Osn);
        default:
            assert(oper == Operation::Division);  // EvalPending runs only while Oper is 1..4
            return OpDelenie(left, right, Osn, onZeroDivisor);
    }
}

}  // namespace

void Calculator::StartUp() {
    CaretToEnd();
    // The program's own selection runs BaseListPick like a user's pick; with CurOsn still
    // empty it reads the old base as "0" and turns the empty line into "0".
    window_.setBaseListIndex(kStartListIndex);
    state_.CurOsn = "10";
    state_.NewNum = true;
}

void Calculator::ShutDown() {
    window_.quit();
}

void Calculator::OpKeyPress(OperKey key) {
    if (key == OperKey::Equals) {
        if (isOperation(state_.Oper)) EvalPending();
        state_.AfterEq = true;
        state_.OpPending = false;
        state_.NewNum = true;
        writeDisplay(Chi(readDisplay()));
        return;
    }
    if (!isOperationKey(key)) return;
    if (state_.OpPending) {
        // A chained operation: the pending one is done first, with the display as its right
        // operand. AfterEq is false here, so EvalPending records the display as Chislo2.
        if (isOperation(state_.Oper)) EvalPending();
        state_.NewNum = true;
        writeDisplay(Chi(readDisplay()));
    }
    state_.AfterEq = false;
    state_.Chislo1 = Chi(readDisplay());
    state_.Osn1 = state_.CurOsn;
    state_.Oper = operationOf(key);
    state_.NewNum = true;
    state_.OpPending = true;
    writeDisplay(Chi(readDisplay()));
}

void Calculator::EvalPending() {
    // Kept operands are converted on copies: Chislo1 and Chislo2 keep the text and base they
    // were entered with, so a negative operand stays negative through any number of bases.
    std::string left;
    std::string right;
    if (state_.AfterEq) {
        left = readDisplay();
        right = Perevod(state_.Chislo2, state_.Osn2, state_.CurOsn);
    } else {
        state_.Chislo2 = readDisplay();
        state_.Osn2 = state_.CurOsn;
        left = Perevod(state_.Chislo1, state_.Osn1, state_.CurOsn);
        right = state_.Chislo2;
    }
    const ZeroDivisorSink beep = [this] { window_.alert(); };
    writeDisplay(combined(state_.Oper, left, right, state_.CurOsn, beep));
}

void Calculator::NumKeyPress(NumKey key) {
    if (isDigitKey(key)) {
        const std::string digit = DecText(keyIndex(key));
        writeDisplay(state_.NewNum ? digit : readDisplay() + digit);
        state_.NewNum = false;
        state_.RepeatKey = digit;
        window_.setRepeatTimer(Timer::Enabled);
        return;
    }
    switch (key) {
        case NumKey::Point:
            writeDisplay(state_.NewNum ? std::string(".") : readDisplay() + ".");
            state_.NewNum = false;
            break;
        case NumKey::Clear:  // cancels the pending operation, leaves the flags and kept operands
            writeDisplay("");
            state_.Oper = Operation::None;
            break;
        case NumKey::Backspace:
            writeDisplay(withoutLastCharacter(readDisplay()));
            state_.RepeatKey = kBackSpace;
            window_.setRepeatTimer(Timer::Enabled);
            break;
        case NumKey::ClearEntry:
            writeDisplay("");
            break;
        case NumKey::Sign:
            // The sign only adds or takes away a "-" in front, so it writes unfiltered.
            state_.NoFilter = true;
            writeDisplay(signChanged(readDisplay()));
            state_.NoFilter = false;
            state_.NewNum = false;
            break;
        default:
            break;  // no such key
    }
}

void Calculator::RepeatTick() {
    // NewNum is not consulted: the press that started the repeat has already cleared it.
    const std::string text = readDisplay();
    writeDisplay(state_.RepeatKey == kBackSpace ? withoutLastCharacter(text)
                                                : text + state_.RepeatKey);
}

void Calculator::NumKeyRelease() {
    window_.setRepeatTimer(Timer::Disabled);
}

void Calculator::FilterDisplay() {
    if (!state_.NoFilter) {
        // The write below raises this handler again; NoFilter turns that run into a caret move.
        state_.NoFilter = true;
        const std::string text = readDisplay();
        const std::string clean = filteredText(text, DecValue(state_.CurOsn));
        // An unchanged text needs no write, which spares the window a second notification.
        if (clean != text) writeDisplay(clean);
        state_.NoFilter = false;
    }
    CaretToEnd();
}

void Calculator::CaretToEnd() {
    window_.moveCaretToEnd();
}

void Calculator::BaseOptionPick(int index) {
    const int base = index == 0 ? window_.baseListIndex() + kListBaseOffset : index;
    // Another index, or a list without a selection, names no base; converting into it could
    // never finish (base 1 never divides a number down to 0).
    if (!isBase(base)) return;
    ShowDigitKeys(base);
    state_.NoFilter = true;
    window_.setBaseListAvailability(index == 0 ? Availability::Enabled : Availability::Disabled);
    convertDisplayTo(base);
}

void Calculator::BaseListPick() {
    const int base = window_.baseListIndex() + kListBaseOffset;
    if (!isBase(base)) return;
    ShowDigitKeys(base);
    state_.NoFilter = true;
    convertDisplayTo(base);
}

void Calculator::ShowDigitKeys(int base) {
    for (int digit = 2; digit <= 9; ++digit) {
        window_.setDigitKeyFill(digit, digit <= base - 1 ? Fill::Solid : Fill::Transparent);
    }
}

void Calculator::convertDisplayTo(int newBase) {
    assert(state_.NoFilter);  // both pickers raise it: the converted text must not be filtered
    // The old base is read through DecValue so that the empty CurOsn of start-up gives "0".
    const std::string OldOsn = DecText(static_cast<long long>(DecValue(state_.CurOsn)));
    const std::string NewOsn = DecText(newBase);
    writeDisplay(Perevod(readDisplay(), OldOsn, NewOsn));
    state_.CurOsn = NewOsn;
    state_.NoFilter = false;
}

void Calculator::AboutKeyDown() {
    state_.AboutDown = true;
}

bool Calculator::AboutKeyUp(Release release) {
    const bool open = release == Release::InsideAboutKey && state_.AboutDown;
    state_.AboutDown = false;
    return open;
}

void Calculator::writeDisplay(const std::string& text) {
    window_.setDisplayText(text);
}

std::string Calculator::readDisplay() const {
    return window_.displayText();
}

}  // namespace bazolit
